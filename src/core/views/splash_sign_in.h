#pragma once
// What the splash page does once it is on screen: sign in (the guest link of
// the route parameter "guest", else the stored session) and then start
// receiving board messages on the local network. The session itself leaves
// the splash page (to the building list, the phone sign-in, a guest page...);
// the splash page never navigates on success.
//
// A session given stand-in sign-in steps (tests, view checks) signs in
// through them instead, so a page can be shown without a store or a socket.

#include <QString>
#include <QVariantMap>

#include <functional>

class Auth;
class Session;

class SplashSignIn
{
public:
    // The hook before any sign-in; the sign-in runs only when it yields true.
    static bool checkAccesses() { return true; }

    // Signs in for a splash page shown with these route arguments and, once
    // the stored session was restored or the guest signed in, starts the
    // local reception. A guest sign-in that fails starts nothing (the page
    // then offers Retry). `done` (optional) learns whether the sign-in step
    // ended well and the reception was started. Never throws.
    static void authenticate(Session &session, const QVariantMap &routeArguments,
                             std::function<void(bool started)> done = {});
    // A start with nothing to restore and no guest link would make the
    // splash page only for its sign-in to replace it with the sign-in page
    // at once: signs in now instead, before the first page is made, so that
    // the first page made is the one shown. True when it signed in (the
    // navigator then stands on the sign-in page); false leaves the start to
    // the splash page (a stored session or a panel to restore, a guest link,
    // stand-in sign-in steps, a start elsewhere than on the splash route).
    static bool signInBeforeSplash(Session &session);
    // The same, starting the reception with `startReceiver`.
    static bool signInBeforeSplash(Session &session, const std::function<void()> &startReceiver);
    // The same through this account service, starting the reception with
    // `startReceiver`.
    static void authenticate(Auth &account, const std::function<void()> &startReceiver,
                             const QVariantMap &routeArguments, std::function<void(bool started)> done = {});
};
