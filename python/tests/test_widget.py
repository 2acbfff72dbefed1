# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""GradientWidget in PyQt (5 or 6, as built): windows and layouts, slots through connect, mouse editing."""

import importlib.util
import os
import pathlib
import subprocess
import sys

import pytest

import vorlaqtgui
from vorlaqtgui import Gradient, GradientEditor, GradientWidget, Spline
from vorlaqtgui.qt import QtCore, QtTest, QtWidgets

QObject, QPoint, QSize, Qt = QtCore.QObject, QtCore.QPoint, QtCore.QSize, QtCore.Qt
pyqtSignal = QtCore.pyqtSignal
QTest = QtTest.QTest
QMainWindow, QPushButton = QtWidgets.QMainWindow, QtWidgets.QPushButton
QVBoxLayout, QWidget = QtWidgets.QVBoxLayout, QtWidgets.QWidget
LEFT, RIGHT = Qt.MouseButton.LeftButton, Qt.MouseButton.RightButton
NO_MODIFIER = Qt.KeyboardModifier.NoModifier

DEFAULT_TEXT = "0;0;1;1#0;0;1;1#0;0;1;1"
EXAMPLES = pathlib.Path(__file__).resolve().parents[2] / "examples" / "python"


def shown(w):
    """w at 400 x 300, shown as a window of its own."""
    w.resize(400, 300)
    w.show()
    assert QTest.qWaitForWindowExposed(w)
    return w


@pytest.fixture
def widget(app):
    """A shown 400 x 300 GradientWidget with the default RGB gradient."""
    w = shown(GradientWidget())
    yield w
    w.close()


@pytest.fixture(params=[GradientWidget, GradientEditor], ids=["widget", "editor"])
def either(app, request):
    """A shown 400 x 300 GradientWidget or GradientEditor, which edit alike with the mouse."""
    w = shown(request.param())
    yield w
    w.close()


def drag(widget, button, press, moves=()):
    """Press at press, move through moves and release at the last place, all through the window
    system."""
    window = widget.window().windowHandle()

    def at(point):
        return widget.mapTo(widget.window(), QPoint(*point))

    QTest.mousePress(window, button, NO_MODIFIER, at(press))
    for point in moves:
        QTest.mouseMove(window, at(point))
    QTest.mouseRelease(window, button, NO_MODIFIER, at(moves[-1] if moves else press))


def test_module_is_built_for_the_pyqt_of_this_build():
    expected = os.environ.get("VORLAQTGUI_EXPECT_PYQT")
    if expected is None:
        pytest.skip("run outside CTest: no expected PyQt given")
    assert vorlaqtgui.PYQT == expected
    package = os.environ["VORLAQTGUI_EXPECT_PACKAGE"]
    assert vorlaqtgui.__name__ == package
    assert GradientWidget.__module__ == package + "._vorlaqtgui"
    assert QWidget.__module__ == expected + ".QtWidgets"
    assert issubclass(GradientWidget, QWidget)


def test_widget_lives_in_a_pyqt_window(app):
    window = QMainWindow()
    central = QWidget()
    layout = QVBoxLayout(central)
    editor = GradientWidget(central, "editor", gradientText="0;1;1;0", lower=0.0, upper=255.0)
    layout.addWidget(editor)
    layout.addWidget(QPushButton("Invert"))
    window.setCentralWidget(central)
    window.show()
    assert QTest.qWaitForWindowExposed(window)

    assert isinstance(editor, QWidget)
    assert window.findChild(GradientWidget) is editor
    assert editor.parentWidget() is central
    assert editor.objectName() == ""
    assert editor.getGradientString() == "0;1;1;0#0;0;1;1#0;0;1;1"
    assert (editor.sizeHint(), editor.minimumSizeHint()) == (QSize(400, 300), QSize(200, 200))
    window.close()


def test_widget_operations(widget):
    assert widget.realValToWidgetX(0.25) == 102
    widget.setBounds(0.0, 255.0)
    assert widget.realValToWidgetX(200.0) == 310
    widget.setHasAlpha(True)
    assert widget.getGradientString() == DEFAULT_TEXT + "#0.5;1"
    assert widget.getRGBnodes() == DEFAULT_TEXT + "#0;1;1;1"
    widget.setGradient("0.25;0.5;0.75;0.5")
    assert widget.getRGBnodes().startswith("0;0.5;0.25;0.5;0.75;0.5;1;0.5#")


