/*
 * Lists all that a region shows, switches its lights or a group in one go, and renames the region
 * on the server. The lists come from BuildingPageController's own rules, so they agree with the
 * page's region tiles on what counts. For the lights, switchedByAllLights() picks the items,
 * allLightsPackets() turns them into telegrams and switchAllLights() sends these as one command to
 * the main board; toggleGroup() instead lets each member send for itself. renameRegion() changes
 * the model only in its reply handler, after the server's "ok".
 */
#include "views/building/region_dialog.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>

#include <climits>

namespace region_dialog {

std::vector<BuildingPageController::Cell> cells(const Building &building, const Region &region,
                                                std::vector<Json> *unusableRemotes)
{
    // INT_MAX lifts the tile's limit of 9 items. The other rules stay, such as no cells for remote
    // transmitters while a scene is recorded.
    return BuildingPageController::regionCells(building, region, unusableRemotes, INT_MAX);
}

std::vector<std::shared_ptr<Item>> followedItems(const Building &building, const Region &region)
{
    // Also unlimited, so an item beyond the ninth is followed too.
    return BuildingPageController::regionItems(building, region, INT_MAX);
}

// Wider than switchedByAllLights(): an on/off item of another kind counts too, so this can be true
// where allLightsPackets() finds nothing to switch.
bool hasOnOffItem(const Building &building, int regionId)
{
    for (const auto &i : building.items)
        if (i && i->region_id == regionId && dynamic_cast<const OnOffItem *>(i.get()))
            return true;
    return false;
}

bool switchedByAllLights(const Item &item)
{
    // Both tests are needed: the kind keeps out on/off items that are no lights, and the cast
    // ensures that allLightsPackets() can ask the item for a command.
    const std::optional<ItemTypes> k = item.kind();
    return (k == ItemTypes::SW_LIGHT || k == ItemTypes::DIM_LIGHT || k == ItemTypes::RGB_LIGHT
            || k == ItemTypes::ZelLight)
           && dynamic_cast<const OnOffItem *>(&item);
}

std::vector<Json> allLightsPackets(const Building &building, int regionId, bool on)
{
    std::vector<Json> packets;
    for (const auto &i : building.items) {
        if (!i || i->region_id != regionId || !switchedByAllLights(*i))
            continue;
        const auto *onOff = dynamic_cast<const OnOffItem *>(i.get());
        // An item may give no command. It is then left out and the others still go: three lights
        // with one null command make two packets.
        if (std::unique_ptr<TelegramCommand> telegram = onOff->getOnOffCommand(on))
            packets.push_back(telegram->toJson());
    }
    return packets;
}

// True means that the command was handed to the link, not that a light has switched.
bool switchAllLights(Session &session, const Building &building, int regionId, bool on)
{
    const std::shared_ptr<KnxDevice> main = building.getDevice();
    if (!main)
        return false;
    COMM_BR_SEND_TELEGRAM command;
    command.packets = allLightsPackets(building, regionId, on);
    session.links().send(command, main.get());
    return true;
}

bool toggleGroup(const ItemGroup &group)
{
    std::vector<std::shared_ptr<Item>> members;
    std::shared_ptr<Item> master;
    // Members and master are both fetched before anything is sent, so a group that throws here
    // switches nothing.
    try {
        members = group.items();
        master = group.master();
    } catch (const std::exception &e) {
        qWarning().noquote() << "group" << group.id << ":" << e.what();
        return false;
    }
    const auto *masterOnOff = dynamic_cast<const OnOffItem *>(master.get());
    if (!masterOnOff)
        return false;
    // The master alone sets the direction, read once before the sends. With the master at 0 and
    // one member already on, all on/off members are told to go on; with any other master state all
    // are told to go off.
    const bool on = masterOnOff->st() == 0;
    for (const auto &member : members)
        if (auto *onOff = dynamic_cast<OnOffItem *>(member.get()))
            onOff->sendOnOff(on);
    return true;
}

const std::array<quint32, 16> &palette()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<quint32, 16> colours{
        0xFFB71C1C, // red
        0xFF880E4F, // pink
        0xFF4A148C, // purple
        0xFF311B92, // deep purple
        0xFF1A237E, // indigo
        0xFF0D47A1, // blue
        0xFF01579B, // light blue
        0xFF006064, // cyan
        0xFF004D40, // teal
        0xFF1B5E20, // green
        0xFF33691E, // light green
        0xFF827717, // lime
        0xFFF57F17, // yellow
        0xFFFF6F00, // amber
        0xFFE65100, // orange
        0xFFBF360C, // deep orange
    };
    return colours;
}

// Equal sides count as upright: 800 by 800 gives 3 columns, 801 by 800 gives 5.
int columns(double screenWidth, double screenHeight) { return screenWidth > screenHeight ? 5 : 3; }

void renameRegion(Session &session, const std::shared_ptr<Building> &building, const std::shared_ptr<Region> &region,
                  const QString &name, std::function<void(RenameResult)> done)
{
    if (!region) {
        // Here done runs before renameRegion() returns, so the caller must be ready for it at
        // once.
        if (done)
            done(RenameResult::Failed);
        return;
    }
    session.snackbar().show(session.text("regionPleaseWait"), session.text("connectingToServer"));
    const Json params = {{"id", std::to_string(region->id)}, {"name", name.toStdString()}};
    // The rename outlives the dialog that asked for it, not the session.
    std::shared_ptr<ApiManager> api = ApiManager::create(session, &session, Urls::storeRegion, true, params);
    std::weak_ptr<Building> weakBuilding = building;
    // Holding the region keeps it alive until the reply, even if the building drops it meanwhile.
    std::shared_ptr<Region> kept = region;
    api->connect([weakBuilding, kept, name, session = &session, done = std::move(done)](const QString &text) {
        RenameResult result = RenameResult::Failed;
        // Empty text and unreadable text both end as Failed, but only the second is logged.
        const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text);
        if (reply) {
            // The server has answered from here on, so whatever is not an object with "msg" equal
            // to "ok" counts as Refused, a JSON array included.
            result = RenameResult::Refused;
            const auto msg = reply->is_object() ? reply->find("msg") : reply->end();
            if (reply->is_object() && msg != reply->end() && msg->is_string() && msg->get<std::string>() == "ok") {
                // The name changes before save(), so the account is stored with the new one.
                kept->name = name;
                session->auth().save();
                session->snackbar().show(QString(), session->text("regionChangesDone"));
                result = RenameResult::Renamed;
            }
        } else if (!text.isEmpty()) {
            qWarning().noquote() << "region rename: the reply is no JSON";
        }
        if (done)
            done(result);
    });
}

} // namespace region_dialog
