#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Installs what is missing, builds the designer against Qt 6 and starts it. Arguments go to the editor
# (see: bash scripts/run.sh --help). Without a display (neither DISPLAY nor WAYLAND_DISPLAY set)
# it renders the editor window into build/gradient-editor.png instead and prints where that is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh run
dir=build/release
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLAQTGUI_QT_MAJOR=6 -DVORLAQTGUI_BUILD_TESTS=OFF \
  -DVORLAQTGUI_BUILD_EXAMPLES=OFF -DVORLAQTGUI_BUILD_BENCH=OFF -DVORLAQTGUI_BUILD_DESIGNER=OFF \
  -DVORLAQTGUI_BUILD_PYTHON=OFF -DVORLAQTGUI_BUILD_DOCS=OFF
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)" --target gradient-editor
editor=$dir/apps/gradient-editor

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  png=$PWD/build/gradient-editor.png
  rm -f "$png"
  QT_QPA_PLATFORM=offscreen "$editor" "$@" --screenshot "$png"
  if [ -f "$png" ]; then # not for --help or --version
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset), so the editor was rendered"
    echo "offscreen into: $png"
  fi
else
  exec "$editor" "$@"
fi
