# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: LGPL-3.0-or-later

"""Python bindings of libvorlaqtgui, the gradient editor widget for Qt.

The classes come from the extension module built for one PyQt (PyQt5 with Qt 5, PyQt6 with
Qt 6); PYQT names it, and vorlaqtgui.qt gives that PyQt's modules. Results of many numbers are
NumPy arrays when NumPy can be imported, else lists. to_matplotlib and from_matplotlib convert to
and from matplotlib colour maps (matplotlib is optional and imported only by them).
"""

from ._vorlaqtgui import PYQT, Gradient, GradientEditor, GradientWidget, Spline, VorlaQtGui

# The library's functions and types of namespace VorlaQtGui, also at the top of the package.
colorTable = VorlaQtGui.colorTable
CurveTextReading = VorlaQtGui.CurveTextReading
GradientTextReading = VorlaQtGui.GradientTextReading
readCurveText = VorlaQtGui.readCurveText
readGradientText = VorlaQtGui.readGradientText
Deficiency = VorlaQtGui.Deficiency
MapAnalysis = VorlaQtGui.MapAnalysis
analyzeColorTable = VorlaQtGui.analyzeColorTable
analyzeGradient = VorlaQtGui.analyzeGradient

from ._mpl import to_matplotlib  # noqa: E402  (imports matplotlib only when called)

__all__ = [
    "PYQT",
    "Deficiency",
    "MapAnalysis",
    "analyzeColorTable",
    "analyzeGradient",
    "CurveTextReading",
    "Gradient",
    "GradientEditor",
    "GradientTextReading",
    "GradientWidget",
    "Spline",
    "VorlaQtGui",
    "colorTable",
    "readCurveText",
    "readGradientText",
    "to_matplotlib",
]
