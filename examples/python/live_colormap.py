#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""A gradient editor beside a matplotlib image whose colour map follows every edit.

The image shows NumPy data (a sine pattern with noise). Drag nodes in the editor, or use its
keys (GradientEditor: Tab to it, arrows move the current node, Insert adds one, Delete removes
it), and the image's colour map follows while you drag.

Needs NumPy and matplotlib besides the built package, for example
    PYTHONPATH=build/python/site /usr/bin/python3 examples/python/live_colormap.py --entries 64
"""

import argparse
import sys

import numpy as np

try:
    import vorlaqtgui  # built for PyQt6
except ImportError:  # the package of a Qt 5 build, built for PyQt5
    import vorlaqtgui_qt5 as vorlaqtgui

    sys.modules["vorlaqtgui"] = vorlaqtgui
from vorlaqtgui.qt import QtWidgets

# matplotlib's Qt backend uses the PyQt that vorlaqtgui has imported.
from matplotlib.backends.backend_qtagg import FigureCanvasQTAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402

HEAT = "0;0;0.4;1;1;1#0;0;0.3;0;0.8;1;1;1#0;0;0.6;0;1;1"


def sample_data(size=200, seed=1):
    """A sine interference pattern with a little noise, in about [-1, 1]."""
    y, x = np.mgrid[0:size, 0:size] / size * 4 * np.pi
    noise = np.random.default_rng(seed).normal(0.0, 0.15, (size, size))
    return np.sin(x) * np.cos(0.7 * y) + 0.3 * np.sin(0.5 * (x + y)) + noise


class LiveEditor(vorlaqtgui.GradientEditor):
    """A GradientEditor that also reports the gradient while a node is dragged."""

    def __init__(self, on_edit, *args):
        super().__init__(*args)
        self.on_edit = on_edit

    def mouseMoveEvent(self, event):
        super().mouseMoveEvent(event)
        if event.buttons():
            self.on_edit()


class LiveColormapWindow(QtWidgets.QMainWindow):
    """The editor on the left, the image with its colour bar on the right."""

    def __init__(self, gradient_text=HEAT, entries=256, data=None, parent=None):
        super().__init__(parent)
        self.setWindowTitle("Live colour map")
        self.entries = entries

        self.editor = LiveEditor(self.update_colormap, None, None, gradient_text)
        self.figure = Figure(figsize=(5, 4), layout="constrained")
        self.canvas = FigureCanvasQTAgg(self.figure)
        axes = self.figure.add_subplot()
        self.data = sample_data() if data is None else data
        self.image = axes.imshow(self.data, cmap=self.colormap(), origin="lower")
        # The editor's axis spans the data, as the image's colour scale does, and the data's
        # histogram lies behind its curves (counted in place, without a copy of the array).
        lower, upper = float(np.nanmin(self.data)), float(np.nanmax(self.data))
        self.editor.setBounds(lower, upper)
        self.editor.setHistogram(np.asarray(vorlaqtgui.histogramOf(self.data, lower, upper, 256)))
        self.figure.colorbar(self.image, ax=axes)

        buttons = QtWidgets.QHBoxLayout()
        for label, slot in (("New RGB", self.editor.newRgb), ("New HSV", self.editor.newHsv),
                            ("Invert", self.editor.invert)):
            button = QtWidgets.QPushButton(label)
            # The slots change the gradient without a signal: follow them here.
            button.clicked.connect(slot)
            button.clicked.connect(self.update_colormap)
            buttons.addWidget(button)
        buttons.addStretch()

        left = QtWidgets.QVBoxLayout()
        left.addWidget(self.editor, 1)
        left.addLayout(buttons)
        central = QtWidgets.QWidget(self)
        layout = QtWidgets.QHBoxLayout(central)
        layout.addLayout(left, 1)
        layout.addWidget(self.canvas, 1)
        self.setCentralWidget(central)

        # Mouse releases and keys report each finished edit.
        self.editor.gradientChanged.connect(self.update_colormap)

    def colormap(self):
        return vorlaqtgui.to_matplotlib(self.editor.gradient(), self.entries, name="edited")

    def update_colormap(self, *_):
        self.image.set_cmap(self.colormap())
        self.canvas.draw_idle()


def main(argv):
    app = QtWidgets.QApplication.instance() or QtWidgets.QApplication(argv)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("gradient", nargs="?", default=HEAT,
                        help="initial gradient text: curve texts joined by '#'")
    parser.add_argument("--entries", type=int, default=256,
                        help="entries of the colour map (default 256)")
    args = parser.parse_args(app.arguments()[1:])
    if args.entries < 1:
        parser.error("--entries must be at least 1")

    window = LiveColormapWindow(args.gradient, args.entries)
    window.resize(1000, 450)
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
