/*
 * Builds the JSON bodies of the group 2 board commands and reads the scene and program lists a
 * board returns. Both list types share readPage, which fills their common BridgeListPage part,
 * after which readCommon takes the fields every command has. Entries stay raw JSON, and the
 * caller's check decides whether they are acceptable.
 */
#include "models/communications/commands/bridge/bridge_commands.h"

namespace {

Json commonOnly(int r, int tick, int user)
{
    Json j = Json::object();
    j["r"] = r;
    j["tick"] = tick;
    j["user"] = user;
    return j;
}

void readPage(BridgeListPage &page, const Json &body, const BridgeListEntryCheck &check)
{
    page.done = json::optInt(body, "done");
    page.append = json::optInt(body, "append");
    // The value is dropped, but reading it still makes a "total" of another type fail the page.
    json::optInt(body, "total");
    const Json &list = json::reqArray(body, "list");
    page.list.clear();
    page.list.reserve(list.size());
    for (const Json &entry : list) {
        // An empty check must not be called, as std::function would throw. Null entries skip the
        // check yet are stored, so positions match the board's list.
        if (check && !entry.is_null())
            check(entry);
        page.list.push_back(entry);
    }
}

} // namespace

Json COMM_BR_SEND_TELEGRAM::toJson() const
{
    Json j = Json::object();
    j["r"] = r;
    j["tick"] = tick;
    // Created as an array so that no packets gives [] and not null.
    Json list = Json::array();
    for (const Json &packet : packets)
        list.push_back(packet);
    j["packets"] = std::move(list);
    j["user"] = user;
    return j;
}

Json COMM_BR_GET_ALL_ITEM_STATES::toJson() const { return commonOnly(r, tick, user); }

Json COMM_BR_RUN_SCENE::toJson() const
{
    Json j = Json::object();
    j["id"] = id.toStdString();
    writeCommon(j);
    return j;
}

Json COMM_BR_GET_SCENE::toJson() const { return commonOnly(r, tick, user); }

COMM_BR_GET_SCENE COMM_BR_GET_SCENE::fromJson(const Json &body, const BridgeListEntryCheck &check)
{
    COMM_BR_GET_SCENE c;
    // A check that throws leaves only this local object half filled; the caller gets no partial
    // page.
    readPage(c, body, check);
    c.readCommon(body);
    return c;
}

Json COMM_BR_GET_SMART_SCENE::toJson() const { return commonOnly(r, tick, user); }

COMM_BR_GET_SMART_SCENE COMM_BR_GET_SMART_SCENE::fromJson(const Json &body,
                                                          const BridgeListEntryCheck &check)
{
    COMM_BR_GET_SMART_SCENE c;
    readPage(c, body, check);
    c.readCommon(body);
    return c;
}

Json COMM_BR_CHANGE_SMART_SCENE_STATE::toJson() const
{
    Json j = Json::object();
    j["r"] = r;
    j["tick"] = tick;
    j["id"] = id;
    j["active"] = active;
    j["user"] = user;
    return j;
}

COMM_BR_CHANGE_SMART_SCENE_STATE COMM_BR_CHANGE_SMART_SCENE_STATE::forProgram(
    const QString &programId, int state)
{
    COMM_BR_CHANGE_SMART_SCENE_STATE c;
    bool ok = false;
    const qint64 number = programId.toLongLong(&ok);
    c.id = ok ? number : 0;
    // The state passed in is the present one and is inverted: 0 sends 1, while 1 or any other
    // nonzero value sends 0.
    c.active = state == 0 ? 1 : 0;
    return c;
}

Json COMM_BR_IDENTIFY_DEVICE::toJson() const
{
    Json j = Json::object();
    j["uid"] = uid.toStdString();
    writeCommon(j);
    return j;
}
