/*
 * Answers what the building page asks from the controller's building and keeps the page's keyed
 * lists in step with it. A rebuild request from the controller, like open(), runs refreshLists()
 * and then emits changed(), so listeners find the lists already up to date. Item reports take a
 * shorter path: follow() ties an item to a region, and a report refills just that region's cell
 * list. The plan's URL and size are worked out on demand and cached in mutable members, so both
 * const getters share one read of the file. close() undoes the connections made by open() and
 * follow(), and the destructor runs it too.
 */
#include "building/building_page_model.h"

#include "classes/building_background/building_background_io.h"
#include "models/scenario/scenario.h"
#include "toolkit/view_session.h"

#include "items/kind_views.h"
#include "building/regular_mode/region_cell_rows.h"
#include "classes/images_list.h"
#include "models/building.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/knx_device_controller.h"
#include "models/region.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/building/region_placement.h"

#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

namespace {

constexpr quint32 kDefaultRegionColor = 0xff636d61;
constexpr quint32 kDefaultRegionBorder = 0xff2e322d;
// Out of 255, so a fill is about a fifth opaque and the plan picture shows through it.
constexpr int kRegionFillAlpha = 50;

// The switch has no default, so a compiler can warn about a mode left out; a value outside the
// listed cases ends as "NotConnected".
QString modeName(ConnectionMode mode)
{
    switch (mode) {
    case ConnectionMode::Local: return QStringLiteral("Local");
    case ConnectionMode::Internet: return QStringLiteral("Internet");
    case ConnectionMode::Wire: return QStringLiteral("Wire");
    case ConnectionMode::Blocked: return QStringLiteral("Blocked");
    case ConnectionMode::NotConnected: break;
    }
    return QStringLiteral("NotConnected");
}

} // namespace

namespace {
// The order must match the values built in regionRow() and the RegionColumn enum; refreshLists()
// also overwrites regionX and regionY by their positions, 2 and 3.
const QList<QByteArray> kRegionRoles{"regionId", "regionName", "regionX", "regionY", "fill", "edge", "unplaced"};
} // namespace

BuildingPageModel::BuildingPageModel(QObject *parent)
    : QObject(parent), m_session(viewSession()), m_controller(m_session), m_regions(kRegionRoles),
      m_planRegions(kRegionRoles)
{
    connect(&m_controller, &BuildingPageController::rebuildNeeded, this, [this] {
        refreshLists();
        emit changed();
    });
}

BuildingPageModel::~BuildingPageModel() { close(); }

bool BuildingPageModel::open()
{
    if (m_controller.isOpen())
        return true;
    const bool ok = m_controller.open();
    // The handle turns false once close() has disconnected it, so a page opened again links up
    // anew, while repeated tries to open never link twice.
    if (ok && !m_boardLinks)
        m_boardLinks = connect(&viewSession().boards(), &KnxDeviceController::boardsChanged, this,
                               &BuildingPageModel::connectionChanged);
    // Runs after a failed open as well: while the controller is not open the lists come out empty,
    // and the page is told so.
    refreshLists();
    emit changed();
    emit connectionChanged();
    return ok;
}

void BuildingPageModel::close()
{
    m_controller.dispose();
    disconnect(m_boardLinks);
    // Has to go together with the connections below: an entry left here for a living item would
    // make follow() skip it after the next open, and its reports would no longer reach the tiles.
    m_followed.clear();
    for (const QMetaObject::Connection &c : m_redraws)
        disconnect(c);
    m_redraws.clear();
}

int BuildingPageModel::buildingId() const
{
    const auto &b = m_controller.building();
    return b ? b->id : 0;
}

bool BuildingPageModel::isTP() const { return m_session.auth().isTP; }
bool BuildingPageModel::tpSynced() const { return m_session.auth().tpSynced; }

// No floor gives -1, as does no single region, whereas buildingId() and mainBoardId() answer 0 for
// none.
int BuildingPageModel::selectedFloorId() const
{
    const auto f = m_controller.selectedFloor();
    return f ? f->id : -1;
}

QString BuildingPageModel::floorName() const
{
    const auto f = m_controller.selectedFloor();
    return f ? f->name : QString();
}

QString BuildingPageModel::statusText() const
{
    const auto &b = m_controller.building();
    return b ? b->getStatusString(m_session.language()) : QString();
}

int BuildingPageModel::statusTone() const
{
    const auto &b = m_controller.building();
    return b ? int(b->statusTone()) : -1;
}

