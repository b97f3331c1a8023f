// The main board's Wi-Fi, clock and location tabs and the default-network
// dialog, against a recorder of what would go to the boards and a test clock:
// every Wi-Fi command twice (local link, then brokers), the connect body,
// appended pages, signal floors, the password rules, success only from a
// board addressed and within 2 s; the board's clock and the weekday it is
// set with; the board's location, stored on the board first and kept when
// the server refuses it, a silent board's store ending after its bound; and the map's tile arithmetic.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "core/models/model_fixture.h"

#include "models/communications/commands/system/system_commands.h"
#include "models/communications/received_command.h"
#include "services/managers/authentication_management.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_manager.h"
#include "support/fake_clock.h"
#include "support/new_start.h"
#include "support/shown_snackbars.h"
#include "support/test_dirs.h"
#include "widgets/dialogs/building_settings/clock_tab.h"
#include "widgets/dialogs/building_settings/location_tab.h"
#include "widgets/dialogs/building_settings/manual_connection.h"
#include "widgets/dialogs/building_settings/wifi_tab.h"
#include "widgets/map/web_mercator.h"

#include <QTest>

using namespace model_fixture;

namespace {

// Builds the shortest frame that names a command: a zero byte, then the group and command numbers
// of the type. The reply's content is not in it; tests hand that to handleCommand() as JSON beside
// it.
ReceivedCommand received(CommandTypes type)
{
    const auto pair = groupIDcommandID(type);
    QByteArray frame;
    frame.append(char(0)).append(char(pair[0])).append(char(pair[1]));
    return ReceivedCommand(frame);
}

Json network(const char *ssid, int signal, bool secure = true)
{
    return Json{{"isSecure", secure}, {"ssid", ssid}, {"signal", signal}};
}

// One page of a board's network list. With append false the page starts the list again, with
// append true its networks join those already held; the other fields are the same in both, so a
// test can see which page's texts were taken.
Json wifiPage(Json list, bool append, const char *ssid = "Home")
{
    return Json{{"mac", "QV-AP"}, {"connected", true}, {"ssid", ssid}, {"pass", "stored-pw"},
                {"append", append}, {"list", std::move(list)}, {"r", 0}};
}

// Turns the recorded sends into one line, such as "COMM_SYS_WIFI_INFO@11:local
// COMM_SYS_WIFI_INFO@11:internet", so that a single comparison checks type, board, path, order and
// count. "own" stands for a send forced neither to the local link nor to the internet.
QString modes(const std::vector<Sent> &sent)
{
    QStringList out;
    for (const Sent &s : sent)
        out << QStringLiteral("%1@%2:%3")
                   .arg(commandTypeName(s.type))
                   .arg(s.board)
                   .arg(s.forced == ConnectionMode::Local      ? "local"
                        : s.forced == ConnectionMode::Internet ? "internet"
                                                               : "own");
    return out.join(QLatin1Char(' '));
}

// The server's answers are given by the test.
class HeldClockTab : public ClockTab
{
public:
    using ClockTab::ClockTab;
    // Counts the requests for the server's time. No answer follows by itself: a test gives one by
    // calling serverAnswered().
    int asked = 0;

protected:
    void askServerTime() override { ++asked; }
};

class HeldLocationTab : public LocationTab
{
public:
    using LocationTab::LocationTab;
    // The points that would have gone to the server, in order. An empty list proves that the store
    // never got past the board.
    std::vector<GeoPosition> posted;

protected:
    void postLocation(const GeoPosition &point) override { posted.push_back(point); }
};

// Counts lookups and never answers on its own; the test emits found or failed when it wants the
// lookup to end.
class FakePosition : public PositionSource
{
public:
    using PositionSource::PositionSource;
    int asked = 0;
    void requestPosition() override { ++asked; }
};

} // namespace

// Each test drives a tab or dialog from both ends: the user's side through its methods, the
// boards' side by passing replies to esp() or emitting signals of auth(). What would be sent is
// read from m_sent, and waits run out only when m_time is moved.
class TestMainBoardTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void signalLevels_data();
    void signalLevels();
    void wifiCommandsGoTwice();
    void wifiPagesAppendAndOtherBoardsAreIgnored();
    void wifiDisconnectOffered_data();
    void wifiDisconnectOffered();
    void wifiRowPasswordRule_data();
    void wifiRowPasswordRule();

    void manualCanContinue_data();
    void manualCanContinue();
    void manualSends_data();
    void manualSends();
    void manualSuccessOnlyFromTargetInTime_data();
    void manualSuccessOnlyFromTargetInTime();
    void manualOpensWithBuildingValues();

    void boardTime_data();
    void boardTime();
    void serverTime_data();
    void serverTime();
    void weekday_data();
    void weekday();
    void synchronizeSetsThenReadsAgain();
    void clockIgnoresOtherBoards();

    void boardLocation_data();
    void boardLocation();
    void locationShownAtOnceAndFollowsBoard();
    void locationStoredAfterBoardConfirms();
    void locationKeptWhenServerRefuses_data();
    void locationKeptWhenServerRefuses();
    void locationStoreEndsWhenBoardIsSilent_data();
    void locationStoreEndsWhenBoardIsSilent();
    void locationNotStoredWhenBoardRefuses();
    void positionLookup_data();
    void positionLookup();

    void tiles_data();
    void tiles();
    void tileAddress();

private:
    // Owned by the session's clock holder, so it is good only while m_session lives.
    FakeClock *m_time = nullptr;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<ScopedDataDir> m_dir;
    std::unique_ptr<Recorder> m_sent;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<KnxDevice> m_main;  // 11
    std::shared_ptr<KnxDevice> m_other; // 12
    // Both helpers go through m_session on every call, so they follow the session that init() made
    // and can't be used after cleanup().
    EspManager &esp() { return *m_session->replies().espManager; }
    AuthenticationManagement &auth() { return *m_session->replies().authenticationManagement; }
};

