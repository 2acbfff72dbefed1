#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Runs every benchmark of a build once, briefly, so that the benchmarks keep working: each
# executable bench/bench_* of BUILD_DIR with a tiny minimum time. Fails when an executable fails
# or any benchmark reports an error. Timings of such a run mean nothing.
#
#   bash scripts/bench-smoke.sh BUILD_DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
dir=$1/bench
if [ ! -d "$dir" ]; then
  echo "bench-smoke: no benchmarks in $1 (was it configured with VORLAQTGUI_BUILD_BENCH=ON?)" >&2
  exit 1
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

found=0
status=0
for exe in "$dir"/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  found=1
  name=$(basename "$exe")
  echo "=== $name ==="
  json=$out/$name.json
  if ! "$exe" --benchmark_min_time=0.001 --benchmark_out="$json" --benchmark_out_format=json \
    >"$out/$name.log" 2>&1; then
    echo "bench-smoke: $name failed:" >&2
    tail -n 20 "$out/$name.log" >&2
    status=1
    continue
  fi
  if grep -q '"error_occurred": true' "$json"; then
    echo "bench-smoke: $name reported an error:" >&2
    grep -B3 -A2 '"error_occurred": true' "$json" >&2
    status=1
    continue
  fi
  echo "$(grep -c '"run_type": "iteration"' "$json") benchmarks ran"
done
if [ $found -eq 0 ]; then
  echo "bench-smoke: no benchmark executables in $dir" >&2
  exit 1
fi
exit $status
