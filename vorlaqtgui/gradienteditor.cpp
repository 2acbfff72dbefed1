// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#include "gradienteditor.h"

#include "gradienteditor_p.h"
#include "gradwidget_p.h"
#include "nodeediting_p.h"
#include "numbers_p.h"
#include "pixelmaps_p.h"
#include "renderer_p.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPen>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <cmath>
#include <vector>

using namespace VorlaQtGui::Detail;

namespace {

// A key moves a node by this much, with Shift by the fine step.
const double coarseStep = 0.01;
const double fineStep = 0.001;

// A new node takes the curve's value from a sampling of this many entries (a power of two, so
// that the positions halfway between steps of the keys fall on entries).
const int insertSamples = 4096;

// The focus frame's rectangle lies this many logical pixels outside the box it frames.
const int focusFrameMargin = 3;

// The cells of the checkerboard under the strip, in logical pixels.
const int checkerboardCell = 8;

// The value of the sampled curve at position x: the entry nearest to x.
double sampledValue(const Spline &curve, double x)
{
    // The whole curve is sampled again for each call, which is cheap enough for one key press but
    // not for a loop over many positions.
    std::vector<double> samples(std::size_t(insertSamples), 0.0);
    curve.generateSpline(samples.data(), insertSamples);
    // Adding 0.5 before the floor rounds to the nearest entry: x = 0.255 gives 1044.48, then
    // 1044.98, so entry 1044.
    int i = truncToInt(std::floor(x * insertSamples + 0.5));
    // The index has to stay inside the vector. In C++ the remainder of a negative number is
    // negative, so -1 first stays -1, and adding insertSamples before the second remainder makes
    // it 4095. Index 4096, from x = 1, wraps to 0.
    i = ((i % insertSamples) + insertSamples) % insertSamples;
    return samples[std::size_t(i)];
}

// Qt 6 has position() where Qt 5 has posF(); both go through pixelPosition(), so updateCursor()
// gets the same kind of point from either.
QPoint hoverPosition(const QHoverEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return pixelPosition(event->position());
#else
    return pixelPosition(event->posF());
#endif
}

} // namespace

// ---- private half ----------------------------------------------------------------------------

GradientEditorPrivate::KeyAction GradientEditorPrivate::keyAction(const QKeyEvent *event)
{
    // The keypad's keys count as the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Each flag asks for exactly that set of modifiers, so Ctrl+Shift+Left sets none of the three
    // and falls through to an empty KeyAction.
    const bool plain = mods == Qt::NoModifier;
    const bool shift = mods == Qt::ShiftModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const double step = shift ? fineStep : coarseStep;
    switch (event->key()) {
    case Qt::Key_Left:
        if (ctrl)
            return {Action::PreviousNode};
        return plain || shift ? KeyAction {Action::MoveLeft, step} : KeyAction {};
    case Qt::Key_Right:
        if (ctrl)
            return {Action::NextNode};
        return plain || shift ? KeyAction {Action::MoveRight, step} : KeyAction {};
    case Qt::Key_Up:
        if (ctrl)
            return {Action::ChannelAbove};
        return plain || shift ? KeyAction {Action::MoveUp, step} : KeyAction {};
    case Qt::Key_Down:
        if (ctrl)
            return {Action::ChannelBelow};
        return plain || shift ? KeyAction {Action::MoveDown, step} : KeyAction {};
    case Qt::Key_Home:
        return plain ? KeyAction {Action::FirstNode} : KeyAction {};
    case Qt::Key_End:
        return plain ? KeyAction {Action::LastNode} : KeyAction {};
    case Qt::Key_Insert:
        return plain ? KeyAction {Action::Insert} : KeyAction {};
    case Qt::Key_Plus:
        // Shift is how most layouts type "+".
        return plain || shift ? KeyAction {Action::Insert} : KeyAction {};
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return plain ? KeyAction {Action::Delete} : KeyAction {};
    case Qt::Key_Escape:
        return plain ? KeyAction {Action::Cancel} : KeyAction {};
    // Key_Enter is the keypad's key and arrives with KeypadModifier, which is masked out above;
    // otherwise it would not count as plain.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return plain ? KeyAction {Action::PickColour} : KeyAction {};
    default:
        return {};
    }
}