void TestMainBoardTabs::init()
{
    auto clock = std::make_unique<FakeClock>();
    // Kept before the clock is moved into the session, after which the local pointer is null.
    m_time = clock.get();
    m_session = newStart(std::move(clock));
    m_dir = std::make_unique<ScopedDataDir>();
    m_session->auth().reset();
    signIn(account());
    // Made after signing in, so the list starts without anything that signing in may send; tests
    // compare it in full.
    m_sent = std::make_unique<Recorder>();
    m_building = building(1);
    QVERIFY(m_building);
    for (const auto &d : m_building->devices) {
        d->timerDisconnectStop();
        if (d->id == 11)
            m_main = d;
        if (d->id == 12)
            m_other = d;
    }
    // The tests rely on both boards: 11 as the building's main board and 12 as another board of
    // the same building.
    QVERIFY(m_main && m_other);
}

// The fixture's shared pointers are let go before the session, as any of them would otherwise keep
// a board or the building alive after the session it belongs to has ended.
void TestMainBoardTabs::cleanup()
{
    m_sent.reset();
    m_main.reset();
    m_other.reset();
    m_building.reset();
    m_session->auth().reset();
    m_dir.reset();
    m_session.reset();
}

// ----- Wi-Fi tab -----

void TestMainBoardTabs::signalLevels_data()
{
    // Levels are held between -100 and 0, and the bars match (level + 100) / 25 rounded down: -76
    // gives 24 / 25, so 0 bars, -75 gives 1, -26 gives 74 / 25, so 2, and 0 gives 4.
    QTest::addColumn<int>("dBm");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("bars");
    QTest::newRow("-120 floors") << -120 << -100 << 0;
    QTest::newRow("-100") << -100 << -100 << 0;
    QTest::newRow("-76") << -76 << -76 << 0;
    QTest::newRow("-75") << -75 << -75 << 1;
    QTest::newRow("-50") << -50 << -50 << 2;
    QTest::newRow("-26") << -26 << -26 << 2;
    QTest::newRow("-25") << -25 << -25 << 3;
    QTest::newRow("0") << 0 << 0 << 4;
    QTest::newRow("+5 capped") << 5 << 0 << 4;
}

void TestMainBoardTabs::signalLevels()
{
    QFETCH(int, dBm);
    QFETCH(int, kept);
    QFETCH(int, bars);
    QCOMPARE(wifi_signal::kept(dBm), kept);
    QCOMPARE(wifi_signal::bars(dBm), bars);
}

void TestMainBoardTabs::wifiCommandsGoTwice()
{
    WifiTab tab(*m_session, m_building);
    // Creating the tab is enough to ask for the networks; start or refresh isn't needed for the
    // first request.
    QCOMPARE(modes(m_sent->sent), QStringLiteral("COMM_SYS_WIFI_INFO@11:local COMM_SYS_WIFI_INFO@11:internet"));
    QCOMPARE(keys(m_sent->sent[0].body), (QStringList{"mac", "connected", "ssid", "pass", "list", "r", "tick", "user"}));
    m_sent->sent.clear();
    QVERIFY(tab.refresh());
    QVERIFY(tab.disconnect());
    // connectTo() takes a row number, so the tab needs a list first. This page makes "Lab" row 0.
    esp().handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                        wifiPage(Json::array({network("Lab", -40)}), false));
    QVERIFY(tab.connectTo(0, QStringLiteral("12345678")));
    QCOMPARE(modes(m_sent->sent),
             QStringLiteral("COMM_SYS_WIFI_INFO@11:local COMM_SYS_WIFI_INFO@11:internet "
                            "COMM_SYS_WIFI_DISCONNECT@11:local COMM_SYS_WIFI_DISCONNECT@11:internet "
                            "COMM_SYS_WIFI_CONNECT@11:local COMM_SYS_WIFI_CONNECT@11:internet"));
    // Sends come in pairs, local then internet: 0 and 1 ask for the networks, 2 and 3 disconnect,
    // 4 and 5 connect. So 2 and 4 are the first of their pairs.
    QCOMPARE(QString::fromStdString(m_sent->sent[2].body.at("uid").get<std::string>()), m_main->uid);
    const Json connect = m_sent->sent[4].body;
    QCOMPARE(keys(connect), (QStringList{"ssid", "pass", "uid", "auth", "sameAsMain", "r", "tick", "user"}));
    QCOMPARE_JSON(connect.at("ssid"), "Lab");
    QCOMPARE_JSON(connect.at("pass"), "12345678");
    QCOMPARE_JSON(connect.at("auth"), 0);
    // Sent as the number 0, not as false.
    QCOMPARE_JSON(connect.at("sameAsMain"), 0);
}

void TestMainBoardTabs::wifiPagesAppendAndOtherBoardsAreIgnored()
{
    WifiTab tab(*m_session, m_building);
    QVERIFY(!tab.answered());
    // The null between the two networks must be skipped without losing "B" after it, and the -120
    // of "B" must be stored as -100.
    esp().handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                        wifiPage(Json::array({network("A", -50), nullptr, network("B", -120, false)}), false));
    // A further page may arrive under the response type too, and the tab has to take it in the
    // same way.
    esp().handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO_RESPONSE),
                        wifiPage(Json::array({network("C", -60)}), true, "Other"));
    // The other board's page has append false, so if it were accepted it would wipe the list and
    // leave only "X".
    esp().handleCommand(*m_other, received(CommandTypes::COMM_SYS_WIFI_INFO),
                        wifiPage(Json::array({network("X", -10)}), false, "Elsewhere"));
    QStringList names;
    QList<int> signals_;
    for (const WifiItem &w : tab.networks()) {
        names << w.ssid;
        signals_ << w.signal;
    }
    QCOMPARE(names, (QStringList{"A", "B", "C"}));
    QCOMPARE(signals_, (QList<int>{-50, -100, -60}));
    // The appended page leaves the first answer's texts.
    QCOMPARE(tab.joinedNetwork(), QStringLiteral("Home"));
    QCOMPARE(tab.mac(), QStringLiteral("QV-AP"));
    QVERIFY(tab.connected());
    // A new first page starts the list again.
    esp().handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                        wifiPage(Json::array({network("D", -70)}), false, "New"));
    // A page with append false replaces the three networks held so far and brings its own texts,
    // unlike the appended page before it.
    QCOMPARE(tab.networks().size(), std::size_t(1));
    QCOMPARE(tab.ssid(), QStringLiteral("New"));
}

