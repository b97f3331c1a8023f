/*
 * Turns one building's cameras, regions and camera types into keyed rows for QML, and passes the
 * user's changes on to camera_editor. Everything shown is rebuilt in reload(), which runs when the
 * building id changes, when a call ends and on request from QML. Link lists are made per camera
 * the first time linksOf() is asked and are refilled by each later reload(). Each change first
 * takes a callback from ender(), which raises the busy count; the callback lowers it, reloads and
 * reports the result.
 */
#include "items/camera_tab_model.h"
#include "toolkit/view_session.h"

#include "models/building.h"
#include "models/camera/camera.h"
#include "models/region.h"
#include "models/user.h"
#include "services/session.h"
#include "widgets/dialogs/building_settings/camera/camera_editor.h"

#include <QPointer>

namespace {

QString resultText(camera_editor::Result r)
{
    switch (r) {
    case camera_editor::Result::Saved: return QStringLiteral("saved");
    case camera_editor::Result::Refused: return QStringLiteral("refused");
    case camera_editor::Result::Failed: return QStringLiteral("failed");
    case camera_editor::Result::Invalid: return QStringLiteral("invalid");
    }
    // ender() casts a plain int to the enum, so a value outside the enumerators can reach this
    // line and reads as "failed".
    return QStringLiteral("failed");
}

// The order must match the cells that fillLinks() writes: link id, region name, subtitle, busy
// flag.
const QList<QByteArray> kLinkRoles{"linkId", "regionName", "subtitle", "removing"};

} // namespace

namespace {

// The picture of a camera's kind: a recorder's own, else a single camera's.
QString pictureOf(const CameraType &type)
{
    // DVR is tested first, so a type that answers yes to both questions gets "DVR".
    return type.isDVR() ? QStringLiteral("DVR") : type.isNVR() ? QStringLiteral("NVR") : QStringLiteral("Cctv");
}

} // namespace

CameraTabModel::CameraTabModel(QObject *parent) : CameraTabModel(viewSession(), parent) {}

CameraTabModel::CameraTabModel(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_cameras({"cameraId", "name"}), m_types({"typeId", "name", "picture"}),
      m_regions({"regionId", "name"})
{
}

void CameraTabModel::buildingIdSet()
{
    reload();
}

std::shared_ptr<Camera> CameraTabModel::camera(int cameraId) const
{
    if (const std::shared_ptr<Building> b = building())
        for (const auto &c : b->cameras)
            if (c && c->id == cameraId)
                return c;
    return nullptr;
}

void CameraTabModel::reload()
{
    // The shared pointer is held for the whole rebuild, so the building outlives the loops over
    // its lists. With no building the three row lists stay empty, and setting them clears what was
    // shown before.
    const std::shared_ptr<Building> b = building();
    KeyedListModel::Rows cameras, types, regions;
    if (b) {
        for (const auto &c : b->cameras)
            if (c)
                cameras.append({QString::number(c->id), {c->id, c->name}});
        for (const auto &r : b->regions)
            if (r)
                regions.append({QString::number(r->id), {r->id, r->name}});
        if (const std::shared_ptr<User> account = b->account())
            for (const CameraType &t : account->cameraTypes)
                types.append({QString::number(t.id), {t.id, t.name, pictureOf(t)}});
    }
    // The loop goes over pointers because a braced list of the rows themselves would hold copies,
    // and the renamed keys would be lost.
    for (KeyedListModel::Rows *rows : {&cameras, &types, &regions})
        KeyedListModel::makeKeysUnique(*rows);
    m_cameras.setRows(std::move(cameras));
    m_types.setRows(std::move(types));
    m_regions.setRows(std::move(regions));
    // Models already handed to QML are refilled in place, so the pointers it holds stay good. A
    // camera that has gone simply gets no rows.
    for (auto it = m_linksOf.begin(); it != m_linksOf.end(); ++it)
        fillLinks(it.key(), *it.value());
}

void CameraTabModel::fillLinks(int cameraId, KeyedListModel &model) const
{
    KeyedListModel::Rows rows;
    const std::shared_ptr<Building> b = building();
    if (const std::shared_ptr<Camera> c = camera(cameraId); b && c) {
        const std::optional<CameraType> type = c->getCameraType(*b);
        for (const auto &link : c->getCameraRegions(*b)) {
            // A link whose region is not found still gets a row, with an empty name, so it can be
            // removed.
            const std::shared_ptr<Region> r = link->getRegion(*b);
            rows.append({QString::number(link->id),
                          {link->id, r ? r->name : QString(), camera_editor::linkSubtitle(type, *link), link->busy}});
        }
    }
    KeyedListModel::makeKeysUnique(rows);
    model.setRows(std::move(rows));
}

KeyedListModel *CameraTabModel::linksOf(int cameraId)
{
    // This is a reference into the hash, and a new id starts as a null pointer. Nothing may insert
    // into m_linksOf while it is in use, as QHash can move its values when it grows. An unknown
    // camera id also gets a model, empty until a reload finds the camera.
    KeyedListModel *&model = m_linksOf[cameraId];
    if (!model) {
        // The parent keeps ownership on the C++ side; QML would otherwise take over an object
        // returned from an invokable.
        model = new KeyedListModel(kLinkRoles, this);
        fillLinks(cameraId, *model);
    }
    return model;
}

QString CameraTabModel::paramTitle(int cameraId, int which)
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Camera> c = camera(cameraId);
    if (!b || !c)
        return {};
    // `which` counts from 1, so 1 reads index 0. value() gives an empty string past the last
    // title, which addLink() takes as "no such parameter".
    return camera_editor::parameterTitles(c->getCameraType(*b)).value(which - 1);
}

