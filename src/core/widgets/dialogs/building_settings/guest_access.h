#pragma once
// Guests of a building: named access levels that visitors enter through a
// link shown as a QR code. GuestList loads and saves the records (kept as
// the server's maps); GuestLink follows one guest's link and sessions: a new
// code on opening for a dynamic guest, every 170 s on the session's clock and
// whenever the server pushes one for this guest over the broker.

#include "constants/json.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Session;

class GuestList : public QObject
{
    Q_OBJECT
public:
    GuestList(Session &session, int buildingId, QObject *parent = nullptr);

    int buildingId() const { return m_buildingId; }
    const std::vector<Json> &guests() const { return m_guests; }
    // The record of the guest with this "id", or null.
    Json *guest(int id);

    // Shows these records until the next reload (the gallery's drawings).
    void show(std::vector<Json> guests)
    {
        m_guests = std::move(guests);
        emit changed();
    }
    // Replaces the list by the map entries of the reply's "users"; a failed
    // or unreadable reply keeps it.
    void refresh();
    // The user removal; on "ok" the list is reloaded. done(ok).
    void remove(int guestId, std::function<void(bool ok)> done = {});

    // The save parameters of a guest record, in the server's order. A key
    // the record lacks is left out rather than sent as the text "null".
    static Json saveParams(int buildingId, const Json &guest);
    // Saves the record; done gets the reply's "msg", nullopt on failure.
    void save(const Json &guest, std::function<void(const std::optional<QString> &msg)> done);

signals:
    void changed();

private:
    Session &m_session;
    int m_buildingId = 0;
    std::vector<Json> m_guests;
};

class GuestLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRenewMs = 170000;

    GuestLink(Session &session, const Json &guest, QObject *parent = nullptr);
    ~GuestLink() override;

    bool dynamic() const { return m_dynamic; }
    int buildingUserId() const { return m_buildingUserId; }
    QString link() const { return m_link; }
    const std::vector<Json> &sessions() const { return m_sessions; }

    // The opening: the code (a new one for a dynamic guest), the sessions,
    // the renewal and the broker push.
    void start();
    void getCode(bool newCode);
    void getSessions();
    void removeSession(const QString &id);
    void clearSessions();
    // What a push of the broker does (building-user id, link id).
    void pushed(int buildingUserId, const QString &uuid);

signals:
    void linkChanged();
    void sessionsChanged();

private:
    void armRenewal();
    QString base() const;

    Session &m_session;
    bool m_dynamic = false;
    int m_buildingUserId = 0;
    QString m_link;
    std::vector<Json> m_sessions;
    bool m_started = false;
    QMetaObject::Connection m_push;
};
