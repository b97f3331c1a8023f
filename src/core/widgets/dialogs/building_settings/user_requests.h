#pragma once
// The server calls of the users tab and the create-user dialog: adding a
// user (or a guest access level) with its rights and regions, and handing
// the building's administration to another person with two SMS codes.
// Codes travel in the request body, never in the address, and no reply body
// of these calls is printed.

#include "constants/json.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Session;

// What the create-user dialog sends for one person or guest access level.
struct UserGrant
{
    int buildingId = 0;
    int userId = 0;       // 0: a new account
    QString mobile;
    QString name;         // the user's name, or the guest access level's
    QString code;         // the SMS code of the add flow; never one from the users list
    bool guest = false;
    bool scene = true;
    bool sms = true;
    std::vector<int> regionIds;
};

class UserRequests : public QObject
{
    Q_OBJECT
public:
    explicit UserRequests(Session &session, QObject *parent = nullptr);

    // The parameters of the addUser call, in the server's order. A right not
    // granted is left out; a guest access level carries no code.
    static Json addUserParams(const UserGrant &grant, const QString &guestMobile);

    // The reply's "msg" ("ok", "existing", ...); nullopt when the call failed
    // or the reply was not a JSON object.
    using MsgDone = std::function<void(const std::optional<QString> &msg)>;
    void addUser(const UserGrant &grant, MsgDone done);

    // First step of the administrator change: the new administrator's code.
    // True once the server answered "ok" (it then sends the current
    // administrator a code).
    using Done = std::function<void(bool ok)>;
    void confirmNewAdmin(int buildingId, const QString &code, const QString &newAdminNumber, Done done);
    // Second step; userId is left out when not above 0.
    void changeAdmin(int buildingId, int userId, const QString &code, const QString &adminCode,
                     const QString &mobile, const QString &name, Done done);

private:
    Session &m_session;
};
