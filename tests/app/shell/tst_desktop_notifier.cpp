// Desktop notifications through the freedesktop notification service: a
// small fake service on a private session bus that this test starts itself
// (dbus-daemon with a configuration of its own: no service files of the
// machine), a notifier on the same bus, and the fallback when the bus has no
// such service, when there is no bus, or when the service refuses. A click
// (the service's ActionInvoked) opens the page of all tickets. Nothing here
// reaches the machine's own desktop.

#include "classes/app_localizations.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "shell/desktop_notifier.h"
#include "shell/window_notifier.h"
#include "classes/snackbar.h"
#include "services/session.h"
#include "support/fake_desktop.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include "support/test_session.h"

namespace {

// Whatever the machine has, this process never talks to its session bus.
void keepOffTheDesktopBus()
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
}
Q_CONSTRUCTOR_FUNCTION(keepOffTheDesktopBus)

// A session bus of the test's own: dbus-daemon on a socket in a private
// folder, allowing everything, activating nothing.
class PrivateBus
{
public:
    ~PrivateBus()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    bool start()
    {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return fail(QStringLiteral("cannot write the bus configuration"));
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n  <type>session</type>\n  <listen>unix:dir=");
        file.write(m_dir.path().toUtf8());
        file.write("</listen>\n  <auth>EXTERNAL</auth>\n"
                   "  <policy context=\"default\">\n"
                   "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                   "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n"
                   "  </policy>\n</busconfig>\n");
        file.close();
        m_process.start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--config-file=") + config, QStringLiteral("--print-address=1"),
                         QStringLiteral("--nofork"), QStringLiteral("--nopidfile"), QStringLiteral("--nosyslog")});
        if (!m_process.waitForStarted(5000))
            return fail(QStringLiteral("dbus-daemon did not start: ") + m_process.errorString());
        QByteArray out;
        const bool ready = QTest::qWaitFor(
            [&] {
                out += m_process.readAllStandardOutput();
                return out.contains('\n') || m_process.state() == QProcess::NotRunning;
            },
            10000);
        m_address = QString::fromUtf8(out).section(QLatin1Char('\n'), 0, 0).trimmed();
        if (!ready || m_address.isEmpty())
            return fail(QStringLiteral("dbus-daemon printed no address: ")
                        + QString::fromUtf8(m_process.readAllStandardError()));
        return true;
    }

    QDBusConnection connect(const QString &name) const { return QDBusConnection::connectToBus(m_address, name); }
    QString errorString() const { return m_error; }

private:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_address;
    QString m_error;
};

// The notification service of a desktop, as far as the client uses it.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };

    QList<Call> calls;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
    bool refuse = false;
    uint nextId = 40;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout)
    {
        if (refuse) {
            sendErrorReply(QDBusError::Failed, QStringLiteral("too many notifications"));
            return 0;
        }
        calls.append(Call{appName, replacesId, icon, summary, body, actions, hints, timeout});
        return ++nextId;
    }
    QStringList GetCapabilities() { return capabilities; }
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};

// A broker client that never connects: the notification is handed to the
// transport directly.
class IdleClient : public MQTTBase
{
public:
    QString name() const override { return QStringLiteral("idle"); }
    bool isConnected() const override { return false; }
    void connectToBroker() override {}
    void disconnectFromBroker() override {}
    void setSubscriptions(const QStringList &) override {}
    QStringList subscriptions() const override { return {}; }
    void publish(const QString &, const QByteArray &) override {}
};

} // namespace

class TestDesktopNotifier : public QObject
{
    Q_OBJECT

    // Whose language the action's label is in.
    TestSession m_texts;
    std::unique_ptr<PrivateBus> m_bus;
    std::unique_ptr<FakeNotifications> m_service;
    QDBusConnection m_serviceBus{QString()};
    QDBusConnection m_clientBus{QString()};
    int m_round = 0;

