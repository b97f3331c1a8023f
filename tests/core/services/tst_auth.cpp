// The account session against the cloud emulator: phone sign-in,
// synchronisation, the enciphered stored account and its restore in a new
// process, sign-out, and the session rules that need no server.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "classes/cipher.h"
#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/user.h"
#include "classes/navigator.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "support/route_recorder.h"
#include "support/test_dirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include "support/test_session.h"

namespace {
// Runs the event loop until the synchronisation reports back or ten seconds pass. The return value
// only says that the report came; whether the synchronisation worked is in *result, so a test has
// to check both. onDone is handed on unchanged, which lets a test see whether it ran.
bool syncAndWait(Auth &auth, bool *result, std::function<void()> onDone = {})
{
    bool done = false;
    auth.synchronize(std::move(onDone), [&](bool ok) {
        *result = ok;
        done = true;
    });
    return QTest::qWaitFor([&] { return done; }, 10000);
}

// The emulator answers the next call of `path` as a row says: the row's
// override keys ("deep", "text", "body", "size", "patch", "chunked").
bool overrideWith(CloudSession &cloud, const QString &path, const QString &how)
{
    // The row's text is parsed first and must be a JSON object. A mistyped row therefore returns
    // false and stops the test at its QVERIFY, instead of running on against an ordinary reply.
    std::optional<Json> msg = json::parse(how);
    if (!msg || !msg->is_object())
        return false;
    (*msg)["cmd"] = "override";
    (*msg)["path"] = path.toStdString();
    const std::optional<Json> answer = cloud.emulator.control(*msg);
    // An answer without "ok" counts as a refusal, as does no answer.
    return answer && answer->value("ok", false);
}

// The texts the tests expect from the snackbar, compared word for word. The first two are the
// English wording, so a test using them needs RowSettings in place; kTooLarge is expected in
// Persian even then.
const QString kUnreadable = QStringLiteral("The server's reply cannot be read");
const QString kNotSaved = QStringLiteral("The account could not be saved on this device");
const QString kTooLarge = QStringLiteral("پاسخ سرور بیش از اندازه بزرگ است");

// Replies from the cloud that must fail a call and be said, for any path.
void addBadReplyRows(const QString &path)
{
    // The limit is written 0LL because QTest wants the streamed type to match the column's qint64
    // exactly. Zero tells RowSettings to leave the reply limit alone, so this row fails on nesting
    // and not on size.
    QTest::newRow("nested 100,000 deep") << path << R"({"deep":100000})" << 0LL << kUnreadable;
    QTest::newRow("not JSON") << path << R"({"text":"<html>busy</html>"})" << 0LL << kUnreadable;
    // One byte over: 65537 against a limit of 65536. The next row sends the same size chunked, so
    // the excess has to be noticed while the body arrives and not from an announced length.
    QTest::newRow("larger than the limit") << path << R"({"size":65537})" << 65536LL << kTooLarge;
    QTest::newRow("larger than the limit, unannounced")
        << path << R"({"size":65537,"chunked":true})" << 65536LL << kTooLarge;
}

// Messages in English, the limit of the row; both back afterwards.
struct RowSettings
{
    // Declare it after the session whose settings it changes: it keeps a reference to them, and
    // its destructor writes through that reference, so it has to go first. A limit of 0 changes
    // only the language.
    RowSettings(AppConfig &settings, qint64 limit) : settings(settings)
    {
        currentSession().setLanguage(Language::en);
        if (limit > 0)
            settings.cloudReplyMaxBytes = limit;
    }
    // Puts back fixed values, Persian and 32 MiB (33554432 bytes), not the ones found at
    // construction. A test that sets its own limit or language before this object will not get
    // them back.
    ~RowSettings()
    {
        currentSession().setLanguage(Language::fa);
        settings.cloudReplyMaxBytes = 32 * 1024 * 1024;
    }
    AppConfig &settings;
};

// Gives an empty string when nothing was shown, so a missing message fails the comparison with
// both texts in view instead of calling last() on an empty list.
QString lastSaid()
{
    const auto &shown = currentSession().snackbar().shown();
    return shown.isEmpty() ? QString() : shown.last().message;
}

// A touch-panel identity as a row describes it.
class FakePanelIdentity : public PanelIdentity
{
public:
    FakePanelIdentity(bool exists, bool readable) : m_exists(exists), m_readable(readable) {}
    bool identityExists() const override { return m_exists; }
    // Fills in uid even when it then reports failure. The damaged-identity row relies on this: it
    // expects the uid to reach Auth::tpUid although the panel is not accepted.
    bool readRegistration(QString &uid) override
    {
        uid = QStringLiteral("QV-PNL-FAKE");
        return m_readable;
    }

private:
    bool m_exists;
    bool m_readable;
};

// The child process: restores the stored session and prints what it found.
int restoreChild(Session &session)
{
    // The store is opened here, after main() has pointed the settings at the parent's folder.
    session.store().init();
    QStringList routes;
    // The recorder has to exist before auth() runs, since the restore itself chooses the page that
    // is to be reported.
    RouteRecorder routeRecorder(routes, session.auth());
    session.auth().auth();
    const auto &user = session.auth().user();
    // One line of mobile number, building count and routes, which the parent compares as a whole.
    // Without a session it starts with "none -1", so a failed restore can't be taken for an
    // account with no buildings.
    QTextStream(stdout) << (user ? user->mobile : QStringLiteral("none")) << ' '
                        << (user ? int(user->buildings.size()) : -1) << ' ' << routes.join(',') << '\n';
    // The exit code is 0 whether or not a session was found; the parent judges by the printed
    // line.
    return 0;
}
} // namespace

