// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "analysispanel.h"

#include "plotparts.h"

#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QStaticText>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace VorlaQtGui;

namespace {

// Two stretches this close (one step of a 256-entry table) count as one.
const double mergeGap = 1.0 / 255 + 1e-9;

// A range shorter than 1e-9 counts as a single point and reads "at x"; a longer one reads "over x
// to y". The bounds go to positionText, so the texts follow the value range.
QString stretch(const MapRange &r, double lower, double upper)
{
    return r.to - r.from < 1e-9
        ? QStringLiteral("at %1").arg(positionText(r.from, lower, upper))
        : QStringLiteral("over %1 to %2")
              .arg(positionText(r.from, lower, upper), positionText(r.to, lower, upper));
}

// Takes the deficiency's index, in the order of the analysis's cvd array; a value other than 0 or
// 1 gives the third title.
QString deficiencyTitle(int kind)
{
    switch (kind) {
    case 0:
        return AnalysisPanel::tr("Protanopia");
    case 1:
        return AnalysisPanel::tr("Deuteranopia");
    default:
        return AnalysisPanel::tr("Tritanopia");
    }
}

// What a deficiency's strip shows, for its tool tip.
QString deficiencyToolTip(int kind, int percent)
{
    static const char *const cones[]
        = {"long-wavelength (red)", "medium-wavelength (green)", "short-wavelength (blue)"};
    // The first arg call fills %1 and %2 together and the second fills %3. The percent signs
    // followed by a space are no place markers and stay as they are.
    return AnalysisPanel::tr("%1: the map as seen with anomalous %2 cones at %3 % severity "
                             "(100 % is the missing cone), simulated after Machado, Oliveira "
                             "and Fernandes (2009).")
        .arg(deficiencyTitle(kind), QLatin1String(cones[std::clamp(kind, 0, 2)]))
        .arg(percent);
}

// A stretch with the kinds of dead zone found in it (bit 0 equal entries, bit 1 slow steps).
struct Zone
{
    // In a merged zone, from the earliest start to the furthest end of the zones joined in it.
    MapRange range;
    int kinds;
};

// The dead zones of a summary, sorted, overlapping and neighbouring ones merged.
std::vector<Zone> mergedZones(const MapSummary &s)
{
    // Sorts by start and then joins each zone to the last merged one if it begins within mergeGap
    // of its end. For example, an equal run 0.10 .. 0.20 and a slow stretch 0.203 .. 0.30 become
    // one zone 0.10 .. 0.30 with kinds 1 | 2 = 3. Because of the sort, a look at the last merged
    // zone is enough.
    std::vector<Zone> zones;
    for (const MapRange &r : s.equalRuns)
        zones.push_back({r, 1});
    for (const MapRange &r : s.slowStretches)
        zones.push_back({r, 2});
    std::sort(zones.begin(), zones.end(),
              [](const Zone &a, const Zone &b) { return a.range.from < b.range.from; });
    std::vector<Zone> merged;
    for (const Zone &z : zones) {
        if (!merged.empty() && z.range.from <= merged.back().range.to + mergeGap) {
            // The later zone may end first: 0.1 .. 0.5 followed by 0.2 .. 0.3 must keep its end at
            // 0.5.
            merged.back().range.to = std::max(merged.back().range.to, z.range.to);
            merged.back().kinds |= z.kinds;
        } else {
            merged.push_back(z);
        }
    }
    return merged;
}

// True if a single zone covers the whole range, with 1e-9 of slack for rounding at both ends. A
// range that merely overlaps a zone, or is covered by two of them together, does not count.
bool inside(const MapRange &r, const std::vector<Zone> &zones)
{
    for (const Zone &z : zones) {
        if (r.from >= z.range.from - 1e-9 && r.to <= z.range.to + 1e-9)
            return true;
    }
    return false;
}

} // namespace

