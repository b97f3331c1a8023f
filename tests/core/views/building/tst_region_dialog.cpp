// The region dialog's decisions: which lights one press of all-on / all-off
// switches (one command for the region), the group tile's toggle (one command
// per member), its cells, the colour palette, and the item selector's lists.

#include "support/kind_fixture.h"

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "services/session.h"
#include "views/building/region_dialog.h"
#include "views/building/region_placement.h"
#include "widgets/item_selector.h"

#include <QTest>
#include "support/test_session.h"

namespace {

// Every command handed to the transports, as "<board id> <json>".
struct Commands
{
    // One entry per call of the sink, in sending order. Comparing the whole list therefore checks
    // how many commands went out as well as what each of them held.
    QStringList sent;
    CommunicationManager &links;
    // The sink captures this object's address and the reference to the session's links, so the
    // session has to outlive it. The tests declare Commands after TestSession, which makes it go
    // first at the end of the scope.
    explicit Commands(Session &session) : links(session.links())
    {
        links.setSink(
            [this](const Command &c, KnxDevice *board, std::optional<ConnectionMode>) {
                // A command without a board is logged as board -1, and one without packets as
                // "[]". The rest of the command's JSON is left out, so a change there does not
                // touch the expected strings.
                sent << QString::number(board ? board->id : -1) + QStringLiteral(" ")
                            + QString::fromStdString(json::dump(c.toJson().value("packets", Json::array())));
            });
    }
    // Takes the sink away again. The session is still alive at this point, and a command sent
    // later would otherwise write into a destroyed list.
    ~Commands() { links.setSink({}); }
};

// Appends without looking for an id already in use. The order of the calls becomes the building
// order that the item selector's regions are expected in.
std::shared_ptr<Region> addRegion(Building &b, int id, const QString &name)
{
    auto r = std::make_shared<Region>();
    r->id = id;
    r->name = name;
    b.regions.push_back(r);
    return r;
}

} // namespace

class TestRegionDialog : public QObject
{
    Q_OBJECT

private slots:
    // Kinds of the region (comma separated, in building order) -> the packets
    // of the one command; "-" for none sent at all.
    void allLights_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("pairShown");
        QTest::addColumn<QString>("packets");

