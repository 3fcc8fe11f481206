#!/usr/bin/env bash
# Builds the Debian package cleavora_<version>_amd64.deb from a Release build and checks it: its
# file list, its metadata with appstreamcli and desktop-file-validate where they are installed,
# lintian (pedantic; no program may lack Debian's hardening), and that the programs run from the
# unpacked package.
#   tools/build-package.sh [--install]
# --install  also installs the package with dpkg (as root), checks what the system then offers
#            (the programs on the PATH, the manual page, completion, the menu entry, the file type
#            of REBASE releases, the SVG icon engine) and removes it again.
# The package lands in build/package/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

install=false
case "${1:-}" in
"") ;;
--install) install=true ;;
*) echo "Unknown option: $1" >&2; exit 2 ;;
esac

# dpkg-shlibdeps (dpkg-dev) works out the dependencies; it needs file to tell programs apart.
tools/ensure-packages.sh dpkg-dev file lintian

# A Release build of its own; the project's CMake adds the hardening of Debian's own packages.
build=build/package-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
cpack --config "$build/CPackConfig.cmake" -B build/package >/dev/null
version=$(sed -n 's/^project(Cleavora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/package/cleavora_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "No package at $deb" >&2; exit 1; }

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
section() { printf '\n== %s\n' "$*"; }

section "Package $deb"
dpkg-deb --field "$deb"

section "Files"
dpkg-deb --contents "$deb" | awk '{print $6}' | grep -v '/$'
expected=(
    ./usr/bin/cleavora
    ./usr/bin/cleavora-cli
    ./usr/share/applications/org.cleavora.Cleavora.desktop
    ./usr/share/metainfo/org.cleavora.Cleavora.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/cleavora.svg
    ./usr/share/mime/packages/cleavora.xml
    ./usr/share/man/man1/cleavora.1.gz
    ./usr/share/man/man1/cleavora-cli.1.gz
    ./usr/share/bash-completion/completions/cleavora-cli
    ./usr/share/doc/cleavora/copyright
)
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in "${expected[@]}"; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
depends=$(dpkg-deb --field "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "Depends does not name Qt"
# Loaded as a plugin, so no linked library brings it: the window's icon needs it.
grep -q 'libqt6svg6' <<<"$depends" || fail "Depends does not name the SVG plugins (libqt6svg6)"
# cleavora-cli fetch downloads through libcurl, and verifies TLS against the system's authorities.
grep -q 'libcurl4' <<<"$depends" || fail "Depends does not name libcurl (libcurl4)"
recommends=$(dpkg-deb --field "$deb" Recommends)
grep -q 'ca-certificates' <<<"$recommends" || fail "Recommends does not name ca-certificates"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
share=$unpacked/usr/share

section "Metadata"
grep -q '^MimeType=text/x-rebase;' "$share/applications/org.cleavora.Cleavora.desktop" ||
    fail "the desktop entry does not name text/x-rebase"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$share/metainfo/org.cleavora.Cleavora.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "appstreamcli is not installed: AppStream metadata not checked"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/org.cleavora.Cleavora.desktop" &&
        echo "desktop-file-validate: no findings" || fail "desktop-file-validate"
else
    echo "desktop-file-validate is not installed: the desktop entry not checked"
fi
if command -v man >/dev/null; then
    for page in cleavora cleavora-cli; do
        warnings=$(man --warnings -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "man $page: $warnings"
    done
    echo "manual pages: formatted without warnings"
fi

section "lintian"
# As root, lintian needs to be told that this is intended.
findings=$(lintian --allow-root --pedantic --info "$deb" || true)
echo "${findings:-no findings}"
grep -q '^E:' <<<"$findings" && fail "lintian reports errors"
grep -q ' hardening-' <<<"$findings" && fail "lintian finds a program without hardening"

section "Running the unpacked programs"
work=$unpacked/work
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
cli=$unpacked/usr/bin/cleavora-cli
"$cli" --version || fail "cleavora-cli --version"
if "$cli" convert data/sample.bairoch "$work/out" >"$work/convert.log"; then
    tail -n 1 "$work/convert.log"
    renz=$work/out/"Restriction Enzymes 303-sample"/"All Commercial Enzymes.renz"
    "$cli" inspect "$renz" | tail -n 1 || fail "cleavora-cli inspect"
else
    fail "cleavora-cli convert data/sample.bairoch"
fi
# The window, offscreen: it imports the sample, saves a picture of itself and quits.
if QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
    timeout 60 "$unpacked/usr/bin/cleavora" data/sample.bairoch \
    --screenshot "$work/window.png" 2>"$work/window.log" && [ -s "$work/window.png" ]; then
    echo "cleavora: the window opened offscreen, imported the sample and saved a picture"
else
    cat "$work/window.log" >&2
    fail "the window did not run offscreen"
fi
# Completion: the commands, offered after the program's name.
completions=$(bash -c 'source "$1"; COMP_WORDS=(cleavora-cli ""); COMP_CWORD=1; _cleavora_cli
    echo "${COMPREPLY[*]}"' _ "$share/bash-completion/completions/cleavora-cli")
[ "$completions" = "list convert inspect --help --version" ] ||
    fail "completion offers \"$completions\""
echo "bash completion: $completions"

if $install; then
    section "Installing the package"
    [ "$(id -u)" -eq 0 ] || { echo "--install needs root" >&2; exit 1; }
    if dpkg-query -W cleavora >/dev/null 2>&1; then
        echo "cleavora is installed already; not touching it" >&2
        exit 1
    fi
    # xdg-mime answers from the shared-mime-info database through mimetype (libfile-mimeinfo-perl).
    tools/ensure-packages.sh xdg-utils libfile-mimeinfo-perl
    apt-get install -y --no-install-recommends "./$deb" >/dev/null
    (
        failures=0
        cd "$work"
        for program in cleavora cleavora-cli; do
            command -v "$program" || fail "$program is not on the PATH"
        done
        cleavora-cli --version || fail "the installed cleavora-cli does not run"
        man -w cleavora cleavora-cli || fail "man does not find the manual pages"
        completion=/usr/share/bash-completion/completions/cleavora-cli
        [ -f "$completion" ] || fail "no completion at $completion"
        if [ -f /usr/share/bash-completion/bash_completion ]; then
            # Loaded on demand, as an interactive bash does at the first Tab after the name.
            bash -c 'source /usr/share/bash-completion/bash_completion
                _completion_loader cleavora-cli; complete -p cleavora-cli' ||
                fail "bash-completion does not load the completion"
        fi
        # The icon engine the window's SVG icon needs, brought by the package's dependencies.
        multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
        engine=/usr/lib/$multiarch/qt6/plugins/iconengines/libqsvgicon.so
        [ -f "$engine" ] && echo "SVG icon engine: $engine" || fail "no SVG icon engine at $engine"
        # The file type: shared-mime-info's trigger has added it to the system's database, and the
        # desktop's own query gives it for a release.
        [ -f /usr/share/mime/text/x-rebase.xml ] && echo "MIME type: text/x-rebase" ||
            fail "text/x-rebase is not in the shared-mime-info database"
        release=${CLEAVORA_REBASE_DATA:-$root/../shared/data/rebase}/bairoch.303
        [ -f "$release" ] || release=$root/data/sample.bairoch
        filetype=$(xdg-mime query filetype "$release")
        [ "$filetype" = text/x-rebase ] && echo "xdg-mime query filetype $release: $filetype" ||
            fail "xdg-mime query filetype $release gives \"$filetype\""
        menu=/usr/share/applications/org.cleavora.Cleavora.desktop
        grep -q '^Categories=Science;Biology;' "$menu" && echo "menu entry: $menu" ||
            fail "no menu entry"
        exit "$failures"
    ) || failures=$((failures + $?))
    apt-get remove -y cleavora >/dev/null
    [ ! -e /usr/share/mime/text/x-rebase.xml ] || fail "text/x-rebase stays after the removal"
    echo "removed again"
fi

section "Result"
if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "$deb: every check passed"