// Tests against the shown channels, so a node of the alpha curve stops being valid as soon as
// alpha is hidden, even though the curve still has it. The pair (-1, -1) for no node is invalid
// too.
bool GradientEditorPrivate::validNode(int c, int k) const
{
    return c >= 0 && c < q->channelCount() && k >= 0 && k < q->nodeCount(c);
}

// Selects a node, or clears the selection when the pair is out of range. An unchanged pair returns
// early, so slots are not called for nothing. The fields are set before the signal goes out, so
// that a slot asking currentChannel() or currentNode() gets the new pair.
void GradientEditorPrivate::makeCurrent(int c, int k)
{
    if (!validNode(c, k)) {
        c = -1;
        k = -1;
    }
    if (c == channel && k == node)
        return;
    channel = c;
    node = k;
    q->update();
    Q_EMIT q->currentNodeChanged(c, k);
    announce();
}

// The selection is a bare pair of indexes, and the curves can be replaced or the alpha channel
// hidden without it being updated. Code about to index a curve with the pair calls this first; the
// selection is then cleared and the change signalled.
void GradientEditorPrivate::dropStaleNode()
{
    if (channel >= 0 && !validNode(channel, node))
        makeCurrent(-1, -1);
}

// The common end of an edit, called once the curve and the node index are both final, because the
// signal's slots and announce() read them. gradientChanged goes out for each edit, while
// scheduleEditing() leads to the rate-limited gradientEditing.
void GradientEditorPrivate::changed()
{
    q->update();
    Q_EMIT q->gradientChanged(q->getRGBnodes());
    announce();
    scheduleEditing();
}

