#include "services/managers/scenario_management.h"

#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"
#include "services/auth.h"

#include <QDebug>

#include <exception>
#include <optional>

namespace {

// What the scene and program records need of a list entry: a record whose
// "id" and "name" are texts when present; the editors read the rest when they
// open one. A numeric "id" is refused like the records refuse it.
void _checkSceneEntry(const Json &entry)
{
    if (!entry.is_object())
        throw JsonReadError("list entry is not an object");
    json::optString(entry, "id");
    json::optString(entry, "name");
}

void _checkProgramEntry(const Json &entry)
{
    _checkSceneEntry(entry);
    json::optInt(entry, "index");
    json::optInt(entry, "active");
    json::optInt(entry, "delay");
}

// The id of an entry or a reply as text: a text as it is, a number in
// decimal; anything else has none and matches nothing.
std::optional<QString> _idText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::fromStdString(value.dump());
    return std::nullopt;
}

void _mergePage(std::vector<Json> &list, const BridgeListPage &page)
{
    if (page.append == 1) {
        list.insert(list.end(), page.list.begin(), page.list.end());
    } else {
        list = page.list;
    }
}

// Waits for the account to be stored, then lets each waiting dialog rebuild;
// one dialog's failure does not keep the next from being called.
void _saveThenCall(std::initializer_list<const ScenarioManagement::ListListener *> listeners)
{
    if (!Auth::instance().save())
        qWarning() << "scene list: the account could not be saved";
    for (const ScenarioManagement::ListListener *slot : listeners) {
        // A copy: the dialog may fill or empty its slot while it is called.
        const ScenarioManagement::ListListener listener = slot ? *slot : nullptr;
        if (!listener)
            continue;
        try {
            listener();
        } catch (const std::exception &e) {
            qWarning().noquote() << "scene list listener:" << e.what();
        } catch (...) {
            qWarning() << "scene list listener failed";
        }
    }
}

} // namespace

void ScenarioManagement::handleCommand(KnxDevice &board, const ReceivedCommand &command,
                                       const Json &reply)
{
    switch (command.commandType()) {
    case CommandTypes::COMM_BR_GET_SCENES:
        handleGetSceneCommand(board, reply);
        break;
    case CommandTypes::COMM_BR_GET_SMART_SCENES:
        handleGetSmartSceneCommand(board, reply);
        break;
    case CommandTypes::COMM_BR_CHANGE_SMART_SCENE_STATE:
        handleChangeSmartSceneStateCommand(board, reply);
        break;
    default:
        break;
    }
}

void ScenarioManagement::handleGetSceneCommand(KnxDevice &board, const Json &reply)
{
    COMM_BR_GET_SCENE page;
    try {
        page = COMM_BR_GET_SCENE::fromJson(reply, &_checkSceneEntry);
    } catch (const std::exception &e) {
        qWarning().noquote() << "scene list page dropped:" << e.what();
        return;
    }
    const std::shared_ptr<Building> building = board.getBuilding();
    if (!building) {
        qWarning().noquote() << "scene list page of board" << board.uid << "without a building";
        return;
    }
    _mergePage(building->scenarios, page);
    if (onScenesListener && page.done == 1)
        _saveThenCall({&onScenesListener});
}

void ScenarioManagement::handleGetSmartSceneCommand(KnxDevice &board, const Json &reply)
{
    COMM_BR_GET_SMART_SCENE page;
    try {
        page = COMM_BR_GET_SMART_SCENE::fromJson(reply, &_checkProgramEntry);
    } catch (const std::exception &e) {
        qWarning().noquote() << "program list page dropped:" << e.what();
        return;
    }
    const std::shared_ptr<Building> building = board.getBuilding();
    if (!building) {
        qWarning().noquote() << "program list page of board" << board.uid << "without a building";
        return;
    }
    _mergePage(building->smartScenarios, page);
    if (onSmartScenesListener && page.done == 1)
        _saveThenCall({&onSmartScenesListener, &onSmartScenesListener2});
}

void ScenarioManagement::handleChangeSmartSceneStateCommand(KnxDevice &board, const Json &reply)
{
    try {
        if (!reply.is_object() || !reply.contains("r") || !reply.contains("id"))
            return;
        const std::shared_ptr<Building> building = board.getBuilding();
        if (!building)
            return;
        const std::optional<QString> wanted = _idText(reply.at("id"));
        if (!wanted)
            return;
        Json *program = nullptr;
        for (Json &row : building->smartScenarios) {
            if (row.is_object() && row.contains("id") && _idText(row.at("id")) == wanted) {
                program = &row;
                break;
            }
        }
        if (!program)
            return;
        const int active = json::reqInt(reply, "active");
        (*program)["active"] = active;
        // Copies: a dialog may fill or empty its slot while it is called.
        const StateListener first = onSmartSceneChangedState;
        if (!first)
            return;
        // The dialogs know programs by their integer id; a text id ends here.
        const int id = json::reqInt(reply, "id");
        first(id, active);
        if (const StateListener second = onSmartSceneChangedState2)
            second(id, active);
    } catch (const std::exception &e) {
        qWarning().noquote() << "program state reply:" << e.what();
    } catch (...) {
        qWarning() << "program state reply failed";
    }
}
