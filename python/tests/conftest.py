# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

import os
import sys

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from vorlaqtgui.qt import QtWidgets  # noqa: E402


@pytest.fixture(scope="session")
def app():
    """The one QApplication of the test run."""
    application = QtWidgets.QApplication.instance() or QtWidgets.QApplication(["pytest"])
    yield application


@pytest.fixture
def mpl():
    """matplotlib (with matplotlib.colors imported); the test is skipped without it."""
    pytest.importorskip("matplotlib.colors")
    return sys.modules["matplotlib"]
