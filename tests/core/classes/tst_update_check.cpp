// The start-up update check: reachability first, then the version endpoint of
// the main server, then the forced-update decision.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/navigator.h"
#include "classes/reachability.h"
#include "classes/statics.h"
#include "constants/app_config.h"
#include "support/cloud_session.h"
#include "support/new_start.h"

#include <QTcpServer>
#include <QTest>

#include <optional>

// Lets QVariant carry the enum, which the R columns and QFETCH rely on. The macro specialises a Qt
// template, so it stays outside the unnamed namespace.
Q_DECLARE_METATYPE(Statics::UpdateCheck)

namespace {
using R = Statics::UpdateCheck;
// The fixed clock given to handleVersionReply(). It equals the serverTime of most rows, so one
// second either way decides a deadline.
const QDateTime kNow(QDate(2026, 3, 1), QTime(12, 0));

// Runs the session's check and waits (bounded) for its real answer.
std::optional<R> runCheck(Session &session)
{
    // Stays empty if no answer comes within ten seconds, so the caller's comparison fails instead
    // of the run hanging.
    std::optional<R> result;
    session.statics().checkForUpdate(session.reachability(), [&](R r) { result = r; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result;
}

// Probes mainServer with a real TcpReachability and counts no answer within five seconds as
// unreachable. The changed mainServer stays in settings afterwards.
bool reachable(AppConfig &settings, const QString &mainServer)
{
    settings.mainServer = mainServer;
    std::optional<bool> answer;
    // The temporary is destroyed at the end of this statement, before the wait starts, so a later
    // answer has to come from something that outlives it.
    TcpReachability(settings, 2000).check([&](bool ok) { answer = ok; });
    (void)QTest::qWaitFor([&] { return answer.has_value(); }, 5000);
    return answer.value_or(false);
}
} // namespace

// Tests the check in stages: decision() feeds replies straight to the parser, the next two slots
// cover the step before a request, and againstTheCloud() runs the whole path against an emulator.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_session = newStart(); // the server version not known yet
        // decision() expects the route "/" whenever no update page opens, so navigation must start
        // from a known state.
        m_session->navigator().resetForTesting();
    }
    // Runs once, after the last slot. Between rows the assignment in init() drops the old session,
    // after the new one has been built.
    void cleanupTestCase()
    {
        m_session.reset();
    }

