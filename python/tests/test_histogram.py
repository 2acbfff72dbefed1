# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""histogramOf on NumPy arrays read in place, and the editor's histogram from Python."""

import pytest

import vorlaqtgui

np = pytest.importorskip("numpy")


@pytest.mark.parametrize("dtype", [np.float32, np.float64])
@pytest.mark.parametrize("order", ["C", "F"])
def test_counts_of_any_shape_and_order(dtype, order):
    rng = np.random.default_rng(3)
    data = np.asarray(rng.normal(0, 1, (300, 200)), dtype=dtype, order=order)
    data[::7, ::5] = np.nan
    data[0, :10] = 9  # outside the range: left out
    counts = vorlaqtgui.histogramOf(data, -3.0, 3.0, 64)
    inside = data[np.isfinite(data) & (data >= -3) & (data <= 3)]
    expected = np.floor((inside.astype(np.float64) + 3) * (64 / 6.0)).clip(0, 63)
    assert counts == np.bincount(expected.astype(int), minlength=64).tolist()


def test_refuses_other_arrays():
    with pytest.raises(TypeError, match="float32 or float64"):
        vorlaqtgui.histogramOf(np.arange(10), 0, 10, 5)
    with pytest.raises(TypeError, match="contiguous"):
        vorlaqtgui.histogramOf(np.zeros((10, 10))[:, ::2], 0, 1, 5)


def test_editor_takes_numpy_counts(app):
    editor = vorlaqtgui.GradientEditor()
    editor.setHistogram(np.array([0.0, 2.0, 5.0]))
    assert editor.histogram() == [0.0, 2.0, 5.0]
    editor.setHistogramLogScale(True)
    assert editor.histogramLogScale()
    editor.clearHistogram()
    assert editor.histogram() == []
