/*
 * Feeds an editor of a building's floors, regions and items: it copies them into keyed row lists
 * and hands edits to structure_editor. The rows are snapshots, so when a store answers, reload()
 * rebuilds the lists from building() before finished is emitted with the kind of edit, an id and
 * the result as text. Lists per floor and per region are made on first request, then kept and
 * refilled in place. Plan pictures are measured from their files, and a missing one is fetched,
 * which leads to another reload when it arrives. Callbacks hold a QPointer, because an answer may
 * come after the model is gone.
 */
#include "building/building_management/structure_editor_model.h"
#include "building/building_page_model.h"
#include "toolkit/view_session.h"

#include "classes/building_background/building_background_io.h"
#include "classes/images_list.h"
#include "classes/navigator.h"
#include "constants/routes.h"
#include "models/building.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/region.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/building/building_management/structure_editor.h"
#include "views/building/region_placement.h"

#include <QImageReader>
#include <QPointer>
#include <QUrl>

namespace {

// These words are the last argument of finished, so whoever listens compares against them;
// changing one changes that contract.
QString resultText(structure_editor::Result r)
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when Result grows.
    switch (r) {
    case structure_editor::Result::Saved: return QStringLiteral("saved");
    case structure_editor::Result::Refused: return QStringLiteral("refused");
    case structure_editor::Result::Failed: return QStringLiteral("failed");
    case structure_editor::Result::Invalid: return QStringLiteral("invalid");
    case structure_editor::Result::Occupied: return QStringLiteral("occupied");
    }
    // Reached only by a value outside the enumerators, which is reported as a failure rather than
    // as a success.
    return QStringLiteral("failed");
}

// The order is a contract with fillRegions(), whose rows give their values by position: the fourth
// value is read as "placed". Change both together. kItemRoles is tied to fillItems() in the same
// way.
const QList<QByteArray> kEditorRegionRoles{"regionId", "name", "floorId", "placed", "regionX", "regionY"};
const QList<QByteArray> kItemRoles{"itemId", "name"};

} // namespace

StructureEditorModel::StructureEditorModel(QObject *parent) : StructureEditorModel(viewSession(), parent) {}

// Opened as a page, it edits the building the session has chosen.
StructureEditorModel::StructureEditorModel(Session &session, QObject *parent)
    : BuildingBound(session, session.auth().selectedBuildingId, parent),
      m_floors({"floorId", "name", "planSource", "planWidth", "planHeight"}), m_regionCards({"regionId", "name"})
{
    // Fills the lists at once, so a model made for an already chosen building has its rows before
    // anyone asks.
    reload();
}

QSizeF StructureEditorModel::noPlanSize() const { return QSizeF(BuildingPageModel::kNoPlanSize); }

// The per-floor and per-region lists outlive the switch. They are refilled for the new building,
// so pointers handed out earlier stay valid.
void StructureEditorModel::buildingIdSet()
{
    reload();
}

// Rebuilds everything from the current building. Without a building the rows stay empty, and
// setting them clears what was shown before.
void StructureEditorModel::reload()
{
    const std::shared_ptr<Building> b = building();
    KeyedListModel::Rows floors, cards;
    if (b) {
        for (const auto &f : b->floors) {
            if (!f)
                continue;
            // Looking up the size may also start a fetch of the picture. A floor without a usable
            // plan gets a default QSizeF, which is -1 by -1, so planWidth and planHeight are then
            // negative, not zero.
            const QSizeF size = planSize(f->id);
            floors.append({QString::number(f->id), {f->id, f->name, planSource(f->id), size.width(), size.height()}});
        }
        for (const auto &r : b->regions)
            if (r)
                cards.append({QString::number(r->id), {r->id, r->name}});
    }
    // Keys are the ids as text, so two entries with the same id would share a key. This has to
    // happen before setRows() takes the rows.
    KeyedListModel::makeKeysUnique(floors);
    KeyedListModel::makeKeysUnique(cards);
    m_floors.setRows(std::move(floors));
    m_regionCards.setRows(std::move(cards));
    // Only lists someone has asked for exist here. One whose floor is gone is emptied, not
    // deleted, since its pointer may still be in use.
    for (auto it = m_regionsOf.begin(); it != m_regionsOf.end(); ++it)
        fillRegions(it.key(), *it.value());
    for (auto it = m_itemsOf.begin(); it != m_itemsOf.end(); ++it)
        fillItems(it.key(), *it.value());
}

