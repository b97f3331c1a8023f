#pragma once
// What the splash page does once it is on screen: sign in (the guest link of
// the route parameter "guest", else the stored session) and then start
// receiving board messages on the local network. The session itself leaves
// the splash page (to the building list, the phone sign-in, a guest page...);
// the splash page never navigates on success.
//
// Tests and view checks replace the whole sign-in with a runner, so a page
// can be shown without touching the session or binding a socket.

#include <QString>
#include <QVariantMap>

#include <functional>

class SplashSignIn
{
public:
    using Runner = std::function<void(const QVariantMap &routeArguments)>;

    // The hook before any sign-in; the sign-in runs only when it yields true.
    static bool checkAccesses() { return true; }

    // Signs in for a splash page shown with these route arguments and, once
    // the stored session was restored or the guest signed in, starts the
    // local reception. A guest sign-in that fails starts nothing (the page
    // then offers Retry). `done` (optional) learns whether the sign-in step
    // ended well and the reception was started. Never throws.
    static void authenticate(const QVariantMap &routeArguments,
                             std::function<void(bool started)> done = {});

    // Replaces authenticate (tests); an empty runner restores it.
    static void setRunner(Runner runner);
    // Replaces how the reception starts (tests); empty restores
    // CommunicationManager::initReceiver.
    static void setReceiverStarter(std::function<void()> starter);

private:
    static void startReceiver();
};
