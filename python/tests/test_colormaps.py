# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Colour maps from Python: the map model, the fit of curves, the files, and matplotlib's maps."""

import pytest

import vorlaqtgui
from vorlaqtgui import (
    ColorMap,
    ColorMapFormat,
    ColorRgba,
    Gradient,
    GradientFitOptions,
    VorlaQtGui,
    colorTable,
    fitGradient,
    readColorMapFile,
    readColorMaps,
    to_matplotlib,
    writeColorMap,
    writeGradient,
)
from gradients import channel_bytes, gradient

np = pytest.importorskip("numpy")


HEAT = gradient(["0;0;0.4;1;1;1", "0.3;0;0.8;1", "0.6;0;1;1", "0;0.2;1;1"])
WHEEL = gradient(["0;0;1;1", "0.5;1", "0;0.2;0.5;0.5;1;0.8", ""], hsv=True)


def table_rgba(table):
    return channel_bytes(table) / 255.0


def three_points(alpha=1.0):
    return ColorMap.fromPoints([0.0, 0.5, 1.0], [(0, 0, 0), ColorRgba(1, 0, 0), (1, 1, 1, alpha)],
                               ColorMap.Space.Rgb)


# ---- ColorRgba and ColorMap -------------------------------------------------------------------


def test_color_rgba_is_a_plain_value():
    c = ColorRgba(0.25, g=0.5, b=0.75)
    assert (c.r, c.g, c.b, c.a) == (0.25, 0.5, 0.75, 1.0)
    assert c == ColorRgba(0.25, 0.5, 0.75, 1.0) and c != ColorRgba()
    assert c.astuple() == (0.25, 0.5, 0.75, 1.0)
    assert repr(c) == "ColorRgba(0.25, 0.5, 0.75, 1.0)"
    assert ColorRgba(c) == c


def test_map_sampling_from_points():
    m = three_points(alpha=0.5)
    colours = colorTable(m, 5)
    assert colours.shape == (5, 4)
    np.testing.assert_allclose(colours, [[0, 0, 0, 1], [0.5, 0, 0, 1], [1, 0, 0, 1],
                                         [1, 0.5, 0.5, 0.75], [1, 1, 1, 0.5]])
    assert m.colorAt(0.75) == ColorRgba(*colours[3])
    assert m.hasAlpha() and not three_points().hasAlpha()
    assert len(m.segments) == 2 and m.segments[1].rightColor == ColorRgba(1, 1, 1, 0.5)


def test_map_members_are_copies_replaced_by_assignment():
    m = three_points()
    segment = m.segments[0]
    segment.leftColor = (0, 0, 1)
    assert m.segments[0].leftColor == ColorRgba(0, 0, 0)
    segment.blend = ColorMap.Blend.Step
    m.segments = [segment]
    assert len(m.segments) == 1 and m.segments[0].blend == ColorMap.Blend.Step
    assert m.colorAt(0.0) == ColorRgba(0, 0, 1)

    assert (m.below, m.above, m.nan) == (None, None, None)
    m.below, m.nan = (0.5, 0.5, 0.5), ColorRgba(1, 0, 1, 0)
    assert (m.below, m.nan) == (ColorRgba(0.5, 0.5, 0.5), ColorRgba(1, 0, 1, 0))
    m.below = None
    assert m.below is None

    point = ColorMap.OpacityPoint()
    point.position, point.alpha = 0.5, 0.25
    m.opacity = [point]
    assert [(p.position, p.alpha) for p in m.opacity] == [(0.5, 0.25)]
    m.name = "edited"
    assert m.name == "edited" and repr(m) == "ColorMap(name='edited', segments=1)"


