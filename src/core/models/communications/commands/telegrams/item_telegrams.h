#pragma once
// Telegrams of the switching, lighting and climate outputs, of key and sensor
// bindings and of the full-state request. Each takes the item id and the
// values to send; the item kinds decide those values (toggling, the item's
// current settings). Packets list "id" and "com" first unless noted.

#include "models/communications/commands/telegrams/telegram_command.h"

// Asks the board to report the item's whole state. {"id", "com" 7}
class FULL_STATE_REQUEST : public TelegramCommand
{
public:
    explicit FULL_STATE_REQUEST(int itemId);
    Json toJson() const override;
};

// Dimmer output. {"id", "com" 2, "st", "br"}
class DC_UPDATE_OUTPUT : public TelegramCommand
{
public:
    DC_UPDATE_OUTPUT(int itemId, int st, int br);
    Json toJson() const override;
    const int st; // 0/1
    const int br; // brightness 0..100
};

// Switched output (switched light, fan, amplifier switch). {"id", "com" 2, "st"}
class SWC_UPDATE_OUTPUT : public TelegramCommand
{
public:
    SWC_UPDATE_OUTPUT(int itemId, int st);
    Json toJson() const override;
    const int st;
};

// Shutter and door. {"id", "com" 2, "state"}
class DOOR_UPDATE_OUTPUT : public TelegramCommand
{
public:
    static constexpr int Close = 1;
    static constexpr int Open = 2;
    static constexpr int Stop = 3;
    DOOR_UPDATE_OUTPUT(int itemId, int state);
    Json toJson() const override;
    const int state;
};

// Tunable-white light. {"id", "com" 2, "st", "br", "temp"}
class ZELLIGHT_UPDATE_OUTPUT : public TelegramCommand
{
public:
    ZELLIGHT_UPDATE_OUTPUT(int itemId, int st, int br, int temp);
    Json toJson() const override;
    const int st;
    const int br;   // 0..100
    const int temp; // colour temperature 0..200
};

// Colour light. {"id", "com" 2, "a", "r", "g", "b", "mode", "st", "swt", "cn"}
class RGB_UPDATE_OUTPUT : public TelegramCommand
{
public:
    static constexpr int SingleColor = 1;
    static constexpr int MultiColor = 2;
    // color: ARGB, split into channels; mode: SingleColor or MultiColor;
    // swt: colour change time in ms; cn: colours in the sequence.
    RGB_UPDATE_OUTPUT(int itemId, quint32 color, int mode, int st, int swt, int cn);
    Json toJson() const override;
    const quint32 color;
    const int mode;
    const int st;
    const int swt;
    const int cn;
};

// One colour slot of a colour light's sequence.
// {"id", "com" 15, "index", "r", "g", "b", "cn"}
class RGB_UPDATE_COLOR : public TelegramCommand
{
public:
    RGB_UPDATE_COLOR(int itemId, int index, quint32 color, int cn);
    Json toJson() const override;
    const int index; // slot 0..11
    const quint32 color;
    const int cn; // colour count of the item
};

// LED strip and stair lighting output. {"id", "com" 2, "st", "br", "r", "g", "b"}
class PIXEL_UPDATE_OUTPUT : public TelegramCommand
{
public:
    PIXEL_UPDATE_OUTPUT(int itemId, int st, int br, quint32 color);
    Json toJson() const override;
    const int st;
    const int br;
    const quint32 color;
};

// LED strip and stair lighting configuration. {"id", "com" 1, "sensorState",
// "stepDelay", "timeout", "deactiveTime", "on_br", "off_br", "on_color",
// "off_color", "defaultProgram", "startProgram", "endProgram", "programMode",
// "effect", "st", "r", "g", "b", "br"}
class PIXEL_CONFIG_OUTPUT : public TelegramCommand
{
public:
    struct Config
    {
        int sensorState = 0;
        int stepDelay = 0;
        int timeout = 0;
        int deactiveTime = 0;
        int onBr = 0;
        int offBr = 0;
        quint32 onColor = 0;  // sent as the whole ARGB value
        quint32 offColor = 0; // sent as the whole ARGB value
        QString defaultProgram; // program ids, "" when none
        QString startProgram;
        QString endProgram;
        bool programMode = false;
        int effect = 0; // index of the effect value
        int st = 0;     // the item's output state ...
        quint32 color = 0; // ... colour ...
        int br = 0;        // ... and brightness
    };
    PIXEL_CONFIG_OUTPUT(int itemId, const Config &config);
    Json toJson() const override;
    const Config config;
};

