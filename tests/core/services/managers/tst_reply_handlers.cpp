// The reply handlers of scenes and programs, the SD-card browser, key-fob
// learning, the GSM module and the Wi-Fi module: lists assembled from pages,
// the account saved before a waiting dialog hears of a list, program states,
// SD listings shared by the players of a board, folders listed again after a
// change, and the Wi-Fi state asked again after a disconnect.

#include "core/models/model_fixture.h"

#include "classes/storage_manager.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/communications/received_command.h"
#include "models/items/music_player/music_player.h"
#include "services/managers/service_manager.h"
#include "support/test_dirs.h"

#include <QTest>

#include <memory>
#include <stdexcept>

using namespace model_fixture;

namespace {

ReceivedCommand received(CommandTypes type)
{
    const auto pair = groupIDcommandID(type);
    QByteArray frame;
    frame.append(char(0)).append(char(pair[0])).append(char(pair[1]));
    return ReceivedCommand(frame);
}

QString text(const Json &j) { return QString::fromStdString(json::dump(j)); }

QStringList ids(const std::vector<Json> &rows)
{
    QStringList out;
    for (const Json &r : rows)
        out << QString::fromStdString(r.at("id").get<std::string>());
    return out;
}

// The account as it is stored right now, or none.
std::optional<Json> storedAccount()
{
    const QString stored = StorageManager().readString(QStringLiteral("user"));
    if (stored.isEmpty())
        return std::nullopt;
    const QString plain =
        Auth::decipherStored(Auth::keyText(Auth::instance().user()->mobile), stored, QChar('}'));
    return json::parse(plain.toStdString());
}

Json scene(const char *id) { return Json{{"id", id}, {"name", std::string("Scene ") + id}}; }

} // namespace

class TestReplyHandlers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void scenePagesAssembleAndSaveBeforeTheListener();
    void singleDonePageWithoutListenerSavesNothing();
    void programPagesCallBothListeners();
    void badPageLeavesTheList_data();
    void badPageLeavesTheList();
    void programState_data();
    void programState();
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
    void capturedKeyFob();
    void repliesReachTheHandlersThroughTheRouter();

private:
    std::unique_ptr<ScopedDataDir> m_dir;
    std::unique_ptr<Recorder> m_sent;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<KnxDevice> m_main;  // 11
    std::shared_ptr<KnxDevice> m_music; // 12, with music player 112
    ServiceManager &services() { return ServiceManager::instance(); }
};

void TestReplyHandlers::init()
{
    m_dir = std::make_unique<ScopedDataDir>();
    StorageManager::resetForTesting();
    Auth::instance().reset();
    signIn(account());
    services().reset();
    m_sent = std::make_unique<Recorder>();
    m_building = building(1);
    QVERIFY(m_building);
    for (const auto &d : m_building->devices) {
        d->timerDisconnectStop();
        if (d->id == 11)
            m_main = d;
        if (d->id == 12)
            m_music = d;
    }
    QVERIFY(m_main && m_music);
    QVERIFY(!StorageManager().containsKey(QStringLiteral("user")));
}

void TestReplyHandlers::cleanup()
{
    m_sent.reset();
    services().reset();
    m_main.reset();
    m_music.reset();
    m_building.reset();
    Auth::instance().reset();
    StorageManager::resetForTesting();
    m_dir.reset();
}

void TestReplyHandlers::scenePagesAssembleAndSaveBeforeTheListener()
{
    ScenarioManagement &s = *services().scenarioManagement;
    int calls = 0;
    QStringList savedIds;
    s.onScenesListener = [&] {
        ++calls;
        const std::optional<Json> saved = storedAccount();
        QVERIFY(saved);
        for (const Json &row : saved->at("buildings").at(0).at("scenarios"))
            savedIds << QString::fromStdString(row.at("id").get<std::string>());
    };
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                    Json{{"r", 0}, {"done", 0}, {"append", 0}, {"list", {scene("A"), scene("B")}}});
    QCOMPARE(calls, 0);
    QVERIFY(!StorageManager().containsKey(QStringLiteral("user")));
    QCOMPARE(ids(m_building->scenarios), (QStringList{"A", "B"}));

    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                    Json{{"r", 0}, {"done", 1}, {"append", 1}, {"list", {scene("C")}}});
    QCOMPARE(calls, 1);
    QCOMPARE(ids(m_building->scenarios), (QStringList{"A", "B", "C"}));
    QCOMPARE(savedIds, (QStringList{"A", "B", "C"}));
}

