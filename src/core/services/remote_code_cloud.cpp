#include "services/remote_code_cloud.h"

#include "models/api/api_manager.h"
#include "models/items/universal_remote/remotes/ur_remote.h"

namespace remote_code_cloud {
namespace {

void _remoteCodeCall(Urls url, Json params, bool body, const QString &suffix,
                     std::function<void(const QString &text)> done)
{
    std::shared_ptr<ApiManager> api = ApiManager::create(url, true, std::move(params));
    api->connect(std::move(done), body, suffix);
}

void _remoteCodeRead(Urls url, Json params, ReplyDone done)
{
    _remoteCodeCall(url, std::move(params), false, {}, [done = std::move(done)](const QString &text) {
        Json reply;
        const Outcome outcome = outcomeOf(text, &reply);
        if (done)
            done(outcome, reply);
    });
}

void _remoteCodeChange(Urls url, Json params, bool body, const QString &suffix, Done done)
{
    _remoteCodeCall(url, std::move(params), body, suffix, [done = std::move(done)](const QString &text) {
        if (done)
            done(outcomeOf(text) == Outcome::Ok);
    });
}

std::string _remoteCodeDecimal(int v) { return std::to_string(v); }

} // namespace

Outcome outcomeOf(const QString &text, Json *reply)
{
    const std::optional<Json> parsed = text.isEmpty() ? std::nullopt : json::parse(text);
    if (!parsed || !parsed->is_object())
        return Outcome::Failed;
    if (reply)
        *reply = *parsed;
    const auto msg = parsed->find("msg");
    return msg != parsed->end() && msg->is_string() && msg->get<std::string>() == "ok" ? Outcome::Ok
                                                                                       : Outcome::Refused;
}

Json framesQuery(int brandId, bool airConditioner)
{
    Json q = Json::object();
    q["brand_id"] = _remoteCodeDecimal(brandId);
    q["power_off"] = urremote::acOffName().toStdString();
    if (airConditioner)
        q["power_on"] = urremote::acStateName(false, ACMode::Cool, ACFan::Auto, 16).toStdString();
    return q;
}

QString frameSuffix(int brandId, int frameId)
{
    QString s = QString::number(brandId);
    if (frameId > 0)
        s += QLatin1Char('/') + QString::number(frameId);
    return s;
}

void getDevices(ReplyDone done) { _remoteCodeRead(Urls::getIRDevices, Json::object(), std::move(done)); }

void getBrands(int deviceId, ReplyDone done)
{
    _remoteCodeRead(Urls::getIRBrands, Json{{"device_id", _remoteCodeDecimal(deviceId)}}, std::move(done));
}

void getFrames(int brandId, bool airConditioner, ReplyDone done)
{
    _remoteCodeRead(Urls::getIRFrames, framesQuery(brandId, airConditioner), std::move(done));
}

void getButtons(int frameId, ReplyDone done)
{
    _remoteCodeRead(Urls::getIRButtons, Json{{"frame_id", _remoteCodeDecimal(frameId)}}, std::move(done));
}

void setBrand(const QString &name, int brandId, Done done)
{
    _remoteCodeChange(Urls::setIRBrand, Json{{"name", name.toStdString()}}, false,
                      brandId > 0 ? QString::number(brandId) : QString(), std::move(done));
}

void setFrame(int brandId, int frameId, const QString &name, Done done)
{
    _remoteCodeChange(Urls::setIRFrame, Json{{"name", name.toStdString()}}, false, frameSuffix(brandId, frameId),
                      std::move(done));
}

void setEditingAccess(int frameId, bool active, Done done)
{
    _remoteCodeChange(active ? Urls::activeIREditingAccess : Urls::inactiveIREditingAccess, Json::object(), false,
                      QString::number(frameId), std::move(done));
}

void setButtons(int frameId, const Json &body, Done done)
{
    _remoteCodeChange(Urls::setIRButtons, body, true, QString::number(frameId), std::move(done));
}

} // namespace remote_code_cloud