int CameraTabModel::regionLink(int regionId) const
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return 0;
    for (const auto &c : b->cameras)
        if (c)
            for (const auto &link : c->getCameraRegions(*b))
                if (link->region_id == regionId)
                    return link->id;
    return 0;
}

// Searches the building's own link list, then looks the camera up by id; the result is also null
// when the link is there but its camera is not.
std::shared_ptr<Camera> CameraTabModel::cameraOfLink(int linkId) const
{
    if (const std::shared_ptr<Building> b = building())
        for (const auto &l : b->cameraRegions)
            if (l && l->id == linkId)
                return camera(l->camera_id);
    return nullptr;
}

QString CameraTabModel::linkCameraName(int linkId) const
{
    const std::shared_ptr<Camera> c = cameraOfLink(linkId);
    return c ? c->name : QString();
}

QString CameraTabModel::linkCameraPicture(int linkId) const
{
    const std::shared_ptr<Building> b = building();
    if (const std::shared_ptr<Camera> c = cameraOfLink(linkId); c && b)
        if (const std::optional<CameraType> t = c->getCameraType(*b))
            return pictureOf(*t);
    return QStringLiteral("Cctv");
}

QString CameraTabModel::fieldError(const QString &field, const QString &text) const
{
    // The checks work on a whole form, so the other fields get fixed fillers and only the one
    // asked about is replaced. For "port" the typed text goes into form.port, and only the error
    // filed under "port" is read back. A type that is not a number becomes 0.
    camera_editor::CameraForm form{1, QStringLiteral("n"), QStringLiteral("10.0.0.1"), QStringLiteral("1"),
                                   QStringLiteral("u"), QStringLiteral("p")};
    if (field == QLatin1String("type"))
        form.typeId = text.toInt();
    else if (field == QLatin1String("name"))
        form.name = text;
    else if (field == QLatin1String("ip"))
        form.ip = text;
    else if (field == QLatin1String("port"))
        form.port = text;
    else if (field == QLatin1String("username"))
        form.username = text;
    else if (field == QLatin1String("password"))
        form.password = text;
    const auto errors = camera_editor::formErrors(form);
    const auto it = errors.find(field);
    return it == errors.end() ? QString() : it->second;
}

QString CameraTabModel::filterPassword(const QString &typed) const { return camera_editor::filterPassword(typed); }

// Call it once for each request and run the returned function exactly once, or the busy count
// never returns to its old value. Two requests under way count 2, then 1, then 0 as they end.
std::function<void(int)> CameraTabModel::ender(const QString &kind)
{
    ++m_busy;
    emit busyChanged();
    // The reply may come after the model has been destroyed; the guarded pointer is then null and
    // the result is dropped.
    QPointer<CameraTabModel> self(this);
    return [self, kind](int r) {
        if (!self)
            return;
        --self->m_busy;
        // Reloading comes before both signals, so a handler of finished() already reads the new
        // lists.
        self->reload();
        emit self->busyChanged();
        emit self->finished(kind, resultText(camera_editor::Result(r)));
    };
}

void CameraTabModel::addCamera(int typeId, const QString &name, const QString &ip, const QString &port,
                               const QString &username, const QString &password)
{
    auto end = ender(QStringLiteral("camera"));
    camera_editor::addCamera(session(), building(), {typeId, name, ip, port, username, password},
                             [end](camera_editor::Result r) { end(int(r)); });
}

void CameraTabModel::removeCamera(int cameraId)
{
    auto end = ender(QStringLiteral("cameraRemove"));
    camera_editor::removeCamera(session(), building(), camera(cameraId),
                                [end](camera_editor::Result r) { end(int(r)); });
}

void CameraTabModel::addLink(int cameraId, int regionId, const QString &param1, const QString &param2)
{
    // The title decides whether a value is sent, not the typed text: with a first title and no
    // second, param1 goes out even when empty and param2 is left out.
    const QString t1 = paramTitle(cameraId, 1), t2 = paramTitle(cameraId, 2);
    auto end = ender(QStringLiteral("link"));
    camera_editor::addCameraToRegion(session(), building(), camera(cameraId), regionId,
                                     t1.isEmpty() ? std::nullopt : std::optional(param1),
                                     t2.isEmpty() ? std::nullopt : std::optional(param2),
                                     [end](camera_editor::Result r) { end(int(r)); });
}

void CameraTabModel::removeLink(int linkId)
{
    const std::shared_ptr<Building> b = building();
    std::shared_ptr<CameraRegion> link;
    if (b)
        for (const auto &l : b->cameraRegions)
            if (l && l->id == linkId)
                link = l;
    // The count goes up before the request is made, so a result delivered at once still lowers a
    // count that was raised.
    auto end = ender(QStringLiteral("linkRemove"));
    camera_editor::removeCameraFromRegion(session(), b, link, [end](camera_editor::Result r) { end(int(r)); });
    // The row shows its spinner until the reply.
    reload();
}
