#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs a configured and built tree into a temporary prefix and builds and runs the consumer
# project of tests/consumer against the installed package: once through the CMake package
# (find_package(VorlaQtGui), VorlaQtGui-qt5 for a Qt 5 build) and once through pkg-config
# (vorlaqtgui.pc, vorlaqtgui-qt5.pc).
#   bash scripts/consumer-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: consumer-check.sh BUILD_DIR}
root=$PWD

work=$(mktemp -d "${TMPDIR:-/tmp}/vorlaqtgui-consumer.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen
# The names of a Qt 5 build carry the suffix -qt5.
suffix=$(sed -n 's/^VORLAQTGUI_NAME_SUFFIX:[A-Z]*=//p' "$build/CMakeCache.txt")
library=libvorlaqtgui$suffix
package=VorlaQtGui$suffix
pc=vorlaqtgui$suffix

echo "--- consumer check: install $build into a temporary prefix"
for component in Runtime Development; do
  cmake --install "$build" --prefix "$prefix" --component "$component"
done

libdir=$(dirname "$(find "$prefix" -name "$library.so.*.*.*" -print -quit)")
[ -L "$libdir/$library.so" ] || { echo "missing link $libdir/$library.so" >&2; exit 1; }
soname=$(objdump -p "$libdir/$library.so" | awk '$1 == "SONAME" { print $2 }')
[ "$soname" = "$library.so.1" ] || { echo "SONAME $soname, not $library.so.1" >&2; exit 1; }
[ -e "$libdir/$soname" ] || { echo "SONAME $soname not installed" >&2; exit 1; }
for header in spline.h gradient.h gradwidget.h gradienteditor.h vorlaqtgui_export.h; do
  [ -f "$prefix/include/vorlaqtgui/$header" ] || { echo "missing header $header" >&2; exit 1; }
done

echo "--- consumer check: CMake package"
cmake -S "$root/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  -DVORLAQTGUI_PACKAGE="$package" >"$work/cmake.log" \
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
pc_libdir=$(pkg-config --variable=libdir "$pc")
[ "$(cd "$pc_libdir" && pwd -P)" = "$(cd "$libdir" && pwd -P)" ] \
  || { echo "$pc.pc points at $pc_libdir, not $libdir" >&2; exit 1; }
read -r -a flags <<<"$(pkg-config --cflags --libs "$pc")"
"${CXX:-c++}" -std=c++17 -DEXPECTED_QT_MAJOR="$(pkg-config --variable=qtmajor "$pc")" \
  -o "$work/consumer-pc" "$root/tests/consumer/main.cpp" "${flags[@]}" -Wl,-rpath,"$pc_libdir"
"$work/consumer-pc"
echo "--- consumer check passed ($pc $(pkg-config --modversion "$pc"), Qt $(pkg-config --variable=qtmajor "$pc"))"
