// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: LGPL-3.0-or-later

#ifndef VORLAQTGUI_COLORMAPIO_P_H
#define VORLAQTGUI_COLORMAPIO_P_H

// Internal parts of the colour-map readers and writers (not installed): the helpers that the
// formats' sources share. Each format's reader and writer are named in the table of formats
// (colormapio.cpp).

#include "autotest_p.h"
#include "colormapio.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace VorlaQtGui {
namespace Detail {

// A message "file:line: reason" (line from 1) or "file: byte offset: reason".
QString lineError(const QString &fileName, int line, const QString &reason);
QString offsetError(const QString &fileName, qint64 offset, const QString &reason);

// A map's name from its file's name: the name without directory and extension.
QString mapNameOf(const QString &fileName);

// The lines of a text file (split at \n, with a trailing \r removed).
QList<QByteArray> textLines(const QByteArray &data);
// The whitespace-separated fields of a line.
QList<QByteArray> fields(const QByteArray &line);
// A finite number, or nothing.
std::optional<double> number(const QByteArray &text);
// The same for the bytes begin to end, read where they lie (no copy).
std::optional<double> number(const char *begin, const char *end);

// An SVG file as QXmlStreamReader reads it. The SVG reader reads plain markup from the bytes
// itself and gives every other file to this one; the two give the same maps for plain markup.
VORLAQTGUI_AUTOTEST_EXPORT ColorMapFile readSvgXml(const QByteArray &data, const QString &fileName);

// A number for writing, no trailing zeros: the shortest form that reads back as the same number
// (10 significant digits where those do).
QByteArray formatNumber(double v);
// A component 0 to 1 as a whole number 0 to 255.
int byteOf(double v);

// The map with straight RGB segments only: as it is when it has only those (with jumps where
// neighbouring segments do not meet in colour or position, if allowJumps), else sampled at
// entries and thinned to as few points as keep it within 0.5 / 255.
ColorMap straightRgb(const ColorMap &map, int entries, bool allowJumps);

// The map with segments that cover 0 to 1 and that all have width, as every writer takes it: a
// flat segment of the end colour before a first segment that starts after 0 and after a last one
// that ends before 1, zero-width segments dropped (the neighbours' own end colours hold a jump),
// and a map of one colour (a single stop) as one flat segment over 0 to 1. The colours at every
// position stay as colorAt gives them.
ColorMap coveringUnit(const ColorMap &map);

// The text of a carried gradient, as writers put it in a file (on a line of its own, after the
// format's own comment mark where it has one): "vorlaqtgui-gradient: rgb|hsv alpha|opaque
// ENTRIES CURVE#CURVE#CURVE#CURVE", each curve as numbers x;y;x;y... in their shortest form that
// reads back bit for bit. Only digits, lower-case letters, spaces and . ; # + - appear in it.
QByteArray carriedText(const ColorMap::CarriedGradient &carried);

// The carried gradient in a file's bytes: the text after the first "vorlaqtgui-gradient:" up to
// the first character that carriedText does not write. Nothing when there is none; *unreadable is
// set when there is one that does not read clean.
std::optional<ColorMap::CarriedGradient> findCarried(const QByteArray &data, bool *unreadable);

} // namespace Detail
} // namespace VorlaQtGui

#endif // VORLAQTGUI_COLORMAPIO_P_H
