/*
 * Picks the signed-in user's building, starts the requests a newly opened page needs, and answers
 * the page's questions from the live model. open() sets m_building and the getters read it at each
 * call, so before a successful opening they give an empty, false, null or placeholder answer. Two
 * bare QObjects carry the lifetime of an opening: one is the context of the delayed scene request,
 * the other that of the change listeners, and dispose() ends both by deleting them. The tile rules
 * build on each other: hasTiles() feeds shownOnFloor(), which feeds planRegions() and
 * getRegions(), while regionItems() feeds regionCells().
 */
#include "views/building/building_page_controller.h"

#include "classes/images_list.h"
#include "classes/navigator.h"
#include "constants/routes.h"
#include "logger/log_manager.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication_manager.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/time.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>

#include <algorithm>
#include <exception>

namespace {

bool isRemoteTransmitter(const Item &item)
{
    // An empty optional compares unequal to both values, so an item without a kind is not a
    // transmitter.
    const std::optional<ItemTypes> k = item.kind();
    return k == ItemTypes::UniversalIRRemote || k == ItemTypes::UniversalRFRemote;
}

bool buildingHasRemoteTransmitter(const Building &building)
{
    return std::any_of(building.items.begin(), building.items.end(),
                       [](const auto &i) { return i && isRemoteTransmitter(*i); });
}

// Tries "regionId" first and goes on to "region_id" when the first is absent or no integer:
// {"regionId": "7", "region_id": 7} gives 7. Without an integer under either key the result is -1.
int remoteRegion(const Json &remote)
{
    for (const char *key : {"regionId", "region_id"}) {
        auto it = remote.find(key);
        if (it != remote.end() && it->is_number_integer())
            return it->get<int>();
    }
    return -1;
}

} // namespace

BuildingPageController::BuildingPageController(Session &session, QObject *parent)
    : QObject(parent), m_session(session)
{
}

BuildingPageController::~BuildingPageController() { dispose(); }

bool BuildingPageController::open()
{
    const std::shared_ptr<User> user = m_session.auth().user();
    if (!user)
        return false;
    // 1. The selected building; none selected means the first one. A
    // selection that names no building of the user opens nothing.
    const int wanted = m_session.auth().selectedBuildingId;
    // The building of an earlier opening is forgotten first, so a selection that matches nothing
    // leaves none behind.
    m_building.reset();
    for (const auto &b : user->buildings) {
        if (!b)
            continue;
        // An id of 0 takes the first non-null building. With 7 wanted and buildings 3 and 7, the
        // loop passes 3 and stops at 7.
        if (wanted == 0 || b->id == wanted) {
            m_building = b;
            break;
        }
    }
    if (!m_building)
        return false;
    Building &b = *m_building;
    m_open = true;
    // Replacing the object deletes the previous one, and Qt drops the connections made with it as
    // context, so a second opening does not leave two listeners on the building.
    m_openPage = std::make_unique<QObject>();

    // 2. The boards on the main board's network, locally.
    if (const std::shared_ptr<KnxDevice> main = b.getDevice())
        m_session.links().send(COMM_SYS_NET_DEVICES(), main.get(), ConnectionMode::Local);

    // 4. A floor to show.
    if (!b.selectedFloor) {
        // The first floor with a non-empty region list is preferred. A floor whose regions()
        // throws is passed over, so it cannot stop the opening.
        for (const auto &f : b.floors) {
            if (!f)
                continue;
            try {
                if (!f->regions().empty()) {
                    b.selectedFloor = f;
                    break;
                }
            } catch (const std::exception &) {
            }
        }
        // When no floor qualified, the first entry is taken whatever its regions.
        if (!b.selectedFloor && !b.floors.empty())
            b.selectedFloor = b.floors.front();
    }

    // 6. Every item's state, unless a scene is being recorded.
    if (!b.scenarioMode)
        b.refreshAction();

    // 7. The scene list, 5 s later, unless the page is gone by then.
    m_sceneListStep = std::make_unique<QObject>();
    // The lambda holds a bare "this", so it must not run after the controller is gone: its context
    // is m_sceneListStep, which dispose() deletes, and the destructor calls dispose().
    m_session.clock().after(kSceneListDelayMs, m_sceneListStep.get(), [this] { sendSceneListRequest(); });

    // 8. The item logs.
    LogManager(b).getLogs();

    // 9. The remote library tells the page when it changed.
    auto rebuild = [this] { emit rebuildNeeded(); };
    QObject::connect(&b, &Building::changed, m_openPage.get(), rebuild);

    // 10. The remote library and the display settings, once per sign-in.
    if (b.firstOpen) {
        b.remotes.loadRemotes();
        b.setting.loadSettings();
        QObject::connect(&b.setting, &BuildingSetting::changed, m_openPage.get(), rebuild);
        // The flag belongs to the building, not to this page, so a later page on the same building
        // object does not load again.
        b.firstOpen = false;
    }
    return true;
}

