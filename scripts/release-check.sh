#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Makes the source tarball (scripts/dist.sh) and checks it: it holds exactly the tracked files and
# its MANIFEST, which lists them; unpacked where no git repository is, its house rules pass
# (reuse, clang-format and the icons, on the MANIFEST's files) and it configures with every part.
# The whole suite from the tarball is `bash scripts/test.sh` in the unpacked folder.
#   bash scripts/release-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlaqtgui-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
tarball=$(bash scripts/dist.sh "$work")
name=$(basename "$tarball" .tar.gz)
echo "--- release check: $(basename "$tarball")"

{ git ls-tree -r --name-only HEAD; echo MANIFEST; } | LC_ALL=C sort >"$work/tracked"
tar -tzf "$tarball" | grep -v '/$' | sed "s|^$name/||" | LC_ALL=C sort >"$work/packed"
diff -u "$work/tracked" "$work/packed" >&2 \
  || { echo "release check: the tarball's files (+) differ from the tracked files (-)" >&2; exit 1; }
tar -xzf "$tarball" -C "$work"
src=$work/$name
diff -u "$work/tracked" "$src/MANIFEST" >&2 \
  || { echo "release check: MANIFEST (+) differs from the tracked files (-)" >&2; exit 1; }
[ ! -e "$src/.git" ] && ! git -C "$src" rev-parse --show-toplevel >/dev/null 2>&1 \
  || { echo "release check: $src is inside a git repository" >&2; exit 1; }
echo "$(wc -l <"$work/packed") files, as tracked"

echo "--- release check: house rules and configuration in the unpacked tarball"
bash "$src/scripts/house-rules.sh"
cmake -S "$src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORLAQTGUI_WERROR=ON \
  >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
if grep -E "skipped,|skipping|are skipped" "$work/configure.log" >&2; then
  echo "release check: the tarball configures without a part" >&2
  exit 1
fi
echo "--- release check passed"
