// The reply handlers of scenes and programs, the SD-card browser, key-fob
// learning, the GSM module, the Wi-Fi module and Bluetooth pairing requests:
// lists assembled from pages, the account saved before a waiting view hears
// of a list, program states, SD listings shared by the players of a board,
// folders listed again after a change, the Wi-Fi state asked again after a
// disconnect, and pairing answers. Every family reaches only open views: a
// closed view hears nothing, two open views both hear, except where only the
// view opened last may act.

#include "core/models/model_fixture.h"

#include "classes/storage_manager.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/communications/received_command.h"
#include "models/items/music_player/music_player.h"
#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "services/managers/service_manager.h"
#include "support/test_dirs.h"
#include "support/fake_clock.h"
#include "support/new_start.h"

#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>

using namespace model_fixture;

namespace {

// Builds a command that has a header and no payload: byte 0 is zero, bytes 1 and 2 are the two
// numbers that groupIDcommandID gives for the type. The body is passed beside it, as Json to
// handleCommand or as text to commandParser, so the frame itself can stay three bytes long.
ReceivedCommand received(CommandTypes type)
{
    const auto pair = groupIDcommandID(type);
    QByteArray frame;
    frame.append(char(0)).append(char(pair[0])).append(char(pair[1]));
    return ReceivedCommand(frame);
}

// Turns a body into the text that commandParser takes; handleCommand is given the parsed form
// instead, so only tests that go through the router or need raw text use text bodies.
QString text(const Json &j) { return QString::fromStdString(json::dump(j)); }

QStringList ids(const std::vector<Json> &rows)
{
    QStringList out;
    for (const Json &r : rows)
        out << QString::fromStdString(r.at("id").get<std::string>());
    return out;
}

// Keeps the order of the list, so a comparison with the result checks the order of the programs as
// well as their presence.
QStringList ids(const std::vector<std::shared_ptr<SmartScenario>> &programs)
{
    QStringList out;
    for (const auto &p : programs)
        out << p->id;
    return out;
}

// Sets just the id and the state, which is what the state and list tests look at. The id is text
// here although a board's state reply carries it as a number, so a match depends on the handler
// converting between the two.
std::shared_ptr<SmartScenario> program(const char *id, int active)
{
    auto p = std::make_shared<SmartScenario>();
    p->id = QString::fromLatin1(id);
    p->active = active;
    return p;
}

QStringList ids(const std::vector<Scenario> &scenes)
{
    QStringList out;
    for (const Scenario &s : scenes)
        out << s.id;
    return out;
}

// The account as the session stored it right now, or none.
std::optional<Json> storedAccount(Session &session)
{
    const QString stored = session.store().readString(QStringLiteral("user"));
    if (stored.isEmpty())
        return std::nullopt;
    // The stored account is enciphered with a key made from the mobile number of the signed-in
    // user. A user must therefore be signed in when this runs, since user() is dereferenced
    // without a check.
    const QString plain =
        Auth::decipherStored(Auth::keyText(session.auth().user()->mobile), stored, QChar('}'));
    return json::parse(plain.toStdString());
}

// scene("A") gives {"id": "A", "name": "Scene A"}, one entry of a scene page.
Json scene(const char *id) { return Json{{"id", id}, {"name", std::string("Scene ") + id}}; }

// A family of replies as a view meets it: how a view listens (with itself as
// the context; claiming first where only the view opened last may act),
// writing `name` into `heard` for each reply it hears, and one reply that the
// family hands on to its views.
struct Family
{
    // The view is passed as the context of the connection, so destroying it is all a test has to
    // do to close it. `heard` is written through the pointer and has to live as long as replies
    // are sent.
    std::function<void(QObject *view, QStringList *heard, const QString &name)> listen;
    // Has to be repeatable: the tests call it up to three times in a row and expect each call to
    // be handed on while a view is open. A family whose reply leaves state behind must put that
    // state back itself, as the program state and Bluetooth rows do.
    std::function<void()> reply;
    // A row that leaves this out describes a family where all open views hear. Key fobs and
    // Bluetooth set it, because they listen through a claim.
    bool lastOpenedWins = false;
};

} // namespace

// Lets Qt Test store a Family in a data column and fetch it again. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace has closed, and before
// the first addColumn<Family>.
Q_DECLARE_METATYPE(Family)

class TestReplyHandlers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init and cleanup around each test and around each data row, so a row never
    // meets lists, connections or delayed work left by the row before it.
    void init();
    void cleanup();

    void scenePagesAssembleAndSaveBeforeTheListener();
    void singleDonePageWithoutListenerSavesNothing();
    void programPagesReachEveryOpenView();
    void badPageLeavesTheList_data();
    void badPageLeavesTheList();
    void badProgramPageLeavesTheList_data();
    void badProgramPageLeavesTheList();
    void programState_data();
    void programState();
    void programStateOfAnIdPast32Bits();
    void sdPageSortsAndDropsOtherFiles();
    void sdListingOverTwoPagesWithTwoPlayers();
    void sdPageOfABoardWithoutPlayers();
    void folderChangesListAgain_data();
    void folderChangesListAgain();
    void parentPath_data();
    void parentPath();
    void wifiInfoReachesTheView();
    void wifiConnect_data();
    void wifiConnect();
    void wifiChangesAskAgain_data();
    void wifiChangesAskAgain();
    void gsmRepliesOnlyFromTheUsersBoards();
    void capturedKeyFob_data();
    void capturedKeyFob();
    void repliesReachTheHandlersThroughTheRouter();
    void closedViewHearsNothing_data();
    void closedViewHearsNothing();
    void twoOpenViews_data();
    void twoOpenViews();
    void bluetoothAnswers_data();
    void bluetoothAnswers();
    void bluetoothRequestsThatOpenNothing_data();
    void bluetoothRequestsThatOpenNothing();
    void bluetoothPauseAfterTheDialog();

private:
    // Fills one table for two tests, closedViewHearsNothing and twoOpenViews, so a family added
    // here is checked for both rules.
    void families();
    // Runs the delayed work armed so far (time is injected: nothing waits).
    void runArmed(int delayMs);
    // Opens a request on the music board and returns the newest one shown, or null when none was
    // shown.
    BluetoothKeyRequest *shownRequest(QObject *presenter, QList<QPointer<BluetoothKeyRequest>> &shown);

    // Not owned: the session destroys the clock, so this pointer is valid only from init until
    // cleanup resets m_session.
    FakeClock *m_time = nullptr; // the session's: it holds the delayed work
    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
    // Collects the commands sent to boards, so a test can check what was asked, of which board,
    // and that nothing else went out.
    std::unique_ptr<Recorder> m_sent;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<KnxDevice> m_main;  // 11
    std::shared_ptr<KnxDevice> m_music; // 12, with music player 112
    // Looked up through the session on each call rather than kept, because each test has a new
    // session.
    ServiceManager &services() { return m_session->replies(); }
};

