# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The perceptual analysis of colour maps, seen from Python."""

import pytest

from vorlaqtgui import (Deficiency, VorlaQtGui, analyzeColorTable, analyzeGradient, colorTable,
                        profileColorTable, unroundedColorTable)
from gradients import channel_bytes, gradient

np = pytest.importorskip("numpy")

DEFICIENCIES = [Deficiency.Protan, Deficiency.Deutan, Deficiency.Tritan]


HEAT = gradient(["0;0;0.4;1;1;1", "0.3;0;0.8;1", "0.6;0;1;1", ""])
WHEEL = gradient(["0;0;1;1", "0.5;1", "0.5;0.5", ""], hsv=True)


def rgb(table):
    return channel_bytes(table, alpha=False) / 255.0


@pytest.mark.parametrize(
    "call, expected",
    [
        # Sharma, Wu and Dalal (2005), test pair 1.
        pytest.param(lambda: VorlaQtGui.deltaE2000((50.0, 2.6772, -79.7751),
                                                   (50.0, 0.0, -82.7485)), 2.0425,
                     id="ciede2000_sharma_pair_1"),
        pytest.param(lambda: VorlaQtGui.srgbToCielab((1.0, 1.0, 1.0)), (100.0, 0.0, 0.0),
                     id="white_lab"),
        pytest.param(lambda: VorlaQtGui.srgbToCielab([0, 0, 0]), (0.0, 0.0, 0.0), id="black_lab"),
        pytest.param(lambda: VorlaQtGui.srgbToCam02Ucs(np.zeros(3)), (0.0, 0.0, 0.0),
                     id="black_cam02ucs_from_array"),
        # The columns of the sRGB matrix of IEC 61966-2-1 and the D65 white that it gives.
        pytest.param(lambda: VorlaQtGui.srgbToXyz((1, 0, 0)), (0.4124, 0.2126, 0.0193),
                     id="red_xyz"),
        pytest.param(lambda: VorlaQtGui.srgbToXyz((1, 1, 1)), (0.9505, 1.0, 1.089),
                     id="white_xyz"),
        pytest.param(lambda: VorlaQtGui.xyzToSrgb((0.1805, 0.0722, 0.9505)), (0.0, 0.0, 1.0),
                     id="blue_from_xyz"),
        pytest.param(lambda: VorlaQtGui.xyzToCielab((0.9505, 1.0, 1.089)), (100.0, 0.0, 0.0),
                     id="white_lab_of_xyz"),
        pytest.param(lambda: VorlaQtGui.cielabToXyz((100, 0, 0)), (0.9505, 1.0, 1.089),
                     id="white_xyz_of_lab"),
        pytest.param(lambda: VorlaQtGui.cielabToSrgb(VorlaQtGui.srgbToCielab((0.2, 0.6, 0.9))),
                     (0.2, 0.6, 0.9), id="lab_round_trip"),
        pytest.param(lambda: VorlaQtGui.ColorRgba.fromArgb(0x80FF4000).astuple(),
                     (1.0, 64 / 255, 0.0, 128 / 255), id="colour_of_a_pixel"),
        pytest.param(lambda: VorlaQtGui.ColorRgba(1.2, 64 / 255, -0.1, 0.5).toArgb(), 0x80FF4000,
                     id="pixel_of_a_colour"),
        pytest.param(lambda: VorlaQtGui.simulateDeficiency((0.2, 0.6, 0.9), Deficiency.Deutan,
                                                           0.0), (0.2, 0.6, 0.9),
                     id="severity_0_is_normal_vision"),
    ],
)
def test_colour_functions(call, expected):
    assert call() == pytest.approx(expected, abs=1e-4)


@pytest.mark.parametrize("deficiency, name", zip(DEFICIENCIES, ["protan", "deutan", "tritan"]))
def test_deficiency_names(deficiency, name):
    assert VorlaQtGui.deficiencyName(deficiency) == name


@pytest.mark.parametrize("g", [HEAT, WHEEL], ids=["heat", "hsv_wheel"])
def test_unrounded_table_rounds_to_the_table(g):
    unrounded = np.asarray(unroundedColorTable(g, 256))
    table = np.asarray(colorTable(g, 256))
    assert unrounded.shape == (256, 4)
    # Within half a code of the table's entry (and a little for the table's dense sampling), and
    # not itself whole codes.
    assert np.abs(unrounded - table).max() <= 0.52 / 255
    assert not np.allclose(unrounded * 255, np.round(unrounded * 255))
    # Its profile holds the figures of its analysis.
    profile, analysis = profileColorTable(unrounded), analyzeColorTable(unrounded)
    assert profile.entries() == 256
    for name in ["srgb", "cielab", "cam02ucs", "deltaE2000"]:
        np.testing.assert_array_equal(getattr(profile, name), getattr(analysis, name), name)
    assert profile.largestStep.index == analysis.summary.largestStep.index


