// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "mapindex.h"

#include <vorlaqtgui/builtinmaps.h>
#include <vorlaqtgui/colormapio.h>
#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/mapanalysis.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace VorlaQtGui;

// Collects colour maps from the library, from installed programs' folders and from the user's
// folders, and answers searches over them. Maps are appended and then addressed by their position,
// with a parallel list of trait slots that starts empty. A slot is filled by analyzeMapTraits()
// when traits() is first asked for that map, so loading many files costs no analysis. Whatever
// appends maps must also resize the trait list, or traits() would index past its end.
QString mapKindName(MapKind kind)
{
    switch (kind) {
    case MapKind::Sequential:
        return QStringLiteral("sequential");
    case MapKind::Diverging:
        return QStringLiteral("diverging");
    case MapKind::Cyclic:
        return QStringLiteral("cyclic");
    case MapKind::Categorical:
        return QStringLiteral("categorical");
    }
    return QString();
}

MapTraits analyzeMapTraits(const ColorMap &map)
{
    const std::vector<ColorRgba> steps = map.stepColors();
    // A map with two or more discrete steps is judged by those colours themselves; others are
    // sampled at 128 positions.
    const std::vector<ColorRgba> table = steps.size() > 1 ? steps : colorTable(map, 128);
    const MapAnalysis analysis = analyzeColorTable(table);
    MapTraits traits;
    traits.lightnessMonotone = analysis.summary.lightnessMonotonic;
    traits.evenSteps = analysis.summary.stepVariation <= 0.25;
    for (int d = 0; d < deficiencyCount; ++d) {
        const MapSummary &seen = analysis.cvd[std::size_t(d)].summary;
        // Steady lightness is enough to tell the colours apart; failing that, the map passes if
        // the analysis finds no slow stretch as seen with that deficiency.
        traits.distinguishable[std::size_t(d)]
            = seen.lightnessMonotonic || seen.slowStretches.empty();
    }
    const double endsApart = analysis.cielab.size() < 2
        ? 0
        : deltaE2000(analysis.cielab.front(), analysis.cielab.back());
    // The order of the tests matters. A stepped map is categorical even if its first and last
    // colours agree, and ends less than 3 apart make a map cyclic before its turns are looked at.
    // Ends 40 apart with one lightness turn give diverging; with none or two turns, sequential.
    if (steps.size() > 1)
        traits.kind = MapKind::Categorical;
    else if (endsApart < 3)
        traits.kind = MapKind::Cyclic;
    else if (analysis.summary.lightnessTurns.size() == 1)
        traits.kind = MapKind::Diverging;
    else
        traits.kind = MapKind::Sequential;
    return traits;
}

std::vector<std::pair<QString, QString>> MapIndex::installedFolders()
{
    std::vector<std::pair<QString, QString>> found;
    QStringList dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    if (!dataDirs.contains(QStringLiteral("/usr/share")))
        dataDirs.append(QStringLiteral("/usr/share"));
    QStringList seen;
    const auto add = [&](const QString &collection, const QString &folder) {
        // The canonical path is empty for a folder that does not exist, and equal for two paths
        // that reach the same folder through links, so each folder is listed once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical) || !QFileInfo(canonical).isDir())
            return;
        seen.append(canonical);
        found.emplace_back(collection, folder);
    };
    for (const QString &base : dataDirs) {
        add(QStringLiteral("GMT"), base + QStringLiteral("/gmt/cpt"));
        add(QStringLiteral("GIMP"), base + QStringLiteral("/gimp/2.0/gradients"));
        add(QStringLiteral("Krita"), base + QStringLiteral("/krita/gradients"));
    }
    return found;
}

void MapIndex::addBuiltins()
{
    for (const BuiltinMap &builtin : builtinMaps()) {
        auto map = std::make_shared<ColorMap>(builtin.map);
        m_maps.push_back(IndexedMap {builtin.name, QStringLiteral("Built-in"), QString(), map});
    }
    // Adds empty slots for the new maps and keeps the traits already computed.
    m_traits.resize(m_maps.size());
}

// Reads the colour-map files under a folder, subfolders included, and returns how many maps were
// added, not files: one file with three maps and one that fails to read give 3, and the failure is
// counted in m_failedFiles.
int MapIndex::addFolder(const QString &folder, const QString &collection)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (colorMapFormatForPath(path))
            files.append(path);
    }
    // The directory iterator promises no order; sorting gives the maps the same order on each run.
    files.sort();
    const std::size_t before = m_maps.size();
    for (const QString &path : files) {
        const ColorMapFile file = readColorMapFile(path);
        if (!file.ok()) {
            ++m_failedFiles;
            continue;
        }
        const QString base = QFileInfo(path).completeBaseName();
        for (const ColorMap &map : file.maps) {
            // A map without a name of its own takes the file's name less its last suffix:
            // "rain.v2.cpt" gives "rain.v2".
            const QString name = map.name.isEmpty() ? base : map.name;
            m_maps.push_back(
                IndexedMap {name, collection, path, std::make_shared<const ColorMap>(map)});
        }
    }
    m_traits.resize(m_maps.size());
    return int(m_maps.size() - before);
}

void MapIndex::addAll(const QStringList &userFolders)
{
    addBuiltins();
    for (const auto &[collection, folder] : installedFolders())
        addFolder(folder, collection);
    for (const QString &folder : userFolders)
        addFolder(folder, QFileInfo(folder).fileName());
}

const MapTraits &MapIndex::traits(int i) const
{
    // Writes the cache from a const method. The returned reference should not be kept across a
    // call that adds maps, since resizing may move the slots.
    std::optional<MapTraits> &slot = m_traits[std::size_t(i)];
    if (!slot)
        slot = analyzeMapTraits(*m_maps[std::size_t(i)].map);
    return *slot;
}

// Each word has to occur in the name, the collection or the path, though different words may match
// different ones. An empty search has no words and matches every map. The result is in ascending
// order.
std::vector<int> MapIndex::filter(const QString &search, std::optional<MapKind> kind) const
{
    const QStringList words = search.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<int> out;
    for (int i = 0; i < size(); ++i) {
        const IndexedMap &m = at(i);
        const bool matches = std::all_of(words.begin(), words.end(), [&m](const QString &w) {
            return m.name.contains(w, Qt::CaseInsensitive)
                || m.collection.contains(w, Qt::CaseInsensitive)
                || m.path.contains(w, Qt::CaseInsensitive);
        });
        // The kind is tested last because it may trigger an analysis: without a kind none is run,
        // and with one just the maps that match the text are analysed.
        if (matches && (!kind || traits(i).kind == *kind))
            out.push_back(i);
    }
    return out;
}
