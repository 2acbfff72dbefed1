#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs a configured and built tree (all of it) into a temporary prefix and checks what a user
# gets: the files are those that the README's install list names; gradient-editor runs from the
# prefix (--version) and its manual page names the options that its --help names and renders
# without warnings; the desktop entry and the AppStream metainfo validate; the Python package
# imports from the prefix with PYTHONPATH and loads the prefix's library; the Designer plugin
# finds the prefix's library, and goes into Qt's own plugin folder when the prefix is Qt's.
# With a second build of the other Qt major version, both go into one prefix (this one whole, the
# other one's library, development files, Python package and plugin), where the two share no
# file that differs, and each Python package imports and loads its own library.
#   bash scripts/install-check.sh BUILD_DIR [OTHER_BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: install-check.sh BUILD_DIR [OTHER_BUILD_DIR]}
other=${2:-}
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
cache() { sed -n "s/^$1:[A-Z]*=//p" "${2:-$build}/CMakeCache.txt"; }
# The names that carry the Qt 5 build's suffix: [-qt5] and [_qt5] in the README's list.
suffix=$(cache VORLAQTGUI_NAME_SUFFIX)

echo "--- install check: install $build into a temporary prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

# The README's install list: one glob pattern per line, '  # ...' a comment, [-qt5] and [_qt5]
# the suffix of the Qt 5 build's names. Every installed file matches a pattern, and every pattern
# matches an installed file.
mapfile -t patterns < <(sed -n '/^<!-- installed files -->$/,/^```$/p' README.md |
  sed -e '1,2d' -e '$d' -e 's/  *#.*$//' -e 's/ *$//' -e "s/\[-qt5\]/$suffix/g" \
    -e "s/\[_qt5\]/${suffix//-/_}/g" | grep -v '^$')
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
# The formats that --format takes, as the page names them, are those of the library's format table,
# which --help lists (names and titles, in the table's order).
formats_of() { tr -s ' \n' '  ' | sed -n 's/.* where their extension does not tell: \(.*\)\. A colour map .*/\1/p'; }
# The option's paragraph: from its line to the next option's (--help: indented by 2, the page: 7).
paragraph() { awk -v indent="$1" '$1 == "--format" { on = 1 } on && NR > 1 && index($0, indent "-") == 1 && $1 != "--format" { exit } on'; }
help_formats=$("$prefix/bin/gradient-editor" --help | paragraph "  " | formats_of)
man_formats=$(LC_ALL=C MANWIDTH=1000 man -l "$page" 2>/dev/null | paragraph "       " | formats_of)
[ -n "$help_formats" ] || fail "gradient-editor --help lists no formats under --format"
[ "$help_formats" = "$man_formats" ] \
  || fail "the formats of --format differ: --help (the format table): '$help_formats'; manual page: '$man_formats'"
desktop-file-validate "$prefix/share/applications/org.vorlaqtgui.GradientEditor.desktop"
metainfo=$prefix/share/metainfo/org.vorlaqtgui.GradientEditor.metainfo.xml
appstreamcli validate --no-net "$metainfo"
grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"