// Const for the model itself: it writes only to the list passed in. Both regionsOf() and reload()
// use it, so a new list and a refreshed one get the same rows.
void StructureEditorModel::fillRegions(int floorId, KeyedListModel &model) const
{
    // With no building, or no region on this floor, the list is set to no rows instead of keeping
    // old ones.
    KeyedListModel::Rows rows;
    if (const std::shared_ptr<Building> b = building())
        for (const auto &r : b->regions)
            if (r && r->floor_id == floorId)
                rows.append({QString::number(r->id), {r->id, r->name, r->floor_id, r->placed, r->x, r->y}});
    KeyedListModel::makeKeysUnique(rows);
    model.setRows(std::move(rows));
}

void StructureEditorModel::fillItems(int regionId, KeyedListModel &model) const
{
    KeyedListModel::Rows rows;
    if (const std::shared_ptr<Building> b = building())
        for (const auto &i : b->items)
            if (i && i->region_id == regionId)
                rows.append({QString::number(i->id), {i->id, i->name()}});
    KeyedListModel::makeKeysUnique(rows);
    model.setRows(std::move(rows));
}

// Returns the same list at each call for a floor. An id the building does not have still gets a
// list, empty for now, which a later reload can fill.
KeyedListModel *StructureEditorModel::regionsOf(int floorId)
{
    // A reference to the map's own slot: a new floor id gets a null entry, and the assignment
    // below stores the list there. Nothing may insert into the map while the reference is in use.
    KeyedListModel *&model = m_regionsOf[floorId];
    if (!model) {
        // The model is the parent and so the owner: callers must not delete the list, and it goes
        // when the model goes.
        model = new KeyedListModel(kEditorRegionRoles, this);
        fillRegions(floorId, *model);
    }
    return model;
}

KeyedListModel *StructureEditorModel::itemsOf(int regionId)
{
    KeyedListModel *&model = m_itemsOf[regionId];
    if (!model) {
        model = new KeyedListModel(kItemRoles, this);
        fillItems(regionId, *model);
    }
    return model;
}

// Gives the picture as a file URL, or an empty string when there is nothing to draw: no building,
// no such floor, no picture yet, or a file without a readable size.
QString StructureEditorModel::planSource(int floorId) const
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return {};
    for (const auto &f : b->floors) {
        if (!f || f->id != floorId)
            continue;
        const QString path = b->getImage(f.get());
        // The size is asked for last, as it may open the file. This keeps source and size in step:
        // a floor with a source also has a positive width and height.
        if (path.isEmpty() || path == imagePath(ImagesList::NoPlan) || planSize(floorId).isEmpty())
            return {};
        return QUrl::fromLocalFile(path).toString();
    }
    return {};
}

// Const, yet with two side effects: it remembers sizes by path and may start a fetch. An empty
// size means there is no plan to draw at present.
QSizeF StructureEditorModel::planSize(int floorId) const
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return {};
    for (const auto &f : b->floors) {
        if (!f || f->id != floorId)
            continue;
        const QString path = b->getImage(f.get());
        // The placeholder picture counts as no plan. The size is unknown until the fetch has
        // ended, so the caller gets an empty one now and the reload brings the real one.
        if (path.isEmpty() || path == imagePath(ImagesList::NoPlan)) {
            fetchPlan(*f);
            return {};
        }
        // Spares opening the file again at each reload, and a second time within one, as
        // planSource() asks for the size too.
        auto known = m_planSizes.constFind(path);
        if (known != m_planSizes.constEnd())
            return *known;
        // The header gives the size; a file that is no picture is no plan.
        QImageReader reader(path);
        // Some formats cannot tell their size from the header, and size() is then invalid. Only in
        // that case is the whole picture decoded to measure it.
        QSize size = reader.size();
        if (!size.isValid() && reader.canRead())
            size = reader.read().size();
        const QSizeF got = size.isValid() && !size.isEmpty() ? QSizeF(size) : QSizeF();
        // Only a good size is remembered. A file that could not be measured is tried again at the
        // next call.
        if (!got.isEmpty())
            m_planSizes.insert(path, got);
        return got;
    }
    return {};
}

void StructureEditorModel::fetchPlan(const Floor &floor) const
{
    // Fetched once per picture name; the tiles redraw when it has come.
    if (floor.image.isEmpty() || m_fetchedPlans.contains(floor.image))
        return;
    // Noted before the fetch starts, because the reload after it comes back here through
    // planSize() and must not fetch again. A name whose fetch failed stays noted too, so this
    // model does not retry it.
    m_fetchedPlans.insert(floor.image);
    QPointer<const StructureEditorModel> self(this);
    building_background::fetch(session(), floor, [self](bool havePlan) {
        if (self && havePlan)
            const_cast<StructureEditorModel *>(self.data())->reload();
    });
}

