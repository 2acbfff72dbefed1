#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

# Renders the designer's icon, apps/data/org.vorlaqtgui.GradientEditor.svg, into the committed PNG
# sizes apps/data/icons/<N>.png with rsvg-convert (Debian: librsvg2-bin). With --check it writes
# nothing and fails when a committed PNG differs from what the SVG renders to.
#   bash scripts/render-icons.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
[ "${1:-}" = --check ] && check=1
svg=apps/data/org.vorlaqtgui.GradientEditor.svg
sizes=(16 22 24 32 48 64 128 256)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for n in "${sizes[@]}"; do
  png=apps/data/icons/$n.png
  rsvg-convert --width "$n" --height "$n" --format png "$svg" --output "$work/$n.png"
  if [ $check -eq 1 ]; then
    cmp -s "$work/$n.png" "$png" || {
      echo "render-icons: $png is not what $svg renders to at $n x $n;" \
        "run bash scripts/render-icons.sh" >&2
      status=1
    }
  else
    cp "$work/$n.png" "$png"
  fi
done
exit $status
