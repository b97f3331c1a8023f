/*
 * Validates the camera form and sends the changes to a building's cameras and camera links to the
 * server. Each change checks its input first and reports Invalid without a request when that
 * fails. Otherwise the reply brings the complete new list, which replaces the building's own
 * before the account is saved and the caller's callback runs. The building is held weakly while a
 * request is under way, and its old list stays in place unless the whole reply can be read.
 */
#include "widgets/dialogs/building_settings/camera/camera_editor.h"

#include "classes/snackbar.h"
#include "constants/json.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/camera/camera.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>
#include <QRegularExpression>

namespace camera_editor {
namespace {

// The callback is optional; an empty one is skipped, as calling it would throw.
void finish(const Done &done, Result r)
{
    if (done)
        done(r);
}

// The reply object when its "msg" is "ok"; none otherwise.
std::optional<Json> okReply(const QString &text, const char *what, Result *result)
{
    *result = Result::Failed;
    // The result moves in two steps: an empty or unreadable reply leaves Failed, while a proper
    // object with any msg other than "ok" leaves Refused.
    if (text.isEmpty())
        return std::nullopt;
    std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object()) {
        qWarning().noquote() << what << ": the reply is no JSON object";
        return std::nullopt;
    }
    *result = Result::Refused;
    const auto msg = reply->find("msg");
    // The type is tested before the read, because get<std::string>() throws on any other JSON
    // type.
    if (msg == reply->end() || !msg->is_string() || msg->get<std::string>() != "ok")
        return std::nullopt;
    // The result still says Refused here, so callers may use it only when no reply is returned.
    return reply;
}

// The reply's list under `key`, every entry read; none when one cannot be read.
template <typename T>
std::optional<std::vector<std::shared_ptr<T>>> readList(const Json &reply, const char *key, const char *what)
{
    const auto list = reply.find(key);
    if (list == reply.end() || !list->is_array())
        return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    // All or nothing: one bad row drops the rows already read, so a caller never stores a partial
    // list.
    try {
        for (const Json &j : *list)
            out.push_back(T::fromJson(j));
    } catch (const std::exception &e) {
        qWarning().noquote() << what << ": a row of" << key << "cannot be read:" << e.what();
        return std::nullopt;
    }
    return out;
}

// Run after the links are replaced, so that no camera goes on answering from regions cached under
// the old ones. Null entries in the list are skipped.
void forgetLinkCaches(Building &building)
{
    for (const auto &c : building.cameras)
        if (c)
            c->regionsCache.clear();
}

void applyLinks(Session &session, const std::weak_ptr<Building> &weak, const QString &text, const char *what,
                const Done &done, const std::function<void()> &onSaved = {})
{
    Result result;
    const std::optional<Json> reply = okReply(text, what, &result);
    // The building may have been released while the request ran. The outcome is then Failed,
    // whatever the reply said, as there is nothing to update.
    const std::shared_ptr<Building> building = weak.lock();
    if (!reply || !building)
        return finish(done, building ? result : Result::Failed);
    std::optional<std::vector<std::shared_ptr<CameraRegion>>> links =
        readList<CameraRegion>(*reply, "cameraRegions", what);
    // An "ok" without a readable list counts as Refused too, and the building keeps its links.
    if (!links)
        return finish(done, Result::Refused);
    building->cameraRegions = std::move(*links);
    forgetLinkCaches(*building);
    session.auth().save();
    // Runs only after the new list is stored and saved, and before the caller hears of it.
    if (onSaved)
        onSaved();
    finish(done, Result::Saved);
}

// The counterpart of applyLinks() for the cameras themselves: same order and same outcomes, but it
// replaces only the camera list and leaves cameraRegions as it is.
void applyCameras(Session &session, const std::weak_ptr<Building> &weak, const QString &text, const char *what,
                  const Done &done, const std::function<void()> &onSaved = {})
{
    Result result;
    const std::optional<Json> reply = okReply(text, what, &result);
    const std::shared_ptr<Building> building = weak.lock();
    if (!reply || !building)
        return finish(done, building ? result : Result::Failed);
    std::optional<std::vector<std::shared_ptr<Camera>>> cameras = readList<Camera>(*reply, "cameras", what);
    if (!cameras)
        return finish(done, Result::Refused);
    building->cameras = std::move(*cameras);
    session.auth().save();
    if (onSaved)
        onSaved();
    finish(done, Result::Saved);
}

} // namespace

// Four numbers from 0 to 255 separated by dots. The first lookahead refuses an address starting
// with 0, such as 0.0.0.0. The second refuses a final dot, which the group would otherwise accept
// after the fourth number, as in "192.168.1.1.". "1.2.3" fails because the fourth repeat finds no
// digit.
bool validIp(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^(?!0)(?!.*\.$)((1?\d?\d|25[0-5]|2[0-4]\d)(\.|$)){4}$)"));
    return re.match(text).hasMatch();
}

bool validPort(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    // Five digits at most keep toInt() from overflowing, and signs and spaces are refused. "65536"
    // gets past this and fails the range below; "00080" is accepted as 80.
    if (!digits.match(text).hasMatch())
        return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

// Drops each character outside the allowed set and keeps the order of the rest, so "a b" becomes
// "ab". addCamera() uses it as a test by comparing the result with the input.
QString filterPassword(const QString &typed)
{
    static const QString allowed = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                  "!@#$%^&*)(_+|{}~,.`-/?=");
    QString out;
    for (const QChar c : typed)
        if (allowed.contains(c))
            out.append(c);
    return out;
}

