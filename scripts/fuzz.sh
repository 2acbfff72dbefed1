#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Builds the libFuzzer targets with clang, ASan and UBSan, and runs them all at once for a bounded
# time (FUZZ_SECONDS, default 60), each starting from its committed seed corpus. Fails on any
# finding of any target; the finding's input is left in build/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
dir=build/fuzz
rm -rf "$dir"
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLAQTGUI_QT_MAJOR=5 \
  -DVORLAQTGUI_BUILD_FUZZ=ON -DVORLAQTGUI_SANITIZE=ON -DVORLAQTGUI_BUILD_TESTS=OFF \
  -DVORLAQTGUI_BUILD_APPS=OFF -DVORLAQTGUI_BUILD_EXAMPLES=OFF -DVORLAQTGUI_BUILD_BENCH=OFF \
  -DVORLAQTGUI_BUILD_DESIGNER=OFF \
  -DVORLAQTGUI_BUILD_PYTHON=OFF -DVORLAQTGUI_BUILD_DOCS=OFF
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
findings=$PWD/build/fuzz-findings
mkdir -p "$findings"
# All targets at once, each for the whole time, so that the run takes about FUZZ_SECONDS in all.
# Every fuzz/fuzz_<target>.cpp is a target; its seed corpus, if it has one, is fuzz/corpus/<target>.
targets=()
for source in fuzz/fuzz_*.cpp; do
  target=$(basename "$source" .cpp)
  targets+=("${target#fuzz_}")
done
declare -A pids works
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$work/"
  fi
  works[$target]=$work
  "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
    -artifact_prefix="$findings/$target-" -print_final_stats=1 "$work" >"$findings/$target.log" 2>&1 &
  pids[$target]=$!
done
echo "=== ${#targets[@]} fuzz targets for ${seconds}s ==="
failed=()
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  rm -rf "${works[$target]}"
  log=$findings/$target.log
  echo "--- fuzz_$target (exit $status)"
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec|SUMMARY|Done)' "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -E -A30 '^==[0-9]+==' "$log" | head -60 >&2 || true
    echo "fuzz_$target found a fault (exit $status); input in $findings" >&2
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
echo "=== fuzzing found nothing ==="
