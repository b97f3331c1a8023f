// Two processes on loopback: this test is the administrator's client, signed
// in to the demo home through the cloud emulator; the application itself,
// started with a profile of its own (own data folders, own bind address
// 127.0.0.2), is the home's wall panel. The panel announces itself, the
// administrator answers with its server's port, the panel downloads its
// building from it and signs in with it.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/touch_panel_registration.h"
#include "services/touch_panel_manager.h"
#include "services/transport_wiring.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "support/mosquitto_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {
const QString kPanelUid = QStringLiteral("QV-PNL08d0e0d0e0d0e0d0e0d0e0d0e0d0e00013");
const QString kPanelPk = QStringLiteral("QvDemoPanel13Key");
constexpr int kPanelItem = 136;

quint16 twoProcessFreeUdpPort()
{
    // Free on both loopback addresses the two processes bind.
    for (int i = 0; i < 20; ++i) {
        QUdpSocket a;
        if (!a.bind(QHostAddress::LocalHost, 0))
            continue;
        QUdpSocket b;
        if (b.bind(QHostAddress(QStringLiteral("127.0.0.2")), a.localPort()))
            return a.localPort();
    }
    return 0;
}
} // namespace

class TestTouchPanelTwoProcesses : public QObject
{
    Q_OBJECT

private slots:
    void panelDownloadsItsBuilding();
};

