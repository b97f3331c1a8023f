/*
 * Presents one region of a building to QML, looking the region up by its id on each read instead
 * of keeping a pointer to it. buildingIdSet(), setRegionId() and refresh() all lead to rebuild(),
 * which renews the item connections and refills m_cells. A state change of a followed item runs
 * refreshCells() alone. The light switch and the rename are handed to region_dialog together with
 * the session.
 */
#include "building/regular_mode/region_dialog_model.h"
#include "toolkit/view_session.h"

#include "models/building.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "models/user.h"
#include "building/regular_mode/region_cell_rows.h"
#include "services/auth.h"
#include "services/session.h"
#include "views/building/building_page_controller.h"
#include "views/building/region_dialog.h"

#include <QPointer>

RegionDialogModel::RegionDialogModel(QObject *parent)
    : BuildingBound(viewSession(), -1, parent), m_cells(regionCellRoles())
{
}

RegionDialogModel::~RegionDialogModel() = default;

void RegionDialogModel::buildingIdSet()
{
    emit regionSet();
    rebuild();
}

void RegionDialogModel::setRegionId(int id)
{
    // Setting the same id again does nothing; refresh() is the way to force a rebuild for an
    // unchanged region.
    if (id == m_regionId)
        return;
    m_regionId = id;
    emit regionSet();
    rebuild();
}

std::shared_ptr<Region> RegionDialogModel::region() const
{
    const auto b = building();
    return b ? b->findRegion(m_regionId) : nullptr;
}

bool RegionDialogModel::valid() const { return region() != nullptr; }

QString RegionDialogModel::name() const
{
    const auto r = region();
    return r ? r->name : QString();
}

bool RegionDialogModel::isAdmin() const
{
    const auto b = building();
    return b && b->isAdmin;
}

QColor RegionDialogModel::color() const
{
    const auto b = building();
    const auto r = region();
    const std::optional<quint32> argb = b && r ? r->color(*b) : std::nullopt;
    // The value is read as alpha, red, green, blue: 0xFF2E322D is opaque with red 46, green 50,
    // blue 45.
    return QColor::fromRgba(argb.value_or(kDefaultColor));
}

bool RegionDialogModel::hasColor() const
{
    const auto b = building();
    const auto r = region();
    return b && r && r->color(*b).has_value();
}

bool RegionDialogModel::showLightPair() const
{
    const auto b = building();
    return b && region_dialog::hasOnOffItem(*b, m_regionId);
}

void RegionDialogModel::rebuild()
{
    // The old connections go first. Otherwise items of the former region would still trigger
    // redraws, and an item followed before and after would refresh the cells twice per change.
    for (const QMetaObject::Connection &c : m_redraws)
        disconnect(c);
    m_redraws.clear();
    const auto b = building();
    const auto r = region();
    if (b && r) {
        for (const auto &item : region_dialog::followedItems(*b, *r))
            m_redraws.push_back(connect(item.get(), &Item::stateChanged, this, &RegionDialogModel::refreshCells));
    }
    refreshCells();
    // Sent even if the cell count stayed the same, since the name, colour or validity may differ.
    // Listeners can hear it twice in one rebuild, as refreshCells() sends it too when the count
    // changes.
    emit changed();
}

void RegionDialogModel::refresh()
{
    rebuild();
}

void RegionDialogModel::refreshCells()
{
    // Stays empty without a building or region, which clears the list.
    KeyedListModel::Rows rows;
    const auto b = building();
    const auto r = region();
    if (b && r) {
        std::vector<Json> unusable;
        const auto list = region_dialog::cells(*b, *r, &unusable);
        BuildingPageController::dropUnusableRemotes(*b, unusable);
        rows = regionCellRows(*b, list);
    }
    // Read before setRows() replaces the rows. Going from 5 cells to 5 others sends no changed(),
    // because cellCount still holds.
    const int before = int(m_cells.rowCount());
    m_cells.setRows(std::move(rows));
    if (before != int(m_cells.rowCount()))
        emit changed();
}

bool RegionDialogModel::allLights(bool on)
{
    const auto b = building();
    return b && region_dialog::switchAllLights(session(), *b, m_regionId, on);
}

void RegionDialogModel::rename(const QString &name)
{
    const auto b = building();
    const auto r = region();
    // The result may arrive after this model is destroyed; the QPointer is null by then and the
    // callback leaves without touching it.
    QPointer<RegionDialogModel> self(this);
    region_dialog::renameRegion(session(), b, r, name, [self](region_dialog::RenameResult result) {
        if (!self)
            return;
        // changed() goes out before renameFinished(), so bindings on the name are updated when the
        // view hears the result.
        if (result == region_dialog::RenameResult::Renamed)
            emit self->changed();
        emit self->renameFinished(result == region_dialog::RenameResult::Renamed);
    });
}