void TestReplyHandlers::singleDonePageWithoutListenerSavesNothing()
{
    QCOMPARE(m_building->scenarios.size(), std::size_t(2)); // from the account
    services().scenarioManagement->handleCommand(
        *m_main, received(CommandTypes::COMM_BR_GET_SCENES),
        Json{{"done", 1}, {"append", 0}, {"list", {scene("X")}}});
    QCOMPARE(ids(m_building->scenarios), QStringList{"X"});
    QVERIFY(!StorageManager().containsKey(QStringLiteral("user")));
}

void TestReplyHandlers::programPagesCallBothListeners()
{
    ScenarioManagement &s = *services().scenarioManagement;
    QStringList calls;
    s.onSmartScenesListener = [&] {
        calls << "first";
        throw std::runtime_error("a dialog that went away");
    };
    s.onSmartScenesListener2 = [&] { calls << "second"; };
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                    Json{{"done", 0}, {"list", {Json{{"id", "1"}, {"active", 1}}}}});
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                    Json{{"done", 1}, {"append", 1}, {"total", 2}, {"list", {Json{{"id", "2"}}}}});
    QCOMPARE(calls, (QStringList{"first", "second"}));
    QCOMPARE(ids(m_building->smartScenarios), (QStringList{"1", "2"}));
    QVERIFY(StorageManager().containsKey(QStringLiteral("user")));

    // Without the first listener nothing is called, the list is still taken.
    calls.clear();
    s.onSmartScenesListener = nullptr;
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SMART_SCENES),
                    Json{{"done", 1}, {"list", {Json{{"id", "3"}}}}});
    QVERIFY(calls.isEmpty());
    QCOMPARE(ids(m_building->smartScenarios), QStringList{"3"});
}

void TestReplyHandlers::badPageLeavesTheList_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("no list") << R"({"done": 1})";
    QTest::newRow("list not a list") << R"({"done": 1, "list": {}})";
    QTest::newRow("numeric scene id") << R"({"done": 1, "list": [{"id": 5}]})";
    QTest::newRow("entry not a record") << R"({"done": 1, "list": ["A"]})";
    QTest::newRow("done not an integer") << R"({"done": "1", "list": []})";
}

void TestReplyHandlers::badPageLeavesTheList()
{
    QFETCH(QString, page);
    int calls = 0;
    services().scenarioManagement->onScenesListener = [&] { ++calls; };
    services().scenarioManagement->handleCommand(*m_main, received(CommandTypes::COMM_BR_GET_SCENES),
                                                 *json::parse(page.toStdString()));
    QCOMPARE(ids(m_building->scenarios), (QStringList{"1700000001", "1700000002"}));
    QCOMPARE(calls, 0);
}

void TestReplyHandlers::programState_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("active");      // the state of program "5" afterwards
    QTest::addColumn<QString>("listened"); // what the two listeners heard
    QTest::newRow("integer id") << R"({"r": 0, "id": 5, "active": 1})" << 1 << "a5:1 b5:1";
    QTest::newRow("text id") << R"({"r": 0, "id": "5", "active": 3})" << 3 << "";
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
    m_building->smartScenarios = {Json{{"id", "4"}, {"active", 0}}, Json{{"id", "5"}, {"active", 0}}};
    ScenarioManagement &s = *services().scenarioManagement;
    QStringList heard;
    s.setOnSmartSceneChangedStateListener(
        [&](int id, int a) { heard << QStringLiteral("a%1:%2").arg(id).arg(a); });
    s.setOnSmartSceneChangedStateListener2(
        [&](int id, int a) { heard << QStringLiteral("b%1:%2").arg(id).arg(a); });
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE),
                    *json::parse(reply.toStdString()));
    QCOMPARE(m_building->smartScenarios[1].at("active").get<int>(), active);
    QCOMPARE(m_building->smartScenarios[0].at("active").get<int>(), 0);
    QCOMPARE(heard.join(' '), listened);

    // Without the first listener the second one hears nothing either.
    heard.clear();
    s.setOnSmartSceneChangedStateListener();
    s.handleCommand(*m_main, received(CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE),
                    Json{{"r", 0}, {"id", 5}, {"active", 1}});
    QVERIFY(heard.isEmpty());
}

