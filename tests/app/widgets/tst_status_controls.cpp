// The status controls drawn and live: the broker icon against a real broker
// (mosquitto on loopback) that stops and starts again, the 2-second refresh
// that catches what no signal announced, and every control drawn in Persian,
// Arabic and English, dark and light, with its pictures kept for a look.

#include "constants/app_config.h"
#include "core/models/communications/mqtt/mqtt_test_support.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "toolkit/broker_link.h"
#include "support/mosquitto_process.h"
#include "support/render_check.h"
#include "services/session.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include "support/test_session.h"

using namespace mqtttest;

namespace {

constexpr int kWaitMs = 15000;

QString testFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/widgets/") + name).toString();
}

QString pictureOf(RenderCheck &rc)
{
    QQuickItem *p = rc.find(QStringLiteral("brokerPicture"));
    return p ? p->property("name").toString() : QString();
}

BrokerLink *brokersOf(RenderCheck &rc)
{
    return qobject_cast<BrokerLink *>(rc.rootObject()->property("brokers").value<QObject *>());
}

bool allClients(const MQTTServer &server, bool up)
{
    if (server.clients().empty())
        return false;
    for (const auto &c : server.clients())
        if (c->isConnected() != up)
            return false;
    return true;
}

} // namespace

class TestStatusControls : public QObject
{
    Q_OBJECT

