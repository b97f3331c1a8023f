/*
 * Sends edits of floors, regions and items to the server and changes the local models only once
 * the server has answered "ok", after which the account is saved and the caller told. Unusable
 * input ends as Result::Invalid before a call is made. Most edits go through post; a floor with a
 * picture and a new region read more from the reply and handle it themselves. Replies can arrive
 * after the asking dialog has closed, so the callbacks own or weakly hold the models they touch.
 * The remaining functions turn taps into places on the plan and back, and check a picture before
 * it is sent.
 */
#include "views/building/building_management/structure_editor.h"

#include "classes/building_background/building_background_io.h"
#include "classes/file_manager/file_manager.h"
#include "classes/file_manager/save_file/save_file_io.h"
#include "classes/snackbar.h"
#include "constants/json.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/building/region_placement.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace structure_editor {
namespace {

// The reply's "msg", or none for a failed call or a body that is no JSON object.
std::optional<std::string> replyMessage(const QString &text, const char *what)
{
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<Json> reply = json::parse(text);
    if (!reply || !reply->is_object()) {
        qWarning().noquote() << what << ": the reply is no JSON object";
        return std::nullopt;
    }
    const auto msg = reply->find("msg");
    // An object without a text "msg" gives an empty string, not none, so callers report it as
    // Refused rather than Failed.
    return msg != reply->end() && msg->is_string() ? msg->get<std::string>() : std::string();
}

// An empty done is allowed: the edit still runs, only nobody hears the result.
void finish(const Done &done, Result r)
{
    if (done)
        done(r);
}

// One POST of the editor: `apply` runs on "ok" and the account is saved;
// `other` may read any other message.
void post(Session &session, Urls url, Json params, const char *what, std::function<void()> apply, Done done,
          std::function<bool(const std::string &)> other = {})
{
    // The call outlives the dialog that asked for it, not the session.
    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, url, true, std::move(params));
    // The lambda takes over apply, done and other, so they live until the reply. `what` is kept as
    // a bare pointer and must stay valid that long; the callers pass string literals.
    api->connect([&session, what, apply = std::move(apply), done = std::move(done),
                  other = std::move(other)](const QString &text) {
        const std::optional<std::string> msg = replyMessage(text, what);
        if (!msg)
            return finish(done, Result::Failed);
        if (*msg == "ok") {
            // The order matters: the model changes first so that save() stores the change, and
            // done comes last so that the caller sees both finished.
            apply();
            session.auth().save();
            return finish(done, Result::Saved);
        }
        // Without `other`, each message but "ok" counts as Refused.
        finish(done, other && other(*msg) ? Result::Occupied : Result::Refused);
    });
}

std::string decimal(int v) { return std::to_string(v); }

} // namespace

// Writes a fraction so that it always reads as a decimal number: 0.25 gives "0.25", 1 gives "1.0",
// and no value, an infinity or a NaN gives "null".
QString placeText(std::optional<double> fraction)
{
    if (!fraction || !std::isfinite(*fraction))
        return QStringLiteral("null");
    char buf[64];
    // to_chars ignores the locale, so the separator is a point everywhere, and it writes the
    // shortest text that reads back as the same double. That text is far shorter than the buffer,
    // so the error code is not looked at.
    const auto r = std::to_chars(buf, buf + sizeof buf, *fraction);
    std::string s(buf, r.ptr);
    // A text with an exponent, such as "1e-05", is left alone, as ".0" after it would spoil the
    // number.
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return QString::fromStdString(s);
}

