// The main board's Wi-Fi, clock and location against the board emulator over
// real loopback UDP: the connect reaches the board enciphered under its key
// with its keys in order and is confirmed by that board; a password never
// goes to a broadcast or multicast address nor to a board whose address is
// not known; the network list arrives in appended pages; the board's clock
// and its stored location come back in its time answer.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/knx_device.h"
#include "services/session.h"
#include "support/emulated_home.h"
#include "support/test_session.h"
#include "widgets/dialogs/building_settings/clock_tab.h"
#include "widgets/dialogs/building_settings/location_tab.h"
#include "widgets/dialogs/building_settings/manual_connection.h"
#include "widgets/dialogs/building_settings/wifi_tab.h"

#include <QHostAddress>
#include <QTest>

namespace {

constexpr int kBuilding = 9;
constexpr int kBoard = 11;

std::vector<Json> framesIn(EmulatedHome &home, const char *type)
{
    std::vector<Json> out;
    for (const Json &line : home.log())
        if (line.value("event", "") == "frame" && line.value("dir", "") == "in" && line.value("type", "") == type)
            out.push_back(line);
    return out;
}

QStringList keysOf(const Json &j)
{
    QStringList k;
    for (auto it = j.begin(); it != j.end(); ++it)
        k << QString::fromStdString(it.key());
    return k;
}

class NoServerClockTab : public ClockTab
{
public:
    using ClockTab::ClockTab;

protected:
    void askServerTime() override {}
};

// The server is not asked: the board's side alone.
class NoServerLocationTab : public LocationTab
{
public:
    using LocationTab::LocationTab;

protected:
    void postLocation(const GeoPosition &) override {}
};

} // namespace

class TestMainBoardLink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void connectEncipheredAndConfirmed();
    void passwordOnlyToTheBoardsOwnAddress_data();
    void passwordOnlyToTheBoardsOwnAddress();
    void networkPagesAppend();
    void clockAndLocation();

private:
    std::unique_ptr<EmulatedHome> m_home;
    std::shared_ptr<KnxDevice> board() const { return m_home->building()->getDevice(); }
};

void TestMainBoardLink::init()
{
    m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
    const Json wifi{{"mac", "QV-AP"},
                    {"ssid", "Home"},
                    {"pass", "stored-pw"},
                    {"connected", true},
                    {"networks", Json::array({Json{{"isSecure", true}, {"ssid", "A"}, {"signal", -40}},
                                              Json{{"isSecure", false}, {"ssid", "B"}, {"signal", -120}},
                                              Json{{"isSecure", true}, {"ssid", "C"}, {"signal", -70}}})}};
    const Json fields{{"pageSize", 2}, {"wifi", wifi}, {"clock", "2024-03-09T14:05:00"}};
    QVERIFY2(m_home->start(Json::array(), Json::object(), fields), qPrintable(m_home->error()));
    QVERIFY(m_home->link());
    QVERIFY(board());
}

void TestMainBoardLink::cleanup() { m_home.reset(); }

void TestMainBoardLink::connectEncipheredAndConfirmed()
{
    ManualConnection dialog(currentSession(), board(), nullptr, QString(), QString());
    int succeeded = 0;
    connect(&dialog, &ManualConnection::succeeded, this, [&] { ++succeeded; });
    QVERIFY(dialog.setSecurity(4));
    QVERIFY(dialog.connectToWifi(QStringLiteral("Lab"), QStringLiteral("lab-S3cret")));
    QTRY_COMPARE_WITH_TIMEOUT(succeeded, 1, 5000);
    const std::vector<Json> in = framesIn(*m_home, "COMM_SYS_WIFI_CONNECT");
    QCOMPARE(in.size(), std::size_t(1)); // the broker copy has no broker here
    QVERIFY(in[0].at("encrypted").get<bool>());
    const Json body = in[0].at("body");
    QCOMPARE(keysOf(body), (QStringList{"ssid", "pass", "uid", "auth", "sameAsMain", "r", "tick", "user"}));
    QCOMPARE(body.at("ssid").get<std::string>(), std::string("Lab"));
    QCOMPARE(body.at("auth").get<int>(), 4);
    QCOMPARE(QString::fromStdString(body.at("uid").get<std::string>()), board()->uid);
    // The emulator's log hides the password; nothing of it is written anywhere.
    QVERIFY(!m_home->logText().contains(QStringLiteral("lab-S3cret")));
}

void TestMainBoardLink::passwordOnlyToTheBoardsOwnAddress_data()
{
    QTest::addColumn<QString>("address"); // "" not known
    QTest::newRow("not known") << "";
    QTest::newRow("the broadcast setting") << "127.0.0.5";
    QTest::newRow("the multicast setting") << "127.0.0.3";
    QTest::newRow("a broadcast address") << "255.255.255.255";
    QTest::newRow("a multicast group") << "239.1.2.3";
}

void TestMainBoardLink::passwordOnlyToTheBoardsOwnAddress()
{
    QFETCH(QString, address);
    const std::optional<QHostAddress> own = board()->ip();
    board()->setIp(address.isEmpty() ? std::nullopt : std::optional(QHostAddress(address)));
    ManualConnection dialog(currentSession(), board(), nullptr, QString(), QString());
    QVERIFY(dialog.connectToWifi(QStringLiteral("Lab"), QStringLiteral("lab-S3cret")));
    // A frame sent after it, to the board's own address, arrives after it would have.
    board()->setIp(own);
    WifiTab marker(currentSession(), m_home->building());
    QTRY_VERIFY_WITH_TIMEOUT(!framesIn(*m_home, "COMM_SYS_WIFI_INFO").empty(), 5000);
    QVERIFY(framesIn(*m_home, "COMM_SYS_WIFI_CONNECT").empty());
}

void TestMainBoardLink::networkPagesAppend()
{
    WifiTab tab(currentSession(), m_home->building());
    QTRY_COMPARE_WITH_TIMEOUT(tab.networks().size(), std::size_t(3), 5000);
    QStringList names;
    QList<int> levels;
    for (const WifiItem &w : tab.networks()) {
        names << w.ssid;
        levels << w.signal;
    }
    QCOMPARE(names, (QStringList{"A", "B", "C"}));
    QCOMPARE(levels, (QList<int>{-40, -100, -70}));
    QCOMPARE(tab.joinedNetwork(), QStringLiteral("Home"));
    QVERIFY(tab.connected());
}

void TestMainBoardLink::clockAndLocation()
{
    NoServerClockTab clock(currentSession(), m_home->building());
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(clock.boardTime().has_value(), 5000);
    QCOMPARE(clock.boardTime()->date(), QDate(2024, 3, 9));
    QCOMPARE(clock.boardTime()->time().hour(), 14);

    NoServerLocationTab location(currentSession(), m_home->building(), nullptr);
    location.start();
    location.mapMoved(35.5, 51.25);
    QVERIFY(location.setLocation());
    QTRY_VERIFY_WITH_TIMEOUT(m_home->building()->hasLocation, 5000);
    QCOMPARE(m_home->building()->location->latitude, 35.5);
    // The board now reports it in its time answer.
    NoServerLocationTab again(currentSession(), m_home->building(), nullptr);
    m_home->building()->location.reset();
    QList<double> moved;
    connect(&again, &LocationTab::moveMap, this, [&](double lat, double lng, double) { moved = {lat, lng}; });
    again.start();
    QTRY_COMPARE_WITH_TIMEOUT(moved, (QList<double>{35.5, 51.25}), 5000);
}

QTEST_GUILESS_MAIN(TestMainBoardLink)
#include "tst_main_board_link.moc"
