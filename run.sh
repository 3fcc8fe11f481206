#!/usr/bin/env bash
# Installs what is missing, builds a Release build and runs the main job: converting the bundled
# sample database (or the REBASE file given as the first argument) into RENZ files.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-packages.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCLEAVORA_BUILD_TESTS=OFF
cmake --build "$build"

input="${1:-data/sample.bairoch}"
"$build/cli/cleavora-cli" list "$input"