// Lists the dead zones first, then the turns of lightness, then what each deficiency adds. The
// panel fills its list in this order and uses a row's number as the index here, so the two must
// stay in step. Without data, the dead zones carry no share.
QVector<AnalysisWarning> analysisWarnings(const MapAnalysis &analysis, double lower, double upper,
                                          const DataShares *data)
{
    QVector<AnalysisWarning> warnings;
    // Used twice: for the dead zone warnings, and further down to leave out deficiency zones that
    // the map already has.
    const std::vector<Zone> mapZones = mergedZones(analysis.summary);
    std::vector<double> shares;
    if (data) {
        std::vector<MapRange> stretches;
        for (const Zone &z : mapZones)
            stretches.push_back(z.range);
        // One share per zone, in the order of mapZones; the loop below relies on that to find a
        // zone's share.
        shares = data->fractions(stretches);
    }
    for (const Zone &z : mapZones) {
        AnalysisWarning w;
        w.kind = AnalysisWarning::DeadZone;
        w.range = z.range;
        const QString why = z.kinds == 1 ? AnalysisPanel::tr("equal 8-bit colours")
            : z.kinds == 2               ? AnalysisPanel::tr("the colour barely changes")
                           : AnalysisPanel::tr("equal 8-bit colours, the colour barely changes");
        w.text = AnalysisPanel::tr("Dead zone %1: %2").arg(stretch(z.range, lower, upper), why);
        if (!shares.empty()) {
            // The loop variable refers into mapZones, so its address gives its index; a copy in
            // the loop would break this. The share becomes a percentage: 0.0004 is 0.04 and reads
            // "< 0.1 %", 0.006 reads "0.6 %", and 0.123 reads "12 %".
            const double share = shares[std::size_t(&z - mapZones.data())] * 100;
            // One decimal below 1 %, and a share too small for it said to be so: a nonzero
            // share never reads as 0.
            w.text += share > 0 && share < 0.05
                ? AnalysisPanel::tr(" (< 0.1 % of the data)")
                : AnalysisPanel::tr(" (%1 % of the data)")
                      .arg(QString::number(share, 'f', share > 0 && share < 1 ? 1 : 0));
        }
        warnings.append(w);
    }
    for (const MapRange &r : analysis.summary.lightnessTurns) {
        AnalysisWarning w;
        w.kind = AnalysisWarning::LightnessTurn;
        w.range = r;
        w.text = AnalysisPanel::tr("Lightness turns %1").arg(stretch(r, lower, upper));
        warnings.append(w);
    }
    // Rounded, not truncated: 0.29 * 100 comes out just below 29 as a double, and a plain
    // conversion would show 28.
    const int percent = int(std::lround(analysis.cvdSeverity * 100));
    for (int k = 0; k < deficiencyCount; ++k) {
        for (const Zone &z : mergedZones(analysis.cvd[std::size_t(k)].summary)) {
            // A stretch that is dead in the map itself has its warning already; what remains are
            // steps lost through the deficiency. A zone that reaches beyond the map's zone is
            // still reported, with its whole range.
            if (inside(z.range, mapZones))
                continue;
            AnalysisWarning w;
            w.kind = AnalysisWarning::VanishingSteps;
            w.deficiency = k;
            w.range = z.range;
            w.text = AnalysisPanel::tr("%1 (%2 %): steps vanish %3")
                         .arg(deficiencyTitle(k))
                         .arg(percent)
                         .arg(stretch(z.range, lower, upper));
            warnings.append(w);
        }
    }
    return warnings;
}

// ---- the plots and strips --------------------------------------------------------------------

// The rows of the view, from the top: the lightness plot and its axis, the step plot and its axis,
// and five strips.
struct Layout
{
    // Computes the rows from the font's height, each from the ones above, so the order of the
    // assignments matters. With a height of 15, the step plot starts at 6 + 64 + 20 + 4 = 94 and
    // ends at 132, the strips start at 156 with a pitch of 14 and end at 224, and the view is 230
    // high.
    explicit Layout(const QFontMetrics &fm)
        : axisHeight(fm.height() + 5)
        , stripHeight(std::max(10, fm.height() - 3))
    {
        stepTop = lightBottom() + axisHeight + 4;
        stripTop = stepBottom() + axisHeight + 4;
        stripPitch = stripHeight + 2;
        // Five pitches less the gap of 2 that would follow the last strip.
        stripsBottom = stripTop + 5 * stripPitch - 2;
        height = stripsBottom + 6;
    }
    int lightBottom() const { return lightTop + lightHeight; }
    int stepBottom() const { return stepTop + stepHeight; }
    // Whether row y lies in one of the two plots.
    bool inPlot(int y) const
    {
        return (y >= lightTop && y <= lightBottom()) || (y >= stepTop && y <= stepBottom());
    }

    int axisHeight; // the ticks and labels under a plot
    int lightTop = 6;
    int lightHeight = 64;
    int stepTop;
    int stepHeight = 38;
    int stripTop;
    int stripHeight;
    int stripPitch;
    int stripsBottom;
    int height;
};

class AnalysisView : public QWidget
{
public:
    explicit AnalysisView(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("analysisView"));
        // The smaller font must be set before the minimum height is taken, since Layout measures
        // the view's current font.
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.9);
        setFont(small);
        setMinimumHeight(Layout(fontMetrics()).height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Without tracking, move events would come with a button held down only, and the read-out
        // would not follow a plain hover.
        setMouseTracking(true);
    }

    // The findings and strips come from analysis, the plots and the read-out from plotted.
    void setAnalysis(const MapAnalysis *analysis, const MapProfile *plotted,
                     const QVector<AnalysisWarning> *warnings, double lower, double upper)
    {
        // Only the pointers are kept, so what they point to must outlive its use in later paints.
        // The panel passes its own members and calls this again after each analysis.
        m_analysis = analysis;
        m_plotted = plotted;
        m_warnings = warnings;
        m_lower = lower;
        m_upper = upper;
        update();
    }
    void mark(const MapRange &range)
    {
        // A range whose from is greater than its to marks nothing.
        m_marked = range;
        update();
    }
    MapRange marked() const { return m_marked; }
    // The editor whose box columns the plots share.
    void alignWith(GradientEditor *editor)
    {
        m_editor = editor;
        update();
    }

    // The plots' columns: the editor's box columns when it is shown beside the view, else the
    // view's own, leaving room for the labels on the right.
    PlotColumns columns() const;
    // The labels of the plots' axes, as the next paint draws them.
    QVector<PlotLabel> axisLabels() const;
    // The read-out under the mouse; nothing while the mouse is over no plot.
    std::optional<PlotReadout> readout() const;

    QSize sizeHint() const override { return QSize(520, Layout(fontMetrics()).height); }

protected:
    void paintEvent(QPaintEvent *) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override
    {
        hover(event->pos());
        QWidget::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        hover(QPoint(-1, -1));
        QWidget::leaveEvent(event);
    }

