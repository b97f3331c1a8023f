#pragma once
// The signed-in account's own details, changed on the server first: the
// name, a new e-mail address (the server mails a code) and that code. The
// local account changes, and is stored, only when the reply's "msg" is "ok";
// any other reply leaves it as it was (ApiManager has shown why).
//
//   ProfileService::editName(session, "Sara", [](bool ok) { ... });
//   ProfileService::registerEmail(session, "a@example.com", [](bool ok) { if (ok) askForTheCode(); });
//   ProfileService::verifyEmail(session, "12345", [](bool ok) { ... });

#include "constants/json.h"
#include "models/api/urls.h"

#include <QString>

#include <functional>

class Session;

// How the profile calls reach the cloud: the REST client, unless the session
// is given another (a test's recorder).
class ProfileCalls
{
public:
    virtual ~ProfileCalls() = default;
    // POSTs `params` to `url`; `reply` gets the reply text ("" on failure).
    virtual void send(Urls url, const Json &params, std::function<void(const QString &reply)> reply) = 0;
};

namespace ProfileService {

using Done = std::function<void(bool ok)>;

// Each changes the account the session has signed in, if it still has when
// the reply comes; a reply after the session has gone is dropped. They reach
// the cloud through the session's profile calls when it has been given some.
void editName(Session &session, const QString &name, Done done = {});
void registerEmail(Session &session, const QString &email, Done done = {});
void verifyEmail(Session &session, const QString &code, Done done = {});

} // namespace ProfileService
