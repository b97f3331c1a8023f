#pragma once
// Every item telegram travels as the single packet of a COMM_BR_SEND_TELEGRAM
// sent through Item::sendCommand (which picks the board and transport).

#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/item.h"

inline void sendTelegram(const Item &item, const Json &packet)
{
    COMM_BR_SEND_TELEGRAM command;
    command.packets.push_back(packet);
    item.sendCommand(command);
}

inline void sendTelegram(const Item &item, const TelegramCommand &telegram)
{
    sendTelegram(item, telegram.toJson());
}