// Carries out one key's action on the current node. keyPressEvent() calls it when no mouse button
// is held, and has already begun an interaction if the action edits.
void GradientEditorPrivate::run(const KeyAction &key)
{
    dropStaleNode();
    if (channel < 0) {
        // The first key that needs a current node only shows where the keys start.
        for (int c = 0; c < q->channelCount(); ++c) {
            if (q->nodeCount(c) > 0) {
                makeCurrent(c, 0);
                break;
            }
        }
        return;
    }

    // From here on channel and node name an existing node, since a stale pair was dropped and the
    // case of no selection has returned, so the accesses below need no further check.
    std::vector<Spline::Coord> &nodes = q->gradient.channels[channel].nodes;
    const std::size_t k = std::size_t(node);
    const int count = int(nodes.size());
    const Spline::Coord here = nodes[k];
    switch (key.action) {
    case Action::MoveLeft:
        moveNode(here.x - key.step, here.y);
        break;
    case Action::MoveRight:
        moveNode(here.x + key.step, here.y);
        break;
    case Action::MoveUp:
        // moveNode() does the clamping: from a value of 0.995 a coarse step asks for 1.005 and
        // ends at 1.0, and the next press changes nothing and emits nothing.
        moveNode(here.x, here.y + key.step);
        break;
    case Action::MoveDown:
        moveNode(here.x, here.y - key.step);
        break;
    case Action::PreviousNode:
        // Without the test, index -1 would make makeCurrent() clear the selection instead of
        // staying on the first node. NextNode needs its test for the same reason at the other end.
        if (node > 0)
            makeCurrent(channel, node - 1);
        break;
    case Action::NextNode:
        if (node + 1 < count)
            makeCurrent(channel, node + 1);
        break;
    case Action::FirstNode:
        makeCurrent(channel, 0);
        break;
    case Action::LastNode:
        makeCurrent(channel, count - 1);
        break;
    case Action::ChannelAbove:
    case Action::ChannelBelow: {
        // The nearest shown channel in that direction that has a node.
        const int direction = key.action == Action::ChannelAbove ? -1 : 1;
        // nearestNode() gives -1 for a channel without nodes, and the loop then goes on in the
        // same direction. If it runs out of channels, the selection stays where it was.
        for (int c = channel + direction; c >= 0 && c < q->channelCount(); c += direction) {
            const int nearest = q->nearestNode(c, here.x);
            if (nearest >= 0) {
                makeCurrent(c, nearest);
                break;
            }
        }
        break;
    }
    case Action::Insert: {
        // Midway to the next node, or to the previous one from the last; a single node goes
        // midway to the end of [0, 1] that lies farther away.
        double other;
        if (node + 1 < count)
            other = nodes[k + 1].x;
        else if (node > 0)
            other = nodes[k - 1].x;
        else
            other = here.x <= 0.5 ? 1.0 : 0.0;
        // With nodes at 0.2 and 0.6, either one being current gives 0.4. A single node at 0.3
        // takes 1.0 as the other end and gives 0.65.
        const double x = (here.x + other) / 2;
        Spline &curve = q->gradient.channels[channel];
        // The value is sampled before the node goes in, so the new node starts on the curve as it
        // was.
        const int inserted = curve.insertNode(x, sampledValue(curve, x));
        // With pinned ends, a curve that gets its second node gets end nodes as well, which can
        // shift the new node's index. The index that pinCurve() returns is therefore the one to
        // keep, not the one from insertNode().
        node = pinCurve(channel, inserted);
        // Signalled directly because makeCurrent() would stay silent when the index is unchanged.
        // Inserting before the last of three nodes puts the new node at index 2, where the old
        // current node was, yet it is a different node.
        Q_EMIT q->currentNodeChanged(channel, node);
        changed();
        break;
    }
    case Action::Delete:
        // Like a mouse drag, the keys never take a curve's last node, nor a pinned end.
        if (count < 2 || !deletable(channel, k))
            break;
        nodes.erase(nodes.begin() + std::ptrdiff_t(k));
        // count is still the size before the erase. Deleting node 2 of three leaves node 1 as the
        // last one; deleting an earlier node keeps the index, which now names the node that
        // followed.
        if (node >= count - 1)
            node = count - 2;
        // Sent even if the index stayed the same, since another node now sits there.
        Q_EMIT q->currentNodeChanged(channel, node);
        changed();
        break;
    case Action::PickColour:
        q->pickColorAt(here.x);
        break;
    // Cancel doesn't get this far, because keyPressEvent() handles it with cancelPress().
    case Action::None:
    case Action::Cancel:
        break;
    }
}

// Takes back a mouse press. The gradient is restored first, because makeCurrent() checks the old
// selection against the curves as they are at that moment; a node that exists in the restored
// curve alone would otherwise be refused and the selection cleared.
void GradientEditorPrivate::cancelPress()
{
    cancelDrag(pressGradient);
    makeCurrent(pressChannel, pressNode);
    restoreCursor();
    // makeCurrent() returns without announcing when the selection is the same, but the curves may
    // have changed back, so they are compared here as well.
    announce();
}

// The first box whose rectangle, widened by pickMargin, contains the point decides the answer. If
// no node of that channel is close enough, the result is an empty Hit and no later channel is
// tried, even where the widened boxes overlap.
GradientEditorPrivate::Hit GradientEditorPrivate::nodeAt(const QPoint &point) const
{
    for (int c = 0; c < q->channelCount(); ++c) {
        const QRect &r = q->channelRects[c];
        if (!grown(r, pickMargin).contains(point))
            continue;
        // findNode() works in the box's own coordinates, hence the subtraction of its top left
        // corner.
        const int k = q->gradient.channels[c].findNode(r.size(), point - r.topLeft(),
                                                       QSize(nodeTolerance, nodeTolerance));
        return k >= 0 ? Hit {c, k} : Hit {};
    }
    return {};
}