@pytest.mark.parametrize(
    "call, error",
    [
        pytest.param(lambda m: ColorMap.fromPoints([0, 1], [(0, 0, 0)], ColorMap.Space.Rgb),
                     ValueError, id="points_of_unequal_lengths"),
        pytest.param(lambda m: ColorMap.fromPoints([0, 1], [(0, 0), (1, 1)], ColorMap.Space.Rgb),
                     TypeError, id="colour_of_two_numbers"),
        pytest.param(lambda m: ColorMap.fromPoints("01", [(0, 0, 0)] * 2, ColorMap.Space.Rgb),
                     TypeError, id="positions_text"),
        pytest.param(lambda m: ColorMap.fromPoints([0, 1], [(0, 0, 0)] * 2, 0), TypeError,
                     id="space_int"),
        pytest.param(lambda m: colorTable(m, -1), ValueError, id="negative_sample_count"),
        pytest.param(lambda m: setattr(m, "segments", [ColorRgba()]), TypeError,
                     id="segments_of_colours"),
        pytest.param(lambda m: setattr(m, "below", "red"), TypeError, id="below_name"),
        pytest.param(lambda m: delattr(m, "below"), AttributeError, id="below_deleted"),
        pytest.param(lambda m: delattr(m, "segments"), AttributeError, id="segments_deleted"),
        pytest.param(lambda m: setattr(m.segments[0], "leftColor", (0, "a", 1)), TypeError,
                     id="left_colour_text_component"),
    ],
)
def test_bad_map_input_raises_and_leaves_the_map_alone(call, error):
    m = three_points()
    before = colorTable(m, 7).tolist()
    with pytest.raises(error):
        call(m)
    assert colorTable(m, 7).tolist() == before and m.below is None


# ---- fitGradient and from_matplotlib ----------------------------------------------------------


@pytest.mark.parametrize("hsv", [False, True], ids=["rgb", "hsv"])
def test_fit_of_a_gradient_table(hsv):
    samples = table_rgba(colorTable(HEAT, 200, True))
    options = GradientFitOptions(hsv=hsv)
    assert options.tolerance == pytest.approx(0.5 / 255)
    fit = fitGradient(samples, options=options)
    assert fit.gradient.isHsv == hsv
    assert fit.withinTolerance == (fit.maxError <= options.tolerance + 1e-9)
    assert fit.nodeCount == sum(len(c.nodes) for c in fit.gradient.channels)
    fitted = table_rgba(colorTable(fit.gradient, 200, True))
    assert np.abs(fitted - samples).max() == pytest.approx(fit.tableError)
    assert fit.tableError <= 1.5 / 255
    assert VorlaQtGui.tableDifference(colorTable(fit.gradient, 200, True), samples, True) \
        == pytest.approx(fit.tableError)


def test_fit_reads_arrays_lists_and_colours_alike():
    samples = table_rgba(colorTable(WHEEL, 64))[:, :3]
    fits = [fitGradient(given, False) for given in
            (samples, samples.tolist(), [ColorRgba(*row) for row in samples])]
    assert fits[0].gradient == fits[1].gradient == fits[2].gradient


@pytest.mark.parametrize(
    "samples, alpha, fitted_alpha",
    [
        pytest.param([(0, 0, 0), (1, 1, 1)], None, "0;1", id="rgb_samples_opaque"),
        pytest.param([(0, 0, 0, 1), (1, 1, 1, 0)], None, None, id="rgba_samples_fit_alpha"),
        pytest.param([(0, 0, 0, 1), (1, 1, 1, 0)], False, "0;1", id="alpha_off"),
    ],
)
def test_fit_alpha_follows_the_samples(samples, alpha, fitted_alpha):
    g = fitGradient(samples, alpha).gradient
    if fitted_alpha is None:
        assert channel_bytes(colorTable(g, 2, True))[:, 3].tolist() == [255, 0]
    else:
        assert channel_bytes(colorTable(g, 2, True))[:, 3].tolist() == [255, 255]


@pytest.mark.parametrize(
    "samples, error",
    [
        pytest.param([(0, 0, 0)], ValueError, id="one_sample"),
        pytest.param("red", TypeError, id="text"),
        pytest.param([(0, 0, 0), None], TypeError, id="none_sample"),
        pytest.param(np.zeros((4, 2)), TypeError, id="two_columns"),
    ],
)
def test_fit_rejects_bad_samples(samples, error):
    with pytest.raises(error):
        fitGradient(samples)


