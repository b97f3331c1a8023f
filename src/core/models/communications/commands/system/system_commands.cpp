/*
 * Builds the request bodies for the board's system commands and decodes the replies and notices
 * that come back. Most toJson methods write their own keys and end with writeCommon; restart and
 * ping place the shared keys themselves, because r and tick lead there. Decoding starts from a
 * default object, and a req helper makes a key mandatory while an opt helper supplies a default.
 * The templates at the top carry lists in both directions, and their element types do their own
 * conversion.
 */
#include "models/communications/commands/system/system_commands.h"

namespace {

// QString::toStdString gives UTF-8, the encoding JSON text needs.
std::string str(const QString &text) { return text.toStdString(); }

// Writes an empty entry as null instead of skipping it, so positions survive: device, empty,
// device becomes an array of three with null in the middle. An empty list gives [], not null.
template <class T>
Json listToJson(const QList<std::optional<T>> &list)
{
    Json array = Json::array();
    for (const auto &entry : list)
        array.push_back(entry ? entry->toJson() : Json(nullptr));
    return array;
}

// Reverses listToJson, null entries included. The caller must already have checked that the value
// is an array. One entry that T::fromJson rejects throws and discards the whole list.
template <class T>
QList<std::optional<T>> listFromJson(const Json &array)
{
    QList<std::optional<T>> list;
    list.reserve(qsizetype(array.size()));
    for (const Json &entry : array)
        list.append(entry.is_null() ? std::nullopt : std::optional<T>(T::fromJson(entry)));
    return list;
}

// Keeps "no list" apart from "empty list": a missing or null key gives nullopt, while [] gives a
// present list with no entries. A value of another type reaches reqArray and is refused there.
std::optional<NetDeviceList> optionalNetDevices(const Json &body, const char *key)
{
    auto it = body.find(key);
    if (it == body.end() || it->is_null())
        return std::nullopt;
    return listFromJson<NetDevice>(json::reqArray(body, key));
}

// The text under the first of two keys that is present; "" when neither is.
QString firstText(const Json &body, const char *first, const char *second)
{
    // Null counts as missing and moves on to the second key. A first key of the wrong type throws
    // in reqString and does not fall back.
    auto it = body.find(first);
    if (it != body.end() && !it->is_null())
        return json::reqString(body, first);
    return json::optString(body, second);
}

} // namespace

// COMM_SYS_GET_INFO

Json COMM_SYS_GET_INFO::toJson() const
{
    Json j = Json::object();
    j["hv"] = str(hv);
    j["sv"] = sv;
    j["name"] = str(name);
    j["ip"] = str(ip);
    j["version"] = version;
    j["dv"] = dv;
    j["uv"] = uv;
    j["uid"] = str(uid);
    j["id"] = id;
    j["boardId"] = str(boardId);
    j["com"] = com;
    writeCommon(j);
    return j;
}

COMM_SYS_GET_INFO COMM_SYS_GET_INFO::fromJson(const Json &body)
{
    COMM_SYS_GET_INFO c;
    c.uid = json::reqString(body, "uid");
    c.hv = json::reqString(body, "hv");
    c.name = json::reqString(body, "name");
    c.ip = json::reqString(body, "ip");
    c.boardId = json::reqString(body, "boardId");
    c.sv = json::reqInt(body, "sv");
    c.version = json::reqInt(body, "version");
    c.dv = json::reqInt(body, "dv");
    c.uv = json::reqInt(body, "uv");
    c.id = json::reqInt(body, "id");
    // Called just for its check: a body without an integer "com" is refused, yet a received 5
    // still ends up as 1 below.
    json::reqInt(body, "com");
    c.com = 1;
    c.readCommon(body);
    return c;
}

// COMM_SYS_LOGIN

COMM_SYS_LOGIN::COMM_SYS_LOGIN(int uv_, const QString &uid_, int id_, bool isAdmin_,
                               const QString &mobile_, int buildingId_, std::optional<int> r_,
                               std::optional<int> tick_)
    : COM_SYS(r_, tick_), uv(uv_), uid(uid_), id(id_), isAdmin(isAdmin_), mobile(mobile_),
      buildingId(buildingId_)
{
}