void TestTouchPanelTwoProcesses::panelDownloadsItsBuilding()
{
    QTemporaryDir panelDir;
    QVERIFY(panelDir.isValid());
    const quint16 boardPort = twoProcessFreeUdpPort();
    QVERIFY(boardPort != 0);

    // The panel's identity, as its registration with its board left it.
    AppConfig &c = AppConfig::instance();
    c.set("documentsDir", (panelDir.path() + "/docs").toStdString());
    c.set("downloadsDir", (panelDir.path() + "/downloads").toStdString());
    TouchPanelRegistration identity;
    identity.uid = kPanelUid;
    identity.pk = kPanelPk;
    identity.qrCode = QStringLiteral("QR-DEMO-13");
    identity.deviceCode = 7;
    QVERIFY(identity.saveConfigFile());
    const QString panelDatabase = TouchPanelManager::databasePath();

    // One real broker for both, with the client's built-in broker entries.
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    c.set("brokers", broker.brokerEntries());
    c.set("mqttTrustStore", broker.caCertificatePath().toStdString());

    // The administrator: the demo home, its local link on 127.0.0.1.
    CloudSession session;
    c.set("documentsDir", (panelDir.path() + "/admin-docs").toStdString());
    c.set("downloadsDir", (panelDir.path() + "/admin-downloads").toStdString());
    c.set("boardBindAddress", "127.0.0.1");
    c.set("boardPort", int(boardPort));
    c.set("boardListenPort", int(boardPort));
    c.set("tpServerBindAddress", "127.0.0.1");
    c.set("tpBroadcastAddress", "127.0.0.2");
    c.set("boardLinkLoopbackOnly", true);
    QVERIFY(session.start());
    services::wireTransports();
    TouchPanelManager::install();
    CommunicationManager::instance().initReceiver();
    QVERIFY(session.signIn());
    const std::shared_ptr<Building> home = CloudSession::building(1);
    QVERIFY(home);
    QVERIFY(home->isAdmin);
    auto panelItem = std::dynamic_pointer_cast<TouchPanel>(home->findItem(kPanelItem));
    QVERIFY(panelItem);
    QCOMPARE(panelItem->panelKey(), kPanelPk);

    // The panel: the application with a profile of its own.
    const QString profile = panelDir.filePath(QStringLiteral("profile.json"));
    {
        Json p = Json::object();
        p["boardLinkLoopbackOnly"] = true;
        p["boardPort"] = int(boardPort);
        p["boardListenPort"] = int(boardPort);
        p["boardBindAddress"] = "127.0.0.2";
        p["boardBroadcastAddress"] = "127.0.0.1";
        p["boardMulticastAddress"] = "127.0.0.1";
        p["boardAccessPointAddress"] = "127.0.0.1";
        p["tpBroadcastAddress"] = "127.0.0.1";
        p["tpServerBindAddress"] = "127.0.0.2";
        p["documentsDir"] = (panelDir.path() + "/docs").toStdString();
        p["downloadsDir"] = (panelDir.path() + "/downloads").toStdString();
        p["mainServer"] = session.emulator.mainUrl().toString().toStdString();
        p["secondServer"] = session.emulator.secondUrl().toString().toStdString();
        p["brokers"] = broker.brokerEntries();
        p["mqttTrustStore"] = broker.caCertificatePath().toStdString();
        QFile f(profile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(json::dump(p)));
    }
    QProcess panel;
    panel.setProcessChannelMode(QProcess::MergedChannels);
    panel.start(QStringLiteral(QUORVEL_APP_BINARY),
                {QStringLiteral("--config"), profile, QStringLiteral("--data-dir"), panelDir.path() + "/data",
                 QStringLiteral("--quit-after"), QStringLiteral("60000")});
    QVERIFY2(panel.waitForStarted(10000), qPrintable(panel.errorString()));
    // However the test ends, the panel process ends with it.
    struct PanelStopper
    {
        QProcess &process;
        ~PanelStopper() { stop(); }
        void stop()
        {
            if (process.state() == QProcess::NotRunning)
                return;
            process.terminate();
            if (!process.waitForFinished(10000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    } stopper{panel};

    // Heard from the panel's own address, answered, served, downloaded.
    QTRY_VERIFY_WITH_TIMEOUT(panelItem->isOnline, 30000);
    QCOMPARE(panelItem->ip, QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(panelItem->listening());
    QVERIFY(panelItem->port > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(panelDatabase) && QFileInfo(panelDatabase).size() > 0, 30000);
    // The panel signed in with what it read: its own store now holds an
    // account, enciphered.
    const QString panelStore = panelDir.path() + "/data/settings.json";
    const auto storedKeys = [&panelStore] {
        QFile f(panelStore);
        if (!f.open(QIODevice::ReadOnly))
            return Json::object();
        const std::optional<Json> j = json::parse(f.readAll().toStdString());
        return j && j->is_object() ? *j : Json::object();
    };
    QTRY_VERIFY_WITH_TIMEOUT(storedKeys().contains("user"), 30000);
    QVERIFY(storedKeys().dump().find("Demo home") == std::string::npos);

    // A new token reaches the panel through the broker, sealed under its
    // key: the panel keeps it in its stored account. Sent again until the
    // panel's broker link is up.
    const std::string signedInAs = storedKeys().value("user", std::string());
    Auth::instance().user()->token = QStringLiteral("renewed-token-for-the-panel");
    QTRY_VERIFY_WITH_TIMEOUT((panelItem->sendToken(), storedKeys().value("user", std::string()) != signedInAs), 30000);
    QVERIFY(storedKeys().dump().find("renewed-token") == std::string::npos);
    stopper.stop(); // its output is read below
    const QByteArray output = panel.readAll();

    // What the panel keeps is sealed and is exactly what it was served.
    c.set("downloadsDir", (panelDir.path() + "/downloads").toStdString());
    TouchPanelManager &m = TouchPanelManager::instance();
    const TouchPanelRegistration saved = m.registration;
    m.registration = identity;
    const std::optional<QByteArray> opened = m.readDatabase();
    m.registration = saved;
    QVERIFY2(opened, output.constData());
    QVERIFY(panelItem->database);
    QCOMPARE(*opened, *panelItem->database);
    QFile raw(panelDatabase);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("Demo home"));
}

QTEST_MAIN(TestTouchPanelTwoProcesses)
#include "tst_touch_panel_two_processes.moc"
