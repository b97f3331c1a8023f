/*
 * Turns the users tab's requests into JSON parameters, posts them and reduces each reply to its
 * "msg" for the caller's callback. No state is kept between calls: the two steps of an
 * administrator change are tied together only by the codes the caller passes in. Callbacks are
 * copied into the reply handlers and may be empty, in which case the result is dropped.
 */
#include "widgets/dialogs/building_settings/user_requests.h"

#include "constants/app_config.h"
#include "models/api/api_manager.h"
#include "services/session.h"

#include <QDebug>

namespace {
// Three outcomes stay apart: nullopt for text that is no JSON object, an empty string for an
// object without "msg", and otherwise the message. A value that is not text is dumped, so {"msg":
// 5} gives "5".
std::optional<QString> replyMsg(const QString &text)
{
    std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object())
        return std::nullopt;
    auto msg = reply->find("msg");
    if (msg == reply->end())
        return QString();
    if (msg->is_string())
        return QString::fromStdString(msg->get<std::string>());
    return QString::fromStdString(json::dump(*msg));
}
} // namespace

UserRequests::UserRequests(Session &session, QObject *parent) : QObject(parent), m_session(session) {}

Json UserRequests::addUserParams(const UserGrant &grant, const QString &guestMobile)
{
    Json p = Json::object();
    // A guest level's name is sent twice, here as "guest_name" and below as "name".
    if (grant.guest) {
        p["role"] = "guest";
        p["guest_name"] = grant.name.toStdString();
        p["dynamic_qr"] = "1";
        p["active_mode"] = "active";
        p["token_timeout"] = "15";
    }
    // For a guest the grant's own mobile is ignored and the number passed in is used.
    p["mobile"] = (grant.guest ? guestMobile : grant.mobile).toStdString();
    p["id"] = std::to_string(grant.buildingId);
    if (grant.userId != 0)
        p["user_id"] = std::to_string(grant.userId);
    p["name"] = grant.name.toStdString();
    if (!grant.guest && !grant.code.isEmpty())
        p["code"] = grant.code.toStdString();
    // Rights are sent as the text "true" or not at all; "false" is never sent, so absence is what
    // says a right is withheld.
    if (grant.scene)
        p["scene"] = "true";
    if (grant.sms)
        p["sms"] = "true";
    Json regions = Json::array();
    for (int id : grant.regionIds)
        regions.push_back(id);
    // The list travels as JSON text inside a string, not as a nested array. Without regions the
    // key is still present and holds an empty array.
    p["regions"] = json::dump(regions);
    return p;
}

void UserRequests::addUser(const UserGrant &grant, MsgDone done)
{
    auto api = ApiManager::create(m_session, this, Urls::addUser, true,
                                  addUserParams(grant, m_session.settings().guestMobile));
    api->connect(
        [done](const QString &text) {
            if (done)
                done(replyMsg(text));
        },
        true);
}

void UserRequests::confirmNewAdmin(int buildingId, const QString &code, const QString &newAdminNumber, Done done)
{
    auto api = ApiManager::create(m_session, this, Urls::changeBuildingAdminConfirmation, true,
                                  Json{{"code", code.toStdString()}, {"newAdminNumber", newAdminNumber.toStdString()}});
    // The building id is not among the parameters above; it is handed over as the last argument of
    // this connect.
    api->connect(
        [done](const QString &text) {
            const std::optional<QString> msg = replyMsg(text);
            // Only the message or "no reply" is logged; the codes and the number stay out of the
            // log.
            qInfo().noquote() << "administrator change, first step:" << (msg ? *msg : QStringLiteral("no reply"));
            if (done)
                done(msg == QStringLiteral("ok"));
        },
        true, QString::number(buildingId));
}

void UserRequests::changeAdmin(int buildingId, int userId, const QString &code, const QString &adminCode,
                               const QString &mobile, const QString &name, Done done)
{
    Json p = Json::object();
    if (userId > 0)
        p["user_id"] = std::to_string(userId);
    p["building_id"] = std::to_string(buildingId);
    p["code"] = code.toStdString();
    p["adminCode"] = adminCode.toStdString();
    p["mobile"] = mobile.toStdString();
    p["name"] = name.toStdString();
    auto api = ApiManager::create(m_session, this, Urls::changeBuildingAdmin, true, std::move(p));
    api->connect(
        [done](const QString &text) {
            const std::optional<QString> msg = replyMsg(text);
            qInfo().noquote() << "administrator change:" << (msg ? *msg : QStringLiteral("no reply"));
            // An empty optional never equals "ok", so a failed call, a missing "msg" and a refusal
            // all reach the caller as false.
            if (done)
                done(msg == QStringLiteral("ok"));
        },
        true);
}