// Asks for the light programs stored on the board. {"id", "com" 4}
class GET_PIXEL_PROGRAMS : public TelegramCommand
{
public:
    explicit GET_PIXEL_PROGRAMS(int itemId);
    Json toJson() const override;
};

// Starts a stored light program. {"id", "pId", "com" 22}
class PLAY_PIXEL_PROGRAMS : public TelegramCommand
{
public:
    PLAY_PIXEL_PROGRAMS(int itemId, const QString &pId);
    Json toJson() const override;
    const QString pId;
};

// Deletes a stored light program. {"id", "pId", "com" 23}
class DELETE_PIXEL_PROGRAM : public TelegramCommand
{
public:
    DELETE_PIXEL_PROGRAM(int itemId, const QString &pId);
    Json toJson() const override;
    const QString pId;
};

// Socket. {"id", "com" 2/3/10, "st", "delay", "protected"}. The code says
// what changed: the state (2), the protection (3) or the delay (10).
class OUTLET_UPDATE_OUTPUT : public TelegramCommand
{
public:
    enum class Change { State = 2, Protection = 3, Delay = 10 };
    // A changed delay wins over a changed protection.
    static Change changeFor(bool delayGiven, bool protectedGiven);
    OUTLET_UPDATE_OUTPUT(int itemId, Change change, int st, int delay, int protectedFlag);
    Json toJson() const override;
    const int st;
    const int delay; // ms
    const int protectedFlag;
};

// Evaporative cooler. {"id", "com" 2, "st", "speed", "pump"}
class WAC_UPDATE_OUTPUT : public TelegramCommand
{
public:
    WAC_UPDATE_OUTPUT(int itemId, int st, int speed, int pump);
    Json toJson() const override;
    const int st;
    const int speed; // 1 high, 0 slow
    const int pump;
};

// An output state now and another when the timer ends.
// {"id", "com" 11, "status", "nextStatus", "timer"}
class WAC_UPDATE_OUTPUT_WITH_TIMER : public TelegramCommand
{
public:
    WAC_UPDATE_OUTPUT_WITH_TIMER(int itemId, int status, int nextStatus, int timer);
    // The cooler's automatic start: 4 now, then 6 (high speed) or 5, after 60 s.
    static WAC_UPDATE_OUTPUT_WITH_TIMER coolerAutoStart(int itemId, bool highSpeed);
    // Opening a door lock: 1 now, 0 after 500 ms.
    static WAC_UPDATE_OUTPUT_WITH_TIMER doorLockOpen(int itemId);
    Json toJson() const override;
    const int status;
    const int nextStatus;
    const int timer; // ms
};

// Fan coils and air conditioners. {"id", "com" 1/2, "st", "mode", "speed",
// "minTemp", "maxTemp", "auto"}; the code is 2 when the power state is being
// switched and 1 for any other setting.
class AIR_CONDITIONER_UPDATE_OUTPUT : public TelegramCommand
{
public:
    AIR_CONDITIONER_UPDATE_OUTPUT(int itemId, bool switchesPower, int st, int mode, int speed,
                                  int minTemp, int maxTemp, int autoMode);
    Json toJson() const override;
    const int st;
    const int mode; // 0 heating, 1 cooling
    const int speed;
    const int minTemp;
    const int maxTemp;
    const int autoMode;
};

// Thermostatic controller. {"id", "com" 1, "st", "isEnable", "minValue",
// "maxValue", "tolerance"}; the three limits go out as reals.
class THC_UPDATE_OUTPUT : public TelegramCommand
{
public:
    THC_UPDATE_OUTPUT(int itemId, int st, int isEnable, double minValue, double maxValue,
                      double tolerance);
    Json toJson() const override;
    const int st;
    const int isEnable;
    const double minValue;
    const double maxValue;
    const double tolerance;
};

// Binds the output to a wall key (0 unbinds). {"id", "com" 5, "keyId"}
class SET_KEY : public TelegramCommand
{
public:
    SET_KEY(int itemId, int keyId);
    Json toJson() const override;
    const int keyId;
};

// Binds the output to a presence sensor. {"id", "com" 13, "sen"}; `sen` is the
// binding record as the kind's sensor link writes it ({"id", "st", "timeout"}
// and the kind's levels or colours).
class SET_SENSOR : public TelegramCommand
{
public:
    SET_SENSOR(int itemId, Json sen);
    Json toJson() const override;
    const Json sen;
};