// Leaves each test with a signed-in account, its first building, boards 11 and 12, an empty store
// and an empty clock. A check that fails here keeps the test itself from running.
void TestReplyHandlers::init()
{
    auto clock = std::make_unique<FakeClock>();
    // The pointer is taken before the move in the next statement; afterwards `clock` is empty and
    // the session owns the object.
    m_time = clock.get();
    m_session = newStart(std::move(clock));
    m_dir = std::make_unique<ScopedDataDir>();
    m_session->auth().reset();
    signIn(account());
    services().reset();
    m_sent = std::make_unique<Recorder>();
    m_building = building(1);
    QVERIFY(m_building);
    for (const auto &d : m_building->devices) {
        // Stops the disconnect timer of each board so that it cannot run out in the middle of a
        // test and change the board's state.
        d->timerDisconnectStop();
        if (d->id == 11)
            m_main = d;
        if (d->id == 12)
            m_music = d;
    }
    QVERIFY(m_main && m_music);
    // Several tests take the presence of "user" in the store as proof that a reply caused a save.
    // That only works if signing in has not already written it.
    QVERIFY(!m_session->store().containsKey(QStringLiteral("user")));
    // The Bluetooth tests compare the exact number and length of pending delays, so the clock must
    // hold nothing when a test begins.
    m_time->drop(); // what signing in armed
}

// Also runs after a failed test. The recorder and the test's own references to boards and building
// go first, then the account and the data directory, and the session last, since services() and
// auth() are reached through it. After that m_time points at nothing until the next init.
void TestReplyHandlers::cleanup()
{
    m_sent.reset();
    services().reset();
    m_main.reset();
    m_music.reset();
    m_building.reset();
    m_session->auth().reset();
    m_dir.reset();
    m_session.reset();
}

// Sends a scene list in two pages and checks three things: the list grows page by page, the view
// hears once at the end, and the account on disk already holds the full list at that moment.
void TestReplyHandlers::scenePagesAssembleAndSaveBeforeTheListener()
{
    ScenarioManagement &s = *services().scenarioManagement;
    int calls = 0;
    QStringList savedIds;
    QObject view;
    connect(&s, &ScenarioManagement::scenesListed, &view, [&](int buildingId) {
        // Inside this lambda a failed check returns from the lambda only, not from the test; the
        // counts and ids compared further down catch a listener that stopped early.
        QCOMPARE(buildingId, 1);
        ++calls;
        // Reads the store while the signal is being delivered. If the handler signalled first and
        // saved afterwards, there would be no account here yet and savedIds would stay empty.
        const std::optional<Json> saved = storedAccount(*m_session);
        QVERIFY(saved);
        for (const Json &row : saved->at("buildings").at(0).at("scenarios"))
            savedIds << QString::fromStdString(row.at("id").get<std::string>());
    });
    // With append 0 the page replaces the two scenes that came with the account, and with done 0
    // it neither saves nor signals. The list itself changes at once, so the building holds A and B
    // before the last page arrives.
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                    Json{{"r", 0}, {"done", 0}, {"append", 0}, {"list", {scene("A"), scene("B")}}});
    QCOMPARE(calls, 0);
    QVERIFY(!m_session->store().containsKey(QStringLiteral("user")));
    QCOMPARE(ids(m_building->scenarios), (QStringList{"A", "B"}));

    // With append 1 the page is added behind the first, giving A, B, C; done 1 then triggers the
    // save and the one signal.
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                    Json{{"r", 0}, {"done", 1}, {"append", 1}, {"list", {scene("C")}}});
    QCOMPARE(calls, 1);
    QCOMPARE(ids(m_building->scenarios), (QStringList{"A", "B", "C"}));
    QCOMPARE(savedIds, (QStringList{"A", "B", "C"}));
}

// The same done page as above but with nobody connected: the list in memory is still replaced,
// from two scenes to X, while the store stays untouched. The reply also has no "r", so the handler
// does not need a result to accept a page.
void TestReplyHandlers::singleDonePageWithoutListenerSavesNothing()
{
    QCOMPARE(m_building->scenarios.size(), std::size_t(2)); // from the account
    services().scenarioManagement->handleCommand(
        *m_main, received(CommandTypes::COMM_BR_GET_SCENES),
        Json{{"done", 1}, {"append", 0}, {"list", {scene("X")}}});
    QCOMPARE(ids(m_building->scenarios), QStringList{"X"});
    QVERIFY(!m_session->store().containsKey(QStringLiteral("user")));
}

void TestReplyHandlers::programPagesReachEveryOpenView()
{
    ScenarioManagement &s = *services().scenarioManagement;
    QStringList calls;
    // Held by a pointer, unlike programView, so that this view can be closed halfway through the
    // test.
    auto programs = std::make_unique<QObject>();
    QObject programView;
    connect(&s, &ScenarioManagement::programsListed, programs.get(),
            [&](int building) { calls << QStringLiteral("programs %1").arg(building); });
    connect(&s, &ScenarioManagement::programsListed, &programView,
            [&](int building) { calls << QStringLiteral("view %1").arg(building); });
    // The first page has no "append" and starts a new list. Its trigger of type 5 has to come out
    // as a KeyCondition, which shows that nested parts are decoded and not merely carried along.
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                    *json::parse(std::string(R"({"done":0,"list":[{"id":"1","active":2,"triggers":[{"type":5,"id":3,"st":true}]}]})")));
    // The second page closes the list. Each view hears once for the two pages together, in the
    // order in which the views connected.
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                    Json{{"done", 1}, {"append", 1}, {"total", 2}, {"list", {Json{{"id", "2"}}}}});
    QCOMPARE(calls, (QStringList{"programs 1", "view 1"}));
    QCOMPARE(ids(m_building->smartScenarios), (QStringList{"1", "2"}));
    QCOMPARE(m_building->smartScenarios[0]->active, 2);
    QVERIFY(std::dynamic_pointer_cast<KeyCondition>(m_building->smartScenarios[0]->triggers.at(0)));
    // Program "2" came without "active" and gets 1, not 0.
    QCOMPARE(m_building->smartScenarios[1]->active, 1);
    QVERIFY(m_session->store().containsKey(QStringLiteral("user")));

    // The program dialog closed: the view dialog still hears.
    calls.clear();
    programs.reset();
    // Without "append" this page replaces the list, so "1" and "2" are gone and only "3" remains.
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                    Json{{"done", 1}, {"list", {Json{{"id", "3"}}}}});
    QCOMPARE(calls, QStringList{"view 1"});
    QCOMPARE(ids(m_building->smartScenarios), QStringList{"3"});
}

