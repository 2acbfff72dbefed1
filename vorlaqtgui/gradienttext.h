// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_GRADIENTTEXT_H
#define VORLAQTGUI_GRADIENTTEXT_H

#include <vorlaqtgui/gradient.h>
#include <vorlaqtgui/spline.h>
#include <vorlaqtgui/vorlaqtgui_export.h>

#include <QStringView>

#include <cstddef>
#include <vector>

namespace VorlaQtGui {

/// A curve text read by the rules of Spline::fromString, with an account of every pair in it:
/// each complete pair is either read (a node of curve) or dropped (outside or outOfOrder).
struct VORLAQTGUI_EXPORT CurveTextReading
{
    /// The nodes, exactly those that Spline::fromString reads from the text.
    Spline curve;
    /// Complete (x, y) pairs in the text.
    std::size_t pairs = 0;
    /// Pairs dropped because a coordinate lies outside [0, 1] or is NaN.
    std::size_t outside = 0;
    /// Pairs inside [0, 1] dropped because their x lies below the x of the pair before it (read or
    /// dropped).
    std::size_t outOfOrder = 0;
    /// Pairs with an element that is not a number (QString::toDouble fails on it). Such an element
    /// reads as QString::toDouble returns it (0, or an infinity where this Qt gives one for an
    /// overflow), and the pair is then read or dropped by the rules above.
    std::size_t unreadable = 0;
    /// True when a last element without a partner, other than white space, was ignored.
    bool oddElement = false;

    /// The pairs read into the curve.
    /// \return the number of nodes of curve.
    std::size_t read() const { return curve.nodes.size(); }
    /// The pairs dropped, outside [0, 1] or going back in x.
    /// \return outside + outOfOrder.
    std::size_t dropped() const { return outside + outOfOrder; }
    /// Nothing dropped, no unreadable element, nothing ignored.
    /// \return true when the text was read entirely as it was written.
    bool isClean() const { return dropped() == 0 && unreadable == 0 && !oddElement; }
};

/// A gradient text read as GradientWidget::setGradient(QString) reads it: split at every "#" with
/// empty parts kept, part i read into channel i for the first four parts.
struct VORLAQTGUI_EXPORT GradientTextReading
{
    /// One reading per part read; curves[i] belongs to channel i (one to four entries).
    std::vector<CurveTextReading> curves;
    /// Parts after the fourth, which are not read.
    std::size_t ignoredParts = 0;

    /// Every curve clean and no part ignored.
    /// \return true when every curve's CurveTextReading::isClean() is true and ignoredParts is 0.
    bool isClean() const;
    /// Gives channel i the curve of curves[i]; the other channels and the colour model are kept.
    /// \param gradient the gradient whose channels are replaced.
    void applyTo(Gradient &gradient) const;
};

/// Reads a curve text (numbers joined by ";"), as Spline::fromString does.
/// \param text the curve text.
/// \return the curve with the account of the pairs read and dropped.
VORLAQTGUI_EXPORT CurveTextReading readCurveText(QStringView text);
/// Reads a gradient text (curve texts joined by "#").
/// \param text the gradient text.
/// \return one curve reading per part, for the first four parts.
VORLAQTGUI_EXPORT GradientTextReading readGradientText(QStringView text);

} // namespace VorlaQtGui

#endif // VORLAQTGUI_GRADIENTTEXT_H
