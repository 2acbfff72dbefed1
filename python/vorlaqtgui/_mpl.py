# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: LGPL-3.0-or-later

"""Gradients as matplotlib colour maps and back. matplotlib is imported on first use, and only
here."""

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
    return numpy.asarray(VorlaQtGui.colorTable(gradient, n, alpha), dtype=numpy.float64)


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


def from_matplotlib(cmap, n=None, hsv=False, tolerance=0.5 / 255, alpha=None, steps=None):
    """A Gradient of a matplotlib colour map (a Colormap, or the name of a registered one).

    A map of fewer than 256 entries (cmap.N: the listed, categorical maps tab10, Set1, Paired...,
    and any map resampled to a few entries) is drawn by matplotlib as cmap.N flat colours, value x
    taking entry floor(x N): by default it becomes those steps (vorlaqtgui.gradientFromSteps), one
    flat colour per entry with true jumps, so that to_matplotlib of it at any n gives the map's
    own colours. steps=True asks for the steps for any map, steps=False for the fit below.

    Otherwise the curves are fitted: those whose n-entry colour table matches the map's colours
    at the values i / (n - 1) within tolerance on every entry and channel, with as few nodes as
    the fit finds (fitGradient gives the fit's figures). n defaults to the map's own number of
    entries (cmap.N); the curves are RGB, or HSV when hsv is true. The alpha curve is fitted (or
    stepped) when alpha is true, or by default when some colour of the map is not opaque.
    TypeError for anything but a colour map, ValueError for n < 2 and KeyError for an unknown
    name."""
    colors, numpy = _matplotlib("from_matplotlib")
    if isinstance(cmap, str):
        import matplotlib

        cmap = matplotlib.colormaps[cmap]
    if not isinstance(cmap, colors.Colormap):
        raise TypeError(f"cmap must be a matplotlib colour map or its name, "
                        f"not {type(cmap).__name__}")
    if n is None:
        n = cmap.N
    if isinstance(n, bool) or not isinstance(n, int):
        raise TypeError(f"n must be an int, not {type(n).__name__}")
    if n < 2:
        raise ValueError(f"a fit needs at least two entries (n = {n})")
    if steps is None:
        steps = cmap.N < 256
    if steps:
        entries = numpy.ascontiguousarray(cmap(numpy.arange(cmap.N)), dtype=numpy.float64)
        if alpha is None:
            alpha = bool((entries[:, 3] < 1.0).any())
        return VorlaQtGui.gradientFromSteps(entries, bool(alpha))
    samples = numpy.ascontiguousarray(cmap(numpy.linspace(0.0, 1.0, n)), dtype=numpy.float64)
    if alpha is None:
        alpha = bool((samples[:, 3] < 1.0).any())
    options = VorlaQtGui.GradientFitOptions(bool(hsv), tolerance)
    return VorlaQtGui.fitGradient(samples, bool(alpha), options).gradient
