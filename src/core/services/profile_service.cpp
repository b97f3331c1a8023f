/*
 * Changes the signed-in account's name, e-mail address and verification state, on the server first
 * and locally afterwards. Each public function gives _call() the query values and a small function
 * that edits the User. _call() sends through _send(), judges the reply with _ok(), and edits and
 * stores the account only when that succeeds.
 */
#include "services/profile_service.h"

#include "models/api/api_manager.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <memory>

namespace ProfileService {

namespace {

void _send(Session &session, Urls url, const Json &params, std::function<void(const QString &)> reply)
{
    // Calls given to the session take precedence; otherwise the REST client is used, with the
    // session's Auth as its context.
    if (ProfileCalls *calls = session.profileCalls()) {
        calls->send(url, params, std::move(reply));
        return;
    }
    auto api = ApiManager::create(session, &session.auth(), url, true, params);
    api->connect(std::move(reply));
}

bool _ok(const QString &reply)
{
    const std::optional<Json> j = json::parse(reply);
    // Text that does not parse, a JSON value that is no object, and a "msg" that is missing or no
    // string all count as failure: {"msg":"ok"} passes, {"msg":1} does not.
    if (!j || !j->is_object())
        return false;
    const auto msg = j->find("msg");
    return msg != j->end() && msg->is_string() && msg->get<std::string>() == "ok";
}

// Applies the change to the account the call was made for, if it is still
// the signed-in one, and stores it.
void _call(Session &session, Urls url, const Json &params, std::function<void(User &)> apply, Done done)
{
    Auth *service = &session.auth();
    // Held weakly so that a pending call does not keep a signed-out account alive.
    std::weak_ptr<User> account = service->user();
    _send(session, url, params, [account, service, apply = std::move(apply), done = std::move(done)](const QString &reply) {
        const std::shared_ptr<User> me = account.lock();
        // The old User may still be alive after somebody else signed in, hence the comparison. In
        // that case nothing is applied and `done` gets false, even if the server said "ok".
        const bool ok = _ok(reply) && me && me == service->user();
        if (ok) {
            // The edit precedes save(), so what is stored already contains it.
            apply(*me);
            service->save();
        }
        if (done)
            done(ok);
    });
}

} // namespace

void editName(Session &session, const QString &name, Done done)
{
    _call(session, Urls::editProfile, Json{{"name", name.toStdString()}},
          [name](User &me) { me.name = name; }, std::move(done));
}

void registerEmail(Session &session, const QString &email, Done done)
{
    _call(session, Urls::editProfile, Json{{"sendVerification", "1"}, {"email", email.toStdString()}},
          [email](User &me) {
              me.email = email;
              me.email_verified = 0; // the new address waits for its code
          }, std::move(done));
}

void verifyEmail(Session &session, const QString &code, Done done)
{
    _call(session, Urls::verifyEmail, Json{{"code", code.toStdString()}},
          [](User &me) { me.email_verified = 1; }, std::move(done));
}

} // namespace ProfileService
