#pragma once
// Refreshes and removes the users of a building for the user management tabs.

#include <QString>

#include <functional>
#include <optional>

class UsersService
{
public:
    static UsersService &instance();

    // "ok" or nullopt.
    using Done = std::function<void(const std::optional<QString> &result)>;
    void refreshUsers(int buildingId, Done done);
    void removeUser(int buildingId, int userId, Done done);

private:
    friend class Session;
    UsersService() = default;
};
