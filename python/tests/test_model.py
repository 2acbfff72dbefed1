# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The curve and gradient classes seen from Python: conversions, ownership and bad input."""

import gc
import sys

import pytest
from vorlaqtgui import Gradient, Spline
from vorlaqtgui.qt import QtCore

QPoint, QSize = QtCore.QPoint, QtCore.QSize


@pytest.fixture(autouse=True)
def plain_lists(monkeypatch):
    """Results read as plain lists, as without NumPy (test_numpy.py compares the two)."""
    monkeypatch.setitem(sys.modules, "numpy", None)


def spline(text):
    s = Spline()
    s.fromString(text)
    return s


def gradient(texts, hsv=False):
    g = Gradient(hsv)
    g.channels = [spline(t) for t in texts]
    return g


# ---- Spline -----------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "text, written",
    [
        pytest.param("0;0;1;1", "0;0;1;1", id="ramp"),
        pytest.param("", "", id="empty"),
        pytest.param("0;0;1", "0;0", id="odd_last_element_ignored"),
        pytest.param("0.1234567;0.5", "0.123457;0.5", id="six_significant_digits"),
        pytest.param("0.1;0.5;2;0.5;0.3;0.5;0.4;0.5", "0.1;0.5;0.4;0.5", id="skipped_pairs"),
    ],
)
def test_text_round_trip(text, written):
    s = spline(text)
    assert s.toString() == written
    again = spline(written)
    assert again.toString() == written
    assert again.nodes == spline(again.toString()).nodes


def test_nodes_read_as_float_tuples_and_replaced_by_assignment():
    s = Spline()
    s.nodes = [(0, 0.5), [0.25, 1], (1.0, 0)]
    assert s.nodes == [(0.0, 0.5), (0.25, 1.0), (1.0, 0.0)]
    assert all(isinstance(v, float) for node in s.nodes for v in node)
    assert s.toString() == "0;0.5;0.25;1;1;0"

    copy = s.nodes
    copy.append((1.0, 1.0))
    assert len(s.nodes) == 3, "nodes is read as a copy"


@pytest.mark.parametrize(
    "value, error",
    [
        pytest.param(5, TypeError, id="not_a_sequence"),
        pytest.param("0;0", TypeError, id="text"),
        pytest.param([(0.0, 1.0, 2.0)], ValueError, id="three_values"),
        pytest.param([(0.5,)], ValueError, id="one_value"),
        pytest.param([(0.0, "a")], TypeError, id="text_value"),
        pytest.param([None], TypeError, id="none_node"),
    ],
)
def test_bad_nodes_raise_and_leave_the_curve_alone(value, error):
    s = spline("0;0;1;1")
    with pytest.raises(error):
        s.nodes = value
    assert s.nodes == [(0.0, 0.0), (1.0, 1.0)]


def test_insert_node_and_invert():
    s = spline("0;0;0.5;0.5;1;1")
    assert s.insertNode(0.5, 0.2) == 2
    assert s.nodes == [(0.0, 0.0), (0.5, 0.5), (0.5, 0.2), (1.0, 1.0)]

    s.nodes = [(0.0, 0.1), (0.25, 0.2), (1.0, 0.3)]
    s.invert()
    assert s.nodes == [(0.0, 0.3), (0.75, 0.2), (1.0, 0.1)]


@pytest.mark.parametrize(
    "nodes, n, samples",
    [
        pytest.param([(0.0, 0.0), (1.0, 1.0)], 0, [], id="n_zero"),
        pytest.param([], 3, [0.0, 0.0, 0.0], id="no_node"),
        pytest.param([(0.5, 0.3)], 2, [0.3, 0.3], id="one_node"),
        pytest.param([(0.5, 1.5)], 2, [1.5, 1.5], id="one_node_copied_unclamped"),
    ],
)
def test_generate_spline_returns_n_floats(nodes, n, samples):
    s = Spline()
    s.nodes = nodes
    assert s.generateSpline(n) == samples


def test_generate_spline_of_a_ramp_stays_in_unit_interval():
    samples = spline("0;0;1;1").generateSpline(100)
    assert len(samples) == 100
    assert all(0.0 <= v <= 1.0 for v in samples)
    assert samples[50] == pytest.approx(0.5, abs=0.02)


@pytest.mark.parametrize(
    "n, error",
    [
        pytest.param(-1, ValueError, id="negative"),
        pytest.param(2**40, OverflowError, id="beyond_int"),
        pytest.param("3", TypeError, id="text"),
        pytest.param(2.0, TypeError, id="float"),
    ],
)
def test_generate_spline_rejects_bad_counts(n, error):
    with pytest.raises(error):
        spline("0;0;1;1").generateSpline(n)


def test_find_segment_returns_both_indices_and_traces(capfd):
    box = QSize(100, 100)
    assert spline("0;0;1;1").findSegment(box, QPoint(50, 50)) == (0, 1)
    assert capfd.readouterr().out.splitlines() == [
        "Finding segment closest to (50,50) ...",
        "Testing segment 0-1",
        "d=0",
        "Keeping it!",
        "Found nodes :0,1",
    ]
    assert spline("0.5;0.5").findSegment(box, QPoint(50, 50)) == (0, -1)
    assert Spline().findSegment(box, QPoint(50, 50)) == (-1, -1)


def test_find_node_within_tolerance():
    s = spline("0;0;1;1")  # pixels (0, 100) and (100, 0) in a 100 x 100 box
    tolerance = QSize(5, 5)
    assert s.findNode(QSize(100, 100), QPoint(105, 5), tolerance) == 1
    assert s.findNode(QSize(100, 100), QPoint(106, 0), tolerance) == -1
    with pytest.raises(TypeError):
        s.findNode((100, 100), QPoint(0, 0), tolerance)


