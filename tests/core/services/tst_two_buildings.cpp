// Both buildings of the demo account at once, against the board emulator
// playing all of their boards: each building's main board is reached on the
// local network and the office's tiles follow the office board's reports,
// whether every board answers from an address of its own (as the demo runs
// them) or two buildings' boards answer from one address.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/items/swl/swl.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "support/board_emulator_process.h"
#include "support/loopback_link.h"
#include "support/cloud_session.h"

#include <QFile>
#include <QTest>

namespace {

constexpr int kWaitMs = 20000;
const QString kGroup = QStringLiteral("127.0.0.3"); // stands for the multicast group
constexpr int kHome = 1;
constexpr int kOffice = 2;
constexpr int kHomeLamp = 142;
constexpr int kOfficeLight = 601;

Json boardDescription(bool ownAddresses)
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("board description fixture missing");
    Json description = *json::parse(file.readAll().toStdString());
    for (Json &board : description["boards"]) {
        if (!ownAddresses)
            board.erase("host"); // every board on the emulator's --listen address
        // The lights are on at the boards, so their states must travel.
        for (Json &item : board["items"])
            if (item["id"] == kHomeLamp || item["id"] == kOfficeLight)
                item["state"] = Json{{"st", 1}};
    }
    return description;
}

std::shared_ptr<Swl> light(const Building &building, int id)
{
    for (const auto &item : building.items)
        if (item && item->id == id)
            return std::dynamic_pointer_cast<Swl>(item);
    return nullptr;
}

} // namespace

class TestTwoBuildings : public QObject
{
    Q_OBJECT

private slots:
    void officeFollowsItsBoard_data();
    void officeFollowsItsBoard();
};

void TestTwoBuildings::officeFollowsItsBoard_data()
{
    QTest::addColumn<bool>("ownAddresses");
    QTest::addColumn<QString>("homeAddress");
    QTest::addColumn<QString>("officeAddress");
    QTest::newRow("each board on its own address") << true << "127.0.0.11" << "127.0.0.21";
    QTest::newRow("both buildings' boards on one address") << false << kGroup << kGroup;
}

void TestTwoBuildings::officeFollowsItsBoard()
{
    QFETCH(bool, ownAddresses);
    QFETCH(QString, homeAddress);
    QFETCH(QString, officeAddress);

    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    const std::shared_ptr<Building> home = CloudSession::building(kHome);
    const std::shared_ptr<Building> office = CloudSession::building(kOffice);
    QVERIFY(home && office);
    const std::shared_ptr<KnxDevice> homeBoard = home->getDevice();
    const std::shared_ptr<KnxDevice> officeBoard = office->getDevice();
    QVERIFY(homeBoard && officeBoard);
    const std::shared_ptr<Swl> lamp = light(*home, kHomeLamp);
    const std::shared_ptr<Swl> officeLight = light(*office, kOfficeLight);
    QVERIFY(lamp && officeLight);

    BoardEmulatorProcess board;
    QVERIFY2(board.start(boardDescription(ownAddresses), {QStringLiteral("--group"), kGroup}, kGroup),
             qPrintable(board.errorString()));

    loopbackBoardLink(cloud.session().settings(), board.port(), kGroup);
    services::wireTransports(cloud.session());
    cloud.session().links().initReceiver();
    QTRY_VERIFY_WITH_TIMEOUT(cloud.session().links().localUDP().isBound(), kWaitMs);

    // The building list asks every main board for a login; each answers.
    homeBoard->sendLogin();
    officeBoard->sendLogin();
    QTRY_VERIFY_WITH_TIMEOUT(homeBoard->networkConnected() && officeBoard->networkConnected(), kWaitMs);
    QCOMPARE(*homeBoard->ip(), QHostAddress(homeAddress));
    QCOMPARE(*officeBoard->ip(), QHostAddress(officeAddress));

    // The states of all items, then a report of the board's own: both
    // buildings' tiles follow their boards.
    QTRY_COMPARE_WITH_TIMEOUT(lamp->st(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(officeLight->st(), 1, kWaitMs);
    QVERIFY(board.control(Json{{"cmd", "setItem"}, {"board", "QVDEMO000021"}, {"id", kOfficeLight},
                               {"state", Json{{"st", 0}}}}));
    QTRY_COMPARE_WITH_TIMEOUT(officeLight->st(), 0, kWaitMs);
    QCOMPARE(lamp->st(), 1);

    cloud.session().links().stopListening();
    for (const auto &b : {home, office})
        for (const auto &d : b->devices)
            d->timerDisconnectStop();
    cloud.session().auth().setUser(nullptr);
}

QTEST_GUILESS_MAIN(TestTwoBuildings)
#include "tst_two_buildings.moc"
