// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

#include "mapbrowser.h"

#include <vorlaqtgui/colortable.h>

#include <QAbstractListModel>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>

using namespace VorlaQtGui;

// Shows the maps of a MapIndex as a filtered grid of thumbnails and remembers which one the user
// accepted. The search field and the kind box go through refilter(), which asks the index for
// matching map numbers and hands them to the model; the view then asks the model for text and
// pictures row by row. Rows change with every filter while map numbers stay put, so caches and the
// final choice are kept by map number. The index has to be filled before build() runs, because
// build() ends with a first filtering.
const char MapBrowser::foldersKey[] = "browser/folders";

namespace {

const QSize thumbnailSize(160, 24);

// The badges of a map's traits, short for under its name, and in full for its tool tip.
QString badges(const MapTraits &t, bool full)
{
    QStringList out;
    QStringList kind {mapKindName(t.kind)};
    if (t.lightnessMonotone)
        out << (full ? QStringLiteral("lightness monotone") : QStringLiteral("L* monotone"));
    if (t.evenSteps)
        out << (full ? QStringLiteral("even steps") : QStringLiteral("even"));
    // Indexed by the same number as t.distinguishable, so the order must match Deficiency and
    // there must be a name for each of the deficiencyCount entries.
    static const char *const names[] = {"protanopia", "deuteranopia", "tritanopia"};
    QStringList seen;
    for (int d = 0; d < deficiencyCount; ++d) {
        if (t.distinguishable[std::size_t(d)])
            seen << QLatin1String(names[d]);
    }
    // The short form has a badge for the full set and none for a part of it; the tool tip names
    // the part, as in "distinguishable under protanopia, tritanopia".
    if (seen.size() == deficiencyCount)
        out << (full ? QStringLiteral("distinguishable under protanopia, deuteranopia and "
                                      "tritanopia")
                     : QStringLiteral("CVD safe"));
    else if (full && !seen.isEmpty())
        out << QStringLiteral("distinguishable under %1").arg(seen.join(QStringLiteral(", ")));
    if (full)
        return (kind + out).join(QStringLiteral("; "));
    // Kind and badges go on separate lines, so with the name above them an item's label takes
    // three lines.
    return kind.constFirst() + QLatin1Char('\n') + out.join(QStringLiteral(" · "));
}

} // namespace

// The shown maps (indices into the index); each thumbnail is drawn when the view first asks for
// it, so only the rows that come into view are drawn.
class MapBrowserModel : public QAbstractListModel
{
public:
    MapBrowserModel(const MapIndex *index, QObject *parent)
        : QAbstractListModel(parent)
        , m_index(index)
    { }

    // Replaces the rows but keeps the thumbnails: they are keyed by map number, not by row, so a
    // map that comes back after another search is not drawn again.
    void setShown(std::vector<int> shown)
    {
        beginResetModel();
        m_shown = std::move(shown);
        endResetModel();
    }
    // Takes a Deficiency value, or -1 for normal vision. The cached pictures were drawn for the
    // previous setting, so they are dropped and redrawn on demand.
    void setPreview(int deficiency)
    {
        beginResetModel();
        m_preview = deficiency;
        m_thumbnails.clear();
        endResetModel();
    }
    // The row is not checked; callers pass one taken from a current model index.
    int indexAt(int row) const { return m_shown[std::size_t(row)]; }
    int drawnCount() const { return int(m_thumbnails.size()); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_shown.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(m_shown.size()))
            return {};
        const int i = m_shown[std::size_t(index.row())];
        const IndexedMap &m = m_index->at(i);
        switch (role) {
        case Qt::DisplayRole:
            // The two-string arg() fills both places in one pass, so a "%2" inside a map's name is
            // left as text. Asking for traits here may run the map's analysis the first time.
            return QStringLiteral("%1\n%2").arg(m.name, badges(m_index->traits(i), false));
        case Qt::ToolTipRole:
            return QStringLiteral("%1 (%2)\n%3")
                .arg(m.name, m.collection, badges(m_index->traits(i), true));
        case Qt::AccessibleTextRole:
            return m.name;
        case Qt::DecorationRole:
            return thumbnail(i);
        default:
            return {};
        }
    }

