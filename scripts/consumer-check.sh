#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs a configured and built tree into a temporary prefix and builds and runs the consumer
# project of tests/consumer against the installed package: once through the CMake package
# (find_package(VorlaQtGui)) and once through pkg-config (vorlaqtgui.pc).
#   bash scripts/consumer-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: consumer-check.sh BUILD_DIR}
root=$PWD

work=$(mktemp -d "${TMPDIR:-/tmp}/vorlaqtgui-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen

echo "--- consumer check: install $build into a temporary prefix"
for component in Runtime Development; do
  cmake --install "$build" --prefix "$prefix" --component "$component"
done

libdir=$(dirname "$(find "$prefix" -name 'libvorlaqtgui.so.*.*.*' -print -quit)")
[ -L "$libdir/libvorlaqtgui.so" ] || { echo "missing link $libdir/libvorlaqtgui.so" >&2; exit 1; }
soname=$(objdump -p "$libdir/libvorlaqtgui.so" | awk '$1 == "SONAME" { print $2 }')
[ -e "$libdir/$soname" ] || { echo "SONAME $soname not installed" >&2; exit 1; }
for header in spline.h gradient.h gradwidget.h gradienteditor.h vorlaqtgui_export.h; do
  [ -f "$prefix/include/vorlaqtgui/$header" ] || { echo "missing header $header" >&2; exit 1; }
done

echo "--- consumer check: CMake package"
cmake -S "$root/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/cmake.log" \
  || { cat "$work/cmake.log"; exit 1; }
grep -F "from $prefix/" "$work/cmake.log" \
  || { cat "$work/cmake.log"; echo "the package was not found in $prefix" >&2; exit 1; }
cmake --build "$work/cmake"
# The whole listing is read first: grep -q stops at its first match, and with pipefail the
# writer's broken pipe would fail the check.
needed=$(objdump -p "$work/cmake/consumer")
grep -q "NEEDED *$soname" <<<"$needed" \
  || { echo "consumer does not link $soname" >&2; exit 1; }
"$work/cmake/consumer"

echo "--- consumer check: pkg-config"
export PKG_CONFIG_PATH="$libdir/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"
pc_libdir=$(pkg-config --variable=libdir vorlaqtgui)
[ "$(cd "$pc_libdir" && pwd -P)" = "$(cd "$libdir" && pwd -P)" ] \
  || { echo "vorlaqtgui.pc points at $pc_libdir, not $libdir" >&2; exit 1; }
read -r -a flags <<<"$(pkg-config --cflags --libs vorlaqtgui)"
"${CXX:-c++}" -std=c++17 -DEXPECTED_QT_MAJOR="$(pkg-config --variable=qtmajor vorlaqtgui)" \
  -o "$work/consumer-pc" "$root/tests/consumer/main.cpp" "${flags[@]}" -Wl,-rpath,"$pc_libdir"
"$work/consumer-pc"
echo "--- consumer check passed ($(pkg-config --modversion vorlaqtgui), Qt $(pkg-config --variable=qtmajor vorlaqtgui))"