    // The fake service on the private bus (optionally none).
    void startBus(bool withService)
    {
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->start(), qPrintable(m_bus->errorString()));
        ++m_round;
        m_clientBus = m_bus->connect(QStringLiteral("client-%1").arg(m_round));
        QVERIFY(m_clientBus.isConnected());
        if (!withService)
            return;
        m_serviceBus = m_bus->connect(QStringLiteral("service-%1").arg(m_round));
        QVERIFY(m_serviceBus.isConnected());
        m_service = std::make_unique<FakeNotifications>();
        QVERIFY(m_serviceBus.registerObject(DesktopNotifier::kPath, m_service.get(),
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(m_serviceBus.registerService(DesktopNotifier::kService));
    }

    // A notifier on the private bus with the client's fallback (the window's
    // snackbar, which records as well).
    std::unique_ptr<DesktopNotifier> notifier(Notifier **fallback)
    {
        m_texts.snackbar().clearShown();
        auto recorder = std::make_unique<WindowNotifier>(m_texts.snackbar());
        *fallback = recorder.get();
        auto n = std::make_unique<DesktopNotifier>(m_texts, m_clientBus, std::move(recorder));
        n->setUp(QStringLiteral("Quorvel"), QStringLiteral("requireCreate"));
        return n;
    }

private slots:
    void cleanup()
    {
        m_service.reset();
        for (QDBusConnection *bus : {&m_serviceBus, &m_clientBus}) {
            if (!bus->name().isEmpty())
                QDBusConnection::disconnectFromBus(bus->name());
            *bus = QDBusConnection(QString());
        }
        m_bus.reset();
        m_texts.setLanguage(Language::fa);
    }

    // Shown by the service with an action; its click runs once; other
    // programs' clicks and other actions run nothing.
    void deliveredWithClick_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("fa") << "fa" << QStringLiteral("باز کردن");
        QTest::newRow("en") << "en" << QStringLiteral("Open");
        QTest::newRow("ar") << "ar" << QStringLiteral("فتح");
    }
    void deliveredWithClick()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        Language lang = Language::fa;
        QVERIFY(AppLocalizations::fromCode(language, &lang));
        m_texts.setLanguage(lang);
        startBus(true);
        Notifier *fallback = nullptr;
        auto n = notifier(&fallback);
        QVERIFY(n->usesService());
        QSignalSpy delivered(n.get(), &DesktopNotifier::delivered);
        int clicks = 0;
        n->show(QStringLiteral("New message"), QStringLiteral("Ticket 5\nanswered"), [&clicks] { ++clicks; });
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(m_service->calls.size(), 1);
        const auto &call = m_service->calls.first();
        QCOMPARE(call.appName, QStringLiteral("Quorvel"));
        QCOMPARE(call.replacesId, 0u);
        QCOMPARE(call.summary, QStringLiteral("New message"));
        QCOMPARE(call.body, QStringLiteral("Ticket 5\nanswered"));
        QCOMPARE(call.actions, (QStringList{QStringLiteral("default"), label}));
        QCOMPARE(call.timeout, -1);
        const uint id = delivered.first().first().toUInt();
        QCOMPARE(id, m_service->nextId);
        QCOMPARE(n->pendingClicks(), 1);

