#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Writes a few of matplotlib's colour maps as CSV tables into the directory given, for the
colour-map file tests: each at its own number of entries, some as plain rows of 0-1 floats
(numpy.savetxt), some with a header, an index column and 0-255 components."""

import os
import sys

import matplotlib
import numpy as np

out = sys.argv[1]
os.makedirs(out, exist_ok=True)
for name in ["viridis", "twilight", "jet", "cividis", "tab10"]:
    cmap = matplotlib.colormaps[name]
    rgb = cmap(np.linspace(0, 1, cmap.N))[:, :3]
    np.savetxt(os.path.join(out, name + ".csv"), rgb, delimiter=",", fmt="%.8f")
for name in ["RdBu", "gist_earth", "hsv"]:
    cmap = matplotlib.colormaps[name]
    rgba = np.round(cmap(np.linspace(0, 1, cmap.N)) * 255).astype(int)
    with open(os.path.join(out, name + ".csv"), "w") as f:
        f.write("index,red,green,blue,alpha\n")
        for i, c in enumerate(rgba):
            f.write("%d,%d,%d,%d,%d\n" % (i, c[0], c[1], c[2], c[3]))
