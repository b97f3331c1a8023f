#pragma once
// Telegrams of the GSM module.

#include "models/communications/commands/telegrams/telegram_command.h"

// Asks for the module's state. {"id", "com" 4}
class GET_GSM_INFO : public TelegramCommand
{
public:
    explicit GET_GSM_INFO(int itemId);
    Json toJson() const override;
};

// Sends a USSD code. {"id", "com" 5, "ussd", "cancel"}
class GSM_SEND_USSD : public TelegramCommand
{
public:
    GSM_SEND_USSD(int itemId, const QString &ussd, int cancel);
    Json toJson() const override;
    const QString ussd;
    const int cancel; // 1 for the operator balance codes, 0 for a typed code
};

// Switches mobile data on (1) or off (0). {"id", "enableInternet", "com" 2}
class SEND_GSM_CONFIG : public TelegramCommand
{
public:
    SEND_GSM_CONFIG(int itemId, int enableInternet);
    Json toJson() const override;
    const int enableInternet;
};
