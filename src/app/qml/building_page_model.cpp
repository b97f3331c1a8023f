/*
 * Turns the building held by m_controller into values, lists and maps that QML can bind to. The
 * getters keep no copy but read the controller, or Auth, at the time of the call; changed(),
 * connectionChanged() and regionChanged() tell the view when to ask again. cells() builds the
 * tiles of a region and, through follow(), hooks the items behind them; a tap goes to the item,
 * whose updateViews() runs those hooks and so brings regionChanged() back. Callbacks hold a weak
 * pointer to m_alive, which close() replaces, so hooks from an earlier opening fall silent.
 */
#include "qml/building_page_model.h"

#include "classes/images_list.h"
#include "models/building.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/knx_device_controller.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "services/auth.h"
#include "views/building/region_placement.h"

#include <QUrl>

#include <stdexcept>

namespace {

// Colours are 0xAARRGGBB, as QColor::fromRgba reads them; the leading ff makes both defaults
// opaque until regionFill() lowers the alpha.
constexpr quint32 kDefaultRegionColor = 0xff636d61;
constexpr quint32 kDefaultRegionBorder = 0xff2e322d;
constexpr int kRegionFillAlpha = 50;

// The picture of an item's thumbnail until its kind brings a tile of its own.
QString pictureOf(ItemTypes kind, int on)
{
    // Only 1 counts as lit, so the -1 that onState() gives for an item without an on/off state
    // picks the off picture.
    const bool lit = on == 1;
    switch (kind) {
    case ItemTypes::SW_LIGHT: return lit ? QStringLiteral("LampOn") : QStringLiteral("LampOff");
    case ItemTypes::DIM_LIGHT: return lit ? QStringLiteral("DimmerMax") : QStringLiteral("DimmerOff");
    case ItemTypes::RGB_LIGHT: return QStringLiteral("ColorCircle");
    case ItemTypes::WAC: return QStringLiteral("CoolerFan");
    case ItemTypes::DoorLock: return QStringLiteral("DoorLock");
    case ItemTypes::OUTLET: return lit ? QStringLiteral("SocketOn") : QStringLiteral("SocketOff");
    case ItemTypes::AUDIO_POWER: return lit ? QStringLiteral("AmplifireOn") : QStringLiteral("AmplifireOff");
    case ItemTypes::MUSIC_PLAYER: return QStringLiteral("Music");
    case ItemTypes::Fan:
    case ItemTypes::FanCoil: return QStringLiteral("Fan");
    case ItemTypes::FIRE_DETECTOR: return QStringLiteral("FireDetector");
    case ItemTypes::STAIR: return lit ? QStringLiteral("StairsOn") : QStringLiteral("StairsOff");
    case ItemTypes::GSM_Module: return QStringLiteral("SimCard");
    case ItemTypes::Door: return QStringLiteral("Door");
    case ItemTypes::UniversalRFRemote: return QStringLiteral("RFRemote");
    case ItemTypes::UniversalIRRemote: return QStringLiteral("UniversalRemote");
    case ItemTypes::Curtain: return QStringLiteral("Curtain_H_1");
    case ItemTypes::TouchKeyToggle: return QStringLiteral("Switch");
    case ItemTypes::Pixel: return QStringLiteral("Pixel");
    case ItemTypes::ZelLight: return lit ? QStringLiteral("ZelLightMax") : QStringLiteral("ZellightOff");
    case ItemTypes::AirConditioner: return QStringLiteral("AirConditioner");
    case ItemTypes::THControl: return QStringLiteral("TempHumidity");
    case ItemTypes::LuxMeter: return QStringLiteral("LuxMeterIcon");
    case ItemTypes::RangeMeter: return QStringLiteral("RangeMeter");
    case ItemTypes::TouchPanel: return QStringLiteral("TouchPanel");
    case ItemTypes::Thermostat:
    case ItemTypes::ThermostaticController:
    case ItemTypes::ThermostatPanel: return QStringLiteral("Temperature");
    default: return QStringLiteral("Power");
    }
}

// Three-valued: 1 is on, 0 is off, -1 is an item that is no OnOffItem. Any non-zero st() is folded
// to 1, because pictureOf() and the group tile compare with exactly 1.
int onState(const Item &item)
{
    if (const auto *onOff = dynamic_cast<const OnOffItem *>(&item))
        return onOff->st() != 0 ? 1 : 0;
    return -1;
}

QString modeName(ConnectionMode mode)
{
    switch (mode) {
    case ConnectionMode::Local: return QStringLiteral("Local");
    case ConnectionMode::Internet: return QStringLiteral("Internet");
    case ConnectionMode::Wire: return QStringLiteral("Wire");
    case ConnectionMode::Blocked: return QStringLiteral("Blocked");
    // Leaves the switch for the return below it, which also catches a value outside the
    // enumerators. With no default label, compilers can warn when a new mode is not handled here.
    case ConnectionMode::NotConnected: break;
    }
    return QStringLiteral("NotConnected");
}

} // namespace

BuildingPageModel::BuildingPageModel(QObject *parent) : QObject(parent)
{
    // Hooked up in the constructor, before open() can run, so a rebuild during the first opening
    // is announced too.
    m_controller.onRebuild = [this] { emit changed(); };
}

