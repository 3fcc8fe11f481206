#!/usr/bin/env bash
# Builds the desktop app if needed and saves a picture of its window, after importing a REBASE
# file and adding an enzyme set (data/Golden Gate.txt), to docs/screenshot.png. Needs no display:
# the window is drawn offscreen.
#   tools/screenshot.sh [INPUT [OUTPUT [SET]]]
set -euo pipefail
cd "$(dirname "$0")/.."

input=${1:-data/sample.bairoch}
output=${2:-docs/screenshot.png}
set=${3:-data/Golden Gate.txt}
build=${CLEAVORA_SCREENSHOT_BUILD:-build/screenshot}

for file in "$input" "$set"; do
    if [ ! -f "$file" ]; then
        echo "screenshot: $file does not exist" >&2
        exit 1
    fi
done
if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_GUI=ON \
        -DCLEAVORA_BUILD_TESTS=OFF
fi
cmake --build "$build" --target cleavora

# Keep Qt's runtime and settings files out of the user's home.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 700 "$scratch"
mkdir -p "$(dirname "$output")"
XDG_RUNTIME_DIR="$scratch" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$build/Cleavora/views/cleavora" --screenshot "$output" --set "$set" "$input" \
    2> >(grep -v -e propagateSizeHints -e "This plugin does not support" >&2)
echo "Wrote $output"