// May be called again, as the destructor does after an explicit close: resetting an empty pointer
// does nothing. m_building is kept, so the getters still answer after closing.
void BuildingPageController::dispose()
{
    m_sceneListStep.reset();
    m_openPage.reset();
    m_open = false;
}

void BuildingPageController::sendSceneListRequest()
{
    if (!m_building)
        return;
    // The board is looked up when the step runs, not remembered from the opening, so a main board
    // that changed during the delay gets the request.
    if (const std::shared_ptr<KnxDevice> main = m_building->getDevice())
        m_session.links().send(COMM_BR_GET_SCENE(), main.get());
}

std::shared_ptr<KnxDevice> BuildingPageController::mainBoard() const
{
    return m_building ? m_building->getDevice() : nullptr;
}

QString BuildingPageController::title() const
{
    if (!m_building)
        return {};
    if (m_building->scenarioMode) {
        return m_building->currentScenario.name;
    }
    return m_building->name;
}

bool BuildingPageController::scenarioMode() const { return m_building && m_building->scenarioMode; }

// With nobody signed in this is false, and showQuickAccessBar() then depends on recording alone.
bool BuildingPageController::isGuest() const
{
    const std::shared_ptr<User> user = m_session.auth().user();
    return user && user->guest;
}

bool BuildingPageController::showQuickAccessBar() const { return !isGuest() && !scenarioMode(); }

bool BuildingPageController::multipleFloors() const { return m_building && m_building->floors.size() > 1; }

bool BuildingPageController::showFloorPicker() const
{
    if (!multipleFloors())
        return false;
    // multipleFloors() was true, so m_building is set here. One allowed region on any floor is
    // enough, with or without tiles.
    return std::any_of(m_building->regions.begin(), m_building->regions.end(),
                       [](const auto &r) { return r && r->allowed; });
}

std::vector<std::shared_ptr<Floor>> BuildingPageController::pickableFloors() const
{
    std::vector<std::shared_ptr<Floor>> result;
    if (!m_building)
        return result;
    for (const auto &f : m_building->floors) {
        if (!f)
            continue;
        // A floor whose regions() throws is left out, just like one with an empty list.
        try {
            if (!f->regions().empty())
                result.push_back(f);
        } catch (const std::exception &) {
        }
    }
    return result;
}

std::shared_ptr<Floor> BuildingPageController::selectedFloor() const
{
    return m_building ? m_building->selectedFloor : nullptr;
}

bool BuildingPageController::showStatusRow() const
{
    return m_building && m_building->status != QLatin1String("active");
}

bool BuildingPageController::showModemButton() const
{
    const std::shared_ptr<KnxDevice> main = mainBoard();
    // m_building needs no check of its own: mainBoard() returns a board only when there is a
    // building.
    return main && main->networkConnected() && !main->isLinked && m_building->isAdmin;
}

