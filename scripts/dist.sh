#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Makes the source tarball OUT_DIR/libvorlaqtgui-VERSION.tar.gz (default OUT_DIR: build) from the
# files of the checked-out commit, with a MANIFEST that lists them (MANIFEST included), by which
# the house rules find the source files where there is no .git. Prints the tarball's path.
#   bash scripts/dist.sh [OUT_DIR]
set -euo pipefail
out=$(mkdir -p "${1:-build}" && cd "${1:-build}" && pwd)
cd "$(dirname "$0")/.."
[ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$(pwd -P)" ] \
  || { echo "dist: $PWD is no git checkout; a tarball is made from git's files" >&2; exit 1; }
version=$(sed -n 's/^project(VorlaQtGui VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "dist: no version in CMakeLists.txt's project()" >&2; exit 1; }
name=libvorlaqtgui-$version
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlaqtgui-dist.XXXXXX")
trap 'rm -rf "$work"' EXIT
{ git ls-tree -r --name-only HEAD; echo MANIFEST; } | LC_ALL=C sort >"$work/MANIFEST"
git archive --format=tar.gz --prefix="$name/" --add-file="$work/MANIFEST" \
  --output="$out/$name.tar.gz" HEAD
echo "$out/$name.tar.gz"
