// A guest's new code pushed by the cloud over a real broker (mosquitto on
// loopback, TLS): the cloud emulator publishes NewQrCode on the building's
// topic; an open link of that guest shows the "/?guest=" form, one of
// another guest does not move.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "constants/app_config.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"
#include "services/transport_wiring.h"
#include "support/cloud_session.h"
#include "support/mosquitto_process.h"
#include "support/test_dirs.h"
#include "widgets/dialogs/building_settings/guest_access.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Upper limit for each wait on the broker or the cloud; a wait ends as soon as its condition
// holds.
constexpr int kWaitMs = 15000;
}

// Runs the whole path of a push: broker first, then the emulator that publishes to it, then the
// application's MQTT clients, and last the two guest links. Each stage needs the address, account
// or subscription set up by the one before.
class TestGuestPush : public QObject
{
    Q_OBJECT
private slots:
    void pushReachesOnlyItsGuest();
};

void TestGuestPush::pushReachesOnlyItsGuest()
{
    MosquittoProcess broker;
    QVERIFY2(broker.start(MosquittoProcess::builtInListeners()), qPrintable(broker.errorString()));
    // The emulator gets this listener's port and account, while the application is given the full
    // list from brokerEntries() further down.
    const MosquittoProcess::Listener cloudListener = broker.listeners()[1];
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString passwordFile = dir.filePath(QStringLiteral("broker-password"));
    {
        // The inner block closes the file, and so writes its buffer out, before the emulator is
        // started with its path.
        QFile f(passwordFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cloudListener.password.toUtf8() + "\n");
    }
    CloudSession cloud;
    QVERIFY2(cloud.start({QStringLiteral("--broker"), QStringLiteral("127.0.0.1:%1").arg(cloudListener.port),
                          QStringLiteral("--broker-ca"), broker.caCertificatePath(),
                          QStringLiteral("--broker-user"), cloudListener.username,
                          QStringLiteral("--broker-password-file"), passwordFile}),
             qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    Session &session = cloud.session();
    // Brokers and trust store are set before the MQTTServer is built from these settings, so it
    // works with the local broker and its own certificate authority.
    session.settings().brokers = broker.brokerEntries();
    session.settings().mqttTrustStore = broker.caCertificatePath();
    auto owned = std::make_unique<MQTTServer>(session.settings(), session);
    // Ownership moves to the session's links below, so a plain pointer is kept for the calls that
    // follow.
    MQTTServer *server = owned.get();
    services::wireBrokerAccount(*server, session.auth());
    int subscribed = 0;
    // Connected before initialize(), so no subscription can be missed by the counter.
    connect(server, &MQTTServer::clientSubscribed, this, [&subscribed](MQTTBase *) { ++subscribed; });
    session.links().setMqttServer(std::move(owned));
    server->initialize();
    // A broker does not deliver an ordinary message to a client that subscribes after it was
    // published, so the push has to wait until as many subscriptions are reported as there are
    // clients.
    QVERIFY(QTest::qWaitFor([&] { return subscribed >= int(server->clients().size()); }, kWaitMs));

    // The two guests differ in id and building_user_id; the push below names 9003, which belongs
    // to the first.
    const Json mine{{"id", 1003}, {"building_user_id", 9003}, {"dynamic_qr", 1}};
    const Json other{{"id", 1004}, {"building_user_id", 9004}, {"dynamic_qr", 1}};
    GuestLink link(session, mine);
    GuestLink otherLink(session, other);
    link.start();
    otherLink.start();
    // Both links need their first value before the push; otherwise the second could change from
    // empty to its first link later and look as if the push had moved it.
    QVERIFY(QTest::qWaitFor([&] { return !link.link().isEmpty() && !otherLink.link().isEmpty(); }, kWaitMs));
    const QString otherBefore = otherLink.link();

    QVERIFY(cloud.emulator.control(Json{{"cmd", "pushQrCode"}, {"building_id", 1}, {"building_user_id", 9003},
                                        {"uuid", "pushed-7"}}));
    // Only the end of the link is compared, so the test does not depend on the address in front of
    // it.
    QVERIFY2(QTest::qWaitFor([&] { return link.link().endsWith(QStringLiteral("/?guest=pushed-7")); }, kWaitMs),
             qPrintable(link.link()));
    // Read after the first link has shown the pushed code, not straight after the command was
    // sent.
    QCOMPARE(otherLink.link(), otherBefore);
    // Takes the server out of the links while the session, the emulator and the broker still
    // exist; the counter it reports to is a local of this method.
    session.links().setMqttServer(nullptr);
}

QTEST_GUILESS_MAIN(TestGuestPush)
#include "tst_guest_push.moc"
