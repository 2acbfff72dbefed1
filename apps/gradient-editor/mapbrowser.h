// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#ifndef GRADIENT_EDITOR_MAPBROWSER_H
#define GRADIENT_EDITOR_MAPBROWSER_H

#include "mapindex.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class MapBrowserModel;

// File > Browse Colour Maps: the maps of an index (mapindex.h) as thumbnails with names and the
// analysis's badges, drawn as they come into view; a search field, a filter by kind, a preview as
// seen with a colour-vision deficiency, folders added by the user (kept in the settings) and
// Open, which accepts the dialog with the chosen map.
class MapBrowser : public QDialog
{
    Q_OBJECT

public:
    // The settings key of the user's folders.
    static const char foldersKey[];

    explicit MapBrowser(QWidget *parent = nullptr);
    // A browser of a given index (tests, the benchmark), without the settings' folders.
    MapBrowser(MapIndex index, QWidget *parent);
    ~MapBrowser() override;

    const MapIndex &index() const { return m_index; }
    // The map chosen when the dialog was accepted; null before.
    const IndexedMap *chosen() const;
    // The number of maps shown now.
    int shownCount() const;

private:
    void build();
    void refilter();
    void addFolder();

    MapIndex m_index;
    MapBrowserModel *m_model = nullptr;
    QLineEdit *m_search = nullptr;
    QComboBox *m_kind = nullptr;
    QComboBox *m_preview = nullptr;
    QListView *m_view = nullptr;
    QPushButton *m_open = nullptr;
    int m_chosen = -1;
};

#endif // GRADIENT_EDITOR_MAPBROWSER_H
