// The first whole path, as a new user takes it: sign in at the cloud, reach
// the building's main board on the local network and through a broker, bring
// the board's item database up to date, and receive the states of all items.
// Every peer is real and on loopback: the cloud emulator, mosquitto and the
// board emulator playing the fixture account's first building.

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "logger/logger_controller.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/ftp/ftp_data.h"
#include "models/items/swl/swl.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "support/board_emulator_process.h"
#include "support/loopback_link.h"
#include "support/cloud_session.h"
#include "support/mosquitto_process.h"
#include "support/steered_clock.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include "support/test_session.h"

namespace {

constexpr int kWaitMs = 20000;
const QString kBoardHost = QStringLiteral("127.0.0.3"); // stands for the multicast group
const QString kMainBoardHost = QStringLiteral("127.0.0.11"); // the main board's own address

Json boardDescription()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("board description fixture missing");
    Json description = *json::parse(file.readAll().toStdString());
    // The living-room lamp is on at the board, so its state must travel.
    for (Json &item : description["boards"][0]["items"])
        if (item["id"] == 142)
            item["state"] = Json{{"st", 1}};
    return description;
}

bool hasLog(LoggerController &logger, int buildingId, const QString &text)
{
    for (const Log &entry : logger.getLogs(buildingId))
        if (entry.text == text)
            return true;
    return false;
}

} // namespace

class TestFirstPath : public QObject
{
    Q_OBJECT

private slots:
    void signInLoginUploadAndStates();
};

void TestFirstPath::signInLoginUploadAndStates()
{
    // Real time, but the reply handlers' own delayed steps held for the test.
    TestSession run(std::make_unique<SteeredClock>());
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    const MosquittoProcess::Listener brennow = broker.listeners()[0];
    const MosquittoProcess::Listener backup = broker.listeners()[1];

    // The cloud hands out the broker settings of this broker.
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    auto entry = [](const MosquittoProcess::Listener &l) {
        return Json{{"url", "127.0.0.1"}, {"port", l.port}, {"username", l.username.toStdString()},
                    {"password", l.password.toStdString()}};
    };
    const Json settings{{"version", 1},
                        {"mqtt", entry(brennow)},
                        {"mqtt_backup", entry(backup)},
                        {"wss", Json{{"url", "127.0.0.1"}, {"port", 9}}},
                        {"wss_backup", Json{{"url", "127.0.0.1"}, {"port", 9}}}};
    QVERIFY(cloud.emulator.control(Json{{"cmd", "set"}, {"brokerSettings", settings}}));
    QVERIFY(cloud.signIn());
    const std::shared_ptr<User> user = cloud.session().auth().user();
    QVERIFY(user && !user->buildings.empty());
    const std::shared_ptr<Building> home = user->buildings.front();
    const std::shared_ptr<KnxDevice> main = home->getDevice();
    QVERIFY(main);
    QCOMPARE(main->uid, QStringLiteral("QVDEMO000011"));
    QVERIFY(cloud.session().auth().forceDbUpdate()); // a new installation

    BoardEmulatorProcess board;
    const QString passwordFile = board.workDir() + QStringLiteral("/broker-password");
    {
        QFile file(passwordFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(brennow.password.toUtf8() + "\n");
    }
    QVERIFY2(board.start(boardDescription(),
                         {QStringLiteral("--files-dir"), board.workDir(), QStringLiteral("--broker"),
                          QStringLiteral("127.0.0.1:%1").arg(brennow.port),
                          QStringLiteral("--broker-ca"), broker.caCertificatePath(),
                          QStringLiteral("--broker-user"), brennow.username,
                          QStringLiteral("--broker-password-file"), passwordFile,
                          QStringLiteral("--group"), kBoardHost},
                         kBoardHost),
             qPrintable(board.errorString()));

    // Every address of the link points at the emulators.
    AppConfig &config = cloud.session().settings();
    loopbackBoardLink(config, board.port(), kBoardHost);
    config.brokers = broker.brokerEntries();
    config.mqttTrustStore = broker.caCertificatePath();

    // What start-up and the splash page do: wire and start both transports.
    services::wireTransports(cloud.session());
    cloud.session().links().initReceiver();
    QTRY_VERIFY_WITH_TIMEOUT(cloud.session().links().localUDP().isBound(), kWaitMs);
    cloud.session().links().prepareMqtt();

    // The building list, when it opens, asks every main board for a login.
    main->sendLogin();
    QVERIFY(board.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_SYS_LOGIN"), kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(main->networkConnected(), kWaitMs);
    QCOMPARE(main->connectionMode(), ConnectionMode::Local);
    QCOMPARE(*main->ip(), QHostAddress(kMainBoardHost)); // it answered from there

    // The states of all items at once; the lamp follows the board.
    QVERIFY(board.waitForFrame(QStringLiteral("out"), QStringLiteral("COMM_BR_GET_ALL_ITEM_STATES"),
                               kWaitMs));
    std::shared_ptr<Swl> lamp;
    for (const auto &item : home->items)
        if (item && item->id == 142)
            lamp = std::dynamic_pointer_cast<Swl>(item);
    QVERIFY(lamp);
    QTRY_COMPARE_WITH_TIMEOUT(lamp->st(), 1, kWaitMs);

    // This installation never uploaded a database: it does now.
    QTRY_VERIFY_WITH_TIMEOUT(main->dbUploaded, kWaitMs);
    QVERIFY(!cloud.session().auth().forceDbUpdate());
    QVERIFY(QFile::exists(QDir(board.workDir()).filePath(QStringLiteral("QVDEMO000011/0:/db.json"))));

    // The delayed steps: network devices after the login, broker logins. The
    // broker proves its link by the board's own frames; its session replies
    // are not needed while the local link is up.
    cloud.runDelayed();
    QVERIFY(board.waitForFrame(QStringLiteral("in"), QStringLiteral("COMM_SYS_NET_DEVICES"), kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT((cloud.runDelayed(), main->serverConnected()), kWaitMs);

    // The board's keep-alive, and the building's log of the link events.
    QVERIFY(board.control(Json{{"cmd", "ping"}}));
    QTRY_VERIFY_WITH_TIMEOUT(hasLog(cloud.session().logger(), home->id, QStringLiteral("Ping")), kWaitMs);
    QVERIFY(hasLog(cloud.session().logger(), home->id, QStringLiteral("Initialized")));

    cloud.session().links().setMqttServer(nullptr);
    cloud.session().links().stopListening();
    for (const auto &b : home->devices)
        b->timerDisconnectStop();
    cloud.session().auth().setUser(nullptr);
}

QTEST_GUILESS_MAIN(TestFirstPath)
#include "tst_first_path.moc"