void TestMainBoardTabs::wifiDisconnectOffered_data()
{
    QTest::addColumn<bool>("joined");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("offered");
    QTest::newRow("joined, local") << true << true << true;
    QTest::newRow("joined, through the brokers only") << true << false << false;
    QTest::newRow("not joined, local") << false << true << false;
}

void TestMainBoardTabs::wifiDisconnectOffered()
{
    QFETCH(bool, joined);
    QFETCH(bool, local);
    QFETCH(bool, offered);
    m_main->setNetworkConnected(local);
    // With the local link off, the server link is switched on, so the board can still be reached
    // but not in Local mode. That separates "not local" from "not connected at all".
    if (!local)
        m_main->setServerConnected(true);
    WifiTab tab(*m_session, m_building);
    Json page = wifiPage(Json::array(), false);
    page["connected"] = joined;
    esp().handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO), page);
    // Checks the set-up itself: the row means nothing unless the board really is in the mode it
    // names.
    QCOMPARE(m_main->connectionMode() == ConnectionMode::Local, local);
    // Offered only when the board has joined a network and is reached locally; either one alone is
    // not enough.
    QCOMPARE(tab.canDisconnect(), offered);
}

void TestMainBoardTabs::wifiRowPasswordRule_data()
{
    // A secured network needs at least 8 characters: 7 are refused and nothing is sent. An open
    // network is joined whatever was typed, and the typed text is not passed on to the board.
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("pass");
    QTest::newRow("secured, 7 characters") << true << "1234567" << false << "";
    QTest::newRow("secured, 8 characters") << true << "12345678" << true << "12345678";
    QTest::newRow("open, nothing") << false << "" << true << "";
    QTest::newRow("open, a password given anyway") << false << "ignored!" << true << "";
}

void TestMainBoardTabs::wifiRowPasswordRule()
{
    QFETCH(bool, secure);
    QFETCH(QString, password);
    QFETCH(bool, sent);
    QFETCH(QString, pass);
    WifiTab tab(*m_session, m_building);
    esp().handleCommand(*m_main, received(CommandTypes::COMM_SYS_WIFI_INFO),
                        wifiPage(Json::array({network("Row", -40, secure)}), false));
    // Drops the request that creating the tab sent, so that the count below covers the connect
    // alone.
    m_sent->sent.clear();
    QCOMPARE(tab.connectTo(0, password), sent);
    // An accepted connect goes out twice, once on each path, and a refused one not at all.
    QCOMPARE(m_sent->sent.size(), std::size_t(sent ? 2 : 0));
    for (const Sent &s : m_sent->sent)
        QCOMPARE(QString::fromStdString(s.body.at("pass").get<std::string>()), pass);
}

// ----- Default-network dialog -----

void TestMainBoardTabs::manualCanContinue_data()
{
    // Security 4 wants 8 characters, while 0 and 1 don't insist on a password; 0 asks the user to
    // confirm going on without one. Taking the main board's settings lifts the demands on both
    // name and password.
    QTest::addColumn<int>("security");
    QTest::addColumn<bool>("sameAsMain");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("asks");
    QTest::newRow("auto, empty password") << 0 << false << "Home" << "" << true << true;
    QTest::newRow("none, empty password") << 1 << false << "Home" << "" << true << false;
    QTest::newRow("WPA2/PSK, 7") << 4 << false << "Home" << "1234567" << false << false;
    QTest::newRow("WPA2/PSK, 8") << 4 << false << "Home" << "12345678" << true << false;
    QTest::newRow("empty name") << 0 << false << "" << "12345678" << false << false;
    QTest::newRow("empty name, same as main") << 4 << true << "" << "" << true << false;
}

void TestMainBoardTabs::manualCanContinue()
{
    QFETCH(int, security);
    QFETCH(bool, sameAsMain);
    QFETCH(QString, ssid);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    QFETCH(bool, asks);
    ManualConnection dialog(*m_session, m_other, m_main, QString(), QString());
    QVERIFY(dialog.setSecurity(security));
    dialog.setUseMainSettings(sameAsMain);
    QCOMPARE(dialog.useMainSettings(), sameAsMain);
    QCOMPARE(dialog.canContinue(ssid, password), enabled);
    // Whether to ask matters only once the user can go on, so the "asks" value of a disabled row
    // is not checked.
    if (enabled)
        QCOMPARE(dialog.asksNoPassword(password), asks);
    // A security number outside the known choices is refused instead of being stored.
    QVERIFY(!dialog.setSecurity(12));
}

