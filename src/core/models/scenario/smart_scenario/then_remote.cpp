/*
 * Converts a remote action to and from its object and gives views a form of any action, even one
 * that cannot be written yet. A ThenRemote may exist without a command: read accepts that state,
 * toJson refuses it, and actionViewJson fills the gap.
 */
#include "models/scenario/smart_scenario/then_remote.h"

#include "models/communications/commands/telegrams/remote_telegrams.h"

Json ThenRemote::toJson(const QString &) const
{
    // Checked first, because command is dereferenced below.
    if (!command)
        throw JsonWriteError("a remote action without its key code cannot be written");
    Json j = Json::object();
    j["remoteId"] = remoteId.toStdString();
    j["remoteName"] = remoteName.toStdString();
    j["remoteButtonName"] = remoteButtonName.toStdString();
    j["type"] = type;
    j["command"] = command->toJson();
    j["delay"] = delay;
    return j;
}

std::shared_ptr<ThenRemote> ThenRemote::read(const Json &j)
{
    auto t = std::make_shared<ThenRemote>();
    t->remoteId = json::reqString(j, "remoteId");
    t->remoteName = json::reqString(j, "remoteName");
    t->remoteButtonName = json::reqString(j, "remoteButtonName");
    // A missing or null command leaves the pointer empty, so the action loads but cannot be
    // written until a key is chosen.
    if (j.contains("command") && !j.at("command").is_null()) {
        const Json &c = json::reqObject(j, "command");
        t->command = std::make_shared<const SEND_IR_KEY_CODE>(
            json::reqInt(c, "id"), c, TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND);
    }
    t->readDelay(j);
    return t;
}

Json actionViewJson(const Then &action, const QString &programId)
{
    try {
        return action.toJson(programId);
    } catch (const JsonWriteError &) {
        const auto *remote = dynamic_cast<const ThenRemote *>(&action);
        // The bare throw passes on the original exception when the action is not a remote one.
        if (!remote)
            throw;
        return Json{{"remoteId", remote->remoteId.toStdString()},
                    {"remoteName", remote->remoteName.toStdString()},
                    {"remoteButtonName", remote->remoteButtonName.toStdString()},
                    {"command", nullptr},
                    {"type", remote->type},
                    {"delay", remote->delay}};
    }
}
