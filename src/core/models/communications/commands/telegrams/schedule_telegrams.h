#pragma once
// Telegrams of the weekly schedules that a switched-light output keeps on its
// board: list the names, fetch one by name, save one whole, delete one.

#include "classes/schedule.h"
#include "models/communications/commands/telegrams/telegram_command.h"

// Asks for the names of the item's schedules. {"id", "com" 29}
class ITEM_SCHEDULE_GET_ALL : public TelegramCommand
{
public:
    explicit ITEM_SCHEDULE_GET_ALL(int itemId);
    Json toJson() const override;
};

// Asks for the whole schedule with that name. {"id", "name", "com" 26}
class ITEM_SCHEDULE : public TelegramCommand
{
public:
    ITEM_SCHEDULE(int itemId, const QString &name);
    Json toJson() const override;
    const QString name;
};

// Saves a schedule whole (also used to switch it on or off).
// {"id", "com" 27, "name", "isOn", "first", "next", "days", "hasNext"}; "next"
// is written even without a second step. The schedule is copied when the
// telegram is built, so later edits of the editor's copy do not leak in.
class ITEM_SAVE_SCHEDULE : public TelegramCommand
{
public:
    ITEM_SAVE_SCHEDULE(int itemId, const Schedule &schedule);
    Json toJson() const override;
    const Schedule schedule;
};

// Deletes the schedule with that name. {"id", "name", "com" 28}
class ITEM_DELETE_SCHEDULE : public TelegramCommand
{
public:
    ITEM_DELETE_SCHEDULE(int itemId, const QString &name);
    Json toJson() const override;
    const QString name;
};