// The target here is board 12. With a main board and the box off, both boards get the command, the
// target first; with the box on, only the main board gets it. The typed password is left out when
// the box is on or security is none.
void TestMainBoardTabs::manualSends_data()
{
    QTest::addColumn<bool>("withMain");
    QTest::addColumn<bool>("sameAsMain");
    QTest::addColumn<int>("security");
    QTest::addColumn<QString>("sends");
    QTest::addColumn<QList<int>>("same");
    QTest::addColumn<QString>("pass");
    QTest::newRow("no main board") << false << false << 4 << "COMM_SYS_WIFI_CONNECT@12:local COMM_SYS_WIFI_CONNECT@12:internet"
                                   << QList<int>{0, 0} << "secret-pw";
    QTest::newRow("main board, box off")
        << true << false << 4
        << "COMM_SYS_WIFI_CONNECT@12:local COMM_SYS_WIFI_CONNECT@12:internet "
           "COMM_SYS_WIFI_CONNECT@11:local COMM_SYS_WIFI_CONNECT@11:internet"
        << QList<int>{0, 0, 0, 0} << "secret-pw";
    QTest::newRow("main board, box on: no password")
        << true << true << 4 << "COMM_SYS_WIFI_CONNECT@11:local COMM_SYS_WIFI_CONNECT@11:internet"
        << QList<int>{1, 1} << "";
    QTest::newRow("security none: no password")
        << false << false << 1 << "COMM_SYS_WIFI_CONNECT@12:local COMM_SYS_WIFI_CONNECT@12:internet"
        << QList<int>{0, 0} << "";
}

// Compares each recorded send in full, then checks that a second confirm is held back until the
// waiting time of the first has passed.
void TestMainBoardTabs::manualSends()
{
    QFETCH(bool, withMain);
    QFETCH(bool, sameAsMain);
    QFETCH(int, security);
    QFETCH(QString, sends);
    QFETCH(QList<int>, same);
    QFETCH(QString, pass);
    ManualConnection dialog(*m_session, m_other, withMain ? m_main : nullptr, QString(), QString());
    dialog.setSecurity(security);
    dialog.setUseMainSettings(sameAsMain);
    QVERIFY(dialog.connectToWifi(QStringLiteral("Lab"), QStringLiteral("secret-pw")));
    QVERIFY(dialog.waiting());
    QCOMPARE(modes(m_sent->sent), sends);
    QList<int> sameSeen;
    for (const Sent &s : m_sent->sent) {
        QCOMPARE(keys(s.body), (QStringList{"ssid", "pass", "uid", "auth", "sameAsMain", "r", "tick", "user"}));
        // The uid names the target board even in the frames addressed to main board 11, which is
        // how that board can tell whom the settings are for.
        QCOMPARE(QString::fromStdString(s.body.at("uid").get<std::string>()), m_other->uid);
        QCOMPARE(QString::fromStdString(s.body.at("pass").get<std::string>()), pass);
        QCOMPARE(s.body.at("auth").get<int>(), security);
        sameSeen << s.body.at("sameAsMain").get<int>();
    }
    QCOMPARE(sameSeen, same);
    // The building takes the new name and password as soon as they are sent, before any board has
    // answered. It is the password sent that is kept, not the one typed.
    QCOMPARE(m_building->wifiSsid, QStringLiteral("Lab"));
    QCOMPARE(m_building->wifiPassword, pass);
    // A second confirm waits for the first one's window to pass.
    QVERIFY(!dialog.connectToWifi(QStringLiteral("Lab"), QStringLiteral("secret-pw")));
    // No board has answered, so only the passing of kWaitMs ends the wait.
    m_time->advance(ManualConnection::kWaitMs);
    QVERIFY(!dialog.waiting());
}

// The window is 2000 ms: an answer after 1999 ms counts and one after 2001 ms does not. An answer
// must also carry r 0 and come from a board the command went to, so board 11 counts only in the
// row where it is the main board.
void TestMainBoardTabs::manualSuccessOnlyFromTargetInTime_data()
{
    QTest::addColumn<bool>("withMain");
    QTest::addColumn<int>("answerer"); // board id
    QTest::addColumn<int>("afterMs");
    QTest::addColumn<int>("r");
    QTest::addColumn<bool>("success");
    QTest::newRow("target, in time") << false << 12 << 1999 << 0 << true;
    QTest::newRow("target, r 1") << false << 12 << 100 << 1 << false;
    QTest::newRow("another board") << false << 11 << 100 << 0 << false;
    QTest::newRow("main board addressed too") << true << 11 << 100 << 0 << true;
    QTest::newRow("target, late") << false << 12 << 2001 << 0 << false;
}

void TestMainBoardTabs::manualSuccessOnlyFromTargetInTime()
{
    QFETCH(bool, withMain);
    QFETCH(int, answerer);
    QFETCH(int, afterMs);
    QFETCH(int, r);
    QFETCH(bool, success);
    ManualConnection dialog(*m_session, m_other, withMain ? m_main : nullptr, QString(), QString());
    int succeeded = 0;
    connect(&dialog, &ManualConnection::succeeded, this, [&] { ++succeeded; });
    // Nothing waits yet: an early answer is nobody's.
    esp().handleCommand(*m_other, received(CommandTypes::COMM_SYS_WIFI_CONNECT), Json{{"r", 0}});
    QVERIFY(dialog.connectToWifi(QStringLiteral("Lab"), QStringLiteral("12345678")));
    // Time moves without running the window's task: the answer's own time decides.
    m_time->setNow(m_time->nowMs() + afterMs);
    KnxDevice &board = answerer == 12 ? *m_other : *m_main;
    esp().handleCommand(board, received(CommandTypes::COMM_SYS_WIFI_CONNECT), Json{{"r", r}});
    QCOMPARE(succeeded, success ? 1 : 0);
    // Only a success closes the window here. A refusal, a stranger's answer and a late one all
    // leave the dialog waiting.
    QCOMPARE(dialog.waiting(), !success);
}

