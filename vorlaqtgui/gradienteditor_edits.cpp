// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

// GradientEditor's edits beyond the mouse and the keys: the colour of a position, pinned ends,
// and the signals that tell a host of an interaction.

#include "gradienteditor.h"

#include "colorspace_p.h"
#include "gradienteditor_p.h"
#include "nodeediting_p.h"
#include "numbers_p.h"

#include <QColor>
#include <QColorDialog>

#include <cmath>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// A colour is read from a sampling of this many entries.
const int colourSamples = 4096;

// The sampled value of a curve at position x in [0, 1]: the nearest entry, the last entry for the
// right end (the periodic curve's entry for x = 1 would be entry 0, the left end).
double valueAt(const Spline &curve, double x)
{
    std::vector<double> samples(std::size_t(colourSamples), 0.0);
    curve.generateSpline(samples.data(), colourSamples);
    int i = truncToInt(std::floor(x * colourSamples + 0.5));
    i = i < 0 ? 0 : (i >= colourSamples ? colourSamples - 1 : i);
    return samples[std::size_t(i)];
}

// Gives a curve the value y at x: the node nearest to x within step moves there (an end node
// with fixed ends keeps its x), otherwise a new node goes in.
void putValue(Spline &curve, double x, double y, double step, bool fixedEnds)
{
    std::vector<Spline::Coord> &nodes = curve.nodes;
    std::size_t best = nodes.size();
    double bestDistance = step;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const double distance = std::fabs(nodes[k].x - x);
        if (distance <= bestDistance && (best == nodes.size() || distance < bestDistance)) {
            best = k;
            bestDistance = distance;
        }
    }
    if (best == nodes.size()) {
        curve.insertNode(x, y);
        return;
    }
    const bool end = fixedEnds && (best == 0 || best + 1 == nodes.size());
    const double moved
        = end ? nodes[best].x : clampTo(x, lowerBound(nodes, best), upperBound(nodes, best));
    nodes[best] = Spline::Coord {moved, y};
}

} // namespace

// ---- interactions ----------------------------------------------------------------------------

void GradientEditorPrivate::beginInteraction()
{
    endInteraction();
    interacting = true;
    keyInteraction = false;
    interactionStart = q->gradient;
}

void GradientEditorPrivate::endInteraction()
{
    if (!interacting)
        return;
    interacting = false;
    keyInteraction = false;
    frameTimer.stop();
    editingPending = false;
    if (q->gradient != interactionStart)
        Q_EMIT q->gradientEdited(q->getRGBnodes());
}

void GradientEditorPrivate::scheduleEditing()
{
    if (!interacting)
        return;
    editingPending = true;
    if (!frameTimer.isActive())
        frameTimer.start();
}

void GradientEditorPrivate::sendEditing()
{
    if (!interacting || !editingPending)
        return;
    editingPending = false;
    Q_EMIT q->gradientEditing(q->getRGBnodes());
}

void GradientEditorPrivate::editOnce(const Gradient &before)
{
    // Within an interaction its end reports the change.
    if (!interacting && q->gradient != before)
        Q_EMIT q->gradientEdited(q->getRGBnodes());
}

// ---- pinned ends -----------------------------------------------------------------------------

bool GradientEditorPrivate::pinnedNode(int c, std::size_t k) const
{
    const std::size_t n = q->gradient.channels[c].nodes.size();
    return pinned && n >= 2 && (k == 0 || k + 1 == n);
}

bool GradientEditorPrivate::deletable(int c, std::size_t k) const
{
    return !pinnedNode(c, k);
}

int GradientEditorPrivate::pinCurve(int c, int k)
{
    std::vector<Spline::Coord> &nodes = q->gradient.channels[c].nodes;
    // A curve of no node or one is level: its ends hold already.
    if (!pinned || nodes.size() < 2)
        return k;
    const bool lead = nodes.front().x != 0.0;
    const bool trail = nodes.back().x != 1.0;
    if (!lead && !trail)
        return k;
    // The values that the exported text gives the ends, so that the text stays the same.
    double first = 0.0;
    double last = 0.0;
    endValues(q->gradient.channels[c], first, last);
    if (trail)
        nodes.push_back(Spline::Coord {1.0, last});
    if (lead) {
        nodes.insert(nodes.begin(), Spline::Coord {0.0, first});
        if (c == channel && node >= 0)
            ++node; // the current node keeps being the same node
        if (k >= 0)
            ++k;
    }
    return k;
}