// Gives the tap as fractions of the drawn plan, not of the whole area. With the plan drawn from
// (100, 0) at 200 by 100, a tap at (150, 50) is (0.25, 0.5), and a tap at x = 90 is beside the
// plan and gives none.
std::optional<QPointF> placeOfTap(const QPointF &tap, const QSizeF &area, const QSizeF &plan)
{
    const QRectF drawn = region_placement::drawnPlan(area, plan);
    // Written as a negated test so that a NaN size is turned away too; past this point the
    // divisions have a positive divisor.
    if (!(drawn.width() > 0) || !(drawn.height() > 0))
        return std::nullopt;
    // The drawn plan's edges belong to it: a tap on the bottom-right corner is (1, 1).
    if (tap.x() < drawn.left() || tap.x() > drawn.right() || tap.y() < drawn.top() || tap.y() > drawn.bottom())
        return std::nullopt;
    // Rounding could push an edge tap a hair outside 0 to 1, and storeRegion and addRegion would
    // then refuse the place.
    return QPointF(std::clamp((tap.x() - drawn.left()) / drawn.width(), 0.0, 1.0),
                   std::clamp((tap.y() - drawn.top()) / drawn.height(), 0.0, 1.0));
}

QRectF markerOf(const QPointF &place, const QSizeF &area, const QSizeF &plan)
{
    return region_placement::marker(place.x(), place.y(), area, plan);
}

QString startName(const Item &item) { return item.storedName(); }

// itemType() can throw; such an item is logged and treated as one that keeps no log, so the caller
// needs no handling of its own.
bool keepsLog(const Item &item)
{
    try {
        return item.itemType().log == 1;
    } catch (const std::exception &e) {
        qWarning().noquote() << "item" << item.id << ":" << e.what();
        return false;
    }
}

// The size is tested before the content, so the picture check is never run on an oversized file. A
// folder counts as Missing, and a file of exactly kMaxPlanBytes passes.
PlanCheck checkPlan(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return PlanCheck::Missing;
    if (info.size() > kMaxPlanBytes)
        return PlanCheck::TooLarge;
    return BuildingBackgroundIO::isPicture(path) ? PlanCheck::Ok : PlanCheck::NotPicture;
}

void storeFloor(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Floor> &floor,
                const QString &name, Done done, const QString &planPath)
{
    if (!building || !floor || name.isEmpty())
        return finish(done, Result::Invalid);
    Json params = Json::object();
    params["floor_id"] = decimal(floor->id);
    params["building_id"] = decimal(building->id);
    params["name"] = name.toStdString();
    // Without a picture only the name changes, and the common path is enough; floor->image is left
    // as it is.
    if (planPath.isEmpty()) {
        post(session, Urls::storeFloor, std::move(params), "floor store", [floor, name] { floor->name = name; },
             std::move(done));
        return;
    }
    if (checkPlan(planPath) != PlanCheck::Ok)
        return finish(done, Result::Invalid);
    // Small enough to read in one go; the cache copy is written from these
    // bytes, the ones that were checked, whatever happens to the file meanwhile.
    QFile file(planPath);
    if (!file.open(QIODevice::ReadOnly))
        return finish(done, Result::Invalid);
    // Asking for one byte more than the limit exposes a file that grew after checkPlan: it yields
    // kMaxPlanBytes + 1 bytes and is refused, while one of exactly the limit is accepted.
    const QByteArray bytes = file.read(kMaxPlanBytes + 1);
    if (bytes.size() > kMaxPlanBytes)
        return finish(done, Result::Invalid);

    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, Urls::storeFloor, true, std::move(params));
    api->files.push_back({planPath, QFileInfo(planPath).fileName()});
    // The bytes travel with the callback, so the cache copy can be written without opening the
    // file again.
    api->connect([&session, floor, name, bytes, done = std::move(done)](const QString &text) {
        const std::optional<std::string> msg = replyMessage(text, "floor plan store");
        if (!msg)
            return finish(done, Result::Failed);
        if (*msg != "ok")
            return finish(done, Result::Refused);
        // From here the server has stored the floor, so the result is Saved even if the picture
        // cannot be kept locally; the floor then keeps its former image name.
        floor->name = name;
        // The picture's name comes from the server: it is kept only when it
        // names a file directly inside the cache folder.
        const std::optional<Json> reply = json::parse(text);
        // The reply needs no second check: replyMessage has parsed the same text and found an
        // object with "ok" in it.
        const auto image = reply->find("image");
        const QString imageName = image != reply->end() && image->is_string()
                                      ? QString::fromStdString(image->get<std::string>())
                                      : QString();
        if (!imageName.isEmpty() && SaveFileIO::safeFileName(imageName) == imageName) {
            const QString folder = FileManager::getDocumentsPath(session.settings());
            // The floor takes the new name only after the file was written, so it does not point
            // to a picture whose saving failed.
            if (FileManager::saveFile(bytes, imageName, folder, true))
                floor->image = imageName;
            else
                qWarning().noquote() << "floor plan store: the plan could not be kept in the cache";
        } else {
            qWarning().noquote() << "floor plan store: the reply names no usable picture";
        }
        session.auth().save();
        finish(done, Result::Saved);
    });
}