void TestMainBoardTabs::manualOpensWithBuildingValues()
{
    m_building->wifiSsid = QStringLiteral("Earlier");
    m_building->wifiPassword = QStringLiteral("earlier-pw");
    ManualConnection dialog(*m_session, m_main, nullptr, QString(), QString());
    QCOMPARE(dialog.ssid(), QStringLiteral("Earlier"));
    QCOMPARE(dialog.password(), QStringLiteral("earlier-pw"));
    QVERIFY(dialog.obscured());
    // A password filled in from the building can't be shown, so the toggle is refused and the
    // field stays hidden.
    QVERIFY(!dialog.toggleReveal());
    QVERIFY(dialog.obscured());
    // Removing one character isn't enough, as the rest of the stored password would still be
    // readable.
    dialog.passwordEdited(QStringLiteral("earlier-p"));
    QVERIFY(!dialog.toggleReveal());
    // Once the field has been emptied nothing stored is left in it, and what is typed from then on
    // may be shown.
    dialog.passwordEdited(QString());
    QVERIFY(dialog.toggleReveal());
    QVERIFY(!dialog.obscured());
    // The main board alone: no check box.
    QVERIFY(!dialog.offersMainSettings());
    // Without a main board beside the target there is nothing to copy, so setting the box has no
    // effect.
    dialog.setUseMainSettings(true);
    QVERIFY(!dialog.useMainSettings());

    // A board of no building (found on the network) opens empty and stores nowhere.
    auto found = std::make_shared<KnxDevice>();
    // This board is in no building's list, so the dialog has no saved values to fill in and no
    // building to save to.
    found->uid = QStringLiteral("QVFOUND00001");
    ManualConnection foundDialog(*m_session, found, nullptr, QString(), QString());
    QCOMPARE(foundDialog.ssid(), QString());
    QVERIFY(foundDialog.revealAllowed());
    QVERIFY(foundDialog.connectToWifi(QStringLiteral("New"), QStringLiteral("12345678")));
    QCOMPARE(m_building->wifiSsid, QStringLiteral("Earlier"));
}

// ----- Clock tab -----

void TestMainBoardTabs::boardTime_data()
{
    // The year counts from 2000, so 24 means 2024. The fields must be numbers and make a real
    // moment: 29 February 2023 does not exist, "14" is a text, and hour 24 is past the last hour,
    // so all three give no time.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("shown"); // "" none
    QTest::newRow("9 March 2024") << R"({"time":{"year":24,"month":3,"date":9,"hour":14,"minutes":5,"seconds":0}})"
                                  << "2024-03-09 14:05:00";
    QTest::newRow("no time") << R"({"r":0})" << "";
    QTest::newRow("no such date") << R"({"time":{"year":23,"month":2,"date":29,"hour":1,"minutes":0,"seconds":0}})"
                                  << "";
    QTest::newRow("text hour") << R"({"time":{"year":24,"month":3,"date":9,"hour":"14","minutes":5,"seconds":0}})"
                               << "";
    QTest::newRow("hour 24") << R"({"time":{"year":24,"month":3,"date":9,"hour":24,"minutes":0,"seconds":0}})" << "";
}

void TestMainBoardTabs::boardTime()
{
    QFETCH(QString, reply);
    QFETCH(QString, shown);
    const std::optional<QDateTime> t = ClockTab::boardTimeFrom(*json::parse(reply.toStdString()));
    QCOMPARE(t ? t->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), shown);
}

void TestMainBoardTabs::serverTime_data()
{
    // The server's reply differs from the board's: the year has four digits, and the fields are
    // "day", "minute" and "second" where the board has "date", "minutes" and "seconds".
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("shown"); // "" the computer's clock
    QTest::newRow("server time")
        << R"({"time":{"year":2024,"month":3,"day":9,"hour":14,"minute":5,"second":0}})" << false
        << "2024-03-09 14:05:00";
    QTest::newRow("failed request") << "" << true << "";
    QTest::newRow("not JSON") << "<html>" << true << "";
}

void TestMainBoardTabs::serverTime()
{
    QFETCH(QString, reply);
    QFETCH(bool, local);
    QFETCH(QString, shown);
    HeldClockTab tab(*m_session, m_building);
    tab.start();
    QCOMPARE(tab.asked, 1);
    // Until the server answers, the computer's clock stands in for its time.
    QVERIFY(tab.serverTimeIsLocal());
    tab.serverAnswered(reply);
    QCOMPARE(tab.serverTimeIsLocal(), local);
    // The computer's time is read from the test clock, which stands still here, so the two texts
    // can be compared to the second.
    QCOMPARE(tab.serverTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             shown.isEmpty() ? m_time->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : shown);
    // A JSON reply without a usable time changes nothing.
    tab.serverAnswered(QStringLiteral(R"({"msg":"ok"})"));
    QCOMPARE(tab.serverTimeIsLocal(), local);
}

// The number sent is Qt's day of the week plus one: Monday is 1 in Qt and goes out as 2, and
// Sunday goes out as 8, not as 1.
void TestMainBoardTabs::weekday_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("day");
    QTest::newRow("Monday") << QDate(2024, 3, 4) << 2;
    QTest::newRow("Friday") << QDate(2024, 3, 8) << 6;
    QTest::newRow("Saturday") << QDate(2024, 3, 9) << 7;
    QTest::newRow("Sunday") << QDate(2024, 3, 10) << 8;
}

void TestMainBoardTabs::weekday()
{
    QFETCH(QDate, date);
    QFETCH(int, day);
    const Json j = COMM_SYS_SET_TIME(QDateTime(date, QTime(14, 5, 0))).toJson();
    QCOMPARE(j.at("day").get<int>(), day);
    // The board gets the year without its century, 2024 as 24, the same form it reports.
    QCOMPARE(j.at("year").get<int>(), date.year() - 2000);
    QCOMPARE(keys(j), (QStringList{"year", "month", "date", "day", "hour", "minutes", "seconds", "r", "tick", "user"}));
}

