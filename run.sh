#!/usr/bin/env bash
# Installs what is missing, builds a Release build and runs the main job.
#   With a display: opens the Cleavora window, its import chooser starting in data/, where the
#   bundled sample database waits to be imported.
#   Without one: converts the bundled sample into RENZ files under out/ in the project, with
#   cleavora-cli; or the REBASE file given as the first argument into the folder given as the
#   second (out/ where run.sh is called, when absent). Paths given are taken from where run.sh
#   is called.
#   ./run.sh [INPUT [OUTPUT]]
set -euo pipefail
project=$(cd "$(dirname "$0")" && pwd)
build=$project/build/release

(
    cd "$project"
    tools/ensure-packages.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_TESTS=OFF
    cmake --build "$build"
)

if [ $# -eq 0 ]; then
    cd "$project"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
        echo "Opening the Cleavora window; choose Import Text and pick data/sample.bairoch."
        cd data
        exec "$build/Cleavora/views/cleavora"
    fi
    echo "No display: converting data/sample.bairoch into out/ with cleavora-cli."
fi

input="${1:-data/sample.bairoch}"
output="${2:-out}"
exec "$build/cli/cleavora-cli" convert "$input" "$output"
