// SPDX-FileCopyrightText: 2026 The libvorlaqtgui developers
// SPDX-License-Identifier: BSD-3-Clause

// The map browser: its index of a folder of small fixture files (each map once, files that do not
// read counted, kinds and badges from the analysis), its filter, and the dialog driven by real
// events (typing a search, choosing a kind, Open), the chosen map opened into the window as one
// undo step under the map's name.

#include "editordocument.h"
#include "editortestsupport.h"
#include "mapbrowser.h"

#include <vorlaqtgui/colortable.h>
#include <vorlaqtgui/gradienteditor.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// Each call reads the folder afresh, so no test depends on another's index. MAP_FIXTURES has to be
// a string literal set by the build, and "fixtures" becomes the collection name that a search can
// match.
MapIndex fixtureIndex()
{
    MapIndex index;
    index.addFolder(QStringLiteral(MAP_FIXTURES), QStringLiteral("fixtures"));
    return index;
}

// Compares the exact name, case included, and returns the first match or -1. The result goes on to
// at() or traits(), so a name that may be absent has to be checked first.
int indexOf(const MapIndex &index, const QString &name)
{
    for (int i = 0; i < index.size(); ++i) {
        if (index.at(i).name == name)
            return i;
    }
    return -1;
}

// Turns the row numbers given by filter() into names in the same order, so the comparisons check
// sorting as well as content.
QStringList names(const MapIndex &index, const std::vector<int> &rows)
{
    QStringList out;
    for (int i : rows)
        out.append(index.at(i).name);
    return out;
}

} // namespace