// The board listener captures this, so it has to leave the KnxDeviceController singleton before
// the model goes.
BuildingPageModel::~BuildingPageModel() { close(); }

// A call on an open model returns true without any signal. Otherwise both signals go out even when
// opening fails, so the view does not keep showing values it read earlier.
bool BuildingPageModel::open()
{
    if (m_controller.isOpen())
        return true;
    const bool ok = m_controller.open();
    // An m_boardListener of 0 means none is registered; the test prevents a second listener, which
    // would emit connectionChanged() twice for one board change.
    if (ok && !m_boardListener) {
        std::weak_ptr<int> alive = m_alive;
        m_boardListener = KnxDeviceController::instance().addListener([this, alive] {
            if (!alive.expired())
                emit connectionChanged();
        });
    }
    emit changed();
    emit connectionChanged();
    return ok;
}

void BuildingPageModel::close()
{
    m_controller.dispose();
    if (m_boardListener) {
        KnxDeviceController::instance().removeListener(m_boardListener);
        // Back to 0, so that the next open() registers a listener again.
        m_boardListener = 0;
    }
    // The item callbacks registered by the tiles see this and drop themselves.
    m_alive = std::make_shared<int>(0);
    // Without this, a reopened model would find its items still listed, follow() would return
    // early, and their only callbacks would be those tied to the old m_alive.
    m_followed.clear();
}

int BuildingPageModel::buildingId() const
{
    const auto &b = m_controller.building();
    // No building gives 0, whereas the floor and region getters give -1 for none.
    return b ? b->id : 0;
}

bool BuildingPageModel::isTP() const { return Auth::instance().isTP; }
bool BuildingPageModel::tpSynced() const { return Auth::instance().tpSynced; }

QVariantList BuildingPageModel::floors() const
{
    QVariantList list;
    for (const auto &f : m_controller.pickableFloors())
        list.append(QVariantMap{{QStringLiteral("id"), f->id}, {QStringLiteral("name"), f->name}});
    return list;
}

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
    return b ? b->getStatusString() : QString();
}

QColor BuildingPageModel::statusColor() const
{
    const auto &b = m_controller.building();
    return b ? QColor::fromRgba(b->getStatusColor()) : QColor();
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
    // setAlpha() replaces whatever alpha the colour brought, so the plan shows through every fill.
    // The default 0xff636d61 becomes red 99, green 109, blue 97 with alpha 50 of 255, about a
    // fifth opaque.
    QColor c = QColor::fromRgba(argb.value_or(kDefaultRegionColor));
    c.setAlpha(kRegionFillAlpha);
    return c;
}

QColor BuildingPageModel::regionBorder(std::optional<quint32> argb)
{
    // Unlike the fill, the border keeps the alpha of its own colour.
    return QColor::fromRgba(argb.value_or(kDefaultRegionBorder));
}

QVariantMap BuildingPageModel::regionEntry(const Region &region) const
{
    const auto &b = m_controller.building();
    // A region's colour is looked up against its building; with no building, or no colour found,
    // the empty optional makes both helpers use their defaults.
    const std::optional<quint32> argb = b ? region.color(*b) : std::nullopt;
    return {{QStringLiteral("id"), region.id},
            {QStringLiteral("name"), region.name},
            {QStringLiteral("x"), region.x},
            {QStringLiteral("y"), region.y},
            {QStringLiteral("fill"), regionFill(argb)},
            {QStringLiteral("border"), regionBorder(argb)}};
}

QVariantList BuildingPageModel::regions() const
{
    QVariantList list;
    for (const auto &r : m_controller.getRegions())
        list.append(regionEntry(*r));
    return list;
}

QVariantList BuildingPageModel::planRegions() const
{
    QVariantList list;
    for (const auto &r : m_controller.planRegions())
        list.append(regionEntry(*r));
    return list;
}

QString BuildingPageModel::planSource() const
{
    // The NoPlan picture counts as no plan, so the view gets an empty string for it just as for a
    // missing path.
    const QString path = m_controller.planPath();
    if (path.isEmpty() || path == imagePath(ImagesList::NoPlan))
        return {};
    return QUrl::fromLocalFile(path).toString();
}

void BuildingPageModel::follow(const std::shared_ptr<Item> &item, int regionId)
{
    // Keyed by address, which a new item may reuse after an old one is destroyed. The stored weak
    // pointer tells them apart: if it has expired, the entry belongs to the old item and the new
    // one still needs its callback.
    auto known = m_followed.constFind(item.get());
    if (known != m_followed.constEnd() && !known->expired())
        return;
    m_followed.insert(item.get(), item);
    std::weak_ptr<int> alive = m_alive;
    // The item keeps this callback, so the lambda must not capture the shared pointer to the item:
    // the item would then own itself and never be freed.
    item->addCallback([this, alive, regionId] {
        // A tile that is gone drops its callback: Item::updateViews removes
        // a callback that throws.
        if (alive.expired())
            throw std::runtime_error("region tile closed");
        emit regionChanged(regionId);
    });
}

