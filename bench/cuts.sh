#!/usr/bin/env bash
# Times `cleavora-cli list --cuts @FILE` against release 303 for the sequences the targets name: a
# 5 Mb genome, 100 MB of random bases and 100 MB of A (FASTA, 70 bases a line, seed 1), output to
# /dev/null. Prints wall time and peak memory of each, median of --runs runs.
#
#   bench/cuts.sh [--build DIR] [--runs N]
#
# Needs GNU time (/usr/bin/time) and the release (../shared/data/rebase/bairoch.303, or
# CLEAVORA_REBASE_DATA).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

build=build/bench
runs=3
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "Unknown option: $1" >&2; exit 2 ;;
    esac
done

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_GUI=OFF \
        -DCLEAVORA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target cleavora-cli >/dev/null
cli=$(realpath "$build/cli/cleavora-cli")
release303=$(realpath "${CLEAVORA_REBASE_DATA:-$root/../shared/data/rebase}/bairoch.303")

scratch=$root/build/bench-data
mkdir -p "$scratch"
# Generated files are kept between runs: the same seed gives the same bytes.
generate() {
    local file=$1 length=$2 letters=$3
    [ -f "$file" ] && return
    echo "Generating $file" >&2
    /usr/bin/python3 - "$file" "$length" "$letters" <<'PYTHON'
import random, sys
path, length, letters = sys.argv[1], int(sys.argv[2]), sys.argv[3]
random.seed(1)
line = 70
with open(path, "w") as out:
    out.write(">generated\n")
    written = 0
    while written < length:
        size = min(line * 100000, length - written)
        bases = "".join(random.choices(letters, k=size)) if len(letters) > 1 else letters * size
        for start in range(0, size, line):
            out.write(bases[start:start + line] + "\n")
        written += size
PYTHON
}
generate "$scratch/genome-5mb.fa" 5000000 ACGT
generate "$scratch/random-100mb.fa" 100000000 ACGT
generate "$scratch/a-100mb.fa" 100000000 A

for sequence in genome-5mb random-100mb a-100mb; do
    times=()
    for ((run = 0; run < runs; run++)); do
        times+=("$(/usr/bin/time -f "%e %M" "$cli" list --cuts "@$scratch/$sequence.fa" \
            "$release303" 2>&1 >/dev/null | tail -1)")
    done
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    printf '%-14s %8s s %10s KB peak\n' "$sequence" ${median}
done