// Follows one synchronisation through: the board's time must be known first, then the server is
// asked again, its answer is sent to the board, and after kReadAgainMs the board is asked what it
// now holds.
void TestMainBoardTabs::synchronizeSetsThenReadsAgain()
{
    HeldClockTab tab(*m_session, m_building);
    tab.start();
    // Starting the tab is not enough: it can't synchronise until the board has reported a time.
    QVERIFY(!tab.canSynchronize());
    emit auth().timeReported(m_main->uid, Json{{"time", {{"year", 24}, {"month", 3}, {"date", 9}, {"hour", 14},
                                                         {"minutes", 5}, {"seconds", 0}}}});
    QVERIFY(tab.canSynchronize());
    QCOMPARE(tab.boardTime()->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2024-03-09 14:05:00"));
    m_sent->sent.clear();
    QVERIFY(tab.synchronize());
    QCOMPARE(tab.asked, 2);
    // Only a read has gone out so far. The set waits for the server, so the board isn't given a
    // time taken from an earlier answer.
    QCOMPARE(modes(m_sent->sent), QStringLiteral("COMM_SYS_GET_TIME@11:own"));
    tab.serverAnswered(QStringLiteral(R"({"time":{"year":2024,"month":3,"day":9,"hour":14,"minute":5,"second":0}})"));
    QCOMPARE(modes(m_sent->sent), QStringLiteral("COMM_SYS_GET_TIME@11:own COMM_SYS_SET_TIME@11:own"));
    const Json set = m_sent->sent[1].body;
    // 9 March 2024 is a Saturday, day 6 in Qt, so 7 is sent.
    QCOMPARE(set.at("day").get<int>(), 7);
    QCOMPARE(set.at("date").get<int>(), 9);
    QCOMPARE(set.at("year").get<int>(), 24);
    // One millisecond short of the delay nothing new is sent; the next millisecond brings the
    // second read. The delay runs from the set, as the clock has not moved since.
    m_time->advance(ClockTab::kReadAgainMs - 1);
    QCOMPARE(m_sent->sent.size(), std::size_t(2));
    m_time->advance(1);
    QCOMPARE(modes(m_sent->sent),
             QStringLiteral("COMM_SYS_GET_TIME@11:own COMM_SYS_SET_TIME@11:own COMM_SYS_GET_TIME@11:own"));
}

void TestMainBoardTabs::clockIgnoresOtherBoards()
{
    HeldClockTab tab(*m_session, m_building);
    // Board 12 belongs to the same building, so the uid alone has to tell its time from the main
    // board's.
    emit auth().timeReported(m_other->uid, Json{{"time", {{"year", 24}, {"month", 3}, {"date", 9}, {"hour", 14},
                                                          {"minutes", 5}, {"seconds", 0}}}});
    QVERIFY(!tab.boardTime());
    // A building without boards: starting the tab must do no harm, and there is nothing to
    // synchronise.
    auto lonely = std::make_shared<Building>(QStringLiteral("No board"), 77);
    HeldClockTab none(*m_session, lonely);
    none.start();
    QVERIFY(!none.synchronize());
    QVERIFY(!none.canSynchronize());
}

// ----- Location tab -----

void TestMainBoardTabs::boardLocation_data()
{
    // A place counts only when the board marks it valid, it has numbers and they lie on the globe:
    // 91 is beyond the pole, and the text "35.7" is refused though it looks like a number.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("found");
    QTest::newRow("valid") << R"({"location":{"valid":1,"lat":35.7,"lng":51.4}})" << true;
    QTest::newRow("not valid") << R"({"location":{"valid":0,"lat":35.7,"lng":51.4}})" << false;
    QTest::newRow("no location") << R"({"time":{}})" << false;
    QTest::newRow("latitude 91") << R"({"location":{"valid":1,"lat":91,"lng":51.4}})" << false;
    QTest::newRow("text latitude") << R"({"location":{"valid":1,"lat":"35.7","lng":51.4}})" << false;
}

void TestMainBoardTabs::boardLocation()
{
    QFETCH(QString, reply);
    QFETCH(bool, found);
    const std::optional<GeoPosition> p = LocationTab::boardLocationFrom(*json::parse(reply.toStdString()));
    QCOMPARE(p.has_value(), found);
    if (p) {
        QCOMPARE(p->latitude, 35.7);
        QCOMPARE(p->longitude, 51.4);
    }
}

void TestMainBoardTabs::locationShownAtOnceAndFollowsBoard()
{
    m_building->location = GeoPosition{30.0, 50.0};
    m_building->hasLocation = true;
    FakePosition source;
    HeldLocationTab tab(*m_session, m_building, &source);
    // The building's saved place is there as soon as the tab exists, before the board or the
    // position source has been asked.
    QCOMPARE(tab.boardLocation()->latitude, 30.0);
    QList<QList<double>> moves;
    connect(&tab, &LocationTab::moveMap, this,
            [&](double lat, double lng, double zoom) { moves.append({lat, lng, zoom}); });
    tab.start();
    // start() asks both sides: the computer for its position, and the board for its time, since
    // the board's place comes in that same answer.
    QCOMPARE(source.asked, 1);
    QCOMPARE(modes(m_sent->sent), QStringLiteral("COMM_SYS_GET_TIME@11:own"));
    // Not valid: nothing moves.
    emit auth().timeReported(m_main->uid, Json{{"location", {{"valid", 0}, {"lat", 1.0}, {"lng", 2.0}}}});
    QVERIFY(moves.isEmpty());
    emit auth().timeReported(m_main->uid, Json{{"location", {{"valid", 1}, {"lat", 35.7}, {"lng", 51.4}}}});
    // One move only, from the valid report, at zoom 13. The earlier report marked not valid left
    // no trace.
    QCOMPARE(moves, (QList<QList<double>>{{35.7, 51.4, 13}}));
    QCOMPARE(tab.boardLocation()->latitude, 35.7);
    // Without a move of the map there is nothing to store.
    QVERIFY(!tab.selectedPoint());
    // The move came from the board and not from the user, so it selects no point, and
    // setLocation() is refused.
    QVERIFY(!tab.setLocation());
}

// Follows a store that works: the board is told first, and only its own confirmation changes the
// building, posts the place to the server and tells the user.
void TestMainBoardTabs::locationStoredAfterBoardConfirms()
{
    HeldLocationTab tab(*m_session, m_building, nullptr);
    tab.mapMoved(35.5, 51.25);
    // Clears earlier sends, so that the set-location command can be checked as the only one.
    m_sent->sent.clear();
    QVERIFY(tab.setLocation());
    QCOMPARE(modes(m_sent->sent), QStringLiteral("COMM_SYS_SET_LOCATION@11:own"));
    QCOMPARE(keys(m_sent->sent[0].body), (QStringList{"latitude", "longitude", "r", "tick", "user"}));
    QCOMPARE(m_sent->sent[0].body.at("latitude").get<double>(), 35.5);
    // Another board's answer is not the main board's.
    emit auth().locationSet(m_other->uid, Json{{"r", 0}});
    // The building has no place yet: asking the board to store one changes nothing until the board
    // agrees.
    QVERIFY(!m_building->hasLocation);
    emit auth().locationSet(m_main->uid, Json{{"r", 0}});
    QVERIFY(m_building->hasLocation);
    QCOMPARE(m_building->location->latitude, 35.5);
    QCOMPARE(m_building->location->longitude, 51.25);
    QCOMPARE(tab.boardLocation()->longitude, 51.25);
    QCOMPARE(tab.posted.size(), std::size_t(1));
    // The success message follows the board's confirmation and does not wait for the server, which
    // answers only on the next line.
    QCOMPARE(shownSnackbars().last(), QStringLiteral("موقعیت مکانی|با موفقیت ثبت شد"));
    tab.serverAnswered(QStringLiteral(R"({"msg":"ok"})"));
    QCOMPARE(m_building->location->latitude, 35.5);
}

void TestMainBoardTabs::locationKeptWhenServerRefuses_data()
{
    // Covers the ways the server's part can fail, with and without an earlier place. With one, the
    // 30.0 set by the test would show up again if the tab fell back to it.
    QTest::addColumn<bool>("hadLocation");
    QTest::addColumn<QString>("reply"); // "" the call failed
    QTest::newRow("earlier location, refused") << true << R"({"msg":"error"})";
    QTest::newRow("earlier location, no answer") << true << "";
    QTest::newRow("no earlier location, refused") << false << R"({"msg":"error"})";
    QTest::newRow("no earlier location, no JSON") << false << "<html>";
}

void TestMainBoardTabs::locationKeptWhenServerRefuses()
{
    QFETCH(bool, hadLocation);
    QFETCH(QString, reply);
    if (hadLocation) {
        m_building->location = GeoPosition{30.0, 50.0};
        m_building->hasLocation = true;
    }
    HeldLocationTab tab(*m_session, m_building, nullptr);
    tab.mapMoved(35.5, 51.25);
    QVERIFY(tab.setLocation());
    emit auth().locationSet(m_main->uid, Json{{"r", 0}});
    // Read after the board's confirmation, which shows a message of its own; what is compared
    // later is then only what the server's answer adds.
    const QStringList shownBefore = shownSnackbars();
    // Cleared as well, so that the empty list below proves that no command is sent to undo the
    // store.
    m_sent->sent.clear();
    tab.serverAnswered(reply);
    // The board holds the new place: so do the building and the tab, and
    // nothing is sent back to the board or shown.
    QVERIFY(m_building->hasLocation);
    QCOMPARE(m_building->location->latitude, 35.5);
    QCOMPARE(tab.boardLocation()->latitude, 35.5);
    QVERIFY(m_sent->sent.empty());
    QCOMPARE(shownSnackbars(), shownBefore);
    QVERIFY(!tab.storing());
    // Done works again: a second store goes to the board.
    tab.mapMoved(36.0, 52.0);
    // Succeeds only because the failed answer ended the first store; while one is running,
    // setLocation() is refused.
    QVERIFY(tab.setLocation());
}

void TestMainBoardTabs::locationStoreEndsWhenBoardIsSilent_data()
{
    // The two rows sit one millisecond apart around kBoardAnswerMs: just before it the store is
    // still running, and exactly at it the store has ended.
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<bool>("storing");
    QTest::newRow("just before the bound") << LocationTab::kBoardAnswerMs - 1 << true;
    QTest::newRow("at the bound") << LocationTab::kBoardAnswerMs << false;
}

void TestMainBoardTabs::locationStoreEndsWhenBoardIsSilent()
{
    QFETCH(int, waitMs);
    QFETCH(bool, storing);
    HeldLocationTab tab(*m_session, m_building, nullptr);
    tab.mapMoved(35.5, 51.25);
    QVERIFY(tab.setLocation());
    QVERIFY(!tab.setLocation()); // one store at a time
    m_time->advance(waitMs);
    QCOMPARE(tab.storing(), storing);
    // Tries the same thing from the user's side: a new store is refused while the first one runs
    // and accepted once it has ended.
    QCOMPARE(tab.setLocation(), !storing);
    // A late confirmation of the store that timed out is no store.
    if (!storing) {
        // The line above started a second store, which a confirmation would rightly complete. It
        // has to time out as well, so that the answer below finds no store waiting.
        m_time->advance(LocationTab::kBoardAnswerMs); // the second store times out too
        emit auth().locationSet(m_main->uid, Json{{"r", 0}});
        QVERIFY(!m_building->hasLocation);
        QVERIFY(tab.posted.empty());
    }
}

void TestMainBoardTabs::locationNotStoredWhenBoardRefuses()
{
    HeldLocationTab tab(*m_session, m_building, nullptr);
    tab.mapMoved(35.5, 51.25);
    QVERIFY(tab.setLocation());
    // Any result other than 0 would be a poor thing to keep, so the row of checks below wants no
    // place, no post to the server, and the store ended.
    emit auth().locationSet(m_main->uid, Json{{"r", 2}});
    QVERIFY(!m_building->hasLocation);
    QVERIFY(!m_building->location);
    QVERIFY(tab.posted.empty());
    QVERIFY(!tab.storing());
}

void TestMainBoardTabs::positionLookup_data()
{
    // Held as int, so that one column can carry both -1 for a position found and the failure
    // values.
    QTest::addColumn<int>("outcome"); // -1 found, else a Failure
    QTest::addColumn<int>("lookup");
    QTest::newRow("found") << -1 << int(LocationTab::Lookup::Found);
    QTest::newRow("service off") << int(PositionSource::Failure::ServiceOff) << int(LocationTab::Lookup::ServiceOff);
    QTest::newRow("permission denied") << int(PositionSource::Failure::PermissionDenied)
                                       << int(LocationTab::Lookup::PermissionDenied);
}

void TestMainBoardTabs::positionLookup()
{
    QFETCH(int, outcome);
    QFETCH(int, lookup);
    // Declared before the tab that holds its address, so it is destroyed after it.
    FakePosition source;
    HeldLocationTab tab(*m_session, m_building, &source);
    QList<QList<double>> moves;
    connect(&tab, &LocationTab::moveMap, this,
            [&](double lat, double lng, double zoom) { moves.append({lat, lng, zoom}); });
    tab.start();
    // Starting the tab begins the lookup, and it stays in this state until the source answers one
    // way or the other.
    QCOMPARE(int(tab.lookup()), int(LocationTab::Lookup::Waiting));
    if (outcome < 0)
        emit source.found(GeoPosition{35.0, 51.0});
    else
        emit source.failed(PositionSource::Failure(outcome));
    QCOMPARE(int(tab.lookup()), lookup);
    // Only a position found moves the map; after a failure it stays where it is.
    QCOMPARE(moves.size(), outcome < 0 ? 1 : 0);
    // Panning works whatever the lookup gave.
    tab.mapMoved(10.0, 20.0);
    QCOMPARE(tab.selectedPoint()->latitude, 10.0);
}

// ----- Map tiles -----

void TestMainBoardTabs::tiles_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // At zoom z the square map is 2^z tiles wide and high, counted from the north-west corner. The
    // origin is its centre, 0.5 of the one tile at zoom 0; the south-east corner at zoom 2 is 4,
    // 4; and latitude 89 at zoom 3 is held at the top edge, y 0, with x 4 of 8.
    QTest::newRow("origin, zoom 0") << 0.0 << 0.0 << 0.0 << 0.5 << 0.5;
    QTest::newRow("north-west corner, zoom 1") << web_mercator::kMaxLatitude << -180.0 << 1.0 << 0.0 << 0.0;
    QTest::newRow("south-east corner, zoom 2") << -web_mercator::kMaxLatitude << 180.0 << 2.0 << 4.0 << 4.0;
    QTest::newRow("default centre, zoom 5") << 31.883864 << 54.368289 << 5.0 << 20.8327 << 13.0072;
    QTest::newRow("Tehran, zoom 13") << 35.6892 << 51.3890 << 13.0 << 5265.3852 << 3225.6063;
    QTest::newRow("beyond the square clamps") << 89.0 << 0.0 << 3.0 << 4.0 << 0.0;
}

