# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""GradientEditor from Python: keys through QTest, the current node and its signal."""

import pytest

from vorlaqtgui import GradientEditor, GradientWidget
from vorlaqtgui.qt import QtCore, QtTest, QtWidgets

Qt, QTest = QtCore.Qt, QtTest.QTest
Key, Modifier = Qt.Key, Qt.KeyboardModifier
NONE, SHIFT, CTRL = Modifier.NoModifier, Modifier.ShiftModifier, Modifier.ControlModifier

# Every curve with its end nodes, so that the emitted RGB-node text is the gradient text.
MIXED = "0;0;0.5;0.5;1;1#0;0;1;1#0;0;1;1"
RAMPS = "#0;0;1;1#0;0;1;1"


@pytest.fixture
def editor(app):
    """A shown, focused 400 x 300 editor holding MIXED."""
    e = GradientEditor(None, None, MIXED)
    e.resize(400, 300)
    e.show()
    assert QTest.qWaitForWindowExposed(e)
    e.activateWindow()
    e.setFocus()
    yield e
    e.close()


def record(editor):
    texts, nodes = [], []
    editor.gradientChanged.connect(texts.append)
    editor.currentNodeChanged.connect(lambda channel, node: nodes.append((channel, node)))
    return texts, nodes


@pytest.mark.parametrize(
    "key, modifiers, start, texts, current",
    [
        pytest.param(Key.Key_Right, NONE, (0, 1), ["0;0;0.51;0.5;1;1" + RAMPS], (0, 1),
                     id="right"),
        pytest.param(Key.Key_Left, SHIFT, (0, 1), ["0;0;0.499;0.5;1;1" + RAMPS], (0, 1),
                     id="shift_left"),
        pytest.param(Key.Key_Up, NONE, (0, 1), ["0;0;0.5;0.51;1;1" + RAMPS], (0, 1), id="up"),
        pytest.param(Key.Key_Up, NONE, (0, 2), [], (0, 2), id="up_at_1_changes_nothing"),
        pytest.param(Key.Key_Right, CTRL, (0, 1), [], (0, 2), id="ctrl_right_next_node"),
        pytest.param(Key.Key_Home, NONE, (0, 2), [], (0, 0), id="home"),
        pytest.param(Key.Key_Down, CTRL, (0, 2), [], (1, 1), id="ctrl_down_nearest_in_x"),
        pytest.param(Key.Key_Insert, NONE, (1, 0), ["0;0;0.5;0.5;1;1#0;0;0.5;0.5;1;1#0;0;1;1"],
                     (1, 1), id="insert_midway_on_the_curve"),
        pytest.param(Key.Key_Delete, NONE, (0, 1), ["0;0;1;1" + RAMPS], (0, 1), id="delete"),
        pytest.param(Key.Key_Right, NONE, (-1, -1), [], (0, 0), id="first_key_picks_a_node"),
        pytest.param(Key.Key_A, NONE, (0, 1), [], (0, 1), id="letter_ignored"),
    ],
)
def test_keys_edit_and_select(editor, key, modifiers, start, texts, current):
    editor.setCurrentNode(*start)
    emitted, nodes = record(editor)
    QTest.keyClick(editor, key, modifiers)
    assert emitted == texts
    assert (editor.currentChannel(), editor.currentNode()) == current
    assert nodes == ([current] if current != start or key == Key.Key_Delete else [])
    if texts:
        assert editor.getGradientString() == texts[-1]


def test_current_node_api(editor):
    emitted, nodes = record(editor)
    editor.setCurrentNode(0, 1)
    assert editor.currentNodeCoord() == (0.5, 0.5)
    assert editor.moveCurrentNode(0.25, 0.75) is True
    assert editor.currentNodeCoord() == (0.25, 0.75)
    assert editor.moveCurrentNode(0.25, 0.75) is False, "not moved, nothing emitted"
    assert emitted == ["0;0;0.25;0.75;1;1" + RAMPS]
    editor.setCurrentNode(5, 0)
    assert (editor.currentChannel(), editor.currentNode()) == (-1, -1)
    assert editor.currentNodeCoord() == (0.0, 0.0)
    assert nodes == [(0, 1), (-1, -1)]


