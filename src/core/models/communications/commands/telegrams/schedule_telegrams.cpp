/*
 * Builds the packets that query, save and delete an item's schedules. Requests for a single
 * schedule identify it by name through namedPacket(), while saving sends the full record after the
 * usual head.
 */
#include "models/communications/commands/telegrams/schedule_telegrams.h"

using T = TelegramCommandTypes;

namespace {
// The name-addressed schedule telegrams put the name before the code.
Json namedPacket(int id, const QString &name, int com)
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["com"] = com;
    return j;
}
} // namespace

ITEM_SCHEDULE_GET_ALL::ITEM_SCHEDULE_GET_ALL(int itemId)
    : TelegramCommand(itemId, T::ITEM_SCHEDULE_GET_ALL)
{
}

Json ITEM_SCHEDULE_GET_ALL::toJson() const { return head(); }

ITEM_SCHEDULE::ITEM_SCHEDULE(int itemId, const QString &name_)
    : TelegramCommand(itemId, T::ITEM_SCHEDULE), name(name_)
{
}

Json ITEM_SCHEDULE::toJson() const { return namedPacket(id(), name, com()); }

// Keeps its own Schedule, so toJson() does not depend on the caller's object.
ITEM_SAVE_SCHEDULE::ITEM_SAVE_SCHEDULE(int itemId, const Schedule &schedule_)
    : TelegramCommand(itemId, T::ITEM_SAVE_SCHEDULE), schedule(schedule_)
{
}

Json ITEM_SAVE_SCHEDULE::toJson() const
{
    // Both actions are serialised by their own toJson(). "next" is written even when hasNext is
    // false, so a reader has to check that flag before using it.
    Json j = head();
    j["name"] = schedule.name.toStdString();
    j["isOn"] = schedule.isOn;
    j["first"] = schedule.first.toJson();
    j["next"] = schedule.next.toJson();
    j["days"] = schedule.days;
    j["hasNext"] = schedule.hasNext;
    return j;
}

ITEM_DELETE_SCHEDULE::ITEM_DELETE_SCHEDULE(int itemId, const QString &name_)
    : TelegramCommand(itemId, T::ITEM_DELETE_SCHEDULE), name(name_)
{
}

Json ITEM_DELETE_SCHEDULE::toJson() const { return namedPacket(id(), name, com()); }
