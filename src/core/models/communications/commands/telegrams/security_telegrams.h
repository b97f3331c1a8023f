#pragma once
// Telegrams of the alarm panel and its key fobs.

#include "models/communications/commands/telegrams/telegram_command.h"

// Arms or disarms the panel with its settings.
// {"id", "com" 4, "status", "enableDelay", "alarmOff", "guardTime", "alarm",
//  "delayCounter", "zones": [{"id", "status"}]}
class SECURITY_SET : public TelegramCommand
{
public:
    struct Zone
    {
        int id = 0;     // the zone's sensor item id
        int status = 0; // 1 armed
    };
    struct Panel
    {
        int status = 0; // 0 disarmed, 1 armed
        int enableDelay = 0;
        int alarmOff = 0;
        int guardTime = 0;
        bool alarm = false;
        int delayCounter = 0;
        QList<Zone> zones;
    };
    // Arming needs at least one armed zone; the panel refuses otherwise.
    static bool anyZoneArmed(const Panel &panel);

    SECURITY_SET(int itemId, const Panel &panel);
    Json toJson() const override;
    const Panel panel;
};

// Starts (1) or stops (0) learning a key fob. {"id", "learn", "com" 21, "sensor" 0}
class SECURITY_ENABLE_LEARN : public TelegramCommand
{
public:
    SECURITY_ENABLE_LEARN(int itemId, int learn);
    Json toJson() const override;
    const int learn;
};

// Stores a learned key fob. {"id", "com" 13, "code", "name", "enableKey", "disableKey"}
class SAVE_REMOTE : public TelegramCommand
{
public:
    SAVE_REMOTE(int itemId, int code, const QString &name, int enableKey, int disableKey);
    Json toJson() const override;
    const int code;
    const QString name;
    const int enableKey;  // the fob button that arms
    const int disableKey; // the fob button that disarms
};

// Forgets a key fob. {"id", "com" 15, "code", "enableKey", "disableKey"}
class DELETE_REMOTE : public TelegramCommand
{
public:
    DELETE_REMOTE(int itemId, int code, int enableKey, int disableKey);
    Json toJson() const override;
    const int code;
    const int enableKey;
    const int disableKey;
};

// Asks for the learned key fobs. {"id", "com" 14}
class GET_REMOTES : public TelegramCommand
{
public:
    explicit GET_REMOTES(int itemId);
    Json toJson() const override;
};
