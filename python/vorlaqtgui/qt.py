# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: LGPL-3.0-or-later

"""The modules of the PyQt that vorlaqtgui was built for, so that code can run with either:

    from vorlaqtgui.qt import QtCore, QtWidgets

QtCore, QtGui and QtWidgets are imported with this module; any other PyQt module (QtTest,
QtSvg, ...) on first use.
"""

import importlib

from . import PYQT

QtCore = importlib.import_module(PYQT + ".QtCore")
QtGui = importlib.import_module(PYQT + ".QtGui")
QtWidgets = importlib.import_module(PYQT + ".QtWidgets")


def __getattr__(name):
    if not name.startswith("Qt"):
        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
    try:
        module = importlib.import_module(f"{PYQT}.{name}")
    except ImportError as error:
        raise AttributeError(f"{PYQT} has no module {name} ({error})") from error
    globals()[name] = module
    return module
