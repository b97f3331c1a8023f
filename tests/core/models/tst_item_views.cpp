/*
 * Checks the mappings between an item view's index, its name and its image path. One test samples
 * image paths from a data table by index and on/off state; the other goes through the ten
 * positions in both directions.
 */
#include "models/item_views.h"

#include <QTest>

class TestItemViews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void image_data();
    void image();
    void storedPositions();
};

void TestItemViews::image_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("asset");
    QTest::newRow("espresso off") << 9 << false << "assets/images/ItemViews/espressoOff.png";
    QTest::newRow("tableLamp on") << 2 << true << "assets/images/ItemViews/tableLampOn.png";
    QTest::newRow("chandelier1 on") << 0 << true << "assets/images/ItemViews/chandelier1On.png";
    QTest::newRow("tv off") << 7 << false << "assets/images/ItemViews/tvOff.png";
}

void TestItemViews::image()
{
    QFETCH(int, index);
    QFETCH(bool, on);
    QFETCH(QString, asset);
    const auto view = itemViewsFromIndex(index);
    QVERIFY(view.has_value());
    QCOMPARE(ItemViewExtension::image(*view, on), asset);
}

void TestItemViews::storedPositions()
{
    // The place in this list is the index under test, so moving an entry on either side fails the
    // loop: espresso must stay at 9.
    const QStringList order{"chandelier1", "chandelier2", "tableLamp", "deskLamp", "blender",
                            "faucet",      "toaster",     "tv",        "iron",     "espresso"};
    QCOMPARE(kItemViewsCount, int(order.size()));
    for (int i = 0; i < kItemViewsCount; ++i) {
        QCOMPARE(itemViewsName(*itemViewsFromIndex(i)), order.at(i));
        QCOMPARE(itemViewsIndex(*itemViewsFromIndex(i)), i);
    }
    // Valid indexes run from 0 to 9; one step outside at either end gives an empty optional.
    QVERIFY(!itemViewsFromIndex(-1));
    QVERIFY(!itemViewsFromIndex(10));
}

QTEST_GUILESS_MAIN(TestItemViews)
#include "tst_item_views.moc"
