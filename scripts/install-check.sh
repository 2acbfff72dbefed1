#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs a configured and built tree (all of it) into a temporary prefix and checks what a user
# gets: the files are those that the README's install list names; gradient-editor runs from the
# prefix (--version) and its manual page names the options that its --help names and renders
# without warnings; the desktop entry and the AppStream metainfo validate; the Python package
# imports from the prefix with PYTHONPATH and loads the prefix's library; the Designer plugin
# finds the prefix's library, and goes into Qt's own plugin folder when the prefix is Qt's.
#   bash scripts/install-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: install-check.sh BUILD_DIR}
root=$PWD
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlaqtgui-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export QT_QPA_PLATFORM=offscreen
unset LD_LIBRARY_PATH PYTHONPATH
fail() {
  echo "install check: $*" >&2
  exit 1
}
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }

echo "--- install check: install $build into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

# The README's install list: one glob pattern per line, '  # ...' a comment. Every installed file
# matches a pattern, and every pattern matches an installed file.
mapfile -t patterns < <(sed -n '/^<!-- installed files -->$/,/^```$/p' README.md |
  sed -e '1,2d' -e '$d' -e 's/  *#.*$//' -e 's/ *$//' | grep -v '^$')
[ ${#patterns[@]} -gt 0 ] || fail "README.md has no install list (<!-- installed files -->)"
mapfile -t installed < <(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
declare -A used
status=0
for file in "${installed[@]}"; do
  matched=0
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053 # the pattern is a glob on purpose
    if [[ $file == $pattern ]]; then
      matched=1
      used[$pattern]=1
    fi
  done
  [ $matched -eq 1 ] || { echo "installed, but not in README.md's install list: $file" >&2; status=1; }
done
for pattern in "${patterns[@]}"; do
  [ -n "${used[$pattern]:-}" ] || { echo "in README.md's install list, but not installed: $pattern" >&2; status=1; }
done
[ $status -eq 0 ] || fail "the installed files and README.md's install list differ"
echo "${#installed[@]} installed files, as README.md lists them"

echo "--- install check: the designer, its manual page, desktop entry and metainfo"
version=$(cache CMAKE_PROJECT_VERSION)
[ "$("$prefix/bin/gradient-editor" --version)" = "gradient-editor $version" ] \
  || fail "$prefix/bin/gradient-editor --version does not print 'gradient-editor $version'"
page=$prefix/share/man/man1/gradient-editor.1
MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$work/man.err"
[ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "man -l $page warns"; }
# The options of --help and of the manual page are the same.
"$prefix/bin/gradient-editor" --help | grep -o -E '^ +(-[a-z?], )?--[a-z-]+' | grep -o -E -- '--[a-z-]+' |
  sort -u >"$work/help-options"
grep -o -E '\\-\\-[a-z\\-]+' "$page" | sed 's/\\//g' | sort -u >"$work/man-options"
diff -u "$work/help-options" "$work/man-options" >&2 \
  || fail "the options of --help (-) and of the manual page (+) differ"
desktop-file-validate "$prefix/share/applications/org.vorlaqtgui.GradientEditor.desktop"
metainfo=$prefix/share/metainfo/org.vorlaqtgui.GradientEditor.metainfo.xml
appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"

echo "--- install check: the Python package from the prefix"
pyqt=PyQt$(cache VORLAQTGUI_QT_MAJOR)
python=$(cache VORLAQTGUI_PYTHON)
init=$(find "$prefix" -path '*/vorlaqtgui/__init__.py' -print -quit)
[ -n "$init" ] || fail "$build installs no Python package"
PYTHONPATH=$(dirname "$(dirname "$init")") "$python" - "$prefix" "$pyqt" <<'PY'
import os
import sys

prefix, pyqt = sys.argv[1:]
import vorlaqtgui

assert vorlaqtgui.PYQT == pyqt, (vorlaqtgui.PYQT, pyqt)
assert vorlaqtgui.__file__.startswith(prefix + "/"), vorlaqtgui.__file__
from vorlaqtgui.qt import QtWidgets

app = QtWidgets.QApplication([])
editor = vorlaqtgui.GradientEditor(None, None, "0;0;1;1#0;0;1;1#0;0;1;1", 0.0, 1.0)
assert editor.getGradientString() == "0;0;1;1#0;0;1;1#0;0;1;1", editor.getGradientString()
table = vorlaqtgui.colorTable(editor.currentGradient(), 2)
assert [[float(c) for c in entry] for entry in table] == [[0, 0, 0, 1], [1, 1, 1, 1]], table
with open("/proc/self/maps") as maps:
    libraries = {line.split()[-1] for line in maps if "libvorlaqtgui.so" in line}
assert libraries and all(p.startswith(prefix + "/") for p in libraries), libraries
print("import vorlaqtgui:", pyqt, "from", os.path.dirname(vorlaqtgui.__file__))
PY

echo "--- install check: the Designer plugin"
plugin=$prefix/plugins/designer/libvorlaqtguiplugin.so
plugin_libs=$(ldd "$plugin")
grep -q "libvorlaqtgui.so.* => $prefix/" <<<"$plugin_libs" \
  || { ldd "$plugin" >&2; fail "the installed plugin does not find the library of $prefix"; }
# With Qt's own prefix the plugin goes into Qt's plugin folder (a configuration only, no build).
qt_prefix=$(cache VORLAQTGUI_QT_INSTALL_PREFIX)
qt_designer=$(cache VORLAQTGUI_QT_INSTALL_PLUGINS)/designer
cmake -S "$root" -B "$work/qt-prefix" -G Ninja -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
  -DVORLAQTGUI_QT_MAJOR="$(cache VORLAQTGUI_QT_MAJOR)" -DVORLAQTGUI_BUILD_TESTS=OFF \
  -DVORLAQTGUI_BUILD_APPS=OFF -DVORLAQTGUI_BUILD_EXAMPLES=OFF -DVORLAQTGUI_BUILD_BENCH=OFF \
  -DVORLAQTGUI_BUILD_PYTHON=OFF -DVORLAQTGUI_BUILD_DOCS=OFF >"$work/qt-prefix.log" \
  || { cat "$work/qt-prefix.log"; exit 1; }
grep -q -F "\${CMAKE_INSTALL_PREFIX}/${qt_designer#"$qt_prefix"/}\"" "$work/qt-prefix/designer/cmake_install.cmake" \
  || fail "with the prefix $qt_prefix the plugin is not installed into $qt_designer"
echo "--- install check passed (Qt $(cache VORLAQTGUI_QT_MAJOR), $pyqt)"