// The faults sit at different depths: the list is missing or of the wrong type, an entry or its id
// is of the wrong type, or the list is good and "done" is not.
void TestReplyHandlers::badPageLeavesTheList_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("no list") << R"({"done": 1})";
    QTest::newRow("list not a list") << R"({"done": 1, "list": {}})";
    QTest::newRow("numeric scene id") << R"({"done": 1, "list": [{"id": 5}]})";
    QTest::newRow("entry not a record") << R"({"done": 1, "list": ["A"]})";
    // The empty list would clear the scenes if the page were accepted, so the unchanged list shows
    // that "done" is checked before anything is replaced.
    QTest::newRow("done not an integer") << R"({"done": "1", "list": []})";
}

void TestReplyHandlers::badPageLeavesTheList()
{
    QFETCH(QString, page);
    int calls = 0;
    QObject view;
    connect(services().scenarioManagement.get(), &ScenarioManagement::scenesListed, &view,
            [&] { ++calls; });
    services().scenarioManagement->handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                                                 *json::parse(page.toStdString()));
    // These are the two scenes of the account. A refused page leaves both, tells no view, and
    // raises no exception out of handleCommand, which would fail the test.
    QCOMPARE(ids(m_building->scenarios), (QStringList{"1700000001", "1700000002"}));
    QCOMPARE(calls, 0);
}

void TestReplyHandlers::badProgramPageLeavesTheList_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("numeric program id") << R"({"done": 1, "list": [{"id": 5}]})";
    QTest::newRow("null entry") << R"({"done": 1, "list": [null]})";
    QTest::newRow("text active") << R"({"done": 1, "list": [{"id": "5", "active": "1"}]})";
    // Program "6" is readable and comes before the bad one. The list must still be left as it was,
    // so the whole page has to be decoded before the first program is taken over.
    QTest::newRow("unreadable trigger")
        << R"({"done": 1, "list": [{"id": "6"}, {"id": "5", "triggers": [{"type": 1, "min1": 0}]}]})";
    QTest::newRow("unreadable repeat") << R"({"done": 1, "list": [{"id": "5", "repeat": {"mode": 0}}]})";
}

void TestReplyHandlers::badProgramPageLeavesTheList()
{
    QFETCH(QString, page);
    // Puts one known program in place, so that a cleared list and a partly replaced list would
    // both show up as a difference.
    m_building->smartScenarios = {program("4", 1)};
    int calls = 0;
    QObject view;
    connect(services().scenarioManagement.get(), &ScenarioManagement::programsListed, &view,
            [&] { ++calls; });
    services().scenarioManagement->handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                                                 *json::parse(page.toStdString()));
    QCOMPARE(ids(m_building->smartScenarios), QStringList{"4"});
    QCOMPARE(calls, 0);
}

// Separates two effects of a state reply: the state kept in the program and the signal to the
// views. An unusable reply has neither, but a text id has the first without the second.
void TestReplyHandlers::programState_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("active");      // the state of program "5" afterwards
    QTest::addColumn<QString>("listened"); // what the two open views heard
    QTest::newRow("integer id") << R"({"r": 0, "id": 5, "active": 1})" << 1 << "a5:1 b5:1";
    // The program is found by its text id and takes state 3, yet the views hear nothing; the
    // signal carries the id as a number, and here the reply has none.
    QTest::newRow("text id") << R"({"r": 0, "id": "5", "active": 3})" << 3 << "";
    // The value of "r" does not matter, 7 works like 0, but the next row shows that the field has
    // to be there.
    QTest::newRow("any result") << R"({"r": 7, "id": 5, "active": 2})" << 2 << "a5:2 b5:2";
    QTest::newRow("no result") << R"({"id": 5, "active": 1})" << 0 << "";
    QTest::newRow("unknown program") << R"({"r": 0, "id": 6, "active": 1})" << 0 << "";
    QTest::newRow("active not an integer") << R"({"r": 0, "id": 5, "active": "1"})" << 0 << "";
}

void TestReplyHandlers::programState()
{
    QFETCH(QString, reply);
    QFETCH(int, active);
    QFETCH(QString, listened);
    // Program "4" stands in front of the one addressed, so a handler that changed the first
    // program, or all of them, would be noticed.
    m_building->smartScenarios = {program("4", 0), program("5", 0)};
    ScenarioManagement &s = *services().scenarioManagement;
    QStringList heard;
    auto first = std::make_unique<QObject>();
    QObject second;
    connect(&s, &ScenarioManagement::programStateChanged, first.get(), [&](int b, int id, int a) {
        QCOMPARE(b, 1);
        heard << QStringLiteral("a%1:%2").arg(id).arg(a);
    });
    // Connected after the first view, and Qt calls listeners in the order of connection, hence
    // "a5:1 b5:1" and never the other way round.
    connect(&s, &ScenarioManagement::programStateChanged, &second,
            [&](int, int id, int a) { heard << QStringLiteral("b%1:%2").arg(id).arg(a); });
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE),
                    *json::parse(reply.toStdString()));
    QCOMPARE(m_building->smartScenarios[1]->active, active);
    QCOMPARE(m_building->smartScenarios[0]->active, 0);
    QCOMPARE(heard.join(' '), listened);

    // The first view closed: the second one still hears.
    heard.clear();
    first.reset();
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE),
                    Json{{"r", 0}, {"id", 5}, {"active", 2}});
    QCOMPARE(heard, QStringList{"b5:2"});
}

// 2240000000 is above 2147483647, the largest signed 32-bit number. Cut to 32 bits it would become
// -2054967296, which would match no program and reach the view as the wrong id.
void TestReplyHandlers::programStateOfAnIdPast32Bits()
{
    m_building->smartScenarios = {program("2240000000", 0)};
    ScenarioManagement &s = *services().scenarioManagement;
    qint64 heard = 0;
    QObject view;
    connect(&s, &ScenarioManagement::programStateChanged, &view, [&](int, qint64 id, int) { heard = id; });
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE),
                    Json{{"r", 0}, {"id", 2240000000LL}, {"active", 1}});
    QCOMPARE(m_building->smartScenarios[0]->active, 1);
    QCOMPARE(heard, 2240000000LL);
}

