// The drawer's account edits: sent to the server first, applied to the
// signed-in account and stored only when the reply's "msg" is "ok".

#include "classes/storage_manager.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/profile_service.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/profile_calls_stand_in.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QTest>

#include <memory>

class TestProfileService : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
    std::shared_ptr<User> m_user;
    QString m_reply;
    QString m_path;
    Json m_params;
    int m_calls = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The store is initialised after the test's data folder is in place, so that it works
        // there.
        m_session = newStart();
        m_dir = std::make_unique<ScopedDataDir>();
        m_session->store().init();
    }
    void init()
    {
        // Ended before the next one is made: a plain assignment would build the new session over
        // the same folder while the old one still lived.
        m_session.reset();
        m_session = newStart(std::make_unique<FakeClock>()); // over the test's folder
        // The reply is given inside the call itself, so an edit is finished when it returns and
        // the tests need no waiting.
        m_session->setProfileCalls(std::make_unique<ProfileCallsStandIn>([this](Urls url, const Json &params,
                                           std::function<void(const QString &)> reply) {
            ++m_calls;
            m_path = urlPath(url);
            m_params = params;
            reply(m_reply);
        }));
        // The folder is shared, so an account stored by an earlier row would make a refused edit
        // look as if it had been saved.
        m_session->store().remove(QStringLiteral("user"));
        m_user = std::make_shared<User>();
        m_user->id = 7;
        m_user->name = QStringLiteral("Old");
        m_user->mobile = QStringLiteral("09121234567");
        m_user->email = QStringLiteral("old@example.com");
        // Starts as verified, so that a change of address can be seen to drop it to 0.
        m_user->email_verified = 1;
        m_session->auth().setUser(m_user);
        m_calls = 0;
    }
    void cleanup() { m_session.reset(); }

    void edits_data()
    {
        QTest::addColumn<int>("call"); // 0 name, 1 e-mail, 2 code
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("ok");
        const char *const okReply = R"({"msg":"ok"})";
        // Three calls with six replies each give 18 rows; the call number in front keeps the row
        // names distinct.
        for (int call = 0; call < 3; ++call) {
            const QByteArray c = QByteArray::number(call);
            QTest::newRow(c + " ok") << call << okReply << true;
            QTest::newRow(c + " refused") << call << R"({"msg":"error"})" << false;
            QTest::newRow(c + " failed call") << call << "" << false;
            QTest::newRow(c + " not JSON") << call << "<html>" << false;
            QTest::newRow(c + " msg not text") << call << R"({"msg":1})" << false;
            // The word "ok" is there, but not under a "msg" key, so it must not count.
            QTest::newRow(c + " a list") << call << R"(["ok"])" << false;
        }
    }
    void edits()
    {
        QFETCH(int, call);
        QFETCH(QString, reply);
        QFETCH(bool, ok);
        m_reply = reply;
        // Stays -1 if the callback does not run, so comparing with 0 also proves that a refusal
        // was reported.
        int result = -1;
        auto done = [&](bool r) { result = r ? 1 : 0; };
        if (call == 0)
            ProfileService::editName(*m_session, QStringLiteral("Sara"), done);
        else if (call == 1)
            ProfileService::registerEmail(*m_session, QStringLiteral("sara@example.com"), done);
        else
            ProfileService::verifyEmail(*m_session, QStringLiteral("12345"), done);
        QCOMPARE(m_calls, 1);
        QCOMPARE(result, ok ? 1 : 0);
        if (call == 0) {
            QCOMPARE(m_path, QStringLiteral("/api/user/editProfile"));
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            QVERIFY2((m_params == Json{{"name", "Sara"}}), json::dump(m_params).c_str());
            // m_user is the very object handed to the session, so an applied edit shows up here
            // directly.
            QCOMPARE(m_user->name, ok ? QStringLiteral("Sara") : QStringLiteral("Old"));
        } else if (call == 1) {
            QCOMPARE(m_path, QStringLiteral("/api/user/editProfile"));
            QVERIFY2((m_params == Json{{"sendVerification", "1"}, {"email", "sara@example.com"}}), json::dump(m_params).c_str());
            QCOMPARE(m_user->email, ok ? QStringLiteral("sara@example.com") : QStringLiteral("old@example.com"));
            // A new address is not verified yet.
            QCOMPARE(m_user->email_verified, ok ? 0 : 1);
        } else {
            QCOMPARE(m_path, QStringLiteral("/api/user/verifyEmail"));
            QVERIFY2((m_params == Json{{"code", "12345"}}), json::dump(m_params).c_str());
        }
        // Holds for all three calls: the account is written on success, and a refused edit leaves
        // no trace in the store.
        QCOMPARE(m_session->store().containsKey(QStringLiteral("user")), ok);
    }

    void verifiedByTheCode()
    {
        // The rows above start from a verified address and could not show this change. The call
        // also passes no callback, which is optional.
        m_user->email_verified = 0;
        m_reply = QStringLiteral(R"({"msg":"ok"})");
        ProfileService::verifyEmail(*m_session, QStringLiteral("12345"));
        QCOMPARE(m_user->email_verified, 1);
    }

    // A reply that arrives after the account signed out changes nothing.
    void replyAfterSignOut()
    {
        // Holds the reply back, so that the sign-out can fall between the request and its answer.
        std::function<void(const QString &)> pending;
        m_session->setProfileCalls(std::make_unique<ProfileCallsStandIn>([&](Urls, const Json &, std::function<void(const QString &)> reply) {
            pending = std::move(reply);
        }));
        // Starts as true, so the check below passes only if the callback ran and reported failure,
        // although the reply itself says "ok".
        bool result = true;
        ProfileService::editName(*m_session, QStringLiteral("Sara"), [&](bool ok) { result = ok; });
        m_session->auth().setUser(nullptr);
        pending(QStringLiteral(R"({"msg":"ok"})"));
        QVERIFY(!result);
        // The test's own pointer keeps the account alive after the sign-out, so it can still be
        // inspected.
        QCOMPARE(m_user->name, QStringLiteral("Old"));
        QVERIFY(!m_session->store().containsKey(QStringLiteral("user")));
        initTestCase();
    }

private:
    static QString urlPath(Urls url);
};

QString TestProfileService::urlPath(Urls url) { return urls::path(url); }

QTEST_GUILESS_MAIN(TestProfileService)
#include "tst_profile_service.moc"
