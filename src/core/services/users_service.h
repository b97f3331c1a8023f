#pragma once
// Refreshes and removes the users of a building for the user management tabs.

#include <QString>

#include <functional>
#include <optional>

class Auth;
class Session;

// The answers go with the session that asked.
class UsersService
{
public:
    UsersService(Auth &auth, Session &session) : m_auth(auth), m_session(session) {}

    // "ok" or nullopt.
    using Done = std::function<void(const std::optional<QString> &result)>;
    void refreshUsers(int buildingId, Done done);
    void removeUser(int buildingId, int userId, Done done);

private:
    Auth &m_auth;
    Session &m_session;
};