private:
    // Uses the columns stored by the last paintEvent, so it is meant for drawing code that runs
    // after they are set.
    double xOf(double position) const { return m_left + position * (m_right - m_left); }
    void hover(const QPoint &at);
    // The width of the labels right of the plots, and that of their vertical axes' numbers.
    int labelWidth() const;
    int numberWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("0.0000")); }
    double stepTop() const
    {
        // The value at the top of the step plot: a tenth above the largest step, so a largest step
        // of 2.0 gives 2.2. The floor of 1e-9 keeps a map of one colour, whose steps are all 0,
        // from causing a division by zero in the scale.
        return m_plotted ? std::max(1e-9, m_plotted->largestStep.deltaE * 1.1) : 1.0;
    }
    void band(QPainter &p, const MapRange &r, int top, int height, const QColor &colour) const;
    void strip(QPainter &p, int top, int height, const QString &label,
               const std::vector<ColorTriple> *colours, const std::vector<double> *greys);
    void drawReadout(QPainter &p, const Layout &layout, const PlotReadout &readout) const;
    // Draws a line of text in box, aligned (left or centred across, top or centred down) as
    // drawText would place it; the laid-out texts are kept from paint to paint.
    void drawLabel(QPainter &p, const QRect &box, Qt::Alignment alignment,
                   const QString &line) const;

    // Not owned, and null until the first setAnalysis; paintEvent, event and readout check for
    // that.
    const MapAnalysis *m_analysis = nullptr;
    const MapProfile *m_plotted = nullptr;
    const QVector<AnalysisWarning> *m_warnings = nullptr;
    // Becomes null by itself when the editor is destroyed; columns and axisLabels then fall back
    // to the view's own margins and font.
    QPointer<GradientEditor> m_editor;
    double m_lower = 0;
    double m_upper = 1;
    // From beyond to: no range is marked at first.
    MapRange m_marked {1, 0};
    // The labels of the positions under a plot (at row 0), kept while their columns, range and
    // font stay.
    struct Positions
    {
        bool valid = false;
        PlotColumns columns;
        double lower = 0;
        double upper = 0;
        QFont font;
        QVector<PlotLabel> labels;
    };
    mutable Positions m_positions;
    // The texts drawn, laid out in the font of the last paint.
    mutable QHash<QString, QStaticText> m_texts;
    // The cached texts belong to this font; drawLabel drops them once the painter's font differs.
    mutable QFont m_textFont;
    // The mouse's column over a plot; -1 when it is over none.
    int m_hover = -1;
    // The left and right columns of the current paint, which xOf, band, strip and drawReadout read
    // instead of working them out again.
    double m_left = 0;
    double m_right = 0;
};

// Measured with 100%, the widest severity, so that the plots keep their width while the severity
// slider moves.
int AnalysisView::labelWidth() const
{
    const QFontMetrics fm = fontMetrics();
    int width = fm.horizontalAdvance(AnalysisPanel::tr("Lightness"));
    for (int k = 0; k < deficiencyCount; ++k)
        width = std::max(width,
                         fm.horizontalAdvance(QStringLiteral("%1 100%").arg(deficiencyTitle(k))));
    return width;
}

PlotColumns AnalysisView::columns() const
{
    // The editor's columns are not used if the editor is gone, if editorColumns finds none, or if
    // they are less than 16 pixels apart; the view then sets its own.
    if (m_editor) {
        const std::optional<PlotColumns> aligned = editorColumns(*m_editor, *this);
        if (aligned && aligned->right - aligned->left >= 16)
            return *aligned;
    }
    return PlotColumns {8, width() - (numberWidth() + labelWidth() + 20)};
}

QVector<PlotLabel> AnalysisView::axisLabels() const
{
    const Layout layout(fontMetrics());
    const PlotColumns c = columns();
    // The numbers of the vertical axes start right of the plot. paintEvent tells them from the
    // position labels by that, so they must stay beyond the right column.
    const int numbers = c.right + 6;
    // Positions are numbered as the editor numbers them: measured in its font, they get its steps.
    // They change with the columns and the range only, not with the gradient: kept between paints.
    const QFont positionFont = m_editor ? m_editor->font() : font();
    Positions &kept = m_positions;
    if (!kept.valid || kept.columns.left != c.left || kept.columns.right != c.right
        || kept.lower != m_lower || kept.upper != m_upper || kept.font != positionFont) {
        kept = Positions {
            true,         c,
            m_lower,      m_upper,
            positionFont, horizontalAxisLabels(c, 0, m_lower, m_upper, QFontMetrics(positionFont))};
    }
    // The kept labels lie at row 0; each plot gets its own copy, moved down to its axis. Only the
    // rectangle moves, as the tick of a position label is a column and both plots share their
    // columns.
    const auto under = [&kept](int top) {
        QVector<PlotLabel> labels = kept.labels;
        for (PlotLabel &label : labels)
            label.rect.translate(0, top);
        return labels;
    };
    QVector<PlotLabel> labels;
    labels
        += verticalAxisLabels(layout.lightTop, layout.lightBottom(), 100, numbers, fontMetrics());
    labels += under(layout.lightBottom() + 4);
    // The top of this axis follows the largest step, so its labels are made anew at each call and
    // not kept with the positions.
    labels += verticalAxisLabels(layout.stepTop, layout.stepBottom(), stepTop(), numbers,
                                 fontMetrics());
    labels += under(layout.stepBottom() + 4);
    return labels;
}

