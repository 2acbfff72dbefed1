# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: LGPL-3.0-or-later

"""Python bindings of libvorlaqtgui, the gradient editor widget for Qt.

The classes come from the extension module built for one PyQt (PyQt5 with Qt 5, PyQt6 with
Qt 6); PYQT names it, and vorlaqtgui.qt gives that PyQt's modules.
"""

from ._vorlaqtgui import PYQT, Gradient, GradientWidget, Spline

__all__ = ["PYQT", "Gradient", "GradientWidget", "Spline"]
