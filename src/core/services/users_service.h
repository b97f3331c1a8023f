#pragma once
// Refreshes and removes the users of a building for the user management tabs.

#include <QString>

#include <functional>
#include <optional>

class Auth;

class UsersService
{
public:
    explicit UsersService(Auth &auth) : m_auth(auth) {}

    // "ok" or nullopt.
    using Done = std::function<void(const std::optional<QString> &result)>;
    void refreshUsers(int buildingId, Done done);
    void removeUser(int buildingId, int userId, Done done);

private:
    Auth &m_auth;
};
