# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The bindings' own reference counting: calls repeated many times keep no Python memory."""

import gc
import sys
import tracemalloc

import pytest

import vorlaqtgui
from vorlaqtgui import VorlaQtGui

np = pytest.importorskip("numpy")

G = vorlaqtgui.Gradient(True)
for _channel in G.channels:
    _channel.fromString("0;0;0.5;0.8;1;1")
MAP = VorlaQtGui.ColorMap.fromPoints([0, 0.5, 1], [(0, 0, 0), (1, 0, 0), (1, 1, 1, 0.5)],
                                     VorlaQtGui.ColorMap.Space.Lab)
ANALYSIS = vorlaqtgui.analyzeGradient(G, 16)
CPT = vorlaqtgui.writeGradient(G, VorlaQtGui.ColorMapFormat.Cpt, 64, False, "g")
READING = vorlaqtgui.readGradientText("0;0;1;1#0.5;2#a;1")

CALLS = [
    pytest.param(lambda: G.fillGradient(64, True), id="fill_gradient"),
    pytest.param(lambda: vorlaqtgui.colorTable(G, 64), id="color_table"),
    pytest.param(lambda: (G.channels, G.channels[1].nodes, repr(G.channels[0])), id="curves"),
    pytest.param(lambda: (vorlaqtgui.colorTable(MAP, 16), MAP.segments, MAP.colorAt(0.3), repr(MAP)),
                 id="map"),
    pytest.param(lambda: (setattr(MAP, "below", (1, 0, 0)), MAP.below), id="map_optional"),
    pytest.param(lambda: (ANALYSIS.srgb, ANALYSIS.cvd[1].summary.equalRuns,
                          repr(ANALYSIS.summary.largestStep)), id="analysis"),
    pytest.param(lambda: vorlaqtgui.analyzeColorTable([0xFF000000, 0xFFFFFFFF, 0xFF808080]),
                 id="analyze_list"),
    pytest.param(lambda: vorlaqtgui.fitGradient([(0, 0, 0), (1, 0.5, 0), (1, 1, 1)]).gradient,
                 id="fit"),
    pytest.param(lambda: vorlaqtgui.readColorMaps(CPT, VorlaQtGui.ColorMapFormat.Cpt, "g.cpt")
                 .maps, id="read_maps"),
    pytest.param(lambda: (repr(READING), READING.curves[0].curve), id="text_reading"),
    pytest.param(lambda: pytest.raises(TypeError, VorlaQtGui.srgbToCielab, (1, "a", 0)),
                 id="rejected_colour"),
    pytest.param(lambda: pytest.raises(OverflowError, vorlaqtgui.analyzeColorTable, [0, -1]),
                 id="rejected_table"),
]


def growth(call, times, windows=3):
    """The least growth of traced Python memory over `windows` runs of `times` calls each: a leak
    grows in every run, a cache or table that grows once (also the interpreter's) in one only."""
    for _ in range(50):
        call()
    gc.collect()
    tracemalloc.start()
    try:
        grown = []
        for _ in range(windows):
            before = tracemalloc.get_traced_memory()[0]
            for _ in range(times):
                call()
            gc.collect()
            grown.append(tracemalloc.get_traced_memory()[0] - before)
        return min(grown)
    finally:
        tracemalloc.stop()


@pytest.mark.parametrize("numpy", ["arrays", "lists"])
@pytest.mark.parametrize("call", CALLS)
def test_repeated_calls_keep_no_memory(monkeypatch, numpy, call):
    if numpy == "lists":
        monkeypatch.setitem(sys.modules, "numpy", None)
    # A Python object kept by each call is at least 16 bytes: 8 kB over 500 calls.
    assert growth(call, 500) < 3_000