# ---- Gradient ---------------------------------------------------------------------------------


@pytest.mark.parametrize(
    "hsv, texts, alpha, pixel",
    [
        pytest.param(False, ["0.5;0.5", "0.5;0.25", "0.5;1", ""], False, 0xFF7F3FFF,
                     id="rgb_components"),
        pytest.param(False, ["0.5;0.5", "0.5;0.25", "0.5;1", "0.5;0.5"], True, 0x7F7F3FFF,
                     id="rgb_alpha_from_channel_3"),
        pytest.param(False, ["", "", "", ""], False, 0xFF000000, id="rgb_empty_opaque"),
        pytest.param(False, ["", "", "", ""], True, 0x00000000, id="rgb_empty_with_alpha"),
        pytest.param(True, ["0.5;0.5", "0.5;1", "0.5;0.5", ""], False, 0xFF00FFFF, id="hsv_cyan"),
        pytest.param(True, ["0.5;0", "0.5;0", "0.5;0.75", ""], False, 0xFFBFBFBF,
                     id="hsv_grey_191"),
    ],
)
def test_fill_gradient_pixel(hsv, texts, alpha, pixel):
    pixels, samples = gradient(texts, hsv).fillGradient(5, alpha)
    assert pixels == [pixel] * 5
    assert len(samples) == (4 if alpha else 3) * 5


@pytest.mark.parametrize("alpha", [False, True], ids=["without_alpha", "with_alpha"])
def test_fill_gradient_samples_are_grouped_by_channel(alpha):
    g = gradient(["0.5;0.1", "0.5;0.2", "0.5;0.3", "0.5;0.4"])
    _, samples = g.fillGradient(3, alpha)
    expected = [0.1] * 3 + [0.2] * 3 + [0.3] * 3 + ([0.4] * 3 if alpha else [])
    assert samples == pytest.approx(expected)


def test_fill_gradient_counts():
    g = gradient(["0;0;1;1"] * 4)
    assert g.fillGradient(0, True) == ([], [])
    with pytest.raises(ValueError):
        g.fillGradient(-1, False)
    with pytest.raises(TypeError):
        g.fillGradient(4, "yes")


def test_channels_are_live_curves_of_the_gradient():
    g = Gradient()
    red = g.channels[0]
    red.fromString("0.5;1")
    assert g.fillGradient(1, False)[0] == [0xFFFF0000]
    g.channels[2].nodes = [(0.5, 1.0)]
    assert g.fillGradient(1, False)[0] == [0xFFFF00FF]


def test_channel_keeps_its_gradient_alive():
    red = gradient(["0.5;1", "", "", ""]).channels[0]
    gc.collect()
    # Gradients of the same size would take over the memory of a freed one.
    others = [gradient(["0;1;1;0"] * 4) for _ in range(50)]
    assert red.toString() == "0.5;1"
    assert red.generateSpline(2) == [1.0, 1.0]
    del others


def test_channels_assignment_copies():
    s = spline("0.5;1")
    g = Gradient()
    g.channels = (s, s, s, Spline())
    s.fromString("0.5;0")
    assert [c.toString() for c in g.channels] == ["0.5;1", "0.5;1", "0.5;1", ""]


def test_channels_assignment_from_own_curves_swaps():
    g = gradient(["0;0.1", "0;0.2", "0;0.3", "0;0.4"])
    g.channels = tuple(reversed(g.channels))
    assert [c.toString() for c in g.channels] == ["0;0.4", "0;0.3", "0;0.2", "0;0.1"]


@pytest.mark.parametrize(
    "value, error",
    [
        pytest.param(5, TypeError, id="not_a_sequence"),
        pytest.param([Spline()] * 3, ValueError, id="three_curves"),
        pytest.param([Spline()] * 5, ValueError, id="five_curves"),
        pytest.param([Spline()] * 3 + [None], TypeError, id="none_curve"),
        pytest.param("abcd", TypeError, id="text_of_four_characters"),
    ],
)
def test_bad_channels_raise_and_leave_the_gradient_alone(value, error):
    g = gradient(["0;0;1;1"] * 4)
    with pytest.raises(error):
        g.channels = value
    assert [c.toString() for c in g.channels] == ["0;0;1;1"] * 4


def test_invert_leaves_alpha_and_copies_are_independent():
    g = gradient(["0.25;1", "0;0;0.5;1", "", "0.25;0.5"], hsv=True)
    copy = Gradient(g)
    assert copy == g and copy.isHsv
    g.invert()
    assert [c.toString() for c in g.channels] == ["0.75;1", "0.5;1;1;0", "", "0.25;0.5"]
    assert copy != g
    assert copy.channels[0].toString() == "0.25;1"


@pytest.mark.parametrize(
    "make, name",
    [
        pytest.param(lambda: spline("0;0;1;1"), "nodes", id="spline_nodes"),
        pytest.param(lambda: gradient(["0;0;1;1"] * 4), "channels", id="gradient_channels"),
        pytest.param(lambda: Gradient(True), "isHsv", id="gradient_is_hsv"),
    ],
)
def test_deleting_an_attribute_raises_instead_of_crashing(make, name):
    obj = make()
    before = repr(getattr(obj, name))
    with pytest.raises(AttributeError):
        delattr(obj, name)
    assert repr(getattr(obj, name)) == before


def test_is_hsv_selects_the_hue_conversion():
    g = gradient(["0.5;0.5", "0.5;1", "0.5;0.5", ""])
    assert g.fillGradient(1, False)[0] == [0xFF7FFF7F]
    g.isHsv = True
    assert g.isHsv is True
    assert g.fillGradient(1, False)[0] == [0xFF00FFFF]
    with pytest.raises(TypeError):
        g.isHsv = "yes"