// The hit must name an existing node, as nothing is checked here. A rectangle from one point to
// itself is a single pixel, so the result measures 2 * nodeTolerance + 1 pixels each way, centred
// on the node.
QRect GradientEditorPrivate::grabArea(const Hit &hit) const
{
    const QRect &r = q->channelRects[hit.channel];
    const Spline::Coord &c = q->gradient.channels[hit.channel].nodes[std::size_t(hit.node)];
    const QPoint pixel(curveToBoxX(c.x, r.left(), r.width()),
                       curveToBoxY(c.y, r.top(), r.height()));
    return QRect(pixel, pixel)
        .adjusted(-nodeTolerance, -nodeTolerance, nodeTolerance, nodeTolerance);
}

QString GradientEditorPrivate::toolTip(const Hit &hit) const
{
    const Spline::Coord &c = q->gradient.channels[hit.channel].nodes[std::size_t(hit.node)];
    // Nodes are counted from 1 for the reader, so index 0 of a three-node curve reads "node 1 of
    // 3".
    return GradientEditor::tr("%1, node %2 of %3: %4 (x %5), value %6")
        .arg(q->channelName(hit.channel))
        .arg(hit.node + 1)
        .arg(q->nodeCount(hit.channel))
        .arg(curveNumber(q->toRange(c.x)), curveNumber(c.x), curveNumber(c.y));
}