// Follows one page from the board to the shared listing, to the player and to the open view. The
// page has a song, a text file and a folder, sent in an order that differs from the one shown.
void TestReplyHandlers::sdPageSortsAndDropsOtherFiles()
{
    auto player = std::dynamic_pointer_cast<MusicPlayer>(m_building->findItem(112));
    QVERIFY(player);
    int refreshed = 0;
    // Counts how often the player announces a change; one completed listing must cause exactly
    // one, not one for each field that is set.
    QObject::connect(&*player, &Item::stateChanged, [&] { ++refreshed; });
    QStringList sdPage;
    QObject view;
    connect(services().serviceFileExplorer.get(), &ServiceFileExplorer::listingCompleted, &view,
            [&](const QString &board, const QString &folder) { sdPage << board + " " + folder; });

    services().serviceFileExplorer->handleCommand(
        *m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
        Json{{"path", "/1:/Music"},
             {"list",
              {Json{{"name", "song.MP3"}, {"index", 2}}, Json{{"name", "notes.txt"}, {"index", 1}},
               Json{{"name", "Album"}, {"folder", true}, {"index", 3}}}}});

    // Folders come first even with a higher index: Album has 3 and song.MP3 has 2. The text file
    // is dropped although its index 1 is the lowest, and the upper-case ending still counts as
    // mp3. Each path is the listed folder, a slash and the name.
    const std::vector<Song> &listing = *services().serviceFileExplorer->listingOf(*m_music);
    QCOMPARE(listing.size(), std::size_t(2));
    QCOMPARE(listing[0].name, QStringLiteral("Album"));
    QCOMPARE(int(listing[0].fileType), int(SongFileType::folder_sd));
    QCOMPARE(listing[0].path, QStringLiteral("/1:/Music/Album"));
    QCOMPARE(listing[1].name, QStringLiteral("song.MP3"));
    QCOMPARE(int(listing[1].fileType), int(SongFileType::mp3_sd));
    QCOMPARE(listing[1].path, QStringLiteral("/1:/Music/song.MP3"));
    // A page without "done" completes the listing.
    QCOMPARE(player->sdFolder, QStringLiteral("/1:/Music"));
    QCOMPARE(player->sdListingPath, QStringLiteral("/1:/Music"));
    // Compares the pointers, not the contents: the player holds the same list as the service, so a
    // later page is seen by the player without being copied to it.
    QCOMPARE(player->sdListing, services().serviceFileExplorer->listingOf(*m_music));
    QCOMPARE(refreshed, 1);
    // The view is told the board's uid and the folder, enough to tell whether the listing is the
    // one it is showing.
    QCOMPARE(sdPage, QStringList{"QVDEMO000012 /1:/Music"});
}

void TestReplyHandlers::sdListingOverTwoPagesWithTwoPlayers()
{
    auto first = std::dynamic_pointer_cast<MusicPlayer>(m_building->findItem(112));
    QVERIFY(first);
    // A second player built from the first one and put into the same building, so one listing of
    // board 12 has to reach two players.
    auto second = std::make_shared<MusicPlayer>(first.get());
    second->setKind(ItemTypes::MUSIC_PLAYER); // as the kind table's factory does
    second->id = 150;
    m_building->items.push_back(second);

    ServiceFileExplorer &files = *services().serviceFileExplorer;
    // The folder being read is noted in sdListingPath at once, while sdListing stays empty until a
    // page with done 1 arrives.
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:"}, {"append", 0}, {"done", 0},
                             {"list", {Json{{"name", "b.wav"}, {"index", 5}},
                                       Json{{"name", "Rock"}, {"folder", true}}}}});
    // Not complete yet: the players keep showing what they showed.
    QVERIFY(!first->sdListing && !second->sdListing);
    QCOMPARE(first->sdListingPath, QStringLiteral("/1:"));
    QCOMPARE(second->sdListingPath, QStringLiteral("/1:"));

    // Sorting covers both pages together: a.mp3 with index 1 moves ahead of b.wav with index 5
    // although it came later. The two folders have no index and keep the order of arrival, Rock
    // before Jazz.
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:"}, {"append", 1}, {"done", 1},
                             {"list", {Json{{"name", "a.mp3"}, {"index", 1}},
                                       Json{{"name", "Jazz"}, {"folder", true}}}}});
    QStringList names;
    for (const Song &s : *files.listingOf(*m_music))
        names << s.name;
    QCOMPARE(names, (QStringList{"Rock", "Jazz", "a.mp3", "b.wav"}));
    QCOMPARE(first->sdListing, files.listingOf(*m_music));
    QCOMPARE(second->sdListing, files.listingOf(*m_music));
    QCOMPARE(second->sdFolder, QStringLiteral("/1:"));

    // A new listing starts over, in the same list the players hold.
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:/Rock"}, {"done", 0}, {"list", Json::array()}});
    // The shared list is emptied as soon as the new folder begins. sdFolder still names the last
    // completed folder, "/1:", while sdListingPath already names the one being read.
    QVERIFY(first->sdListing->empty());
    QCOMPARE(first->sdFolder, QStringLiteral("/1:"));
    QCOMPARE(first->sdListingPath, QStringLiteral("/1:/Rock"));

    // A page that does not decode changes nothing.
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:/Rock"}, {"append", 1}, {"list", Json{{"name", 1}}}});
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:/Rock"}, {"append", 1}, {"list", {Json{{"name", 3}}}}});
    QVERIFY(first->sdListing->empty());
    // Neither bad page has a "done", which for a good page means complete. Had one of them been
    // accepted, sdFolder would have moved on to "/1:/Rock".
    QCOMPARE(first->sdFolder, QStringLiteral("/1:"));
}

void TestReplyHandlers::sdPageOfABoardWithoutPlayers()
{
    services().serviceFileExplorer->handleCommand(
        *m_main, received(CommandTypes::COMM_FTP_SCAN_PATH),
        Json{{"path", "/1:"}, {"list", {Json{{"name", "a.mp3"}}}}});
    // The board has a listing that can be read even though it has no players, but the song in the
    // page is not put into it.
    QVERIFY(services().serviceFileExplorer->listingOf(*m_main)->empty());
    services().serviceFileExplorer->handleCommand(*m_main, received(CommandTypes::COMM_FTP_RENAME),
                                                  Json{{"path", "/1:/"}, {"old_name", "/1:/a"},
                                                       {"new_name", "/1:/b"}});
    // A rename is followed by one new listing request for each player of the board, so a board
    // with none asks for nothing.
    QVERIFY(m_sent->sent.empty());
}

// Gives the folder that is listed again after a change. For a rename it is "path" itself; for a
// new or deleted folder "path" names that folder, so its parent is what has to be read again.
void TestReplyHandlers::folderChangesListAgain_data()
{
    QTest::addColumn<CommandTypes>("type");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("asked"); // "" when nothing is asked
    QTest::newRow("rename") << CommandTypes::COMM_FTP_RENAME
                            << R"({"path": "/1:/Music/", "old_name": "/1:/Music/a.mp3", "new_name": "/1:/Music/b.mp3", "r": 0})"
                            << "/1:/Music"; // the listed folder never ends with "/"
    // "/1:/Music/New/" loses its trailing slash and its last part, leaving "/1:/Music".
    QTest::newRow("new folder") << CommandTypes::COMM_FTP_NEW_FOLDER
                                << R"({"path": "/1:/Music/New/", "r": 0})" << "/1:/Music";
    // This reply has no "r", and the folder is listed again all the same.
    QTest::newRow("delete folder") << CommandTypes::COMM_FTP_DELETE_FOLDER
                                   << R"({"path": "/1:/Music/Old", "dir": "/1:/Music/Old"})"
                                   << "/1:/Music";
    // Without the old and new names the reply does not count as a rename, so nothing is asked.
    QTest::newRow("rename without names") << CommandTypes::COMM_FTP_RENAME
                                          << R"({"path": "/1:/Music/"})" << "";
    QTest::newRow("files deleted") << CommandTypes::COMM_FTP_DELETE_FILES
                                   << R"({"path": "/1:/Music/", "files": ["a.mp3"]})" << "";
}

