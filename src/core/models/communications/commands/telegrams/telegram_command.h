#pragma once
// Item telegrams: small orders addressed to one item of a board,
// {"id": item id, "com": telegram code, ...}. They are not commands: they have
// no [group, command] pair and no "r"/"tick"/"user", and they travel only as
// packets of a COMM_BR_SEND_TELEGRAM. The meaning of "com" depends on the kind
// of the addressed item, so one code serves several telegrams.

#include "constants/json.h"

#include <QList>
#include <QString>

// Telegram kinds; the position of each value is fixed, its code comes from the
// table in telegram_command.cpp. RESERVED_n are positions the board knows but
// no sender of this client uses.
enum class TelegramCommandTypes : int {
    TELEGRAM_NULL,                // 0
    UPDATE_OUTPUT,                // 1
    RESERVED_2,                   // 2
    SET_HIGH_VOLTAGE,             // 3
    SET_LOW_VOLTAGE,              // 4
    SET_KEY,                      // 5
    FULL_STATE_REQUEST,           // 6
    RESERVED_7,                   // 7
    WAC_UPDATE_OUTPUT_WITH_TIMER, // 8
    ITEM_SCHEDULE,                // 9
    ITEM_SAVE_SCHEDULE,           // 10
    ITEM_DELETE_SCHEDULE,         // 11
    ITEM_SCHEDULE_GET_ALL,        // 12
    SET_SENSOR,                   // 13
    RGB_UPDATE_COLOR,             // 14
    VOLTAGE_READ_REQUEST,         // 15
    RESERVED_16,                  // 16
    RESERVED_17,                  // 17
    UPDATE_OPTIONS,               // 18
    GET_PIXEL_PROGRAMS,           // 19
    PLAY_PIXEL_PROGRAMS,          // 20
    DELETE_PIXEL_PROGRAM,         // 21
    SET_LEARN,                    // 22
    RESERVED_23,                  // 23
    SECURITY_SET,                 // 24
    SAVE_REMOTE,                  // 25
    RESERVED_26,                  // 26
    DELETE_REMOTE,                // 27
    RESERVED_28,                  // 28
    GET_REMOTES,                  // 29
    RESERVED_30,                  // 30
    RESERVED_31,                  // 31
    SECURITY_ENABLE_LEARN,        // 32
    GET_GSM_INFO,                 // 33
    GSM_SEND_USSD,                // 34
    RESERVED_35,                  // 35
    TOUCH_KEY_UPDATE_OPTIONS,     // 36
    TOUCH_KEY_UPDATE_SCENE,       // 37
    TOUCH_KEY_UPDATE_LONG_SCENE,  // 38
    UR_STATE_REQUEST,             // 39
    SEND_IR_KEY_CODE_TEST,        // 40
    SEND_IR_KEY_CODE_COMMAND,     // 41
    SEND_IR_KEY_CODE_STORE,       // 42
    SEND_REMOTES_LIST,            // 43
};

inline constexpr int kTelegramCommandTypesCount = 44;

// The "com" code of a value; a value outside the table gives 0.
int telegramCode(TelegramCommandTypes type);
// The code at a position of the table; a position outside 0..43 gives 0.
int telegramCodeAt(int index);
// Every value whose code is `code`, in table order. Codes are shared between
// kinds (4 is a low-voltage limit, a program list request, an arm order and a
// learn order), so this is a list; a code nobody uses gives an empty list.
QList<TelegramCommandTypes> telegramTypesForCode(int code);
// The value's name as written above ("SET_KEY"); "" outside the table.
QString telegramTypeName(TelegramCommandTypes type);

// Colours are 32-bit ARGB values inside the client; telegrams carry channels.
namespace argb {
inline int alpha(quint32 v) { return int((v >> 24) & 0xFF); }
inline int red(quint32 v) { return int((v >> 16) & 0xFF); }
inline int green(quint32 v) { return int((v >> 8) & 0xFF); }
inline int blue(quint32 v) { return int(v & 0xFF); }
// {"r", "g", "b"} of a colour; the alpha is not sent.
Json rgbJson(quint32 v);
} // namespace argb

// Base of every telegram. Telegrams are values: built once from the item id and
// the values to send, turned into their packet map and dropped.
class TelegramCommand
{
public:
    virtual ~TelegramCommand() = default;

    // The packet map: every key on every call, in the board's order, no nulls.
    virtual Json toJson() const = 0;

    int id() const { return m_id; }
    int com() const { return m_com; }

protected:
    TelegramCommand(int itemId, TelegramCommandTypes type);
    // For the few telegrams whose code depends on what changed.
    TelegramCommand(int itemId, int com);

    // {"id", "com"}, the start of nearly every packet.
    Json head() const;

private:
    int m_id;
    int m_com;
};
