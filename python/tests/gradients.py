# SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
# SPDX-License-Identifier: BSD-3-Clause

"""Small builders the Python test files share: gradients from curve texts, pixels as channels."""

from vorlaqtgui import Gradient


def gradient(texts, hsv=False):
    """A gradient whose channels read the curve texts, in order (missing ones stay empty)."""
    g = Gradient(hsv)
    for channel, text in zip(g.channels, texts):
        channel.fromString(text)
    return g


def channel_bytes(pixels, alpha=True):
    """Bytes red, green, blue (and alpha) of pixels 0xAARRGGBB, or of a colour table (n, 4) of
    whole codes c / 255, shape (n, 4) or (n, 3)."""
    import numpy as np

    if np.ndim(pixels) == 2:
        codes = np.asarray(pixels, dtype=np.float64) * 255
        assert (codes == np.rint(codes)).all(), "a colour table of whole codes"
        return codes.astype(np.uint32)[:, :4 if alpha else 3]
    pixels = np.asarray(pixels, dtype=np.uint32)
    shifts = (16, 8, 0, 24) if alpha else (16, 8, 0)
    return np.stack([(pixels >> s) & 0xFF for s in shifts], axis=1)