bool BuildingPageController::showEmployeeTimeInFloorRow() const
{
    return m_building && !m_building->scenarioMode && m_building->isEmployee();
}

bool BuildingPageController::showEmployeeTime() const
{
    if (!m_building || m_building->scenarioMode || !m_building->isEmployee())
        return false;
    const std::shared_ptr<User> user = m_session.auth().user();
    const int userId = user ? user->id : 0;
    // Beyond the rule of the floor row, the signed-in user must be missing from the building's own
    // user list. With nobody signed in, id 0 is looked for.
    return std::none_of(m_building->users.begin(), m_building->users.end(),
                        [userId](const auto &u) { return u && u->id == userId; });
}

QString BuildingPageController::employeeTimeText() const
{
    if (!m_building)
        return {};
    Time t(TimeArgs{.m = m_building->employeeMinutes});
    return t.getTimeString(m_session.language());
}

// One matching item is enough. visible() is not asked here but is in regionItems(), so a region
// can have tiles by this rule and still get no item cell.
bool BuildingPageController::hasTiles(const Building &building, int regionId)
{
    return std::any_of(building.items.begin(), building.items.end(), [regionId](const auto &i) {
        return i && i->region_id == regionId && i->showInRegion();
    });
}

bool BuildingPageController::shownOnFloor(const Building &building, const Region &region, int floorId)
{
    // hasTiles() walks the item list, so it comes after the two plain comparisons.
    return region.floor_id == floorId && region.allowed && hasTiles(building, region.id);
}

std::shared_ptr<Region> BuildingPageController::singleRegion() const
{
    if (!m_building)
        return nullptr;
    std::shared_ptr<Region> found;
    for (const auto &r : m_building->regions) {
        if (!r || !hasTiles(*m_building, r->id))
            continue;
        // A second region with tiles settles the answer as null. With tiles in regions 4 and 9,
        // found holds 4 when 9 is reached, and neither is returned.
        if (found)
            return nullptr;
        found = r;
    }
    return found;
}

std::vector<std::shared_ptr<Region>> BuildingPageController::planRegions() const
{
    std::vector<std::shared_ptr<Region>> result;
    if (!m_building || !m_building->selectedFloor)
        return result;
    const int floorId = m_building->selectedFloor->id;
    for (const auto &r : m_building->regions)
        if (r && shownOnFloor(*m_building, *r, floorId))
            result.push_back(r);
    return result;
}

std::vector<std::shared_ptr<Region>> BuildingPageController::getRegions() const
{
    // The count covers the whole building, not the selected floor: with two regions of which one
    // is shown here the grid has one entry, while a building with a single region gets no grid.
    if (!m_building || m_building->regions.size() <= 1)
        return {};
    return planRegions();
}

QString BuildingPageController::planPath() const
{
    if (!m_building)
        return imagePath(ImagesList::NoPlan);
    return m_building->getImage(m_building->selectedFloor.get());
}

std::vector<std::shared_ptr<Item>> BuildingPageController::regionItems(const Building &building,
                                                                      const Region &region, int limit)
{
    std::vector<std::shared_ptr<Item>> result;
    for (const auto &i : building.items) {
        // The limit counts accepted items, so skipped ones take no place.
        if (int(result.size()) >= limit)
            break;
        if (i && i->region_id == region.id && i->showInRegion() && i->visible())
            result.push_back(i);
    }
    return result;
}

bool BuildingPageController::usableRemote(const Json &remote)
{
    if (!remote.is_object())
        return false;
    auto it = remote.find("id");
    // The id must be text: "12" is usable, while the number 12 and an empty string are not.
    return it != remote.end() && it->is_string() && !it->get<std::string>().empty();
}