QRectF StructureEditorModel::drawnPlan(qreal areaWidth, qreal areaHeight, qreal planWidth, qreal planHeight) const
{
    return region_placement::drawnPlan(QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight));
}

QRectF StructureEditorModel::marker(qreal x, qreal y, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                    qreal planHeight) const
{
    return structure_editor::markerOf(QPointF(x, y), QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight));
}

// Tells a real place from the (0, 0) that placeOfTap() gives for a tap with no place. Pass the
// same six values to both, or the answers may not belong together.
bool StructureEditorModel::tapInside(qreal px, qreal py, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                     qreal planHeight) const
{
    return structure_editor::placeOfTap(QPointF(px, py), QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight))
        .has_value();
}

QPointF StructureEditorModel::placeOfTap(qreal px, qreal py, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                         qreal planHeight) const
{
    return structure_editor::placeOfTap(QPointF(px, py), QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight))
        .value_or(QPointF());
}

// Width of one tile for a given window width. An item in a window of 180 fills it with 180, and in
// one of 360 it takes 100. Other tiles fill a window of 300, take 270 at 301 and 310 from 700 on.
qreal StructureEditorModel::tileWidth(bool item, qreal window) const
{
    if (item)
        return window <= 200 ? window : 100;
    if (window <= 300)
        return window;
    return window >= 700 ? 310 : 270;
}

QString StructureEditorModel::floorName(int floorId) const
{
    if (const std::shared_ptr<Building> b = building())
        for (const auto &f : b->floors)
            if (f && f->id == floorId)
                return f->name;
    return {};
}

QString StructureEditorModel::regionName(int regionId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Region> r = b ? b->findRegion(regionId) : nullptr;
    return r ? r->name : QString();
}

// Gives 0 when there is no building or no such region, so 0 must be read as "no floor".
int StructureEditorModel::regionFloor(int regionId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Region> r = b ? b->findRegion(regionId) : nullptr;
    return r ? r->floor_id : 0;
}

bool StructureEditorModel::regionPlaced(int regionId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Region> r = b ? b->findRegion(regionId) : nullptr;
    return r && r->placed;
}

// An unplaced or unknown region also gives (0, 0), which looks like a place; regionPlaced() tells
// the two apart.
QPointF StructureEditorModel::regionPlace(int regionId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Region> r = b ? b->findRegion(regionId) : nullptr;
    return r && r->placed ? QPointF(r->x, r->y) : QPointF();
}

QString StructureEditorModel::itemStartName(int itemId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Item> i = b ? b->findItem(itemId) : nullptr;
    return i ? structure_editor::startName(*i) : QString();
}

int StructureEditorModel::itemRegion(int itemId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Item> i = b ? b->findItem(itemId) : nullptr;
    return i ? i->region_id : 0;
}

bool StructureEditorModel::itemLog(int itemId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Item> i = b ? b->findItem(itemId) : nullptr;
    return i && i->log;
}

bool StructureEditorModel::itemKeepsLog(int itemId) const
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<Item> i = b ? b->findItem(itemId) : nullptr;
    return i && structure_editor::keepsLog(*i);
}

// A rename is a save with an empty URL, so it reports through finished as "floor", just as a save
// with a new plan does.
void StructureEditorModel::renameFloor(int floorId, const QString &name) { saveFloorPlan(floorId, name, QUrl()); }

// An empty answer means the file can be used. A URL that is not a local file is checked as an
// empty path.
QString StructureEditorModel::planProblem(const QUrl &file) const
{
    switch (structure_editor::checkPlan(file.isLocalFile() ? file.toLocalFile() : QString())) {
    case structure_editor::PlanCheck::Ok: return {};
    case structure_editor::PlanCheck::Missing: return QStringLiteral("missing");
    case structure_editor::PlanCheck::TooLarge: return QStringLiteral("tooLarge");
    case structure_editor::PlanCheck::NotPicture: return QStringLiteral("notPicture");
    }
    return QStringLiteral("missing");
}

