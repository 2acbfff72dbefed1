#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Writes vorlaqtgui/perceptualmaps_data.inc, the tables of the built-in perceptual maps magma,
inferno, plasma and viridis, from the published data as matplotlib ships it (Debian:
python3-matplotlib, matplotlib/_cm_listed.py). The numbers are copied as they are printed there.
Usage: scripts/perceptual-maps.py [path of _cm_listed.py]"""

import ast
import os
import sys

source = sys.argv[1] if len(sys.argv) > 1 else \
    "/usr/lib/python3/dist-packages/matplotlib/_cm_listed.py"
names = ["viridis", "magma", "inferno", "plasma"]
tree = ast.parse(open(source, encoding="utf-8").read())
tables = {}
for node in tree.body:
    if isinstance(node, ast.Assign) and isinstance(node.targets[0], ast.Name):
        name = node.targets[0].id.strip("_").replace("_data", "")
        if name in names:
            segment = ast.get_source_segment(open(source, encoding="utf-8").read(), node.value)
            rows = ast.literal_eval(node.value)
            # Keep the digits as printed: take them from the source text.
            text = segment.replace("[", " ").replace("]", " ").split(",")
            numbers = [t.strip() for t in text if t.strip()]
            assert len(numbers) == 3 * len(rows) == 768, name
            tables[name] = numbers

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "vorlaqtgui",
                   "perceptualmaps_data.inc")
with open(out, "w", encoding="utf-8") as f:
    f.write("// The perceptual colour maps magma, inferno, plasma and viridis by Nathaniel J. Smith,\n"
            "// Stefan van der Walt and Eric Firing (2015), published under CC0 1.0: 256 sRGB\n"
            "// colours each, components 0 to 1, as matplotlib's _cm_listed.py prints them.\n"
            "// Written by scripts/perceptual-maps.py; licence and origin in .reuse/dep5.\n")
    for name in names:
        f.write("static const double %sTable[256][3] = {\n" % name)
        n = tables[name]
        for i in range(0, len(n), 3):
            f.write("    {%s, %s, %s},\n" % (n[i], n[i + 1], n[i + 2]))
        f.write("};\n")
print(out)