// Runs each change with two players on the board, so that a request sent once for the board can be
// told from one sent for each player.
void TestReplyHandlers::folderChangesListAgain()
{
    QFETCH(CommandTypes, type);
    QFETCH(QString, reply);
    QFETCH(QString, asked);
    auto first = std::dynamic_pointer_cast<MusicPlayer>(m_building->findItem(112));
    auto second = std::make_shared<MusicPlayer>(first.get());
    second->setKind(ItemTypes::MUSIC_PLAYER); // as the kind table's factory does
    second->id = 150;
    m_building->items.push_back(second);

    services().serviceFileExplorer->handleCommand(*m_music, received(type),
                                                  *json::parse(reply.toStdString()));
    if (asked.isEmpty()) {
        QVERIFY(m_sent->sent.empty());
        return;
    }
    QCOMPARE(m_sent->sent.size(), m_building->getMusicPlayers().size()); // once for each player
    for (const Sent &s : m_sent->sent) {
        QCOMPARE(s.type, CommandTypes::COMM_FTP_SCAN_PATH);
        // The requests go to the board that sent the reply and not to the main board, which is 11.
        QCOMPARE(s.board, 12);
        QVERIFY(!s.forced);
        QCOMPARE(QString::fromStdString(s.body.at("path").get<std::string>()), asked);
    }
}

// One trailing slash does not count as a level of its own: "/1:/Music/New/" and "/1:/Music/New"
// have the same parent. A path with no slash, or an empty one, has the parent "".
void TestReplyHandlers::parentPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("parent");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("trailing slash") << "/1:/Music/New/" << "/1:/Music";
    QTest::newRow("plain") << "/1:/Music/New" << "/1:/Music";
    QTest::newRow("root folder") << "/1:/Music" << "/1:";
    QTest::newRow("no slash") << "Music" << "";
}

void TestReplyHandlers::parentPath()
{
    QFETCH(QString, path);
    QFETCH(QString, parent);
    QCOMPARE(Song::parentPath(path), parent);
}

// Checks that both Wi-Fi state commands lead to the same signal, and that an incomplete reply is
// dropped without an exception.
void TestReplyHandlers::wifiInfoReachesTheView()
{
    EspManager &esp = *services().espManager;
    // No view open: the reply is dropped quietly.
    esp.handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                      Json{{"mac", "m"}, {"connected", true}, {"ssid", "s"}, {"pass", "p"},
                           {"list", Json::array()}});
    QStringList seen;
    QObject view;
    connect(&esp, &EspManager::wifiInfo, &view, [&](const COMM_SYS_WIFI_INFO &info, const QString &board) {
        seen << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(board, info.ssid)
                    .arg(info.connected)
                    .arg(info.list.size())
                    .arg(info.append);
    });
    const Json page{{"mac", "AA"},   {"connected", true}, {"ssid", "Home"},
                    {"pass", "secret"}, {"append", true},
                    {"list", {Json{{"isSecure", true}, {"ssid", "Home"}, {"signal", -40}}}}};
    // The response type is handled like the plain one. The text in `seen` then reads: board,
    // network name, connected, one network in the list, append.
    esp.handleCommand(*m_music, received(CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE), page);
    // Has a network name but none of the other fields, so it must not reach the view; the single
    // entry compared below proves it.
    esp.handleCommand(*m_music, received(CommandTypes::COMM_SYS_WIFI_INFO), Json{{"ssid", "x"}});
    QCOMPARE(seen, QStringList{"QVDEMO000012 Home 1 1 1"});
    QVERIFY(m_sent->sent.empty());
}

// Only a result of 0 counts as joined. A missing "r" is treated as a refusal and not as zero.
void TestReplyHandlers::wifiConnect_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("connected");
    QTest::newRow("accepted") << R"({"r": 0})" << true;
    QTest::newRow("refused") << R"({"r": 3})" << false;
    QTest::newRow("no result") << R"({})" << false;
}

void TestReplyHandlers::wifiConnect()
{
    QFETCH(QString, reply);
    QFETCH(bool, connected);
    QStringList calls;
    QObject view;
    connect(services().espManager.get(), &EspManager::connected, &view,
            [&](const QString &board) { calls << board; });
    services().espManager->handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_CONNECT),
                                         *json::parse(reply.toStdString()));
    QCOMPARE(calls, connected ? QStringList{"QVDEMO000011"} : QStringList());
}

void TestReplyHandlers::wifiChangesAskAgain_data()
{
    QTest::addColumn<CommandTypes>("type");
    QTest::newRow("disconnect") << CommandTypes::COMM_SYS_WIFI_DISCONNECT;
    QTest::newRow("password change") << CommandTypes::COMM_SYS_WIFI_CHANGE_PASS;
}

// After either change the handler itself asks the same board for its Wi-Fi state, once, so a view
// does not have to ask.
void TestReplyHandlers::wifiChangesAskAgain()
{
    QFETCH(CommandTypes, type);
    services().espManager->handleCommand(*m_music, received(type), Json{{"r", 0}});
    QCOMPARE(m_sent->sent.size(), std::size_t(1));
    const Sent &s = m_sent->sent.front();
    QCOMPARE(s.type, CommandTypes::COMM_SYS_WIFI_INFO);
    QCOMPARE(s.board, 12);
    QVERIFY(!s.forced);
    // Compares names and order of the fields. The request has the fields of the state reply first,
    // followed by "r", "tick" and "user", the same three that end the Bluetooth answer.
    QCOMPARE(keys(s.body), (QStringList{"mac", "connected", "ssid", "pass", "list", "r", "tick", "user"}));
}

// Two replies from a board of the user pass without an exception. A signal given as text is
// refused even from that board, and a good reply is refused from a board that is not in the
// account.
void TestReplyHandlers::gsmRepliesOnlyFromTheUsersBoards()
{
    GsmManagement &gsm = *services().gsmManagement;
    const Json info{{"signal", 20}, {"isOk", true},  {"registered", true},
                    {"mqtt", false}, {"operator", "X"}, {"simState", 1}};
    gsm.handleCommand(*m_main, received(CommandTypes::COMM_SYS_GET_GSM_INFO), info);
    gsm.handleCommand(*m_main, received(CommandTypes::COMM_SYS_SEND_USSD), Json::object());
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             gsm.handleCommand(*m_main, received(CommandTypes::COMM_SYS_GET_GSM_INFO),
                                               Json{{"signal", "20"}}));
    // Built by hand and never added to a building, so its body can be perfectly good and the
    // sender is the only reason for the exception.
    KnxDevice stranger(0x1199, 99, QStringLiteral("NOT-OURS"));
    stranger.timerDisconnectStop();
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             gsm.handleCommand(stranger, received(CommandTypes::COMM_SYS_GET_GSM_INFO),
                                               info));
}

