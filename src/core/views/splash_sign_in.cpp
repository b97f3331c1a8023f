#include "views/splash_sign_in.h"

#include "models/communications/communication_manager.h"
#include "services/auth.h"

#include <QDebug>

namespace {
SplashSignIn::Runner &signInRunner()
{
    static SplashSignIn::Runner r;
    return r;
}
std::function<void()> &receiverStarter()
{
    static std::function<void()> s;
    return s;
}
} // namespace

void SplashSignIn::setRunner(Runner r) { signInRunner() = std::move(r); }

void SplashSignIn::setReceiverStarter(std::function<void()> starter)
{
    receiverStarter() = std::move(starter);
}

void SplashSignIn::startReceiver()
{
    // A failure here is not the sign-in's: the session can still navigate.
    try {
        if (receiverStarter())
            receiverStarter()();
        else
            CommunicationManager::instance().initReceiver();
    } catch (const std::exception &e) {
        qWarning().noquote() << "splash: board reception not started:" << e.what();
    }
}

void SplashSignIn::authenticate(const QVariantMap &routeArguments, std::function<void(bool)> done)
{
    auto finish = [done](bool started) {
        if (done)
            done(started);
    };
    if (signInRunner()) {
        signInRunner()(routeArguments);
        finish(false);
        return;
    }
    if (!checkAccesses()) {
        finish(false);
        return;
    }
    try {
        if (routeArguments.contains(QStringLiteral("guest"))) {
            const QString guest = routeArguments.value(QStringLiteral("guest")).toString();
            Auth::instance().authGuest(guest, [finish](bool ok) {
                if (ok)
                    startReceiver();
                finish(ok);
            });
            return;
        }
        Auth::instance().auth();
    } catch (const std::exception &e) {
        qWarning().noquote() << "splash: sign-in failed:" << e.what();
        finish(false);
        return;
    }
    startReceiver();
    finish(true);
}
