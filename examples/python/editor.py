#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The gradient editor in a PyQt window. Prints each gradient text that the editor reports.

Runs with the PyQt that vorlaqtgui was built for (PyQt6 with Qt 6; vorlaqtgui_qt5, the package of
a Qt 5 build, with PyQt5). Run it with the interpreter that has it, and the built package on its
path, for example
    PYTHONPATH=build/python/site /usr/bin/python3 examples/python/editor.py --max 255
"""

import argparse
import os
import sys

try:
    import vorlaqtgui  # built for PyQt6
except ImportError:  # the package of a Qt 5 build, built for PyQt5
    import vorlaqtgui_qt5 as vorlaqtgui

    sys.modules["vorlaqtgui"] = vorlaqtgui
from vorlaqtgui.qt import QtWidgets

DEFAULT_GRADIENT = "0;0;1;1#0;0;1;1#0;0;1;1"


class EditorWindow(QtWidgets.QMainWindow):
    """A GradientWidget with buttons for its slots and a check box for the alpha channel."""

    def __init__(self, gradient_text=DEFAULT_GRADIENT, lower=0.0, upper=1.0, out=None,
                 parent=None):
        super().__init__(parent)
        self.out = out
        self.setWindowTitle("Gradient editor")

        central = QtWidgets.QWidget(self)
        self.editor = vorlaqtgui.GradientWidget(central, None, gradient_text, lower, upper)
        self.rgb_button = QtWidgets.QPushButton("New RGB")
        self.hsv_button = QtWidgets.QPushButton("New HSV")
        self.invert_button = QtWidgets.QPushButton("Invert")
        self.alpha_box = QtWidgets.QCheckBox("Alpha")

        buttons = QtWidgets.QHBoxLayout()
        for control in (self.rgb_button, self.hsv_button, self.invert_button, self.alpha_box):
            buttons.addWidget(control)
        buttons.addStretch()
        layout = QtWidgets.QVBoxLayout(central)
        layout.addWidget(self.editor, 1)
        layout.addLayout(buttons)
        self.setCentralWidget(central)

        self.rgb_button.clicked.connect(self.editor.newRgb)
        self.hsv_button.clicked.connect(self.editor.newHsv)
        self.invert_button.clicked.connect(self.editor.invert)
        self.alpha_box.toggled.connect(self.editor.setHasAlpha)
        self.editor.gradientChanged.connect(self.print_gradient)

    def print_gradient(self, text):
        print(text, file=self.out or sys.stdout, flush=True)


def keep_stdout_for_gradients():
    """Returns a stream on standard output and sends file descriptor 1 to standard error, so that
    the library's trace of its segment search (written by C++ to std::cout) stays out of the
    gradient texts."""
    sys.stdout.flush()
    out = os.fdopen(os.dup(sys.stdout.fileno()), "w")
    os.dup2(sys.stderr.fileno(), sys.stdout.fileno())
    return out


def main(argv):
    app = QtWidgets.QApplication.instance() or QtWidgets.QApplication(argv)
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("gradient", nargs="?",
                        help="initial gradient text: curve texts joined by '#'")
    parser.add_argument("--min", type=float, default=0.0, help="lower end of the value axis")
    parser.add_argument("--max", type=float, default=1.0, help="upper end of the value axis")
    parser.add_argument("--alpha", action="store_true", help="show the alpha channel")
    parser.add_argument("--hsv", action="store_true", help="start from the default HSV gradient")
    args = parser.parse_args(app.arguments()[1:])

    window = EditorWindow(lower=args.min, upper=args.max, out=keep_stdout_for_gradients())
    if args.hsv:
        window.editor.newHsv()
    if args.gradient is not None:
        window.editor.setGradient(args.gradient)
    window.alpha_box.setChecked(args.alpha)
    window.resize(480, 420)
    window.show()
    return app.exec()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
