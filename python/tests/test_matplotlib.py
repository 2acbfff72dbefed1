# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""The colour table, and gradients as matplotlib colour maps."""

import os
import subprocess
import sys

import pytest

import vorlaqtgui
from vorlaqtgui import Gradient, colorTable, to_matplotlib
from gradients import channel_bytes, gradient

np = pytest.importorskip("numpy")


GRADIENTS = {
    "rgb_ramps": gradient(["0;0;1;1", "0;0;0.5;0.8;1;0.2", "0;1;1;0", "0;0.2;1;1"]),
    "hsv_wheel": gradient(["0;0;1;1", "0.5;1", "0;0.2;0.5;0.5;1;0.8", "0.3;0.6"], hsv=True),
    "heat": gradient(["0;0;0.4;1;1;1", "0.3;0;0.8;1", "0.6;0;1;1", ""]),
}


# ---- colorTable -------------------------------------------------------------------------------


@pytest.mark.parametrize("name", GRADIENTS)
@pytest.mark.parametrize("n", [2, 3, 17, 256])
def test_color_table_entries_do_not_depend_on_n(name, n):
    g = GRADIENTS[name]
    dense = np.asarray(colorTable(g, 1021, True))  # 1020 = 2^2 * 3 * 5 * 17
    table = np.asarray(colorTable(g, n, True))
    if 1020 % (n - 1) == 0:
        np.testing.assert_array_equal(table, dense[:: 1020 // (n - 1)])
    np.testing.assert_array_equal(table[[0, -1]], dense[[0, -1]])


@pytest.mark.parametrize("name", GRADIENTS)
def test_color_table_is_opaque_without_alpha(name):
    g = GRADIENTS[name]
    with_alpha, opaque = colorTable(g, 64, True), colorTable(g, 64)
    np.testing.assert_array_equal(opaque[:, :3], with_alpha[:, :3])
    assert (opaque[:, 3] == 1).all()


@pytest.mark.parametrize(
    "args, error",
    [
        pytest.param((GRADIENTS["heat"], -1), ValueError, id="negative"),
        pytest.param((GRADIENTS["heat"], 2**40), OverflowError, id="beyond_int"),
        pytest.param((GRADIENTS["heat"], 2.0), TypeError, id="float_count"),
        pytest.param(("0;0;1;1", 4), TypeError, id="text_for_gradient"),
        pytest.param((GRADIENTS["heat"], 4, "yes"), TypeError, id="alpha_text"),
    ],
)
def test_color_table_rejects_bad_input(args, error):
    with pytest.raises(error):
        colorTable(*args)


def test_color_table_of_no_entries_is_empty():
    assert len(colorTable(GRADIENTS["heat"], 0)) == 0


# ---- to_matplotlib ----------------------------------------------------------------------------

@pytest.mark.parametrize("name", GRADIENTS)
@pytest.mark.parametrize("n, alpha", [(2, False), (7, True), (256, False), (1000, True)])
def test_to_matplotlib_is_the_color_table(mpl, name, n, alpha):
    g = GRADIENTS[name]
    cmap = to_matplotlib(g, n, name="edited", alpha=alpha)
    assert isinstance(cmap, mpl.colors.ListedColormap)
    assert (cmap.N, cmap.name) == (n, "edited")
    table = channel_bytes(colorTable(g, n, alpha))
    # By index, and at the positions i / (n - 1) of the table's entries.
    np.testing.assert_array_equal(cmap(np.arange(n), bytes=True), table)
    np.testing.assert_array_equal(cmap(np.linspace(0.0, 1.0, n), bytes=True), table)


@pytest.mark.parametrize(
    "text, options, n",
    [
        # Every curve of several nodes has its end nodes, which the designer keeps.
        pytest.param("0;0;0.4;1;1;1#0;0.2;0.3;0;0.8;1;1;0.9#0;0;0.6;0;1;1", [], 256, id="rgb_256"),
        pytest.param("0;0;0.5;0.8;1;0.2#0;1;1;0#0;0;1;1#0;0.2;1;1", ["--alpha"], 7,
                     id="rgb_alpha_7"),
        pytest.param("0;0;1;1#0.5;1#0;0.2;0.5;0.5;1;0.8", ["--hsv"], 1000, id="hsv_1000"),
    ],
)
def test_to_matplotlib_is_the_designers_look_up_table(mpl, tmp_path, text, options, n):
    designer = os.environ.get("VORLAQTGUI_GRADIENT_EDITOR")
    if not designer:
        pytest.skip("the designer (gradient-editor) is not part of this build")
    out = tmp_path / "table.csv"
    run = subprocess.run([designer, text, *options, "--export-lut", str(out), "--entries", str(n)],
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"),
                         capture_output=True, text=True, timeout=60)
    assert run.returncode == 0, run.stderr
    lines = [line for line in out.read_text().splitlines() if not line.startswith("#")]
    assert lines[0] == "index,r,g,b,a"
    exported = np.array([[int(v) for v in line.split(",")[1:]] for line in lines[1:]])

    g = Gradient("--hsv" in options)
    vorlaqtgui.readGradientText(text).applyTo(g)
    cmap = to_matplotlib(g, n, alpha="--alpha" in options)
    np.testing.assert_array_equal(cmap(np.arange(n), bytes=True), exported)


def test_to_matplotlib_defaults_to_256_opaque_entries(mpl):
    g = GRADIENTS["rgb_ramps"]
    cmap = to_matplotlib(g)
    assert cmap.N == 256 and cmap.name == "vorlaqtgui"
    np.testing.assert_array_equal(cmap(np.arange(256), bytes=True), channel_bytes(colorTable(g, 256)))


@pytest.mark.parametrize(
    "args, kwargs, error",
    [
        pytest.param(("0;0;1;1",), {}, TypeError, id="text_for_gradient"),
        pytest.param((GRADIENTS["heat"], 0), {}, ValueError, id="no_entries"),
        pytest.param((GRADIENTS["heat"], 3.0), {}, TypeError, id="float_count"),
        pytest.param((GRADIENTS["heat"], True), {}, TypeError, id="bool_count"),
        pytest.param((GRADIENTS["heat"],), {"name": 5}, TypeError, id="name_number"),
    ],
)
def test_to_matplotlib_rejects_bad_input(mpl, args, kwargs, error):
    with pytest.raises(error):
        to_matplotlib(*args, **kwargs)


@pytest.mark.parametrize("call", [
    pytest.param(lambda: vorlaqtgui.to_matplotlib(GRADIENTS["heat"]), id="to_matplotlib"),
    pytest.param(lambda: vorlaqtgui.from_matplotlib("viridis"), id="from_matplotlib"),
])
def test_without_matplotlib_the_error_says_what_is_missing(monkeypatch, call):
    for module in ("matplotlib", "matplotlib.colors"):
        monkeypatch.setitem(sys.modules, module, None)
    with pytest.raises(ImportError, match=r"needs matplotlib \(Debian: python3-matplotlib"):
        call()