bool GradientEditorPrivate::addEndNodes()
{
    bool added = false;
    for (int c = 0; c < 4; ++c) {
        const std::size_t before = q->gradient.channels[c].nodes.size();
        pinCurve(c, -1);
        added = added || q->gradient.channels[c].nodes.size() != before;
    }
    return added;
}

void GradientEditorPrivate::gradientReplaced()
{
    // The widget's constructor puts its first gradient in before the editor's has set q.
    if (pinned && q)
        addEndNodes();
}

bool GradientEditorPrivate::putColour(double x, const QColor &colour)
{
    x = clampTo(x, 0.0, 1.0);
    const Gradient before = q->gradient;
    double values[4] = {colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF()};
    bool hue = true;
    if (q->gradient.isHsv) {
        const Vec3 hsl = lightnessHsvFromComponents(
            Vec3 {{double(colour.red()), double(colour.green()), double(colour.blue())}});
        values[0] = hsl[0];
        values[1] = hsl[1];
        values[2] = hsl[2];
        // A grey has no hue: the hue curve stays as it is.
        hue = colour.red() != colour.green() || colour.green() != colour.blue();
    }
    const double step = q->positionStep();
    for (int c = 0; c < shownChannels(); ++c) {
        if (c == 0 && !hue)
            continue;
        putValue(q->gradient.channels[c], x, clampTo(values[c], 0.0, 1.0), step, pinned);
        pinCurve(c, -1); // a level curve that now has two nodes
    }
    return q->gradient != before;
}

// ---- the widget ------------------------------------------------------------------------------

bool GradientEditor::isHsv() const
{
    return gradient.isHsv;
}

QColor GradientEditor::colorAt(double x) const
{
    x = clampTo(x, 0.0, 1.0);
    // A gradient of level curves at the values there, rasterised as the strip is.
    Gradient level(gradient.isHsv);
    for (int c = 0; c < 4; ++c)
        level.channels[c].nodes.push_back(Spline::Coord {0.5, valueAt(gradient.channels[c], x)});
    unsigned int pixel = 0;
    level.fillGradient(&pixel, 1, nullptr, hasAlpha);
    return QColor::fromRgba(pixel);
}

void GradientEditor::setColorAt(double x, const QColor &c)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    if (!c.isValid())
        return;
    // The colour that is there already: nothing to do (in HSV mode the components of a colour
    // read back from the strip need not give back the same curve values).
    const QColor there = colorAt(x);
    if (there.rgb() == c.rgb() && (!hasAlpha || there.alpha() == c.alpha()))
        return;
    const Gradient before = gradient;
    if (!d->putColour(x, c))
        return;
    d->dropStaleNode();
    d->changed();
    d->editOnce(before);
}

double GradientEditor::positionStep() const
{
    const int width = channelRects[0].width();
    return width > 0 ? std::fmax(1.0 / width, 1e-6) : 1e-6;
}

QColorDialog *GradientEditor::pickColorAt(double x)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    x = clampTo(x, 0.0, 1.0);
    if (d->dialog)
        d->dialog->reject();
    auto *dialog = new QColorDialog(colorAt(x), this);
    dialog->setObjectName(QStringLiteral("gradientEditorColorDialog"));
    // Qt's own dialog on every platform: it has the screen colour picker.
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setOption(QColorDialog::ShowAlphaChannel, hasAlpha);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Colour at %1").arg(curveNumber(toRange(x))));
    connect(dialog, &QColorDialog::colorSelected, this,
            [this, x](const QColor &chosen) { setColorAt(x, chosen); });
    d->dialog = dialog;
    dialog->open();
    return dialog;
}

QColorDialog *GradientEditor::colorDialog() const
{
    return GradientEditorPrivate::get(this)->dialog.data();
}

bool GradientEditor::pinnedEnds() const
{
    return GradientEditorPrivate::get(this)->pinned;
}

void GradientEditor::setPinnedEnds(bool pinned)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    if (d->pinned == pinned)
        return;
    d->pinned = pinned;
    if (pinned && d->addEndNodes()) {
        update();
        if (d->channel >= 0)
            Q_EMIT currentNodeChanged(d->channel, d->node);
        d->announce();
    }
}
