// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_MAPINDEX_H
#define GRADIENT_EDITOR_MAPINDEX_H

#include <vorlaqtgui/colormap.h>
#include <vorlaqtgui/colorscience.h>

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The index of the colour maps that the map browser shows: the library's built-in maps, the
// collections installed on the machine and folders that the user adds. A plain model: folders are
// scanned and each file read once when added; what the analysis says of a map is worked out the
// first time it is asked for.

// The kind of a map, from its analysis.
enum class MapKind { Sequential, Diverging, Cyclic, Categorical };
// "sequential", "diverging", "cyclic", "categorical".
QString mapKindName(MapKind kind);

// What the analysis says of a map (of its 128-entry table; categorical: its steps): its kind
// (categorical: flat steps; cyclic: ends within a CIEDE2000 difference of 3; diverging: L* turns
// once; sequential: any other), whether L* runs one way, whether its steps are even (their
// coefficient of variation at most 0.25) and, per deficiency, whether it stays distinguishable
// (as seen with it, L* still runs one way, or no stretch has steps below a quarter of the map's
// median step).
struct MapTraits
{
    MapKind kind = MapKind::Sequential;
    bool lightnessMonotone = false;
    bool evenSteps = false;
    std::array<bool, VorlaQtGui::deficiencyCount> distinguishable {};
};

MapTraits analyzeMapTraits(const VorlaQtGui::ColorMap &map);

// One map of the index.
struct IndexedMap
{
    QString name;
    QString collection; // "Built-in", "GMT", "GIMP", "Krita" or the folder's name
    QString path; // the file; empty for a built-in map
    std::shared_ptr<const VorlaQtGui::ColorMap> map;
};

class MapIndex
{
public:
    // The collections installed on this machine that exist: GMT's cpt folders, GIMP's and
    // Krita's gradients, as (collection name, folder).
    static std::vector<std::pair<QString, QString>> installedFolders();

    // Adds the library's built-in maps.
    void addBuiltins();
    // Adds every map of the colour-map files in the folder and its subfolders (by extension),
    // each file read once; files that do not read are counted in failedFiles. Returns the number of
    // maps added.
    int addFolder(const QString &folder, const QString &collection);
    // The built-ins, the installed collections and the folders given.
    void addAll(const QStringList &userFolders);

    int size() const { return int(m_maps.size()); }
    const IndexedMap &at(int i) const { return m_maps[std::size_t(i)]; }
    int failedFiles() const { return m_failedFiles; }
    // The map's traits, analysed on the first call.
    const MapTraits &traits(int i) const;

    // The indices of the maps whose name, collection or file path contains every word of search
    // (any case) and, when kind is given, of that kind, in index order.
    std::vector<int> filter(const QString &search, std::optional<MapKind> kind) const;

private:
    std::vector<IndexedMap> m_maps;
    mutable std::vector<std::optional<MapTraits>> m_traits;
    int m_failedFiles = 0;
};

#endif // GRADIENT_EDITOR_MAPINDEX_H
