/*
 * Implements the part that every message shares: the result, tick and account id, plus small
 * converters for push codes, version modes, clock readings and Wi-Fi entries. A subclass builds
 * its own body in toJson and normally ends it with writeCommon, while its fromJson picks up the
 * reply's common values through readCommon. toJsonFor wraps toJson at sending time and puts in the
 * account id.
 */
#include "models/communications/command.h"

Command::Command(std::optional<int> r_, std::optional<int> tick_)
    : r(r_.value_or(-1)), tick(tick_.value_or(0))
{
}

Json Command::toJsonFor(int user) const
{
    Json body = toJson();
    // Only an existing "user" key is overwritten; a body without one goes out unchanged, and the
    // member user is not touched.
    if (body.is_object())
        if (const auto it = body.find("user"); it != body.end())
            *it = user;
    return body;
}

void Command::writeCommon(Json &body) const
{
    body["r"] = r;
    body["tick"] = tick;
    body["user"] = user;
}

void Command::readCommon(const Json &body)
{
    // The reply's "user" is not read, so the member keeps the value it had.
    r = json::optInt(body, "r", -1);
    tick = json::optInt(body, "tick", 0);
}

// Codes follow the enum's order: Tickets is 18 and AppSyncRequest 18 + 5 = 23. Reordering the
// enumerators changes the codes.
int serverCommandCode(ServerCommandTypes type) { return 18 + static_cast<int>(type); }

std::optional<ServerCommandTypes> serverCommandFromCode(int code)
{
    // The upper bound is the last enumerator's code and must grow with the enum.
    if (code < 18 || code > 23)
        return std::nullopt;
    return static_cast<ServerCommandTypes>(code - 18);
}

VersionCommunicationMode versionCommunicationModeFromName(const QString &name)
{
    // The comparison is case-sensitive, so "IP" ends up as both.
    if (name == QLatin1String("ip"))
        return VersionCommunicationMode::ip;
    if (name == QLatin1String("modbus"))
        return VersionCommunicationMode::modbus;
    return VersionCommunicationMode::both;
}

LoginTime LoginTime::fromJson(const Json &j)
{
    LoginTime t;
    t.sync = json::optInt(j, "sync");
    t.valid = json::optInt(j, "valid");
    t.year = json::optInt(j, "year");
    t.month = json::optInt(j, "month");
    t.date = json::optInt(j, "date");
    t.day = json::optInt(j, "day");
    t.hour = json::optInt(j, "hour");
    t.minutes = json::optInt(j, "minutes");
    t.seconds = json::optInt(j, "seconds");
    return t;
}

Json LoginTime::toJson() const
{
    Json j = Json::object();
    j["sync"] = sync;
    j["valid"] = valid;
    j["year"] = year;
    j["month"] = month;
    j["date"] = date;
    j["day"] = day;
    j["hour"] = hour;
    j["minutes"] = minutes;
    j["seconds"] = seconds;
    return j;
}

WifiItem WifiItem::fromJson(const Json &j)
{
    WifiItem w;
    w.isSecure = json::reqBool(j, "isSecure");
    w.ssid = json::reqString(j, "ssid");
    w.signal = json::reqInt(j, "signal");
    return w;
}

Json WifiItem::toJson() const
{
    Json j = Json::object();
    j["isSecure"] = isSecure;
    j["ssid"] = ssid.toStdString();
    j["signal"] = signal;
    return j;
}
