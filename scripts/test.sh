#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs what is missing, then builds from scratch and runs the whole test suite in three
# configurations: Qt 5, Qt 6, and Qt 5 with AddressSanitizer and UndefinedBehaviorSanitizer.
# Around them: the installed package is built against by a consumer and everything installed is
# checked as a user gets it (Qt 5 and 6), the model tests run under valgrind memcheck, the
# benchmarks run once briefly, and the fuzz targets run for a bounded time (FUZZ_SECONDS, default
# 60 each).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test

# The house rules first: licence information on every file, the repository's formatting, and the
# icons rendered from their SVG.
echo "=== house rules: reuse lint, clang-format, icons ==="
bash scripts/house-rules.sh
# In a git checkout: the source tarball holds the tracked files and passes its own house rules and
# configuration (from a tarball, where this script runs as well, there is no git to make one).
if [ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$(pwd -P)" ]; then
  echo "=== source tarball ==="
  bash scripts/release-check.sh
fi

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

configure_build_test() {
  local name=$1
  shift
  local dir=build/test-$name
  echo "=== $name: configure, build, test ==="
  rm -rf "$dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLAQTGUI_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

configure_build_test qt5 -DVORLAQTGUI_QT_MAJOR=5
# Install into a temporary prefix and build and run a consumer against it (CMake, pkg-config).
bash scripts/consumer-check.sh build/test-qt5
# Install everything and check what a user gets: the README's list, the designer, its manual page,
# desktop entry and metainfo, the Python package and the Designer plugin.
bash scripts/install-check.sh build/test-qt5
bash scripts/memcheck.sh build/test-qt5
bash scripts/bench-smoke.sh build/test-qt5
configure_build_test qt6 -DVORLAQTGUI_QT_MAJOR=6
bash scripts/consumer-check.sh build/test-qt6
# And the Qt 6 build with the Qt 5 one beside it in one prefix, each Python package importing.
bash scripts/install-check.sh build/test-qt6 build/test-qt5
configure_build_test qt5-sanitize -DVORLAQTGUI_QT_MAJOR=5 -DVORLAQTGUI_SANITIZE=ON
bash scripts/fuzz.sh
echo "=== all configurations passed ==="