bool BuildingPageModel::hasTicketBadge() const
{
    const auto &b = m_controller.building();
    return b && b->hasTicketBadge;
}

QString BuildingPageModel::connectionMode() const
{
    const auto main = m_controller.mainBoard();
    return main ? modeName(main->connectionMode()) : QStringLiteral("NotConnected");
}

int BuildingPageModel::singleRegionId() const
{
    const auto r = m_controller.singleRegion();
    return r ? r->id : -1;
}

QString BuildingPageModel::singleRegionName() const
{
    const auto r = m_controller.singleRegion();
    return r ? r->name : QString();
}

QColor BuildingPageModel::regionFill(std::optional<quint32> argb)
{
    QColor c = QColor::fromRgba(argb.value_or(kDefaultRegionColor));
    // Replaces whatever alpha the stored colour carries; regionBorder() keeps the stored one.
    c.setAlpha(kRegionFillAlpha);
    return c;
}

QColor BuildingPageModel::regionBorder(std::optional<quint32> argb)
{
    return QColor::fromRgba(argb.value_or(kDefaultRegionBorder));
}

KeyedListModel::Row BuildingPageModel::regionRow(const Region &region) const
{
    const auto &b = m_controller.building();
    const std::optional<quint32> argb = b ? region.color(*b) : std::nullopt;
    return {QString::number(region.id),
            {region.id, region.name, region.x, region.y, regionFill(argb), regionBorder(argb), !region.placed}};
}

void BuildingPageModel::refreshLists()
{
    KeyedListModel::Rows grid, plan;
    QList<ChoiceListModel::Choice> floors;
    if (m_controller.isOpen()) {
        for (const auto &f : m_controller.pickableFloors())
            floors.append({QString::number(f->id), f->name});
        for (const auto &r : m_controller.getRegions())
            grid.append(regionRow(*r));
        // A region never placed still shows on the plan, marked, in a row
        // along the plan's top edge until it is placed in the editor.
        int unplaced = 0;
        for (const auto &r : m_controller.planRegions()) {
            KeyedListModel::Row row = regionRow(*r);
            if (!r->placed) {
                // The counter moves on for unplaced regions only, so they stand side by side
                // however many placed ones lie between them.
                const QPointF spot = unplacedSpot(unplaced++);
                row.values[2] = spot.x();
                row.values[3] = spot.y();
            }
            plan.append(std::move(row));
        }
    }
    m_regions.setRows(std::move(grid));
    m_planRegions.setRows(std::move(plan));
    m_floors.setChoices(floors);
    // Covers only the regions that cellsOf() was asked for. With the building closed, cellRows()
    // returns nothing and these lists are emptied too.
    for (const auto &[regionId, cells] : m_cells)
        refreshCells(regionId);
}

QPointF BuildingPageModel::unplacedSpot(int index)
{
    // Marker squares are a tenth of the plan area wide: eight to a row, rows
    // a square's height apart, from the plan's top-left corner.
    constexpr int kPerRow = 8;
    // Integer division picks the row and the remainder the column: index 0 gives (0, 0), index 7
    // gives (0.77, 0) and index 9 gives (0.11, 0.12).
    return QPointF((index % kPerRow) * 0.11, (index / kPerRow) * 0.12);
}

void BuildingPageModel::resolvePlan() const
{
    const QString path = m_controller.planPath();
    // Only a picture that was read is kept: a file still missing is looked
    // for again at the next rebuild.
    if (path == m_planPath && !m_planUrl.isEmpty())
        return;
    m_planPath = path;
    // Reset before the checks, so that every early return below leaves the answer for a floor
    // without a plan: an empty URL and kNoPlanSize.
    m_planUrl.clear();
    m_planSize = QSizeF(kNoPlanSize);
    if (path.isEmpty() || path == imagePath(ImagesList::NoPlan)) {
        fetchPlan();
        return;
    }
    // The header gives the size; a file that is no picture shows as a floor
    // without a plan.
    QImageReader reader(path);
    // Some formats do not tell their size from the header; the picture is then decoded in full to
    // measure it.
    QSize size = reader.size();
    if (!size.isValid() && reader.canRead())
        size = reader.read().size();
    if (!size.isValid() || size.isEmpty())
        return;
    m_planUrl = QUrl::fromLocalFile(path).toString();
    m_planSize = QSizeF(size);
}

int BuildingPageModel::mainBoardId() const
{
    const auto board = m_controller.mainBoard();
    return board ? board->id : 0;
}