@pytest.mark.parametrize("g", [HEAT, WHEEL], ids=["heat", "hsv_wheel"])
@pytest.mark.parametrize("n, severity", [(2, 1.0), (33, 0.4), (256, 1.0)])
def test_analysis_of_a_gradient_holds_its_table(g, n, severity):
    analysis = analyzeGradient(g, n, severity)
    table = colorTable(g, n)
    assert analysis.entries() == n and analysis.cvdSeverity == severity
    np.testing.assert_allclose(analysis.srgb, rgb(table), atol=1e-12)
    for name, shape in [("cielab", (n, 3)), ("cam02ucs", (n, 3)), ("greyscale", (n,)),
                        ("deltaE2000", (n - 1,)), ("deltaECam02Ucs", (n - 1,))]:
        assert getattr(analysis, name).shape == shape, name

    # Each figure agrees with the functions of single colours.
    lab = [VorlaQtGui.srgbToCielab(c) for c in analysis.srgb]
    np.testing.assert_allclose(analysis.cielab, lab, atol=1e-9)
    steps = [VorlaQtGui.deltaE2000(a, b) for a, b in zip(lab, lab[1:])]
    np.testing.assert_allclose(analysis.deltaE2000, steps, atol=1e-9)
    ucs = np.array([VorlaQtGui.srgbToCam02Ucs(c) for c in analysis.srgb])
    np.testing.assert_allclose(analysis.cam02ucs, ucs, atol=1e-9)
    np.testing.assert_allclose(analysis.deltaECam02Ucs,
                               np.linalg.norm(np.diff(ucs, axis=0), axis=1), atol=1e-9)
    for deficiency, view in zip(DEFICIENCIES, analysis.cvd):
        seen = [VorlaQtGui.simulateDeficiency(c, deficiency, severity) for c in analysis.srgb]
        np.testing.assert_allclose(view.srgb, seen, atol=1e-9)
        assert view.deltaE2000.shape == (n - 1,)

    # The analysis of the same table, handed in as an array, as a list or as pixels, is the same.
    pixels = [VorlaQtGui.ColorRgba(*c).toArgb() for c in table.tolist()]
    for given in (table, table.tolist(), pixels, np.array(pixels, dtype=np.uint32)):
        again = VorlaQtGui.analyzeColorTable(given, severity)
        for name in ("srgb", "cielab", "cam02ucs", "greyscale", "deltaE2000", "deltaECam02Ucs"):
            np.testing.assert_array_equal(getattr(again, name), getattr(analysis, name))


def test_summary_steps_are_those_of_the_map():
    analysis = VorlaQtGui.analyzeGradient(HEAT, 64)
    summary, steps = analysis.summary, analysis.deltaE2000
    assert summary.largestStep.index == int(np.argmax(steps))
    assert summary.largestStep.deltaE == steps.max()
    assert summary.smallestStep.deltaE == steps.min()
    assert summary.meanStep == pytest.approx(steps.mean())
    assert summary.medianStep == pytest.approx(np.median(steps))
    assert summary.stepVariation == pytest.approx(steps.std() / steps.mean())
    assert isinstance(summary.lightnessMonotonic, bool)
    for ranges in (summary.lightnessTurns, summary.equalRuns, summary.slowStretches):
        assert all(0.0 <= r.from_ <= r.to <= 1.0 for r in ranges)


def test_results_are_read_only_copies():
    analysis = VorlaQtGui.analyzeGradient(HEAT, 8)
    first = analysis.srgb
    first[...] = 0
    assert analysis.srgb.any()
    for name in ("srgb", "summary", "cvd", "cvdSeverity"):
        with pytest.raises(AttributeError):
            setattr(analysis, name, None)
    with pytest.raises(AttributeError):
        analysis.summary.meanStep = 1.0


@pytest.mark.parametrize(
    "call, error",
    [
        pytest.param(lambda: VorlaQtGui.srgbToCielab((1.0, 0.0)), TypeError, id="pair"),
        pytest.param(lambda: VorlaQtGui.srgbToCielab("abc"), TypeError, id="text"),
        pytest.param(lambda: VorlaQtGui.srgbToCielab((1.0, "a", 0.0)), TypeError,
                     id="text_component"),
        pytest.param(lambda: VorlaQtGui.simulateDeficiency((1, 0, 0), 1, 1.0), TypeError,
                     id="deficiency_int"),
        pytest.param(lambda: VorlaQtGui.analyzeGradient(HEAT, 1), ValueError, id="one_entry"),
        pytest.param(lambda: VorlaQtGui.analyzeGradient(HEAT, 2**40), OverflowError,
                     id="entries_beyond_int"),
        pytest.param(lambda: VorlaQtGui.analyzeGradient("0;0;1;1"), TypeError, id="text_gradient"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable([0xFF000000]), ValueError,
                     id="table_of_one"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable([0, 2**32]), OverflowError,
                     id="entry_beyond_32_bits"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable([0, -1]), OverflowError,
                     id="negative_entry"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable([0, 0.5]), TypeError,
                     id="float_entry"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable(b"\0" * 8), TypeError, id="bytes"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable(np.zeros(4)), TypeError,
                     id="float_array"),
        pytest.param(lambda: VorlaQtGui.analyzeColorTable([0, 0], "1"), TypeError,
                     id="severity_text"),
    ],
)
def test_bad_input_raises(call, error):
    with pytest.raises(error):
        call()