// Maps a field to the key of its message. The checks are independent, so one call reports every
// wrong field, and an empty map means the form can be sent.
std::map<QString, QString> formErrors(const CameraForm &form)
{
    std::map<QString, QString> errors;
    if (form.typeId == 0)
        errors[QStringLiteral("type")] = QStringLiteral("cameraTypeEmpty");
    if (form.name.isEmpty())
        errors[QStringLiteral("name")] = QStringLiteral("cameraNameEmpty");
    if (!validIp(form.ip))
        errors[QStringLiteral("ip")] = QStringLiteral("cameraIpInvalid");
    if (!validPort(form.port))
        errors[QStringLiteral("port")] = QStringLiteral("cameraPortInvalid");
    if (form.username.isEmpty())
        errors[QStringLiteral("username")] = QStringLiteral("cameraUsernameEmpty");
    if (form.password.isEmpty())
        errors[QStringLiteral("password")] = QStringLiteral("cameraPasswordEmpty");
    return errors;
}

// Gives no titles without a type, otherwise exactly two, in parameter order and with empty ones
// kept, so that a position always matches its parameter.
QStringList parameterTitles(const std::optional<CameraType> &type)
{
    QStringList titles;
    if (!type)
        return titles;
    for (const QString &t : {type->title_param_1, type->title_param_2})
        titles << t;
    return titles;
}

QString linkSubtitle(const std::optional<CameraType> &type, const CameraRegion &link)
{
    const QString t1 = type ? type->title_param_1 : QString();
    const QString t2 = type ? type->title_param_2 : QString();
    // The separators stay even when a title is missing: without a type, the values "a" and "b"
    // give " a  b".
    return t1 + ' ' + link.cam_param_1 + ' ' + t2 + ' ' + link.cam_param_2;
}

void addCamera(Session &session, const std::shared_ptr<Building> &building, const CameraForm &form, Done done)
{
    // The form is checked again here, whatever the caller did. A password with a character outside
    // the allowed set is refused rather than silently changed, since the camera would not know the
    // altered one.
    if (!building || !formErrors(form).empty() || filterPassword(form.password) != form.password)
        return finish(done, Result::Invalid);
    Json params = Json::object();
    params["camera_type_id"] = std::to_string(form.typeId);
    params["building_id"] = std::to_string(building->id);
    params["name"] = form.name.toStdString();
    params["ip"] = form.ip.toStdString();
    params["port"] = form.port.toStdString();
    params["username"] = form.username.toStdString();
    params["password"] = form.password.toStdString();
    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, Urls::addCamera, true, std::move(params));
    std::weak_ptr<Building> weak = building;
    // The body, not the address: the password must not reach a URL or a log.
    api->connect([&session, weak, done = std::move(done)](const QString &text) {
        applyCameras(session, weak, text, "camera store", done);
    }, true);
}

void removeCamera(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Camera> &camera,
                  Done done)
{
    if (!building || !camera)
        return finish(done, Result::Invalid);
    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, Urls::removeCamera, true,
                                                         Json{{"id", std::to_string(camera->id)}});
    std::weak_ptr<Building> weak = building;
    api->connect([&session, weak, done = std::move(done)](const QString &text) {
        // The message is passed as the step after saving, so a refused or failed removal shows
        // none from here.
        applyCameras(session, weak, text, "camera removal", done, [&session] {
            session.snackbar().show(session.text("cameraRemoveDevice"), session.text("cameraDone"));
        });
    });
}

void addCameraToRegion(Session &session, const std::shared_ptr<Building> &building,
                       const std::shared_ptr<Camera> &camera, int regionId, const std::optional<QString> &param1,
                       const std::optional<QString> &param2, Done done)
{
    // The region must belong to this building, not merely exist.
    if (!building || !camera || !building->findRegion(regionId))
        return finish(done, Result::Invalid);
    Json params = Json::object();
    params["camera_id"] = std::to_string(camera->id);
    params["region_id"] = std::to_string(regionId);
    // A parameter that was not given goes out as JSON null, which differs from one given as an
    // empty string.
    params["cam_param_1"] = param1 ? Json(param1->toStdString()) : Json(nullptr);
    params["cam_param_2"] = param2 ? Json(param2->toStdString()) : Json(nullptr);
    std::shared_ptr<ApiManager> api =
        ApiManager::create(session, &session, Urls::addCameraToRegion, true, std::move(params));
    std::weak_ptr<Building> weak = building;
    api->connect([&session, weak, done = std::move(done)](const QString &text) {
        applyLinks(session, weak, text, "camera link", done);
    });
}

void removeCameraFromRegion(Session &session, const std::shared_ptr<Building> &building,
                            const std::shared_ptr<CameraRegion> &link, Done done)
{
    // A link whose removal is still under way is refused, so a second press sends no second
    // request.
    if (!building || !link || link->busy)
        return finish(done, Result::Invalid);
    link->busy = true;
    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, Urls::removeCameraFromRegion, true,
                                                         Json{{"id", std::to_string(link->id)}});
    std::weak_ptr<Building> weak = building;
    // The handler holds the link itself, because a successful reply replaces the building's list
    // and could otherwise release it.
    api->connect([&session, weak, link, done = std::move(done)](const QString &text) {
        // Cleared before the reply is judged, so that a refused or failed removal can be tried
        // again.
        link->busy = false;
        applyLinks(session, weak, text, "camera link removal", done, [&session] {
            session.snackbar().show(session.text("cameraRemoveLinkTitle"), session.text("cameraRemoveLinkDone"));
        });
    });
}

} // namespace camera_editor