@pytest.mark.parametrize("read", [GradientWidget.currentGradient, GradientWidget.gradient],
                         ids=["currentGradient", "gradient"])
def test_gradient_is_a_copy_of_the_edited_gradient(widget, read):
    g = Gradient(True)
    for channel, text in zip(g.channels, ["0;0;1;1", "0.5;1", "0.5;0.5", "0.5;0.25"]):
        channel.fromString(text)
    widget.setGradient(g)
    copy = read(widget)
    assert copy == g and copy.isHsv
    copy.channels[0].fromString("0;1")
    assert read(widget) == g
    widget.setGradient("0.25;0.5")
    assert read(widget).isHsv, "a text keeps the colour model"
    assert [c.toString() for c in read(widget).channels] == [
        "0.25;0.5", "0.5;1", "0.5;0.5", "0.5;0.25"]


def test_getters_give_alpha_display_and_range(either):
    assert (either.alphaShown(), either.lowerBound(), either.upperBound()) == (False, 0.0, 1.0)
    either.setHasAlpha(True)
    either.setBounds(-2.5, 40.0)
    assert (either.alphaShown(), either.lowerBound(), either.upperBound()) == (True, -2.5, 40.0)
    either.setBounds(3.0, 3.0)
    assert (either.lowerBound(), either.upperBound()) == (3.0, 4.0), "equal bounds are widened"
    assert GradientWidget(None, None, DEFAULT_TEXT, 7.0, 7.0).upperBound() == 8.0


@pytest.mark.parametrize(
    "place, pixel",
    [
        pytest.param((100, 60), 0xFFFF7F00, id="preview_strip"),
        pytest.param((100, 120), 0xFFFF0000, id="red_box_background"),
        pytest.param((100, 190), 0xFF007F00, id="green_box_background"),
        pytest.param((100, 260), 0xFF000000, id="blue_box_background"),
    ],
)
def test_widget_renders_into_an_image(widget, place, pixel):
    # Level curves: red 1, green 0.5, blue 0 everywhere.
    widget.setGradient("0.5;1#0.5;0.5#0.5;0")
    image = widget.grab().toImage()
    assert image.size() == QSize(400, 300)
    assert image.pixel(*place) == pixel


class Host(QObject):
    reset_hsv = pyqtSignal()
    mirror = pyqtSignal()
    replace = pyqtSignal(Gradient)


def test_slots_through_connect(either):
    widget = either
    host = Host()
    button = QPushButton("New RGB")
    host.reset_hsv.connect(widget.newHsv)
    host.mirror.connect(widget.invert)
    host.replace.connect(widget.setGradient)
    button.clicked.connect(widget.newRgb)
    received = []
    widget.gradientChanged.connect(received.append)

    host.reset_hsv.emit()
    assert widget.getGradientString() == "0;0;1;1#0.5;1#0.5;0.5"
    host.mirror.emit()
    assert widget.getGradientString() == "0;1;1;0#0.5;1#0.5;0.5"

    g = Gradient(False)
    ramp = Spline()
    ramp.nodes = [(0.0, 0.25), (1.0, 0.75)]
    g.channels = (ramp, ramp, Spline(), ramp)
    host.replace.emit(g)
    assert widget.getGradientString() == "0;0.25;1;0.75#0;0.25;1;0.75#"

    button.click()
    assert widget.getGradientString() == DEFAULT_TEXT
    assert received == [], "the slots report nothing"


@pytest.mark.parametrize(
    "button, press, moves, expected",
    [
        # The red box is (5, 84)-(394, 146), 390 x 63 pixels; its end node (1, 1) sits at
        # (395, 84). Row 105 is 21 rows down: y = 1 - 21 / 63.
        pytest.param(LEFT, (395, 84), [(300, 120), (395, 105)],
                     "0;0;1;0.666667#0;0;1;1#0;0;1;1", id="drag_red_end_node"),
        # The green box starts at row 157; its start node (0, 0) sits at (5, 220). Dragged out
        # of the widget to the upper left, it is held at x = 0 and y = 1.
        pytest.param(LEFT, (5, 220), [(-10, 100)],
                     "0;0;1;1#0;1;1;1#0;0;1;1", id="drag_green_start_node_out_clamps"),
        pytest.param(LEFT, (200, 40), [], DEFAULT_TEXT, id="click_on_preview_strip"),
        pytest.param(RIGHT, (200, 115), [(250, 100)], DEFAULT_TEXT,
                     id="segment_drag_of_default_ramp_moves_nothing"),
    ],
)
def test_mouse_release_emits_rgb_node_text(either, button, press, moves, expected):
    widget = either
    received = []
    widget.gradientChanged.connect(received.append)
    drag(widget, button, press, moves)
    if isinstance(widget, GradientEditor) and not moves:
        # The editor reports no click that changed nothing.
        assert received == []
    else:
        assert received == [expected]