// Qt Test calls the private slots in the order declared, and a slot named with _data supplies the
// rows for the test of the same name. Each test builds its own session, so none depends on the
// account left by another.
class TestAuth : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signInStoreAndRestoreInAnotherProcess();
    void unreadableSyncKeepsSession();
    void badSyncReplyKeepsSession_data();
    void badSyncReplyKeepsSession();
    void badSignInReply_data();
    void badSignInReply();
    void guestSessionThatCannotBeKept_data();
    void guestSessionThatCannotBeKept();
    void unusableKeyIsNeverSaved_data();
    void unusableKeyIsNeverSaved();
    void secondSyncReturnsFalseAtOnce();
    void touchPanelSyncWithoutPanelFails();
    void logoutClearsStore();
    void guestSignIn_data();
    void guestSignIn();
    void touchPanelLogoutKeepsStore();
    void emptyTokenSignsOutAtStart();
    void failedRestoreKeepsOtherKeys_data();
    void failedRestoreKeepsOtherKeys();
    void storedPadding_data();
    void storedPadding();
    void landingPage_data();
    void landingPage();
    void panelIdentityDecidesRestore_data();
    void panelIdentityDecidesRestore();
    void minifiedEmail_data();
    void minifiedEmail();
};

// Follows one account through its whole life: sign-in, the file on disk, a synchronisation, and a
// restore in a second process. The later steps use the store that the sign-in filled, so their
// order matters.
void TestAuth::signInStoreAndRestoreInAnotherProcess()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // forceSync is true while nobody is signed in and must be false once the sign-in, which
    // includes a synchronisation, has succeeded; the check is repeated below.
    QVERIFY(cloud.session().auth().forceSync());
    QVERIFY(cloud.signIn());
    const auto &user = cloud.session().auth().user();
    QCOMPARE(user->mobile, CloudSession::kMobile);
    QCOMPARE(int(user->buildings.size()), 2);
    QVERIFY(!user->token.isEmpty());
    QVERIFY(!user->getToken().isEmpty());
    QCOMPARE(cloud.routes.last(), QStringLiteral("/dashboard"));
    QVERIFY(!cloud.session().auth().forceSync());
    // The login sent the device id and the code; the log never holds the code.
    std::optional<Json> login = cloud.emulator.waitForRequest(QStringLiteral("/api/mobileLogin"));
    QVERIFY(login);
    // Searches the whole logged request as text, so the code would be found under whichever key it
    // was logged.
    QCOMPARE(login->dump().find(CloudSession::kCode.toStdString()), std::string::npos);

    // Stored enciphered: neither the name nor the token is readable in the file.
    QFile file(cloud.session().store().filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    QVERIFY(!stored.contains(user->token.toUtf8()));
    // An empty byte array is contained in every byte array, so without the second condition an
    // account with no name would fail here.
    QVERIFY(!stored.contains(user->name.toUtf8()) || user->name.isEmpty());
    // The number is stored in readable form beside the enciphered account, because the key for the
    // account is made from it and a new process has nothing else to start from.
    QCOMPARE(cloud.session().store().readString(QStringLiteral("mobile")), CloudSession::kMobile);

    // The token is kept across a synchronisation (the reply carries none).
    const QString token = user->token;
    bool ok = false;
    QVERIFY(syncAndWait(cloud.session().auth(), &ok));
    QVERIFY(ok);
    QCOMPARE(cloud.session().auth().user()->token, token);

    // A new process restores the session from the store alone.
    QProcess child;
    // Starts from this process's environment, so the child still finds its libraries and platform
    // settings; the four variables added are those main() reads.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_RESTORE_CHILD"), QStringLiteral("1"));
    // absolutePath() is the folder without the file name, which is what main() puts into dataDir.
    env.insert(QStringLiteral("QUORVEL_RESTORE_DIR"), QFileInfo(cloud.session().store().filePath()).absolutePath());
    env.insert(QStringLiteral("QUORVEL_MAIN_SERVER"), cloud.emulator.mainUrl().toString());
    env.insert(QStringLiteral("QUORVEL_SECOND_SERVER"), cloud.emulator.secondUrl().toString());
    child.setProcessEnvironment(env);
    // Starts this same test program again. QUORVEL_RESTORE_CHILD makes main() take the restore
    // branch, so the child runs no tests and starts no further child.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(20000));
    const QString out = QString::fromUtf8(child.readAllStandardOutput()).trimmed();
    // Two buildings, hence /dashboard: the landing page is chosen as in the "two" row of
    // landingPage. A single route also shows that the restore did not pass through the sign-in
    // page.
    QCOMPARE(out, CloudSession::kMobile + QStringLiteral(" 2 /dashboard"));
}

