// Stand-ins for the start pages' Qt Quick Tests: the phone sign-in talks to
// `fakeCloud` instead of the session, and the splash page signs in through a
// recorder instead of the session (no store, no socket). Links are recorded.

#include "views/check_phone_state.h"
#include "views/splash_sign_in.h"
#include "classes/url_opener.h"
#include "quick_test_hooks.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace {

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
    std::function<void(bool)> pendingLogin;

    // Ends the login that is waiting (the session would have shown its messages).
    Q_INVOKABLE void finishLogin(bool ok)
    {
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
        pendingLogin = nullptr;
    }
};

FakeCloud *fake()
{
    static FakeCloud *f = new FakeCloud();
    return f;
}

[[maybe_unused]] const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    FakeCloud *f = fake();
    QQmlEngine::setObjectOwnership(f, QQmlEngine::CppOwnership);
    engine->rootContext()->setContextProperty(QStringLiteral("fakeCloud"), f);

    CheckPhoneState::Backend backend;
    backend.checkPhone = [f](const QString &mobile,
                             std::function<void(bool, const std::optional<Json> &)> done) {
        ++f->checkCalls;
        f->lastMobile = mobile;
        const std::optional<Json> reply = json::parse(f->checkReply.toStdString());
        if (!reply)
            done(false, std::nullopt);
        else if (reply->is_null())
            done(true, std::nullopt);
        else
            done(true, reply);
    };
    backend.login = [f](const QString &code, const QString &name, std::function<void(bool)> done) {
        ++f->loginCalls;
        f->lastCode = code;
        f->lastName = name;
        f->pendingLogin = std::move(done);
    };
    backend.maskedEmail = [f] { return f->maskedEmail; };
    CheckPhoneState::setBackend(backend);

    SplashSignIn::setRunner([f](const QVariantMap &arguments) {
        ++f->signIns;
        f->signInArguments = arguments;
    });
    UrlOpener::setHandler([f](const QUrl &url) {
        f->openedLinks.append(url.toString());
        return true;
    });
});

} // namespace

#include "shell_pages_hooks.moc"