std::vector<BuildingPageController::Cell>
BuildingPageController::regionCells(const Building &building, const Region &region,
                                    std::vector<Json> *unusableRemotes, int itemLimit)
{
    std::vector<Cell> cells;
    // Groups do not count towards itemLimit.
    for (const auto &g : building.itemGroups) {
        if (g && g->region_id == region.id) {
            Cell c;
            c.kind = Cell::Kind::Group;
            c.group = g;
            cells.push_back(std::move(c));
        }
    }
    for (const auto &i : regionItems(building, region, itemLimit)) {
        // Dropped after the limit was applied: if two of nine accepted items are transmitters,
        // recording shows seven item cells and a tenth item does not move up.
        if (building.scenarioMode && isRemoteTransmitter(*i))
            continue;
        Cell c;
        c.kind = Cell::Kind::Item;
        c.item = i;
        cells.push_back(std::move(c));
    }
    if (building.remotes.remotes && buildingHasRemoteTransmitter(building)) {
        for (const Json &remote : *building.remotes.remotes) {
            // Tested before the region, so an unusable record is reported by the tile of whichever
            // region is being built. dropUnusableRemotes() sorts out the repeats.
            if (!usableRemote(remote)) {
                if (unusableRemotes)
                    unusableRemotes->push_back(remote);
                continue;
            }
            if (remoteRegion(remote) != region.id)
                continue;
            Cell c;
            c.kind = Cell::Kind::Remote;
            c.remote = remote;
            cells.push_back(std::move(c));
        }
    }
    return cells;
}

void BuildingPageController::dropUnusableRemotes(Building &building, const std::vector<Json> &unusable)
{
    if (unusable.empty() || !building.remotes.remotes)
        return;
    // Only records still in the library: tiles of several regions may report
    // the same record before the library has changed.
    std::vector<Json> still;
    // Records are matched by content. The second search drops repeats within the list: [a, a, b]
    // with only a in the library leaves [a].
    for (const Json &r : unusable)
        if (std::find(building.remotes.remotes->begin(), building.remotes.remotes->end(), r)
                != building.remotes.remotes->end()
            && std::find(still.begin(), still.end(), r) == still.end())
            still.push_back(r);
    // Nothing is left when an earlier call already removed the records, so there is no second
    // warning or deletion.
    if (still.empty())
        return;
    qWarning().noquote() << "building" << building.id << ":" << still.size()
                         << "remote records without a usable id are removed from the library";
    building.remotes.deleteRemotes(still);
}

void BuildingPageController::selectFloor(int floorId)
{
    if (!m_building)
        return;
    for (const auto &f : m_building->floors) {
        if (f && f->id == floorId) {
            // The choice is set before the signal, because the redrawn page reads it from the
            // building. An id that matches no floor neither saves nor redraws.
            m_building->selectedFloor = f;
            m_session.auth().save();
            emit rebuildNeeded();
            return;
        }
    }
}

void BuildingPageController::refresh()
{
    if (m_building)
        m_building->refreshAction();
}

// A guest is signed out instead of being taken to another page. A user with one building goes to
// the dashboard even when a page lies below; others return to that page if there is one.
void BuildingPageController::back()
{
    const std::shared_ptr<User> user = m_session.auth().user();
    if (user && user->guest) {
        m_session.auth().logout();
        return;
    }
    Navigator &nav = m_session.navigator();
    if (user && user->buildings.size() != 1 && nav.depth() > 1) {
        nav.pop();
        return;
    }
    // Prevents a second dashboard on top of the first.
    if (nav.current() != routes::dashboard)
        nav.push(routes::dashboard);
}

void BuildingPageController::leaveRecording()
{
    if (!m_building)
        return;
    // Cleared before the route changes, because open() refreshes the item states only outside
    // recording.
    m_building->scenarioMode = false;
    m_building->currentScenario = Scenario(Scenario::defaultName(m_session.language()));
    Auth &auth = m_session.auth();
    // open() chooses its building by this id, so it must be set before replaceRoute() to come back
    // to the same one.
    auth.selectedBuildingId = m_building->id;
    auth.replaceRoute(routes::building);
}
