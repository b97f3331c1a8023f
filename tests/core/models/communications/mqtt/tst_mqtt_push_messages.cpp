// The cloud's push messages on the broker topics: what each command code does.

#include "mqtt_test_support.h"

#include "classes/app_localizations.h"
#include "classes/log_throttle.h"
#include "classes/notifier.h"
#include "classes/snackbar.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/transport_wiring.h"

#include "classes/storage_manager.h"
#include "support/account_stand_in.h"
#include "support/fake_desktop.h"
#include "support/test_dirs.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/printed_lines.h"
#include "support/route_recorder.h"

#include <QTest>
#include "support/test_session.h"

using namespace mqtttest;

namespace {
// The value is dumped to text first and then put as a string inside the outer object, so a reader
// has to decode twice. push(21, {"uuid": "link-1"}) gives
// {"command":21,"value":"{\"uuid\":\"link-1\"}"}. A push whose value is a plain object or list has
// to be written by hand, as some rows below do.
QByteArray push(int command, const Json &data)
{
    return QByteArray::fromStdString(
        json::dump(Json{{"command", command}, {"value", json::dump(data)}}));
}

// nested(3) gives [[[]]]. The brackets balance, so the text is valid JSON and its depth is the one
// thing to refuse it for.
QByteArray nested(int levels) { return QByteArray(levels, '[') + QByteArray(levels, ']'); }

// A global, because a Qt message handler is a plain function and can't carry a pointer to the test
// object.
QStringList g_warnings;
void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Messages of other levels are swallowed while this handler is installed: nothing is passed on
    // to the previous one.
    if (type == QtWarningMsg)
        g_warnings << text;
}
} // namespace

class TestMqttPushMessages : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session; // fresh settings and store for each test
    FakeClock *m_clock = nullptr;        // the session's: time moves when a test moves it
    std::unique_ptr<ScopedDataDir> m_dataDir; // the store never reaches the user's own

    std::unique_ptr<MQTTServer> m_server;
    // Not reset in init(), so no two deliveries of a run share a number, even when their payloads
    // are equal.
    quint64 m_delivery = 0;
    int m_syncs = 0;
    QStringList m_routes;
    std::unique_ptr<RouteRecorder> m_routeRecorder;
    // Topic and the text of the inner value, one pair for each ticketMessage.
    QList<QPair<QString, QString>> m_tickets;
    QList<QPair<int, QString>> m_qrCodes;
    int m_forced = 0;
    // Flat: each guest request adds two entries, its text and then its title.
    QStringList m_dialogs;
    // The callback of the last guest request, kept so that a test decides when the user agrees.
    std::function<void(const QString &)> m_confirm;
    // Flat: each answer adds three entries: building, request id and the name given.
    QStringList m_posts;

    void deliver(const QString &topic, const QByteArray &payload)
    {
        m_server->handleMessages(MqttMessage{topic, payload, ++m_delivery}, nullptr);
    }

