# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""examples/python/live_colormap.py run as a process: its image follows every edit."""

import json
import os
import pathlib
import subprocess
import sys

import pytest

pytest.importorskip("numpy")
pytest.importorskip("matplotlib")

EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples" / "python"

# Runs the example's main(); its event loop edits the gradient step by step (a drag of the red
# end node, held and then released, a key, the Invert button) and prints, after each step, the
# gradient text, whether the image's colour map is the gradient's table and a digest of the
# drawn canvas.
RUN_LIVE = r"""
import hashlib, json, sys
sys.path.insert(0, sys.argv[1])
import numpy as np
import live_colormap
import vorlaqtgui
from vorlaqtgui.qt import QtCore, QtTest, QtWidgets

Qt, QTest = QtCore.Qt, QtTest.QTest
LEFT, NONE = Qt.MouseButton.LeftButton, Qt.KeyboardModifier.NoModifier
argv = ["live_colormap.py", "--entries", "64"]
app = QtWidgets.QApplication(argv)
steps = []

def entries(cmap, n):
    return np.asarray(cmap(np.arange(n), bytes=True)).tolist()

def note(window, name):
    app.processEvents()
    cmap = window.image.get_cmap()
    wanted = vorlaqtgui.to_matplotlib(window.editor.gradient(), 64)
    window.canvas.draw()
    steps.append({
        "step": name,
        "text": window.editor.getGradientString(),
        "entries": cmap.N,
        "follows": entries(cmap, 64) == entries(wanted, 64),
        "canvas": hashlib.sha1(bytes(window.canvas.buffer_rgba())).hexdigest(),
    })

def run():
    (window,) = [w for w in app.topLevelWidgets()
                 if isinstance(w, live_colormap.LiveColormapWindow)]
    assert QTest.qWaitForWindowExposed(window)
    editor = window.editor
    editor.setFixedSize(400, 300)
    QTest.qWait(20)
    assert (editor.width(), editor.height()) == (400, 300)
    handle = window.windowHandle()
    at = lambda x, y: editor.mapTo(window, QtCore.QPoint(x, y))
    note(window, "start")
    data = window.data
    histogram = {
        "bounds": [editor.lowerBound(), editor.upperBound()],
        "range": [float(np.nanmin(data)), float(np.nanmax(data))],
        "shown": editor.histogram(),
        "counted": np.histogram(data, 256, (np.nanmin(data), np.nanmax(data)))[0].tolist(),
    }
    # The red box is (5, 84)-(394, 146); the end node (1, 1) of the red curve sits at (395, 84).
    QTest.mousePress(handle, LEFT, NONE, at(395, 84))
    QTest.mouseMove(handle, at(395, 105))
    note(window, "held")
    QTest.mouseRelease(handle, LEFT, NONE, at(395, 105))
    note(window, "released")
    QTest.keyClick(editor, Qt.Key.Key_Up, NONE)
    note(window, "key_up")
    (invert,) = [b for b in window.findChildren(QtWidgets.QPushButton) if b.text() == "Invert"]
    invert.click()
    note(window, "inverted")
    print(json.dumps({"steps": steps, "histogram": histogram}), flush=True)
    app.quit()

QtCore.QTimer.singleShot(0, run)
sys.exit(live_colormap.main(argv))
"""

GREEN_BLUE = "#0;0;0.3;0;0.8;1;1;1#0;0;0.6;0;1;1"


def test_live_colormap_follows_every_edit():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", MPLBACKEND="QtAgg")
    run = subprocess.run([sys.executable, "-c", RUN_LIVE, str(EXAMPLES)], env=env,
                         capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stderr
    result = json.loads(run.stdout.splitlines()[-1])
    steps = result["steps"]
    # The editor spans the data and shows its histogram, as NumPy counts it (a value on a bin
    # edge may round to the neighbouring bin).
    histogram = result["histogram"]
    assert histogram["bounds"] == histogram["range"]
    shown, counted = histogram["shown"], histogram["counted"]
    assert len(shown) == 256 and sum(shown) == sum(counted) == 200 * 200
    assert sum(abs(a - b) for a, b in zip(shown, counted)) <= 4
    assert [s["step"] for s in steps] == ["start", "held", "released", "key_up", "inverted"]
    assert [s["text"] for s in steps[:4]] == [
        "0;0;0.4;1;1;1" + GREEN_BLUE,
        "0;0;0.4;1;1;0.666667" + GREEN_BLUE,
        "0;0;0.4;1;1;0.666667" + GREEN_BLUE,
        "0;0;0.4;1;1;0.676667" + GREEN_BLUE,
    ]
    assert steps[4]["text"].startswith("0;0.676667;0.6;1;1;0#")
    assert all(s["follows"] and s["entries"] == 64 for s in steps), steps
    digests = [s["canvas"] for s in steps]
    assert digests[1] != digests[0], "the image changes while the node is held"
    assert digests[2] == digests[1], "the release changes nothing more"
    assert len({digests[0], digests[2], digests[3], digests[4]}) == 4
