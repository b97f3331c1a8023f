/*
 * Converts the broker login and keep-alive commands to and from their JSON bodies. Each toJson
 * writes the command's own keys first and then calls writeCommon, so the shared fields come last.
 * Each fromJson fills a default object and differs in strictness: the ping and the extension
 * demand their id, the login accepts missing keys, and the reconnect demands just an object.
 */
#include "models/communications/commands/mqtt/mqtt_commands.h"

Json COMM_MQTT_EXTEND_CONNECTION::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    writeCommon(j);
    return j;
}

COMM_MQTT_EXTEND_CONNECTION COMM_MQTT_EXTEND_CONNECTION::fromJson(const Json &body)
{
    COMM_MQTT_EXTEND_CONNECTION c;
    c.id = json::reqInt(body, "id");
    c.readCommon(body);
    return c;
}

Json COMM_MQTT_PING::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["dv"] = dv;
    j["uv"] = uv;
    j["sv"] = sv;
    j["connType"] = connType;
    j["signal"] = signal;
    writeCommon(j);
    return j;
}

COMM_MQTT_PING COMM_MQTT_PING::fromJson(const Json &body)
{
    COMM_MQTT_PING c;
    c.id = json::reqInt(body, "id");
    c.dv = json::reqInt(body, "dv");
    c.uv = json::reqInt(body, "uv");
    c.connType = json::optInt(body, "connType");
    c.signal = json::optInt(body, "signal");
    c.sv = json::optInt(body, "sv");
    c.readCommon(body);
    return c;
}

// dv, id and uv are neighbouring ints, so swapped arguments still compile. ota, conType and
// location keep their member defaults.
COMM_MQTT_LOGIN::COMM_MQTT_LOGIN(int dv_, int id_, int uv_, const QString &boardId_,
                                 const QString &deviceName_, int sv_, std::optional<int> r_,
                                 std::optional<int> tick_)
    : Command(r_, tick_), id(id_), dv(dv_), uv(uv_), sv(sv_), boardId(boardId_),
      deviceName(deviceName_)
{
}

Json COMM_MQTT_LOGIN::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["dv"] = dv;
    j["uv"] = uv;
    j["sv"] = sv;
    j["ota"] = ota;
    j["conType"] = conType;
    j["boardId"] = boardId.toStdString();
    j["deviceName"] = deviceName.toStdString();
    writeCommon(j);
    return j;
}

COMM_MQTT_LOGIN COMM_MQTT_LOGIN::fromJson(const Json &body)
{
    COMM_MQTT_LOGIN c;
    c.id = json::optInt(body, "id");
    c.dv = json::optInt(body, "dv");
    c.uv = json::optInt(body, "uv");
    c.sv = json::optInt(body, "sv");
    c.boardId = json::optString(body, "boardId");
    c.deviceName = json::optString(body, "deviceName");
    c.ota = json::optBool(body, "ota");
    // -1 marks a reply without the key; a login built by the client starts at 2 instead.
    c.conType = json::optInt(body, "conType", -1);
    auto location = body.find("location");
    if (location != body.end() && !location->is_null())
        c.location = LoginLocation::fromJson(*location);
    auto time = body.find("time");
    // Decoded just for its check: a malformed time fails the whole login.
    if (time != body.end() && !time->is_null())
        LoginTime::fromJson(*time);
    c.r = json::optInt(body, "r", 0);
    c.tick = json::optInt(body, "tick");
    return c;
}

Json COMM_MQTT_RECONNECT::toJson() const
{
    Json j = Json::object();
    writeCommon(j);
    return j;
}

COMM_MQTT_RECONNECT COMM_MQTT_RECONNECT::fromJson(const Json &body)
{
    // No key of its own is required, so this is what rejects a body such as [] before the shared
    // fields are read.
    if (!body.is_object())
        throw JsonReadError("reconnect body is not an object");
    COMM_MQTT_RECONNECT c;
    c.readCommon(body);
    return c;
}