@pytest.mark.parametrize("name", ["viridis", "magma", "coolwarm"])
@pytest.mark.parametrize("hsv", [False, True], ids=["rgb", "hsv"])
def test_from_matplotlib_within_one_step(mpl, name, hsv):
    cmap = mpl.colormaps[name]
    g = vorlaqtgui.from_matplotlib(cmap, hsv=hsv)
    assert isinstance(g, Gradient) and g.isHsv == hsv
    n = cmap.N
    wanted = cmap(np.linspace(0.0, 1.0, n))
    np.testing.assert_allclose(to_matplotlib(g, n)(np.arange(n)), wanted, rtol=0, atol=1 / 255)


@pytest.mark.parametrize("name", ["tab10", "tab20", "Set1", "Paired", "Pastel2", "Accent"])
@pytest.mark.parametrize("n", [256, 1000, 7])
def test_listed_maps_become_steps(mpl, name, n):
    # matplotlib draws a map of N < 256 entries as N flat colours; through the gradient and back
    # at any number of entries the colours are matplotlib's own, jumps included.
    cmap = mpl.colormaps[name]
    g = vorlaqtgui.from_matplotlib(cmap)
    wanted = cmap(np.linspace(0.0, 1.0, n))
    np.testing.assert_allclose(to_matplotlib(g, n)(np.arange(n)), wanted, rtol=0, atol=1 / 255)
    # The steps are flat: one level per entry in each curve, two nodes at each end and four at
    # each jump.
    assert len(g.channels[0].nodes) <= 4 + 4 * (cmap.N - 1)


def test_map_of_steps_gives_its_colours_back():
    colours = [(1.0, 0.0, 0.0, 1.0), (0.0, 0.5, 0.0, 1.0), (0.0, 0.0, 1.0, 0.5)]
    steps = ColorMap.fromSteps(colours)
    assert [tuple(c) for c in steps.stepColors()] == colours
    c = steps.colorAt(1 / 3)
    assert (c.r, c.g, c.b, c.a) == colours[1]
    assert len(ColorMap.fromPoints([0.0, 1.0], colours[:2], ColorMap.Space.Rgb).stepColors()) == 0


def test_from_matplotlib_steps_on_request(mpl):
    # A smooth map of 256 entries as steps: each entry its own flat colour; a listed map fitted
    # smoothly misses its jumps.
    viridis = mpl.colormaps["viridis"]
    stepped = vorlaqtgui.from_matplotlib(viridis.resampled(8))
    wanted = viridis.resampled(8)(np.linspace(0.0, 1.0, 256))
    np.testing.assert_allclose(to_matplotlib(stepped)(np.arange(256)), wanted, atol=1 / 255)
    fitted = vorlaqtgui.from_matplotlib("tab10", steps=False)
    tab10 = mpl.colormaps["tab10"](np.linspace(0.0, 1.0, 256))
    assert np.abs(to_matplotlib(fitted)(np.arange(256)) - tab10).max() > 10 / 255


def test_from_matplotlib_by_name_with_alpha_and_entries(mpl):
    colors = mpl.colors
    fading = colors.LinearSegmentedColormap.from_list("fading", [(1, 0, 0, 1), (0, 0, 1, 0.2)])
    g = vorlaqtgui.from_matplotlib(fading, n=50)
    np.testing.assert_allclose(to_matplotlib(g, 50, alpha=True)(np.arange(50)),
                               fading(np.linspace(0, 1, 50)), atol=1 / 255)
    assert vorlaqtgui.from_matplotlib("viridis") == vorlaqtgui.from_matplotlib(
        mpl.colormaps["viridis"])


@pytest.mark.parametrize(
    "args, error",
    [
        pytest.param((5,), TypeError, id="number"),
        pytest.param(("no such map",), KeyError, id="unknown_name"),
        pytest.param(("viridis", 1), ValueError, id="one_entry"),
        pytest.param(("viridis", 2.5), TypeError, id="float_entries"),
    ],
)
def test_from_matplotlib_rejects_bad_input(mpl, args, error):
    with pytest.raises(error):
        vorlaqtgui.from_matplotlib(*args)


# ---- files ------------------------------------------------------------------------------------

FORMATS = [pytest.param(f.format, f.extension, id=f.names[0]) for f in VorlaQtGui.colorMapFormats()]


