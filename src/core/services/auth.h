#pragma once
// The session: the signed-in account and whether this installation runs as a
// wall touch panel. Sign-in, synchronisation and storage come with the
// account session; until then those operations are replaceable handlers.

#include <QString>

#include <functional>
#include <memory>

class User;

class Auth
{
public:
    static Auth &instance();

    const std::shared_ptr<User> &user() const { return m_user; }
    // Also publishes the user's id to the commands (SignedInUser); null signs out.
    void setUser(std::shared_ptr<User> user);

    // This installation runs as a wall touch panel.
    bool isTP = false;

    // Fetches the account from the server; `onDone` runs only after success.
    // Until the session exists this hands over to `synchronizeHandler`.
    void synchronize(std::function<void()> onDone);
    std::function<void(std::function<void()> onDone)> synchronizeHandler;

    // Signs out; until the session exists this hands over to `logoutHandler`.
    void logout();
    std::function<void()> logoutHandler;

    // Replaces the whole page stack with a route ("/dashboard"); the UI sets it.
    void replaceRoute(const QString &route);
    std::function<void(const QString &route)> routeHandler;

    // Back to a fresh session (tests).
    void reset();

private:
    Auth() = default;
    std::shared_ptr<User> m_user;
};