class CountingWidget(GradientWidget):
    def __init__(self):
        super().__init__()
        self.moves = []

    def mouseMoveEvent(self, event):
        self.moves.append((event.pos().x(), event.pos().y()))
        super().mouseMoveEvent(event)


def test_python_subclass_overrides_a_mouse_handler(app):
    w = CountingWidget()
    w.resize(400, 300)
    w.show()
    assert QTest.qWaitForWindowExposed(w)
    received = []
    w.gradientChanged.connect(received.append)
    drag(w, LEFT, (395, 84), [(395, 105)])
    # The press runs one move step itself, through the override.
    assert w.moves == [(395, 84), (395, 105)]
    assert received == ["0;0;1;0.666667#0;0;1;1#0;0;1;1"]
    w.close()


@pytest.mark.parametrize(
    "call",
    [
        pytest.param(lambda w: GradientWidget(5), id="parent_not_a_widget"),
        pytest.param(lambda w: GradientWidget(lower="0"), id="bound_text"),
        pytest.param(lambda w: GradientWidget(None, 5), id="name_number"),
        pytest.param(lambda w: w.setBounds(None, 1.0), id="set_bounds_none"),
        pytest.param(lambda w: w.setGradient(5), id="set_gradient_number"),
        pytest.param(lambda w: w.setHasAlpha("yes"), id="set_has_alpha_text"),
        pytest.param(lambda w: w.realValToWidgetX("0.5"), id="real_value_text"),
        # Regression: a null event reached the C++ handlers and crashed.
        pytest.param(lambda w: w.mousePressEvent(None), id="mouse_press_event_none"),
        pytest.param(lambda w: w.mouseMoveEvent(None), id="mouse_move_event_none"),
        pytest.param(lambda w: w.mouseReleaseEvent(None), id="mouse_release_event_none"),
        pytest.param(lambda w: w.paintEvent(None), id="paint_event_none"),
        pytest.param(lambda w: w.resizeEvent(None), id="resize_event_none"),
    ],
)
def test_bad_arguments_raise_type_error(widget, call):
    with pytest.raises(TypeError):
        call(widget)
    assert widget.getGradientString() == DEFAULT_TEXT


def test_editor_example_prints_each_gradient_text(app, capsys):
    module_spec = importlib.util.spec_from_file_location("editor", EXAMPLES / "editor.py")
    editor = importlib.util.module_from_spec(module_spec)
    module_spec.loader.exec_module(editor)
    window = editor.EditorWindow()
    window.show()
    assert QTest.qWaitForWindowExposed(window)
    window.invert_button.click()
    drag(window.editor, LEFT, (200, 40))
    assert capsys.readouterr().out == "0;1;1;0#0;1;1;0#0;1;1;0\n"
    window.close()


# Runs the example's main() in an application whose event loop right-clicks the hue box of the
# editor once and quits.
RUN_EDITOR = r"""
import sys
sys.path.insert(0, sys.argv[1])
import editor
from vorlaqtgui.qt import QtCore, QtTest, QtWidgets

Qt, QTest = QtCore.Qt, QtTest.QTest
argv = ["editor.py", "--hsv", "--max", "255"]
app = QtWidgets.QApplication(argv)

def right_click_hue_box():
    (window,) = [w for w in app.topLevelWidgets() if isinstance(w, editor.EditorWindow)]
    assert QTest.qWaitForWindowExposed(window)
    handle, at = window.windowHandle(), window.editor.mapTo(window, QtCore.QPoint(100, 100))
    for event in (QTest.mousePress, QTest.mouseRelease):
        event(handle, Qt.MouseButton.RightButton, Qt.KeyboardModifier.NoModifier, at)
    app.quit()

QtCore.QTimer.singleShot(0, right_click_hue_box)
sys.exit(editor.main(argv))
"""


def test_editor_example_keeps_the_segment_trace_off_stdout():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    run = subprocess.run([sys.executable, "-c", RUN_EDITOR, str(EXAMPLES)], env=env,
                         capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stderr
    assert run.stdout == "0;0;1;1#0;1;1;1#0;0.5;1;0.5\n"
    assert "Finding segment closest to" in run.stderr