private:
    // Draws a map once and then answers from m_thumbnails, which is mutable because data() is
    // const. The map is sampled at 160 positions, one per pixel column, and each colour fills the
    // column's 24 rows.
    QPixmap thumbnail(int i) const
    {
        auto found = m_thumbnails.find(i);
        if (found != m_thumbnails.end())
            return found->second;
        const std::vector<ColorRgba> table = colorTable(*m_index->at(i).map, thumbnailSize.width());
        QImage image(thumbnailSize, QImage::Format_RGB32);
        for (int x = 0; x < thumbnailSize.width(); ++x) {
            ColorRgba c = table[std::size_t(x)];
            if (m_preview >= 0) {
                const ColorTriple seen
                    = simulateDeficiency({c.r, c.g, c.b}, Deficiency(m_preview), 1.0);
                // The simulated colour can fall outside 0 to 1, so each component is clamped
                // before it is packed into a pixel.
                c = ColorRgba {std::clamp(seen[0], 0.0, 1.0), std::clamp(seen[1], 0.0, 1.0),
                               std::clamp(seen[2], 0.0, 1.0), 1};
            }
            // The image has no alpha channel, so a translucent map is shown with its plain colours
            // at full opacity.
            c.a = 1;
            const QRgb pixel = c.toArgb();
            for (int y = 0; y < thumbnailSize.height(); ++y)
                image.setPixel(x, y, pixel);
        }
        return m_thumbnails[i] = QPixmap::fromImage(image);
    }

    // Points at the dialog's own m_index, so maps added later are visible here without a copy; the
    // rows change when setShown() is called.
    const MapIndex *m_index;
    std::vector<int> m_shown;
    int m_preview = -1;
    mutable std::unordered_map<int, QPixmap> m_thumbnails;
};

MapBrowser::MapBrowser(QWidget *parent)
    : QDialog(parent)
{
    // The folders saved by addFolder() in earlier sessions are loaded with the built-in and
    // installed maps, before build() filters for the first time.
    m_index.addAll(QSettings().value(QLatin1String(foldersKey)).toStringList());
    build();
}

MapBrowser::MapBrowser(MapIndex index, QWidget *parent)
    : QDialog(parent)
    , m_index(std::move(index))
{
    build();
}

MapBrowser::~MapBrowser() = default;

