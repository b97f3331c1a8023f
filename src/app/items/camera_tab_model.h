#pragma once
// The cameras of one building for the camera tab and its dialogs: the
// cameras, each camera's region links, the account's camera catalogue and
// the building's regions as keyed lists; the add-camera form's checks; the
// calls that add and remove cameras and links. Each call ends with
// `finished(kind, result)`, result "saved", "refused", "failed" or "invalid";
// the lists follow the building afterwards.
//
//   CameraTabModel { id: cams; buildingId: 1 }
//   cams.cameras (cameraId, name), cams.linksOf(cameraId) (linkId, regionName, subtitle, removing)
//   cams.types (typeId, name, picture), cams.regions (regionId, name)
//   cams.fieldError("ip", text) -> text key or "", cams.filterPassword(text)
//   cams.addCamera(typeId, name, ip, port, username, password), cams.removeCamera(id),
//   cams.addLink(cameraId, regionId, param1, param2), cams.removeLink(linkId)

#include "items/building_bound.h"
#include "widgets/keyed_list_model.h"

#include <QHash>
#include <functional>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Camera;
class Session;

class CameraTabModel : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *cameras READ cameras CONSTANT)
    Q_PROPERTY(KeyedListModel *types READ types CONSTANT)
    Q_PROPERTY(KeyedListModel *regions READ regions CONSTANT)
    Q_PROPERTY(int busy READ busy NOTIFY busyChanged)

public:
    explicit CameraTabModel(QObject *parent = nullptr);
    CameraTabModel(Session &session, QObject *parent = nullptr);

    KeyedListModel *cameras() { return &m_cameras; }
    KeyedListModel *types() { return &m_types; }
    KeyedListModel *regions() { return &m_regions; }
    // Calls under way.
    int busy() const { return m_busy; }

    Q_INVOKABLE KeyedListModel *linksOf(int cameraId);
    // The camera type's two parameter titles ("" where the type has none).
    Q_INVOKABLE QString paramTitle(int cameraId, int which);

    // The first camera link of a region the user may see (0: none) and the
    // name of that link's camera: the region dialog's way to a camera.
    Q_INVOKABLE int regionLink(int regionId) const;
    Q_INVOKABLE QString linkCameraName(int linkId) const;
    // The picture of that camera's kind ("DVR", "NVR", else "Cctv"): the
    // panel shows it where a player would draw, the cloud giving no still.
    Q_INVOKABLE QString linkCameraPicture(int linkId) const;

    // The text key of a field's message, "" when it is valid. Fields: "type"
    // (the text is the type id), "name", "ip", "port", "username", "password".
    Q_INVOKABLE QString fieldError(const QString &field, const QString &text) const;
    Q_INVOKABLE QString filterPassword(const QString &typed) const;

    Q_INVOKABLE void addCamera(int typeId, const QString &name, const QString &ip, const QString &port,
                               const QString &username, const QString &password);
    Q_INVOKABLE void removeCamera(int cameraId);
    // An empty parameter title sends no value for that parameter.
    Q_INVOKABLE void addLink(int cameraId, int regionId, const QString &param1, const QString &param2);
    Q_INVOKABLE void removeLink(int linkId);
    Q_INVOKABLE void reload();

signals:
    void busyChanged();
    void finished(const QString &kind, const QString &result);

private:
    void buildingIdSet() override;
    std::shared_ptr<Camera> camera(int cameraId) const;
    std::shared_ptr<Camera> cameraOfLink(int linkId) const;
    void fillLinks(int cameraId, KeyedListModel &model) const;
    std::function<void(int)> ender(const QString &kind);

    int m_busy = 0;
    KeyedListModel m_cameras;
    KeyedListModel m_types;
    KeyedListModel m_regions;
    QHash<int, KeyedListModel *> m_linksOf;
};