    void decision_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<R>("result");
        // The version held after the reply. It stays "0.0.0" when the reply fails before a usable
        // version is read.
        QTest::addColumn<QString>("serverVersion");
        auto add = [](const char *name, const char *reply, R r, const char *v) {
            QTest::newRow(name) << QString::fromUtf8(reply) << r << QString::fromLatin1(v);
        };
        add("empty", "", R::NoReply, "0.0.0");
        add("not JSON", "<html>", R::Malformed, "0.0.0");
        add("no version", R"({"serverTime":"2026-03-01 12:00:00"})", R::NoVersion, "0.0.0");
        add("version of wrong type", R"({"version":968})", R::Malformed, "0.0.0");
        // Our version is 9.6.8, so an equal one ends the decision early: the force version and the
        // past deadline have no effect, yet the server version is kept.
        add("equal", R"({"version":"9.6.8","updateInfo":{"lastForceVersion":"9.7.0","deadline":"2020-01-01"},"serverTime":"2026-03-01"})",
            R::NotNewer, "9.6.8");
        add("newer, no updateInfo", R"({"version":"9.7.0","serverTime":"2026-03-01 12:00:00"})", R::NotForced, "9.7.0");
        // Forcing needs a lastForceVersion above ours. Equal isn't enough, even with a deadline
        // long past.
        add("newer, force equal ours", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.6.8","deadline":"2020-01-01 00:00:00"},"serverTime":"2026-03-01 12:00:00"})",
            R::NotForced, "9.7.0");
        // Not forced means the times don't matter: the missing deadline and the unreadable
        // serverTime don't make this reply malformed.
        add("newer, force lower", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.5"},"serverTime":"x"})", R::NotForced, "9.7.0");
        add("deadline after server time", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.7.0","deadline":"2026-03-01 12:00:01"},"serverTime":"2026-03-01 12:00:00"})",
            R::DeadlineAhead, "9.7.0");
        // A deadline equal to the server time is already due. The row also shows that the T
        // separator is accepted as well as a blank.
        add("deadline equal server time", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.7.0","deadline":"2026-03-01T12:00:00"},"serverTime":"2026-03-01 12:00:00"})",
            R::UpdateOpened, "9.7.0");
        // Versions compare by number, part by part: as text, "10.0.0" would sort below "9.6.8".
        add("deadline before server time", R"({"version":"10.0.0","updateInfo":{"lastForceVersion":"9.6.9","deadline":"2026-02-01 08:00:00"},"serverTime":"2026-03-01 12:00:00"})",
            R::UpdateOpened, "10.0.0");
        // With an unreadable serverTime, kNow takes its place: 11:59:59 is past and opens the
        // update, while 12:00:01 in the next row is still ahead.
        add("bad serverTime, past deadline", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.7.0","deadline":"2026-03-01 11:59:59"},"serverTime":"soon"})",
            R::UpdateOpened, "9.7.0");
        add("bad serverTime, future deadline", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.7.0","deadline":"2026-03-01 12:00:01"},"serverTime":"soon"})",
            R::DeadlineAhead, "9.7.0");
        // Unlike an unreadable serverTime, a missing one makes the reply malformed. The version
        // was stored before that, hence 9.7.0.
        add("missing serverTime", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.7.0","deadline":"2020-01-01 00:00:00"}})",
            R::Malformed, "9.7.0");
        add("missing deadline", R"({"version":"9.7.0","updateInfo":{"lastForceVersion":"9.7.0"},"serverTime":"2026-03-01 12:00:00"})",
            R::Malformed, "9.7.0");
        add("updateInfo not an object", R"({"version":"9.7.0","updateInfo":"9.9.9","serverTime":"2026-03-01 12:00:00"})",
            R::Malformed, "9.7.0");
    }
    void decision()
    {
        QFETCH(QString, reply);
        QFETCH(R, result);
        QFETCH(QString, serverVersion);
        QCOMPARE(m_session->statics().handleVersionReply(reply, kNow), result);
        QCOMPARE(m_session->statics().serverVersion().version, serverVersion);
        QCOMPARE(m_session->navigator().current(),
                 result == R::UpdateOpened ? QStringLiteral("/update") : QStringLiteral("/"));
        // Depth 1 means the update page stands alone on the stack, with no page beneath to go back
        // to.
        if (result == R::UpdateOpened)
            QCOMPARE(m_session->navigator().depth(), 1);
    }

    void noNetworkMakesNoCall()
    {
        auto owned = std::make_unique<FixedReachability>(false);
        // Ownership moves to the session on the next line; this pointer is kept to read the call
        // count and is valid while the session holds the object.
        FixedReachability *offline = owned.get();
        m_session->setReachability(std::move(owned));
        QTcpServer mainServer; // would see the REST call's connection
        QVERIFY(mainServer.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        // Points at a live listener, so a request sent by mistake would show up as a pending
        // connection.
        m_session->settings().mainServer = QStringLiteral("https://127.0.0.1:%1")
                                                    .arg(mainServer.serverPort());
        std::optional<R> result;
        m_session->statics().checkForUpdate(*offline, [&](R r) { result = r; });
        QCOMPARE(result, std::optional<R>(R::NoNetwork)); // answered before any request exists
        QCOMPARE(offline->calls, 1);
        // Gives the event loop a turn, since the listener notices connections only while events
        // are processed.
        QCoreApplication::processEvents();
        QVERIFY(!mainServer.hasPendingConnections());
        QCOMPARE(m_session->statics().serverVersion().version, QStringLiteral("0.0.0"));
    }

    void tcpReachability()
    {
        QTcpServer open;
        QVERIFY(open.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        QVERIFY(reachable(m_session->settings(), QStringLiteral("https://127.0.0.1:%1").arg(open.serverPort())));
        // Read before close(), after which serverPort() returns 0. Probing the same port again
        // then meets no listener.
        const quint16 port = open.serverPort();
        open.close();
        QVERIFY(!reachable(m_session->settings(), QStringLiteral("https://127.0.0.1:%1").arg(port)));
        QVERIFY(!reachable(m_session->settings(), QString()));
        // Test runs never probe outside loopback, not even a name lookup.
        m_session->settings().boardLinkLoopbackOnly = true;
        QVERIFY(!reachable(m_session->settings(), QStringLiteral("https://api.quorvel.invalid")));
    }

    void againstTheCloud_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<R>("result");
        QTest::addColumn<QString>("route");
        QTest::newRow("forced, due")
            << QByteArray(R"({"version":"9.8.0","updateInfo":{"lastForceVersion":"9.8.0","deadline":"2026-01-01 00:00:00"},"serverTime":"2026-03-01 12:00:00"})")
            << R::UpdateOpened << "/update";
        // An equal version ends the decision before serverTime is needed, so this short body is
        // enough.
        QTest::newRow("equal") << QByteArray(R"({"version":"9.6.8"})") << R::NotNewer << "/";
    }
    void againstTheCloud()
    {
        QFETCH(QByteArray, body);
        QFETCH(R, result);
        QFETCH(QString, route);
        CloudSession session;
        QVERIFY2(session.start(), qPrintable(session.emulator.errorString()));
        // Marks the end of the log, so that waitForRequest() skips requests made while the session
        // started.
        const std::size_t from = session.emulator.requestLog().size();
        // The canned reply must be in place before runCheck() sends the request.
        QVERIFY(session.emulator.override(QStringLiteral("/api/checkVersion"), 200,
                                          *json::parse(body.toStdString())));
        QCOMPARE(runCheck(session.session()), std::optional<R>(result)); // the real TCP reachability, then the call
        QCOMPARE(session.session().navigator().current(), route);

        const std::optional<Json> request = session.emulator.waitForRequest(QStringLiteral("/api/checkVersion"), 5000, from);
        QVERIFY(request);
        QCOMPARE(request->value("method", std::string()), std::string("POST"));
        // The default is true, so a log entry without the field fails too; the call must go out
        // without a bearer token.
        QCOMPARE(request->value("bearer", true), false);
        // Merges query and form fields, so the test doesn't depend on where the parameter travels.
        // A form value wins over a query value of the same name.
        Json fields = request->value("query", Json::object());
        fields.update(request->value("form", Json::object()));
        QCOMPARE(fields.value("app_mime", Json()), Json::array({"exe"}));
    }

private:
    std::unique_ptr<Session> m_session;
};

// No GUI is needed, but the core application it creates supplies the event loop that qWaitFor()
// and the sockets use.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
