// The boards of a building (badges, card colours, identify, restart,
// synchronise), a board's Wi-Fi (the four disconnect frames) and the search
// for new boards (one card per uid, hostile answers), with the transports
// replaced by a recorder.

#include "../../models/communications/link_fixture.h"
#include "../../models/model_fixture.h"

#include "constants/app_config.h"
#include "services/managers/authentication_management.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_manager.h"
#include "widgets/dialogs/boards_dialog.h"
#include "widgets/dialogs/device/board_wifi.h"
#include "widgets/dialogs/device/find_board.h"

#include <QSignalSpy>
#include <QTest>

using namespace link_fixture;
using model_fixture::Recorder;
using model_fixture::Sent;

// Feeds the board dialogs with hand-made replies and checks both what they show and what they
// send. Each test starts from a fresh session and signed-in home built by init(). Frames land in a
// Recorder's sent list, while answers come back through updateDevices() or through signals emitted
// directly on the session's reply managers. A dialog therefore has to exist before its answer is
// emitted. Declaring ConnectionMode as a metatype lets it be a column type in the data tables and
// be read back with QFETCH.
Q_DECLARE_METATYPE(ConnectionMode)

class TestBoardDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestSession> m_session;
    // Filled by signIn() before each test and shared by its steps: the user, the building, the
    // main board (id 11) and the second board (id 12). Tests change these objects in place to set
    // up rights, addresses and links.
    Home h;

    // Gives a frame's body as text, so a test can check the exact wording and key order that a
    // lookup by key would not reveal.
    static std::string dump(const Sent &s) { return json::dump(s.body); }