void TestReplyHandlers::sdPageSortsAndDropsOtherFiles()
{
    auto player = std::dynamic_pointer_cast<MusicPlayer>(m_building->findItem(112));
    QVERIFY(player);
    int refreshed = 0;
    player->addCallback([&] { ++refreshed; });
    int sdPage = 0;
    services().serviceFileExplorer->musicSdController = [&] { ++sdPage; };

    services().serviceFileExplorer->handleCommand(
        *m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
        Json{{"path", "/1:/Music"},
             {"list",
              {Json{{"name", "song.MP3"}, {"index", 2}}, Json{{"name", "notes.txt"}, {"index", 1}},
               Json{{"name", "Album"}, {"folder", true}, {"index", 3}}}}});

    const std::vector<Song> &listing = *services().serviceFileExplorer->listing;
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
    QCOMPARE(player->sdListing, services().serviceFileExplorer->listing);
    QCOMPARE(refreshed, 1);
    QCOMPARE(sdPage, 1);
}

void TestReplyHandlers::sdListingOverTwoPagesWithTwoPlayers()
{
    auto first = std::dynamic_pointer_cast<MusicPlayer>(m_building->findItem(112));
    QVERIFY(first);
    auto second = std::make_shared<MusicPlayer>(first.get());
    second->id = 150;
    m_building->items.push_back(second);

    ServiceFileExplorer &files = *services().serviceFileExplorer;
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:"}, {"append", 0}, {"done", 0},
                             {"list", {Json{{"name", "b.wav"}, {"index", 5}},
                                       Json{{"name", "Rock"}, {"folder", true}}}}});
    // Not complete yet: the players keep showing what they showed.
    QVERIFY(!first->sdListing && !second->sdListing);
    QCOMPARE(first->sdListingPath, QStringLiteral("/1:"));
    QCOMPARE(second->sdListingPath, QStringLiteral("/1:"));

    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:"}, {"append", 1}, {"done", 1},
                             {"list", {Json{{"name", "a.mp3"}, {"index", 1}},
                                       Json{{"name", "Jazz"}, {"folder", true}}}}});
    QStringList names;
    for (const Song &s : *files.listing)
        names << s.name;
    QCOMPARE(names, (QStringList{"Rock", "Jazz", "a.mp3", "b.wav"}));
    QCOMPARE(first->sdListing, files.listing);
    QCOMPARE(second->sdListing, files.listing);
    QCOMPARE(second->sdFolder, QStringLiteral("/1:"));

    // A new listing starts over, in the same list the players hold.
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:/Rock"}, {"done", 0}, {"list", Json::array()}});
    QVERIFY(first->sdListing->empty());
    QCOMPARE(first->sdFolder, QStringLiteral("/1:"));
    QCOMPARE(first->sdListingPath, QStringLiteral("/1:/Rock"));

    // A page that does not decode changes nothing.
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:/Rock"}, {"append", 1}, {"list", Json{{"name", 1}}}});
    files.handleCommand(*m_music, received(CommandTypes::COMM_FTP_SCAN_PATH),
                        Json{{"path", "/1:/Rock"}, {"append", 1}, {"list", {Json{{"name", 3}}}}});
    QVERIFY(first->sdListing->empty());
    QCOMPARE(first->sdFolder, QStringLiteral("/1:"));
}

void TestReplyHandlers::sdPageOfABoardWithoutPlayers()
{
    services().serviceFileExplorer->handleCommand(
        *m_main, received(CommandTypes::COMM_FTP_SCAN_PATH),
        Json{{"path", "/1:"}, {"list", {Json{{"name", "a.mp3"}}}}});
    QVERIFY(services().serviceFileExplorer->listing->empty());
    services().serviceFileExplorer->handleCommand(*m_main, received(CommandTypes::COMM_FTP_RENAME),
                                                  Json{{"path", "/1:/"}, {"old_name", "/1:/a"},
                                                       {"new_name", "/1:/b"}});
    QVERIFY(m_sent->sent.empty());
}

