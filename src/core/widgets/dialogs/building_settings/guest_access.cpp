/*
 * Exchanges guest records, guest links and sessions with the server as JSON. In GuestList a
 * refresh replaces the whole list, a successful removal triggers a refresh, and a save sends the
 * record without touching the list. In GuestLink, start fetches the code and the sessions once,
 * then keeps a dynamic guest's link current by a repeating timer and broker pushes; both paths end
 * in m_link and linkChanged. Removing or clearing sessions does not edit the local list but reads
 * it again from the server.
 */
#include "widgets/dialogs/building_settings/guest_access.h"

#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"
#include "services/users_service.h"

#include <QDebug>

namespace {
// Arrays, plain texts and numbers are rejected along with unparsable text, so callers can look up
// keys without checking the type again.
std::optional<Json> objectReply(const QString &text)
{
    std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object())
        return std::nullopt;
    return reply;
}

// Accepts numbers and number texts alike: 12 and "12" both give 12. A missing key, another type or
// a text such as "abc" gives 0, which callers can't tell from a real 0.
int intOf(const Json &record, const char *key)
{
    auto v = record.find(key);
    if (v == record.end())
        return 0;
    if (v->is_number_integer())
        return v->get<int>();
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>()).toInt();
    return 0;
}

// A value's text form: texts as they are, numbers in decimal, anything else
// as its JSON text.
std::string textOf(const Json &v)
{
    if (v.is_string())
        return v.get<std::string>();
    return json::dump(v);
}
} // namespace

GuestList::GuestList(Session &session, int buildingId, QObject *parent)
    : QObject(parent), m_session(session), m_buildingId(buildingId)
{
}

Json *GuestList::guest(int id)
{
    // Compares through intOf, so an "id" of "7" matches 7, and a record without an id matches 0.
    // The pointer leads into m_guests and dangles once refresh or show replaces the list.
    for (Json &g : m_guests)
        if (intOf(g, "id") == id)
            return &g;
    return nullptr;
}

void GuestList::refresh()
{
    auto api = ApiManager::create(m_session, this, Urls::getUsers, true,
                                  Json{{"mode", "guest"}, {"id", std::to_string(m_buildingId)}});
    api->connect([this](const QString &text) {
        std::optional<Json> reply = objectReply(text);
        if (!reply) {
            qInfo().noquote() << "guest list: no readable reply";
            return;
        }
        // Collected aside and moved in at the end. A readable object without a "users" array
        // therefore empties the list, unlike an unreadable reply, which returned above.
        std::vector<Json> guests;
        auto users = reply->find("users");
        if (users != reply->end() && users->is_array())
            for (const Json &u : *users)
                if (u.is_object())
                    guests.push_back(u);
        m_guests = std::move(guests);
        emit changed();
    });
}

void GuestList::remove(int guestId, std::function<void(bool ok)> done)
{
    m_session.users().removeUser(m_buildingId, guestId, [this, done](const std::optional<QString> &result) {
        // An empty optional is unequal to "ok", so a failed call counts as not removed.
        const bool ok = result == QStringLiteral("ok");
        if (ok)
            refresh();
        // Called with the outcome of the removal alone; whether the reload succeeds is not
        // reported here.
        if (done)
            done(ok);
    });
}

Json GuestList::saveParams(int buildingId, const Json &guest)
{
    Json p = Json::object();
    p["role"] = "guest";
    // Copies one value under the server's key as text, so 3 goes out as "3" and true as "true".
    // Absent and null values are skipped.
    auto copy = [&](const char *to, const char *from) {
        auto v = guest.find(from);
        if (v != guest.end() && !v->is_null())
            p[to] = textOf(*v);
    };
    copy("guest_name", "name");
    copy("dynamic_qr", "dynamic_qr");
    copy("active_mode", "active_mode");
    copy("token_timeout", "token_timeout");
    copy("mobile", "mobile");
    // In the request "id" is the building's; the guest's own "id" travels as "user_id". Swapping
    // the two would address the wrong record.
    p["id"] = std::to_string(buildingId);
    copy("user_id", "id");
    for (const char *key : {"remote", "music", "security", "internet", "scene", "log", "sms"})
        copy(key, key);
    auto regions = guest.find("regions");
    if (regions != guest.end() && !regions->is_null())
        p["regions"] = json::dump(*regions);
    copy("building_user_id", "building_user_id");
    return p;
}