// Not a plain getter: it also registers callbacks and drops unusable remotes from the building. An
// unknown region or a closed building gives an empty list.
QVariantList BuildingPageModel::cells(int regionId, int max)
{
    QVariantList list;
    const auto &b = m_controller.building();
    if (!b)
        return list;
    const std::shared_ptr<Region> region = b->findRegion(regionId);
    if (!region)
        return list;
    // Runs over the region's items without regard to max, so an item whose tile is cut off below
    // still reports its changes.
    for (const auto &item : BuildingPageController::regionItems(*b, *region))
        follow(item, regionId);
    std::vector<Json> unusable;
    const auto cellList = BuildingPageController::regionCells(*b, *region, &unusable);
    // Done only after regionCells() has returned, so the building is not changed while its cells
    // are being gathered.
    BuildingPageController::dropUnusableRemotes(*b, unusable);
    for (const auto &c : cellList) {
        // A max of 0 or less means no limit; with max 3 and five cells, the loop stops after the
        // third.
        if (max > 0 && list.size() >= max)
            break;
        QVariantMap m;
        switch (c.kind) {
        case BuildingPageController::Cell::Kind::Group: {
            int on = -1;
            // A group whose master is null or cannot be had keeps on at -1 and shows LampOff; the
            // exception costs neither this tile nor the rest of the list.
            try {
                if (const auto master = c.group->master())
                    on = onState(*master);
            } catch (const std::exception &) {
            }
            m = {{QStringLiteral("kind"), QStringLiteral("group")},
                 {QStringLiteral("id"), c.group->id},
                 {QStringLiteral("name"), c.group->name},
                 {QStringLiteral("picture"), on == 1 ? QStringLiteral("LampOn") : QStringLiteral("LampOff")},
                 {QStringLiteral("on"), on},
                 {QStringLiteral("itemKind"), QString()}};
            break;
        }
        case BuildingPageController::Cell::Kind::Item: {
            const Item &item = *c.item;
            const int on = onState(item);
            // An item without a kind is shown as a switched light, so its picture is LampOn or
            // LampOff.
            const ItemTypes kind = item.kind().value_or(ItemTypes::SW_LIGHT);
            m = {{QStringLiteral("kind"), QStringLiteral("item")},
                 {QStringLiteral("id"), item.id},
                 {QStringLiteral("name"), item.name()},
                 {QStringLiteral("picture"), pictureOf(kind, on)},
                 {QStringLiteral("on"), on},
                 {QStringLiteral("itemKind"), itemTypesName(kind)}};
            break;
        }
        case BuildingPageController::Cell::Kind::Remote: {
            // The name is checked before it is read, since get<std::string>() throws on a JSON
            // value of another type; a missing or non-string name becomes empty. The id goes out
            // as a string.
            auto name = c.remote.find("name");
            m = {{QStringLiteral("kind"), QStringLiteral("remote")},
                 {QStringLiteral("id"), QString::fromStdString(c.remote.value("id", std::string()))},
                 {QStringLiteral("name"), name != c.remote.end() && name->is_string()
                                              ? QString::fromStdString(name->get<std::string>())
                                              : QString()},
                 {QStringLiteral("picture"), QStringLiteral("Remote")},
                 {QStringLiteral("on"), -1},
                 {QStringLiteral("itemKind"), QString()}};
            break;
        }
        }
        // Common to the three kinds, and added after the switch because each case assigns m as a
        // whole.
        m.insert(QStringLiteral("buildingId"), b->id);
        list.append(m);
    }
    return list;
}

void BuildingPageModel::tapItem(int itemId)
{
    const auto &b = m_controller.building();
    // The local shared pointer keeps the item alive to the end of the call, even if the click
    // makes the building let go of it. A closed building or an unknown id ends the tap quietly.
    const std::shared_ptr<Item> item = b ? b->findItem(itemId) : nullptr;
    if (!item)
        return;
    // Kinds whose tile is still to come switch like the lights they are.
    if (auto *onOff = dynamic_cast<OnOffItem *>(item.get()))
        onOff->sendOnOff(onOff->st() == 0);
    else
        item->onClick();
    // Runs the callbacks added by follow(), which is how the tapped tile gets its regionChanged().
    item->updateViews();
}

void BuildingPageModel::longPressItem(int itemId)
{
    const auto &b = m_controller.building();
    const std::shared_ptr<Item> item = b ? b->findItem(itemId) : nullptr;
    if (!item)
        return;
    item->onLongClick();
    item->updateViews();
}

// The model stores no sizes, so the view has to call this and placeRegion() again whenever the
// area or the plan changes size, with the same four sizes for both.
QRectF BuildingPageModel::drawnPlan(qreal areaWidth, qreal areaHeight, qreal planWidth, qreal planHeight) const
{
    return region_placement::drawnPlan(QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight));
}

QRectF BuildingPageModel::placeRegion(qreal x, qreal y, qreal areaWidth, qreal areaHeight, qreal planWidth,
                                      qreal planHeight) const
{
    return region_placement::marker(x, y, QSizeF(areaWidth, areaHeight), QSizeF(planWidth, planHeight));
}

