#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Lists the files of the source tree, NUL-separated, relative to its top: in a git checkout the
# files that git tracks, in a source tarball (no .git) those of its MANIFEST. With glob patterns
# ('*.cpp' '*.h', where * also matches /) only the files that match one.
#   bash scripts/source-files.sh [PATTERN ...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(git rev-parse --show-toplevel 2>/dev/null || true)" = "$(pwd -P)" ]; then
  git ls-files -z -- "$@"
elif [ -f MANIFEST ]; then
  while IFS= read -r file; do
    [ $# -eq 0 ] && { printf '%s\0' "$file"; continue; }
    for pattern in "$@"; do
      # shellcheck disable=SC2053 # the pattern is a glob on purpose
      if [[ $file == $pattern ]]; then
        printf '%s\0' "$file"
        break
      fi
    done
  done <MANIFEST
else
  echo "source-files: $PWD is neither a git checkout nor a source tarball with a MANIFEST" >&2
  exit 1
fi