        // Another program's notification, and an action we never offered.
        emit m_service->ActionInvoked(id + 100, QStringLiteral("default"));
        emit m_service->ActionInvoked(id, QStringLiteral("reply"));
        // Ours, twice: it runs once.
        emit m_service->ActionInvoked(id, QStringLiteral("default"));
        QTRY_COMPARE(clicks, 1);
        emit m_service->ActionInvoked(id, QStringLiteral("default"));
        // A round trip later every signal sent before has been handled.
        n->show(QStringLiteral("t"), QStringLiteral("b"));
        QTRY_COMPARE(delivered.size(), 2);
        QCOMPARE(clicks, 1);
        QCOMPARE(n->pendingClicks(), 0);
        QVERIFY(fallback->shown().isEmpty());
        // A notification without a click offers no action.
        QVERIFY(m_service->calls.last().actions.isEmpty());
        // Everything is still recorded by the notifier itself.
        QCOMPARE(n->shown().size(), 2);
    }

    // The cloud's support notification: a click opens the vendor's page of all
    // tickets in the browser, through the client's one URL opener.
    void clickOpensTheTicketsPage()
    {
        startBus(true);
        Notifier *fallback = nullptr;
        auto owned = notifier(&fallback);
        DesktopNotifier *n = owned.get();
        TestSession session;
        session.setNotifier(std::move(owned));
        auto desktop = std::make_unique<FakeDesktop>();
        const QList<QUrl> &opened = desktop->urls;
        session.setDesktop(std::move(desktop));
        QSignalSpy delivered(n, &DesktopNotifier::delivered);
        session.settings().vendorWebSite = QStringLiteral("https://tickets.example.test/");

        MQTTServer server(session.settings(), session, [](const Json &) { return std::make_shared<IdleClient>(); });
        server.handleNotification(QByteArray::fromStdString(
            json::dump(Json{{"from", "Support"}, {"title", "Ticket 5"}, {"message", "<b>answered</b> & closed"}})));
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(m_service->calls.first().summary, QStringLiteral("پیام جدید از طرف Support"));
        // Markup from the network is shown as text.
        QCOMPARE(m_service->calls.first().body,
                 QStringLiteral("Ticket 5\n&lt;b&gt;answered&lt;/b&gt; &amp; closed"));
        QVERIFY(opened.isEmpty());
        emit m_service->ActionInvoked(delivered.first().first().toUInt(), QStringLiteral("default"));
        QTRY_COMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://tickets.example.test/Identity/Tickets/all"))});
        QVERIFY(fallback->shown().isEmpty());
        currentSession().settings().reset();
    }

    // A service that reads no markup gets the text as it is.
    void plainBodyWithoutMarkup()
    {
        startBus(true);
        m_service->capabilities = {QStringLiteral("actions"), QStringLiteral("body")};
        Notifier *fallback = nullptr;
        auto n = notifier(&fallback);
        QSignalSpy read(n.get(), &DesktopNotifier::capabilitiesRead);
        QVERIFY(read.wait(10000));
        QVERIFY(!n->bodyIsMarkup());
        QSignalSpy delivered(n.get(), &DesktopNotifier::delivered);
        n->show(QStringLiteral("t"), QStringLiteral("a < b & c"));
        QTRY_COMPARE(delivered.size(), 1);
        QCOMPARE(m_service->calls.first().body, QStringLiteral("a < b & c"));
    }

    // No service on the bus, no bus at all, or a service that refuses: the
    // fallback (the tray) shows it, with its click.
    void fallback_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::newRow("bus without the service") << "noService";
        QTest::newRow("no session bus") << "noBus";
        QTest::newRow("service refuses") << "refuses";
    }
    void fallback()
    {
        QFETCH(QString, situation);
        if (situation == QLatin1String("noBus")) {
            ++m_round;
            m_clientBus = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/quorvel-no-bus"),
                                                        QStringLiteral("nobus-%1").arg(m_round));
            QVERIFY(!m_clientBus.isConnected());
        } else {
            startBus(situation == QLatin1String("refuses"));
            if (m_service)
                m_service->refuse = true;
        }
        Notifier *fallback = nullptr;
        auto n = notifier(&fallback);
        QCOMPARE(n->usesService(), situation == QLatin1String("refuses"));
        // The fallback is set up at once when there is no service, else on the first refusal.
        QCOMPARE(fallback->isSetUp(), situation != QLatin1String("refuses"));
        QSignalSpy refused(n.get(), &DesktopNotifier::refused);
        int clicks = 0;
        n->show(QStringLiteral("New message"), QStringLiteral("body"), [&clicks] { ++clicks; });
        if (situation == QLatin1String("refuses"))
            QTRY_COMPARE(refused.size(), 1);
        QTRY_COMPARE(fallback->shown().size(), 1);
        QVERIFY(fallback->isSetUp());
        QCOMPARE(fallback->appName(), QStringLiteral("Quorvel"));
        QCOMPARE(fallback->shown().first().title, QStringLiteral("New message"));
        QCOMPARE(fallback->shown().first().body, QStringLiteral("body"));
        // The person sees it in the window, held longer than a usual message.
        QCOMPARE(m_texts.snackbar().shown().size(), 1);
        QCOMPARE(m_texts.snackbar().shown().first().title, QStringLiteral("New message"));
        QCOMPARE(m_texts.snackbar().shown().first().message, QStringLiteral("body"));
        QCOMPARE(m_texts.snackbar().shown().first().displayMs, WindowNotifier::kDisplayMs);
        QVERIFY(fallback->shown().first().onClick);
        fallback->shown().first().onClick();
        QCOMPARE(clicks, 1);
        if (m_service)
            QVERIFY(m_service->calls.isEmpty());
    }

    // A closed notification forgets its click; at most kMaxPending clicks wait.
    void clicksAreForgotten()
    {
        startBus(true);
        Notifier *fallback = nullptr;
        auto n = notifier(&fallback);
        QSignalSpy delivered(n.get(), &DesktopNotifier::delivered);
        int clicks = 0;
        n->show(QStringLiteral("t"), QStringLiteral("b"), [&clicks] { ++clicks; });
        QTRY_COMPARE(delivered.size(), 1);
        const uint first = delivered.first().first().toUInt();
        emit m_service->NotificationClosed(first, 2);
        QTRY_COMPARE(n->pendingClicks(), 0);
        emit m_service->ActionInvoked(first, QStringLiteral("default"));

        const int many = DesktopNotifier::kMaxPending + 5;
        for (int i = 0; i < many; ++i)
            n->show(QStringLiteral("t"), QStringLiteral("b"), [&clicks] { ++clicks; });
        QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 1 + many, 20000);
        QCOMPARE(n->pendingClicks(), DesktopNotifier::kMaxPending);
        // The oldest were dropped, the newest still open the page.
        emit m_service->ActionInvoked(delivered.at(1).first().toUInt(), QStringLiteral("default"));
        emit m_service->ActionInvoked(delivered.last().first().toUInt(), QStringLiteral("default"));
        // A round trip later every signal sent before has been handled.
        n->show(QStringLiteral("t"), QStringLiteral("b"));
        QTRY_COMPARE(delivered.size(), 2 + many);
        QCOMPARE(clicks, 1);
        QCOMPARE(n->pendingClicks(), DesktopNotifier::kMaxPending - 1);
    }
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