void TestReplyHandlers::capturedKeyFob_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("heard");
    QTest::newRow("fob and key") << R"({"code": 1234, "key": 2, "r": 0})" << "1 1234 2";
    // Zero is a value like any other here: presence and type of the two fields are checked, not
    // their size.
    QTest::newRow("zeros go to the dialog") << R"({"code": 0, "key": 0})" << "1 0 0";
    // A number written as text is refused and not converted.
    QTest::newRow("code as text") << R"({"code": "1234", "key": 2})" << "";
    QTest::newRow("no key") << R"({"code": 1234})" << "";
    QTest::newRow("not an object") << R"([1234, 2])" << "";
}

void TestReplyHandlers::capturedKeyFob()
{
    QFETCH(QString, reply);
    QFETCH(QString, heard);
    RemoteManagement &remotes = *services().remoteManagement;
    const Json body = *json::parse(reply.toStdString());
    QStringList got;
    // No learning dialog open: nothing hears, nothing is thrown.
    remotes.handleCommand(m_main.get(), received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), body);
    QObject dialog;
    // listen both claims the replies for this dialog and connects it, so no separate claim is
    // needed before the next reply.
    remotes.keyFobLearning.listen(&remotes, &RemoteManagement::captured, &dialog,
                                  [&](int building, int code, int key) {
                                      got << QStringLiteral("%1 %2 %3").arg(building).arg(code).arg(key);
                                  });
    // Without the main board nothing happens.
    remotes.handleCommand(nullptr, received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), body);
    // Another command of the same family, sent while the dialog listens, must not be taken for a
    // captured fob.
    remotes.handleCommand(m_main.get(), received(CommandTypes::COMM_SYS_GET_REMOTES),
                          Json{{"learn", 1}});
    remotes.handleCommand(m_main.get(), received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), body);
    // Joined with a bar, so a fob delivered twice would read "1 1234 2|1 1234 2" and fail.
    QCOMPARE(got.join('|'), heard);
}

// The other tests call a handler directly; this one gives each board raw text and checks that
// commandParser picks the right handler, parses the body and applies the rule about the main
// board.
void TestReplyHandlers::repliesReachTheHandlersThroughTheRouter()
{
    // Scenes, remotes (main board only) and the SD card, as the boards send them.
    int scenes = 0;
    std::vector<int> captured;
    QObject view;
    connect(services().scenarioManagement.get(), &ScenarioManagement::scenesListed, &view,
            [&] { ++scenes; });
    RemoteManagement &remotes = *services().remoteManagement;
    remotes.keyFobLearning.listen(&remotes, &RemoteManagement::captured, &view,
                                  [&](int, int code, int) { captured.push_back(code); });
    m_main->commandParser(received(CommandTypes::COMM_BR_GET_SCENES),
                          text(Json{{"done", 1}, {"list", {scene("R")}}}));
    m_main->commandParser(received(CommandTypes::COMM_SYS_REMOTE_CAPTURED),
                          text(Json{{"code", 7}, {"key", 1}}));
    // The same kind of reply as the one before, but from board 12. Remotes are heard from the main
    // board only, so code 8 must be missing and `captured` holds just 7.
    m_music->commandParser(received(CommandTypes::COMM_SYS_REMOTE_CAPTURED),
                           text(Json{{"code", 8}, {"key", 1}}));
    m_music->commandParser(received(CommandTypes::COMM_FTP_SCAN_PATH),
                           text(Json{{"path", "/1:"}, {"list", {Json{{"name", "x.mp3"}}}}}));
    m_music->commandParser(received(CommandTypes::COMM_SYS_WIFI_DISCONNECT), text(Json{{"r", 0}}));

    QCOMPARE(scenes, 1);
    QCOMPARE(ids(m_building->scenarios), QStringList{"R"});
    QCOMPARE(captured, std::vector<int>{7});
    QCOMPARE(services().serviceFileExplorer->listingOf(*m_music)->size(), std::size_t(1));
    // Five replies went in and one request came out, the Wi-Fi state asked again after the
    // disconnect. The scenes, the fobs and the SD page ask for nothing.
    QCOMPARE(m_sent->sent.size(), std::size_t(1));
    QCOMPARE(m_sent->sent.front().type, CommandTypes::COMM_SYS_WIFI_INFO);
}

void TestReplyHandlers::runArmed(int delayMs)
{
    m_time->runDue(delayMs);
}