void BuildingPageModel::fetchPlan() const
{
    // A plan the cache does not hold yet is fetched once per picture name; the
    // page redraws when it has come.
    const std::shared_ptr<Floor> floor = m_controller.selectedFloor();
    if (!floor || floor->image.isEmpty() || m_fetchedPlans.contains(floor->image))
        return;
    // Noted before the request goes out, because the getters may come here again while it runs.
    // The name stays noted after a failure, so this page does not ask for it twice.
    m_fetchedPlans.insert(floor->image);
    // The answer may arrive after the page is gone; the guarded pointer is null by then. Otherwise
    // changed() makes QML read planSource again, and resolvePlan() retries the file since the URL
    // is still empty.
    QPointer<const BuildingPageModel> self(this);
    building_background::fetch(m_session, *floor, [self](bool havePlan) {
        if (self && havePlan)
            emit const_cast<BuildingPageModel *>(self.data())->changed();
    });
}

QString BuildingPageModel::planSource() const
{
    resolvePlan();
    return m_planUrl;
}

QSizeF BuildingPageModel::planSize() const
{
    resolvePlan();
    return m_planSize;
}

void BuildingPageModel::follow(const std::shared_ptr<Item> &item, int regionId)
{
    // The key is a bare address, which a new item may reuse after the old one is destroyed. The
    // weak pointer tells them apart: an expired entry is replaced and the new item connected, a
    // living one is left alone so that it has a single connection.
    auto known = m_followed.constFind(item.get());
    if (known != m_followed.constEnd() && !known->expired())
        return;
    m_followed.insert(item.get(), item);
    // Dropped with the page (close): the item forgets the region then.
    m_redraws.push_back(connect(item.get(), &Item::stateChanged, this, [this, regionId] {
        // The rows are refilled before the signal, so a listener to regionChanged() reads the new
        // state.
        refreshCells(regionId);
        emit regionChanged(regionId);
    }));
}

KeyedListModel *BuildingPageModel::cellsOf(int regionId)
{
    auto known = m_cells.find(regionId);
    if (known != m_cells.end())
        return known->second;
    auto *model = new KeyedListModel(regionCellRoles(), this);
    // Keeps QML's garbage collector from deleting a list that m_cells still points to.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    m_cells.emplace(regionId, model);
    model->setRows(cellRows(regionId));
    return model;
}

void BuildingPageModel::refreshCells(int regionId)
{
    auto known = m_cells.find(regionId);
    if (known != m_cells.end())
        known->second->setRows(cellRows(regionId));
}

// More than a read: it starts following the region's items and has unusable remotes dropped from
// the building. Without an open building, or for an unknown region id, it returns no rows.
KeyedListModel::Rows BuildingPageModel::cellRows(int regionId)
{
    KeyedListModel::Rows rows;
    const auto &b = m_controller.building();
    if (!b || !m_controller.isOpen())
        return rows;
    const std::shared_ptr<Region> region = b->findRegion(regionId);
    if (!region)
        return rows;
    for (const auto &item : BuildingPageController::regionItems(*b, *region))
        follow(item, regionId);
    std::vector<Json> unusable;
    const auto cellList = BuildingPageController::regionCells(*b, *region, &unusable);
    BuildingPageController::dropUnusableRemotes(*b, unusable);
    return regionCellRows(*b, cellList);
}

void BuildingPageModel::tapItem(int itemId)
{
    const auto &b = m_controller.building();
    const std::shared_ptr<Item> item = b ? b->findItem(itemId) : nullptr;
    if (!item)
        return;
    // The kind's own tap, as on its tile: a scene records what that sends.
    item->onClick();
    // Emitted here whatever the kind's action does, so the tile is redrawn through the connection
    // made in follow(). The local shared pointer keeps the item alive until then.
    emit item->stateChanged();
}

void BuildingPageModel::longPressItem(int itemId)
{
    const auto &b = m_controller.building();
    const std::shared_ptr<Item> item = b ? b->findItem(itemId) : nullptr;
    if (!item)
        return;
    item->onLongClick();
    emit item->stateChanged();
}

QRectF BuildingPageModel::drawnPlan(qreal areaWidth, qreal areaHeight, qreal planWidth, qreal planHeight) const
{
    return region_placement::drawnPlan(QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight));
}

QRectF BuildingPageModel::placeRegion(qreal x, qreal y, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                      qreal planHeight) const
{
    return region_placement::reachableMarker(x, y, QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight));
}

