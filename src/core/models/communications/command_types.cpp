/*
 * Translates between a CommandTypes value, its group and command bytes, and its name. One table
 * indexed by the enum's number serves as the source: groupIDcommandID and commandTypeName read it
 * directly, and commandTypeFromPair uses a reverse table derived from it at compile time. Nothing
 * here throws; values outside the tables come back as COMM_NULL or the pair 0, 0.
 */
#include "models/communications/command_types.h"

#include <array>

namespace {
// The matching CommandTypes value is not stored: it is the row's position in kTable.
struct CommandRow {
    const char *name;
    std::uint8_t group;
    std::uint8_t command;
};

// Rows must stand in the order of the enum, since a type is cast straight to an index; a row put
// in the wrong place shifts the meaning of those after it. The command numbers need not be in
// order or without gaps: group 1 has no 25, and COMM_AUDIO_BT_WPS_SET (20) stands between 12 and
// 13. Too many rows fail to compile, but a missing one does not: the last entry would then have a
// null name and the pair 0, 0.
constexpr CommandRow kTable[kCommandTypesCount] = {
    {"COMM_NULL", 0, 0},
    {"COMM_SYS_GET_INFO", 1, 1},
    {"COMM_SYS_LOGIN", 1, 2},
    {"COMM_SYS_EXTEND_CONNECTION", 1, 3},
    {"COMM_SYS_RELOAD_DATABASE", 1, 4},
    {"COMM_SYS_SET_TIME", 1, 5},
    {"COMM_SYS_SET_LOCATION", 1, 6},
    {"COMM_SYS_SET_USER", 1, 7},
    {"COMM_SYS_CHECK_SECURITY", 1, 8},
    {"COMM_SYS_SET_SECURITY", 1, 9},
    {"COMM_SYS_PIN_ERROR", 1, 10},
    {"COMM_SYS_RELOAD_NUMBERS", 1, 11},
    {"COMM_SYS_SET_REMOTE", 1, 12},
    {"COMM_SYS_REMOTE_CAPTURED", 1, 13},
    {"COMM_SYS_RECONNECT", 1, 14},
    {"COMM_SYS_LOGIN_AS_DEVICE", 1, 15},
    {"COMM_SYS_UPDATE_FIRMWARE", 1, 16},
    {"COMM_SYS_GET_REMOTES", 1, 17},
    {"COMM_SYS_SET_REMOTE_KEY", 1, 18},
    {"COMM_SYS_CHECK_FIRMWARE", 1, 19},
    {"COMM_SYS_RESTART", 1, 20},
    {"COMM_SYS_CHANGE_PIN", 1, 21},
    {"COMM_SYS_GET_TIME", 1, 22},
    {"COMM_SYS_NET_DEVICES", 1, 23},
    {"COMM_SYS_PING", 1, 24},
    {"COMM_SYS_GET_GSM_INFO", 1, 26},
    {"COMM_SYS_SEND_USSD", 1, 27},
    {"COMM_SYS_CANCEL_USSD", 1, 28},
    {"COMM_SYS_WIFI_INFO", 1, 29},
    {"COMM_SYS_WIFI_DISCONNECT", 1, 30},
    {"COMM_SYS_WIFI_CONNECT", 1, 31},
    {"COMM_SYS_WIFI_CHANGE_PASS", 1, 32},
    {"COMM_SYS_WIFI_SCAN", 1, 33},
    {"COMM_SYS_CANCEL_SUPPORT", 1, 34},
    {"COMM_SYS_DEVICES_INFO", 1, 35},
    {"COMM_SYS_SYNC_DEVICE", 1, 36},
    {"COMM_SYS_GET_LOGS", 1, 37},
    {"COMM_SYS_WIFI_INFO_RESPONSE", 1, 38},
    {"COMM_SYS_SET_COMMUNICATION_MODE", 1, 39},
    {"COMM_BR_SEND_TELEGRAM", 2, 1},
    {"COMM_BR_UPDATE_ITEM", 2, 2},
    {"COMM_BR_GET_ALL_ITEM_STATES", 2, 3},
    {"COMM_BR_RUN_SCENE", 2, 4},
    {"COMM_BR_GET_SCENES", 2, 5},
    {"COMM_BR_MUSIC_SCENE", 2, 6},
    {"COMM_BR_GET_SMART_SCENES", 2, 7},
    {"COMM_BR_LOAD_SMART_SCENE", 2, 8},
    {"COMM_BR_CHANGE_SMART_SCENE_STATE", 2, 9},
    {"COMM_BR_DELETE_SMART_SCENE", 2, 10},
    {"COMM_BR_REFRESH_ALL", 2, 11},
    {"COMM_BR_REQUEST_LOCAL_STATUS", 2, 12},
    {"COMM_BR_IDENTIFY_DEVICE", 2, 13},
    {"COMM_FTP_START", 3, 1},
    {"COMM_FTP_FILE_DATA", 3, 2},
    {"COMM_FTP_DONE", 3, 3},
    {"COMM_FTP_CANCEL", 3, 4},
    {"COMM_FTP_FAILED", 3, 5},
    {"COMM_FTP_SCAN_PATH", 3, 6},
    {"COMM_FTP_ALREADY_EXIST", 3, 7},
    {"COMM_FTP_DELETE_FILES", 3, 8},
    {"COMM_FTP_BUSY", 3, 9},
    {"COMM_FTP_GET_SD_INFO", 3, 10},
    {"COMM_FTP_FORMAT_SD", 3, 11},
    {"COMM_FTP_NEW_FOLDER", 3, 12},
    {"COMM_FTP_RENAME", 3, 13},
    {"COMM_FTP_DELETE_FOLDER", 3, 14},
    {"COMM_FTP_MOVE_FILES", 3, 15},
    {"COMM_FTP_UPDATE_PROGRESS", 3, 16},
    {"COMM_AUDIO_PLAY", 4, 1},
    {"COMM_AUDIO_PAUSE", 4, 2},
    {"COMM_AUDIO_RESUME", 4, 3},
    {"COMM_AUDIO_SEEK", 4, 4},
    {"COMM_AUDIO_PROGRESS", 4, 5},
    {"COMM_AUDIO_SET_OPTIONS", 4, 6},
    {"COMM_AUDIO_GET_INFO", 4, 7},
    {"COMM_AUDIO_NEXT", 4, 8},
    {"COMM_AUDIO_PLAY_MODE", 4, 9},
    {"COMM_AUDIO_PLAY_BY_INDEX", 4, 10},
    {"COMM_AUDIO_PLAY_SCENE_MUSIC", 4, 11},
    {"COMM_AUDIO_BT_MODIFY_DEVICE", 4, 12},
    {"COMM_AUDIO_BT_WPS_SET", 4, 20},
    {"COMM_AUDIO_BT_REMOVE_DEVICE", 4, 13},
    {"COMM_AUDIO_BT_CHANGE_PIN", 4, 14},
    {"COMM_AUDIO_BT_CHANGE_NAME", 4, 15},
    {"COMM_AUDIO_SYNC", 4, 16},
    {"COMM_AUDIO_DOWNLOAD", 4, 17},
    {"COMM_AUDIO_DOWNLOAD_PROGRESS", 4, 18},
    {"COMM_AUDIO_STOP_STREAM", 4, 19},
    {"COMM_AUDIO_BT_KEY_REQUEST", 4, 22},
    {"COMM_AUDIO_BT_KEY_RESPONSE", 4, 23},
    {"COMM_MQTT_EXTEND_CONNECTION", 5, 1},
    {"COMM_MQTT_PING", 5, 2},
    {"COMM_MQTT_LOGIN", 5, 3},
    {"COMM_MQTT_RECONNECT", 5, 4},
    {"COMM_MQTT_USER_NOT_VALID", 5, 5},
    {"COMM_MQTT_DEVICE_NOT_VALID", 5, 6},
    {"COMM_MQTT_SET_USER", 5, 7},
    {"COMM_SEARCH_BOARD", 6, 3},
    {"COMM_TP_REGISTER", 6, 4},
    {"COMM_TP_FIND", 7, 1},
};
} // namespace

