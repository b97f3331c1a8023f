#pragma once
// The building's own requests of the settings' general tab: the support
// staff's access time (asked, granted in two steps with an SMS code,
// cancelled through the main board and then the server), the building's
// name, and the restart of the whole installation. The local building
// changes only after the server said "ok" (the cancellation also only after
// the main board confirmed it); the account is not stored.

#include <QObject>
#include <QString>

#include <memory>

class Building;
class Session;

class SupportAccess : public QObject
{
    Q_OBJECT
public:
    SupportAccess(Session &session, int buildingId, QObject *parent = nullptr);

    int buildingId() const { return m_buildingId; }
    std::shared_ptr<Building> building() const;

    // Asks the server how many minutes the support staff have left.
    void refresh();
    // Without a code the server sends one by SMS (codeAsked follows); with
    // the code the access is granted for `minutes`. The code travels in the
    // request body, never in the address.
    void request(int minutes, const QString &code = {});
    // Sends the cancellation to the main board; once that board answers with
    // result 0 (once, for this request) the server is told. False, with
    // nothing sent, without a main board.
    bool cancel();
    // Restarts every board of the installation through the main board; false
    // without one.
    bool restart();
    // False, with nothing sent, for an empty name.
    bool rename(const QString &name);

signals:
    // The minutes or the name changed on the building.
    void changed();
    // The server sent the confirmation code for this duration.
    void codeAsked(int minutes);
    void renamed(const QString &name);
    // The main board refused the cancellation: the access stays.
    void cancelRefused();

private:
    Session &m_session;
    int m_buildingId = 0;
    // The continuation of this tab's last cancellation: a new one replaces it.
    std::shared_ptr<QMetaObject::Connection> m_pending;
};