// A region without a place is valid: x and y are then both sent as "null" and the region becomes
// unplaced.
void storeRegion(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Region> &region,
                 const QString &name, std::optional<QPointF> place, Done done)
{
    if (!building || !region || name.isEmpty())
        return finish(done, Result::Invalid);
    // Both ends of the range are allowed, and the negated form also refuses a NaN coordinate.
    if (place && !(place->x() >= 0 && place->x() <= 1 && place->y() >= 0 && place->y() <= 1))
        return finish(done, Result::Invalid);
    Json params = Json::object();
    params["id"] = decimal(region->id);
    params["building_id"] = decimal(building->id);
    params["name"] = name.toStdString();
    params["x"] = placeText(place ? std::optional(place->x()) : std::nullopt).toStdString();
    params["y"] = placeText(place ? std::optional(place->y()) : std::nullopt).toStdString();
    post(session, Urls::storeRegion, std::move(params), "region store",
         [region, name, place] {
             region->name = name;
             // An unplaced region gets 0 for both coordinates, so `placed` is what tells it from
             // one placed at (0, 0).
             region->placed = place.has_value();
             region->x = place ? place->x() : 0.0;
             region->y = place ? place->y() : 0.0;
         },
         std::move(done));
}

// Adds a region and hands its id to done, or 0 with a result other than Saved. The id comes from
// the reply when that holds a usable region, otherwise from synchronising the account and looking
// for the newcomer.
void addRegion(Session &session, const std::shared_ptr<Building> &building, int floorId, const QString &name,
               std::optional<QPointF> place, Added done)
{
    // Holds done by reference, so it may be used only before done is moved into the reply
    // callback.
    const auto fail = [&done](Result r) {
        if (done)
            done(r, 0);
    };
    // The floor must belong to this building; null entries in the list are skipped.
    if (!building || name.isEmpty()
        || std::none_of(building->floors.begin(), building->floors.end(),
                        [floorId](const auto &f) { return f && f->id == floorId; }))
        return fail(Result::Invalid);
    if (place && !(place->x() >= 0 && place->x() <= 1 && place->y() >= 0 && place->y() <= 1))
        return fail(Result::Invalid);
    Json params = Json::object();
    params["building_id"] = decimal(building->id);
    params["floor_id"] = decimal(floorId);
    params["name"] = name.toStdString();
    params["x"] = placeText(place ? std::optional(place->x()) : std::nullopt).toStdString();
    params["y"] = placeText(place ? std::optional(place->y()) : std::nullopt).toStdString();
    const int buildingId = building->id;
    // The ids present before the call, by which the search after a synchronisation tells the new
    // region from older ones of the same name.
    std::vector<int> known;
    for (const auto &r : building->regions)
        if (r)
            known.push_back(r->id);
    // Held weakly because the account, and the building with it, may be replaced while the call
    // runs. If it has gone, the reply's region has nowhere to go and the synchronisation takes
    // over.
    std::weak_ptr<Building> weak = building;
    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, Urls::storeRegion, true, std::move(params));
    api->connect([&session, weak, buildingId, floorId, name, known = std::move(known),
                  done = std::move(done)](const QString &text) {
        const auto finishAdded = [&done](Result r, int id) {
            if (done)
                done(r, id);
        };
        const std::optional<std::string> msg = replyMessage(text, "region add");
        if (!msg)
            return finishAdded(Result::Failed, 0);
        if (*msg != "ok")
            return finishAdded(Result::Refused, 0);
        const std::shared_ptr<Building> b = weak.lock();
        const std::optional<Json> reply = json::parse(text);
        const auto row = reply->find("region");
        if (b && row != reply->end() && row->is_object()) {
            try {
                std::shared_ptr<Region> region = Region::fromJson(*row);
                // The row is used only if it has a real id, lies on the floor asked for and is not
                // in the building yet, which would otherwise list it twice. A row that fails this
                // falls through to the synchronisation.
                if (region->id > 0 && region->floor_id == floorId && !b->findRegion(region->id)) {
                    region->allowed = true; // only an administrator adds regions
                    b->regions.push_back(region);
                    session.auth().save();
                    return finishAdded(Result::Saved, region->id);
                }
            } catch (const std::exception &e) {
                qWarning().noquote() << "region add: the reply's region is unreadable:" << e.what();
            }
        }
        // The server made it but did not say which: the account read again
        // holds it, the one region of that floor and name that is new.
        session.auth().synchronize(
            [&session, buildingId, floorId, name, known, done] {
                // Zero means not found and is reported as Failed. If 4 and 7 were known and the
                // floor now has 4, 7 and 9 under this name, 9 is the answer; with two new matches
                // the larger id is taken.
                int found = 0;
                if (const auto user = session.auth().user())
                    for (const auto &fresh : user->buildings)
                        if (fresh && fresh->id == buildingId)
                            for (const auto &r : fresh->regions)
                                if (r && r->floor_id == floorId && r->name == name
                                    && std::find(known.begin(), known.end(), r->id) == known.end())
                                    found = std::max(found, r->id);
                if (done)
                    done(found ? Result::Saved : Result::Failed, found);
            },
            [done](bool ok) {
                // Speaks only for a failed synchronisation; after a good one the callback above
                // gives the answer.
                if (!ok && done)
                    done(Result::Failed, 0);
            });
    });
}