echo "--- install check: the Python package from the prefix"
# import_package PREFIX BUILD: the Python package of BUILD imports from PREFIX with PYTHONPATH, is
# built for BUILD's PyQt, and loads the library of PREFIX.
import_package() {
  local prefix=$1 build=$2 suffix pyqt python init
  suffix=$(cache VORLAQTGUI_NAME_SUFFIX "$build")
  pyqt=PyQt$(cache VORLAQTGUI_QT_MAJOR "$build")
  python=$(cache VORLAQTGUI_PYTHON "$build")
  init=$(find "$prefix" -path "*/vorlaqtgui${suffix//-/_}/__init__.py" -print -quit)
  [ -n "$init" ] || fail "$build installs no Python package vorlaqtgui${suffix//-/_}"
  PYTHONPATH=$(dirname "$(dirname "$init")") "$python" - "$prefix" "$pyqt" "$suffix" <<'PY'
import importlib
import os
import sys

prefix, pyqt, suffix = sys.argv[1:]
vorlaqtgui = importlib.import_module("vorlaqtgui" + suffix.replace("-", "_"))
assert vorlaqtgui.PYQT == pyqt, (vorlaqtgui.PYQT, pyqt)
assert vorlaqtgui.__file__.startswith(prefix + "/"), vorlaqtgui.__file__
QtWidgets = importlib.import_module(vorlaqtgui.__name__ + ".qt").QtWidgets

app = QtWidgets.QApplication([])
editor = vorlaqtgui.GradientEditor(None, None, "0;0;1;1#0;0;1;1#0;0;1;1", 0.0, 1.0)
assert editor.getGradientString() == "0;0;1;1#0;0;1;1#0;0;1;1", editor.getGradientString()
table = vorlaqtgui.colorTable(editor.currentGradient(), 2)
assert [[float(c) for c in entry] for entry in table] == [[0, 0, 0, 1], [1, 1, 1, 1]], table
with open("/proc/self/maps") as maps:
    libraries = {line.split()[-1] for line in maps if "/libvorlaqtgui" in line}
expected = f"libvorlaqtgui{suffix}.so.1.0.0"
assert libraries and all(p.startswith(prefix + "/") and p.endswith("/" + expected)
                         for p in libraries), libraries
print("import", vorlaqtgui.__name__ + ":", pyqt, "from", os.path.dirname(vorlaqtgui.__file__))
PY
}
import_package "$prefix" "$build"

echo "--- install check: the Designer plugin"
# plugin_finds_library PREFIX BUILD: the plugin of BUILD in PREFIX finds its library there.
plugin_finds_library() {
  local prefix=$1 suffix plugin plugin_libs
  suffix=$(cache VORLAQTGUI_NAME_SUFFIX "$2")
  plugin=$prefix/plugins$suffix/designer/libvorlaqtguiplugin$suffix.so
  plugin_libs=$(ldd "$plugin")
  grep -q "libvorlaqtgui$suffix\.so\.1 => $prefix/" <<<"$plugin_libs" \
    || { ldd "$plugin" >&2; fail "the installed plugin does not find the library of $prefix"; }
}
plugin_finds_library "$prefix" "$build"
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

if [ -n "$other" ]; then
  echo "--- install check: $build and $other side by side in one prefix"
  [ "$(cache VORLAQTGUI_QT_MAJOR "$other")" != "$(cache VORLAQTGUI_QT_MAJOR)" ] \
    || fail "$other is built for the same Qt as $build"
  # The other build's Qt-dependent components, first by themselves: every file of theirs that
  # this build has installed too must be the same file (the headers).
  alone=$work/other
  for component in Runtime Development Python Designer; do
    cmake --install "$other" --prefix "$alone" --component "$component" >>"$work/install.log"
  done
  shared=0
  while IFS= read -r file; do
    if [ -e "$prefix/$file" ] || [ -L "$prefix/$file" ]; then
      cmp -s "$prefix/$file" "$alone/$file" || fail "$build and $other both install $file, differently"
      shared=$((shared + 1))
    fi
  done < <(cd "$alone" && find . \( -type f -o -type l \) | sed 's|^\./||')
  for component in Runtime Development Python Designer; do
    cmake --install "$other" --prefix "$prefix" --component "$component" >>"$work/install.log"
  done
  echo "$shared files shared by both builds, each the same"
  import_package "$prefix" "$build"
  import_package "$prefix" "$other"
  plugin_finds_library "$prefix" "$build"
  plugin_finds_library "$prefix" "$other"
fi
echo "--- install check passed (Qt $(cache VORLAQTGUI_QT_MAJOR)${other:+ and Qt $(cache VORLAQTGUI_QT_MAJOR "$other") side by side})"
