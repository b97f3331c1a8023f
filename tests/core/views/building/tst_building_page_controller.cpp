/*
 * Drives the building page controller over a fixture account and checks what it sends to the
 * boards, which regions and cells it offers, and where its actions lead. init() gives each test a
 * new session, fake clock and data directory and selects building 1. A test typically sets the
 * untied clock steps aside, puts a Recorder in place and only then creates and opens the page, so
 * that the commands sent on opening are caught. Time is moved by advancing the fake clock, so the
 * delayed scene request needs no real waiting.
 */
#include "../../models/model_fixture.h"

#include "classes/navigator.h"
#include "classes/storage_manager.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/items/swl/swl.h"
#include "models/region.h"
#include "services/session.h"
#include "support/account_stand_in.h"
#include "support/fake_clock.h"
#include "support/test_dirs.h"
#include "views/building/building_page_controller.h"
#include "support/route_recorder.h"

#include <QTest>

#include <memory>
#include "support/test_session.h"

using namespace model_fixture;

namespace {

constexpr int kHome = 1;     // fixture building with main board 11
constexpr int kMainBoard = 11;

// The display settings and the remote library arm their own steps (store
// reads, server checks), tied to nothing: set aside and never run here.
struct HeldStoreSteps
{
    // The constructor turns the setting aside on and the destructor turns it off, so it lasts for
    // one scope. Tests declare it first; it is then destroyed last, after the page, and still
    // before cleanup() lets go of the clock.
    explicit HeldStoreSteps(FakeClock &time) : m_time(time) { time.setAsideUntied(true); }
    ~HeldStoreSteps() { m_time.setAsideUntied(false); }
    FakeClock &m_time;
};

// Counts by type alone, whatever the board or the link. Tests that care about those look at the
// recorded entry itself.
int count(const Recorder &r, CommandTypes type)
{
    int n = 0;
    for (const Sent &s : r.sent)
        n += s.type == type ? 1 : 0;
    return n;
}

// Adds a plain Item on the main board at the end of the building's list. The position matters:
// cells follow list order, so items added here come after the fixture's and are the ones cut off
// by the limit of nine.
std::shared_ptr<Item> addItem(Building &b, int id, int regionId, ItemTypes kind)
{
    auto item = std::make_shared<Item>();
    item->id = id;
    item->building_id = b.id;
    item->region_id = regionId;
    item->device_id = kMainBoard;
    item->setKind(kind);
    b.items.push_back(item);
    return item;
}

// Gives the ids in cell order, which lets a test compare content and order at once. Group and
// remote cells are passed over, as item is read for the Item kind alone.
QList<int> itemCells(const std::vector<BuildingPageController::Cell> &cells)
{
    QList<int> ids;
    for (const auto &c : cells)
        if (c.kind == BuildingPageController::Cell::Kind::Item)
            ids << c.item->id;
    return ids;
}

} // namespace

