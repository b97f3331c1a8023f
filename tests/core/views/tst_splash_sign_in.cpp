// The splash page's sign-in: the stored session or the guest link of the
// route, then the start of the local reception, which a failed guest sign-in
// does not reach.

#include "classes/cipher.h"
#include "classes/navigator.h"
#include "classes/reachability.h"
#include "views/splash_sign_in.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/user.h"
#include "services/auth.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QTcpServer>
#include <QVariantMap>
#include <QTest>

#include <memory>
#include <optional>

class TestSplashSignIn : public QObject
{
    Q_OBJECT

    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
    int m_receivers = 0;

private slots:
    void init()
    {
        m_session = newStart();
        m_dir = std::make_unique<ScopedDataDir>();
        StorageManager::instance().init();
        Auth::instance().reset();
        Navigator::instance().resetForTesting();
        m_receivers = 0;
        SplashSignIn::setReceiverStarter([this] { ++m_receivers; });
        // The cloud is a closed loopback port: whatever the restore asks of it fails at once.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        const QString cloud = QStringLiteral("https://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        AppConfig::instance().mainServer = cloud;
        AppConfig::instance().secondServer = cloud;
        Reachability::setInstance(std::make_shared<FixedReachability>(false));
    }
    void cleanup()
    {
        SplashSignIn::setReceiverStarter({});
        SplashSignIn::setRunner({});
        Reachability::setInstance(nullptr);
        Auth::instance().reset();
        AppConfig::instance().reset();
        m_dir.reset();
    }

    void noStoredUserOpensPhoneSignIn()
    {
        SplashSignIn::authenticate({});
        QCOMPARE(Navigator::instance().stack(), QStringList{QStringLiteral("/checkPhone")});
        QCOMPARE(m_receivers, 1);
    }

    void storedAccountIsRestored()
    {
        auto user = std::make_shared<User>();
        user->mobile = QStringLiteral("09120000001");
        user->token = Cipher(Auth::keyText(user->mobile)).encryptStringWithZeroPadding("account-token");
        Auth::instance().setUser(user);
        QVERIFY(Auth::instance().save());
        Auth::instance().setUser(nullptr);

        SplashSignIn::authenticate({});
        QVERIFY(Auth::instance().user());
        QCOMPARE(Navigator::instance().current(), QStringLiteral("/dashboard")); // no buildings
        QCOMPARE(m_receivers, 1);
    }

    void storedGuestSessionIsRestored()
    {
        auto guest = std::make_shared<User>();
        guest->guest = true;
        guest->mobile = AppConfig::instance().guestMobile;
        guest->token = Cipher(Auth::keyText(guest->mobile)).encryptStringWithZeroPadding("guest-token");
        Auth::instance().setUser(guest);
        QVERIFY(Auth::instance().saveGuest(QStringLiteral("guest-link-1")));
        Auth::instance().setUser(nullptr);

        SplashSignIn::authenticate({{QStringLiteral("guest"), QStringLiteral("guest-link-1")}});
        QVERIFY(Auth::instance().user() && Auth::instance().user()->guest);
        QCOMPARE(Navigator::instance().current(), QStringLiteral("/dashboard"));
        QCOMPARE(m_receivers, 1);
    }

    // The cloud cannot be reached: the guest sign-in fails, nothing starts and
    // the splash page stays (it offers Retry later).
    void failedGuestSignInStartsNothing()
    {
        std::optional<bool> started;
        SplashSignIn::authenticate({{QStringLiteral("guest"), QStringLiteral("link-2")}},
                                   [&](bool ok) { started = ok; });
        QTRY_VERIFY_WITH_TIMEOUT(started.has_value(), 10000);
        QCOMPARE(*started, false);
        QVERIFY(!Auth::instance().user());
        QCOMPARE(m_receivers, 0);
        QCOMPARE(Navigator::instance().current(), QStringLiteral("/"));
    }

    void runnerReplacesEverything()
    {
        QVariantMap seen;
        SplashSignIn::setRunner([&seen](const QVariantMap &args) { seen = args; });
        SplashSignIn::authenticate({{QStringLiteral("guest"), QStringLiteral("x")}});
        QCOMPARE(seen.value(QStringLiteral("guest")).toString(), QStringLiteral("x"));
        QCOMPARE(m_receivers, 0);
        QCOMPARE(Navigator::instance().current(), QStringLiteral("/"));
    }
};

QTEST_GUILESS_MAIN(TestSplashSignIn)
#include "tst_splash_sign_in.moc"
