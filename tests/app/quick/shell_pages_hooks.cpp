// Stand-ins for the start pages' Qt Quick Tests: the run's session is given
// sign-in steps that talk to `fakeCloud` (the phone sign-in, and the splash
// page's sign-in, recorded: no store, no socket) and a desktop that records
// the links.

#include "classes/desktop.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "services/sign_in_steps.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include "support/test_session.h"

namespace {

// Lets QML script the answers of a sign-in and read back what the pages asked for, through one
// QObject shared by both sides. The sign-in steps and the desktop hold plain pointers to it and
// write their counters and latest arguments there. A phone check is answered at once from
// `checkReply`, while a login stays parked in `pendingLogin` until QML calls `finishLogin`. The
// hook at the end exposes the object to the engine, then hands both adapters to the session.
class FakeCloud : public QObject
{
    Q_OBJECT
    // The JSON text the next phone check answers; "" answers nothing readable.
    Q_PROPERTY(QString checkReply MEMBER checkReply)
    Q_PROPERTY(int checkCalls MEMBER checkCalls)
    Q_PROPERTY(QString lastMobile MEMBER lastMobile)
    Q_PROPERTY(int loginCalls MEMBER loginCalls)
    Q_PROPERTY(QString lastCode MEMBER lastCode)
    Q_PROPERTY(QString lastName MEMBER lastName)
    Q_PROPERTY(QString maskedEmail MEMBER maskedEmail)
    Q_PROPERTY(int signIns MEMBER signIns)
    Q_PROPERTY(QVariantMap signInArguments MEMBER signInArguments)
    Q_PROPERTY(QStringList openedLinks MEMBER openedLinks)

public:
    // The properties have no NOTIFY signal, so a QML binding does not follow changes made from
    // C++; a test reads them again.
    QString checkReply;
    int checkCalls = 0;
    QString lastMobile;
    int loginCalls = 0;
    QString lastCode;
    QString lastName;
    QString maskedEmail = QStringLiteral("al***ce@example.com");
    int signIns = 0;
    QVariantMap signInArguments;
    QStringList openedLinks;
    // Empty when no login waits. A second login replaces the first one's callback, which is then
    // never called.
    std::function<void(bool)> pendingLogin;

    // Ends the login that is waiting (the session would have shown its messages).
    Q_INVOKABLE void finishLogin(bool ok)
    {
        // Taken out and cleared before the call, so a login started from inside `done` keeps its
        // own callback.
        auto done = std::move(pendingLogin);
        pendingLogin = nullptr;
        if (done)
            done(ok);
    }
    Q_INVOKABLE void reset()
    {
        checkReply.clear();
        checkCalls = loginCalls = signIns = 0;
        lastMobile.clear();
        lastCode.clear();
        lastName.clear();
        signInArguments.clear();
        openedLinks.clear();
        // Dropped without being called: the page behind a waiting login hears no result.
        pendingLogin = nullptr;
    }
};

FakeCloud *fake()
{
    // Never deleted, so the adapters' pointers stay valid however late the session drops them.
    static FakeCloud *f = new FakeCloud();
    return f;
}

class FakeCloudSignIn : public SignInSteps
{
public:
    explicit FakeCloudSignIn(FakeCloud *cloud) : m_cloud(cloud) {}

    void signIn(const QVariantMap &arguments) override
    {
        ++m_cloud->signIns;
        m_cloud->signInArguments = arguments;
    }
    void checkPhone(const QString &mobile, std::function<void(bool, const std::optional<Json> &)> done) override
    {
        ++m_cloud->checkCalls;
        m_cloud->lastMobile = mobile;
        // `done` runs before this call returns. Malformed text such as `{` gives (false, nothing),
        // `null` gives (true, nothing), and `{}` gives (true, the empty object).
        const std::optional<Json> reply = json::parse(m_cloud->checkReply.toStdString());
        if (!reply)
            done(false, std::nullopt);
        else if (reply->is_null())
            done(true, std::nullopt);
        else
            done(true, reply);
    }
    void login(const QString &code, const QString &name, std::function<void(bool)> done) override
    {
        ++m_cloud->loginCalls;
        m_cloud->lastCode = code;
        m_cloud->lastName = name;
        m_cloud->pendingLogin = std::move(done);
    }
    QString maskedEmail() const override { return m_cloud->maskedEmail; }

private:
    FakeCloud *m_cloud;
};

class FakeCloudDesktop : public Desktop
{
public:
    explicit FakeCloudDesktop(FakeCloud *cloud) : m_cloud(cloud) {}
    bool openUrl(const QUrl &url) override
    {
        m_cloud->openedLinks.append(url.toString());
        return true;
    }
    bool openFolder(const QString &) override { return false; }

private:
    FakeCloud *m_cloud;
};

[[maybe_unused]] const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    FakeCloud *f = fake();
    // The object has no parent and outlives the engine, so the QML garbage collector must not take
    // it.
    QQmlEngine::setObjectOwnership(f, QQmlEngine::CppOwnership);
    engine->rootContext()->setContextProperty(QStringLiteral("fakeCloud"), f);
    currentSession().setSignInSteps(std::make_unique<FakeCloudSignIn>(f));
    currentSession().setDesktop(std::make_unique<FakeCloudDesktop>(f));
});

} // namespace

#include "shell_pages_hooks.moc"