void TestReplyHandlers::folderChangesListAgain_data()
{
    QTest::addColumn<CommandTypes>("type");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("asked"); // "" when nothing is asked
    QTest::newRow("rename") << CommandTypes::COMM_FTP_RENAME
                            << R"({"path": "/1:/Music/", "old_name": "/1:/Music/a.mp3", "new_name": "/1:/Music/b.mp3", "r": 0})"
                            << "/1:/Music/";
    QTest::newRow("new folder") << CommandTypes::COMM_FTP_NEW_FOLDER
                                << R"({"path": "/1:/Music/New/", "r": 0})" << "/1:/Music";
    QTest::newRow("delete folder") << CommandTypes::COMM_FTP_DELETE_FOLDER
                                   << R"({"path": "/1:/Music/Old", "dir": "/1:/Music/Old"})"
                                   << "/1:/Music";
    QTest::newRow("rename without names") << CommandTypes::COMM_FTP_RENAME
                                          << R"({"path": "/1:/Music/"})" << "";
    QTest::newRow("files deleted") << CommandTypes::COMM_FTP_DELETE_FILES
                                   << R"({"path": "/1:/Music/", "files": ["a.mp3"]})" << "";
}

void TestReplyHandlers::folderChangesListAgain()
{
    QFETCH(CommandTypes, type);
    QFETCH(QString, reply);
    QFETCH(QString, asked);
    auto first = std::dynamic_pointer_cast<MusicPlayer>(m_building->findItem(112));
    auto second = std::make_shared<MusicPlayer>(first.get());
    second->id = 150;
    m_building->items.push_back(second);

    services().serviceFileExplorer->handleCommand(*m_music, received(type),
                                                  *json::parse(reply.toStdString()));
    if (asked.isEmpty()) {
        QVERIFY(m_sent->sent.empty());
        return;
    }
    QCOMPARE(m_sent->sent.size(), std::size_t(2)); // once for each player
    for (const Sent &s : m_sent->sent) {
        QCOMPARE(s.type, CommandTypes::COMM_FTP_SCAN_PATH);
        QCOMPARE(s.board, 12);
        QVERIFY(!s.forced);
        QCOMPARE(QString::fromStdString(s.body.at("path").get<std::string>()), asked);
    }
}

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

void TestReplyHandlers::wifiInfoReachesTheView()
{
    EspManager &esp = *services().espManager;
    // No view open: the reply is dropped quietly.
    esp.handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                      Json{{"mac", "m"}, {"connected", true}, {"ssid", "s"}, {"pass", "p"},
                           {"list", Json::array()}});
    QStringList seen;
    esp.onWifiInfo = [&](const COMM_SYS_WIFI_INFO &info, KnxDevice &board) {
        seen << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(board.uid, info.ssid)
                    .arg(info.connected)
                    .arg(info.list.size())
                    .arg(info.append);
    };
    const Json page{{"mac", "AA"},   {"connected", true}, {"ssid", "Home"},
                    {"pass", "secret"}, {"append", true},
                    {"list", {Json{{"isSecure", true}, {"ssid", "Home"}, {"signal", -40}}}}};
    esp.handleCommand(*m_music, received(CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE), page);
    esp.handleCommand(*m_music, received(CommandTypes::COMM_SYS_WIFI_INFO), Json{{"ssid", "x"}});
    QCOMPARE(seen, QStringList{"QVDEMO000012 Home 1 1 1"});
    QVERIFY(m_sent->sent.empty());
}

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
    int calls = 0;
    services().espManager->onConnected = [&] { ++calls; };
    services().espManager->handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_CONNECT),
                                         *json::parse(reply.toStdString()));
    QCOMPARE(calls, connected ? 1 : 0);
}