// Failed parsing clears the field, so an address from an earlier call never survives a bad text.
void COMM_SYS_LOGIN::setIp(const QString &text)
{
    QHostAddress address;
    if (address.setAddress(text))
        ip = address;
    else
        ip.reset();
}

Json COMM_SYS_LOGIN::toJson() const
{
    Json j = Json::object();
    j["uv"] = uv;
    j["uid"] = str(uid);
    j["id"] = id;
    j["isAdmin"] = isAdmin;
    j["firstLogin"] = firstLogin;
    j["mobile"] = str(mobile);
    j["forceLogin"] = forceLogin;
    j["buildingId"] = buildingId;
    j["hv"] = str(hv);
    j["sv"] = sv;
    j["name"] = str(name);
    j["version"] = version;
    j["dv"] = dv;
    j["boardId"] = str(boardId);
    // Absent optionals are written as null, so the key stays in the body and the key order does
    // not shift.
    j["time"] = time ? time->toJson() : Json(nullptr);
    j["location"] = location ? location->toJson() : Json(nullptr);
    j["ip"] = ip ? Json(str(ip->toString())) : Json(nullptr);
    j["ota"] = ota;
    writeCommon(j);
    return j;
}

COMM_SYS_LOGIN COMM_SYS_LOGIN::fromJson(const Json &body)
{
    COMM_SYS_LOGIN c;
    c.uv = json::optInt(body, "uv");
    // uid and boardId stand in for each other. A reply with just "uid": "A" fills both with "A";
    // when both keys are present, each field keeps its own value.
    c.uid = firstText(body, "uid", "boardId");
    c.id = json::optInt(body, "id");
    c.isAdmin = json::optBool(body, "isAdmin");
    c.firstLogin = json::optBool(body, "firstLogin");
    c.mobile = json::optString(body, "mobile");
    c.forceLogin = json::optBool(body, "forceLogin");
    c.buildingId = json::optInt(body, "buildingId");
    c.hv = json::optString(body, "hv");
    c.sv = json::optInt(body, "sv");
    c.name = json::optString(body, "name");
    c.version = json::optInt(body, "version");
    c.dv = json::optInt(body, "dv");
    c.boardId = firstText(body, "boardId", "uid");

    auto time = body.find("time");
    if (time != body.end() && !time->is_null()) {
        c.time = LoginTime::fromJson(*time);
    } else {
        // The time is filled in even when the reply has none, so after decoding, time is always
        // set and cannot show whether the board sent one. Test for year 19 with all other fields 0
        // instead.
        LoginTime unset;
        unset.year = 19;
        c.time = unset;
    }
    // A missing location likewise becomes a present, zeroed record with valid 0. COMM_MQTT_LOGIN
    // leaves it absent in the same case, so code handling both logins must check for presence and
    // for valid.
    auto location = body.find("location");
    c.location = (location != body.end() && !location->is_null())
        ? LoginLocation::fromJson(*location)
        : LoginLocation();

    // A non-text "ip" throws, but text that does not parse as an address just leaves ip absent.
    if (body.contains("ip") && !body.at("ip").is_null())
        c.setIp(json::reqString(body, "ip"));
    c.ota = json::optBool(body, "ota");
    c.readCommon(body);
    return c;
}

// COMM_SYS_EXTEND_CONNECTION

Json COMM_SYS_EXTEND_CONNECTION::toJson() const
{
    Json j = Json::object();
    j["id"] = str(id);
    writeCommon(j);
    return j;
}

COMM_SYS_EXTEND_CONNECTION COMM_SYS_EXTEND_CONNECTION::fromJson(const Json &body)
{
    COMM_SYS_EXTEND_CONNECTION c;
    auto boardId = body.find("boardId");
    // The choice is made on presence alone: a "boardId" that is a number throws even if "id" holds
    // good text. toJson writes the result under "id" whichever key it came from.
    c.id = (boardId != body.end() && !boardId->is_null()) ? json::reqString(body, "boardId")
                                                          : json::reqString(body, "id");
    c.readCommon(body);
    return c;
}

// COMM_SYS_SET_TIME