// Worked out from the stored column at each call, so the read-out follows a change of gradient or
// range even while the mouse rests.
std::optional<PlotReadout> AnalysisView::readout() const
{
    if (m_hover < 0 || !m_plotted)
        return std::nullopt;
    return plotReadout(*m_plotted, columns().positionAt(m_hover), m_lower, m_upper);
}

void AnalysisView::hover(const QPoint &at)
{
    // The row must lie in a plot and the column between the plots' ends; otherwise the hover ends.
    // leaveEvent passes (-1, -1), which lies above the first plot and so has the same effect.
    const int x = Layout(fontMetrics()).inPlot(at.y()) && columns().contains(at.x()) ? at.x() : -1;
    // Moving up or down within a plot keeps the column and causes no repaint.
    if (x != m_hover) {
        m_hover = x;
        update();
    }
}

// Shows tool tips for the three deficiency strips and passes other events on to QWidget, as it
// does tool tips asked for before there is an analysis.
bool AnalysisView::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_analysis)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const Layout layout(fontMetrics());
    // The first two strips, the map and its greyscale, have no tool tip, hence the - 2. With
    // strips from row 156 and a pitch of 14, row 190 gives 34 / 14 = 2 and so deficiency 0, while
    // row 160 gives -2 and no tip.
    const int row = help->pos().y() >= layout.stripTop
        ? (help->pos().y() - layout.stripTop) / layout.stripPitch - 2
        : -1;
    if (row >= 0 && row < deficiencyCount && help->pos().y() < layout.stripsBottom) {
        QToolTip::showText(help->globalPos(),
                           deficiencyToolTip(row, int(std::lround(m_analysis->cvdSeverity * 100))),
                           this);
    } else {
        // A tip still open from a strip would otherwise stay while the mouse is elsewhere on the
        // view.
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

// Widens the range by a pixel on each side, so that a single point, whose ends fall on the same
// column, still shows as a band 2 pixels wide.
void AnalysisView::band(QPainter &p, const MapRange &r, int top, int height,
                        const QColor &colour) const
{
    const double x0 = xOf(r.from), x1 = xOf(r.to);
    p.fillRect(QRectF(x0 - 1, top, std::max(2.0, x1 - x0 + 2), height), colour);
}

// Draws a label and, left of it, one row of colours. Either colours or greys must be given; greys
// is read only if colours is null. The vector needs one value in 0 .. 1 for each entry of the
// analysis, as the index runs over that count.
void AnalysisView::strip(QPainter &p, int top, int height, const QString &label,
                         const std::vector<ColorTriple> *colours, const std::vector<double> *greys)
{
    p.setPen(palette().color(QPalette::WindowText));
    drawLabel(p, QRect(int(m_right) + 8, top, labelWidth() + numberWidth() + 8, height),
              Qt::AlignLeft | Qt::AlignVCenter, label);
    // The right column belongs to the strip too: columns 8 to 263 make 256 pixels.
    const int width = int(m_right - m_left) + 1;
    const int n = m_analysis->entries();
    if (width < 1 || n < 1)
        return;
    // One pixel high: the colours vary across only, and drawImage stretches the row to the strip's
    // height.
    QImage row(width, 1, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // Picks the nearest entry, the first pixel showing the first entry and the last pixel the
        // last. With 511 pixels and 256 entries, pixel 255 gives 127.5 and so entry 128. The max
        // keeps a strip of one pixel from dividing by zero.
        const std::size_t i
            = std::size_t(std::lround(double(x) / std::max(1, width - 1) * (n - 1)));
        int r, g, b;
        if (colours) {
            const ColorTriple &c = (*colours)[i];
            r = int(std::lround(c[0] * 255));
            g = int(std::lround(c[1] * 255));
            b = int(std::lround(c[2] * 255));
        } else {
            r = g = b = int(std::lround((*greys)[i] * 255));
        }
        row.setPixel(x, 0, qRgb(r, g, b));
    }
    p.drawImage(QRect(int(m_left), top, width, height), row);
}

void AnalysisView::drawLabel(QPainter &p, const QRect &box, Qt::Alignment alignment,
                             const QString &line) const
{
    // The labels change with the range and the columns, the step axis's top at every edit; a
    // few hundred texts at most are kept.
    if (p.font() != m_textFont || m_texts.size() > 256) {
        m_texts.clear();
        m_textFont = p.font();
    }
    // The text alone is the key, which suffices because the cache holds one font at a time. The
    // pen is no part of it: the same text can be drawn in another colour.
    auto known = m_texts.find(line);
    if (known == m_texts.end()) {
        QStaticText laid(line);
        // Set explicitly, as by default QStaticText would guess from the content whether a text is
        // rich text.
        laid.setTextFormat(Qt::PlainText);
        // Laid out here in the painter's font, so that size() below measures what will be drawn.
        laid.prepare(QTransform(), p.font());
        known = m_texts.insert(line, laid);
    }
    const QSizeF size = known->size();
    // A text wider than its box gets a negative offset when centred and sticks out equally on both
    // sides; nothing is clipped to the box.
    const double x
        = alignment & Qt::AlignHCenter ? box.left() + (box.width() - size.width()) / 2 : box.left();
    const double y
        = alignment & Qt::AlignVCenter ? box.top() + (box.height() - size.height()) / 2 : box.top();
    p.drawStaticText(QPointF(x, y), *known);
}

void AnalysisView::drawReadout(QPainter &p, const Layout &layout, const PlotReadout &readout) const
{
    const QFontMetrics fm(font());
    const QColor text = palette().color(QPalette::ToolTipText);
    p.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::DashLine));
    // Runs from the lightness plot through the last strip, so the same position can be compared in
    // all of them.
    p.drawLine(m_hover, layout.lightTop, m_hover, layout.stripsBottom);
    // A swatch of the colour and the text, beside the line on the side with room.
    const int swatch = fm.height();
    const QSize size(swatch + 6 + fm.horizontalAdvance(readout.text) + 8, fm.height() + 4);
    // Right of the line if the box ends before the plot does, else left of it. With the mouse at
    // 250, a box 80 wide and the plot ending at 263, 256 + 80 is too far, so the box starts at 250
    // - 6 - 80 = 164. It never starts left of the view.
    int left = m_hover + 6;
    if (left + size.width() > int(m_right))
        left = std::max(0, m_hover - 6 - size.width());
    const QRect box(QPoint(left, layout.lightTop + 2), size);
    p.fillRect(box, palette().color(QPalette::ToolTipBase));
    p.setPen(QPen(palette().color(QPalette::Mid), 0));
    // drawRect with a thin pen reaches one pixel beyond the rectangle's width and height; the
    // adjustment keeps the frame on the filled box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    const QRect swatchRect(box.left() + 3, box.top() + 2, swatch, swatch);
    p.fillRect(swatchRect, readout.colour);
    p.drawRect(swatchRect.adjusted(0, 0, -1, -1));
    p.setPen(text);
    p.drawText(QRect(swatchRect.right() + 5, box.top(), box.width() - swatch - 8, box.height()),
               Qt::AlignLeft | Qt::AlignVCenter, readout.text);
}

