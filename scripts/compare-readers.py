#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The readers against the real tools on the real files: every GMT table of gmt-common against
GMT's own colours (gmt makecpt), every GIMP gradient of gimp-data against GIMP's own
(gimp-console, gimp-gradient-get-custom-samples), each sampled at 256 entries (position i / 255,
z = low + i / 255 (high - low) for GMT). Prints per file the largest difference in steps of
1/255 where it is above 0.01, and per format the largest over all files.

    bash scripts/deps.sh compare    # GMT and GIMP themselves
    python3 scripts/compare-readers.py BUILD/python/site [gmt] [gimp]

Not part of the test suite: the tests hold the tools' values for the rules they pin."""

import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, sys.argv[1])
os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
try:
    from vorlaqtgui import VorlaQtGui  # noqa: E402
except ImportError:  # the package of a Qt 5 build
    from vorlaqtgui_qt5 import VorlaQtGui  # noqa: E402

N = 256


def ours(path):
    f = VorlaQtGui.readColorMapFile(path)
    if f.error:
        return None, f.error
    try:
        table = VorlaQtGui.colorTable(f.maps[0], N)
    except TypeError:  # a build from before colorTable took a map
        table = f.maps[0].sample(N)
    return [tuple(c) for c in table], None


def makecpt(*args):
    r = subprocess.run(["gmt", "makecpt"] + list(args), capture_output=True, text=True)
    return r.returncode, [l.split() for l in r.stdout.splitlines() if l and l[0] not in "#BFN"]


def rgb(token):
    return [float(x) / 255 for x in token.split("/")]


def gmt_reference(path, work):
    """GMT's colours at the N z values, or a word on why there are none."""
    rc, table = makecpt("-C" + path, "-Fr")
    if rc != 0:
        return "GMT refuses it"
    if table and len(table[0]) <= 3 and "/" in table[0][1]:
        return ("categorical", [rgb(r[1]) for r in table])
    if not table or len(table[0]) < 4:
        return "no slices"
    low, high = float(table[0][0]), float(table[-1][2])
    zs = [low + i / (N - 1) * (high - low) for i in range(N)]
    raw = makecpt("-C" + path)[1]
    if all(r[1] == r[3] for r in raw):
        # A discrete table, which makecpt does not resample: the slice that holds z.
        slices = [(float(r[0]), rgb(r[1]), float(r[2])) for r in table]
        return [next((c for a, c, b in slices if a <= z < b), slices[-1][1]) for z in zs]
    # Slices of width 2h centred on each z: makecpt colours a slice by its middle.
    h = (high - low) * 1e-7
    bounds = []
    for i, z in enumerate(zs):
        bounds += [max(low, z - h) if i < N - 1 else high - 2 * h,
                   min(high, z + h) if i > 0 else low + 2 * h]
    listing = os.path.join(work, "z.txt")
    with open(listing, "w") as f:
        f.write("\n".join("%.12g" % b for b in bounds) + "\n")
    table = makecpt("-C" + path, "-Fr", "-T" + listing)[1]
    return [rgb(table[2 * i][1]) for i in range(N)]


def compare_gmt(work):
    worst = worst_keys = 0
    for path in sorted(glob.glob("/usr/share/gmt/cpt/*/*.cpt")):
        name = os.path.relpath(path, "/usr/share/gmt/cpt")
        reference = gmt_reference(path, work)
        mine, error = ours(path)
        if isinstance(reference, tuple):
            # One colour per key: ours at the middle of each key's step.
            f = VorlaQtGui.readColorMapFile(path)
            if f.error:
                print(f"cpt {name}: GMT reads it; ours: {f.error}")
                continue
            keys = reference[1]
            at = [f.maps[0].colorAt((k + 0.5) / len(keys)) for k in range(len(keys))]
            mine = [(c.r, c.g, c.b) for c in at]
            d = max(abs(mine[k][c] - keys[k][c]) * 255 for k in range(len(keys)) for c in range(3))
            worst_keys = max(worst_keys, d)
            if d > 0.01:
                print(f"cpt {name} (categorical): {d:.2f} / 255")
            continue
        if isinstance(reference, str):
            print(f"cpt {name}: {reference}; ours: {error or 'read'}")
            continue
        if error:
            print(f"cpt {name}: GMT reads it; ours: {error}")
            continue
        d = max(abs(mine[i][k] - reference[i][k]) * 255 for i in range(N) for k in range(3))
        worst = max(worst, d)
        if d > 0.01:
            print(f"cpt {name}: {d:.2f} / 255")
    print(f"cpt: largest difference {worst:.3f} / 255, categorical {worst_keys:.3f} / 255")


def compare_gimp(work):
    files = sorted(glob.glob("/usr/share/gimp/2.0/gradients/*.ggr"))
    names = {}
    for path in files:
        with open(path, encoding="utf-8") as f:
            names[path] = next(l[5:].strip() for l in f if l.startswith("Name:"))
    positions = " ".join(repr(i / (N - 1)) for i in range(N))
    script = os.path.join(work, "samples.scm")
    with open(script, "w", encoding="utf-8") as f:
        f.write("(define (show name)\n"
                f"  (let* ((p #({positions})) (v (cadr (gimp-gradient-get-custom-samples name {N} p FALSE)))\n"
                "         (out name) (i 0))\n"
                f"    (while (< i {4 * N}) (set! out (string-append out \" \" (number->string (vector-ref v i))))\n"
                "      (set! i (+ i 1)))\n"
                "    (gimp-message out)))\n")
        for path in files:
            f.write('(show "%s")\n' % names[path].replace('"', '\\"'))
    env = dict(os.environ, HOME=work)
    run = subprocess.run(["gimp-console-2.10", "-i", "-f", "-b", f'(load "{script}")', "-b",
                          "(gimp-quit 0)"], capture_output=True, text=True, env=env)
    reference = {}
    for line in (run.stdout + run.stderr).splitlines():
        t = line.replace("script-fu-Warning: ", "").split()
        if len(t) > 4 * N:
            reference[" ".join(t[:-4 * N])] = [float(x) for x in t[-4 * N:]]
    worst = 0
    for path in files:
        mine, error = ours(path)
        r = reference.get(names[path])
        if error or r is None:
            print(f"ggr {os.path.basename(path)}: {error or 'GIMP gave no colours'}")
            continue
        d = max(abs(mine[i][k] - r[4 * i + k]) * 255 for i in range(N) for k in range(4))
        worst = max(worst, d)
        if d > 0.01:
            print(f"ggr {os.path.basename(path)}: {d:.2f} / 255")
    print(f"ggr: {len(files)} files, largest difference {worst:.3f} / 255")


with tempfile.TemporaryDirectory() as work:
    which = sys.argv[2:] or ["gmt", "gimp"]
    if "gmt" in which:
        compare_gmt(work)
    if "gimp" in which:
        compare_gimp(work)
