#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# The house rules, on the files of the source tree (scripts/source-files.sh: git's tracked files,
# or a source tarball's MANIFEST): licence information on every file (reuse lint), the
# repository's formatting on every C++ file (clang-format), and the committed icon PNGs are what
# their SVG renders to.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -d .git ] || [ -f .git ]; then
  reuse lint
else
  # Without git, reuse would read every file in the folder, builds included: it reads a copy of
  # the listed files instead.
  work=$(mktemp -d "${TMPDIR:-/tmp}/vorlaqtgui-reuse.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  bash scripts/source-files.sh | xargs -0 cp --parents -t "$work"
  reuse --root "$work" lint
fi
bash scripts/source-files.sh '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
bash scripts/render-icons.sh --check
