/*
 * Builds the hub's options by looking up each listed board in the building and pairing its id with
 * its bus address. An empty list gives an empty "devices" array.
 */
#include "models/items/hub_switch/hub_switch.h"

#include "models/building.h"
#include "models/items/option_values.h"
#include "models/knx_device.h"

#include <stdexcept>

std::optional<Json> HubSwitch::generateOptions() const
{
    const Json &list = json::reqArray(itemOptions::required(*this), "devices");
    const std::shared_ptr<Building> building = getBuilding();
    if (!building)
        throw std::runtime_error("the hub's building is not loaded");
    Json devices = Json::array();
    for (const Json &element : list) {
        const Json deviceId = itemOptions::value(element, "device_id");
        std::shared_ptr<KnxDevice> board;
        // An id that is not an integer skips the search, leaves board null and ends in the throw
        // below.
        if (deviceId.is_number_integer())
            for (const auto &d : building->devices)
                if (d && d->id == deviceId.get<int>()) {
                    board = d;
                    break;
                }
        // One unknown board fails the whole call, so no partial list is returned.
        if (!board)
            throw std::runtime_error("a board of the hub is not in the building");
        devices.push_back(Json{{"id", deviceId}, {"add", board->address}});
    }
    return Json{{"devices", devices}};
}