        // Ids are the positions in the list, starting at 1. Both dimmers carry a brightness of 50
        // next to the state, while the plain light between them gets the state alone.
        QTest::newRow("two dimmers and a light, on")
            << QStringList{"DIM_LIGHT", "SW_LIGHT", "DIM_LIGHT"} << true << true
            << R"([{"id":1,"com":2,"st":1,"br":50},{"id":2,"com":2,"st":1},{"id":3,"com":2,"st":1,"br":50}])";
        QTest::newRow("lights off") << QStringList{"SW_LIGHT", "SW_LIGHT"} << false << true
                                    << R"([{"id":1,"com":2,"st":0},{"id":2,"com":2,"st":0}])";
        // The fan is enough for the pair to show but yields no packet. The call still succeeds and
        // one command with an empty packet list goes out.
        QTest::newRow("only a fan: the pair shows, no packet") << QStringList{"Fan"} << false << true << "[]";
        // The socket takes id 1, so the one packet expected is for id 2.
        QTest::newRow("a socket is no light") << QStringList{"OUTLET", "SW_LIGHT"} << true << true
                                              << R"([{"id":2,"com":2,"st":1}])";
    }
    void allLights()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, on);
        QFETCH(bool, pairShown);
        QFETCH(QString, packets);

        TestSession session;
        KindFixture f;
        // Makes the fixture's board the building's main board. Without it switchAllLights returns
        // false and sends nothing, as noMainBoardSendsNothing shows.
        f.building->device_id = f.board->id;
        addRegion(*f.building, 1, QStringLiteral("Hall"));
        int id = 0;
        for (const QString &k : kinds) {
            std::optional<ItemTypes> kind;
            // Finds the kind by its name among the values 0 to 39 and stops at the first match. A
            // kind numbered 40 or higher would not be found, and the check below would then fail
            // with its name.
            for (int i = 0; i < 40 && !kind; ++i)
                if (itemTypesName(ItemTypes(i)) == k)
                    kind = ItemTypes(i);
            QVERIFY2(kind, qPrintable(k));
            ++id;
            f.addItem(*kind, id, id);
        }
        // Another region's light is not switched.
        f.addItem(ItemTypes::SW_LIGHT, 99, 9, std::nullopt, QString(), 2);

        QCOMPARE(region_dialog::hasOnOffItem(*f.building, 1), pairShown);
        Commands commands(session);
        QVERIFY(region_dialog::switchAllLights(session, *f.building, 1, on));
        // Exactly one entry is expected, addressed to the main board, however many lights the
        // region has.
        QCOMPARE(commands.sent, QStringList{QString::number(f.board->id) + " " + packets});
    }

    void noMainBoardSendsNothing()
    {
        TestSession session;
        KindFixture f; // device_id 0: no main board
        f.addItem(ItemTypes::SW_LIGHT, 1, 1);
        Commands commands(session);
        // The region does hold a light, so the missing main board is what makes this return false.
        QVERIFY(!region_dialog::switchAllLights(session, *f.building, 1, true));
        QVERIFY(commands.sent.isEmpty());
    }

    void regionWithoutSwitchablesShowsNoPair()
    {
        KindFixture f;
        f.addItem(ItemTypes::OUTLET, 1, 1);
        QVERIFY(!region_dialog::hasOnOffItem(*f.building, 1));
        // No region was added to this building at all. An id that no item belongs to simply gives
        // false.
        QVERIFY(!region_dialog::hasOnOffItem(*f.building, 5));
    }

    // Master state -> what every member is sent.
    void toggleGroup_data()
    {
        QTest::addColumn<int>("masterState");
        QTest::addColumn<int>("sentState");
        QTest::newRow("master off: all on") << 0 << 1;
        QTest::newRow("master on: all off") << 1 << 0;
        // Only 0 leads to switching on. State 2 takes the same way as 1, so the members are sent
        // 0.
        QTest::newRow("any other state counts as on") << 2 << 0;
    }
    void toggleGroup()
    {
        QFETCH(int, masterState);
        QFETCH(int, sentState);
        TestSession session;
        KindFixture f;
        f.addItem(ItemTypes::SW_LIGHT, 12, 1);
        f.addItem(ItemTypes::SW_LIGHT, 13, 2);
        f.addItem(ItemTypes::SW_LIGHT, 14, 3);
        // Only item 13 is given the state. It is the middle member, so a toggle that went by the
        // first or last one would be reading an item this line did not set.
        f.building->findItem(13)->onUpdateItem(Json{{"st", masterState}});
        auto group = f.addGroup(40, QStringLiteral("Hall"), 13, {12, 13, 14});
        Commands commands(session);
        QVERIFY(region_dialog::toggleGroup(*group));
        // One command per member, members in the state asked for included.
        const QString st = QString::number(sentState);
        // The leading 3 is the id of the board handed to the sink. Commands follow the order of
        // the member list. The extra parentheses keep the commas inside the braces from splitting
        // the macro's arguments.
        QCOMPARE(commands.sent, (QStringList{"3 [{\"id\":12,\"com\":2,\"st\":" + st + "}]",
                                             "3 [{\"id\":13,\"com\":2,\"st\":" + st + "}]",
                                             "3 [{\"id\":14,\"com\":2,\"st\":" + st + "}]"}));
    }

    void groupWithoutMasterSendsNothing()
    {
        TestSession session;
        KindFixture f;
        f.addItem(ItemTypes::SW_LIGHT, 12, 1);
        // Item 77 does not exist in the building. The group has a member but no master state to
        // turn round, so not even item 12 is sent anything.
        auto group = f.addGroup(40, QStringLiteral("Hall"), 77, {12});
        Commands commands(session);
        QVERIFY(!region_dialog::toggleGroup(*group));
        QVERIFY(commands.sent.isEmpty());
    }

    void cellsListEveryItemAndGroupsFirst()
    {
        KindFixture f;
        auto region = addRegion(*f.building, 1, QStringLiteral("Hall"));
        // Twelve lights are more than the nine a region tile holds, so a limit carried over into
        // the dialog would show up here.
        for (int i = 1; i <= 12; ++i)
            f.addItem(ItemTypes::SW_LIGHT, i, i);
        // 11 shows only through its group.
        f.addGroup(40, QStringLiteral("Pair"), 11, {11});
        // Hides item 11 as a cell of its own. The entry at the back is the membership that
        // addGroup has just added.
        f.building->itemGroupItems.back()->is_visible = false;
        const auto cells = region_dialog::cells(*f.building, *region);
        // One group plus the 12 lights less the hidden one.
        QCOMPARE(int(cells.size()), 1 + 11);
        QCOMPARE(cells.front().kind, BuildingPageController::Cell::Kind::Group);
        QList<int> ids;
        // Cell 0 is the group, so item ids are read from index 1 on.
        for (std::size_t i = 1; i < cells.size(); ++i)
            ids << cells[i].item->id;
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
        // The region tile still holds nine.
        QCOMPARE(int(BuildingPageController::regionCells(*f.building, *region).size()), 1 + 9);
    }

    void paletteRunsRedToDeepOrange()
    {
        const auto &p = region_dialog::palette();
        QCOMPARE(p.front(), 0xFFB71C1Cu);
        QCOMPARE(p.back(), 0xFFBF360Cu);
        // The top byte is the alpha channel: every colour has to be fully opaque.
        for (quint32 c : p)
            QCOMPARE(c >> 24, 0xFFu);
    }

    void columns_data()
    {
        QTest::addColumn<QSizeF>("screen");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << QSizeF(1280, 800) << 5;
        QTest::newRow("tall") << QSizeF(600, 960) << 3;
        // Equal sides count as tall: the five columns need a width greater than the height.
        QTest::newRow("square") << QSizeF(800, 800) << 3;
    }
    void columns()
    {
        QFETCH(QSizeF, screen);
        QFETCH(int, columns);
        QCOMPARE(region_dialog::columns(screen.width(), screen.height()), columns);
    }

    // A marker at the plan's edge stays on the plan when the plan can hold
    // it, and inside the area in any case (not under the bar beside it, not
    // off the window).
    void reachableMarker_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QSizeF>("plan");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("inside: as placed") << QSizeF(1000, 500) << QSizeF(1000, 500) << 0.5 << 0.5
                                           << QRectF(500, 250, 100, 100);
        // The marker's side is a tenth of the area's width, here 100. Placed at x 1000 it would
        // lie wholly outside, so it is pulled back to 1000 - 100 = 900. At y 0.2 * 500 = 100 it
        // already fits.
        QTest::newRow("right edge") << QSizeF(1000, 500) << QSizeF(1000, 500) << 1.0 << 0.2
                                    << QRectF(900, 100, 100, 100);
        // The plan is scaled by 500 / 800 = 0.625 and drawn 500 x 500 from x 250 to 750. The
        // marker ends at the plan's edge, 750 - 100 = 650, although the area itself would have
        // room up to 900.
        QTest::newRow("bottom right corner, pillarboxed: on the plan")
            << QSizeF(1000, 500) << QSizeF(800, 800) << 1.0 << 1.0 << QRectF(650, 400, 100, 100);
        QTest::newRow("top right corner, pillarboxed: on the plan")
            << QSizeF(1000, 500) << QSizeF(800, 800) << 1.0 << 0.0 << QRectF(650, 0, 100, 100);
        QTest::newRow("left edge, pillarboxed: as placed")
            << QSizeF(1000, 500) << QSizeF(800, 800) << 0.0 << 0.5 << QRectF(250, 250, 100, 100);
        // Drawn 31.25 wide from x 484.375, the plan cannot hold a marker of 100. Its x stays at
        // the plan's right edge, 515.625, which is still inside the area. The height of 500 can
        // hold it, so y moves from 500 to 400.
        QTest::newRow("plan narrower than the marker: inside the area")
            << QSizeF(1000, 500) << QSizeF(50, 800) << 1.0 << 1.0 << QRectF(515.625, 400, 100, 100);
        QTest::newRow("bottom edge") << QSizeF(1000, 500) << QSizeF(1000, 500) << 0.3 << 1.0
                                     << QRectF(300, 400, 100, 100);
    }
    void reachableMarker()
    {
        QFETCH(QSizeF, area);
        QFETCH(QSizeF, plan);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QRectF, expected);
        QCOMPARE(region_placement::reachableMarker(x, y, area, plan), expected);
    }

    // Candidates (id:region) over the building's regions 1, 2, 3 -> regions
    // offered, and the rows of the first.
    void itemSelector_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QList<int>>("regions");
        QTest::addColumn<QList<int>>("firstRows");
        // Regions come in the building's order although the first candidate lies in region 3. The
        // rows of region 1 keep the order of the candidates.
        QTest::newRow("three regions, building order") << QStringList{"21:3", "22:1", "23:2", "24:1"}
                                                       << QList<int>{1, 2, 3} << QList<int>{22, 24};
        // Candidate 21 names region 9, which the building lacks, so it appears under no region and
        // region 2 comes first.
        QTest::newRow("a region outside the building is never listed")
            << QStringList{"21:9", "22:2"} << QList<int>{2} << QList<int>{22};
        QTest::newRow("no candidate") << QStringList{} << QList<int>{} << QList<int>{};
    }
    void itemSelector()
    {
        QFETCH(QStringList, candidates);
        QFETCH(QList<int>, regions);
        QFETCH(QList<int>, firstRows);
        KindFixture f;
        for (int r : {1, 2, 3})
            addRegion(*f.building, r, QStringLiteral("R%1").arg(r));
        std::vector<std::shared_ptr<Item>> items;
        // The part before the colon is the item's id, the part after it the region the item is put
        // in.
        for (const QString &c : candidates)
            items.push_back(f.addItem(ItemTypes::KEY, c.section(':', 0, 0).toInt(), 1, std::nullopt, QString(),
                                      c.section(':', 1, 1).toInt()));
        QList<int> got;
        const auto offered = item_selector::regions(*f.building, items);
        for (const auto &r : offered)
            got << r->id;
        QCOMPARE(got, regions);
        QList<int> rows;
        // front() on an empty list is undefined behaviour. Without an offered region the rows stay
        // empty, as the "no candidate" row expects.
        if (!offered.empty())
            for (const auto &i : item_selector::rows(items, offered.front()->id))
                rows << i->id;
        QCOMPARE(rows, firstRows);
    }
};

QTEST_GUILESS_MAIN(TestRegionDialog)
#include "tst_region_dialog.moc"
