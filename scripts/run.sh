#!/usr/bin/env bash
# Installs what is missing, builds the library and the demo, and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAQTGUI_BUILD_TESTS=OFF
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
exec "$dir/examples/sample-curve" "$@"
