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
# The colour table and the text readings:
colorTable = VorlaQtGui.colorTable
unroundedColorTable = VorlaQtGui.unroundedColorTable
CurveTextReading = VorlaQtGui.CurveTextReading
GradientTextReading = VorlaQtGui.GradientTextReading
readCurveText = VorlaQtGui.readCurveText
readGradientText = VorlaQtGui.readGradientText
# the analysis (its single-colour functions stay in VorlaQtGui):
Deficiency = VorlaQtGui.Deficiency
MapAnalysis = VorlaQtGui.MapAnalysis
analyzeColorTable = VorlaQtGui.analyzeColorTable
MapProfile = VorlaQtGui.MapProfile
profileColorTable = VorlaQtGui.profileColorTable
analyzeGradient = VorlaQtGui.analyzeGradient
# the colour maps, their fit and their files (the rest stays in VorlaQtGui):
ColorRgba = VorlaQtGui.ColorRgba
ColorMap = VorlaQtGui.ColorMap
ColorMapFile = VorlaQtGui.ColorMapFile
ColorMapFormat = VorlaQtGui.ColorMapFormat
GradientFit = VorlaQtGui.GradientFit
GradientFitOptions = VorlaQtGui.GradientFitOptions
fitGradient = VorlaQtGui.fitGradient
readColorMaps = VorlaQtGui.readColorMaps
readColorMapFile = VorlaQtGui.readColorMapFile
writeColorMap = VorlaQtGui.writeColorMap
writeGradient = VorlaQtGui.writeGradient
# the gradient operations and the built-in maps:
GradientOperationOptions = VorlaQtGui.GradientOperationOptions
LightnessScale = VorlaQtGui.LightnessScale
evenSteps = VorlaQtGui.evenSteps
lightnessRamp = VorlaQtGui.lightnessRamp
reverseGradient = VorlaQtGui.reverseGradient
stepGradient = VorlaQtGui.stepGradient
makeCyclic = VorlaQtGui.makeCyclic
BuiltinMap = VorlaQtGui.BuiltinMap
builtinMaps = VorlaQtGui.builtinMaps
findBuiltinMap = VorlaQtGui.findBuiltinMap
# the counts of data values for the editor's histogram:
histogramOf = VorlaQtGui.histogramOf
# colours and colour maps written as text (CSS colours, colour lists, linear-gradient()):
ColorTextReading = VorlaQtGui.ColorTextReading
parseCssColor = VorlaQtGui.parseCssColor
readColorList = VorlaQtGui.readColorList
readCssLinearGradient = VorlaQtGui.readCssLinearGradient
readColorText = VorlaQtGui.readColorText
# the ticks of the editor's readable axis, for a host's own plots:
AxisTickLabel = VorlaQtGui.AxisTickLabel
editorAxisLabelGap = VorlaQtGui.editorAxisLabelGap
readableAxisTicks = VorlaQtGui.readableAxisTicks

from ._mpl import from_matplotlib, to_matplotlib  # noqa: E402  (imports matplotlib only when called)

__all__ = sorted(name for name in dir() if not name.startswith("_"))