class TestBuildingPageController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        auto clock = std::make_unique<FakeClock>();
        // The plain pointer is taken before the clock is moved into the session, since the
        // unique_ptr is empty afterwards.
        m_time = clock.get();
        m_session = std::make_unique<TestSession>(std::move(clock));
        m_dir = std::make_unique<ScopedDataDir>();
        // The scoped data directory is set up before the store is initialised, and the session
        // before both. The building is chosen last, after sign-in.
        currentSession().store().init();
        signIn(account());
        m_session->auth().selectedBuildingId = kHome;
    }
    void cleanup()
    {
        m_dir.reset();
        m_session.reset();
        // The clock was handed to the session, so the pointer must not outlive the reset above.
        m_time = nullptr;
    }

    // ----- Opening -----

    void openingAsksTheMainBoard()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        QCOMPARE(page.building()->id, kHome);

        // First the boards on the network, forced to the local link.
        QVERIFY(!recorder.sent.empty());
        // The order is part of the check: front() has to be the request for the network devices,
        // ahead of the item states and the log.
        QCOMPARE(recorder.sent.front().type, CommandTypes::COMM_SYS_NET_DEVICES);
        QCOMPARE(recorder.sent.front().board, kMainBoard);
        QVERIFY(recorder.sent.front().forced == ConnectionMode::Local);
        // Then every item's state (refresh) and the log.
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 1);
        QCOMPARE(count(recorder, CommandTypes::COMM_SYS_GET_LOGS), 1);
        // The scene list waits 5 s.
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_SCENES), 0);
        // The list must match exactly, so one timed step is waiting and no other. The steps set
        // aside do not show up here.
        QCOMPARE(m_time->delays(), QList<int>{BuildingPageController::kSceneListDelayMs});
        // Stopping at 4999 ms and then adding 1 ms pins the delay to exactly 5000 ms: neither
        // earlier nor later passes.
        m_time->advance(4999);
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_SCENES), 0);
        m_time->advance(1);
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_SCENES), 1);
        const Sent &scene = recorder.sent.back();
        QCOMPARE(scene.type, CommandTypes::COMM_BR_GET_SCENES);
        QCOMPARE(scene.board, kMainBoard);
        // Unlike the first request, this one forces no link.
        QVERIFY(!scene.forced.has_value());
        // A floor with allowed regions was chosen.
        QVERIFY(page.selectedFloor());
        QCOMPARE(page.selectedFloor()->id, 101);
    }

    void recordingAsksNoItemStates()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        // Recording must be on before open(), which then leaves out the request for all item
        // states. The network devices are still asked for, and so are the scenes after 5 s.
        building(kHome)->scenarioMode = true;
        building(kHome)->currentScenario = Scenario::fromJson(Json{{"name", "Evening"}});
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        QCOMPARE(count(recorder, CommandTypes::COMM_SYS_NET_DEVICES), 1);
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_ALL_ITEM_STATES), 0);
        QCOMPARE(page.title(), QStringLiteral("Evening"));
        QVERIFY(!page.showQuickAccessBar());
        m_time->advance(5000);
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_SCENES), 1);
    }

    void closedWithinFiveSecondsAsksNoScenes()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        {
            BuildingPageController page(*m_session);
            QVERIFY(page.open());
            m_time->advance(3000);
            // One step is pending while the page lives and none once it is gone, so the delayed
            // request is tied to the page. Otherwise it would fire into a destroyed object.
            QCOMPARE(m_time->pending(), 1);
        } // the page goes away
        QCOMPARE(m_time->pending(), 0);
        // 3000 + 2000 ms reaches the moment at which the scenes would have been asked for.
        m_time->advance(2000);
        QCOMPARE(count(recorder, CommandTypes::COMM_BR_GET_SCENES), 0);
    }

    void withoutMainBoardNothingIsSent()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        // A device_id of 0 means that the building has no main board. The test covers the requests
        // on opening, the delayed one after 5 s and an explicit refresh().
        building(kHome)->device_id = 0;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        m_time->advance(5000);
        page.refresh();
        QVERIFY2(recorder.sent.empty(), qPrintable(QString::number(recorder.sent.size())));
        QVERIFY(!page.showModemButton());
    }

    void secondOpeningSkipsTheLibraryAndSettings()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        auto home = building(kHome);
        QVERIFY(home->firstOpen);
        // One counter serves both pages. It goes to 2 with the first page's two notices, stays at
        // 2 once that page is closed, goes to 3 with the second page, and stays at 3 after
        // dispose().
        int rebuilt = 0;
        {
            BuildingPageController page(*m_session);
            connect(&page, &BuildingPageController::rebuildNeeded, this, [&rebuilt] { ++rebuilt; });
            QVERIFY(page.open());
            // Opening the page clears the flag on the building itself, so the next page for the
            // same building sees that it has been opened before.
            QVERIFY(!home->firstOpen);
            QVERIFY(home->remotes.remotes.has_value()); // the library was read
            emit home->setting.changed();
            emit home->changed();
            QCOMPARE(rebuilt, 2);
        }
        // A settings notice reaching a closed page is ignored.
        emit home->setting.changed();
        QCOMPARE(rebuilt, 2);
        // The library is emptied by hand. If the second opening read it again, the value would be
        // back and the check below would fail.
        home->remotes.remotes.reset();
        BuildingPageController again(*m_session);
        connect(&again, &BuildingPageController::rebuildNeeded, this, [&rebuilt] { ++rebuilt; });
        QVERIFY(again.open());
        QVERIFY(!home->remotes.remotes.has_value()); // not read again
        emit home->changed();
        QCOMPARE(rebuilt, 3);
        // A disposed page hears nothing.
        again.dispose();
        emit home->changed();
        QCOMPARE(rebuilt, 3);
    }

    void unknownSelectionOpensNothing()
    {
        Recorder recorder;
        // An id that matches no building makes open() return false before anything is sent. It
        // differs from 0, which opens the first building, as the last test shows.
        m_session->auth().selectedBuildingId = 999;
        BuildingPageController page(*m_session);
        QVERIFY(!page.open());
        QVERIFY(recorder.sent.empty());
    }

    // ----- Regions and tiles -----

    void regionsOfTheSelectedFloor()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        auto ids = [](const std::vector<std::shared_ptr<Region>> &v) {
            QList<int> l;
            for (const auto &r : v)
                l << r->id;
            return l;
        };
        // Floor 101 was chosen on opening and holds regions 201 and 202; floor 102 holds 203 and
        // 204.
        QCOMPARE(ids(page.getRegions()), (QList<int>{201, 202}));
        QVERIFY(page.multipleFloors());
        QVERIFY(page.showFloorPicker());
        QCOMPARE(int(page.pickableFloors().size()), 2);
        page.selectFloor(102);
        QCOMPARE(ids(page.getRegions()), (QList<int>{203, 204}));
        QCOMPARE(ids(page.planRegions()), (QList<int>{203, 204}));
        QVERIFY(!page.singleRegion());

        // A region without a right is not shown.
        page.building()->findRegion(203)->allowed = false;
        // The right is looked at on each call, so the change shows without opening the page again.
        QCOMPARE(ids(page.getRegions()), (QList<int>{204}));
    }

    void singleRegionAndEmptyGrid()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        auto home = page.building();
        // Only one region keeps tiles, on the floor that is not selected.
        std::erase_if(home->items, [](const auto &i) { return i->region_id != 204; });
        // The search covers the whole building: region 204 is on floor 102 while floor 101 is
        // selected. With no tiles left anywhere the result is null, so callers must test it before
        // use.
        QVERIFY(page.singleRegion());
        QCOMPARE(page.singleRegion()->id, 204);
        // No region with tiles: an empty grid.
        home->items.clear();
        QVERIFY(!page.singleRegion());
        QVERIFY(page.getRegions().empty());
        // One region in the whole building: no grid.
        home->regions.resize(1);
        QVERIFY(page.getRegions().empty());
    }

    void oneFloorHasNoPicker()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        auto home = building(kHome);
        // The floors are cut down before the page is created, so it opens with a single floor.
        home->floors.resize(1);
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        QVERIFY(!page.multipleFloors());
        QVERIFY(!page.showFloorPicker());
    }

    void cellsOfARegion()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        Building &home = *page.building();
        const Region &living = *home.findRegion(201);
        // Three more shown items after the fixture's nine: still nine cells.
        addItem(home, 901, 201, ItemTypes::SW_LIGHT);
        addItem(home, 902, 201, ItemTypes::Fan);
        addItem(home, 903, 201, ItemTypes::OUTLET);
        // The second remote belongs to region 204 and must not appear among the cells of region
        // 201.
        home.remotes.remotes = std::vector<Json>{Json{{"id", "tv"}, {"regionId", 201}, {"name", "TV"}},
                                                 Json{{"id", "hall"}, {"regionId", 204}}};
        auto cells = BuildingPageController::regionCells(home, living);
        // Group first, then 9 items in list order (hidden member 142 skipped,
        // the presence sensor 108 has no tile), then the remote.
        QCOMPARE(cells.front().kind, BuildingPageController::Cell::Kind::Group);
        QCOMPARE(cells.front().group->id, 301);
        QCOMPARE(itemCells(cells), (QList<int>{104, 112, 116, 120, 124, 128, 132, 136, 140}));
        QCOMPARE(cells.back().kind, BuildingPageController::Cell::Kind::Remote);
        QCOMPARE(QString::fromStdString(cells.back().remote["id"].get<std::string>()), QStringLiteral("tv"));
        // The limit of nine applies to item cells alone: one group, nine items and one remote make
        // eleven, and items 901 to 903 fall outside.
        QCOMPARE(int(cells.size()), 1 + 9 + 1);

        // Recording: the infrared transmitter counts but gets no cell.
        home.scenarioMode = true;
        cells = BuildingPageController::regionCells(home, living);
        // Transmitter 124 has used up one of the nine places before it is dropped, so eight items
        // remain and 901 does not move up.
        QCOMPARE(itemCells(cells), (QList<int>{104, 112, 116, 120, 128, 132, 136, 140}));
        home.scenarioMode = false;

        // Without any transmitter in the building, no remote cells.
        std::erase_if(home.items, [](const auto &i) {
            return i->kind() == ItemTypes::UniversalIRRemote || i->kind() == ItemTypes::UniversalRFRemote;
        });
        cells = BuildingPageController::regionCells(home, living);
        QCOMPARE(cells.back().kind, BuildingPageController::Cell::Kind::Item);
    }

    void unusableRemotesAreCollected()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        Building &home = *page.building();
        // Of the three entries one is usable. The second has no id and the third is not an object,
        // so both land in the list passed as the last argument, and one remote cell is left.
        home.remotes.remotes = std::vector<Json>{Json{{"id", "tv"}, {"regionId", 201}},
                                                 Json{{"regionId", 201}}, Json("broken")};
        std::vector<Json> unusable;
        const auto cells = BuildingPageController::regionCells(home, *home.findRegion(201), &unusable);
        QCOMPARE(int(unusable.size()), 2);
        int remotes = 0;
        for (const auto &c : cells)
            remotes += c.kind == BuildingPageController::Cell::Kind::Remote ? 1 : 0;
        QCOMPARE(remotes, 1);
    }

    // ----- Actions -----

    void backButton()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        Navigator &nav = m_session->navigator();
        // Several buildings, opened from the list: back to the list.
        nav.replaceAll(QStringLiteral("/dashboard"));
        nav.navigate(QStringLiteral("/building"));
        page.back();
        // Here back() pops the route, so the stack shrinks to the list. In the next case it grows
        // instead, to three entries.
        QCOMPARE(nav.stack(), QStringList{QStringLiteral("/dashboard")});
        // Exactly one building: the list is pushed even with a route below.
        m_session->auth().user()->buildings.resize(1);
        nav.replaceAll(QStringLiteral("/dashboard"));
        nav.navigate(QStringLiteral("/building"));
        page.back();
        QCOMPARE(nav.stack(), (QStringList{QStringLiteral("/dashboard"), QStringLiteral("/building"),
                                           QStringLiteral("/dashboard")}));
        // A guest signs out.
        int loggedOut = 0;
        m_session->auth().useStandIn(takesLogout([&loggedOut] { ++loggedOut; }));
        // The account still has one building, so being a guest takes precedence over the rule for
        // a single building.
        m_session->auth().user()->guest = true;
        page.back();
        QCOMPARE(loggedOut, 1);
        QVERIFY(page.isGuest());
        QVERIFY(!page.showQuickAccessBar());
    }

    void leavingRecordingOpensThePageAfresh()
    {
        HeldStoreSteps held(*m_time);
        Recorder recorder;
        auto home = building(kHome);
        home->scenarioMode = true;
        // The scenario gets a name and a packet, so that the reset further down has something to
        // clear.
        home->currentScenario = Scenario::fromJson(Json{{"name", "Evening"}, {"packets", Json::array({Json{{"id", 101}}})}});
        QStringList routes;
        RouteRecorder routeRecorder(routes, m_session->auth());
        // With 0 selected the page opens the first building. Leaving must then store the real id,
        // 1, so that the new /building page opens the same one.
        m_session->auth().selectedBuildingId = 0; // opened as the first building
        BuildingPageController page(*m_session);
        QVERIFY(page.open());
        page.leaveRecording();
        QVERIFY(!home->scenarioMode);
        QVERIFY(home->currentScenario.packets.empty());
        QVERIFY(home->currentScenario.id.isEmpty());
        // The reset does not leave the name empty: it becomes the default name in the session's
        // language.
        QCOMPARE(home->currentScenario.name, Scenario::defaultName(m_session->language()));
        QCOMPARE(m_session->auth().selectedBuildingId, kHome);
        QCOMPARE(routes, QStringList{QStringLiteral("/building")});
    }

private:
    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
    // Does not own the clock; valid from init() until cleanup() resets the session.
    FakeClock *m_time = nullptr;
};

QTEST_GUILESS_MAIN(TestBuildingPageController)
#include "tst_building_page_controller.moc"