void MapBrowser::build()
{
    setWindowTitle(tr("Browse Colour Maps"));
    m_model = new MapBrowserModel(&m_index, this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("browserSearch"));
    m_search->setPlaceholderText(tr("Search names"));
    m_search->setAccessibleName(tr("Search"));
    m_search->setClearButtonEnabled(true);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("browserKind"));
    m_kind->setAccessibleName(tr("Kind"));
    // The item data carries the filter value: -1 stands for no filter, the others are MapKind
    // numbers that refilter() casts back.
    m_kind->addItem(tr("All kinds"), -1);
    for (MapKind kind :
         {MapKind::Sequential, MapKind::Diverging, MapKind::Cyclic, MapKind::Categorical})
        m_kind->addItem(mapKindName(kind), int(kind));
    m_preview = new QComboBox(this);
    m_preview->setObjectName(QStringLiteral("browserPreview"));
    m_preview->setAccessibleName(tr("Colour-vision preview"));
    m_preview->addItem(tr("Normal vision"), -1);
    m_preview->addItem(tr("Protanopia"), int(Deficiency::Protan));
    m_preview->addItem(tr("Deuteranopia"), int(Deficiency::Deutan));
    m_preview->addItem(tr("Tritanopia"), int(Deficiency::Tritan));
    auto *addFolderButton = new QPushButton(tr("Add Folder..."), this);
    addFolderButton->setObjectName(QStringLiteral("browserAddFolder"));

    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("browserMaps"));
    m_view->setAccessibleName(tr("Colour maps"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setFlow(QListView::LeftToRight);
    m_view->setWrapping(true);
    m_view->setResizeMode(QListView::Adjust);
    // Lets the view assume one size for all items, which spares size queries that would otherwise
    // go through data().
    m_view->setUniformItemSizes(true);
    m_view->setMovement(QListView::Static);
    m_view->setIconSize(thumbnailSize);
    // Each cell is 200 x 90 pixels: the 160 x 24 thumbnail plus 40 across for spacing and 66 down
    // for the label's lines.
    m_view->setGridSize(QSize(thumbnailSize.width() + 40, thumbnailSize.height() + 66));
    m_view->setWordWrap(true);
    // The view gets its selection model from setModel(), so this must come before the connections
    // to selectionModel() below.
    m_view->setModel(m_model);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    m_open = buttons->button(QDialogButtonBox::Open);
    m_open->setObjectName(QStringLiteral("browserOpen"));
    m_open->setEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(m_search, 1);
    top->addWidget(m_kind);
    top->addWidget(m_preview);
    top->addWidget(addFolderButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("browserCount"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(status, 1);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
    resize(900, 600);

    // Brings the count and the Open button in line with the model and the selection; it is
    // connected to whatever can change either.
    const auto updateCount = [this, status]() {
        status->setText(tr("%1 of %2 maps").arg(shownCount()).arg(m_index.size()));
        m_open->setEnabled(m_view->selectionModel()->hasSelection());
    };
    connect(m_search, &QLineEdit::textChanged, this, [this, updateCount]() {
        refilter();
        updateCount();
    });
    connect(m_kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, updateCount]() {
                refilter();
                updateCount();
            });
    connect(m_preview, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { m_model->setPreview(m_preview->currentData().toInt()); });
    connect(addFolderButton, &QPushButton::clicked, this, [this, updateCount]() {
        addFolder();
        updateCount();
    });
    // A model reset clears the selection without a selectionChanged signal, so the reset itself
    // has to update Open. After a change of preview nothing is selected, and Open stays off until
    // a map is picked.
    connect(m_model, &QAbstractItemModel::modelReset, this, updateCount);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, updateCount);
    connect(m_view, &QListView::activated, this, [this](const QModelIndex &) { accept(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this]() {
        if (m_view->selectionModel()->hasSelection())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both ways to accept, Open and activating an item, end in this signal. The row is turned into
    // a map number here, since a row means something only under the current filter.
    connect(this, &QDialog::accepted, this, [this]() {
        const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
        m_chosen = selected.isEmpty() ? -1 : m_model->indexAt(selected.first().row());
    });
    refilter();
    updateCount();
}

// Runs the index's filter with the current search text and kind, then selects the first match so
// that Open works without a click. With no match there is nothing to select and Open is disabled.
void MapBrowser::refilter()
{
    const int kind = m_kind->currentData().toInt();
    m_model->setShown(m_index.filter(
        m_search->text(), kind < 0 ? std::nullopt : std::optional<MapKind>(MapKind(kind))));
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0));
}

// Remembers the folder in the settings, once per path, and adds its maps to the running index. New
// maps are appended, so the map numbers held by the model and its thumbnails stay valid.
void MapBrowser::addFolder()
{
    const QString folder
        = QFileDialog::getExistingDirectory(this, tr("Add a folder of colour maps"));
    if (folder.isEmpty())
        return;
    QSettings settings;
    QStringList folders = settings.value(QLatin1String(foldersKey)).toStringList();
    if (!folders.contains(folder)) {
        folders.append(folder);
        settings.setValue(QLatin1String(foldersKey), folders);
    }
    // The folder's last path component becomes the collection name: /data/ocean gives "ocean".
    m_index.addFolder(folder, QFileInfo(folder).fileName());
    refilter();
}

// The pointer leads into this dialog's own index, so use it or copy the map before the browser is
// destroyed.
const IndexedMap *MapBrowser::chosen() const
{
    return m_chosen < 0 ? nullptr : &m_index.at(m_chosen);
}

int MapBrowser::shownCount() const
{
    return m_model->rowCount();
}