// Qt Test builds the table before init runs for a row, so there is no session, board or building
// yet. The lambdas therefore go through `self` and look everything up when they are called; a
// service or board fetched here would be missing or belong to another test.
void TestReplyHandlers::families()
{
    QTest::addColumn<Family>("family");
    auto *self = this;
    // Accepts whatever arguments a signal has, so one listener fits all families connected to a
    // plain signal. The name is copied, since the caller's text is gone by the time a reply comes.
    const auto heardBy = [](QStringList *heard, const QString &name) {
        return [heard, name](auto &&...) { *heard << name; };
    };

    QTest::newRow("scenes") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().scenarioManagement.get(), &ScenarioManagement::scenesListed,
                    view, heardBy(heard, name));
        },
        [=] {
            self->services().scenarioManagement->handleCommand(
                *self->m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                Json{{"done", 1}, {"list", {scene("A")}}});
        }};
    QTest::newRow("programs") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().scenarioManagement.get(), &ScenarioManagement::programsListed,
                    view, heardBy(heard, name));
        },
        [=] {
            self->services().scenarioManagement->handleCommand(
                *self->m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                Json{{"done", 1}, {"list", {Json{{"id", "5"}, {"active", 0}}}}});
        }};
    QTest::newRow("program state") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().scenarioManagement.get(),
                    &ScenarioManagement::programStateChanged, view, heardBy(heard, name));
        },
        [=] {
            // A reply for an unknown program is dropped, so the program is put in place first, in
            // state 0 on each call. The id in the reply is a number, because a text id would
            // change the state without telling a view.
            self->m_building->smartScenarios = {program("5", 0)};
            self->services().scenarioManagement->handleCommand(
                *self->m_main, received(CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE),
                Json{{"r", 0}, {"id", 5}, {"active", 1}});
        }};
    QTest::newRow("files") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().serviceFileExplorer.get(),
                    &ServiceFileExplorer::listingCompleted, view, heardBy(heard, name));
        },
        [=] {
            self->services().serviceFileExplorer->handleCommand(
                *self->m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                Json{{"path", "/1:"}, {"done", 1}, {"list", {Json{{"name", "a.mp3"}}}}});
        }};
    QTest::newRow("Wi-Fi state") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().espManager.get(), &EspManager::wifiInfo, view,
                    heardBy(heard, name));
        },
        [=] {
            self->services().espManager->handleCommand(
                *self->m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                Json{{"mac", "m"}, {"connected", true}, {"ssid", "s"}, {"pass", "p"},
                     {"list", Json::array()}});
        }};
    QTest::newRow("Wi-Fi joined") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().espManager.get(), &EspManager::connected, view,
                    heardBy(heard, name));
        },
        [=] {
            self->services().espManager->handleCommand(
                *self->m_main, received(CommandTypes::COMM_SYS_WIFI_CONNECT), Json{{"r", 0}});
        }};
    QTest::newRow("board search") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().authenticationManagement.get(),
                    &AuthenticationManagement::boardFound, view, heardBy(heard, name));
        },
        [=] {
            // A search answer is handled without a board object: the call takes the body alone.
            self->services().authenticationManagement->handleSearchBoardCommand(
                Json{{"uid", "QVDEMO000099"}, {"qrCode", "QR"}, {"buildingID", 1}});
        }};
    QTest::newRow("board time") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().authenticationManagement.get(),
                    &AuthenticationManagement::timeReported, view, heardBy(heard, name));
        },
        [=] {
            self->services().authenticationManagement->handleCommand(
                *self->m_main, received(CommandTypes::COMM_SYS_GET_TIME), Json{{"r", 0}});
        }};
    QTest::newRow("board location") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            connect(self->services().authenticationManagement.get(),
                    &AuthenticationManagement::locationSet, view, heardBy(heard, name));
        },
        [=] {
            self->services().authenticationManagement->handleCommand(
                *self->m_main, received(CommandTypes::COMM_SYS_SET_LOCATION), Json{{"r", 0}});
        }};
    // Listens through the claim instead of a plain connection, so with two dialogs open only the
    // newer one hears, and the older one hears again when the newer is destroyed.
    QTest::newRow("key fobs") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            RemoteManagement &remotes = *self->services().remoteManagement;
            remotes.keyFobLearning.listen(&remotes, &RemoteManagement::captured, view,
                                          heardBy(heard, name));
        },
        [=] {
            self->services().remoteManagement->handleCommand(
                self->m_main.get(), received(CommandTypes::COMM_SYS_REMOTE_CAPTURED),
                Json{{"code", 1234}, {"key", 2}});
        },
        true};
    QTest::newRow("Bluetooth") << Family{
        [=](QObject *view, QStringList *heard, const QString &name) {
            BluetoothRequests &requests = *self->services().bluetoothRequests;
            requests.presenter.listen(&requests, &BluetoothRequests::requested, view,
                                      [heard, name](BluetoothKeyRequest *request) {
                                          *heard << name;
                                          // Finishing the request starts the pause, which the next
                                          // call of reply() then runs out. If the request stayed
                                          // open, the board's next one would be dropped and the
                                          // older view would seem deaf.
                                          request->dismiss();
                                      });
        },
        [=] {
            // The pause after the last dialog has passed.
            self->runArmed(BluetoothRequests::kPauseMs);
            self->m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                                         QStringLiteral(R"({"name": "Sara", "id": 112, "port": 1})"));
        },
        true};
}

void TestReplyHandlers::closedViewHearsNothing_data() { families(); }

// The first reply proves that the family reaches an open view at all; without it, the silence
// after closing would prove nothing.
void TestReplyHandlers::closedViewHearsNothing()
{
    QFETCH(Family, family);
    QStringList heard;
    auto view = std::make_unique<QObject>();
    family.listen(view.get(), &heard, QStringLiteral("open"));
    family.reply();
    QCOMPARE(heard, QStringList{"open"});

    view.reset(); // the view closes
    family.reply();
    QCOMPARE(heard, QStringList{"open"});
}

void TestReplyHandlers::twoOpenViews_data() { families(); }

// Closes the views one after the other, newest first, with one reply at each stage: both open, one
// open, none open.
void TestReplyHandlers::twoOpenViews()
{
    QFETCH(Family, family);
    QStringList heard;
    auto first = std::make_unique<QObject>();
    auto second = std::make_unique<QObject>();
    family.listen(first.get(), &heard, QStringLiteral("first"));
    family.listen(second.get(), &heard, QStringLiteral("second"));
    family.reply();
    const QStringList both{"first", "second"};
    // Without a claim both hear, in the order they connected. With one, the second view took over
    // simply by listening later.
    QCOMPARE(heard, family.lastOpenedWins ? QStringList{"second"} : both);

    // The newer one closes: the older one, still open, hears again.
    heard.clear();
    second.reset();
    family.reply();
    QCOMPARE(heard, QStringList{"first"});

    heard.clear();
    first.reset();
    // A reply that finds no view at all must be dropped without an exception.
    family.reply();
    QVERIFY(heard.isEmpty());
}

// Makes `presenter` the view that receives requests, then sends one for player 112 on port 2.
// Requests are kept as QPointer, so a test can see later that an object has been deleted. The
// listener keeps a reference to `shown`, which must exist as long as requests can still arrive.
BluetoothKeyRequest *TestReplyHandlers::shownRequest(QObject *presenter,
                                                     QList<QPointer<BluetoothKeyRequest>> &shown)
{
    BluetoothRequests &requests = *services().bluetoothRequests;
    requests.presenter.listen(&requests, &BluetoothRequests::requested, presenter,
                              [&shown](BluetoothKeyRequest *r) { shown << r; });
    m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                           QStringLiteral(R"({"name": "Sara", "id": 112, "port": 2})"));
    return shown.isEmpty() ? nullptr : shown.back().data();
}

void TestReplyHandlers::bluetoothAnswers_data()
{
    QTest::addColumn<QString>("answer"); // "ok CODE", "cancel" or "close"
    QTest::addColumn<bool>("taken");     // whether the request took the answer
    QTest::addColumn<QString>("sent");   // the answer's "code accept port", "" for none
    QTest::newRow("approve") << "ok 482913" << true << "482913 1 2";
    // The code is sent as a number, so "000042" leaves as 42.
    QTest::newRow("leading zeros") << "ok 000042" << true << "42 1 2";
    QTest::newRow("one digit") << "ok 7" << true << "7 1 2";
    QTest::newRow("empty code") << "ok " << false << "";
    // Six digits are accepted above; one more is refused, not shortened.
    QTest::newRow("seven digits") << "ok 1234567" << false << "";
    QTest::newRow("letters") << "ok 12a4" << false << "";
    // These are digits in Unicode, but only 0 to 9 count as a code.
    QTest::newRow("Persian digits") << "ok \u06F1\u06F2" << false << "";
    // A refusal is an answer to the board, code 0 with accept 0, whereas closing the dialog ends
    // the request and sends nothing.
    QTest::newRow("refuse") << "cancel" << true << "0 0 2";
    QTest::newRow("closed") << "close" << true << "";
}

