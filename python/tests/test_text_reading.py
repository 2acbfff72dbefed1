# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Curve and gradient texts read with an account of every pair, seen from Python."""

import pytest

from vorlaqtgui import (
    CurveTextReading,
    Gradient,
    GradientTextReading,
    Spline,
    readCurveText,
    readGradientText,
)

COUNTS = ("pairs", "outside", "outOfOrder", "unreadable", "oddElement")


@pytest.mark.parametrize(
    "text, read, counts",
    [
        pytest.param("0;0;1;1", 2, (2, 0, 0, 0, False), id="clean_ramp"),
        pytest.param("", 0, (0, 0, 0, 0, False), id="empty"),
        pytest.param("0;0;1", 1, (1, 0, 0, 0, True), id="odd_last_element"),
        pytest.param("0;0;5;5;1;1", 1, (3, 1, 1, 0, False), id="outside_then_behind_it"),
        pytest.param("0.5;0.5;0.2;0.2", 1, (2, 0, 1, 0, False), id="out_of_order"),
        pytest.param("a;0.5", 1, (1, 0, 0, 1, False), id="unreadable_reads_as_zero"),
        pytest.param("0;-1e308;1;nan", 0, (2, 2, 0, 0, False), id="far_outside_and_nan"),
    ],
)
def test_curve_text_reading_accounts_for_every_pair(text, read, counts):
    reading = readCurveText(text)
    assert isinstance(reading, CurveTextReading)
    assert tuple(getattr(reading, name) for name in COUNTS) == counts
    assert reading.read() == read
    assert reading.dropped() == counts[1] + counts[2]
    assert reading.isClean() == (reading.dropped() == 0 and not counts[3] and not counts[4])
    plain = Spline()
    plain.fromString(text)
    assert reading.curve == plain, "the reading holds what fromString reads"


def test_gradient_text_reading_parts_and_apply():
    reading = readGradientText("0;0;1;1##0.5;2;0.5;0.5#0;1;1;0#0.5;0.5#0")
    assert isinstance(reading, GradientTextReading)
    assert [c.read() for c in reading.curves] == [2, 0, 1, 2]
    assert [c.outside for c in reading.curves] == [0, 0, 1, 0]
    assert reading.ignoredParts == 2
    assert not reading.isClean()

    g = Gradient(True)
    g.channels[1].fromString("0.5;0.25")
    reading.curves = reading.curves[:1]
    reading.applyTo(g)
    assert g.isHsv, "the colour model is kept"
    assert [c.toString() for c in g.channels] == ["0;0;1;1", "0.5;0.25", "", ""]


def test_reading_members_are_copies_replaced_by_assignment():
    reading = readGradientText("0;0;1;1#0.5;1")
    first = reading.curves[0]
    first.pairs = 99
    first.curve.fromString("0;1")
    assert reading.curves[0].pairs == 2 and reading.curves[0].curve.toString() == "0;0;1;1"

    first.curve = readCurveText("0.25;0.75").curve
    reading.curves = [first]
    assert reading.curves[0].pairs == 99
    assert reading.curves[0].curve.toString() == "0.25;0.75"
    assert repr(reading) == (
        "GradientTextReading(curves=[CurveTextReading(read=1, pairs=99, outside=0, "
        "outOfOrder=0, unreadable=0, oddElement=False)], ignoredParts=0)")


@pytest.mark.parametrize(
    "call, error",
    [
        pytest.param(lambda: readCurveText(5), TypeError, id="curve_text_number"),
        pytest.param(lambda: readGradientText(["0;0"]), TypeError, id="gradient_text_list"),
        pytest.param(lambda: setattr(readCurveText(""), "pairs", -1), OverflowError,
                     id="negative_count"),
        pytest.param(lambda: setattr(readCurveText(""), "curve", "0;0"), TypeError,
                     id="curve_from_text"),
        pytest.param(lambda: delattr(readCurveText(""), "curve"), AttributeError,
                     id="curve_deleted"),
        pytest.param(lambda: setattr(readGradientText(""), "curves", [None]), TypeError,
                     id="curves_of_none"),
        pytest.param(lambda: setattr(readGradientText(""), "curves", [CurveTextReading()] * 5),
                     ValueError, id="five_curves"),
        pytest.param(lambda: readGradientText("").applyTo(None), TypeError, id="apply_to_none"),
    ],
)
def test_bad_input_raises(call, error):
    with pytest.raises(error):
        call()


def test_rejected_curves_leave_the_reading_alone():
    reading = readGradientText("0;0;1;1#0.5;1")
    with pytest.raises(TypeError):
        reading.curves = [reading.curves[1], "0;0"]
    assert [c.curve.toString() for c in reading.curves] == ["0;0;1;1", "0.5;1"]
