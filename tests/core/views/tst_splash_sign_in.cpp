// The splash page's sign-in: the stored session or the guest link of the
// route, then the start of the local reception, which a failed guest sign-in
// does not reach.

#include "classes/cipher.h"
#include "classes/navigator.h"
#include "classes/reachability.h"
#include "services/session.h"
#include "views/splash_sign_in.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/sign_in_steps.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QTcpServer>
#include <QVariantMap>
#include <QTest>

#include <memory>
#include <optional>
#include "support/test_session.h"

namespace {
class RecordedSignIn : public SignInSteps
{
public:
    void signIn(const QVariantMap &routeArguments) override { signIns.append(routeArguments); }
    void checkPhone(const QString &, std::function<void(bool, const std::optional<Json> &)>) override {}
    void login(const QString &, const QString &, std::function<void(bool)>) override {}
    QString maskedEmail() const override { return {}; }
    QList<QVariantMap> signIns;
};

// A signed-in account left in the store, as a previous run leaves it.
bool storeAccount()
{
    auto user = std::make_shared<User>();
    user->mobile = QStringLiteral("09120000001");
    user->token = Cipher(Auth::keyText(user->mobile)).encryptStringWithZeroPadding("account-token");
    currentSession().auth().setUser(user);
    const bool saved = currentSession().auth().save();
    currentSession().auth().setUser(nullptr);
    return saved;
}
} // namespace

class TestSplashSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
    int m_receivers = 0;

    // The session's account service signs in; the reception is counted, not started.
    void authenticate(const QVariantMap &arguments, std::function<void(bool)> done = {})
    {
        SplashSignIn::authenticate(m_session->auth(), [this] { ++m_receivers; }, arguments, std::move(done));
    }

private slots:
    void init()
    {
        m_session = newStart();
        m_dir = std::make_unique<ScopedDataDir>();
        currentSession().store().init();
        currentSession().auth().reset();
        currentSession().navigator().resetForTesting();
        m_receivers = 0;
        // The cloud is a closed loopback port: whatever the restore asks of it fails at once.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        const QString cloud = QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        currentSession().settings().mainServer = cloud;
        currentSession().settings().secondServer = cloud;
        m_session->setReachability(std::make_unique<FixedReachability>(false));
    }
    void cleanup()
    {
        currentSession().auth().reset();
        currentSession().settings().reset();
        m_dir.reset();
    }

    void noStoredUserOpensPhoneSignIn()
    {
        authenticate({});
        QCOMPARE(currentSession().navigator().stack(), QStringList{QStringLiteral("/checkPhone")});
        QCOMPARE(m_receivers, 1);
    }

    void storedAccountIsRestored()
    {
        QVERIFY(storeAccount());

        authenticate({});
        QVERIFY(currentSession().auth().user());
        QCOMPARE(currentSession().navigator().current(), QStringLiteral("/dashboard")); // no buildings
        QCOMPARE(m_receivers, 1);
    }

    void storedGuestSessionIsRestored()
    {
        auto guest = std::make_shared<User>();
        guest->guest = true;
        guest->mobile = currentSession().settings().guestMobile;
        guest->token = Cipher(Auth::keyText(guest->mobile)).encryptStringWithZeroPadding("guest-token");
        currentSession().auth().setUser(guest);
        QVERIFY(currentSession().auth().saveGuest(QStringLiteral("guest-link-1")));
        currentSession().auth().setUser(nullptr);

        authenticate({{QStringLiteral("guest"), QStringLiteral("guest-link-1")}});
        QVERIFY(currentSession().auth().user() && currentSession().auth().user()->guest);
        QCOMPARE(currentSession().navigator().current(), QStringLiteral("/dashboard"));
        QCOMPARE(m_receivers, 1);
    }

    // The cloud cannot be reached: the guest sign-in fails, nothing starts and
    // the splash page stays (it offers Retry later).
    void failedGuestSignInStartsNothing()
    {
        std::optional<bool> started;
        authenticate({{QStringLiteral("guest"), QStringLiteral("link-2")}}, [&](bool ok) { started = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(started.has_value(), 10000);
        QCOMPARE(*started, false);
        QVERIFY(!currentSession().auth().user());
        QCOMPARE(m_receivers, 0);
        QCOMPARE(currentSession().navigator().current(), QStringLiteral("/"));
    }

    // A start with nothing to restore signs in before any page is made and
    // stands on the sign-in page; every other start leaves it to the splash
    // page, untouched.
    void signInBeforeSplash_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("nothing stored") << QString() << QVariantMap() << true;
        QTest::newRow("stored account") << QStringLiteral("account") << QVariantMap() << false;
        QTest::newRow("touch-panel mode") << QStringLiteral("panel") << QVariantMap() << false;
        QTest::newRow("guest link") << QString() << QVariantMap{{QStringLiteral("guest"), QStringLiteral("l")}}
                                    << false;
        QTest::newRow("stand-in steps") << QStringLiteral("steps") << QVariantMap() << false;
    }
    void signInBeforeSplash()
    {
        QFETCH(QString, stored);
        QFETCH(QVariantMap, arguments);
        QFETCH(bool, signedIn);
        if (stored == QLatin1String("account")) {
            QVERIFY(storeAccount());
        } else if (stored == QLatin1String("panel")) {
            QVERIFY(currentSession().store().writeString(QStringLiteral("isTP"), QStringLiteral("true")));
        } else if (stored == QLatin1String("steps")) {
            m_session->setSignInSteps(std::make_unique<RecordedSignIn>());
        }
        if (!arguments.isEmpty())
            currentSession().navigator().replaceAll(QStringLiteral("/"), arguments);

        QCOMPARE(SplashSignIn::signInBeforeSplash(*m_session, [this] { ++m_receivers; }), signedIn);
        QCOMPARE(currentSession().navigator().stack(),
                 QStringList{signedIn ? QStringLiteral("/checkPhone") : QStringLiteral("/")});
        QCOMPARE(m_receivers, signedIn ? 1 : 0);
        QVERIFY(!currentSession().auth().user());
        QCOMPARE(currentSession().auth().isTP, false);
    }

    // Once past the splash route (a page already shown), nothing happens.
    void noSignInBeforeSplashElsewhere()
    {
        currentSession().navigator().replaceAll(QStringLiteral("/checkPhone"));
        QVERIFY(!SplashSignIn::signInBeforeSplash(*m_session, [this] { ++m_receivers; }));
        QCOMPARE(currentSession().navigator().stack(), QStringList{QStringLiteral("/checkPhone")});
        QCOMPARE(m_receivers, 0);
    }

    // A session given stand-in steps signs in through them alone.
    void standInStepsReplaceEverything()
    {
        auto owned = std::make_unique<RecordedSignIn>();
        RecordedSignIn *steps = owned.get();
        m_session->setSignInSteps(std::move(owned));
        std::optional<bool> started;
        SplashSignIn::authenticate(*m_session, {{QStringLiteral("guest"), QStringLiteral("x")}},
                                   [&](bool ok) { started = ok; });
        const QVariantMap expected{{QStringLiteral("guest"), QStringLiteral("x")}};
        QCOMPARE(steps->signIns, QList<QVariantMap>{expected});
        QCOMPARE(started, std::optional<bool>(false));
        QVERIFY(!currentSession().auth().user());
        QCOMPARE(currentSession().navigator().current(), QStringLiteral("/"));
    }
};

QTEST_GUILESS_MAIN(TestSplashSignIn)
#include "tst_splash_sign_in.moc"