// The reply has status 200 and is valid JSON, but its buildings are a string where a list belongs.
// The account must be replaced as a whole or not at all.
void TestAuth::unreadableSyncKeepsSession()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Holds on to the account object itself, so the comparison below asks whether the session
    // still has the very same object, not merely an equal one.
    auto before = cloud.session().auth().user();
    QVERIFY(cloud.emulator.override(QStringLiteral("/api/synchronization"), 200,
                                    Json{{"msg", "ok"}, {"user", {{"buildings", "not a list"}}}}));
    // Starts as true, the opposite of what is expected, so the check below passes only if the
    // callback really reported failure.
    bool ok = true;
    bool called = false;
    QVERIFY(syncAndWait(cloud.session().auth(), &ok, [&] { called = true; }));
    QVERIFY(!ok);
    QVERIFY(!called);
    QCOMPARE(cloud.session().auth().user(), before);
    QCOMPARE(int(before->buildings.size()), 2);
    // A failure has to clear the flag too, otherwise the session would look busy from then on.
    QVERIFY(!cloud.session().auth().syncing);
}

void TestAuth::badSyncReplyKeepsSession_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("said");
    addBadReplyRows(QStringLiteral("/api/synchronization"));
    // Readable JSON of the wrong kind: user is a list instead of an object. It gets the same
    // message as text that can't be parsed.
    QTest::newRow("wrong shape") << "/api/synchronization" << R"({"body":{"msg":"ok","user":[1,2]}})" << 0LL
                                 << kUnreadable;
    // The real account, but a mobile number whose key text is 32 Base64
    // characters, which the cipher reads as hexadecimal digits.
    QTest::newRow("22-byte mobile") << "/api/synchronization"
                                    << R"({"patch":{"user":{"mobile":"0912000000100000000001"}}})" << 0LL
                                    << kNotSaved;
    // 22 and 24 bytes are the two ends of the refused range: Base64 turns each three bytes begun
    // into four characters, so both give 8 groups and 32 characters, while 21 bytes give 28.
    QTest::newRow("24-byte mobile") << "/api/synchronization"
                                    << R"({"patch":{"user":{"mobile":"091200000010000000000123"}}})" << 0LL
                                    << kNotSaved;
}

// A synchronisation that fails must leave no trace: the same account in memory, the same text in
// the store, no page change, and one message that says why.
void TestAuth::badSyncReplyKeepsSession()
{
    QFETCH(QString, path);
    QFETCH(QString, how);
    QFETCH(qint64, limit);
    QFETCH(QString, said);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Set only after the sign-in, so a small limit applies to the synchronisation under test and
    // not to the replies of the sign-in.
    RowSettings settings(cloud.session().settings(), limit);
    const auto before = cloud.session().auth().user();
    // The enciphered text as it stands in the store. Comparing it undeciphered shows that the
    // entry was not rewritten at all.
    const QString stored = cloud.session().store().readString(QStringLiteral("user"));
    QVERIFY(!stored.isEmpty());
    const QStringList routes = cloud.routes;
    // Has to follow the sign-in, which makes a synchronisation of its own and would use up the
    // override, since that answers just the next call.
    QVERIFY(overrideWith(cloud, path, how));

    bool ok = true;
    bool called = false;
    QVERIFY(syncAndWait(cloud.session().auth(), &ok, [&] { called = true; }));
    QVERIFY(!ok);
    QVERIFY(!called);
    QCOMPARE(cloud.session().auth().user(), before);
    QCOMPARE(before->mobile, CloudSession::kMobile);
    QCOMPARE(int(before->buildings.size()), 2);
    QVERIFY(!cloud.session().auth().syncing);
    QCOMPARE(cloud.session().store().readString(QStringLiteral("user")), stored);
    QCOMPARE(cloud.session().store().readString(QStringLiteral("mobile")), CloudSession::kMobile);
    QCOMPARE(cloud.routes, routes);
    QCOMPARE(lastSaid(), said);

    // The next synchronisation, answered as usual, goes through.
    QVERIFY(syncAndWait(cloud.session().auth(), &ok));
    QVERIFY(ok);
    QCOMPARE(int(cloud.session().auth().user()->buildings.size()), 2);
}

