// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// Bytes decoded into a sequence of mouse events, resizes and widget calls on a 400 x 300 widget.
// Checked after every step: each release emits exactly one gradientChanged, and a curve whose
// nodes were valid stays valid through any mouse event.
#include "fuzz_app.h"

#include "widgetprobe.h"

#include <vorlaqtgui/gradwidget.h>

#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Turns the input bytes into at most 200 steps on one fresh widget, where a byte picks the
// operation and the following ones supply its arguments. Reader yields zeros once the data is used
// up, so a step cut short still completes. Mouse events are delivered synchronously, which lets
// the loop compare the signal count and the curves right after each one. The curves are judged by
// valid() before and after a step, and a broken rule aborts so that the fuzzer records the input.
struct Reader
{
    const uint8_t *data;
    size_t size;
    size_t pos = 0;
    bool atEnd() const { return pos >= size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    int coordinate()
    {
        // Mostly positions in and around the widget, sometimes far outside it.
        const int raw = int(byte()) | int(byte()) << 8;
        // With the top bit clear the result lies in -80 to 479, otherwise in -16384 to 16383. For
        // example 600 gives 600 % 560 - 80 = -40, and 0x8000 gives -16384.
        return (raw & 0x8000) ? (raw & 0x7FFF) - 16384 : (raw % 560) - 80;
    }
    // Half of the selector values give infinities, NaN or a raw bit pattern. The rest give a whole
    // number from -128 to 127 scaled by a power of ten from -10 to 9: bytes 228 and 12 make 100 *
    // 10^2 = 10000.
    double anyDouble()
    {
        switch (byte() % 8) {
        case 0:
            return std::numeric_limits<double>::infinity();
        case 1:
            return -std::numeric_limits<double>::infinity();
        case 2:
            return std::numeric_limits<double>::quiet_NaN();
        case 3: {
            double d = 0;
            for (size_t i = 0; i < sizeof d; ++i)
                reinterpret_cast<unsigned char *>(&d)[i] = byte();
            return d;
        }
        default:
            return (int(byte()) - 128) * std::pow(10.0, int(byte() % 20) - 10);
        }
    }
};

// Positions may repeat but not decrease, and both coordinates stay within [0, 1]. An empty curve
// is valid. The negated condition also rejects NaN, for which every comparison is false.
bool valid(const Spline &s)
{
    double previous = 0.0;
    for (const Spline::Coord &c : s.nodes) {
        if (!(c.x >= previous && c.x <= 1.0 && c.y >= 0.0 && c.y <= 1.0))
            return false;
        previous = c.x;
    }
    return true;
}

Qt::MouseButton button(uint8_t b)
{
    switch (b % 4) {
    case 0:
        return Qt::LeftButton;
    case 1:
        return Qt::RightButton;
    case 2:
        return Qt::MiddleButton;
    default:
        return Qt::BackButton;
    }
}

// b is the button that changed and held the state after the event, as Qt defines them: a press
// includes its button, a release no longer does, and a move passes NoButton. sendEvent() returns
// after the widget has handled the event.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ensureFuzzApplication();
    // Kept between runs to save allocations; it serves only as a paint target and its pixels are
    // never examined.
    static QImage image(400, 300, QImage::Format_ARGB32);
    WidgetProbe widget;
    widget.resize(400, 300);
    int emitted = 0;
    QObject::connect(&widget, &GradientWidget::gradientChanged,
                     [&emitted](const QString &) { ++emitted; });
    Reader in {data, size};
    Qt::MouseButtons held = Qt::NoButton;
    int steps = 0;
    while (!in.atEnd() && steps++ < 200) {
        // Taken before the step because setGradient() may load curves that are already invalid,
        // and a later mouse event is not blamed for those.
        bool wasValid[4];
        for (int c = 0; c < 4; ++c)
            wasValid[c] = valid(widget.currentGradient().channels[c]);
        bool mouse = false;
        const uint8_t op = in.byte();
        switch (op % 16) {
        case 0:
        case 1:
        case 2: {
            const Qt::MouseButton b = button(in.byte());
            const QPoint p(in.coordinate(), in.coordinate());
            held |= b;
            sendMouse(&widget, QEvent::MouseButtonPress, p, b, held);
            mouse = true;
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6: {
            const QPoint p(in.coordinate(), in.coordinate());
            sendMouse(&widget, QEvent::MouseMove, p, Qt::NoButton, held);
            mouse = true;
            break;
        }
        case 7:
        case 8: {
            const Qt::MouseButton b = button(in.byte());
            const QPoint p(in.coordinate(), in.coordinate());
            // A release may name a button that was never pressed; clearing it is then harmless,
            // and one signal is still expected.
            held &= ~Qt::MouseButtons(b);
            const int before = emitted;
            sendMouse(&widget, QEvent::MouseButtonRelease, p, b, held);
            if (emitted != before + 1)
                std::abort(); // every release emits exactly once
            mouse = true;
            break;
        }
        case 9: {
            // An odd byte takes the size from the next byte, giving widths of 0 to 1020 and
            // heights of 0 to 765; an even one restores the starting size.
            const int w = in.byte() % 2 ? in.byte() * 4 : 400;
            const int h = in.byte() % 2 ? in.byte() * 3 : 300;
            widget.resize(w, h);
            break;
        }
        case 10: {
            // Read in a statement of its own, since the evaluation order of two calls in one
            // argument list is not fixed and an input must replay identically.
            const double lower = in.anyDouble();
            widget.setBounds(lower, in.anyDouble());
            break;
        }
        case 11:
            widget.setHasAlpha(in.byte() & 1);
            break;
        case 12:
            if (in.byte() & 1)
                widget.newHsv();
            else
                widget.newRgb();
            break;
        case 13:
            widget.invert();
            break;
        case 14: {
            // At most 47 characters, and Latin-1 turns each byte into exactly one.
            const size_t length = in.byte() % 48;
            QByteArray bytes;
            for (size_t i = 0; i < length && !in.atEnd(); ++i)
                bytes.append(char(in.byte()));
            widget.setGradient(QString::fromLatin1(bytes));
            break;
        }
        default:
            widget.render(&image);
            break;
        }
        // Other operations may replace the curves with invalid ones, so only mouse steps are held
        // to this rule.
        if (mouse) {
            for (int c = 0; c < 4; ++c) {
                if (wasValid[c] && !valid(widget.currentGradient().channels[c]))
                    std::abort(); // a drag broke a valid curve
            }
        }
    }
    (void)widget.getRGBnodes();
    // Paints the final state even when no step asked for a render.
    widget.render(&image);
    return 0;
}
