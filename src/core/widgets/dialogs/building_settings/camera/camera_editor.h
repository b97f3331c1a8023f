#pragma once
// The building's cameras as the camera tab and its dialogs change them: the
// add-camera form's checks, adding and removing a camera, linking a camera
// channel to a region and removing a link. Every change goes to the server
// first; on "ok" the building takes the whole list the reply returns and the
// account is stored again. A refused or failed call changes nothing.
//
// A camera's password is a secret: it travels only in the request body
// (never in the address), is never printed, and no view shows it again.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class Building;
class Camera;
class CameraRegion;
class CameraType;
class Session;

namespace camera_editor {

enum class Result { Saved, Refused, Failed, Invalid };
using Done = std::function<void(Result)>;

// Four decimal numbers 0..255 joined by dots, not starting with 0 and not
// ending with a dot ("10.0.0.5"; not "010.0.0.5", "10.0.0.5.", "256.1.1.1").
bool validIp(const QString &text);
// A whole number 1..65535 written in digits only.
bool validPort(const QString &text);
// The password as typed with every character outside the allowed set dropped.
QString filterPassword(const QString &typed);

struct CameraForm
{
    int typeId = 0;
    QString name;
    QString ip;
    QString port;
    QString username;
    QString password;
};
// The text keys of the fields that do not validate, by field name ("type",
// "name", "ip", "port", "username", "password"); empty when all do.
std::map<QString, QString> formErrors(const CameraForm &form);

// The add-to-region form: the parameter fields the camera type asks for
// (their titles; an empty title: no field).
QStringList parameterTitles(const std::optional<CameraType> &type);

// The subtitle of a link row: title 1, its value, title 2, its value.
QString linkSubtitle(const std::optional<CameraType> &type, const CameraRegion &link);

// "camera_type_id", "building_id", "name", "ip", "port", "username",
// "password", in the request body. An invalid form sends nothing.
void addCamera(Session &session, const std::shared_ptr<Building> &building, const CameraForm &form, Done done);
// "id"; the building's cameras become the reply's "cameras".
void removeCamera(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Camera> &camera,
                  Done done);
// "camera_id", "region_id", "cam_param_1", "cam_param_2" (null when the type
// has no such parameter); the links become the reply's "cameraRegions".
void addCameraToRegion(Session &session, const std::shared_ptr<Building> &building,
                       const std::shared_ptr<Camera> &camera, int regionId, const std::optional<QString> &param1,
                       const std::optional<QString> &param2, Done done);
// "id"; the link shows as being removed until the reply.
void removeCameraFromRegion(Session &session, const std::shared_ptr<Building> &building,
                            const std::shared_ptr<CameraRegion> &link, Done done);

} // namespace camera_editor