void GuestList::save(const Json &guest, std::function<void(const std::optional<QString> &msg)> done)
{
    auto api = ApiManager::create(m_session, this, Urls::addUser, true, saveParams(m_buildingId, guest));
    api->connect([done](const QString &text) {
        std::optional<Json> reply = objectReply(text);
        std::optional<QString> msg;
        if (reply) {
            auto m = reply->find("msg");
            // A readable reply without a text "msg" gives an empty string, which keeps nullopt for
            // replies that are no JSON object.
            msg = m != reply->end() && m->is_string() ? QString::fromStdString(m->get<std::string>()) : QString();
        }
        if (done)
            done(msg);
    });
}

// Only these two values are taken from the record, so later changes to it don't reach this object.
// The guest is dynamic when "dynamic_qr" is 1 or "1".
GuestLink::GuestLink(Session &session, const Json &guest, QObject *parent)
    : QObject(parent), m_session(session), m_dynamic(intOf(guest, "dynamic_qr") == 1),
      m_buildingUserId(intOf(guest, "building_user_id"))
{
}

// m_push is still a default connection when start found no broker; disconnecting that does
// nothing.
GuestLink::~GuestLink() { QObject::disconnect(m_push); }

QString GuestLink::base() const { return m_session.settings().webApplication; }

void GuestLink::start()
{
    // A second call would start a second renewal chain and connect the push twice.
    if (m_started)
        return;
    m_started = true;
    getCode(m_dynamic);
    getSessions();
    if (m_dynamic)
        armRenewal();
    // The cast gives null when there is no server or it is of another type; the link then lives on
    // requests alone.
    if (auto *broker = dynamic_cast<MQTTServer *>(m_session.links().mqttServer()))
        m_push = connect(broker, &MQTTServer::newQrCode, this, &GuestLink::pushed);
}

void GuestLink::armRenewal()
{
    // Each run arms the next, so new codes are asked for after about 170, 340 and 510 seconds. The
    // first code comes from start, not from here.
    m_session.clock().after(kRenewMs, this, [this] {
        getCode(true);
        armRenewal();
    });
}

void GuestLink::pushed(int buildingUserId, const QString &uuid)
{
    // The broker's signal is not specific to this guest, so other guests' codes are dropped here,
    // and a guest with a fixed code ignores pushes altogether.
    if (!m_dynamic || buildingUserId != m_buildingUserId)
        return;
    QString address = base();
    // All trailing slashes are cut so that exactly one stands before the query, however the
    // setting is written.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    m_link = address + QStringLiteral("/?guest=") + uuid;
    emit linkChanged();
}

void GuestLink::getCode(bool newCode)
{
    auto api = ApiManager::create(m_session, this, Urls::getQrCode, true,
                                  Json{{"newQrCode", newCode ? "1" : "0"},
                                       {"building_user_id", std::to_string(m_buildingUserId)}});
    api->connect([this](const QString &text) {
        std::optional<Json> reply = objectReply(text);
        if (!reply)
            return;
        auto uuid = reply->find("uuid");
        // Without a usable code the previous link stays and no signal is sent.
        if (uuid == reply->end() || uuid->is_null())
            return;
        m_link = base() + QStringLiteral("?guest=") + QString::fromStdString(textOf(*uuid));
        emit linkChanged();
    });
}

void GuestLink::getSessions()
{
    auto api = ApiManager::create(m_session, this, Urls::getActiveSessions, true,
                                  Json{{"building_user_id", std::to_string(m_buildingUserId)}});
    api->connect([this](const QString &text) {
        std::optional<Json> reply = objectReply(text);
        if (!reply)
            return;
        auto list = reply->find("session");
        // A reply without a "session" array keeps the present list; an empty array clears it.
        if (list == reply->end() || !list->is_array())
            return;
        std::vector<Json> sessions;
        for (const Json &s : *list)
            if (s.is_object())
                sessions.push_back(s);
        m_sessions = std::move(sessions);
        emit sessionsChanged();
    });
}

void GuestLink::removeSession(const QString &id)
{
    auto api = ApiManager::create(m_session, this, Urls::removeSession, true, Json{{"id", id.toStdString()}});
    api->connect([this](const QString &text) {
        // Any parsable JSON counts as an answer, whatever it says; the reload then shows what the
        // server really holds.
        if (json::parse(text))
            getSessions();
    });
}

void GuestLink::clearSessions()
{
    auto api = ApiManager::create(m_session, this, Urls::clearSessions, true,
                                  Json{{"building_user_id", std::to_string(m_buildingUserId)}});
    api->connect([this](const QString &text) {
        if (json::parse(text))
            getSessions();
    });
}
