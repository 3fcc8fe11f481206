#!/usr/bin/env bash
# End-to-end timing of cleavora-cli against the floor of reading the same file (wc -l, cat), on
# the real release 303 and on generated databases, all in one run. Prints the table and writes it,
# with the command that produced it, into docs/performance.md between the run.sh markers.
#
#   bench/run.sh [--build DIR] [--sizes "10000 100000 1000000"] [--runs N] [--stages]
#                [--window GUI-BUILD-DIR] [--no-doc]
#
# --build   a Release build with benchmarks (configured here when missing; its targets are built)
# --sizes   entry counts of the generated databases
# --runs    timed runs per command (the median is reported; on files under 50 MB ten times as
#           many, in five rounds in which the commands take turns)
# --stages  also run stages_benchmark on the two largest sizes and add its table
# --window  also time the window (offscreen) on release 303 and the largest size, with the
#           window_benchmark of a Release build that has the desktop application
# --no-doc  print only
#
# Needs hyperfine and GNU time (/usr/bin/time); tools/ensure-packages.sh installs them as root.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=build/bench
sizes="10000 100000 1000000"
runs=5
stages=false
windowBuild=
writeDoc=true
invocation="bench/run.sh $*"
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --stages) stages=true; shift ;;
    --window) windowBuild=$2; shift 2 ;;
    --no-doc) writeDoc=false; shift ;;
    *) echo "Unknown option: $1" >&2; exit 2 ;;
    esac
done

tools/ensure-packages.sh hyperfine time

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_BENCHMARKS=ON \
        -DCLEAVORA_BUILD_GUI=OFF -DCLEAVORA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target cleavora-cli generate_rebase stages_benchmark >/dev/null
cli=$(realpath "$build/cli/cleavora-cli")
generator=$(realpath "$build/bench/generate_rebase")

scratch=$root/build/bench-data
mkdir -p "$scratch"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Generated files are kept between runs: the same seed gives the same bytes.
files=()
release303=${CLEAVORA_REBASE_DATA:-$root/../shared/data/rebase}/bairoch.303
if [ -f "$release303" ]; then
    release303=$(realpath "$release303")
    files+=("$release303")
fi
for entries in $sizes; do
    file=$scratch/rebase-$entries.txt
    if [ ! -f "$file" ]; then
        echo "Generating $entries entries" >&2
        "$generator" --entries "$entries" --seed 1 --crlf --output "$file"
    fi
    files+=("$file")
done

# Appends the wall time in seconds of each of N timed runs of a command (the shell's start is not
# counted) to a file, one per line; the second argument runs before each timed run.
timeRuns() {
    local command=$1 prepare=$2 count=$3 output=$4
    local json=$work/hyperfine.json
    hyperfine -N --style none --warmup 1 --runs "$count" --prepare "$prepare" \
        --export-json "$json" "$command" >/dev/null 2>&1 ||
        hyperfine -N --style none --warmup 1 --runs "$count" --prepare "$prepare" \
            --export-json "$json" -i "$command" >/dev/null
    awk '/"times": \[/ { inside = 1; next } inside && /\]/ { inside = 0 }
         inside { gsub(/[ ,]/, ""); print }' "$json" >>"$output"
}

medianOf() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Peak resident memory in kilobytes of one run.
peakKilobytes() {
    { /usr/bin/time -v "$@" 2>&1 >/dev/null || true; } |
        awk -F': ' '/Maximum resident set size/ { print $2 }'
}

label() {
    case "$1" in
    "$release303") echo "bairoch.303 (real)" ;;
    *) basename "$1" .txt | sed -E 's/rebase-([0-9]+)/generated, \1 entries/' ;;
    esac
}

table=$work/table.md
ratios=$work/ratios.md
{
    echo "| File | Size (MB) | Command | Median (s) | Time / wc -l | Peak RSS (MB) | RSS / file size |"
    echo "|---|---:|---|---:|---:|---:|---:|"
} >"$table"
: >"$ratios"

