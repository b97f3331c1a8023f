/*
 * Sends the alarm panel's password recovery and user changes to the cloud and finds the panel
 * again afterwards. The calls share _post(), which checks the reply with _ok() and, for those that
 * alter the account, synchronises it before reporting success. A synchronisation may replace the
 * account's objects, so callers should keep ids across a call and use findPanel() when it has
 * finished.
 */
#include "services/security_cloud.h"

#include "constants/json.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/items/security/security.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

namespace security_cloud {
namespace {

bool _ok(const QString &text)
{
    // An empty text is treated as no reply and is not parsed. Anything but an object whose "msg"
    // is the string "ok" is a refusal.
    const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text.toStdString());
    if (!reply || !reply->is_object())
        return false;
    const auto msg = reply->find("msg");
    return msg != reply->end() && msg->is_string() && msg->get<std::string>() == "ok";
}

std::string _n(int v) { return std::to_string(v); }

// `synchronizeAfter`: the account is fetched again after "ok".
void _post(Session &session, Urls url, Json params, bool synchronizeAfter, Done done)
{
    Auth *service = &session.auth();
    // The Auth is the context of the call, so the raw pointer captured below is used only by
    // replies that arrive while it exists.
    std::shared_ptr<ApiManager> api = ApiManager::create(session, service, url, true, std::move(params));
    api->connect([synchronizeAfter, service, done = std::move(done)](const QString &text) {
        if (!_ok(text)) {
            if (done)
                done(false);
            return;
        }
        // Nothing in the account has changed for such a call, so success can be reported at once.
        if (!synchronizeAfter) {
            if (done)
                done(true);
            return;
        }
        // A synchronisation handler (tests) reports success only through onDone.
        service->synchronize(
            [done] {
                // Success is reported here and failure in the second callback. That one ignores
                // true, otherwise `done` would run twice after a good synchronisation.
                if (done)
                    done(true);
            },
            [done](bool ok) {
                if (!ok && done)
                    done(false);
            });
    });
}

} // namespace

void requestVerification(Session &session, int buildingId, int securityId, Done done)
{
    // Sent without a synchronisation: asking for a code leaves the account as it is.
    _post(session, Urls::changeSecurityPasswordVerification,
          Json{{"building_id", _n(buildingId)}, {"security_id", _n(securityId)}}, false, std::move(done));
}

void changePassword(Session &session, int buildingId, int securityId, const QString &code, const QString &password, Done done)
{
    _post(session, Urls::changeSecurityPassword,
          Json{{"building_id", _n(buildingId)},
               {"security_id", _n(securityId)},
               {"verification", code.toStdString()},
               {"password", password.toStdString()}},
          true, std::move(done));
}

void addUser(Session &session, int securityId, int userId, const QString &password, Done done)
{
    // Mind the keys: here "id" is the panel and "user_id" the user, while setAdmin() and
    // deleteUser() send the panel as "security_id" and the user as "id".
    _post(session, Urls::addSecurityUser,
          Json{{"id", _n(securityId)}, {"user_id", _n(userId)}, {"password", password.toStdString()}}, true,
          std::move(done));
}

void setAdmin(Session &session, int securityId, int userId, Done done)
{
    _post(session, Urls::setSecurityAdmin, Json{{"security_id", _n(securityId)}, {"id", _n(userId)}}, true, std::move(done));
}

void deleteUser(Session &session, int securityId, int userId, Done done)
{
    _post(session, Urls::deleteSecurityUser, Json{{"security_id", _n(securityId)}, {"id", _n(userId)}}, true,
          std::move(done));
}

std::shared_ptr<Security> findPanel(const Auth &auth, int buildingId, int securityId)
{
    const std::shared_ptr<User> &user = auth.user();
    if (!user)
        return nullptr;
    // Null entries are skipped. The first building with the id settles the search: if the item is
    // missing there, or is no Security, the cast gives null and later buildings are not tried.
    for (const auto &b : user->buildings)
        if (b && b->id == buildingId)
            return std::dynamic_pointer_cast<Security>(b->findItem(securityId));
    return nullptr;
}

} // namespace security_cloud