def test_format_table_gives_names_extensions_and_filters():
    formats = VorlaQtGui.colorMapFormats()
    assert [f.format for f in formats][:6] == [
        ColorMapFormat.ParaView, ColorMapFormat.Cpt, ColorMapFormat.Ggr, ColorMapFormat.Svg,
        ColorMapFormat.ImageJLut, ColorMapFormat.Csv]
    for f in formats:
        assert f.names and f.extension and f.title
        assert VorlaQtGui.colorMapFormatName(f.format) == f.names[0]
        for name in f.names:
            assert VorlaQtGui.colorMapFormatForName(name.upper()) == f.format
        assert VorlaQtGui.colorMapFormatForPath(f"/a/map.{f.extension.upper()}") == f.format
        assert VorlaQtGui.colorMapFileFilter(f.format) == f"{f.title} (*.{f.extension})"
    assert VorlaQtGui.colorMapFileFilter() == ";;".join(
        VorlaQtGui.colorMapFileFilter(f.format) for f in formats)
    assert VorlaQtGui.colorMapFileFilter(None) == VorlaQtGui.colorMapFileFilter()
    assert VorlaQtGui.colorMapFileFilter(ColorMapFormat.Ggr) == "GIMP gradients (*.ggr)"
    tables = {f.format for f in formats if f.table}
    assert {ColorMapFormat.ImageJLut, ColorMapFormat.Csv} <= tables
    assert not tables & {ColorMapFormat.ParaView, ColorMapFormat.Cpt, ColorMapFormat.Ggr,
                         ColorMapFormat.Svg}
    assert formats[0].names == ["json", "paraview"]
    with pytest.raises(TypeError):
        VorlaQtGui.colorMapFileFilter("cpt")


@pytest.mark.parametrize("fmt, extension", FORMATS)
def test_gradient_written_and_read_back(tmp_path, fmt, extension):
    data = writeGradient(HEAT, fmt, 256, False, "heat")
    assert isinstance(data, bytes) and data
    read = readColorMaps(data, fmt, f"heat.{extension}")
    assert read.ok(), read.error
    (m,) = read.maps
    table = table_rgba(colorTable(HEAT, 256))
    np.testing.assert_allclose(colorTable(m, 256)[:, :3], table[:, :3], atol=1 / 255)

    path = tmp_path / f"heat.{extension}"
    path.write_bytes(data)
    assert VorlaQtGui.colorMapFormatForPath(str(path)) == fmt
    assert VorlaQtGui.colorMapFormatForName(VorlaQtGui.colorMapFormatName(fmt)) == fmt
    for given in (None, fmt):
        again = readColorMapFile(str(path), given)
        assert again.ok(), again.error
        np.testing.assert_array_equal(colorTable(again.maps[0], 64), colorTable(m, 64))
    rewritten = readColorMaps(writeColorMap(m, fmt), fmt, "again")
    np.testing.assert_allclose(colorTable(rewritten.maps[0], 256), colorTable(m, 256), atol=1 / 255)


@pytest.mark.parametrize("fmt", [ColorMapFormat.ParaView, ColorMapFormat.Cpt],
                         ids=["paraview", "cpt"])
def test_gradient_written_with_its_range(fmt):
    read = readColorMaps(writeGradient(HEAT, fmt, 64, False, "heat", -5.0, 250.0), fmt, "heat")
    assert read.ok(), read.error
    assert (read.maps[0].lower, read.maps[0].upper) == (-5.0, 250.0)


@pytest.mark.parametrize("fmt", [ColorMapFormat.Cpt, ColorMapFormat.Ggr],
                         ids=["cpt", "ggr"])
def test_carried_gradient_and_notes(fmt):
    data = writeGradient(HEAT, fmt, 256, False, "heat")
    read = readColorMaps(data, fmt, "heat")
    assert read.ok(), read.error
    assert read.notes == []
    (m,) = read.maps
    carried = m.carried
    assert (carried.alpha, carried.entries) == (False, 256)
    assert ([c.nodes for c in carried.gradient.channels]
            == [c.nodes for c in HEAT.channels])
    # Copies, replaced by assignment; None clears.
    carried.entries = 64
    assert m.carried.entries == 256
    m.carried = carried
    assert m.carried.entries == 64
    m.carried = None
    assert m.carried is None
    with pytest.raises(TypeError, match="CarriedGradient or None"):
        m.carried = "heat"
    with pytest.raises(TypeError, match="must be a Gradient"):
        carried.gradient = 3


