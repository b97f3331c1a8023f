#include "views/splash_sign_in.h"

#include "classes/navigator.h"
#include "constants/routes.h"
#include "models/communications/communication_manager.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/sign_in_steps.h"

#include <QDebug>

namespace {
void startSplashReceiver(const std::function<void()> &startReceiver)
{
    // A failure here is not the sign-in's: the session can still navigate.
    try {
        startReceiver();
    } catch (const std::exception &e) {
        qWarning().noquote() << "splash: board reception not started:" << e.what();
    }
}
} // namespace

void SplashSignIn::authenticate(Session &session, const QVariantMap &routeArguments,
                                std::function<void(bool)> done)
{
    if (SignInSteps *steps = session.signInSteps()) {
        steps->signIn(routeArguments);
        // Reported as false because this branch starts no reception itself.
        if (done)
            done(false);
        return;
    }
    authenticate(session.auth(), [&session] { session.links().initReceiver(); }, routeArguments,
                 std::move(done));
}

bool SplashSignIn::signInBeforeSplash(Session &session)
{
    return signInBeforeSplash(session, [&session] { session.links().initReceiver(); });
}

bool SplashSignIn::signInBeforeSplash(Session &session, const std::function<void()> &startReceiver)
{
    const Navigator &nav = session.navigator();
    // All conditions are tested before anything runs, so a false from here leaves the session
    // untouched.
    if (nav.depth() != 1 || nav.current() != routes::splash || nav.arguments().contains(QStringLiteral("guest"))
        || session.signInSteps() || session.auth().hasStoredSession())
        return false;
    authenticate(session.auth(), startReceiver, nav.arguments());
    // `nav` is a reference, so this sees a route change made during the call; a later one does not
    // count.
    return nav.current() != routes::splash;
}

void SplashSignIn::authenticate(Auth &account, const std::function<void()> &startReceiver,
                                const QVariantMap &routeArguments, std::function<void(bool)> done)
{
    auto finish = [done](bool started) {
        if (done)
            done(started);
    };
    if (!checkAccesses()) {
        finish(false);
        return;
    }
    try {
        // Only the key's presence decides: an empty guest value still takes the guest path.
        if (routeArguments.contains(QStringLiteral("guest"))) {
            const QString guest = routeArguments.value(QStringLiteral("guest")).toString();
            // The answer may come after this function returns, so the callback holds copies of
            // both functions.
            account.authGuest(guest, [finish, startReceiver](bool ok) {
                if (ok)
                    startSplashReceiver(startReceiver);
                finish(ok);
            });
            return;
        }
        account.auth();
    } catch (const std::exception &e) {
        qWarning().noquote() << "splash: sign-in failed:" << e.what();
        finish(false);
        return;
    }
    startSplashReceiver(startReceiver);
    // Also reached when the reception failed to start, since startSplashReceiver keeps that
    // exception to itself.
    finish(true);
}