private slots:
    // QTest runs this before each test function and again before each data row, so counts and
    // lists start from zero in every row.
    void init()
    {
        m_dataDir.reset(); // before the next one: its end clears the setting
        m_session.reset();
        auto clock = std::make_unique<FakeClock>();
        // Taken before the move below, which leaves the unique_ptr empty. The session owns the
        // clock, so this pointer is good only until the next init().
        m_clock = clock.get();
        m_session = std::make_unique<TestSession>(std::move(clock));
        m_dataDir = std::make_unique<ScopedDataDir>();
        m_session->auth().reset();
        m_session->snackbar().clearShown();
        m_syncs = 0;
        m_forced = 0;
        m_routes.clear();
        m_tickets.clear();
        m_qrCodes.clear();
        m_dialogs.clear();
        m_posts.clear();
        m_confirm = nullptr;
        signIn();
        m_session->auth().useStandIn(takesSync([this](std::function<void()> onDone) {
            ++m_syncs;
            onDone();
        }));
        m_routeRecorder = std::make_unique<RouteRecorder>(m_routes);
        // The factory gives fake clients named after the "name" of each entry, so no broker
        // connection is opened.
        m_server = std::make_unique<MQTTServer>(m_session->settings(), *m_session,
            [](const Json &e) { return std::make_shared<FakeClient>(json::optString(e, "name")); });
        services::wireBrokerAccount(*m_server, m_session->auth()); // as the session wires it
        connect(m_server.get(), &MQTTServer::ticketMessage, this,
                [this](const QString &t, const QString &d) { m_tickets << qMakePair(t, d); });
        connect(m_server.get(), &MQTTServer::newQrCode, this,
                [this](int id, const QString &uuid) { m_qrCodes << qMakePair(id, uuid); });
        connect(m_server.get(), &MQTTServer::guestRequested, this,
                [this](const QString &text, const QString &title,
                       std::function<void(const QString &)> onConfirm) {
                    m_dialogs << text << title;
                    m_confirm = std::move(onConfirm);
                });
        connect(m_server.get(), &MQTTServer::guestAdmissionAnswered, this,
                [this](const QString &b, const QString &id, const QString &name) {
                    m_posts << b << id << name;
                });
    }
    void cleanup()
    {
        // The server was built on references to the session and its settings, so it goes first,
        // while both still exist.
        m_server.reset();
        m_session->auth().reset();
        m_session->auth().setUser(nullptr);
    }

    // Command codes that have to leave no trace, whichever of the two topics they come on.
    void ignoredCommands_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("17") << 17;
        QTest::newRow("Notifications 19") << 19;
        QTest::newRow("24") << 24;
    }
    void ignoredCommands()
    {
        QFETCH(int, command);
        // The data would show if a code were taken for another one: user 5 isn't the signed-in
        // 1001, which under 18 brings a snackbar, and version 99 is above the building's 7, which
        // under 23 starts a sync.
        const QByteArray p = push(command, Json{{"user_id", 5}, {"version", 99}});
        deliver(QStringLiteral("server/user/1001"), p);
        deliver(QStringLiteral("server/building/1"), p);
        QVERIFY(m_session->snackbar().shown().isEmpty());
        QVERIFY(m_tickets.isEmpty());
        QCOMPARE(m_syncs, 0);
        QVERIFY(m_routes.isEmpty());
    }

    void undecodablePayloadIsDropped()
    {
        deliver(QStringLiteral("server/user/1001"), "not json");
        // Here the outer object is fine and only the inner text is broken, so the second decoding
        // is what fails. With a readable value, command 18 would emit ticketMessage.
        deliver(QStringLiteral("server/user/1001"), "{\"command\":18,\"value\":\"{broken\"}");
        QVERIFY(m_tickets.isEmpty());
        QVERIFY(m_session->snackbar().shown().isEmpty());
    }

    // Anybody with the broker account can publish on these topics.
    void unreadablePushChangesNothing_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("said");
        const QByteArray deep = nested(100000);
        // The outer object is shallow and the depth sits inside a string, so this one has to be
        // caught when the value itself is decoded.
        const QByteArray deepValue = "{\"command\":23,\"value\":\"" + deep + "\"}";
        for (const char *topic : {"server/user/1001", "server/building/1", "notifications"}) {
            const QString t = QString::fromLatin1(topic);
            QTest::newRow(qPrintable(t + ": nested 100,000 deep")) << t << deep << "nested deeper than 64 levels";
            QTest::newRow(qPrintable(t + ": object nested 100,000 deep"))
                << t << "{\"command\":22,\"value\":" + deep + "}" << "nested deeper than 64 levels";
            // A second '{' right after the first is already bad JSON, yet the expected warning
            // speaks of depth: the nesting is judged ahead of the syntax.
            QTest::newRow(qPrintable(t + ": unclosed brackets")) << t << QByteArray(200000, '{')
                                                                 << "nested deeper than 64 levels";
        }
        QTest::newRow("value nested 100,000 deep") << "server/building/1" << deepValue
                                                   << "nested deeper than 64 levels";
        QTest::newRow("not JSON") << "server/user/1001" << QByteArray("not json") << "not JSON";
    }
    void unreadablePushChangesNothing()
    {
        QFETCH(QString, topic);
        QFETCH(QByteArray, payload);
        QFETCH(QString, said);
        const auto user = m_session->auth().user();
        const std::size_t buildings = user->buildings.size();
        const qsizetype notified = m_session->notifier().shown().size();
        g_warnings.clear();
        // Installed for the delivery alone and put back before the first comparison. A failing
        // QCOMPARE returns from the function at once and would otherwise leave the handler in
        // place for later tests.
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        deliver(topic, payload);
        qInstallMessageHandler(previous);
        // Compares the pointers: the user has to be the very same object, not an equal one put in
        // its place.
        QCOMPARE(m_session->auth().user(), user);
        QCOMPARE(user->buildings.size(), buildings);
        QVERIFY(m_session->snackbar().shown().isEmpty());
        QCOMPARE(m_session->notifier().shown().size(), notified);
        QVERIFY(m_tickets.isEmpty());
        QVERIFY(m_qrCodes.isEmpty());
        QVERIFY(m_dialogs.isEmpty());
        QCOMPARE(m_syncs, 0);
        QVERIFY(m_routes.isEmpty());
        // Exactly one warning: a dropped push is neither silent nor reported twice.
        QCOMPARE(g_warnings.size(), 1);
        QVERIFY2(g_warnings.first().contains(said), qPrintable(g_warnings.first()));
        // The warning must not repeat the payload, which can be 200,000 characters long. The
        // failure text is cut to 200 for the same reason.
        QVERIFY2(!g_warnings.first().contains(QStringLiteral("[[[[")), qPrintable(g_warnings.first().left(200)));
    }

    void ticketMessage_data()
    {
        // The signed-in user is 1001. The writer decides only about the snackbar; the ticket
        // signal is expected in both rows.
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("snackbar");
        QTest::newRow("from support") << 7 << true;
        QTest::newRow("written by me") << 1001 << false;
    }
    void ticketMessage()
    {
        QFETCH(int, writer);
        QFETCH(bool, snackbar);
        const Json data{{"user_id", writer}, {"message", "hi"}};
        deliver(QStringLiteral("server/user/1001"), push(18, data));
        QCOMPARE(m_session->snackbar().shown().size(), snackbar ? 1 : 0);
        if (snackbar) {
            QCOMPARE(m_session->snackbar().shown()[0].title, QStringLiteral("توجه"));
            QCOMPARE(m_session->snackbar().shown()[0].message, QStringLiteral("شما یک پیام جدید دارید"));
        }
        // Emitted for the user's own message too. The second argument is the inner value as text,
        // without the command around it.
        QCOMPARE(m_tickets.size(), 1);
        QCOMPARE(m_tickets[0].first, QStringLiteral("server/user/1001"));
        QCOMPARE(m_tickets[0].second, QString::fromStdString(json::dump(data)));
    }

    void newQrCode()
    {
        deliver(QStringLiteral("server/building/1"),
                push(21, Json{{"building_user_id", 9004}, {"uuid", "link-1"}}));
        QCOMPARE(m_qrCodes.size(), 1);
        QCOMPARE(m_qrCodes[0].first, 9004);
        QCOMPARE(m_qrCodes[0].second, QStringLiteral("link-1"));
    }

    void adminConfirmation_data()
    {
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("confirmed");
        // With wired false the push is the same as in "my link", but neither a sync nor a route
        // may follow.
        QTest::addColumn<bool>("wired"); // the session acts on what the transport heard
        QTest::newRow("my link") << true << "link-7" << true << true;
        QTest::newRow("my link, transport alone") << true << "link-7" << false << false;
        QTest::newRow("another link") << true << "link-8" << false << true;
        QTest::newRow("not waiting") << false << "link-7" << false << true;
    }
    void adminConfirmation()
    {
        QFETCH(bool, waiting);
        QFETCH(QString, id);
        QFETCH(bool, confirmed);
        QFETCH(bool, wired);
        // Null receiver and slot cut every listener of this one signal. The server is made anew
        // for each row, so the next row has its connections back.
        if (!wired)
            QObject::disconnect(m_server.get(), &MQTTServer::guestAdmissionConfirmed, nullptr, nullptr);
        const auto user = m_session->auth().user();
        user->waiting = waiting;
        // The link the user waits on. A push counts only if its id equals this one, so "link-8"
        // changes nothing.
        user->uuid = QStringLiteral("link-7");
        // Set to false first, so a true below can only come from the confirmation.
        user->guest = false;
        deliver(QStringLiteral("server/building/1"), push(22, Json{{"id", id.toStdString()}}));
        QCOMPARE(m_syncs, confirmed ? 1 : 0);
        QCOMPARE(m_session->auth().user()->guest, confirmed);
        // The transport itself never navigates.
        QCOMPARE(m_routes.isEmpty(), !confirmed);
    }

    void appSyncRequest_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<int>("version");
        // Whether somebody has claimed the end of the sync. The sync runs either way; a claim
        // replaces the move to /dashboard by the claimedSyncFinished signal.
        QTest::addColumn<bool>("forcedSlot");
        QTest::addColumn<int>("syncs");
        QTest::addColumn<QStringList>("routes");
        QTest::addColumn<int>("forced");
        // Building 1 of the fixture is at version 7.
        QTest::newRow("same version") << "server/building/1" << 7 << false << 0 << QStringList() << 0;
        QTest::newRow("newer: building list") << "server/building/1" << 8 << false << 1
                                              << QStringList{"/dashboard"} << 0;
        QTest::newRow("newer: slot instead") << "server/building/1" << 8 << true << 1
                                             << QStringList() << 1;
        // The version is newer, but building 77 isn't one of the user's, so it isn't looked at
        // further.
        QTest::newRow("not my building") << "server/building/77" << 8 << false << 0
                                         << QStringList() << 0;
    }
    void appSyncRequest()
    {
        QFETCH(QString, topic);
        QFETCH(int, version);
        QFETCH(bool, forcedSlot);
        QFETCH(int, syncs);
        QFETCH(QStringList, routes);
        QFETCH(int, forced);
        if (forcedSlot) {
            // The claim has to stand before the push arrives, since the sync ends within the
            // delivery.
            m_server->setForcedSyncClaimed(true);
            connect(m_server.get(), &MQTTServer::claimedSyncFinished, this, [this] { ++m_forced; });
        }
        deliver(topic, push(23, Json{{"version", version}}));
        QCOMPARE(m_syncs, syncs);
        QCOMPARE(m_routes, routes);
        QCOMPARE(m_forced, forced);
    }

    void guestRequest()
    {
        const Json data{{"id", "req-3"}, {"name", "Demo home"}, {"guestName", "Visitor"}};
        deliver(QStringLiteral("server/building/77"), push(20, data));
        QVERIFY(m_dialogs.isEmpty()); // not the user's building

        deliver(QStringLiteral("server/building/1"), push(20, data));
        QCOMPARE(m_dialogs, (QStringList{"Visitor", "آیا اجازه دسترسی به Demo homeمی دهید؟"}));
        QVERIFY(m_posts.isEmpty()); // nothing until confirmed
        m_confirm(QStringLiteral("Aunt"));
        // The building comes from the topic, the id from the push, and the name is the one handed
        // to the confirmation, not the guestName of the request.
        QCOMPARE(m_posts, (QStringList{"1", "req-3", "Aunt"}));

        // The question follows the language; a name with a blank marker stays as written.
        m_dialogs.clear();
        currentSession().setLanguage(Language::en);
        // The name itself holds %1, the marker that the translated question is filled in by. It
        // has to come out as "Gate %1", not be filled a second time.
        deliver(QStringLiteral("server/building/1"),
                push(20, Json{{"id", "req-4"}, {"name", "Gate %1"}, {"guestName", "Visitor"}}));
        // Put back before the comparison, because a failing one would return and skip it.
        currentSession().setLanguage(Language::fa);
        QCOMPARE(m_dialogs, (QStringList{"Visitor", "Do you allow access to Gate %1?"}));
    }

    void employeeNotification()
    {
        const qsizetype before = m_session->notifier().shown().size();
        // This topic carries a plain object with three texts, not the command and value pair that
        // push() builds.
        deliver(QStringLiteral("notifications"),
                QByteArray::fromStdString(json::dump(
                    Json{{"from", "Support"}, {"title", "Ticket 5"}, {"message", "answered"}})));
        QCOMPARE(m_session->notifier().shown().size(), before + 1);
        QCOMPARE(m_session->notifier().shown().last().title, QStringLiteral("پیام جدید از طرف Support"));
        QCOMPARE(m_session->notifier().shown().last().body, QStringLiteral("Ticket 5\nanswered"));
        deliver(QStringLiteral("notifications"), "{}"); // printed, nothing shown
        QCOMPARE(m_session->notifier().shown().size(), before + 1);

        // A click opens the vendor's page of all tickets, and nothing else.
        m_session->settings().vendorWebSite = QStringLiteral("https://tickets.example.test");
        auto owned = std::make_unique<FakeDesktop>();
        // The session takes over the fake in the next line, so a plain pointer is kept to read its
        // list of addresses.
        FakeDesktop *desktop = owned.get();
        m_session->setDesktop(std::move(owned));
        const Notifier::Action click = m_session->notifier().shown().last().onClick;
        QVERIFY(click);
        QVERIFY(desktop->urls.isEmpty()); // not before the click
        click();
        QCOMPARE(desktop->urls, QList<QUrl>{QUrl(QStringLiteral("https://tickets.example.test/Identity/Tickets/all"))});
    }

    // Only the cloud's form is shown: three texts, nothing else, none empty
    // or beyond its limit.
    void notificationOfAnotherFormIsNotShown_data()
    {
        QTest::addColumn<QByteArray>("payload");
        const auto of = [](const Json &j) { return QByteArray::fromStdString(json::dump(j)); };
        // The accepted form. The rows below each spoil one thing in a copy of it, so a refusal can
        // be put down to that one change.
        const Json sound{{"from", "Support"}, {"title", "Ticket 5"}, {"message", "answered"}};
        Json extra = sound;
        extra["url"] = "https://example.test";
        Json number = sound;
        number["from"] = 7;
        Json empty = sound;
        // Two blanks count as empty, so a check for zero length alone wouldn't pass this row.
        empty["title"] = "  ";
        Json longTitle = sound;
        // One character over the limit, the shortest length that has to be refused.
        longTitle["title"] = std::string(MQTTServer::kNotificationFieldLimit + 1, 'x');
        Json longMessage = sound;
        longMessage["message"] = std::string(MQTTServer::kNotificationMessageLimit + 1, 'x');
        QTest::newRow("a key more") << of(extra);
        QTest::newRow("a number for a text") << of(number);
        QTest::newRow("an empty title") << of(empty);
        QTest::newRow("a title too long") << of(longTitle);
        QTest::newRow("a message too long") << of(longMessage);
        // The object inside is sound; it is refused because the outermost value is a list.
        QTest::newRow("a list") << of(Json::array({sound}));
    }
    void notificationOfAnotherFormIsNotShown()
    {
        QFETCH(QByteArray, payload);
        const qsizetype before = m_session->notifier().shown().size();
        PrintedLines printed(false);
        deliver(QStringLiteral("notifications"), payload);
        QCOMPARE(m_session->notifier().shown().size(), before);
        // A refused notice leaves one line of print and no more.
        QCOMPARE(printed.lines().size(), 1);
        QVERIFY2(printed.lines().first().startsWith(QStringLiteral("notification not shown")),
                 qPrintable(printed.lines().first()));
    }

    // Anybody on the shared account can publish notices: a few are shown in
    // a while, the rest dropped with a few lines that count them.
    void notificationFloodShowsAFewAndPrintsAFewLines()
    {
        const QByteArray notice = QByteArray::fromStdString(
            json::dump(Json{{"from", "Support"}, {"title", "Ticket 5"}, {"message", "answered"}}));
        const qsizetype before = m_session->notifier().shown().size();
        PrintedLines printed(false);
        // The fake clock stands still through the loop, so all 10,000 notices fall into one
        // window.
        for (int i = 0; i < 10000; ++i)
            deliver(QStringLiteral("notifications"), notice);
        QCOMPARE(m_session->notifier().shown().size(), before + MQTTServer::kNotificationsPerWindow);
        QCOMPARE(printed.lines().size(), LogThrottle::kLinesPerWindow);

        // Undecodable ones on every topic of the cloud: a few lines each.
        for (const char *topic : {"server/user/1001", "server/building/1", "notifications"})
            for (int i = 0; i < 10000; ++i)
                deliver(QString::fromLatin1(topic), "not json");
        // The total, not the growth: one lot of lines was there before the loop, so the three
        // topics together add two lots.
        QCOMPARE(printed.lines().size(), 3 * LogThrottle::kLinesPerWindow);

        // Later the next line says how many were left out, and notices are
        // shown again.
        m_clock->advance(MQTTServer::kNotificationWindowMs);
        deliver(QStringLiteral("notifications"), notice);
        QCOMPARE(m_session->notifier().shown().size(), before + MQTTServer::kNotificationsPerWindow + 1);
        deliver(QStringLiteral("server/user/1001"), "not json");
        QCOMPARE(printed.lines().size(), 3 * LogThrottle::kLinesPerWindow + 1);
        // 10,000 bad payloads came on the user topic and 3 of them were printed, which leaves
        // 9997. The count is the topic's own: those dropped on the other topics aren't in it.
        QVERIFY2(printed.lines().last().contains(QStringLiteral("9997 more like it")),
                 qPrintable(printed.lines().last()));
    }
};

// Runs on a QCoreApplication without a display, which is why notices, snackbars and opened
// addresses are read from records and a fake desktop. The moc include below is needed because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMqttPushMessages)
#include "tst_mqtt_push_messages.moc"