void AnalysisView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // Fewer than two entries have no step, and the positions i / (n - 1) would divide by zero. The
    // background is filled before this, so the view is left blank.
    if (!m_analysis || !m_plotted || m_analysis->entries() < 2 || m_plotted->entries() < 2)
        return;
    // The findings, the threshold and the strips are those of the 8-bit table; the curves those of
    // the unrounded colours, so that rounding draws no comb of spikes into a smooth map's steps.
    const MapAnalysis &a = *m_analysis;
    const MapProfile &plotted = *m_plotted;
    const int n = plotted.entries();
    const QFontMetrics fm(font());
    const PlotColumns columns = this->columns();
    // Must come before the first band, strip or xOf, which place everything by these two.
    m_left = columns.left;
    m_right = columns.right;
    const QColor text = palette().color(QPalette::WindowText);
    const QColor frame = palette().color(QPalette::Mid);
    const QColor lightnessColour = text;
    const QColor jColour(40, 110, 220);
    const QColor stepColour(30, 140, 90);
    const QColor deadColour(220, 40, 40, 70);
    const QColor turnColour(240, 150, 0, 110);

    // Dead zones of the map behind everything, the turns of lightness and the marked range.
    const Layout layout(fm);
    const int lightTop = layout.lightTop, lightHeight = layout.lightHeight,
              stepTop = layout.stepTop, stepHeight = layout.stepHeight, stripTop = layout.stripTop,
              stripHeight = layout.stripHeight, stripPitch = layout.stripPitch,
              stripsBottom = layout.stripsBottom;
    // The zones are drawn as found, not merged, so a stretch that is both equal and slow gets the
    // translucent colour twice and looks darker. These bands run down behind the strips; those of
    // the lightness turns stay within the lightness plot.
    for (const MapRange &r : a.summary.equalRuns)
        band(p, r, lightTop, stripsBottom - lightTop, deadColour);
    for (const MapRange &r : a.summary.slowStretches)
        band(p, r, lightTop, stripsBottom - lightTop, deadColour);
    for (const MapRange &r : a.summary.lightnessTurns)
        band(p, r, lightTop, lightHeight, turnColour);

    // The axes: ticks at the labels' centres, the numbers; the plots' names right of them.
    const QVector<PlotLabel> labels = axisLabels();
    p.setPen(QPen(frame, 0));
    // The tick of a vertical axis's label is a row, that of a position label a column. The
    // position ticks end just above their label's rectangle.
    for (const PlotLabel &label : labels) {
        if (label.rect.left() > m_right) // a number of a vertical axis
            p.drawLine(QPointF(m_right + 1, label.tick), QPointF(m_right + 3, label.tick));
        else
            p.drawLine(QPointF(label.tick, label.rect.top() - 3),
                       QPointF(label.tick, label.rect.top() - 1));
    }
    p.setPen(text);
    for (const PlotLabel &label : labels)
        drawLabel(p, label.rect, Qt::AlignCenter, label.text);
    // Leaves the width of the axis numbers free, so that the plots' names do not run into them.
    const int titles = int(m_right) + 6 + numberWidth() + 4;
    const int titleWidth = std::max(0, width() - titles);
    drawLabel(p, QRect(titles, lightTop, titleWidth, fm.height()), Qt::AlignLeft,
              AnalysisPanel::tr("Lightness"));
    p.setPen(lightnessColour);
    drawLabel(p, QRect(titles, lightTop + fm.height(), titleWidth, fm.height()), Qt::AlignLeft,
              QStringLiteral("— L*"));
    p.setPen(jColour);
    drawLabel(p, QRect(titles, lightTop + 2 * fm.height(), titleWidth, fm.height()), Qt::AlignLeft,
              QStringLiteral("- - J′"));
    p.setPen(text);
    drawLabel(p, QRect(titles, stepTop, titleWidth, fm.height()), Qt::AlignLeft,
              AnalysisPanel::tr("ΔE2000"));

    // Lightness: L* and J' against the position, 0 to 100.
    const QRectF lightBox(m_left, lightTop, m_right - m_left, lightHeight);
    p.setPen(QPen(frame, 0, Qt::DotLine));
    for (int level : {25, 50, 75}) {
        const double y = lightBox.bottom() - level / 100.0 * lightBox.height();
        p.drawLine(QPointF(m_left, y), QPointF(m_right, y));
    }
    p.setPen(QPen(frame, 0));
    p.drawRect(lightBox);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath lPath, jPath;
    for (int i = 0; i < n; ++i) {
        // The first entry falls on the left edge and the last on the right edge, whatever the
        // number of entries.
        const double x = xOf(double(i) / (n - 1));
        // Rows grow downwards, so the height is taken off the bottom: an L* of 50 lies halfway up
        // the box.
        const double yl
            = lightBox.bottom() - plotted.cielab[std::size_t(i)][0] / 100 * lightBox.height();
        // Capped at 100 so that the curve cannot leave the box at the top.
        const double yj = lightBox.bottom()
            - std::min(100.0, plotted.cam02ucs[std::size_t(i)][0]) / 100 * lightBox.height();
        if (i == 0) {
            lPath.moveTo(x, yl);
            jPath.moveTo(x, yj);
        } else {
            lPath.lineTo(x, yl);
            jPath.lineTo(x, yj);
        }
    }
    // One-pixel pens: the raster engine draws those antialiased lines itself, where a wider pen
    // goes through the general stroker and fill at about ten times the cost (half of a drag
    // step's time).
    p.setPen(QPen(lightnessColour, 1));
    p.drawPath(lPath);
    p.setPen(QPen(jColour, 1, Qt::DashLine));
    p.drawPath(jPath);

    // Steps: CIEDE2000 between neighbours, and the threshold of the slow dead zones.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF stepBox(m_left, stepTop, m_right - m_left, stepHeight);
    const double top = this->stepTop();
    p.setPen(QPen(frame, 0));
    p.drawRect(stepBox);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A staircase: step i is a level line from entry i to entry i + 1. The path starts and ends on
    // the bottom edge so that the fill covers the area under the stairs.
    QPainterPath stepPath;
    stepPath.moveTo(xOf(0), stepBox.bottom());
    for (int i = 0; i + 1 < n; ++i) {
        // The largest step reaches 1 / 1.1, about 91 %, of the box, thanks to the headroom in
        // stepTop().
        const double y
            = stepBox.bottom() - plotted.deltaE2000[std::size_t(i)] / top * stepBox.height();
        stepPath.lineTo(xOf(double(i) / (n - 1)), y);
        stepPath.lineTo(xOf(double(i + 1) / (n - 1)), y);
    }
    stepPath.lineTo(xOf(1), stepBox.bottom());
    p.fillPath(stepPath, QColor(stepColour.red(), stepColour.green(), stepColour.blue(), 90));
    p.setPen(QPen(stepColour, 1));
    p.drawPath(stepPath);
    p.setRenderHint(QPainter::Antialiasing, false);
    // A quarter of the table's median step: a median of 0.8 puts the line at 0.2, which with a top
    // of 2.2 lies about 3.5 pixels above the bottom. A threshold of 0 or one at or above the top
    // is not drawn, as it would lie on the edge or outside the box.
    const double threshold = a.summary.medianStep / 4;
    if (threshold > 0 && threshold < top) {
        const double y = stepBox.bottom() - threshold / top * stepBox.height();
        p.setPen(QPen(QColor(200, 30, 30), 0, Qt::DashLine));
        p.drawLine(QPointF(m_left, y), QPointF(m_right, y));
    }

    // The map, its greyscale and the map with each deficiency; under a deficiency's strip, the
    // stretches where its steps vanish.
    const int percent = int(std::lround(a.cvdSeverity * 100));
    strip(p, stripTop, stripHeight, AnalysisPanel::tr("Map"), &a.srgb, nullptr);
    strip(p, stripTop + stripPitch, stripHeight, AnalysisPanel::tr("Grey"), nullptr, &a.greyscale);
    for (int k = 0; k < deficiencyCount; ++k) {
        // Rows 0 and 1 are the map and its greyscale. event() counts the rows in the same way, so
        // a change of the order must be made in both.
        const int y = stripTop + stripPitch * (2 + k);
        strip(p, y, stripHeight, QStringLiteral("%1 %2%").arg(deficiencyTitle(k)).arg(percent),
              &a.cvd[std::size_t(k)].srgb, nullptr);
        if (!m_warnings)
            continue;
        for (const AnalysisWarning &w : *m_warnings) {
            // Fills the 2 pixels between this strip and the next, the gap that stripPitch leaves.
            if (w.kind == AnalysisWarning::VanishingSteps && w.deficiency == k)
                band(p, w.range, y + stripHeight, 2, QColor(220, 30, 30));
        }
    }

    // The chosen warning's range, over everything.
    if (m_marked.from <= m_marked.to) {
        const double x0 = xOf(m_marked.from) - 2, x1 = xOf(m_marked.to) + 2;
        p.setPen(QPen(text, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x0, lightTop - 3, x1 - x0, stripsBottom - lightTop + 3));
    }

    // The read-out at the mouse, over all.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (const std::optional<PlotReadout> r = readout())
        drawReadout(p, layout, *r);
}

