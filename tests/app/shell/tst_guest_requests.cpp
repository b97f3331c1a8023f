// A guest at the door reaches the administrator: the cloud's push message
// arrives through a real broker (mosquitto on loopback, a second client of
// our own playing the cloud), the one-line dialog opens over the window in
// Persian, English and Arabic, and real clicks and keys confirm it, which
// tells the cloud emulator the guest's name; closing the dialog tells nothing.

#include "classes/app_localizations.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/mqtt/mqtt_io.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/user.h"
#include "toolkit/dialog_host.h"
#include "settings/guest_requests.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "support/mosquitto_process.h"
#include "support/render_check.h"
#include "services/session.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kWaitMs = 20000;
const QString kConfirmPath = QStringLiteral("/api/building/guest/adminConfirmation");

// An item of the newest open dialog.
QQuickItem *inDialog(const char *name) { return RenderCheck::inNewestDialog(QString::fromLatin1(name)); }

QPoint centre(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

QString testFile(const char *name)
{
    return QUrl::fromLocalFile(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/shell/") + name).toString();
}

// The broker client that plays the cloud.
struct Cloud
{
    std::unique_ptr<MQTTIo> io;
    bool up = false;

    explicit Cloud(const Json &entry)
    {
        Json e = entry;
        e["name"] = "cloud";
        io = MQTTIo::createClient(e, currentSession().settings(), currentSession().clock());
        QObject::connect(io.get(), &MQTTBase::connected, io.get(), [this](bool) { up = true; });
        io->connectToBroker();
    }
};

QByteArray guestRequest(const QString &id, const QString &name, const QString &guestName)
{
    const Json data{{"id", id.toStdString()}, {"name", name.toStdString()}, {"guestName", guestName.toStdString()}};
    return QByteArray::fromStdString(json::dump(
        Json{{"command", serverCommandCode(ServerCommandTypes::GuestLoginConfirmation)}, {"value", json::dump(data)}}));
}

} // namespace

class TestGuestRequests : public QObject
{
    Q_OBJECT

    MosquittoProcess m_broker;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_broker.start(MosquittoProcess::builtInListeners()), qPrintable(m_broker.errorString()));
    }

    void askConfirmAndDismiss_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("fa") << "fa" << QStringLiteral("آیا اجازه دسترسی به Front doorمی دهید؟");
        QTest::newRow("en") << "en" << QStringLiteral("Do you allow access to Front door?");
        QTest::newRow("ar") << "ar" << QStringLiteral("هل تسمح بالوصول إلى Front door؟");
    }

    void askConfirmAndDismiss()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);

        CloudSession session(currentSession());
        QVERIFY2(session.start(), qPrintable(session.emulator.errorString()));
        QVERIFY(session.signIn());
        const auto user = currentSession().auth().user();
        QVERIFY(user && !user->buildings.empty());
        const int buildingId = user->buildings.front()->id;
        const QString topic = QStringLiteral("server/building/%1").arg(buildingId);

        // One broker: both listeners of the test's mosquitto are one broker, so
        // a second client would receive each request twice.
        currentSession().settings().brokers = Json::array({m_broker.brokerEntries()[0]});
        currentSession().settings().mqttTrustStore = m_broker.caCertificatePath();
        MQTTServer server(currentSession().settings(), currentSession());
        GuestRequests::install(server, RenderCheck::views());
        int subscribed = 0;
        connect(&server, &MQTTServer::clientSubscribed, this, [&subscribed](MQTTBase *) { ++subscribed; });
        server.initialize();
        QTRY_VERIFY_WITH_TIMEOUT(subscribed > 0, kWaitMs);
        QCOMPARE(server.clients().size(), std::size_t(1));
        QVERIFY2(server.clients()[0]->subscriptions().contains(topic), qPrintable(server.clients()[0]->subscriptions().join(",")));

        RenderCheck rc;
        QQuickItem *host = rc.render(testFile("GuestRequestHost.qml"), {900, 650}, language, true);
        QVERIFY2(host, qPrintable(rc.error()));
        // The guest's question opens over the window with the focus.
        host->window()->requestActivate();
        Cloud cloud(m_broker.brokerEntries()[0]);
        QTRY_VERIFY_WITH_TIMEOUT(cloud.up, kWaitMs);

        // 1. The guest asks: the dialog opens with the guest's name to edit.
        cloud.io->publish(topic, guestRequest(QStringLiteral("req-1"), QStringLiteral("Front door"),
                                              QStringLiteral("Visitor")));
        QTRY_VERIFY_WITH_TIMEOUT(inDialog("renameField") != nullptr, kWaitMs);
        QVERIFY(rc.settle());
        QCOMPARE(RenderCheck::views().dialogs().openDialogs().size(), 1);
        QCOMPARE(inDialog("dialogTitle")->property("text").toString(), title);
        QQuickItem *field = inDialog("renameField");
        QCOMPARE(field->property("text").toString(), QStringLiteral("Visitor"));
        // The header follows the reading direction: close at the right in Persian and Arabic.
        QCOMPARE(centre(inDialog("dialogCloseButton")).x() > centre(inDialog("dialogTitle")).x(),
                 language != QLatin1String("en"));
        const QString picture = RenderCheck::outputPath("guest_request_" + language + ".png");
        QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
        QVERIFY(rc.image().save(picture));

        // The administrator renames the guest and confirms, with real keys and clicks.
        QQuickWindow *window = rc.window();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(field));
        QTRY_VERIFY(field->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const char c : QByteArrayLiteral("Aunt Sara"))
            QTest::keyClick(window, c);
        QCOMPARE(field->property("text").toString(), QStringLiteral("Aunt Sara"));
        const std::size_t logBefore = session.emulator.log().size();
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(inDialog("renameConfirm")));
        QTRY_VERIFY_WITH_TIMEOUT(RenderCheck::views().dialogs().openDialogs().isEmpty(), kWaitMs);
        const auto posted = session.emulator.waitForRequest(kConfirmPath, kWaitMs, logBefore);
        QVERIFY(posted);
        QCOMPARE(QString::fromStdString((*posted)["method"].get<std::string>()), QStringLiteral("POST"));
        QCOMPARE(CloudEmulatorProcess::requestParameter(*posted, "building_id"), QString::number(buildingId));
        QCOMPARE(CloudEmulatorProcess::requestParameter(*posted, "id"), QStringLiteral("req-1"));
        QCOMPARE(CloudEmulatorProcess::requestParameter(*posted, "name"), QStringLiteral("Aunt Sara"));
        QVERIFY((*posted)["bearer"].get<bool>());

        // 2. Another request, closed without confirming: nothing is told.
        cloud.io->publish(topic, guestRequest(QStringLiteral("req-2"), QStringLiteral("Front door"),
                                              QStringLiteral("Stranger")));
        QTRY_VERIFY_WITH_TIMEOUT(inDialog("dialogCloseButton") != nullptr, kWaitMs);
        QVERIFY(rc.settle());
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(inDialog("dialogCloseButton")));
        QTRY_VERIFY_WITH_TIMEOUT(RenderCheck::views().dialogs().openDialogs().isEmpty(), kWaitMs);

        // 3. A third one confirmed as it stands; the log then holds it and not the second.
        const std::size_t logAfterFirst = session.emulator.log().size();
        cloud.io->publish(topic, guestRequest(QStringLiteral("req-3"), QStringLiteral("Front door"),
                                              QStringLiteral("Courier")));
        QTRY_VERIFY_WITH_TIMEOUT(inDialog("renameConfirm") != nullptr, kWaitMs);
        QVERIFY(rc.settle());
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(inDialog("renameConfirm")));
        const auto third = session.emulator.waitForRequest(kConfirmPath, kWaitMs, logAfterFirst);
        QVERIFY(third);
        QCOMPARE(CloudEmulatorProcess::requestParameter(*third, "id"), QStringLiteral("req-3"));
        QCOMPARE(CloudEmulatorProcess::requestParameter(*third, "name"), QStringLiteral("Courier"));
        int confirmations = 0;
        for (const Json &line : session.emulator.requestLog()) {
            if (line.value("path", std::string()) != kConfirmPath.toStdString())
                continue;
            ++confirmations;
            QVERIFY(CloudEmulatorProcess::requestParameter(line, "id") != QStringLiteral("req-2"));
        }
        QCOMPARE(confirmations, 2);

        currentSession().auth().setUser(nullptr);
        currentSession().setLanguage(Language::fa);
    }
};

QTEST_MAIN(TestGuestRequests)
#include "tst_guest_requests.moc"