void GradientEditorPrivate::updateCursor(const QPoint &point)
{
    // A drag counts once something is really held: a node in mode 1, or both ends of a segment in
    // mode 2. It then keeps the closed hand even where the pointer is no longer over a node.
    const bool dragging = (q->dragMode == 1 && q->activeChannel >= 0)
        || (q->dragMode == 2 && q->activeChannel >= 0 && q->segStart >= 0 && q->segEnd >= 0);
    if (!dragging && nodeAt(point).channel < 0) {
        restoreCursor();
        return;
    }
    // The host's cursor is saved once, when the hand first appears. Saving it on each call would
    // store the hand itself and lose the host's cursor. WA_SetCursor tells a cursor set on this
    // widget from one inherited from its parent.
    if (!showingCursor) {
        hadCursor = q->testAttribute(Qt::WA_SetCursor);
        hostCursor = q->cursor();
        showingCursor = true;
    }
    q->setCursor(dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

// May be called at any time: without a hand showing it does nothing, so a cursor the host has set
// is left alone. A cursor that was inherited before is unset rather than set, so that it goes on
// following the parent's.
void GradientEditorPrivate::restoreCursor()
{
    if (!showingCursor)
        return;
    showingCursor = false;
    if (hadCursor)
        q->setCursor(hostCursor);
    else
        q->unsetCursor();
}

QRect GradientEditorPrivate::channelBox(int c) const
{
    return q->channelRects[c];
}

QString GradientEditorPrivate::curveText(int c) const
{
    return q->gradient.channels[c].toString();
}

// Empty for a channel that doesn't hold the current node. Moving the selection from one channel to
// another thus changes the text of both, and announce() reports both.
QString GradientEditorPrivate::valueText(int c) const
{
    if (c != q->currentChannel())
        return QString();
    return curveNumber(q->currentNodeCoord().y);
}

// Three shown channels of two nodes each in RGB mode give "RGB colour model; Red 2 nodes, Green 2
// nodes, Blue 2 nodes". announce() compares this text, so adding or deleting a node, showing alpha
// or changing the model counts as a new description.
QString GradientEditorPrivate::description() const
{
    QStringList counts;
    for (int c = 0; c < q->channelCount(); ++c) {
        const int n = q->nodeCount(c);
        counts << (n == 1 ? GradientEditor::tr("%1 1 node").arg(q->channelName(c))
                          : GradientEditor::tr("%1 %2 nodes").arg(q->channelName(c)).arg(n));
    }
    const QString model = q->gradient.isHsv ? GradientEditor::tr("HSV colour model")
                                            : GradientEditor::tr("RGB colour model");
    return GradientEditor::tr("%1; %2").arg(model, counts.join(QStringLiteral(", ")));
}

// Collects what assistive technology is told about the editor, so that announce() can find the
// differences without each caller saying what it changed.
GradientEditorPrivate::Announced GradientEditorPrivate::snapshot() const
{
    Announced now;
    now.channel = q->currentChannel();
    now.node = q->currentNode();
    now.channels = q->channelCount();
    for (int c = 0; c < now.channels; ++c) {
        now.values[c] = valueText(c);
        now.curves[c] = curveText(c);
    }
    now.description = description();
    return now;
}

// Compares the present state with the one last announced and sends events just for the
// differences, so an extra call costs a comparison and reports nothing twice.
void GradientEditorPrivate::announce()
{
    const Announced now = snapshot();
    // The old state is copied and the new one stored before any event goes out. If handling an
    // event leads back here, the nested call then compares with the new state and doesn't repeat
    // the events.
    const Announced before = announced;
    announced = now;
    if (now.description != before.description) {
        QAccessibleEvent event(q, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    for (int c = 0; c < now.channels; ++c) {
        if (now.curves[c] != before.curves[c]) {
            QAccessibleEvent event(q, QAccessible::DescriptionChanged);
            // The child index is the channel's index. The event above, without a child, concerns
            // the editor as a whole.
            event.setChild(c);
            QAccessible::updateAccessibility(&event);
        }
        if (now.values[c] != before.values[c]) {
            QAccessibleValueChangeEvent event(q, now.values[c]);
            event.setChild(c);
            QAccessible::updateAccessibility(&event);
        }
    }
    // A focus event is right only while the editor really has the keyboard focus; focusInEvent()
    // covers the case where it gains it later. With no current node the child is -1, which in Qt
    // means the widget itself.
    if ((now.channel != before.channel || now.node != before.node) && q->hasFocus()) {
        QAccessibleEvent event(q, QAccessible::Focus);
        event.setChild(now.channel);
        QAccessible::updateAccessibility(&event);
    }
}

void GradientEditorPrivate::addFrameInputs(FrameInputs &in)
{
    // An axis that labels any range readably, and transparency shown over a checkerboard.
    in.readableAxis = true;
    in.checkerboard.cell = checkerboardCell;

    // Comes before channel and node are used as indexes below, since the curves may have changed
    // since the last event.
    dropStaleNode();
    in.histogram.counts = histogram;
    in.histogram.logScale = histogramLog;
    // The histogram is painted with or without focus; the frame and the node's highlight are for
    // the focused editor alone.
    if (!q->hasFocus())
        return;

    // The focus frame around the current node's box, or around all boxes while there is none.
    // Shown whenever the editor has the focus, also after a click: styles such as Fusion draw the
    // frame only after keyboard navigation, and the frame is what tells which channel the keys
    // edit.
    QRect box;
    if (channel >= 0) {
        box = q->channelRects[channel];
    } else {
        // Uniting a null rectangle with another gives that other one, so the empty start adds
        // nothing to the area.
        for (int c = 0; c < q->channelCount(); ++c)
            box |= q->channelRects[c];
    }
    FocusFrame &focus = in.focusFrame;
    // Has to come first, as initFrom() fills in the state and the rectangle from the widget and
    // would overwrite the two set below.
    focus.option.initFrom(q);
    focus.option.state |= QStyle::State_KeyboardFocusChange;
    focus.option.rect = grown(box, focusFrameMargin);
    focus.option.backgroundColor = q->palette().color(QPalette::Window);
    focus.style = q->style();
    focus.widget = q;
    focus.channel = channel;
    focus.ringColour = q->palette().color(QPalette::Highlight);
    focus.pen = QPen(q->palette().brush(q->foregroundRole()), 1);
    focus.background = q->palette().brush(q->backgroundRole());
    focus.font = q->font();

    // The current node, but not while the mouse holds it out of its curve.
    if (channel < 0
        || (q->dragMode == 1 && q->nodeDetached && q->activeChannel == channel
            && q->activeNode == node))
        return;
    in.highlight = {channel, node, q->palette().color(QPalette::Highlight)};
}

// ---- the widget ------------------------------------------------------------------------------

void GradientEditor::setHistogram(const QVector<double> &counts)
{
    GradientEditorPrivate *d = GradientEditorPrivate::get(this);
    d->histogram.assign(counts.cbegin(), counts.cend());
    update();
}

void GradientEditor::clearHistogram()
{
    setHistogram({});
}

QVector<double> GradientEditor::histogram() const
{
    const std::vector<double> &counts = GradientEditorPrivate::get(this)->histogram;
    return QVector<double>(counts.cbegin(), counts.cend());
}

bool GradientEditor::histogramLogScale() const
{
    return GradientEditorPrivate::get(this)->histogramLog;
}

void GradientEditor::setHistogramLogScale(bool logScale)
{
    GradientEditorPrivate::get(this)->histogramLog = logScale;
    update();
}

GradientEditor::GradientEditor(QWidget *parent, const char *name, const QString &gradientText,
                               double lower, double upper)
    : GradientWidget(*new GradientEditorPrivate, parent, name, gradientText, lower, upper)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    // The private half is created before the editor's own constructor body runs, so it gets its
    // pointer back here, ahead of the timer and of snapshot(), which both work through it.
    d->q = this;
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt send the hover events that event() turns into the hand cursor, also while no button
    // is down.
    setAttribute(Qt::WA_Hover);
    setStatusTip(GradientEditorPrivate::gestureTip());
    // One frame at 60 Hz: gradientEditing comes at most this often.
    d->frameTimer.setSingleShot(true);
    d->frameTimer.setInterval(16);
    QObject::connect(&d->frameTimer, &QTimer::timeout, this, [d] { d->sendEditing(); });
    installGradientEditorAccessibility();
    // The starting state counts as already announced. Without it the first change would be
    // compared with an empty state and every channel would be reported.
    d->announced = d->snapshot();
}

GradientEditor::~GradientEditor() = default;

// Being const, this cannot drop a stale selection, so it checks the pair and answers -1 while the
// fields still hold the old indexes. currentNode() does the same, so the two agree.
int GradientEditor::currentChannel() const
{
    const GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    return d->validNode(d->channel, d->node) ? d->channel : -1;
}

int GradientEditor::currentNode() const
{
    const GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    return d->validNode(d->channel, d->node) ? d->node : -1;
}

Spline::Coord GradientEditor::currentNodeCoord() const
{
    const GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    if (!d->validNode(d->channel, d->node))
        return {};
    return gradient.channels[d->channel].nodes[std::size_t(d->node)];
}

// Moves the current node for the keys and for moveCurrentNode(). It emits gradientChanged through
// changed(); ending the interaction, and with it gradientEdited, is left to the caller.
bool GradientEditorPrivate::moveNode(double x, double y)
{
    dropStaleNode();
    if (channel < 0)
        return false;
    std::vector<Spline::Coord> &nodes = q->gradient.channels[channel].nodes;
    const std::size_t k = std::size_t(node);
    // A pinned end keeps its own x whatever was asked for. Other nodes are held between the limits
    // that their place in the curve gives, so the order of the nodes, and with it the current
    // index, stays valid.
    const double movedX = pinnedNode(channel, k)
        ? nodes[k].x
        : clampTo(x, VorlaQtGui::Detail::lowerBound(nodes, k),
                  VorlaQtGui::Detail::upperBound(nodes, k));
    const Spline::Coord moved {movedX, clampTo(y, 0.0, 1.0)};
    // Compared after clamping, so pushing a node against its limit counts as no change: no
    // repaint, no signal, and false for the caller.
    if (moved == nodes[k])
        return false;
    nodes[k] = moved;
    changed();
    return true;
}

bool GradientEditor::moveCurrentNode(double x, double y)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    // A full copy taken before the move, because editOnce() needs the earlier gradient to tell
    // whether the edit made a difference.
    const Gradient before = gradient;
    if (!d->moveNode(x, y))
        return false;
    d->editOnce(before);
    return true;
}

int GradientEditor::channelCount() const
{
    return GradientEditorPrivate::get(this)->shownChannels();
}

int GradientEditor::nodeCount(int channel) const
{
    // Accepts channel 3 even while alpha is hidden, unlike validNode(), which goes by the shown
    // channels.
    if (channel < 0 || channel > 3)
        return 0;
    return int(gradient.channels[channel].nodes.size());
}

int GradientEditor::nearestNode(int channel, double x) const
{
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < nodeCount(channel); ++i) {
        const double distance = std::fabs(gradient.channels[channel].nodes[std::size_t(i)].x - x);
        // The strict comparison keeps the first of two equally near nodes: for nodes at 0.25 and
        // 0.75, x = 0.5 gives index 0. For an invalid channel nodeCount() is 0, the loop doesn't
        // run and -1 is returned.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QString GradientEditor::channelName(int channel) const
{
    switch (channel) {
    case 0:
        return gradient.isHsv ? tr("Hue") : tr("Red");
    case 1:
        return gradient.isHsv ? tr("Saturation") : tr("Green");
    case 2:
        return gradient.isHsv ? tr("Value") : tr("Blue");
    case 3:
        return tr("Alpha");
    default:
        return QString();
    }
}

double GradientEditor::toRange(double x) const
{
    return rangeValue(realMin, realMax, x);
}

double GradientEditor::fromRange(double value) const
{
    return rangePosition(realMin, realMax, value);
}

bool GradientEditor::usableBounds(double lower, double upper)
{
    // The widget's widening of equal bounds, then the span that both mappings divide or multiply
    // by.
    const double widened = upper == lower ? lower + 1.0 : upper;
    // Two finite bounds can still have an unusable span: -1e308 and 1e308 overflow to infinity.
    // Equal bounds of 1e300 fail as well, because adding 1.0 changes nothing at that size and the
    // span stays 0.
    const double span = widened - lower;
    return std::isfinite(lower) && std::isfinite(widened) && std::isfinite(span) && span != 0;
}

void GradientEditor::setLowerBound(double lower)
{
    if (usableBounds(lower, realMax))
        setBounds(lower, realMax);
}

void GradientEditor::setUpperBound(double upper)
{
    if (usableBounds(realMin, upper))
        setBounds(realMin, upper);
}

void GradientEditor::setGradientText(const QString &text)
{
    setGradient(text);
    update();
}

void GradientEditor::setCurrentNode(int channel, int node)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    d->makeCurrent(channel, node);
}

bool GradientEditor::event(QEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        d->updateCursor(hoverPosition(static_cast<QHoverEvent *>(event)));
        break;
    case QEvent::HoverLeave:
        // While a button is held the drag goes on outside the widget, so the hand stays.
        if (!d->buttonHeld)
            d->restoreCursor();
        break;
    case QEvent::ToolTip: {
        auto *help = static_cast<QHelpEvent *>(event);
        const GradientEditorPrivate::Hit hit = d->nodeAt(help->pos());
        if (hit.channel < 0) {
            if (!toolTip().isEmpty())
                break; // the host's tool tip
            // Over empty box space: what the mouse does there.
            for (int c = 0; c < channelCount(); ++c) {
                if (channelRects[c].contains(help->pos())) {
                    // Passing the box as the rectangle keeps the tip up while the mouse stays
                    // within that box.
                    QToolTip::showText(help->globalPos(), GradientEditorPrivate::gestureTip(), this,
                                       channelRects[c]);
                    return true;
                }
            }
            break;
        }
        // The tip goes when the mouse leaves the area in which a press grabs the node.
        QToolTip::showText(help->globalPos(), d->toolTip(hit), this, d->grabArea(hit));
        return true;
    }
    case QEvent::ShortcutOverride: {
        // The editor's keys go to the editor, not to a shortcut of the window.
        auto *key = static_cast<QKeyEvent *>(event);
        const GradientEditorPrivate::Action action = GradientEditorPrivate::keyAction(key).action;
        // Accepting a ShortcutOverride makes Qt deliver the key as an ordinary key press instead
        // of triggering a shortcut. Escape is claimed just while a button is held, so that at
        // other times it can still close a dialog, for example. keyPressEvent() applies the same
        // test, and the two must stay in step.
        if (action != GradientEditorPrivate::Action::None
            && (action != GradientEditorPrivate::Action::Cancel || d->buttonHeld)) {
            event->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return GradientWidget::event(event);
}

void GradientEditor::keyPressEvent(QKeyEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    const GradientEditorPrivate::KeyAction key = GradientEditorPrivate::keyAction(event);
    if (key.action == GradientEditorPrivate::Action::None
        || (key.action == GradientEditorPrivate::Action::Cancel && !d->buttonHeld)) {
        GradientWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (key.action == GradientEditorPrivate::Action::Cancel) {
        d->cancelPress();
    } else if (!d->buttonHeld) { // the keys don't edit under a drag
        // A key's press begins an interaction that its release ends; the repeats of a held key
        // belong to it.
        const bool edits = key.action == GradientEditorPrivate::Action::MoveLeft
            || key.action == GradientEditorPrivate::Action::MoveRight
            || key.action == GradientEditorPrivate::Action::MoveUp
            || key.action == GradientEditorPrivate::Action::MoveDown
            || key.action == GradientEditorPrivate::Action::Insert
            || key.action == GradientEditorPrivate::Action::Delete;
        // Selecting a node or opening the colour dialog begins no interaction. A repeat joins the
        // one already open; if none is open, as after focusOutEvent() ended it with the key still
        // down, the repeat begins a new one.
        if (edits && !(event->isAutoRepeat() && d->keyInteraction)) {
            d->beginInteraction();
            d->keyInteraction = true;
        }
        // Runs after beginInteraction(), since gradientEdited depends on how the gradient looked
        // before the interaction's first change.
        d->run(key);
    }
}

void GradientEditor::keyReleaseEvent(QKeyEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    // A held key can also produce release events marked as auto-repeat between its repeated
    // presses. Ending on those would split one long move into many interactions, each with its own
    // gradientEdited.
    if (!event->isAutoRepeat() && d->keyInteraction)
        d->endInteraction();
    GradientWidget::keyReleaseEvent(event);
}

void GradientEditor::paintEvent(QPaintEvent *event)
{
    // The widget's paint, with the editor's parts of the frame (GradientEditorPrivate::
    // addFrameInputs).
    GradientWidget::paintEvent(event);
}

void GradientEditor::focusInEvent(QFocusEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    GradientWidget::focusInEvent(event);
    // Needed before the channel is reported below, as the curves may have changed while the focus
    // was elsewhere.
    d->dropStaleNode();
    update();
    // announce() sends a focus event when the selection changes, not when the focus arrives, so
    // the current channel is reported here.
    if (d->channel >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(d->channel);
        QAccessible::updateAccessibility(&focus);
    }
}

void GradientEditor::focusOutEvent(QFocusEvent *event)
{
    GradientEditorPrivate *const d = GradientEditorPrivate::get(this);
    // A held key's release goes elsewhere now.
    if (d->keyInteraction)
        d->endInteraction();
    GradientWidget::focusOutEvent(event);
    // Takes away the focus frame and the highlight, which addFrameInputs() leaves out without the
    // focus.
    update();
}
