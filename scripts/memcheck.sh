#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Runs the model test suites and the row kernels' test of an existing build under valgrind
# memcheck: fails on any invalid read or write, use of uninitialised values, or definite leak.
# The row kernels' test gives each row storage that ends with it, so that a vector form's read
# past a row's end (a masked load too, which the sanitizers do not see) is an invalid read here;
# valgrind offers the processor's levels up to AVX2.
# Usage: scripts/memcheck.sh BUILD_DIR [TEST ...]
#   (default tests: tst_spline tst_hittest tst_gradient tst_gradienttext tst_rowkernels)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:?build directory}
shift || true
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=(tst_spline tst_hittest tst_gradient tst_gradienttext tst_rowkernels)
export QT_QPA_PLATFORM=offscreen
for t in "${tests[@]}"; do
  exe=$(find "$dir/tests" -maxdepth 1 -type f -name "$t" | head -n 1)
  [ -n "$exe" ] || { echo "memcheck: $t not built in $dir" >&2; exit 1; }
  # The large-input cases only take long under valgrind; the sanitizer build runs them.
  mapfile -t functions < <("$exe" -functions | sed 's/()$//' | grep -v -E 'MillionPairs')
  echo "=== memcheck $t (${#functions[@]} test functions) ==="
  valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
    --show-leak-kinds=definite --track-origins=yes --quiet "$exe" -silent "${functions[@]}"
done
echo "=== memcheck clean ==="
