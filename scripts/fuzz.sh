#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Builds the libFuzzer targets with clang, ASan and UBSan, and runs each for a bounded time
# (FUZZ_SECONDS, default 60) starting from its committed seed corpus. Fails on any finding; the
# finding's input is left in build/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
dir=build/fuzz
rm -rf "$dir"
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORLAQTGUI_BUILD_FUZZ=ON -DVORLAQTGUI_SANITIZE=ON -DVORLAQTGUI_BUILD_TESTS=OFF \
  -DVORLAQTGUI_BUILD_APPS=OFF -DVORLAQTGUI_BUILD_EXAMPLES=OFF -DVORLAQTGUI_BUILD_BENCH=OFF \
  -DVORLAQTGUI_BUILD_DESIGNER=OFF \
  -DVORLAQTGUI_BUILD_PYTHON=OFF
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
findings=$PWD/build/fuzz-findings
mkdir -p "$findings"
for target in curve_text gradient_text events; do
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$work/"
  echo "=== fuzz_$target for ${seconds}s ==="
  log=$findings/$target.log
  status=0
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 "$work" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|SUMMARY|Done)' "$log" || true
  rm -rf "$work"
  if [ "$status" -ne 0 ]; then
    grep -E -A30 '^==[0-9]+==' "$log" | head -60 >&2 || true
    echo "fuzz_$target found a fault (exit $status); input in $findings" >&2
    exit 1
  fi
done
echo "=== fuzzing found nothing ==="
