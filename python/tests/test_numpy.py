# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Results as NumPy arrays when NumPy is there, as lists when it is not; arrays as input."""

import gc
import os
import subprocess
import sys

import pytest

from vorlaqtgui import ColorMap, Spline, analyzeGradient, colorTable
from gradients import gradient

np = pytest.importorskip("numpy")


HEAT = gradient(["0;0;0.4;1;1;1", "0.3;0;0.8;1", "0.6;0;1;1", "0;1;1;0.5"])
WHEEL = gradient(["0;0;1;1", "0.5;1", "0;0.2;0.5;0.5;1;0.8", ""], hsv=True)

# Each row: a call, the dtype and shape of its array, and whether its list form holds one tuple
# per row of the array (else it is the array's values in row order).
RESULTS = [
    pytest.param(lambda: HEAT.fillGradient(7, False)[0], "uint32", (7,), False, id="pixels"),
    pytest.param(lambda: HEAT.fillGradient(7, True)[0], "uint32", (7,), False,
                 id="pixels_alpha"),
    pytest.param(lambda: HEAT.fillGradient(7, False)[1], "float64", (3, 7), False,
                 id="samples_rgb"),
    pytest.param(lambda: HEAT.fillGradient(7, True)[1], "float64", (4, 7), False,
                 id="samples_alpha"),
    pytest.param(lambda: WHEEL.fillGradient(300, False)[1], "float64", (3, 300), False,
                 id="samples_hsv"),
    pytest.param(lambda: HEAT.fillGradient(0, True)[1], "float64", (4, 0), False,
                 id="samples_empty"),
    pytest.param(lambda: colorTable(HEAT, 9, True), "float64", (9, 4), True, id="color_table"),
    pytest.param(lambda: colorTable(WHEEL, 0), "float64", (0, 4), True, id="color_table_empty"),
    pytest.param(lambda: analyzeGradient(HEAT, 5).srgb, "float64", (5, 3), True,
                 id="analysis_colours"),
    pytest.param(lambda: analyzeGradient(HEAT, 5).greyscale, "float64", (5,), False,
                 id="analysis_greyscale"),
    pytest.param(lambda: analyzeGradient(WHEEL, 6).deltaE2000, "float64", (5,), False,
                 id="analysis_steps"),
    pytest.param(lambda: analyzeGradient(WHEEL, 6, 0.5).cvd[2].cielab, "float64", (6, 3), True,
                 id="analysis_deficiency_colours"),
    pytest.param(lambda: colorTable(ColorMap.fromPoints([0, 1], [(0, 0, 0), (1, 0.5, 0.25, 0.5)],
                                                        ColorMap.Space.Lab), 9),
                 "float64", (9, 4), True, id="map_samples"),
]


@pytest.mark.parametrize("call, dtype, shape, tuples", RESULTS)
def test_arrays_hold_the_values_of_the_lists(monkeypatch, call, dtype, shape, tuples):
    array = call()
    assert isinstance(array, np.ndarray)
    assert (array.dtype, array.shape) == (np.dtype(dtype), shape)
    assert array.flags.c_contiguous and array.flags.writeable

    with monkeypatch.context() as blocked:
        blocked.setitem(sys.modules, "numpy", None)
        values = call()
    assert isinstance(values, list)
    if tuples:
        assert all(isinstance(row, tuple) for row in values)
        assert [list(row) for row in values] == array.tolist()
    else:
        assert values == array.ravel().tolist()


@pytest.mark.parametrize("call, dtype, shape, tuples", RESULTS[:3])
def test_each_call_gives_arrays_of_their_own(call, dtype, shape, tuples):
    first, second = call(), call()
    expected = second.copy()
    first[...] = 0
    del first
    gc.collect()
    np.testing.assert_array_equal(second, expected)
    assert second.any(), "the sample gradient is not black"


@pytest.mark.parametrize(
    "nodes",
    [
        pytest.param(np.array([[0.0, 0.25], [0.5, 1.0], [1.0, 0.0]]), id="float_array"),
        pytest.param(np.array([[0, 0], [1, 1]], dtype=np.int32), id="int_array"),
        pytest.param([(np.float32(0.5), np.float64(0.25))], id="numpy_scalars"),
    ],
)
def test_arrays_and_numpy_numbers_are_accepted_as_nodes(nodes):
    s = Spline()
    s.nodes = nodes
    assert s.nodes == [tuple(float(v) for v in node) for node in np.asarray(nodes)]


# A fresh interpreter, in which NumPy is imported by the first call that returns numbers, or
# cannot be imported at all.
FIRST_CALL = r"""
import sys
if sys.argv[1] == "missing":
    class NoNumpy:
        def find_spec(self, name, path=None, target=None):
            if name == "numpy" or name.startswith("numpy."):
                raise ImportError("no numpy here")
    sys.meta_path.insert(0, NoNumpy())
import vorlaqtgui
assert "numpy" not in sys.modules
pixels, samples = vorlaqtgui.Gradient().fillGradient(2, True)
print(type(pixels).__name__, type(samples).__name__, "numpy" in sys.modules)
"""


@pytest.mark.parametrize(
    "numpy, printed",
    [
        pytest.param("installed", "ndarray ndarray True", id="imported_on_first_use"),
        pytest.param("missing", "list list False", id="missing_gives_lists"),
    ],
)
def test_numpy_is_optional_at_run_time(numpy, printed):
    run = subprocess.run([sys.executable, "-c", FIRST_CALL, numpy], env=dict(os.environ),
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    assert run.stdout.split("\n")[0] == printed
