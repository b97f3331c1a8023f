#pragma once
// Telegrams of the voltage manager (power) and of the range meter.

#include "models/communications/commands/telegrams/telegram_command.h"

// Asks the voltage manager for its readings. {"id", "com" 17}
class VOLTAGE_READ_REQUEST : public TelegramCommand
{
public:
    explicit VOLTAGE_READ_REQUEST(int itemId);
    Json toJson() const override;
};

// The upper voltage limit as its distance from 220 V. {"id", "com" 3, "volt"}
class SET_HIGH_VOLTAGE : public TelegramCommand
{
public:
    SET_HIGH_VOLTAGE(int itemId, int volt);
    // From the limit itself: volt = |high - 220|.
    static SET_HIGH_VOLTAGE forLimit(int itemId, int high);
    Json toJson() const override;
    const int volt;
};

// The lower voltage limit as its distance from 220 V. {"id", "com" 4, "volt"}
class SET_LOW_VOLTAGE : public TelegramCommand
{
public:
    SET_LOW_VOLTAGE(int itemId, int volt);
    // From the limit itself: volt = |220 - low|.
    static SET_LOW_VOLTAGE forLimit(int itemId, int low);
    Json toJson() const override;
    const int volt;
};

// The range meter's settings, all five on every change.
// {"id", "com" 1, "min", "max", "auto", "output", "timeout"}
class RANGE_METER_UPDATE_OPTIONS : public TelegramCommand
{
public:
    RANGE_METER_UPDATE_OPTIONS(int itemId, int min, int max, bool autoSpacing, bool output,
                               int timeout);
    Json toJson() const override;
    const int min; // cm
    const int max; // cm
    const bool autoSpacing;
    const bool output;
    const int timeout; // ms, 0 none
};