@pytest.mark.parametrize(
    "call, result",
    [
        pytest.param(lambda e: e.channelCount(), 3, id="channel_count"),
        pytest.param(lambda e: (e.setHasAlpha(True), e.channelCount())[1], 4,
                     id="channel_count_alpha"),
        pytest.param(lambda e: [e.nodeCount(c) for c in range(-1, 5)], [0, 3, 2, 2, 1, 0],
                     id="node_counts"),
        pytest.param(lambda e: [e.nearestNode(0, x) for x in (0.0, 0.2, 0.25, 0.3, 0.9)]
                     + [e.nearestNode(c, 0.5) for c in (-1, 5)], [0, 0, 0, 1, 2, -1, -1],
                     id="nearest_node"),
        pytest.param(lambda e: [e.channelName(c) for c in range(5)],
                     ["Red", "Green", "Blue", "Alpha", ""], id="rgb_names"),
        pytest.param(lambda e: (e.newHsv(), [e.channelName(c) for c in range(4)])[1],
                     ["Hue", "Saturation", "Value", "Alpha"], id="hsv_names"),
        pytest.param(lambda e: (e.setBounds(10.0, 20.0), e.toRange(0.25), e.fromRange(15.0))[1:],
                     (12.5, 0.5), id="range"),
    ],
)
def test_editor_queries(editor, call, result):
    assert call(editor) == result


def test_editor_properties_read_and_write_the_widget(editor):
    assert [editor.property(n) for n in ("hasAlpha", "lowerBound", "upperBound")] \
        == [False, 0.0, 1.0]
    assert editor.property("gradientText") == editor.getGradientString()
    assert editor.setProperty("hasAlpha", True)
    assert editor.setProperty("lowerBound", -10.0)
    assert editor.setProperty("upperBound", 30.0)
    assert editor.setProperty("gradientText", "0;1;1;0#0.5;0.5#0;0;1;1#0.2;0.3")
    assert (editor.alphaShown(), editor.lowerBound(), editor.upperBound()) == (True, -10.0, 30.0)
    assert editor.getGradientString() == "0;1;1;0#0.5;0.5#0;0;1;1#0.2;0.3"
    editor.setLowerBound(30.0)
    assert (editor.lowerBound(), editor.upperBound()) == (30.0, 31.0), "equal bounds are widened"
    editor.setUpperBound(-5.0)
    assert (editor.lowerBound(), editor.upperBound()) == (30.0, -5.0), "the order is not checked"
    assert GradientWidget().metaObject().indexOfProperty("lowerBound") == -1


def test_editor_is_a_gradient_widget_that_takes_focus(editor):
    assert isinstance(editor, GradientWidget)
    assert editor.focusPolicy() == Qt.FocusPolicy.StrongFocus
    parent = QtWidgets.QWidget()
    child = GradientEditor(parent)
    assert parent.findChild(GradientWidget) is child, "found as the editor it is"
    assert type(parent.findChild(QtWidgets.QWidget)) is GradientEditor


class KeyCountingEditor(GradientEditor):
    def __init__(self):
        super().__init__(None, None, MIXED)
        self.keys = []

    def keyPressEvent(self, event):
        self.keys.append(event.key())
        super().keyPressEvent(event)


def test_python_subclass_overrides_the_key_handler(app):
    e = KeyCountingEditor()
    e.setCurrentNode(0, 1)
    emitted, _ = record(e)
    QTest.keyClick(e, Key.Key_Up, NONE)
    assert e.keys == [Key.Key_Up]
    assert emitted == ["0;0;0.5;0.51;1;1" + RAMPS]


@pytest.mark.parametrize(
    "call",
    [
        pytest.param(lambda e: e.setCurrentNode("0", 1), id="set_current_node_text"),
        pytest.param(lambda e: e.moveCurrentNode(None, 0.5), id="move_none"),
        pytest.param(lambda e: e.keyPressEvent(None), id="key_press_event_none"),
        pytest.param(lambda e: e.event(None), id="event_none"),
        pytest.param(lambda e: e.focusInEvent(None), id="focus_in_event_none"),
        pytest.param(lambda e: GradientEditor(upper="1"), id="bound_text"),
    ],
)
def test_bad_arguments_raise_type_error(editor, call):
    with pytest.raises(TypeError):
        call(editor)
    assert editor.getGradientString() == MIXED


# ---- clicks, colours, pinned ends and the edit signals ------------------------------------------