// The rows break each stage of the sign-in in turn: the phone check, the login, and the
// synchronisation that follows an accepted login. The last is the delicate one, because by then
// the server has already let the user in.
void TestAuth::badSignInReply_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("how");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<QString>("said");
    addBadReplyRows(QStringLiteral("/api/mobileLogin"));
    QTest::newRow("a list") << "/api/mobileLogin" << R"({"body":[1]})" << 0LL << kUnreadable;
    QTest::newRow("synchronisation nested 100,000 deep")
        << "/api/synchronization" << R"({"deep":100000})" << 0LL << kUnreadable;
    QTest::newRow("synchronisation too large")
        << "/api/synchronization" << R"({"size":65537,"chunked":true})" << 65536LL << kTooLarge;
    QTest::newRow("22-byte mobile") << "/api/synchronization"
                                    << R"({"patch":{"user":{"mobile":"0912000000100000000001"}}})" << 0LL
                                    << kNotSaved;
    QTest::newRow("phone check nested 100,000 deep")
        << "/api/newCheckPhone" << R"({"deep":100000})" << 0LL << kUnreadable;
}

void TestAuth::badSignInReply()
{
    QFETCH(QString, path);
    QFETCH(QString, how);
    QFETCH(qint64, limit);
    QFETCH(QString, said);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // Set before the sign-in this time, because the sign-in itself is under test.
    RowSettings settings(cloud.session().settings(), limit);
    QVERIFY(overrideWith(cloud, path, how));
    QVERIFY(!cloud.signIn());
    QCOMPARE(lastSaid(), said);
    // Signed out as before: no session in memory or in the store, no page change.
    QVERIFY(!cloud.session().auth().user());
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("user")));
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("mobile")));
    QVERIFY(cloud.routes.isEmpty());
    // Still true, so the failed attempt has not marked the session as synchronised.
    QVERIFY(cloud.session().auth().forceSync());

    // Signing in again, answered as usual, works.
    currentSession().snackbar().clearShown();
    // Removes overrides before the second attempt, and the next line expires codes. In all rows
    // but the last, the first attempt had already got past the phone check when it failed.
    cloud.emulator.clearOverrides();
    cloud.emulator.control(Json{{"cmd", "expireCodes"}});
    QVERIFY(cloud.signIn());
    QCOMPARE(int(cloud.session().auth().user()->buildings.size()), 2);
}

// Two different outcomes. A link id that makes no usable key lets the guest in but keeps nothing
// on the device; a bad reply from the server refuses the guest altogether. Hence signedIn is true
// in the first two rows although an error is shown.
void TestAuth::guestSessionThatCannotBeKept_data()
{
    QTest::addColumn<QString>("linkId");
    QTest::addColumn<QString>("path"); // overridden; "" for none
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<QString>("said");
    QTest::newRow("link id of 22 bytes") << "guest-link-22-bytes-ab" << "" << "" << true << kNotSaved;
    QTest::newRow("link id of 24 bytes") << "guest-link-of-24-bytes-a" << "" << "" << true << kNotSaved;
    QTest::newRow("sign-in reply nested 100,000 deep")
        << "guest-link-7" << "/api/guest/login" << R"({"deep":100000})" << false << kUnreadable;
    QTest::newRow("synchronisation nested 100,000 deep")
        << "guest-link-7" << "/api/guest/synchronization" << R"({"deep":100000})" << false << kUnreadable;
    // The link id would do here: 12 bytes give a key text of 16 characters. It is the mobile
    // number in the reply that makes the call fail.
    QTest::newRow("synchronisation with a 22-byte mobile")
        << "guest-link-7" << "/api/guest/synchronization"
        << R"({"patch":{"user":{"mobile":"0900000000000000000000"}}})" << false << kNotSaved;
}

void TestAuth::guestSessionThatCannotBeKept()
{
    QFETCH(QString, linkId);
    QFETCH(QString, path);
    QFETCH(QString, how);
    QFETCH(bool, signedIn);
    QFETCH(QString, said);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    // Needed for the language only, as the expected texts are English; the limit stays as it is.
    RowSettings settings(cloud.session().settings(), 0);
    QVERIFY(cloud.emulator.control(Json{{"cmd", "guestLink"}, {"uuid", linkId.toStdString()}, {"building_id", 1},
                                        {"name", "Guest"}, {"confirm", false}, {"confirmed", false},
                                        {"expired", false}}));
    if (!path.isEmpty())
        QVERIFY(overrideWith(cloud, path, how));
    // ok starts as the opposite of the expected result, so it can't match unless the callback sets
    // it.
    bool done = false, ok = !signedIn;
    cloud.session().auth().authGuest(linkId, [&](bool good) { ok = good; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    QCOMPARE(ok, signedIn);
    QCOMPARE(lastSaid(), said);
    // Nothing of the guest session is stored.
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("guest")));
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("uuid")));
    // The building page may be opened only for a guest who got in; the two refused kinds of row
    // must not reach it.
    QCOMPARE(cloud.routes.contains(QStringLiteral("/building")), signedIn);
}

