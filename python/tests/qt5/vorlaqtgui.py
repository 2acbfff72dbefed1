# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""For the tests of a Qt 5 build only (on their PYTHONPATH): `import vorlaqtgui` gives the
package vorlaqtgui_qt5, so that the suite and the examples it runs are written once for both
builds. Not installed."""

import sys

import vorlaqtgui_qt5

sys.modules[__name__] = vorlaqtgui_qt5
