#include "services/managers/scenario_management.h"

#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"
#include "models/scenario/smart_scenario.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDebug>
#include <QMetaMethod>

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

// A scene entry reads as a whole scene record (a board may send the file's keys).
void _checkSceneRecord(const Json &entry)
{
    _checkSceneEntry(entry);
    Scenario::fromJson(entry);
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

template<class Entry>
void _mergePage(std::vector<Entry> &list, std::vector<Entry> page, int append)
{
    if (append == 1) {
        list.insert(list.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    } else {
        list = std::move(page);
    }
}

// The account is stored before the views hear of the list, as they may read
// it back from the store.
void _save(Auth &auth)
{
    if (!auth.save())
        qWarning() << "scene list: the account could not be saved";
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
        page = COMM_BR_GET_SCENE::fromJson(reply, &_checkSceneRecord);
    } catch (const std::exception &e) {
        qWarning().noquote() << "scene list page dropped:" << e.what();
        return;
    }
    const std::shared_ptr<Building> building = board.getBuilding();
    if (!building) {
        qWarning().noquote() << "scene list page of board" << board.uid << "without a building";
        return;
    }
    std::vector<Scenario> scenes;
    scenes.reserve(page.list.size());
    for (const Json &entry : page.list)
        scenes.push_back(Scenario::fromJson(entry));
    _mergePage(building->scenarios, std::move(scenes), page.append);
    static const QMetaMethod listened = QMetaMethod::fromSignal(&ScenarioManagement::scenesListed);
    if (page.done != 1 || !isSignalConnected(listened))
        return;
    _save(m_session.auth());
    emit scenesListed(building->id);
}

void ScenarioManagement::handleGetSmartSceneCommand(KnxDevice &board, const Json &reply)
{
    COMM_BR_GET_SMART_SCENE page;
    std::vector<std::shared_ptr<SmartScenario>> programs;
    try {
        page = COMM_BR_GET_SMART_SCENE::fromJson(reply);
        programs.reserve(page.list.size());
        for (const Json &entry : page.list)
            programs.push_back(SmartScenario::fromJson(entry));
    } catch (const std::exception &e) {
        qWarning().noquote() << "program list page dropped:" << e.what();
        return;
    }
    const std::shared_ptr<Building> building = board.getBuilding();
    if (!building) {
        qWarning().noquote() << "program list page of board" << board.uid << "without a building";
        return;
    }
    _mergePage(building->smartScenarios, std::move(programs), page.append);
    static const QMetaMethod listened =
        QMetaMethod::fromSignal(&ScenarioManagement::programsListed);
    if (page.done != 1 || !isSignalConnected(listened))
        return;
    _save(m_session.auth());
    emit programsListed(building->id);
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
        SmartScenario *program = nullptr;
        for (const std::shared_ptr<SmartScenario> &p : building->smartScenarios) {
            if (p && p->id == *wanted) {
                program = p.get();
                break;
            }
        }
        if (!program)
            return;
        const int active = json::reqInt(reply, "active");
        program->active = active;
        // The views know programs by their integer id; a text id ends here.
        const qint64 id = json::reqInt64(reply, "id");
        emit programStateChanged(building->id, id, active);
    } catch (const std::exception &e) {
        qWarning().noquote() << "program state reply:" << e.what();
    }
}