QtGui = __import__("vorlaqtgui.qt", fromlist=["QtGui"]).QtGui
LEFT = Qt.MouseButton.LeftButton


def heard(editor):
    signals = {"changed": [], "editing": [], "edited": []}
    editor.gradientChanged.connect(signals["changed"].append)
    editor.gradientEditing.connect(signals["editing"].append)
    editor.gradientEdited.connect(signals["edited"].append)
    return signals


def at(editor, point):
    return editor.mapTo(editor.window(), QtCore.QPoint(*point))


def mouse(editor, press, moves=(), release=True):
    """Press, move and release through the window system, as the moves of a held button come."""
    window = editor.window().windowHandle()
    QTest.mousePress(window, LEFT, NONE, at(editor, press))
    for point in moves:
        QTest.mouseMove(window, at(editor, point))
    if release:
        QTest.mouseRelease(window, LEFT, NONE, at(editor, moves[-1] if moves else press))


@pytest.mark.parametrize(
    "press, moves, edited",
    [
        # Red's middle node (0.5, 0.5) sits at (200, 115).
        pytest.param((201, 114), [], False, id="click_on_a_node"),
        pytest.param((201, 114), [(205, 116)], False, id="below_the_drag_distance"),
        pytest.param((201, 114), [(205, 116), (221, 114)], True, id="past_the_drag_distance"),
    ],
)
def test_a_click_never_edits(editor, press, moves, edited):
    QtWidgets.QApplication.setStartDragDistance(10)
    signals = heard(editor)
    mouse(editor, press, moves)
    assert (editor.currentChannel(), editor.currentNode()) == (0, 1)
    if edited:
        # The node keeps the press offset: 20 pixels right of where it was.
        x, y = editor.currentNodeCoord()
        assert x == pytest.approx(0.5 + 20 / 390) and y == pytest.approx(0.5)
        assert signals["edited"] == [editor.getRGBnodes()]
        assert signals["changed"] == [editor.getRGBnodes()]
    else:
        assert editor.getGradientString() == MIXED
        assert signals == {"changed": [], "editing": [], "edited": []}


def test_live_signal_at_most_once_a_frame(editor):
    signals = heard(editor)
    mouse(editor, (200, 115), [(215, 115), (230, 115), (245, 115)], release=False)
    QTest.qWait(60)
    assert 1 <= len(signals["editing"]) <= 3
    assert signals["editing"][-1] == editor.getRGBnodes()
    QTest.mouseRelease(editor.window().windowHandle(), LEFT, NONE, at(editor, (245, 115)))
    assert signals["edited"] == [editor.getRGBnodes()]


@pytest.mark.parametrize("hsv", [False, True], ids=["rgb", "hsv"])
@pytest.mark.parametrize("alpha", [False, True], ids=["opaque", "alpha"])
def test_set_color_at_gives_the_colour(editor, hsv, alpha):
    if hsv:
        editor.newHsv()
    editor.setHasAlpha(alpha)
    assert editor.isHsv() is hsv
    signals = heard(editor)
    colour = QtGui.QColor(200, 40, 90, 120 if alpha else 255)
    editor.setColorAt(0.3, colour)
    got = editor.colorAt(0.3)
    assert max(abs(got.red() - 200), abs(got.green() - 40), abs(got.blue() - 90)) <= (1 if hsv else 0)
    assert got.alpha() == (120 if alpha else 255)
    assert len(signals["changed"]) == 1 and signals["edited"] == [editor.getRGBnodes()]


def test_colour_dialog_through_its_api(editor):
    editor.setCurrentNode(0, 1)
    QTest.keyClick(editor, Key.Key_Return)
    dialog = editor.colorDialog()
    assert dialog is not None and dialog.currentColor() == editor.colorAt(0.5)
    dialog.setCurrentColor(QtGui.QColor(10, 20, 30))
    dialog.accept()
    assert editor.colorAt(0.5) == QtGui.QColor(10, 20, 30)


def test_pinned_ends_property(editor):
    assert editor.pinnedEnds() is False
    assert editor.setProperty("pinnedEnds", True)
    assert editor.property("pinnedEnds") is True
    editor.setGradient("0.2;0.3;0.8;0.9")
    assert editor.getGradientString().split("#")[0].startswith("0;")
    editor.setCurrentNode(0, 0)
    QTest.keyClick(editor, Key.Key_Delete)
    assert editor.nodeCount(0) == 4