// What counts is the length of the key text, four Base64 characters for each three bytes begun. 11
// bytes give 16 characters and 18 give 24, which are accepted; 13 give 20, which is refused. 22 to
// 24 bytes give 32, refused because the cipher would read them as hexadecimal digits.
void TestAuth::unusableKeyIsNeverSaved_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("saved");
    QTest::newRow("11 bytes") << "09120000009" << true;
    QTest::newRow("18 bytes") << "091200000091234567" << true;
    QTest::newRow("13 bytes") << "0912000000912" << false;
    for (int n = 22; n <= 24; ++n)
        QTest::newRow(qPrintable(QStringLiteral("%1 bytes").arg(n)))
            << QStringLiteral("0912000000912345678901234").left(n) << false;
    QTest::newRow("empty") << "" << false;
}

// Saves a sound account and guest session first, then tries again with the row's number. A refused
// save must be announced and must leave the earlier entries whole, including the number they are
// enciphered under.
void TestAuth::unusableKeyIsNeverSaved()
{
    QFETCH(QString, mobile);
    QFETCH(bool, saved);
    TestSession session(std::make_unique<FakeClock>()); // first: the folder below is its setting
    ScopedDataDir dir;
    currentSession().snackbar().clearShown();
    RowSettings settings(session.settings(), 0);
    // A session stored before, which a failed save must leave as it was.
    auto earlier = std::make_shared<User>();
    earlier->mobile = QStringLiteral("09120000001");
    session.auth().setUser(earlier);
    QVERIFY(session.auth().save());
    QVERIFY(session.auth().saveGuest(QStringLiteral("link-000001")));
    // Both enciphered texts are noted before the second save, to be compared unchanged if it is
    // refused.
    const QString storedUser = session.store().readString(QStringLiteral("user"));
    const QString storedGuest = session.store().readString(QStringLiteral("guest"));

    auto user = std::make_shared<User>();
    user->mobile = mobile;
    session.auth().setUser(user);
    QCOMPARE(session.auth().save(), saved);
    // The same text serves as link id, so the account and the guest session are held to the same
    // rule for keys.
    QCOMPARE(session.auth().saveGuest(mobile), saved);
    if (saved) {
        QVERIFY(currentSession().snackbar().shown().isEmpty());
        // Deciphers the entry with a key made from the row's number and expects exactly the
        // account's own JSON, so a save that merely reported success would not pass.
        QCOMPARE(Auth::decipherStored(Auth::keyText(mobile), session.store().readString(QStringLiteral("user")),
                                      QLatin1Char('}')),
                 QString::fromStdString(json::dump(user->toJson())));
    } else {
        // Two messages, one for each refused save; neither may fail silently.
        QCOMPARE(currentSession().snackbar().shown().size(), 2);
        QCOMPARE(lastSaid(), kNotSaved);
        QCOMPARE(session.store().readString(QStringLiteral("user")), storedUser);
        QCOMPARE(session.store().readString(QStringLiteral("mobile")), earlier->mobile);
        QCOMPARE(session.store().readString(QStringLiteral("guest")), storedGuest);
        QCOMPARE(session.store().readString(QStringLiteral("uuid")), QStringLiteral("link-000001"));
    }
}

// Only one synchronisation runs at a time. A second call is turned away at once with false,
// without its onDone, and must not disturb the first.
void TestAuth::secondSyncReturnsFalseAtOnce()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    bool first = false, firstDone = false, second = true, secondDone = false, secondCallback = false;
    cloud.session().auth().synchronize({}, [&](bool ok) { first = ok; firstDone = true; });
    cloud.session().auth().synchronize([&] { secondCallback = true; }, [&](bool ok) { second = ok; secondDone = true; });
    // No event loop has run since the call, so secondDone can be true only if the callback ran
    // inside synchronize().
    QVERIFY(secondDone);
    QVERIFY(!second);
    QVERIFY(QTest::qWaitFor([&] { return firstDone; }, 10000));
    QVERIFY(first);
    QVERIFY(!secondCallback);
}

// The panel flag is switched on after an ordinary sign-in, so there is an account to lose. With a
// uid the emulator does not know, the synchronisation must fail and leave that account in place.
void TestAuth::touchPanelSyncWithoutPanelFails()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    auto before = cloud.session().auth().user();
    cloud.session().auth().isTP = true;
    cloud.session().auth().tpUid = QStringLiteral("no-such-board");
    bool ok = true;
    QVERIFY(syncAndWait(cloud.session().auth(), &ok));
    QVERIFY(!ok);
    QCOMPARE(cloud.session().auth().user(), before);
    QCOMPARE(int(before->buildings.size()), 2);
}

void TestAuth::logoutClearsStore()
{
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    int stopped = 0;
    QObject watch;
    // The watch object ends the connection when it goes out of scope, which is before the counter
    // the lambda refers to.
    QObject::connect(&cloud.session().auth(), &Auth::transportsStopWanted, &watch, [&] { ++stopped; });
    cloud.session().auth().logout();
    QVERIFY(!cloud.session().auth().user());
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("user")));
    QVERIFY(!cloud.session().store().containsKey(QStringLiteral("forceSync")));
    QCOMPARE(stopped, 1);
    QCOMPARE(cloud.routes.last(), QStringLiteral("/"));
}