// ---- the panel -------------------------------------------------------------------------------

AnalysisPanel::AnalysisPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("analysisPanel"));
    m_view = new AnalysisView(this);

    m_severitySlider = new QSlider(Qt::Horizontal, this);
    m_severitySlider->setObjectName(QStringLiteral("severitySlider"));
    m_severitySlider->setRange(0, 100);
    // Set before the signals are connected at the end, so analyse does not run before the labels
    // and the list it fills exist.
    m_severitySlider->setValue(100);
    m_severitySlider->setToolTip(tr("Severity of the simulated colour-vision deficiencies, from "
                                    "normal vision (0 %) to dichromacy (100 %)"));
    m_severityLabel = new QLabel(this);
    m_severityLabel->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100 %")) + 4);
    m_severitySlider->setAccessibleName(tr("Deficiency severity"));
    auto *severityRow = new QHBoxLayout;
    auto *severityTitle = new QLabel(tr("Deficiency &severity"), this);
    // Gives the slider the keyboard focus when the title's shortcut is pressed.
    severityTitle->setBuddy(m_severitySlider);
    severityRow->addWidget(severityTitle);
    severityRow->addWidget(m_severitySlider, 1);
    severityRow->addWidget(m_severityLabel);

    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("analysisFigures"));
    m_figures->setWordWrap(true);
    // Room for two lines from the start, so that the layout does not jump when the text wraps onto
    // a second one.
    m_figures->setMinimumHeight(2 * fontMetrics().lineSpacing() + 2);

    m_warningList = new QListWidget(this);
    m_warningList->setObjectName(QStringLiteral("analysisWarnings"));
    m_warningList->setAccessibleName(tr("Analysis warnings"));
    m_warningList->setMaximumHeight(fontMetrics().height() * 4 + 6);
    m_warningList->setWordWrap(true);
    m_warningList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    layout->addLayout(severityRow);
    layout->addWidget(m_figures);
    layout->addWidget(m_warningList);

    // With an interval of 0 the timer fires once control is back in the event loop, after the
    // editor has handled its event. Starting it again while it waits merges several events into
    // one check.
    m_check = new QTimer(this);
    m_check->setSingleShot(true);
    m_check->setInterval(0);
    connect(m_check, &QTimer::timeout, this, &AnalysisPanel::checkEditor);
    // Connected directly, so setSeverity and the user's dragging both lead to a new analysis
    // through the slider.
    connect(m_severitySlider, &QSlider::valueChanged, this, &AnalysisPanel::analyse);
    // The row is -1 when nothing is chosen, and row 0 may be the line saying there are no warnings
    // while m_warnings is empty. Both give the range that marks nothing.
    connect(m_warningList, &QListWidget::currentRowChanged, this, [this](int row) {
        m_view->mark(row >= 0 && row < m_warnings.size() ? m_warnings[row].range : MapRange {1, 0});
    });
    // Fills the view, the figures and the list before a gradient has been set or an editor
    // followed.
    analyse();
}