def test_edited_colours_win_with_a_note():
    data = writeGradient(HEAT, ColorMapFormat.Cpt, 256, False, "heat")
    edited = readColorMaps(data.replace(b"\n0\t", b"\n0\t1", 1), ColorMapFormat.Cpt, "edited")
    assert edited.ok(), edited.error
    assert edited.maps[0].carried is None
    (note,) = edited.notes
    assert note.startswith("edited: ") and "changed" in note


@pytest.mark.parametrize(
    "fmt, alpha, lost",
    [
        pytest.param(ColorMapFormat.ParaView, True, [], id="paraview-keeps-all"),
        pytest.param(ColorMapFormat.ImageJLut, True, ["range", "alpha", "256 colours"], id="lut"),
        pytest.param(ColorMapFormat.Svg, False, ["range"], id="svg-range"),
    ])
def test_write_losses(fmt, alpha, lost):
    losses = VorlaQtGui.gradientWriteLosses(HEAT, fmt, alpha, -5.0, 250.0)
    assert len(losses) == len(lost)
    for sentence, word in zip(losses, lost):
        assert word in sentence


def test_file_of_many_maps_and_css():
    data = writeGradient(WHEEL, ColorMapFormat.Ggr, 128, False, "wheel")
    read = readColorMaps(data, ColorMapFormat.Ggr, "wheel.ggr")
    assert read.names() == ["wheel"] and read.find("wheel").name == "wheel"
    assert read.find("other") is None
    assert VorlaQtGui.cssLinearGradient(read.maps[0], 64).startswith("linear-gradient(to right, ")


@pytest.mark.parametrize(
    "data, fmt, name",
    [
        pytest.param(b"garbage", ColorMapFormat.Cpt, "bad.cpt", id="cpt_text"),
        pytest.param(b"\xff\xfe{", ColorMapFormat.ParaView, "bad.json", id="json_bytes"),
        pytest.param(b"", ColorMapFormat.Ggr, "empty.ggr", id="empty_ggr"),
    ],
)
def test_unreadable_files_are_refused_with_a_message(data, fmt, name):
    read = readColorMaps(data, fmt, name)
    assert not read.ok() and read.maps == []
    assert name in read.error


@pytest.mark.parametrize(
    "call, error",
    [
        pytest.param(lambda: readColorMaps("text", ColorMapFormat.Csv), TypeError, id="str_data"),
        pytest.param(lambda: readColorMapFile("a.csv", "csv"), TypeError, id="format_name"),
        pytest.param(lambda: writeGradient(HEAT, ColorMapFormat.Csv, 1, False, ""), ValueError,
                     id="one_entry"),
        pytest.param(lambda: writeColorMap(three_points(), 3), TypeError, id="format_int"),
        pytest.param(lambda: VorlaQtGui.colorMapFromGradient(HEAT, 0), ValueError,
                     id="map_of_no_entries"),
    ],
)
def test_bad_file_arguments_raise(call, error):
    with pytest.raises(error):
        call()


def test_missing_file_is_refused_with_its_name(tmp_path):
    path = tmp_path / "missing.cpt"
    read = readColorMapFile(str(path))
    assert not read.ok() and "missing.cpt" in read.error


@pytest.mark.parametrize(
    "size, limit, reason",
    [
        (10, 10, ""),
        (11, 10, "it is larger than a test file can be (10 bytes)"),
    ],
    ids=["at the limit", "past it"],
)
def test_whole_files_read_within_their_limit(tmp_path, size, limit, reason):
    path = tmp_path / "sized.bin"
    path.write_bytes(b"x" * size)
    read = VorlaQtGui.readWholeFile(str(path), limit, "a test file")
    assert read.reason == reason
    assert read.ok() == (reason == "")
    assert bytes(read.data) == (b"x" * size if read.ok() else b"")


def test_devices_refused_without_reading():
    read = VorlaQtGui.readWholeFile("/dev/zero", 1 << 20, "a test file")
    assert read.reason == "it is a character device, not a file"
    assert readColorMapFile("/dev/zero", ColorMapFormat.Svg).error.endswith(read.reason)