// confirm stands for a link whose guest must wait, expired for one that admits nobody. Each
// outcome has its own page.
void TestAuth::guestSignIn_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("expired");
    QTest::addColumn<QString>("route");
    QTest::newRow("open link") << false << false << "/building";
    QTest::newRow("waits for the administrator") << true << false << "/guestWaiting";
    QTest::newRow("expired link") << false << true << "/guestExpired";
}

void TestAuth::guestSignIn()
{
    QFETCH(bool, confirm);
    QFETCH(bool, expired);
    QFETCH(QString, route);
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.emulator.control(Json{{"cmd", "guestLink"}, {"uuid", "guest-link-7"}, {"building_id", 1},
                                        {"name", "Guest"}, {"confirm", confirm}, {"confirmed", false},
                                        {"expired", expired}}));
    bool done = false, ok = false;
    cloud.session().auth().authGuest(QStringLiteral("guest-link-7"), [&](bool good) { ok = good; done = true; });
    QVERIFY(QTest::qWaitFor([&] { return done; }, 10000));
    // True in all three rows, the expired link included: the callback tells that the link was
    // dealt with, not that somebody is signed in. The user and the route show which it was.
    QVERIFY(ok);
    QCOMPARE(cloud.routes.last(), route);
    if (expired) {
        QVERIFY(!cloud.session().auth().user());
        return;
    }
    QVERIFY(cloud.session().auth().user()->guest);
    QCOMPARE(cloud.session().auth().user()->waiting, confirm);
    if (confirm) {
        QCOMPARE(cloud.session().auth().user()->guestBuildingId, 1);
        return;
    }
    // The link was registered for building 1 alone, so a guest sees one building.
    QCOMPARE(int(cloud.session().auth().user()->buildings.size()), 1);
    QCOMPARE(cloud.session().store().readString(QStringLiteral("uuid")), QStringLiteral("guest-link-7"));
    QVERIFY(cloud.session().store().containsKey(QStringLiteral("guest")));

    // The stored guest session is taken again without the server.
    const int requests = int(cloud.emulator.requestLog().size());
    // Forgets the guest in memory only. The stored entry stays, and the next call has to work from
    // it.
    cloud.session().auth().setUser(nullptr);
    done = false;
    cloud.session().auth().authGuest(QStringLiteral("guest-link-7"), [&](bool good) { ok = good; done = true; });
    // Checked without waiting: a restore from the store finishes before authGuest() returns. The
    // unchanged request count below confirms that the server was not asked.
    QVERIFY(done && ok);
    QVERIFY(cloud.session().auth().user() && cloud.session().auth().user()->guest);
    QCOMPARE(int(cloud.session().auth().user()->buildings.size()), 1);
    QCOMPARE(int(cloud.emulator.requestLog().size()), requests);
}

// On a touch panel, logging out means going back to the building page, not ending the session. The
// account and its stored copy must both survive.
void TestAuth::touchPanelLogoutKeepsStore()
{
    TestSession session(std::make_unique<FakeClock>()); // first: the folder below is its setting
    ScopedDataDir dir;
    QStringList routes;
    RouteRecorder routeRecorder(routes);
    auto user = std::make_shared<User>();
    user->mobile = QStringLiteral("09120000009");
    user->buildings.push_back(std::make_shared<Building>(QStringLiteral("b"), 44));
    session.auth().setUser(user);
    QVERIFY(session.auth().save());
    session.auth().isTP = true;
    session.auth().logout();
    QCOMPARE(routes, QStringList{QStringLiteral("/building")});
    QCOMPARE(session.auth().selectedBuildingId, 44);
    // A second logout while already on the building page adds no route, so the count stays at 1.
    session.auth().logout();
    QCOMPARE(routes.size(), 1);
    QVERIFY(session.auth().user());
    QVERIFY(session.store().containsKey(QStringLiteral("user")));
}

// An account stored without a token can be read but is of no use. The first start signs it out and
// goes to "/"; the second finds nothing stored and asks for the phone number.
void TestAuth::emptyTokenSignsOutAtStart()
{
    TestSession session(std::make_unique<FakeClock>()); // first: the folder below is its setting
    ScopedDataDir dir;
    QStringList routes;
    RouteRecorder routeRecorder(routes);
    auto user = std::make_shared<User>();
    user->mobile = QStringLiteral("09120000009");
    session.auth().setUser(user);
    QVERIFY(session.auth().save());
    // Clears the account in memory, so that auth() has to take it from the store.
    session.auth().setUser(nullptr);
    session.auth().auth();
    QVERIFY(!session.auth().user());
    QCOMPARE(routes, QStringList{QStringLiteral("/")});
    session.auth().auth();
    QCOMPARE(routes.last(), QStringLiteral("/checkPhone"));
}

