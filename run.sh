#!/usr/bin/env bash
# Installs what is missing, builds a Release build and runs the main job.
#   With a display: opens the Cleavora window, its import chooser starting in data/, where the
#   bundled sample database waits to be imported.
#   Without one: converts the bundled sample (or the REBASE file given as the first argument)
#   into RENZ files under out/, with cleavora-cli.
#   ./run.sh [INPUT [OUTPUT]]
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-packages.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_TESTS=OFF
cmake --build "$build"

if [ $# -eq 0 ] && [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "Opening the Cleavora window; choose Import Text and pick data/sample.bairoch."
    cd data
    exec "../$build/Cleavora/views/cleavora"
fi

input="${1:-data/sample.bairoch}"
output="${2:-out}"
echo "No display: converting $input into $output with cleavora-cli."
"$build/cli/cleavora-cli" convert "$input" "$output"