// Switches the panel to another editor, taking its event filter off the former one first. With
// null it stops watching and keeps showing the last gradient, in the view's own columns.
void AnalysisPanel::follow(GradientEditor *editor)
{
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_editor = editor;
    m_watched = editor;
    m_view->alignWith(editor);
    if (!editor)
        return;
    // The panel only looks: it watches the editor's events and reads its gradient after each.
    editor->installEventFilter(this);
    // The bounds are taken before setGradient, whose analysis uses them for the warnings, the
    // figures and the data's shares.
    m_lower = editor->lowerBound();
    m_upper = editor->upperBound();
    setGradient(editor->currentGradient());
}

void AnalysisPanel::setGradient(const Gradient &gradient)
{
    m_gradient = gradient;
    analyse();
}

double AnalysisPanel::severity() const
{
    // The slider holds whole percents, so the severity comes in steps of 0.01.
    return m_severitySlider->value() / 100.0;
}

// Values outside 0 .. 1 are clamped and the rest rounded to whole percents: 0.456 becomes 46. The
// slider's signal starts the analysis, so setting the value it already has does nothing.
void AnalysisPanel::setSeverity(double severity)
{
    m_severitySlider->setValue(int(std::lround(std::clamp(severity, 0.0, 1.0) * 100)));
}

QList<QWidget *> AnalysisPanel::focusChain() const
{
    return {m_severitySlider, m_warningList};
}

// From is greater than to while no warning is chosen.
MapRange AnalysisPanel::markedRange() const
{
    return m_view->marked();
}

QString AnalysisPanel::readoutText() const
{
    const std::optional<PlotReadout> readout = m_view->readout();
    return readout ? readout->text : QString();
}

QVector<PlotLabel> AnalysisPanel::axisLabels() const
{
    return m_view->axisLabels();
}

// In the view's coordinates, rounded to the nearest pixel, and from the same columns that the next
// paint will use.
int AnalysisPanel::plotColumn(double position) const
{
    return int(std::lround(m_view->columns().xOf(position)));
}