    MosquittoProcess m_broker;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_broker.start(MosquittoProcess::builtInListeners()), qPrintable(m_broker.errorString()));
    }

    void init()
    {
        currentSession().settings().reset();
        currentSession().settings().brokers = m_broker.brokerEntries();
        currentSession().settings().mqttTrustStore = m_broker.caCertificatePath();
        currentSession().settings().mqttMaxRetrySeconds = 1;
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    }

    void cleanup()
    {
        currentSession().links().setMqttServer(nullptr);
        currentSession().auth().setUser(nullptr);
    }

    // The cloud icon switches when the brokers go and come back, through the
    // clients' own signals and at the latest at the next 2-second refresh.
    void brokerIconFollowsARealBroker()
    {
        if (!m_broker.isRunning())
            QVERIFY2(m_broker.restart(), qPrintable(m_broker.errorString()));
        signIn();
        auto owned = std::make_unique<MQTTServer>(currentSession().settings(), currentSession());
        MQTTServer *server = owned.get();
        currentSession().links().setMqttServer(std::move(owned));

        RenderCheck rc;
        QVERIFY2(rc.render("ServerConnectionStatus", {120, 120}, "fa"), qPrintable(rc.error()));
        BrokerLink *brokers = brokersOf(rc);
        QVERIFY(brokers);
        // The refresh is the icon's 2-second timer, running while it is shown.
        QVERIFY(brokers->refreshRunning());
        QCOMPARE(brokers->refreshInterval(), 2000);
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerDisconnected"));

        server->initialize();
        QVERIFY(QTest::qWaitFor([&] { return allClients(*server, true); }, kWaitMs));
        QCOMPARE(server->clients().size(), size_t(2));
        // Announced by the clients: no refresh needed.
        QVERIFY(QTest::qWaitFor([&] { return rc.rootObject()->property("connected").toBool(); }, 1000));
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerConnected"));

        // The broker stops: every client loses its link.
        QVERIFY(m_broker.stop());
        QVERIFY(QTest::qWaitFor([&] { return allClients(*server, false); }, kWaitMs));
        brokers->refresh(); // the next tick at the latest
        QVERIFY(!rc.rootObject()->property("connected").toBool());
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerDisconnected"));

        // It starts again; the clients come back on their own (their retry
        // wait is skipped here instead of waited for).
        QVERIFY2(m_broker.restart(), qPrintable(m_broker.errorString()));
        for (const auto &c : server->clients())
            if (auto *io = qobject_cast<MQTTIo *>(c.get()); io && io->reconnectPending())
                io->retryDue();
        QVERIFY(QTest::qWaitFor([&] { return allClients(*server, true); }, kWaitMs));
        brokers->refresh();
        QVERIFY(rc.rootObject()->property("connected").toBool());
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerConnected"));

        // One client is enough.
        server->clients()[0]->disconnectFromBroker();
        brokers->refresh();
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerConnected"));
        server->clients()[1]->disconnectFromBroker();
        brokers->refresh();
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerDisconnected"));
    }

    // What no signal announces (a client whose state changed silently, a
    // transport put in place later) shows at the next refresh, not before.
    void refreshCatchesTheUnannounced()
    {
        std::vector<std::shared_ptr<FakeClient>> made;
        auto owned = std::make_unique<MQTTServer>(currentSession().settings(), currentSession(), [&made](const Json &entry) {
            auto c = std::make_shared<FakeClient>(QString::fromStdString(entry.value("name", std::string())), false);
            made.push_back(c);
            return c;
        });
        MQTTServer *server = owned.get();

        RenderCheck rc;
        QVERIFY2(rc.render("ServerConnectionStatus", {120, 120}, "ar"), qPrintable(rc.error()));
        BrokerLink *brokers = brokersOf(rc);
        QVERIFY(brokers);
        currentSession().links().setMqttServer(std::move(owned));
        server->initialize();
        QCOMPARE(made.size(), size_t(2));
        made[1]->up = true; // silently
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerDisconnected"));
        brokers->refresh();
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerConnected"));
        // The second client announces its loss: at once, no refresh needed.
        made[1]->up = false;
        emit made[1]->connectionLost(QStringLiteral("gone"));
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerDisconnected"));
        // The transport goes away: nothing connected, and nothing breaks.
        currentSession().links().setMqttServer(nullptr);
        brokers->refresh();
        QCOMPARE(pictureOf(rc), QStringLiteral("ServerDisconnected"));
    }

    void drawn_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("dark");
        for (const char *language : {"fa", "ar", "en"})
            for (bool dark : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(language, dark ? "dark" : "light")))
                    << QString::fromLatin1(language) << dark;
    }

    void drawn()
    {
        QFETCH(QString, language);
        QFETCH(bool, dark);
        // Building 7: main board 3 through the brokers, board 4 on a mobile network.
        auto user = std::make_shared<User>();
        user->id = 100;
        auto building = std::make_shared<Building>(QStringLiteral("Home"), 7);
        building->device_id = 3;
        for (int id : {3, 4}) {
            auto board = std::make_shared<KnxDevice>(0x1100 + id, id, QStringLiteral("B%1").arg(id));
            board->timerDisconnectStop();
            building->devices.push_back(board);
        }
        user->buildings.push_back(building);
        currentSession().auth().setUser(user);
        building->devices[0]->setServerConnected(true);
        building->devices[1]->setServerConnected(true);
        building->devices[1]->setReportedLink(3, 20);

        RenderCheck rc;
        const QString png = RenderCheck::outputPath(
            QStringLiteral("status_controls_%1_%2.png").arg(language, dark ? "dark" : "light"));
        QVERIFY2(rc.render(testFile("StatusControlsScene.qml"), {560, 160}, language, dark, png),
                 qPrintable(rc.error()));
        auto badge = [&rc](const char *name) {
            QQuickItem *i = rc.find(QString::fromLatin1(name));
            return i ? i->property("badge").toString() : QString();
        };
        QCOMPARE(badge("mainBadge"), QStringLiteral("globe"));
        QCOMPARE(badge("mobileBadge"), QStringLiteral("bars"));
        QCOMPARE(badge("wireBadge"), QStringLiteral("tree"));

        // The row follows the reading direction; the bars do not.
        const qreal mainX = RenderCheck::sceneCenter(rc.find("mainBadge")).x();
        const qreal brokerX = RenderCheck::sceneCenter(rc.find("brokerIcon")).x();
        QVERIFY(language == "en" ? mainX < brokerX : mainX > brokerX);
        QQuickItem *bars = rc.find("loneBars");
        QVERIFY(bars);
        qreal last = -1;
        for (int k = 1; k <= 4; ++k) {
            QQuickItem *bar = nullptr;
            for (QQuickItem *c : bars->childItems())
                if (c->objectName() == QStringLiteral("signalBar%1").arg(k))
                    bar = c;
            QVERIFY(bar);
            const qreal x = RenderCheck::sceneCenter(bar).x();
            QVERIFY2(x > last, qPrintable(QStringLiteral("bar %1").arg(k)));
            last = x;
        }
        // Lit bars are drawn in the text colour, unlit ones faded: 16 lights
        // three, so the fourth bar's top differs from the third's.
        const QImage image = rc.image();
        const qreal dpr = image.devicePixelRatio();
        auto pixel = [&](int k) {
            QQuickItem *bar = nullptr;
            for (QQuickItem *c : bars->childItems())
                if (c->objectName() == QStringLiteral("signalBar%1").arg(k))
                    bar = c;
            const QPointF p = RenderCheck::sceneCenter(bar);
            return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
        };
        QCOMPARE(pixel(1), pixel(3));
        QVERIFY(pixel(3) != pixel(4));

        // The version reads left to right; a failed picture shows its fallback.
        QQuickItem *version = rc.find("version");
        QCOMPARE(version->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft));
        QTRY_VERIFY(rc.find("coverPicture")->property("showsDefault").toBool());
        QVERIFY(!rc.find("activeButton")->property("action").isNull());
    }
};

QTEST_MAIN(TestStatusControls)
#include "tst_status_controls.moc"