// Each row breaks a different step of the restore: making the key from the number, parsing text
// nested too deep, parsing text that is not JSON, and deciphering. The broken JSON still ends in a
// brace, so it is the parsing that fails and not the search for the end.
void TestAuth::failedRestoreKeepsOtherKeys_data()
{
    QTest::addColumn<QString>("mobile");  // as stored
    QTest::addColumn<QString>("account"); // enciphered under the key of a usable number
    QTest::addColumn<QString>("stored");  // stored as is instead, when not empty
    const QString sound = QStringLiteral(R"({"id":7,"mobile":"09120000009","token":"value-token"})");
    // Four bytes give a key text of only 8 characters, too short to be a key. The account itself
    // is sound.
    QTest::newRow("unusable stored mobile") << "0912" << sound << "";
    QTest::newRow("stored account nested too deep")
        << "09120000009" << "{\"a\":" + QString(100000, '[') + QString(100000, ']') + "}" << "";
    QTest::newRow("stored account not JSON") << "09120000009" << R"({"token": value-oops})" << "";
    QTest::newRow("stored account not cipher text") << "09120000009" << "" << "value-not*base64";
}

// A session that can't be restored is taken out of the store and set aside in a copy, while the
// other settings stay as they were.
void TestAuth::failedRestoreKeepsOtherKeys()
{
    QFETCH(QString, mobile);
    QFETCH(QString, account);
    QFETCH(QString, stored);
    TestSession session(std::make_unique<FakeClock>()); // first: the folder below is its setting
    ScopedDataDir dir;
    QStringList routes;
    RouteRecorder routeRecorder(routes);
    // Settings that have nothing to do with the account, and also the guest session, whose keys
    // are separate from user and mobile.
    const QList<QPair<QString, QString>> others = {
        {"locale", "en"}, {"isDark", "false"}, {"forceSync", "true"}, {"showLogout", "true"},
        {"hiddenMessages", "[3,4]"}, {"Settings_42", R"({"a":1})"}, {"guest", "value-guest"}, {"uuid", "link-7"}};
    StorageManager &store = session.store();
    for (const auto &[key, value] : others)
        QVERIFY(store.writeString(key, value));
    // Enciphered under the usable number even in the row that stores "0912", so there the stored
    // number is the only thing wrong.
    const QString user = stored.isEmpty() ? Cipher(Auth::keyText(QStringLiteral("09120000009"))).encryptString(account)
                                          : stored;
    QVERIFY(store.writeString(QStringLiteral("mobile"), mobile));
    QVERIFY(store.writeString(QStringLiteral("user"), user));

    // Announced before auth() because QTest has to know the messages beforehand. It also fails the
    // test if one of them does not appear, so these lines check the warnings as well as hide them.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("stored session cannot be restored"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("set aside as .*settings\\.json\\.damaged-"));
    session.auth().auth();
    QVERIFY(!session.auth().user());
    QCOMPARE(routes, QStringList{QStringLiteral("/checkPhone")});

    // Only the session is gone from the store, now and at the next start; a
    // copy of it waits beside the store.
    std::optional<StorageManager> nextStart;
    // The first round looks at the live store, the second at a new manager built from the same
    // settings, which shows that the removal reached the file and not just memory.
    for (int run = 0; run < 2; ++run) {
        const StorageManager &seen = nextStart ? *nextStart : store;
        QVERIFY(!seen.containsKey(QStringLiteral("user")));
        QVERIFY(!seen.containsKey(QStringLiteral("mobile")));
        for (const auto &[key, value] : others)
            QCOMPARE(seen.readString(key), value);
        nextStart.emplace(session.settings());
    }
    const QFileInfo file(session.store().filePath());
    const QStringList copies = file.dir().entryList({file.fileName() + ".damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QFile copy(file.dir().filePath(copies.first()));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const std::optional<Json> held = json::parse(copy.readAll().toStdString());
    QVERIFY(held);
    // The copy holds the original text, still enciphered, with its number, so nothing of the
    // damaged session is lost.
    QCOMPARE(QString::fromStdString(held->value("user", "")), user);
    QCOMPARE(QString::fromStdString(held->value("mobile", "")), mobile);

    // The next start asks for the phone number, with nothing more set aside.
    routes.clear();
    session.auth().auth();
    QCOMPARE(routes, QStringList{QStringLiteral("/checkPhone")});
    // Still one copy: with the session gone, the second start has nothing left to set aside.
    QCOMPARE(file.dir().entryList({file.fileName() + ".damaged-*"}, QDir::Files).size(), 1);
}

// Sixteen lengths in a row, so the text meets each remainder of a 16-byte block. The frame around
// the name is 11 bytes, so 5 extra characters give 16, the full block where padding is easiest to
// get wrong.
void TestAuth::storedPadding_data()
{
    QTest::addColumn<int>("extra");
    for (int i = 0; i < 16; ++i)
        QTest::newRow(qPrintable(QString::number(i))) << i;
}

// Text stored with either kind of padding must come back exactly. The closing brace is given as
// the character the text ends with, which holds for any JSON object.
void TestAuth::storedPadding()
{
    QFETCH(int, extra);
    const QString key = Auth::keyText(QStringLiteral("09121234567"));
    const QString text = QStringLiteral("{\"name\":\"%1\"}").arg(QString(extra, QLatin1Char('x')));
    const QString stored = Cipher(key).encryptString(text);
    QCOMPARE(Auth::decipherStored(key, stored, QLatin1Char('}')), text);
    const QString zero = Cipher(key).encryptStringWithZeroPadding(text);
    QCOMPARE(Auth::decipherStored(key, zero, QLatin1Char('}')), text);
}

void TestAuth::landingPage_data()
{
    QTest::addColumn<int>("buildings");
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("selected");
    QTest::newRow("none") << 0 << "/dashboard" << 0;
    QTest::newRow("one") << 1 << "/building" << 10;
    QTest::newRow("two") << 2 << "/dashboard" << 0;
}

// With exactly one building the dashboard would offer no choice, so that building is opened and
// selected; its id is 10. With none or several the dashboard is shown and the selection stays 0.
void TestAuth::landingPage()
{
    QFETCH(int, buildings);
    QFETCH(QString, route);
    QFETCH(int, selected);
    TestSession session(std::make_unique<FakeClock>());
    Auth &auth = session.auth();
    QStringList routes;
    RouteRecorder routeRecorder(routes, auth);
    auto user = std::make_shared<User>();
    user->guest = true; // no CRM call
    for (int i = 0; i < buildings; ++i)
        user->buildings.push_back(std::make_shared<Building>(QStringLiteral("b"), 10 + i));
    auth.setUser(user);
    auth.navigateToDashboard();
    QCOMPARE(routes, QStringList{route});
    QCOMPARE(session.navigator().stack(), QStringList{route}); // the session's pages follow
    QCOMPARE(auth.selectedBuildingId, selected);
}

// The first row has readable set to true although no identity exists, which shows that existence
// is asked first.
void TestAuth::panelIdentityDecidesRestore_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("route");
    QTest::addColumn<bool>("panel"); // runs as a panel and looks for its administrator
    QTest::newRow("no identity") << false << true << "/checkPhone" << false;
    QTest::newRow("damaged identity") << true << false << "/checkPhone" << false;
    QTest::newRow("identity, no account yet") << true << true << "/tpRegistration" << true;
}

// Restoring with no stored account: the panel identity the session gives the
// account service decides between the phone sign-in and the panel registration.
void TestAuth::panelIdentityDecidesRestore()
{
    QFETCH(bool, exists);
    QFETCH(bool, readable);
    QFETCH(QString, route);
    QFETCH(bool, panel);
    TestSession session(std::make_unique<FakeClock>()); // first: the folder below is its setting
    ScopedDataDir dir;
    Auth &auth = session.auth();
    FakePanelIdentity identity(exists, readable);
    // Has to be in place before auth(), which consults it when no account is stored.
    auth.usePanelIdentity(&identity);
    QStringList routes;
    RouteRecorder routeRecorder(routes, auth);
    int searches = 0;
    connect(&auth, &Auth::panelSearchWanted, &routeRecorder, [&searches] { ++searches; });
    auth.auth();
    QCOMPARE(routes, QStringList{route});
    QCOMPARE(session.navigator().current(), route);
    QCOMPARE(auth.isTP, panel);
    QCOMPARE(searches, panel ? 1 : 0);
    // The uid is taken over as soon as an identity exists, even a damaged one, so a filled tpUid
    // does not mean the session runs as a panel; isTP tells that.
    QCOMPARE(auth.tpUid, exists ? QStringLiteral("QV-PNL-FAKE") : QString());
}

// Keeps the first two and last two characters of the name before the @ and puts three stars
// between them: alice becomes al***ce. In a name of two characters both ends are the same pair, so
// ab becomes ab***ab. Text that is no address comes back unchanged.
void TestAuth::minifiedEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");
    QTest::newRow("alice") << "alice@example.com" << "al***ce@example.com";
    QTest::newRow("two characters") << "ab@example.com" << "ab***ab@example.com";
    QTest::newRow("no address") << "not an address" << "not an address";
    QTest::newRow("empty") << "" << "";
}

void TestAuth::minifiedEmail()
{
    QFETCH(QString, email);
    QFETCH(QString, expected);
    TestSession session(std::make_unique<FakeClock>());
    session.auth().email = email;
    QCOMPARE(session.auth().minifiedEmail(), expected);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Decided before QTest starts, because the parent reads this process's whole standard output
    // and the test report would spoil the comparison.
    if (qEnvironmentVariableIsSet("QUORVEL_RESTORE_CHILD")) {
        TestSession session;
        // The folder and both servers are set before restoreChild() opens the store, so the child
        // works on the parent's files.
        session.settings().dataDir = qEnvironmentVariable("QUORVEL_RESTORE_DIR");
        session.settings().mainServer = qEnvironmentVariable("QUORVEL_MAIN_SERVER");
        session.settings().secondServer = qEnvironmentVariable("QUORVEL_SECOND_SERVER");
        return restoreChild(session);
    }
    TestAuth test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_auth.moc"