COMM_SYS_SET_TIME::COMM_SYS_SET_TIME(const QDateTime &local)
{
    // Date and time are read as they stand in the given value, with no time zone conversion, so
    // the caller must pass the time the board should show.
    const QDate d = local.date();
    const QTime t = local.time();
    // 2025 becomes 25; a year before 2000 would come out negative.
    year = d.year() - 2000;
    month = d.month();
    date = d.day();
    day = d.dayOfWeek() + 1; // Qt counts Monday 1 ... Sunday 7; the board Monday 2 ... Sunday 8
    hour = t.hour();
    minutes = t.minute();
    seconds = t.second();
}

Json COMM_SYS_SET_TIME::toJson() const
{
    Json j = Json::object();
    j["year"] = year;
    j["month"] = month;
    j["date"] = date;
    j["day"] = day;
    j["hour"] = hour;
    j["minutes"] = minutes;
    j["seconds"] = seconds;
    writeCommon(j);
    return j;
}

// COMM_SYS_SET_LOCATION

COMM_SYS_SET_LOCATION::COMM_SYS_SET_LOCATION(double latitude_, double longitude_)
    : latitude(latitude_), longitude(longitude_)
{
}

Json COMM_SYS_SET_LOCATION::toJson() const
{
    Json j = Json::object();
    // Both values go out unscaled and without a range check.
    j["latitude"] = latitude;
    j["longitude"] = longitude;
    writeCommon(j);
    return j;
}

// COMM_SYS_SET_REMOTE

Json COMM_SYS_SET_REMOTE::toJson() const
{
    Json j = Json::object();
    j["learn"] = learn;
    writeCommon(j);
    return j;
}

// COMM_SYS_RESTART

Json COMM_SYS_RESTART::toJson() const
{
    Json j = Json::object();
    // r and tick come before the command's own keys and user comes last, so writeCommon, which
    // would put them together at the end, is not used.
    j["r"] = r;
    j["tick"] = tick;
    j["resetAll"] = resetAll;
    j["id"] = id;
    j["user"] = user;
    return j;
}

// COMM_SYS_GET_TIME

Json COMM_SYS_GET_TIME::toJson() const
{
    Json j = Json::object();
    writeCommon(j);
    return j;
}

// COMM_SYS_NET_DEVICES

Json COMM_SYS_NET_DEVICES::toJson() const
{
    Json j = Json::object();
    // A request leaves both lists unset and so sends two nulls; a list that is set but empty is
    // sent as [].
    j["netItems"] = netItems ? listToJson(*netItems) : Json(nullptr);
    j["netDevices"] = netDevices ? listToJson(*netDevices) : Json(nullptr);
    writeCommon(j);
    return j;
}

COMM_SYS_NET_DEVICES COMM_SYS_NET_DEVICES::fromJson(const Json &body)
{
    // Both lists may be missing, so {} is a valid reply, and this check is what turns away a body
    // that is no object.
    if (!body.is_object())
        throw JsonReadError("net devices reply is not an object");
    COMM_SYS_NET_DEVICES c;
    c.netItems = optionalNetDevices(body, "netItems");
    c.netDevices = optionalNetDevices(body, "netDevices");
    c.readCommon(body);
    return c;
}

// COMM_SYS_PING

Json COMM_SYS_PING::toJson() const
{
    Json j = Json::object();
    // Same layout as the restart: r and tick first, user last.
    j["r"] = r;
    j["tick"] = tick;
    j["dv"] = dv;
    j["uv"] = uv;
    j["id"] = id;
    j["boardId"] = str(boardId);
    j["sv"] = sv;
    j["user"] = user;
    return j;
}

COMM_SYS_PING COMM_SYS_PING::fromJson(const Json &body)
{
    COMM_SYS_PING c;
    c.dv = json::reqInt(body, "dv");
    c.uv = json::reqInt(body, "uv");
    c.id = json::reqInt(body, "id");
    c.sv = json::reqInt(body, "sv");
    // Unlike in the other replies here, r is mandatory. readCommon is not called, so tick is read
    // by hand and "user" is left unread.
    c.r = json::reqInt(body, "r");
    c.boardId = json::reqString(body, "boardId");
    c.tick = json::optInt(body, "tick");
    return c;
}

// COMM_SYS_GET_GSM_INFO