class TestMapBrowser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indexReadsEachMapOnce()
    {
        const MapIndex index = fixtureIndex();
        QCOMPARE(index.size(), 4);
        QCOMPARE(index.failedFiles(), 1); // more/broken.cpt
        // An empty search and no kind leave everything in. The expected order ignores case: "Round
        // trip" follows "grey-ramp", whereas a plain character comparison would put the capital R
        // first.
        QStringList all = names(index, index.filter(QString(), std::nullopt));
        QCOMPARE(all,
                 (QStringList {QStringLiteral("blue-red"), QStringLiteral("grey-ramp"),
                               QStringLiteral("Round trip"), QStringLiteral("three-steps")}));
        MapIndex builtins;
        builtins.addBuiltins();
        QVERIFY(indexOf(builtins, QStringLiteral("viridis")) >= 0);
        QCOMPARE(builtins.at(indexOf(builtins, QStringLiteral("viridis"))).collection,
                 QStringLiteral("Built-in"));
    }

    void kindsAndBadges_data()
    {
        QTest::addColumn<QString>("name");
        // Kinds travel as int, so MapKind needs no meta-type declaration.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("monotone");
        QTest::newRow("grey ramp")
            << QStringLiteral("grey-ramp") << int(MapKind::Sequential) << true;
        // Lightness climbs from blue to white and falls again towards red, so it cannot be
        // monotone.
        QTest::newRow("blue white red")
            << QStringLiteral("blue-red") << int(MapKind::Diverging) << false;
        QTest::newRow("flat steps")
            << QStringLiteral("three-steps") << int(MapKind::Categorical) << false;
        QTest::newRow("ends meet") << QStringLiteral("Round trip") << int(MapKind::Cyclic) << false;
    }

    void kindsAndBadges()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(bool, monotone);
        const MapIndex index = fixtureIndex();
        const int i = indexOf(index, name);
        QVERIFY(i >= 0);
        QCOMPARE(int(index.traits(i).kind), kind);
        QCOMPARE(index.traits(i).lightnessMonotone, monotone);
    }

    void viridisBadges()
    {
        MapIndex index;
        index.addBuiltins();
        const MapTraits &viridis = index.traits(indexOf(index, QStringLiteral("viridis")));
        // Viridis is designed to rise steadily in lightness with perceptually even steps, which
        // makes it a known good case for these badges.
        QVERIFY(viridis.lightnessMonotone);
        QVERIFY(viridis.evenSteps);
        QVERIFY(viridis.distinguishable[0] && viridis.distinguishable[1]
                && viridis.distinguishable[2]);
    }

    void filter_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("kind"); // -1: any
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all") << QString() << -1
                             << QStringList {
                                    QStringLiteral("blue-red"), QStringLiteral("grey-ramp"),
                                    QStringLiteral("Round trip"), QStringLiteral("three-steps")};
        QTest::newRow("a word, any case")
            << QStringLiteral("RAMP") << -1 << QStringList {QStringLiteral("grey-ramp")};
        QTest::newRow("two words")
            << QStringLiteral("round trip") << -1 << QStringList {QStringLiteral("Round trip")};
        // The words may match in different places, "fixtures" in the collection and "steps" in the
        // name, but all must match: the collection word alone would show all four maps.
        QTest::newRow("the collection") << QStringLiteral("fixtures steps") << -1
                                        << QStringList {QStringLiteral("three-steps")};
        QTest::newRow("a kind") << QString() << int(MapKind::Categorical)
                                << QStringList {QStringLiteral("three-steps")};
        // The collection name "fixtures" contains an "e", so the word lets all four maps through
        // and the kind alone narrows them to one.
        QTest::newRow("a word and a kind") << QStringLiteral("e") << int(MapKind::Diverging)
                                           << QStringList {QStringLiteral("blue-red")};
        // A search without a match gives an empty list, not the full one.
        QTest::newRow("nothing") << QStringLiteral("magenta") << -1 << QStringList();
    }

    void filter()
    {
        QFETCH(QString, search);
        QFETCH(int, kind);
        QFETCH(QStringList, shown);
        const MapIndex index = fixtureIndex();
        // A negative kind becomes an empty optional, meaning no restriction. The other branch
        // names std::optional<MapKind> explicitly because std::nullopt and a bare MapKind have no
        // common type.
        QCOMPARE(
            names(index,
                  index.filter(search,
                               kind < 0 ? std::nullopt : std::optional<MapKind>(MapKind(kind)))),
            shown);
    }

    // Typing, choosing a kind, choosing a map and Open, as a user does.
    void dialogThroughEvents()
    {
        MapBrowser browser(fixtureIndex(), nullptr);
        browser.show();
        // The click further down relies on item positions, so the window has to be on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        auto *search = browser.findChild<QLineEdit *>(QStringLiteral("browserSearch"));
        auto *kind = browser.findChild<QComboBox *>(QStringLiteral("browserKind"));
        auto *view = browser.findChild<QListView *>(QStringLiteral("browserMaps"));
        auto *open = browser.findChild<QPushButton *>(QStringLiteral("browserOpen"));
        QVERIFY(search && kind && view && open);
        QCOMPARE(browser.shownCount(), 4);
        // The count is read straight after the keys with no waiting, so the list has to follow the
        // search text at once.
        QTest::keyClicks(search, QStringLiteral("ramp"));
        QCOMPARE(browser.shownCount(), 1);
        // Selecting all lets a single Backspace clear the field, which must bring back all four
        // maps.
        search->selectAll();
        QTest::keyClick(search, Qt::Key_Backspace);
        QCOMPARE(browser.shownCount(), 4);
        // The two Down keys depend on the order of the entries; the text check after them catches
        // a changed order before the count is compared.
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Down); // sequential
        QTest::keyClick(kind, Qt::Key_Down); // diverging
        QCOMPARE(kind->currentText(), QStringLiteral("diverging"));
        QCOMPARE(browser.shownCount(), 1);
        // visualRect() gives viewport coordinates, so the click is sent to the viewport and not to
        // the view itself.
        const QRect first = view->visualRect(view->model()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        // A disabled button ignores clicks, so this shows that selecting a map has enabled Open.
        QVERIFY(open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(browser.result(), int(QDialog::Accepted));
        // Checked before chosen() is dereferenced here and when the map is opened below.
        QVERIFY(browser.chosen());
        QCOMPARE(browser.chosen()->name, QStringLiteral("blue-red"));

        EditorWindow window {EditorStart()};
        QVERIFY(window.openColorMap(*browser.chosen()));
        // An absolute count: a window with a default start has an empty stack, and opening the map
        // adds exactly one step.
        QCOMPARE(window.undoStack()->count(), 1);
        QCOMPARE(window.document()->state().name, QStringLiteral("blue-red"));
        // In a table of three colours, entry 1 is the middle one, where the blue-white-red map is
        // white. The check asks for more than 0.95 in each channel, leaving room for small
        // deviations from pure white.
        const VorlaQtGui::ColorRgba middle
            = VorlaQtGui::colorTable(window.editor()->currentGradient(), 3, false)[1];
        QVERIFY2(middle.r > 0.95 && middle.g > 0.95 && middle.b > 0.95,
                 qPrintable(QString::number(middle.toArgb(), 16)));
    }
};

// Runs the slots with an application object, which the widgets need; the .moc include below
// supplies the meta-object code for the class defined in this .cpp file.
QTEST_MAIN(TestMapBrowser)
#include "tst_mapbrowser.moc"