void TestReplyHandlers::wifiChangesAskAgain_data()
{
    QTest::addColumn<CommandTypes>("type");
    QTest::newRow("disconnect") << CommandTypes::COMM_SYS_WIFI_DISCONNECT;
    QTest::newRow("password change") << CommandTypes::COMM_SYS_WIFI_CHANGE_PASS;
}

void TestReplyHandlers::wifiChangesAskAgain()
{
    QFETCH(CommandTypes, type);
    services().espManager->handleCommand(*m_music, received(type), Json{{"r", 0}});
    QCOMPARE(m_sent->sent.size(), std::size_t(1));
    const Sent &s = m_sent->sent.front();
    QCOMPARE(s.type, CommandTypes::COMM_SYS_WIFI_INFO);
    QCOMPARE(s.board, 12);
    QVERIFY(!s.forced);
    QCOMPARE(keys(s.body), (QStringList{"mac", "connected", "ssid", "pass", "list", "r", "tick", "user"}));
}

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
    KnxDevice stranger(0x1199, 99, QStringLiteral("NOT-OURS"));
    stranger.timerDisconnectStop();
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             gsm.handleCommand(stranger, received(CommandTypes::COMM_SYS_GET_GSM_INFO),
                                               info));
}

void TestReplyHandlers::capturedKeyFob()
{
    RemoteManagement &remotes = *services().remoteManagement;
    const Json fob{{"code", 1234}, {"key", 2}};
    // No dialog waits: the capture is refused to the caller, which drops it.
    QVERIFY_THROWS_EXCEPTION(std::exception,
                             remotes.handleCommand(m_main.get(),
                                                   received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), fob));
    std::vector<Json> captured;
    // The dialog closes on its capture and leaves a callback that does nothing.
    remotes.onCaptured = [&](const Json &reply) {
        remotes.onCaptured = [](const Json &) {};
        captured.push_back(reply);
    };
    remotes.handleCommand(nullptr, received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), fob);
    remotes.handleCommand(m_main.get(), received(CommandTypes::COMM_SYS_GET_REMOTES),
                          Json{{"learn", 1}});
    remotes.handleCommand(m_main.get(), received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), fob);
    remotes.handleCommand(m_main.get(), received(CommandTypes::COMM_SYS_REMOTE_CAPTURED), fob);
    QCOMPARE(captured.size(), std::size_t(1));
    QCOMPARE_JSON(captured.front(), fob);
}

void TestReplyHandlers::repliesReachTheHandlersThroughTheRouter()
{
    // Scenes, remotes (main board only) and the SD card, as the boards send them.
    int scenes = 0;
    std::vector<Json> captured;
    services().scenarioManagement->onScenesListener = [&] { ++scenes; };
    services().remoteManagement->onCaptured = [&](const Json &r) { captured.push_back(r); };
    m_main->commandParser(received(CommandTypes::COMM_BR_GET_SCENES),
                          text(Json{{"done", 1}, {"list", {scene("R")}}}));
    m_main->commandParser(received(CommandTypes::COMM_SYS_REMOTE_CAPTURED),
                          text(Json{{"code", 7}, {"key", 1}}));
    m_music->commandParser(received(CommandTypes::COMM_SYS_REMOTE_CAPTURED),
                           text(Json{{"code", 8}, {"key", 1}}));
    m_music->commandParser(received(CommandTypes::COMM_FTP_SCAN_PATH),
                           text(Json{{"path", "/1:"}, {"list", {Json{{"name", "x.mp3"}}}}}));
    m_music->commandParser(received(CommandTypes::COMM_SYS_WIFI_DISCONNECT), text(Json{{"r", 0}}));

    QCOMPARE(scenes, 1);
    QCOMPARE(ids(m_building->scenarios), QStringList{"R"});
    QCOMPARE(captured.size(), std::size_t(1));
    QCOMPARE(captured.front().at("code").get<int>(), 7);
    QCOMPARE(services().serviceFileExplorer->listing->size(), std::size_t(1));
    QCOMPARE(m_sent->sent.size(), std::size_t(1));
    QCOMPARE(m_sent->sent.front().type, CommandTypes::COMM_SYS_WIFI_INFO);
}

QTEST_GUILESS_MAIN(TestReplyHandlers)
#include "tst_reply_handlers.moc"