void TestMainBoardTabs::tiles()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(double, zoom);
    QFETCH(double, x);
    QFETCH(double, y);
    const QPointF t = web_mercator::tileOf(lat, lng, zoom);
    // The expected values are written with four decimals, so an exact comparison would fail.
    QVERIFY2(std::abs(t.x() - x) < 1e-3, qPrintable(QString::number(t.x(), 'f', 6)));
    QVERIFY2(std::abs(t.y() - y) < 1e-3, qPrintable(QString::number(t.y(), 'f', 6)));
    // And back (within the square).
    const web_mercator::LatLng back = web_mercator::positionOf(t, zoom);
    // Latitude 89 doesn't come back as 89 but as the edge of the square, so the result is compared
    // with the clamped value.
    QVERIFY(std::abs(back.latitude - web_mercator::clampLatitude(lat)) < 1e-9);
    // Left out at 180 degrees, where -180 and 180 name the same meridian and either would be a
    // right answer.
    if (std::abs(lng) < 180)
        QVERIFY(std::abs(back.longitude - lng) < 1e-9);
}

void TestMainBoardTabs::tileAddress()
{
    // The numbers are passed as zoom, x, y, and each replaces its own mark: 5, 20, 13 become
    // 5/20/13.png.
    QCOMPARE(web_mercator::tileAddress(QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"), 5, 20, 13),
             QStringLiteral("http://127.0.0.1:9/5/20/13.png"));
    // A pattern without one of the marks would give the same address for different tiles, so it
    // yields no address at all; neither does a pattern that isn't set.
    QCOMPARE(web_mercator::tileAddress(QStringLiteral("http://127.0.0.1:9/{z}/{x}.png"), 5, 20, 13), QString());
    QCOMPARE(web_mercator::tileAddress(QString(), 5, 20, 13), QString());
}

// Runs on a core application without a window system, so what is tested here can't depend on real
// widgets.
QTEST_GUILESS_MAIN(TestMainBoardTabs)
#include "tst_main_board_tabs.moc"
