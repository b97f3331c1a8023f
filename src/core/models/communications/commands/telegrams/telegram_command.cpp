/*
 * Turns a telegram kind into its "com" code and name through one table indexed by the enum's
 * position. A telegram's constructor resolves the code once, and head() later writes it with the
 * item id as the start of the packet.
 */
#include "models/communications/commands/telegrams/telegram_command.h"

namespace {
struct Row {
    const char *name;
    int code;
};

// Row n belongs to enum value n and nothing compares the names, so both lists must change
// together. ITEM_SCHEDULE is 9 in the enum and finds code 26 in the tenth row. A missing row would
// leave a zeroed one at the end.
constexpr Row kTable[kTelegramCommandTypesCount] = {
    {"TELEGRAM_NULL", 0},
    {"UPDATE_OUTPUT", 2},
    {"RESERVED_2", 3},
    {"SET_HIGH_VOLTAGE", 3},
    {"SET_LOW_VOLTAGE", 4},
    {"SET_KEY", 5},
    {"FULL_STATE_REQUEST", 7},
    {"RESERVED_7", 10},
    {"WAC_UPDATE_OUTPUT_WITH_TIMER", 11},
    {"ITEM_SCHEDULE", 26},
    {"ITEM_SAVE_SCHEDULE", 27},
    {"ITEM_DELETE_SCHEDULE", 28},
    {"ITEM_SCHEDULE_GET_ALL", 29},
    {"SET_SENSOR", 13},
    {"RGB_UPDATE_COLOR", 15},
    {"VOLTAGE_READ_REQUEST", 17},
    {"RESERVED_16", 20},
    {"RESERVED_17", 23},
    {"UPDATE_OPTIONS", 1},
    {"GET_PIXEL_PROGRAMS", 4},
    {"PLAY_PIXEL_PROGRAMS", 22},
    {"DELETE_PIXEL_PROGRAM", 23},
    {"SET_LEARN", 4},
    {"RESERVED_23", 5},
    {"SECURITY_SET", 4},
    {"SAVE_REMOTE", 13},
    {"RESERVED_26", 23},
    {"DELETE_REMOTE", 15},
    {"RESERVED_28", 25},
    {"GET_REMOTES", 14},
    {"RESERVED_30", 24},
    {"RESERVED_31", 17},
    {"SECURITY_ENABLE_LEARN", 21},
    {"GET_GSM_INFO", 4},
    {"GSM_SEND_USSD", 5},
    {"RESERVED_35", 6},
    {"TOUCH_KEY_UPDATE_OPTIONS", 1},
    {"TOUCH_KEY_UPDATE_SCENE", 2},
    {"TOUCH_KEY_UPDATE_LONG_SCENE", 4},
    {"UR_STATE_REQUEST", 1},
    {"SEND_IR_KEY_CODE_TEST", 3},
    {"SEND_IR_KEY_CODE_COMMAND", 5},
    {"SEND_IR_KEY_CODE_STORE", 6},
    {"SEND_REMOTES_LIST", 8},
};

// An enum value cast from an arbitrary int can lie outside the table, so lookups by position check
// here first.
bool inTable(int index) { return index >= 0 && index < kTelegramCommandTypesCount; }
} // namespace

int telegramCodeAt(int index) { return inTable(index) ? kTable[index].code : 0; }

int telegramCode(TelegramCommandTypes type) { return telegramCodeAt(static_cast<int>(type)); }

// Reserved rows match too: code 3 gives RESERVED_2, SET_HIGH_VOLTAGE and SEND_IR_KEY_CODE_TEST.
QList<TelegramCommandTypes> telegramTypesForCode(int code)
{
    QList<TelegramCommandTypes> types;
    for (int i = 0; i < kTelegramCommandTypesCount; ++i) {
        if (kTable[i].code == code)
            types.append(static_cast<TelegramCommandTypes>(i));
    }
    return types;
}

QString telegramTypeName(TelegramCommandTypes type)
{
    const int index = static_cast<int>(type);
    return inTable(index) ? QString::fromLatin1(kTable[index].name) : QString();
}

// For example, 0xFF102030 gives r 16, g 32, b 48.
Json argb::rgbJson(quint32 v)
{
    Json j = Json::object();
    j["r"] = red(v);
    j["g"] = green(v);
    j["b"] = blue(v);
    return j;
}

TelegramCommand::TelegramCommand(int itemId, TelegramCommandTypes type)
    : m_id(itemId), m_com(telegramCode(type))
{
}

// The code is taken as given, without a look at the table.
TelegramCommand::TelegramCommand(int itemId, int com) : m_id(itemId), m_com(com) {}

Json TelegramCommand::head() const
{
    Json j = Json::object();
    j["id"] = m_id;
    j["com"] = m_com;
    return j;
}
