# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: LGPL-3.0-or-later

"""Gradients as matplotlib colour maps. matplotlib is imported on first use, and only here."""

from ._vorlaqtgui import Gradient, VorlaQtGui


def _matplotlib(what):
    """matplotlib.colors and NumPy, or an ImportError that says what needs them."""
    try:
        import numpy
        from matplotlib import colors
    except ImportError as error:
        raise ImportError(
            f"vorlaqtgui.{what} needs matplotlib (Debian: python3-matplotlib; "
            f"pip: matplotlib), which cannot be imported: {error}") from error
    return colors, numpy


def table_colours(gradient, n, alpha=False):
    """The gradient's n-entry colour table (vorlaqtgui.colorTable) as a float64 array of shape
    (n, 4): red, green, blue and alpha in [0, 1], entry i the colour at position i / (n - 1)."""
    _, numpy = _matplotlib("to_matplotlib")
    pixels = numpy.asarray(VorlaQtGui.colorTable(gradient, n, alpha), dtype=numpy.uint32)
    shifts = numpy.array([16, 8, 0, 24], dtype=numpy.uint32)
    return ((pixels[:, None] >> shifts) & 0xFF) / 255.0


def to_matplotlib(gradient, n=256, name="vorlaqtgui", alpha=False):
    """A matplotlib ListedColormap of the gradient's n-entry colour table: the entries of
    vorlaqtgui.colorTable(gradient, n, alpha), so that colour i is the colour of the curves at
    position i / (n - 1), which is where the map samples value i / (n - 1). Opaque unless alpha is
    true. TypeError for a gradient that is not a Gradient, ValueError for n < 1."""
    colors, _ = _matplotlib("to_matplotlib")
    if not isinstance(gradient, Gradient):
        raise TypeError(f"gradient must be a vorlaqtgui.Gradient, not {type(gradient).__name__}")
    if isinstance(n, bool) or not isinstance(n, int):
        raise TypeError(f"n must be an int, not {type(n).__name__}")
    if n < 1:
        raise ValueError(f"a colour map has at least one entry (n = {n})")
    if not isinstance(name, str):
        raise TypeError(f"name must be a str, not {type(name).__name__}")
    return colors.ListedColormap(table_colours(gradient, n, alpha), name=name)
