#!/usr/bin/env bash
# Installs the dependencies, builds Sorvane and starts it on the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSORVANE_BUILD_TESTS=OFF
cmake --build build/release
program=build/release/app/ui/Sorvane
if [ ! -x "$program" ]; then
    echo "Sorvane was built; the main program is not there yet."
    exit 0
fi
sample="$PWD/resources/samples/Sample.svk"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting Sorvane under xvfb-run (nothing will be visible)."
    echo "On a desktop, run: $program $sample"
    exec xvfb-run -a "$program" "$sample"
fi
exec "$program" "$sample"
