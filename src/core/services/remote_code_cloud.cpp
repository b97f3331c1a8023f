/*
 * Builds the calls to the remote-code database and interprets their replies. Reads go through
 * _remoteCodeRead(), which hands over the outcome together with the JSON; edits go through
 * _remoteCodeChange(), which reduces it to saved or not saved. Both send through _remoteCodeCall()
 * and judge the text with outcomeOf(), so one rule decides what counts as success.
 */
#include "services/remote_code_cloud.h"

#include "models/api/api_manager.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

namespace remote_code_cloud {
namespace {

// `body` and `suffix` go to connect() rather than create(): the first tells whether the parameters
// travel as a JSON body, the second is what follows the address in the path.
void _remoteCodeCall(AccountServices &account, const QObject *context, Urls url, Json params, bool body,
                     const QString &suffix, std::function<void(const QString &text)> done)
{
    std::shared_ptr<ApiManager> api = ApiManager::create(account, context, url, true, std::move(params));
    api->connect(std::move(done), body, suffix);
}

void _remoteCodeRead(AccountServices &account, const QObject *context, Urls url, Json params, ReplyDone done)
{
    _remoteCodeCall(account, context, url, std::move(params), false, {}, [done = std::move(done)](const QString &text) {
        // Stays a null JSON value when the outcome is Failed, so a caller has to check the outcome
        // before it looks for keys.
        Json reply;
        const Outcome outcome = outcomeOf(text, &reply);
        if (done)
            done(outcome, reply);
    });
}

void _remoteCodeChange(AccountServices &account, const QObject *context, Urls url, Json params, bool body, const QString &suffix, Done done)
{
    _remoteCodeCall(account, context, url, std::move(params), body, suffix, [done = std::move(done)](const QString &text) {
        // Failed and Refused both become false here; a caller that must tell them apart needs a
        // read call.
        if (done)
            done(outcomeOf(text) == Outcome::Ok);
    });
}

std::string _remoteCodeDecimal(int v) { return std::to_string(v); }

} // namespace

Outcome outcomeOf(const QString &text, Json *reply)
{
    // An empty text is never parsed. The outcomes by example: "" or [1] is Failed, {"msg":"no"} or
    // {} is Refused, {"msg":"ok"} is Ok.
    const std::optional<Json> parsed = text.isEmpty() ? std::nullopt : json::parse(text);
    if (!parsed || !parsed->is_object())
        return Outcome::Failed;
    // Copied before "msg" is checked, so a refused reply also reaches the caller with its content.
    // On Failed, *reply is left untouched.
    if (reply)
        *reply = *parsed;
    const auto msg = parsed->find("msg");
    return msg != parsed->end() && msg->is_string() && msg->get<std::string>() == "ok" ? Outcome::Ok
                                                                                       : Outcome::Refused;
}

Json framesQuery(int brandId, bool airConditioner)
{
    Json q = Json::object();
    // Ids travel as decimal strings, not JSON numbers: brand 12 is sent as "12".
    q["brand_id"] = _remoteCodeDecimal(brandId);
    q["power_off"] = urremote::acOffName().toStdString();
    // The two names come from urremote, the same helpers that name the states of a remote, so a
    // change of naming there also changes this query.
    if (airConditioner)
        q["power_on"] = urremote::acStateName(false, ACMode::Cool, ACFan::Auto, 16).toStdString();
    return q;
}

QString frameSuffix(int brandId, int frameId)
{
    // Brand 12 with frame 5 gives "12/5"; with frame 0 or a negative one it gives "12", the form
    // that adds a frame.
    QString s = QString::number(brandId);
    if (frameId > 0)
        s += QLatin1Char('/') + QString::number(frameId);
    return s;
}

void getDevices(AccountServices &account, const QObject *context, ReplyDone done)
{
    _remoteCodeRead(account, context, Urls::getIRDevices, Json::object(), std::move(done));
}

void getBrands(AccountServices &account, const QObject *context, int deviceId, ReplyDone done)
{
    _remoteCodeRead(account, context, Urls::getIRBrands, Json{{"device_id", _remoteCodeDecimal(deviceId)}}, std::move(done));
}

void getFrames(AccountServices &account, const QObject *context, int brandId, bool airConditioner, ReplyDone done)
{
    _remoteCodeRead(account, context, Urls::getIRFrames, framesQuery(brandId, airConditioner), std::move(done));
}

void getButtons(AccountServices &account, const QObject *context, int frameId, ReplyDone done)
{
    _remoteCodeRead(account, context, Urls::getIRButtons, Json{{"frame_id", _remoteCodeDecimal(frameId)}}, std::move(done));
}

void setBrand(AccountServices &account, const QObject *context, const QString &name, int brandId, Done done)
{
    // An empty suffix means a new brand. The name goes into the query in both cases.
    _remoteCodeChange(account, context, Urls::setIRBrand, Json{{"name", name.toStdString()}}, false,
                      brandId > 0 ? QString::number(brandId) : QString(), std::move(done));
}

void setFrame(AccountServices &account, const QObject *context, int brandId, int frameId, const QString &name, Done done)
{
    _remoteCodeChange(account, context, Urls::setIRFrame, Json{{"name", name.toStdString()}}, false, frameSuffix(brandId, frameId),
                      std::move(done));
}

void setEditingAccess(AccountServices &account, const QObject *context, int frameId, bool active, Done done)
{
    // The wanted state is carried by the choice of address alone; the query is empty and the frame
    // id is in the path.
    _remoteCodeChange(account, context, active ? Urls::activeIREditingAccess : Urls::inactiveIREditingAccess, Json::object(), false,
                      QString::number(frameId), std::move(done));
}

void setButtons(AccountServices &account, const QObject *context, int frameId, const Json &body, Done done)
{
    // The one call here with `body` set to true: the button records go out as the request's JSON
    // body, the frame id as path suffix.
    _remoteCodeChange(account, context, Urls::setIRButtons, body, true, QString::number(frameId), std::move(done));
}

} // namespace remote_code_cloud
