/*
 * Writes and reads the body exchanged with a wall touch panel, keeping an unset optional field
 * distinct from one set to false or 0.
 */
#include "models/communications/commands/discovery/discovery_commands.h"

namespace {

std::optional<bool> optionalBool(const Json &body, const char *key)
{
    auto it = body.find(key);
    // Null counts as absent. A present value goes to the required reader, so a wrong type is an
    // error and not "unset".
    if (it == body.end() || it->is_null())
        return std::nullopt;
    return json::reqBool(body, key);
}

std::optional<int> optionalInt(const Json &body, const char *key)
{
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    return json::reqInt(body, key);
}

} // namespace

COMM_TP_FIND::COMM_TP_FIND(const QString &uid_) : uid(uid_) {}

Json COMM_TP_FIND::toJson() const
{
    Json j = Json::object();
    j["uid"] = uid.toStdString();
    // Tests whether the field is set, not its value: false is still written.
    if (fromTP)
        j["fromTP"] = *fromTP;
    if (fromMaster)
        j["fromMaster"] = *fromMaster;
    if (forceUpdate)
        j["forceUpdate"] = *forceUpdate;
    if (version)
        j["version"] = *version;
    if (port)
        j["port"] = *port;
    return j;
}

COMM_TP_FIND COMM_TP_FIND::fromJson(const Json &body)
{
    COMM_TP_FIND c(json::reqString(body, "uid"));
    c.fromTP = optionalBool(body, "fromTP");
    c.fromMaster = optionalBool(body, "fromMaster");
    c.forceUpdate = optionalBool(body, "forceUpdate");
    c.version = optionalInt(body, "version");
    c.port = optionalInt(body, "port");
    return c;
}
