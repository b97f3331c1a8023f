#pragma once
// The building-structure editor's decisions apart from drawing: renaming a
// floor, renaming and placing a region, deleting a region, moving and
// renaming an item. Each change goes to the server first; the local building
// changes, and the account is stored again (written whole, the old file kept
// when the write fails), only when the server answers "ok". A refused or
// failed request changes nothing; input the server would refuse is refused
// here and nothing is sent.
//
//   structure_editor::storeRegion(session, building, region, name, place, [](auto r) { ... });

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

class Building;
class Floor;
class Item;
class Region;
class Session;

namespace structure_editor {

enum class Result {
    Saved,    // the server said "ok"; the model and the stored account hold the change
    Refused,  // the server answered something else
    Failed,   // no answer, or an answer that is no JSON
    Invalid,  // bad input: nothing sent
    Occupied, // a region deletion refused while the region still holds items
};
using Done = std::function<void(Result)>;

// How long the "this region still holds items" message stays.
constexpr int kOccupiedMessageMs = 13000;

// A place fraction as the server reads it: the shortest decimal that reads
// back as the same double, always with a decimal point (0.5, 0.0, 1.0);
// "null" for a region never placed.
QString placeText(std::optional<double> fraction);

// A tap at `tap` on a plan of pixel size `plan` drawn in `area` (scaled to
// fit, centred): the fractions of the drawn plan's width and height from its
// top-left corner, or none for a tap beside the drawn plan or before the
// plan's size is known.
std::optional<QPointF> placeOfTap(const QPointF &tap, const QSizeF &area, const QSizeF &plan);
// The marker of a place as the editor draws it: its top-left corner at the
// place, a tenth of the area's width square (it may reach past the plan).
QRectF markerOf(const QPointF &place, const QSizeF &area, const QSizeF &plan);

// The name the item edit dialog starts from: the stored name, never the debug
// text (board address and output) the tile shows in debug mode.
QString startName(const Item &item);
// Whether the item's type keeps a log (its log row shows then).
bool keepsLog(const Item &item);

// A floor plan the user picked, checked before anything is sent: a file of
// at most kMaxPlanBytes holding a picture (PNG, JPEG, GIF, BMP, WebP).
enum class PlanCheck { Ok, Missing, TooLarge, NotPicture };
constexpr qint64 kMaxPlanBytes = 8 * 1024 * 1024;
PlanCheck checkPlan(const QString &path);

// "floor_id", "building_id", "name". With a plan the same request goes as a
// multipart form whose file part "image[0]" holds the picked picture; on "ok"
// the floor takes the picture name the reply's "image" gives and the picture
// is kept in the plan cache under it, so the building page shows it at once.
// A plan that fails checkPlan is Invalid and nothing is sent.
void storeFloor(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Floor> &floor,
                const QString &name, Done done, const QString &planPath = {});
// "id", "building_id", "name", "x", "y"; place none sends "null" for both.
void storeRegion(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Region> &region,
                 const QString &name, std::optional<QPointF> place, Done done);
// A new region of a floor: "building_id", "floor_id", "name", "x", "y" and no
// "id". On "ok" the region comes from the reply's "region"; a reply without
// it is followed by a synchronisation, and the new region is the one of that
// floor and name the building did not have before. `done` gets the new id
// (0 unless Saved).
using Added = std::function<void(Result, int regionId)>;
void addRegion(Session &session, const std::shared_ptr<Building> &building, int floorId, const QString &name,
               std::optional<QPointF> place, Added done);
// "id". On "ok" the region leaves the building; on "exists" the long message
// stays kOccupiedMessageMs and the region stays.
void destroyRegion(Session &session, const std::shared_ptr<Building> &building,
                   const std::shared_ptr<Region> &region, Done done);
// "id", "region_id", "building_id", "name", "log" ("1" or "0"). A region not
// in the building is refused here.
void moveItem(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Item> &item,
              const QString &name, int regionId, bool log, Done done);

} // namespace structure_editor