// The region leaves the local building only after the server's "ok". It is matched by pointer, not
// by id, and if the building has gone by then there is nothing to remove.
void destroyRegion(Session &session, const std::shared_ptr<Building> &building,
                   const std::shared_ptr<Region> &region, Done done)
{
    if (!building || !region)
        return finish(done, Result::Invalid);
    std::weak_ptr<Building> weak = building;
    post(session, Urls::destroyRegion, Json{{"id", decimal(region->id)}}, "region destroy",
         [weak, region] {
             if (const auto b = weak.lock())
                 std::erase(b->regions, region);
         },
         std::move(done),
         [&session](const std::string &msg) {
             // Returning true makes post report Occupied, after the user has been told that the
             // region still has items; another message stays Refused.
             if (msg != "exists")
                 return false;
             session.snackbar().showFor(QString(), session.text("structureRegionHasItems"), kOccupiedMessageMs);
             return true;
         });
}

// Name, region and log setting go in one call, so passing the item's present region id just
// renames it or switches its log. The target region must be in the given building.
void moveItem(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Item> &item,
              const QString &name, int regionId, bool log, Done done)
{
    if (!building || !item || name.isEmpty() || !building->findRegion(regionId))
        return finish(done, Result::Invalid);
    Json params = Json::object();
    params["id"] = decimal(item->id);
    params["region_id"] = decimal(regionId);
    params["building_id"] = decimal(building->id);
    params["name"] = name.toStdString();
    params["log"] = log ? "1" : "0";
    post(session, Urls::editItem, std::move(params), "item move",
         [item, name, regionId, log] {
             // Set only after "ok", so a refused or failed move leaves the item in its old region
             // with its old name.
             item->setName(name);
             item->region_id = regionId;
             item->log = log;
         },
         std::move(done));
}

} // namespace structure_editor
