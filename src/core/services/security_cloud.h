#pragma once
// The alarm panel's calls to the cloud: the verification code and the new
// password of the recovery, and the panel's alarm users. The password and the
// code travel as query values (the server's contract); ApiManager never
// prints an address or a value, and neither does anything here.

#include <QString>

#include <functional>
#include <memory>

class Auth;
class Building;
class Security;
class Session;

namespace security_cloud {

// ok: the reply was JSON with "msg" "ok". A reply after the session has gone
// is dropped.
using Done = std::function<void(bool ok)>;

// "building_id", "security_id".
void requestVerification(Session &session, int buildingId, int securityId, Done done);
// "building_id", "security_id", "verification", "password". On "ok" the
// session's account is synchronised before `done(true)` (false when that fails).
void changePassword(Session &session, int buildingId, int securityId, const QString &code, const QString &password, Done done);

// Alarm users. On "ok" the session's account is synchronised; `done(true)` follows the
// synchronisation (then the caller looks its building and panel up again).
// `done(false)` on any refusal; the local model is never changed here.
void addUser(Session &session, int securityId, int userId, const QString &password, Done done);
void setAdmin(Session &session, int securityId, int userId, Done done);
void deleteUser(Session &session, int securityId, int userId, Done done);

// After a synchronisation: the panel of that id in the building of that id
// of the account `auth` has signed in; null when either is gone.
std::shared_ptr<Security> findPanel(const Auth &auth, int buildingId, int securityId);

} // namespace security_cloud
