# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

import os

import pytest

os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

from PyQt5.QtWidgets import QApplication  # noqa: E402


@pytest.fixture(scope="session")
def app():
    """The one QApplication of the test run."""
    application = QApplication.instance() or QApplication(["pytest"])
    yield application