void StructureEditorModel::saveFloorPlan(int floorId, const QString &name, const QUrl &file)
{
    const std::shared_ptr<Building> b = building();
    std::shared_ptr<Floor> floor;
    if (b)
        for (const auto &f : b->floors)
            if (f && f->id == floorId)
                floor = f;
    // A URL that names no local file is no plan: it is refused, not dropped.
    if (!file.isEmpty() && !file.isLocalFile()) {
        // This refusal is emitted before the call returns, without a reload since nothing was
        // stored. Listeners must cope with an answer that arrives during the call.
        emit finished(QStringLiteral("floor"), floorId, resultText(structure_editor::Result::Invalid));
        return;
    }
    const QString path = file.isEmpty() ? QString() : file.toLocalFile();
    QPointer<StructureEditorModel> self(this);
    // An unknown floor id is passed on as a null floor, so judging it is left to storeFloor(),
    // whose result is reported like the others.
    structure_editor::storeFloor(session(), b, floor, name, [self, floorId](structure_editor::Result r) {
        if (!self)
            return;
        // Reload first, then emit: whoever handles finished already sees the stored state in the
        // lists. The other edits keep the same order.
        self->reload();
        emit self->finished(QStringLiteral("floor"), floorId, resultText(r));
    }, path);
}

// When placed is false, x and y are ignored and no position is handed over, so a region at (0, 0)
// differs from one without a place.
void StructureEditorModel::saveRegion(int regionId, const QString &name, bool placed, qreal x, qreal y)
{
    const std::shared_ptr<Building> b = building();
    QPointer<StructureEditorModel> self(this);
    structure_editor::storeRegion(session(), b, b ? b->findRegion(regionId) : nullptr, name,
                                  placed ? std::optional(QPointF(x, y)) : std::nullopt,
                                  [self, regionId](structure_editor::Result r) {
                                      if (!self)
                                          return;
                                      self->reload();
                                      emit self->finished(QStringLiteral("region"), regionId, resultText(r));
                                  });
}

void StructureEditorModel::addRegion(int floorId, const QString &name, bool placed, qreal x, qreal y)
{
    QPointer<StructureEditorModel> self(this);
    structure_editor::addRegion(session(), building(), floorId, name,
                                placed ? std::optional(QPointF(x, y)) : std::nullopt,
                                [self](structure_editor::Result r, int regionId) {
                                    if (!self)
                                        return;
                                    // The id sent with "regionAdd" is the one the store reports,
                                    // since the caller had none to pass in.
                                    self->reload();
                                    emit self->finished(QStringLiteral("regionAdd"), regionId, resultText(r));
                                });
}

void StructureEditorModel::deleteRegion(int regionId)
{
    const std::shared_ptr<Building> b = building();
    QPointer<StructureEditorModel> self(this);
    structure_editor::destroyRegion(session(), b, b ? b->findRegion(regionId) : nullptr,
                                    [self, regionId](structure_editor::Result r) {
                                        if (!self)
                                            return;
                                        self->reload();
                                        emit self->finished(QStringLiteral("regionDelete"), regionId, resultText(r));
                                    });
}

// Name, region and log flag go in one store, so a caller changing one of them passes the current
// values of the others, as itemStartName(), itemRegion() and itemLog() give them.
void StructureEditorModel::saveItem(int itemId, const QString &name, int regionId, bool log)
{
    const std::shared_ptr<Building> b = building();
    QPointer<StructureEditorModel> self(this);
    structure_editor::moveItem(session(), b, b ? b->findItem(itemId) : nullptr, name, regionId, log,
                               [self, itemId](structure_editor::Result r) {
                                   if (!self)
                                       return;
                                   self->reload();
                                   emit self->finished(QStringLiteral("item"), itemId, resultText(r));
                               });
}

void StructureEditorModel::refresh()
{
    // One synchronisation at a time: further requests are dropped, not queued, until the running
    // one has ended.
    if (m_syncing)
        return;
    // Set before the call, so that an answer given at once still finds the flag to clear.
    m_syncing = true;
    emit syncingChanged();
    QPointer<StructureEditorModel> self(this);
    // The fresh account's building replaces the one shown; building()
    // finds it by id, so a reload is all it takes.
    session().auth().synchronize([self] {
        if (self)
            self->reload();
    }, [self](bool) {
        if (!self)
            return;
        // Cleared whatever the outcome, as the bool is ignored; otherwise one failed
        // synchronisation would block refresh() for good.
        self->m_syncing = false;
        emit self->syncingChanged();
    });
}

void StructureEditorModel::leave()
{
    // Set before navigating, so that a page which takes its building from the session, as this
    // model's constructor does, opens on the one just edited.
    session().auth().selectedBuildingId = buildingId();
    session().navigator().replaceAll(routes::building);
}