for file in "${files[@]}"; do
    name=$(label "$file")
    bytes=$(stat -L -c %s "$file")
    out=$work/out
    rm -rf "$out" && mkdir -p "$out"
    echo "Timing $name" >&2

    declare -A commands=(
        ["wc -l"]="wc -l $file"
        ["cat"]="cat $file"
        ["cleavora-cli list"]="$cli list $file"
        ["cleavora-cli convert"]="$cli convert $file $out"
    )
    order=("wc -l" "cat" "cleavora-cli list" "cleavora-cli convert")
    if [ "$file" = "$release303" ]; then
        commands["cleavora-cli --version"]="$cli --version"
        order+=("cleavora-cli --version")
    fi

    # The commands take turns: on a file under 50 MB, whose commands take milliseconds, in five
    # rounds of twice the runs each, so that a change in the machine's load falls on all of them
    # alike and no few milliseconds of noise decide a median.
    rounds=1
    perRound=$runs
    if [ "$bytes" -lt 50000000 ]; then
        rounds=5
        perRound=$((runs * 2))
    fi
    declare -A seconds=()
    for ((round = 0; round < rounds; round++)); do
        for index in "${!order[@]}"; do
            key=${order[$index]}
            # Every convert is a first export into an empty folder, as a user's usually is.
            prepare=true
            [ "$key" = "cleavora-cli convert" ] && prepare="rm -rf $out"
            timeRuns "${commands[$key]}" "$prepare" "$perRound" "$work/times-$index"
        done
    done
    for index in "${!order[@]}"; do
        seconds[${order[$index]}]=$(medianOf "$work/times-$index")
        rm -f "$work/times-$index"
    done
    floor=${seconds["wc -l"]}
    for key in "${order[@]}"; do
        # shellcheck disable=SC2086
        kb=$(peakKilobytes ${commands[$key]})
        awk -v n="$name" -v mb="$bytes" -v c="$key" -v s="${seconds[$key]}" -v f="$floor" \
            -v kb="$kb" 'BEGIN {
                printf "| %s | %.1f | `%s` | %.4f | %.1f | %.1f | %.2f |\n",
                    n, mb / 1e6, c, s, s / f, kb / 1024, kb * 1024 / mb }' >>"$table"
    done
    if [ "$file" = "$release303" ]; then
        awk -v c="${seconds["cleavora-cli convert"]}" -v v="${seconds["cleavora-cli --version"]}" \
            -v k="${seconds["cat"]}" 'BEGIN {
                printf "- bairoch.303: `convert` takes %.2fx the time of `--version` + `cat` (%.4f s against %.4f s + %.4f s).\n",
                    c / (v + k), c, v, k }' >>"$ratios"
    fi
    unset commands seconds
done

stageTable=$work/stages.md
: >"$stageTable"
if $stages; then
    # shellcheck disable=SC2086
    set -- $sizes
    shift $(($# > 2 ? $# - 2 : 0))
    bigger=("$@")
    echo "Running stages_benchmark on ${bigger[*]} entries" >&2
    "$build/bench/stages_benchmark" --entries="$(IFS=,; echo "${bigger[*]}")" \
        --benchmark_format=csv --benchmark_min_time=1 2>/dev/null >"$work/stages.csv"
    {
        echo "| Stage | Entries | CPU ms per run | CPU ns per entry | Text MB/s |"
        echo "|---|---:|---:|---:|---:|"
        awk -F, 'NR > 1 && $1 ~ /^"/ {
            gsub(/"/, "", $1); split($1, part, "/")
            ms = $4; if ($5 == "ns") ms = $4 / 1e6; if ($5 == "us") ms = $4 / 1e3; if ($5 == "s") ms = $4 * 1e3
            printf "| `%s` | %d | %.2f | %.1f | %.0f |\n", part[1], part[2], ms, ms * 1e6 / part[2], $6 / 1e6
        }' "$work/stages.csv"
    } >"$stageTable"
fi

commit=$(git rev-parse --short HEAD)
if [ -n "$(git status --porcelain -- Cleavora cli bench)" ]; then
    commit="$commit (with uncommitted changes)"
fi
windowLines=$work/window.md
: >"$windowLines"
if [ -n "$windowBuild" ]; then
    cmake --build "$windowBuild" --target window_benchmark >/dev/null
    windowFiles=()
    [ -f "$release303" ] && windowFiles+=("$release303")
    windowFiles+=("${files[${#files[@]} - 1]}")
    for file in "${windowFiles[@]}"; do
        echo "Timing the window on $(label "$file")" >&2
        result=$("$windowBuild/bench/window_benchmark" "$file" "$runs" 2>/dev/null)
        echo "- Window, $(label "$file"): $result." >>"$windowLines"
    done
fi

cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
section=$work/section.md
{
    echo "<!-- run.sh:begin -->"
    echo "Produced by \`$invocation\` at commit \`$commit\` on $(date -u +%Y-%m-%d),"
    echo "$(nproc) × $cpu, Linux $(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end;"
    echo "hot page cache, medians of $runs runs (on files under 50 MB, $((runs * 10)) runs in five rounds"
    echo "in which the commands take turns), each batch after one warm-up (hyperfine -N), peak RSS from"
    echo "\`/usr/bin/time -v\`."
    echo
    cat "$table"
    echo
    cat "$ratios"
    if [ -s "$windowLines" ]; then
        cat "$windowLines"
    fi
    if [ -s "$stageTable" ]; then
        echo
        cat "$stageTable"
    fi
    echo "<!-- run.sh:end -->"
} >"$section"

cat "$section"
if $writeDoc; then
    doc=docs/performance.md
    if [ -f "$doc" ] && grep -q '<!-- run.sh:begin -->' "$doc"; then
        awk -v section="$section" '
            /<!-- run.sh:begin -->/ { while ((getline line < section) > 0) print line; skip = 1; next }
            /<!-- run.sh:end -->/ { skip = 0; next }
            !skip { print }' "$doc" >"$work/doc.md"
        cp "$work/doc.md" "$doc"
    else
        { [ -f "$doc" ] && cat "$doc" && echo; cat "$section"; } >"$work/doc.md"
        cp "$work/doc.md" "$doc"
    fi
    echo "Wrote $doc" >&2
fi
