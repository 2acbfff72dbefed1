# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The gradient operations and the built-in maps, seen from Python: each judged by the analysis."""

import pytest

import vorlaqtgui
from vorlaqtgui import (BuiltinMap, GradientOperationOptions, LightnessScale, VorlaQtGui,
                        analyzeGradient, colorTable)
from gradients import gradient

np = pytest.importorskip("numpy")

JET = gradient(["0;0;0.35;0;0.66;1;0.89;1;1;0.5", "0;0;0.125;0;0.375;1;0.64;1;0.91;0;1;0",
                "0;0.5;0.11;1;0.34;1;0.65;0;1;0", "0.5;1"])
RAINBOW = gradient(["0;0;0.02;0.015;0.98;0.735;1;0.75", "0.5;1", "0.5;0.5", "0.5;1"], hsv=True)
RAMP = gradient(["0;0.1;1;1", "0;0.15;1;0.9", "0;0.5;1;0.3", "0.5;1"])
INPUTS = [pytest.param(JET, id="jet"), pytest.param(RAINBOW, id="hsv_rainbow"),
          pytest.param(RAMP, id="two_colours")]


def cv(values):
    values = np.asarray(values)
    return values.std() / values.mean()


@pytest.mark.parametrize("g", INPUTS)
def test_even_steps_evens_the_steps_and_keeps_the_model(g):
    result = vorlaqtgui.evenSteps(g)
    assert result.isHsv == g.isHsv
    before = cv(analyzeGradient(g, 16).deltaECam02Ucs)
    after = cv(analyzeGradient(result, 16).deltaECam02Ucs)
    assert after < before / 3


@pytest.mark.parametrize("g", [pytest.param(RAMP, id="two_colours")])
@pytest.mark.parametrize("scale", [LightnessScale.CieLab, LightnessScale.Cam02Ucs])
def test_lightness_ramp_makes_lightness_run_one_way(g, scale):
    result = vorlaqtgui.lightnessRamp(g, 0, 1, scale)
    assert result.isHsv == g.isHsv
    a = analyzeGradient(result, 256)
    lightness = np.asarray(a.cielab if scale == LightnessScale.CieLab else a.cam02ucs)[:, 0]
    assert np.all(np.diff(lightness) >= 0)
    coarse = np.asarray(analyzeGradient(result, 17).cielab)[:, 0]
    if scale == LightnessScale.CieLab:
        assert cv(np.diff(coarse)) <= 0.05


def test_lightness_ramp_keyword_range_and_options():
    result = vorlaqtgui.lightnessRamp(JET, start=0.9, end=0.1,
                                      options=GradientOperationOptions(entries=64, tolerance=1 / 255))
    lightness = np.asarray(analyzeGradient(result, 64).cielab)[:, 0]
    inside = lightness[7:57]
    assert np.all(np.diff(inside) >= -0.5)


@pytest.mark.parametrize("g", INPUTS)
def test_reverse_reads_the_table_backwards(g):
    table = np.asarray(colorTable(g, 256, True))
    back = np.asarray(colorTable(vorlaqtgui.reverseGradient(g), 256, True))[::-1]
    assert np.abs(table - back).max() <= 2 / 255 + 1e-12


@pytest.mark.parametrize("bands", [2, 6, 11])
@pytest.mark.parametrize("g", INPUTS)
def test_steps_give_one_plateau_per_band(g, bands):
    result = vorlaqtgui.stepGradient(g, bands)
    assert result.isHsv == g.isHsv
    assert len(analyzeGradient(result, 256).summary.equalRuns) == bands


@pytest.mark.parametrize("bands", [0, -3, 1025])
def test_steps_refuse_a_band_count_out_of_range(bands):
    with pytest.raises(ValueError, match="bands must be 1 to 1024"):
        vorlaqtgui.stepGradient(JET, bands)


def test_make_cyclic_joins_the_ends():
    result = vorlaqtgui.makeCyclic(RAINBOW)
    assert result.isHsv
    lab = analyzeGradient(result, 256).cielab
    assert VorlaQtGui.deltaE2000(lab[0], lab[-1]) <= 1
    before = analyzeGradient(RAINBOW, 256).cielab
    assert VorlaQtGui.deltaE2000(before[0], before[-1]) > 20


def test_builtin_maps_are_listed_and_found():
    maps = vorlaqtgui.builtinMaps()
    assert [m.name for m in maps] == ["viridis", "magma", "inferno", "plasma", "grey-lightness",
                                      "cool-warm"]
    viridis = vorlaqtgui.findBuiltinMap("viridis")
    assert viridis.title == "Viridis" and viridis.kind == BuiltinMap.Kind.Sequential
    first = np.asarray(colorTable(viridis.map, 256))[0]  # rows of r, g, b, a
    assert tuple(first[:3]) == (0.267004, 0.004874, 0.329415)
    assert vorlaqtgui.findBuiltinMap("cool-warm").kind == BuiltinMap.Kind.Diverging
    assert vorlaqtgui.findBuiltinMap("no such map") is None