private Q_SLOTS:
    // Runs before each test function and again before each data row, so changes made to the home
    // by one row never reach the next. The session is created before signing in.
    void init()
    {
        m_session = std::make_unique<TestSession>();
        h = signIn();
        // Administrator is the starting state; tests about missing rights switch it off
        // themselves.
        h.building->isAdmin = true;
        // Two different database versions, 5 and 3, keep the in-step checks apart: a report that
        // was matched against the wrong board would give the wrong result.
        h.main->dv = 5;
        h.second->dv = 3;
    }
    // Undoes init() in reverse: sign out, drop this fixture's references to the home's objects,
    // and only then destroy the session.
    void cleanup()
    {
        signOut();
        h = Home();
        m_session.reset();
    }

    // Reported versions are compared with the stored 5 and 3. In the first row board 12 reports 3,
    // so it is in step, while board 11 is absent and stays out of step. In the last row board 11
    // reports 5 and is in step, and board 12 is absent, so its badge remains NotConnected.
    void badges_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<ConnectionMode>("secondBadge");
        QTest::addColumn<bool>("secondInStep");
        QTest::addColumn<bool>("mainInStep");
        QTest::newRow("ip: local") << R"({"devices":[{"id":12,"dv":3,"ip":"127.0.0.6"}]})"
                                   << ConnectionMode::Local << true << false;
        QTest::newRow("dv without ip: wire") << R"({"devices":[{"id":12,"dv":2}]})"
                                             << ConnectionMode::Wire << false << false;
        QTest::newRow("dv 0 without ip: not connected") << R"({"devices":[{"id":12,"dv":0}]})"
                                                        << ConnectionMode::NotConnected << false << false;
        QTest::newRow("not listed keeps its badge") << R"({"devices":[{"id":11,"dv":5}]})"
                                                    << ConnectionMode::NotConnected << false << true;
    }
    void badges()
    {
        QFETCH(QString, report);
        QFETCH(ConnectionMode, secondBadge);
        QFETCH(bool, secondInStep);
        QFETCH(bool, mainInStep);
        Recorder rec;
        BoardsDialog boards(*m_session, h.building);
        // The spy has to be attached before the report is fed in, because it counts only signals
        // emitted after it was created.
        QSignalSpy answered(&boards, &BoardsDialog::infoAnswered);
        // Before any answer every board with a database shows red.
        QVERIFY(!BoardsDialog::inStep(*h.second));
        boards.requestInfo();
        // One request to the main board covers the whole building; the second board is not asked
        // separately. An empty forced value means that the request does not insist on a particular
        // link.
        QCOMPARE(rec.sent.size(), std::size_t(1));
        QCOMPARE(rec.sent[0].type, CommandTypes::COMM_SYS_DEVICES_INFO);
        QCOMPARE(rec.sent[0].board, 11);
        QVERIFY(!rec.sent[0].forced);
        // The report goes straight into the main board's model, and the dialog learns of it from
        // there, which is why infoAnswered must have fired exactly once afterwards.
        QVERIFY(h.main->updateDevices(report).isEmpty());
        QCOMPARE(answered.count(), 1);
        QVERIFY(boards.answered());
        QCOMPARE(BoardsDialog::badgeOf(*h.second, false), secondBadge);
        QCOMPARE(BoardsDialog::inStep(*h.second), secondInStep);
        QCOMPARE(BoardsDialog::inStep(*h.main), mainInStep);
        // The main board shows its own link.
        QCOMPARE(BoardsDialog::badgeOf(*h.main, true), h.main->connectionMode());
        // The base 0x1100 is 4352, so the expected value is 4352 + 12 - 4352 = 12: the shown
        // address of the second board equals its id.
        QCOMPARE(BoardsDialog::shownAddress(*h.second), 0x1100 + 12 - 4352);
    }

    // The four combinations of a known address and an existing main board. The board's own address
    // wins; without it the main board relays, and with neither there is no target.
    void targets_data()
    {
        QTest::addColumn<bool>("secondKnown");
        QTest::addColumn<bool>("hasMain");
        QTest::addColumn<int>("target"); // 0: nothing sent
        QTest::newRow("address known: the board itself") << true << true << 12;
        QTest::newRow("address unknown: the main board") << false << true << 11;
        QTest::newRow("no address, no main board: nothing") << false << false << 0;
        QTest::newRow("known, no main board: the board") << true << false << 12;
    }
    void targets()
    {
        QFETCH(bool, secondKnown);
        QFETCH(bool, hasMain);
        QFETCH(int, target);
        if (secondKnown)
            h.second->setIp(QHostAddress(kSecondHost));
        // A device_id of 0 stands for a building without a main board.
        if (!hasMain)
            h.building->device_id = 0;
        Recorder rec;
        BoardsDialog boards(*m_session, h.building);
        // The return value tells whether a frame went out, so it has to agree with the recorder:
        // false for both calls goes with an empty sent list.
        QCOMPARE(boards.identify(*h.second), target != 0);
        QCOMPARE(boards.restart(*h.second), target != 0);
        if (target == 0) {
            QVERIFY(rec.sent.empty());
            return;
        }
        QCOMPARE(rec.sent.size(), std::size_t(2));
        QCOMPARE(rec.sent[0].type, CommandTypes::COMM_BR_IDENTIFY_DEVICE);
        QCOMPARE(rec.sent[0].board, target);
        // The body names the second board even when the frame is addressed to board 11, so the
        // main board can tell which one is meant. Identify names it by uid, restart by id.
        QCOMPARE(rec.sent[0].body["uid"].get<std::string>(), kSecondUid.toStdString());
        QCOMPARE(rec.sent[1].type, CommandTypes::COMM_SYS_RESTART);
        QCOMPARE(rec.sent[1].board, target);
        QCOMPARE(rec.sent[1].body["id"].get<int>(), 12);
        QCOMPARE(rec.sent[1].body["resetAll"].get<bool>(), false);
        for (const Sent &s : rec.sent)
            QVERIFY(!s.forced);
    }

    // Each call sends two frames, an information request and then the synchronise command, so two
    // calls give four. The commands sit at indexes 1 and 3, and both go to the main board.
    void synchronize()
    {
        Recorder rec;
        BoardsDialog boards(*m_session, h.building);
        QVERIFY(boards.synchronize(nullptr));
        QVERIFY(boards.synchronize(h.second.get()));
        QCOMPARE(rec.sent.size(), std::size_t(4));
        QCOMPARE(rec.sent[0].type, CommandTypes::COMM_SYS_DEVICES_INFO);
        QCOMPARE(rec.sent[1].type, CommandTypes::COMM_SYS_SYNC_DEVICE);
        QCOMPARE(rec.sent[1].board, 11);
        // A null board means the whole building and is sent as id 0; a given board is sent as its
        // own id, 12.
        QCOMPARE(rec.sent[1].body["id"].get<int>(), 0);
        QCOMPARE(rec.sent[3].board, 11);
        QCOMPARE(rec.sent[3].body["id"].get<int>(), 12);
        // The first six characters of the text are {"id": which pins id as the first key and rules
        // out spaces before its value.
        QCOMPARE(dump(rec.sent[1]).substr(0, 6), std::string(R"({"id":)"));
    }

    // Only administrators and support staff reach a board's hardware.
    void plainMembersSendNothing()
    {
        // Both the building right and the user's role are taken away, since either one is enough
        // to act. The second board gets an address so that a missing target cannot be the reason
        // for the refusals.
        h.building->isAdmin = false;
        h.user->role = QStringLiteral("user");
        h.second->setIp(QHostAddress(kSecondHost));
        Recorder rec;
        BoardsDialog boards(*m_session, h.building);
        QVERIFY(!boards.mayAct());
        QVERIFY(!boards.identify(*h.second));
        QVERIFY(!boards.restart(*h.second));
        QVERIFY(!boards.synchronize(nullptr));
        QVERIFY(rec.sent.empty());
        // The building right is still off here, so the support role alone has to open the way.
        h.user->role = QStringLiteral("employee_devices");
        QVERIFY(boards.mayAct());
    }

    // Changes one condition at a time: the local link, the administrator right, then
    // serverConfigSent. The right is restored before the last check, so that refusal can come only
    // from serverConfigSent.
    void uploadButton()
    {
        BoardsDialog boards(*m_session, h.building);
        QVERIFY(!boards.mayUpload(*h.second)); // not on the local link
        h.second->setNetworkConnected(true);
        QVERIFY(boards.mayUpload(*h.second));
        h.building->isAdmin = false;
        QVERIFY(!boards.mayUpload(*h.second));
        h.building->isAdmin = true;
        h.second->serverConfigSent = true;
        QVERIFY(!boards.mayUpload(*h.second));
    }

    void wifiDisconnectSendsFourFrames()
    {
        Recorder rec;
        BoardWifi wifi(*m_session, h.second, h.main);
        wifi.disconnect();
        QCOMPARE(rec.sent.size(), std::size_t(4));
        // The board itself comes first, then the main board, each by the local link and then by
        // the internet. The uid in all four bodies is the second board's, including the two frames
        // addressed to board 11.
        const std::vector<std::pair<int, ConnectionMode>> order{
            {12, ConnectionMode::Local}, {12, ConnectionMode::Internet},
            {11, ConnectionMode::Local}, {11, ConnectionMode::Internet}};
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(rec.sent[i].type, CommandTypes::COMM_SYS_WIFI_DISCONNECT);
            QCOMPARE(rec.sent[i].board, order[i].first);
            QCOMPARE(rec.sent[i].forced, std::optional(order[i].second));
            QCOMPARE(rec.sent[i].body["uid"].get<std::string>(), kSecondUid.toStdString());
        }
    }

    // Answers of other boards leave the dialog alone; a page that appends replaces.
    void wifiAnswers()
    {
        Recorder rec;
        BoardWifi wifi(*m_session, h.second, h.main);
        wifi.refresh();
        QCOMPARE(rec.sent.size(), std::size_t(2));
        QCOMPARE(rec.sent[0].forced, std::optional(ConnectionMode::Local));
        QCOMPARE(rec.sent[1].forced, std::optional(ConnectionMode::Internet));
        EspManager &esp = *m_session->replies().espManager;
        // Builds an answer with the wanted number of entries. They are left empty because the test
        // looks only at the list's size.
        auto info = [](const char *ssid, int networks, bool append) {
            COMM_SYS_WIFI_INFO i;
            i.ssid = QString::fromLatin1(ssid);
            i.connected = true;
            i.append = append;
            for (int n = 0; n < networks; ++n)
                i.list.append(std::nullopt);
            return i;
        };
        // The uid sent with the signal decides whose answer it is. This one carries the main
        // board's uid, so the dialog must still count as unanswered.
        emit esp.wifiInfo(info("Main", 5, false), kMainUid);
        QVERIFY(!wifi.answered());
        emit esp.wifiInfo(info("Home", 3, false), kSecondUid);
        QCOMPARE(wifi.ssid(), QStringLiteral("Home"));
        // Three networks are listed before this answer and two arrive with append set; the
        // expected size is 2, not 5.
        emit esp.wifiInfo(info("Home", 2, true), kSecondUid);
        QCOMPARE(wifi.networks().size(), 2);
    }

    // A row joins its network on this board only, by both links; a secured
    // network needs 8 characters, an open one sends no password; a row that
    // is not there sends nothing.
    void wifiConnectFromARow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("ssid");
        QTest::addColumn<QString>("pass");
        QTest::newRow("secured") << 0 << "S3cret-pw" << true << "Home" << "S3cret-pw";
        QTest::newRow("secured, 7 characters") << 0 << "1234567" << false << "" << "";
        QTest::newRow("open, password dropped") << 2 << "typed" << true << "Cafe" << "";
        QTest::newRow("empty entry") << 1 << "S3cret-pw" << false << "" << "";
        QTest::newRow("past the list") << 3 << "S3cret-pw" << false << "" << "";
    }
    void wifiConnectFromARow()
    {
        QFETCH(int, row);
        QFETCH(QString, password);
        QFETCH(bool, sent);
        QFETCH(QString, ssid);
        QFETCH(QString, pass);
        BoardWifi wifi(*m_session, h.second, h.main);
        COMM_SYS_WIFI_INFO info;
        info.list.append(WifiItem{true, QStringLiteral("Home"), -40});
        info.list.append(std::nullopt);
        info.list.append(WifiItem{false, QStringLiteral("Cafe"), -70});
        // Fills the dialog's list through the same signal a real answer uses. It must come after
        // the dialog is built and before connectTo(), which picks its network by row.
        emit m_session->replies().espManager->wifiInfo(info, kSecondUid);
        Recorder rec;
        QCOMPARE(wifi.connectTo(row, password), sent);
        if (!sent) {
            QVERIFY(rec.sent.empty());
            return;
        }
        QCOMPARE(rec.sent.size(), std::size_t(2));
        for (std::size_t i = 0; i < 2; ++i) {
            QCOMPARE(rec.sent[i].type, CommandTypes::COMM_SYS_WIFI_CONNECT);
            QCOMPARE(rec.sent[i].board, 12);
            QCOMPARE(rec.sent[i].body["ssid"].get<std::string>(), ssid.toStdString());
            QCOMPARE(rec.sent[i].body["pass"].get<std::string>(), pass.toStdString());
            QCOMPARE(rec.sent[i].body["uid"].get<std::string>(), kSecondUid.toStdString());
        }
        QCOMPARE(rec.sent[0].forced, std::optional(ConnectionMode::Local));
        QCOMPARE(rec.sent[1].forced, std::optional(ConnectionMode::Internet));
    }

    // The search body is empty and the board number is 0, as no particular board is addressed. The
    // frame is forced onto the local link.
    void searchGoesToTheConfiguredTargets()
    {
        Recorder rec;
        FindBoard finder(*m_session);
        finder.search();
        QCOMPARE(rec.sent.size(), std::size_t(1));
        QCOMPARE(rec.sent[0].type, CommandTypes::COMM_SEARCH_BOARD);
        QCOMPARE(rec.sent[0].board, 0);
        QCOMPARE(rec.sent[0].forced, std::optional(ConnectionMode::Local));
        QCOMPARE(dump(rec.sent[0]), std::string("{}"));
    }

    // The rows show that card, permission and link are decided separately. A bad code costs only
    // the link and the card stays, while a bad uid or a building of the wrong type discards the
    // whole reply.
    void answers_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("mayTake");
        QTest::addColumn<QString>("link"); // "" none
        // Replies written with ' for " (moc misreads some raw strings).
        const auto q = [](const QString &t) { return QString(t).replace(QLatin1Char('\''), QLatin1Char('"')); };
        const QString page = QStringLiteral("https://quorvel.example/deviceRegister/");
        const QString longCode(500, QLatin1Char('a'));
        const QString longUid(500, QLatin1Char('b'));
        QTest::newRow("free board") << q("{'uid':'ABC123','qrCode':'Q1w2','buildingID':0}") << true << true << page + "Q1w2";
        QTest::newRow("no building key") << q("{'uid':'ABC123','qrCode':'Q1w2'}") << true << true << page + "Q1w2";
        QTest::newRow("null building") << q("{'uid':'ABC123','qrCode':'Q1w2','buildingID':null}") << true << true << page + "Q1w2";
        QTest::newRow("another building") << q("{'uid':'ABC123','qrCode':'Q1w2','buildingID':55}") << true << false << page + "Q1w2";
        // A building number other than 0 does not always block taking a board: the home's own
        // second board is allowed with building 7, whereas the unknown uid with building 55 is
        // refused. There is no code, so no link is expected.
        QTest::newRow("own board in a building") << q("{'uid':'" + kSecondUid + "','buildingID':7}") << true << true << "";
        QTest::newRow("no code") << q("{'uid':'ABC123'}") << true << true << "";
        QTest::newRow("empty code") << q("{'uid':'ABC123','qrCode':''}") << true << true << "";
        QTest::newRow("code ../") << q("{'uid':'ABC123','qrCode':'../admin'}") << true << true << "";
        QTest::newRow("code ?") << q("{'uid':'ABC123','qrCode':'a?next=evil'}") << true << true << "";
        // The two adjacent literals are joined by the compiler, so the code starts with two
        // slashes, which a URL resolver would read as a new host.
        QTest::newRow("code slash slash host") << q("{'uid':'ABC123','qrCode':'/" "/evil.example/x'}") << true << true << "";
        QTest::newRow("code 500 characters") << q("{'uid':'ABC123','qrCode':'" + longCode + "'}") << true << true << "";
        QTest::newRow("empty map") << "{}" << false << false << "";
        QTest::newRow("uid with a slash") << q("{'uid':'../x'}") << false << false << "";
        QTest::newRow("uid 500 characters") << q("{'uid':'" + longUid + "'}") << false << false << "";
        QTest::newRow("uid a number") << q("{'uid':5}") << false << false << "";
        // The number is wrapped in quotes here. A missing or null building counts as free, but
        // text does not, so no card appears.
        QTest::newRow("building as text") << q("{'uid':'ABC123','buildingID':'7'}") << false << false << "";
    }
    void answers()
    {
        QFETCH(QString, reply);
        QFETCH(bool, card);
        QFETCH(bool, mayTake);
        QFETCH(QString, link);
        // The site ends with a slash and the expected page adds deviceRegister/ directly after it,
        // so the link must not contain a doubled slash.
        m_session->settings().makerSite = QStringLiteral("https://quorvel.example/");
        FindBoard finder(*m_session);
        QSignalSpy changed(&finder, &FindBoard::foundChanged);
        emit m_session->replies().authenticationManagement->boardFound(*json::parse(reply));
        QCOMPARE(finder.found().size(), std::size_t(card ? 1 : 0));
        // A rejected reply must also stay silent: no card and no foundChanged signal.
        QCOMPARE(changed.count(), card ? 1 : 0);
        if (!card)
            return;
        const FindBoard::Answer &a = finder.found().front();
        QCOMPARE(finder.mayTake(a), mayTake);
        QCOMPARE(FindBoard::registrationLink(m_session->settings(), a.qrCode), link);
        // The same board again: still one card.
        emit m_session->replies().authenticationManagement->boardFound(*json::parse(reply));
        QCOMPARE(finder.found().size(), std::size_t(1));
    }

    // Whatever the code, a link stays on the registration page.
    void linkStaysOnThePage_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *c : {"..", ".", "%2e%2e", "a/b", "a#b", "a b", "\xd9\x85", "@evil", "a\\b"})
            QTest::newRow(c) << QString::fromUtf8(c);
    }
    void linkStaysOnThePage()
    {
        QFETCH(QString, code);
        const QString link = FindBoard::registrationLink(m_session->settings(), code);
        // Refusing to build a link is a valid outcome. The checks below apply only to codes that
        // do produce one.
        if (link.isEmpty())
            return;
        const QUrl url(link);
        QCOMPARE(url.host(), QUrl(m_session->settings().makerSite).host());
        QVERIFY(url.path().startsWith(QStringLiteral("/deviceRegister/")));
        // The prefix /deviceRegister/ is 16 characters long, so mid(16) leaves just the code.
        // QUrl::path() decodes percent escapes by default, so an encoded slash would be caught
        // here as well.
        QVERIFY(!url.path().mid(16).contains(QLatin1Char('/')));
    }
};

// Runs the tests with a QCoreApplication and no GUI, so what they call must work without a window
// system. The moc include after it is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestBoardDialogs)
#include "tst_board_dialogs.moc"