void TestReplyHandlers::bluetoothAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, taken);
    QFETCH(QString, sent);
    QObject presenter;
    QList<QPointer<BluetoothKeyRequest>> shown;
    BluetoothKeyRequest *request = shownRequest(&presenter, shown);
    QVERIFY(request);
    QCOMPARE(request->userName(), QStringLiteral("Sara"));
    QCOMPARE(request->playerName(), m_building->findItem(112)->name());
    QCOMPARE(request->boardUid(), m_music->uid);
    // The board is marked while its dialog is open; this mark is what makes it drop further
    // requests.
    QVERIFY(m_music->btRequestOpen);

    if (answer.startsWith(QLatin1String("ok ")))
        QCOMPARE(request->approve(answer.mid(3)), taken);
    else if (answer == QLatin1String("cancel"))
        request->refuse();
    else
        request->dismiss();
    // A code that is not accepted leaves the request open, so the user can type another one.
    // Nothing is sent and no pause begins.
    QCOMPARE(request->finished(), taken);
    if (!taken) {
        QVERIFY(m_sent->sent.empty());
        QCOMPARE(m_time->pending(), 0);
        return;
    }
    QStringList answers;
    for (const Sent &s : m_sent->sent) {
        QCOMPARE(s.type, CommandTypes::COMM_AUDIO_BT_KEY_RESPONSE);
        QCOMPARE(s.board, 12);
        QVERIFY(!s.forced); // the board's own connection mode
        QCOMPARE(keys(s.body), (QStringList{"code", "accept", "port", "r", "tick", "user"}));
        answers << QStringLiteral("%1 %2 %3")
                       .arg(s.body.at("code").get<int>())
                       .arg(s.body.at("accept").get<int>())
                       .arg(s.body.at("port").get<int>());
    }
    QCOMPARE(answers.join('|'), sent);
    // A second answer changes nothing; the request goes once finished.
    request->refuse();
    // Even a valid code is turned down once the request has finished.
    QVERIFY(!request->approve(QStringLiteral("1")));
    QCOMPARE(m_sent->sent.size(), std::size_t(sent.isEmpty() ? 0 : 1));
    // Exactly one pause, although the request was answered again afterwards; a second one would
    // show as another entry in the list.
    QCOMPARE(m_time->delays(), QList<int>{BluetoothRequests::kPauseMs});
    QTest::qWait(0);
    // The request is deleted through a deferred deletion. No exec() loop runs in this test, so
    // those events are delivered by hand before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown.back());
}

// In the first row the body is good and only the view is missing; in the others a view listens and
// the body is bad. "port" has to be there as a number, and a name has to be text if there is one.
void TestReplyHandlers::bluetoothRequestsThatOpenNothing_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("presenter");
    QTest::newRow("no presenter") << R"({"name": "Sara", "id": 112, "port": 1})" << false;
    QTest::newRow("not JSON") << "{name" << true;
    QTest::newRow("not an object") << "[1]" << true;
    QTest::newRow("no port") << R"({"name": "Sara", "id": 112})" << true;
    QTest::newRow("port as text") << R"({"name": "Sara", "id": 112, "port": "1"})" << true;
    QTest::newRow("name as a number") << R"({"name": 5, "id": 112, "port": 1})" << true;
}

void TestReplyHandlers::bluetoothRequestsThatOpenNothing()
{
    QFETCH(QString, body);
    QFETCH(bool, presenter);
    QObject view;
    int shown = 0;
    BluetoothRequests &requests = *services().bluetoothRequests;
    if (presenter)
        requests.presenter.listen(&requests, &BluetoothRequests::requested, &view,
                                  [&](BluetoothKeyRequest *) { ++shown; });
    m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST), body);
    QCOMPARE(shown, 0);
    // The board is not marked: a good request opens at once.
    QVERIFY(!m_music->btRequestOpen);
    if (!presenter)
        requests.presenter.listen(&requests, &BluetoothRequests::requested, &view,
                                  [&](BluetoothKeyRequest *) { ++shown; });
    // This request has no "id", which is allowed.
    m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                           QStringLiteral(R"({"name": "Sara", "port": 1})"));
    // Exactly one: in the row without a presenter the earlier request was not kept for the view
    // that came later.
    QCOMPARE(shown, 1);
}

void TestReplyHandlers::bluetoothPauseAfterTheDialog()
{
    QObject presenter;
    QList<QPointer<BluetoothKeyRequest>> shown;
    BluetoothKeyRequest *request = shownRequest(&presenter, shown);
    QVERIFY(request);
    // While the dialog is open, and after it has gone until the pause ends,
    // the board's requests are dropped; another board's open its own dialog.
    m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                           QStringLiteral(R"({"port": 2})"));
    QCOMPARE(shown.size(), 1);
    // The mark belongs to each board, so the open dialog of board 12 does not hold back board 11.
    // Item 999 does not exist, and its number is shown in place of a name.
    m_main->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                          QStringLiteral(R"({"name": "Ali", "id": 999, "port": 1})"));
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1]->playerName(), QStringLiteral("999")); // no such item
    // Two dialogs are open and no delay is pending: the pause is counted from the end of a dialog,
    // not from its opening.
    QCOMPARE(m_time->pending(), 0);
    request->dismiss();
    QCOMPARE(m_time->pending(), 1);
    m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                           QStringLiteral(R"({"port": 2})"));
    QCOMPARE(shown.size(), 2);
    // The dialog is gone, but the mark stays until the pause has run, and that is why the request
    // just sent was dropped.
    QVERIFY(m_music->btRequestOpen);
    runArmed(BluetoothRequests::kPauseMs);
    QVERIFY(!m_music->btRequestOpen);
    m_music->commandParser(received(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST),
                           QStringLiteral(R"({"port": 2})"));
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[2]->boardUid(), m_music->uid);
    // A board that has gone by the end of the pause is left alone.
    shown[2]->dismiss();
    // The test and the building each hold the board, so both references have to go for it to be
    // destroyed while its pause is still pending. The delayed work then runs without a board to
    // unmark.
    m_music.reset();
    m_building->devices.clear();
    runArmed(BluetoothRequests::kPauseMs);
}

// Runs with a QCoreApplication and without a GUI, so no display is needed; views and dialogs are
// played by plain QObjects.
QTEST_GUILESS_MAIN(TestReplyHandlers)
#include "tst_reply_handlers.moc"
