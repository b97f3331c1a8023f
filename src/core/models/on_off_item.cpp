/*
 * Wraps the telegram a kind builds in one bridge command and sends it through the same object's
 * Item side; a null telegram sends nothing.
 */
#include "models/on_off_item.h"

#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/item.h"

void OnOffItem::sendOnOff(bool on)
{
    const auto *item = dynamic_cast<const Item *>(this);
    if (!item)
        return;
    std::unique_ptr<TelegramCommand> telegram = getOnOffCommand(on);
    if (!telegram)
        return;
    COMM_BR_SEND_TELEGRAM command;
    command.packets.push_back(telegram->toJson());
    item->sendCommand(command);
}