std::array<std::uint8_t, 2> groupIDcommandID(CommandTypes type)
{
    const int i = static_cast<int>(type);
    // An enum variable can hold a number outside the table, for instance after a cast, so the
    // index is checked before use.
    if (i < 0 || i >= kCommandTypesCount)
        return {0, 0};
    return {kTable[i].group, kTable[i].command};
}

namespace {
// Every pair the table uses has a group below 8 and a command below 64; the
// type of each such pair is looked up directly (every received frame asks,
// several times on its way). A pair named twice gives the later row.
constexpr int kPairGroups = 8;
// The largest numbers in kTable are group 7 and command 39, so a new group 8 would need
// kPairGroups raised first.
constexpr int kPairCommands = 64;
using PairTable = std::array<std::array<CommandTypes, kPairCommands>, kPairGroups>;

constexpr PairTable makePairTable()
{
    PairTable table{};
    // Pairs without a row, such as 1, 25, must read as COMM_NULL, so every cell is set before the
    // rows are entered.
    for (auto &row : table)
        for (CommandTypes &type : row)
            type = CommandTypes::COMM_NULL;
    // The loop index is the type itself: COMM_SYS_LOGIN is row 2 with the pair 1, 2, so
    // table[1][2] receives the type numbered 2.
    for (int i = 0; i < kCommandTypesCount; ++i)
        table[kTable[i].group][kTable[i].command] = static_cast<CommandTypes>(i);
    return table;
}

// makePairTable indexes with the row's numbers unchecked; this test runs at compile time and lets
// the assertion below name the reason when a new row does not fit.
constexpr bool pairsFitTheTable()
{
    for (const CommandRow &row : kTable)
        if (row.group >= kPairGroups || row.command >= kPairCommands)
            return false;
    return true;
}
static_assert(pairsFitTheTable(), "a group or command too large for the pair look-up");

constexpr PairTable kPairTable = makePairTable();
} // namespace

CommandTypes commandTypeFromPair(std::uint8_t group, std::uint8_t command)
{
    // Both arguments can be as large as 255, beyond either dimension of the table. A pair inside
    // the limits but without a row passes this test and still gives COMM_NULL from the fill.
    if (group >= kPairGroups || command >= kPairCommands)
        return CommandTypes::COMM_NULL;
    return kPairTable[group][command];
}

QString commandTypeName(CommandTypes type)
{
    const int i = static_cast<int>(type);
    // An unknown type gets the same text as COMM_NULL, so the name alone does not tell the two
    // apart.
    if (i < 0 || i >= kCommandTypesCount)
        return QStringLiteral("COMM_NULL");
    return QString::fromLatin1(kTable[i].name);
}