Json COMM_SYS_GET_GSM_INFO::toJson() const
{
    Json j = Json::object();
    j["signal"] = signal;
    j["isOk"] = isOk;
    j["registered"] = registered;
    j["mqtt"] = mqtt;
    j["operator"] = str(operatorName);
    j["simState"] = simState;
    writeCommon(j);
    return j;
}

COMM_SYS_GET_GSM_INFO COMM_SYS_GET_GSM_INFO::fromJson(const Json &body)
{
    COMM_SYS_GET_GSM_INFO c;
    c.signal = json::reqInt(body, "signal");
    c.simState = json::reqInt(body, "simState");
    c.isOk = json::reqBool(body, "isOk");
    c.registered = json::reqBool(body, "registered");
    c.mqtt = json::reqBool(body, "mqtt");
    // The member has a longer name than its key because operator is a reserved word in C++.
    c.operatorName = json::reqString(body, "operator");
    c.readCommon(body);
    return c;
}

// COMM_SYS_WIFI_INFO

Json COMM_SYS_WIFI_INFO::toJson() const
{
    Json j = Json::object();
    j["mac"] = str(mac);
    j["connected"] = connected;
    j["ssid"] = str(ssid);
    j["pass"] = str(pass);
    j["list"] = listToJson(list);
    writeCommon(j);
    return j;
}

COMM_SYS_WIFI_INFO COMM_SYS_WIFI_INFO::fromJson(const Json &body)
{
    COMM_SYS_WIFI_INFO c;
    c.mac = json::reqString(body, "mac");
    c.ssid = json::reqString(body, "ssid");
    c.pass = json::reqString(body, "pass");
    c.connected = json::reqBool(body, "connected");
    // The list itself is mandatory: null or a missing key throws, unlike the lists of
    // COMM_SYS_NET_DEVICES. Null entries inside it are kept.
    c.list = listFromJson<WifiItem>(json::reqArray(body, "list"));
    c.append = json::optBool(body, "append");
    // The value is dropped, but a "done" of the wrong type still rejects the reply.
    json::optInt(body, "done");
    // Read here instead of through readCommon so that a missing "r" becomes 0.
    c.r = json::optInt(body, "r", 0);
    c.tick = json::optInt(body, "tick");
    return c;
}

// COMM_SYS_WIFI_DISCONNECT

Json COMM_SYS_WIFI_DISCONNECT::toJson() const
{
    Json j = Json::object();
    j["uid"] = str(uid);
    writeCommon(j);
    return j;
}

// COMM_SYS_WIFI_CONNECT

COMM_SYS_WIFI_CONNECT::COMM_SYS_WIFI_CONNECT(const QString &pass_, const QString &ssid_,
                                             const QString &uid_, int auth_, int sameAsMain_)
    : ssid(ssid_), pass(pass_), uid(uid_), auth(auth_), sameAsMain(sameAsMain_)
{
}

// The constructor takes pass before ssid, while the body has ssid first. Both are QStrings, so a
// swapped call compiles and would send the password as the network name.
Json COMM_SYS_WIFI_CONNECT::toJson() const
{
    Json j = Json::object();
    j["ssid"] = str(ssid);
    j["pass"] = str(pass);
    j["uid"] = str(uid);
    j["auth"] = auth;
    j["sameAsMain"] = sameAsMain;
    writeCommon(j);
    return j;
}

// COMM_SYS_CANCEL_SUPPORT

Json COMM_SYS_CANCEL_SUPPORT::toJson() const
{
    Json j = Json::object();
    j["uv"] = uv;
    writeCommon(j);
    return j;
}

// COMM_SYS_DEVICES_INFO

Json COMM_SYS_DEVICES_INFO::toJson() const
{
    Json j = Json::object();
    // Nothing but the shared fields is sent; the command type alone tells the board what is asked.
    writeCommon(j);
    return j;
}

// COMM_SYS_SYNC_DEVICE

Json COMM_SYS_SYNC_DEVICE::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    writeCommon(j);
    return j;
}

// COMM_SYS_GET_LOGS

Json COMM_SYS_GET_LOGS::toJson() const
{
    Json j = Json::object();
    // The keys are written even at zero, so a default request still carries id, temp, hum and t.
    j["id"] = id;
    j["temp"] = temp;
    j["hum"] = hum;
    j["t"] = t;
    writeCommon(j);
    return j;
}