bool AnalysisPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the object is compared here: the editor may be in its destructor, no GradientEditor
    // any more.
    if (watched == m_watched.data()) {
        // No event is held back: all go on to the editor. Paint is watched besides the mouse and
        // keys so that a change made by the program is noticed when the editor redraws itself. A
        // check that finds nothing changed starts no analysis.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Paint:
            // The event is handled after the filter; look at the gradient once it is.
            m_check->start();
            break;
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
            // The plots share the editor's box columns.
            m_view->update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Analyses again at once, which also renews the data's histogram for the new range. While an
// editor is followed, the next checkEditor goes back to the editor's bounds if they differ.
void AnalysisPanel::setValueRange(double lower, double upper)
{
    m_lower = lower;
    m_upper = upper;
    analyse();
}

void AnalysisPanel::setData(std::shared_ptr<const std::vector<float>> values)
{
    // Compares the pointers, not the values: the same vector passed again changes nothing, even if
    // its contents have.
    if (values == m_data)
        return;
    m_data = std::move(values);
    // The count of finite values does not depend on the range, so it is taken once here and reused
    // whenever analyse builds the histogram anew.
    m_finite = m_data ? finiteCount(m_data->data(), qsizetype(m_data->size())) : 0;
    m_shares = m_data
        ? DataShares(m_data->data(), qsizetype(m_data->size()), m_finite, m_lower, m_upper)
        : DataShares();
    analyse();
}

void AnalysisPanel::checkEditor()
{
    // The editor may have gone between its event and the timer's firing.
    if (!m_watched)
        return;
    // A changed range and gradient are taken together, so that one analysis covers both. With the
    // range unchanged, the gradient is compared by itself, and if it is equal too nothing is done.
    if (m_editor->lowerBound() != m_lower || m_editor->upperBound() != m_upper) {
        m_lower = m_editor->lowerBound();
        m_upper = m_editor->upperBound();
        m_gradient = m_editor->currentGradient();
        analyse();
    } else if (m_editor->currentGradient() != m_gradient) {
        setGradient(m_editor->currentGradient());
    }
}

// Each change of gradient, range, data or severity ends here. The steps build on each other: the
// analysis and the shares first, then the warnings made from them, then the labels, the list and
// the view, and the signal last.
void AnalysisPanel::analyse()
{
    m_analysis = analyzeGradient(m_gradient, entries, severity());
    m_plotted = profileColorTable(unroundedColorTable(m_gradient, entries, false));
    // The data's histogram follows the range; a change of the gradient alone reads it again.
    if (m_data && (m_shares.lower() != m_lower || m_shares.upper() != m_upper))
        m_shares
            = DataShares(m_data->data(), qsizetype(m_data->size()), m_finite, m_lower, m_upper);
    m_warnings = analysisWarnings(m_analysis, m_lower, m_upper, m_data ? &m_shares : nullptr);
    m_severityLabel->setText(QStringLiteral("%1 %").arg(m_severitySlider->value()));
    const MapSummary &s = m_analysis.summary;
    // The number of steps, which turns a step's index into the position where it starts, as text
    // in the value range.
    const double span = entries - 1;
    // For a monotonic map, the first and last L* tell the direction; if they are equal it counts
    // as rising.
    const QString lightness = s.lightnessMonotonic
        ? (m_analysis.cielab.back()[0] >= m_analysis.cielab.front()[0]
               ? tr("lightness rises throughout")
               : tr("lightness falls throughout"))
        : s.lightnessTurns.size() == 1
        ? tr("lightness turns once")
        : tr("lightness turns %1 times").arg(s.lightnessTurns.size());
    // All eight texts go into one arg call, which replaces the markers in a single pass, so
    // nothing in an inserted text can be taken for a marker.
    m_figures->setText(
        tr("ΔE2000 steps: mean %1, median %2, largest %3 at %4, smallest %5 at %6, coefficient of "
           "variation %7; %8.")
            .arg(QString::number(s.meanStep, 'f', 2), QString::number(s.medianStep, 'f', 2),
                 QString::number(s.largestStep.deltaE, 'f', 2),
                 positionText(s.largestStep.index / span, m_lower, m_upper),
                 QString::number(s.smallestStep.deltaE, 'f', 2),
                 positionText(s.smallestStep.index / span, m_lower, m_upper),
                 QString::number(s.stepVariation, 'f', 2), lightness));
    // Comes before setAnalysis so that a mark from the former warnings is gone when the view gets
    // the new ones.
    showWarnings();
    m_view->setAnalysis(&m_analysis, &m_plotted, &m_warnings, m_lower, m_upper);
    // Sent last, so that whoever listens finds the warnings, the figures and the view already up
    // to date.
    Q_EMIT analysed();
}

void AnalysisPanel::showWarnings()
{
    // Clearing and refilling the list can change its current row. With the signal blocked, no mark
    // is set on the way, and the last line resets it instead.
    const QSignalBlocker blocker(m_warningList);
    m_warningList->clear();
    for (const AnalysisWarning &w : m_warnings) {
        // An item made with the list as its parent is appended to it and owned by it, so the rows
        // follow the order of m_warnings.
        auto *item = new QListWidgetItem(w.text, m_warningList);
        item->setToolTip(tr("Choose to mark the range in the plots"));
    }
    if (m_warnings.isEmpty()) {
        auto *item = new QListWidgetItem(tr("No warnings: lightness runs one way, no dead zones, "
                                            "no steps vanish with a deficiency"),
                                         m_warningList);
        // Without flags the line can be neither chosen nor focused: it is a message, with no range
        // behind it.
        item->setFlags(Qt::NoItemFlags);
    }
    // The new list has no chosen row, and the blocked signal could not tell the view so.
    m_view->mark(MapRange {1, 0});
}
