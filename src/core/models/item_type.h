#pragma once
// The item-type catalogue row and the fixed list of item kinds. An item's kind
// is the ItemTypes value at position `ot` - 1 of its catalogue row.

#include "constants/json.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

class Item;

// The 40 item kinds in board order; the comment is the `ot` code (position + 1).
enum class ItemTypes : int {
    SW_LIGHT,               // 1
    DIM_LIGHT,              // 2
    RGB_LIGHT,              // 3
    WAC,                    // 4
    DoorLock,               // 5
    Input,                  // 6
    KEY,                    // 7
    PIR_SENSOR,             // 8
    POWER,                  // 9
    OUTLET,                 // 10
    AUDIO_POWER,            // 11
    MUSIC_PLAYER,           // 12
    SPEAKER,                // 13
    TOUCH_PANEL_DEPRECATED, // 14: such items are dropped when a building is loaded
    Fan,                    // 15
    FIRE_DETECTOR,          // 16
    STAIR,                  // 17
    MultiSpeedFan,          // 18
    Security,               // 19
    GSM_Module,             // 20
    Door,                   // 21
    UniversalRFRemote,      // 22
    Curtain,                // 23
    UniversalIRRemote,      // 24
    TouchKeyToggle,         // 25
    HUBSwitch,              // 26
    Pixel,                  // 27
    Thermostat,             // 28
    ZelLight,               // 29
    AirConditioner,         // 30
    THControl,              // 31
    LuxMeter,               // 32
    RangeMeter,             // 33
    CoolerKey,              // 34
    MultiMeter,             // 35
    TouchPanel,             // 36
    FanCoil,                // 37
    ThermostaticController, // 38
    ThermostatPanel,        // 39
    ATS,                    // 40
};

inline constexpr int kItemTypesCount = 40;

// Position in the list (0..39).
constexpr int itemTypesIndex(ItemTypes type) { return static_cast<int>(type); }
// The `ot` code (1..40).
constexpr int itemTypesOt(ItemTypes type) { return static_cast<int>(type) + 1; }
// The kind of an `ot` code; nullopt outside 1..40.
std::optional<ItemTypes> itemTypesFromOt(int ot);

// How the tile of a kind draws when it is one picture and nothing else, from
// its row's pictures and the kind's state (the app's KindViews::tilePicture).
enum class TilePictureRule {
    Drawn,    // the tile draws more than one picture
    Still,    // its picture, never lit
    OnOff,    // its picture, or its picture when on while "on"; lit while on
    OpenShut, // the same by "open"; lit while open
    Level,    // the state's own "picture" (by level) once reported; lit while on
    Chosen,   // the user's "picture" / "pictureOn" once reported; lit while on
    Running,  // its picture, lit while "st" is not 0
};

// One row of the kind table: everything that differs from kind to kind. A new
// kind is its class, its tile, its dialog and its row; nothing else names it.
// The view columns are plain data, since the core does not know QML: the app
// (KindViews) turns the type names into components. The board knows a kind
// by its `ot` code, which is its place in the list; the catalogue's `dt` is
// the catalogue's own, so the row has no column for either. The text table is
// grouped by area of the client, not by kind, so neither has the row.
struct ItemKindRow
{
    ItemTypes kind;
    const char *name;      // the value's name as written above
    bool showInRegion;     // has a tile of its own in its region
    ItemTypes groupDialog; // the kind whose dialog a group led by this kind opens
    // The kind object made from a plain item; throws when the item cannot be
    // one (malformed options). Null: items of the kind are dropped. Reached
    // through ItemFactories, which gives the object the row's kind.
    std::shared_ptr<Item> (*build)(const Item &plain);
    const char *tile;      // QML type of its tile content; null none yet
    const char *dialog;    // QML type of its dialog; null none yet
    const char *picture;   // its picture (switched off, or its only one)
    const char *pictureOn; // its picture while switched on; null the same
    const char *more;      // further pictures its views use, separated by spaces
    TilePictureRule tilePicture;
    const char *note;      // what view is missing and why; null when none is
};

// The rows, one per kind in ItemTypes order (models/items/item_kinds.cpp).
const std::array<ItemKindRow, kItemTypesCount> &itemKindRows();
// The row of a kind of the list.
const ItemKindRow &itemKindRow(ItemTypes type);

// The value's name as written above ("SW_LIGHT"); "" outside the list.
QString itemTypesName(ItemTypes type);
// Whether the kind has a tile of its own in a region (its row says).
bool itemTypesShowInRegion(ItemTypes type);

// One row of the item-type catalogue of the signed-in user.
class ItemType
{
public:
    int id = 0;
    QString name;         // English name
    QString persian_name;
    int dt = 0;           // device type code of the board item database
    int ot = 0;           // 1-based position of the kind in ItemTypes
    int log = 0;          // 1: items of this type may be logged

    // Every key is required; a missing or mistyped one throws JsonReadError.
    static ItemType fromJson(const Json &j);
    // "id", "name", "persian_name", "dt", "ot", "log".
    Json toJson() const;

    // The kind of this row; nullopt when `ot` is outside 1..40.
    std::optional<ItemTypes> kind() const { return itemTypesFromOt(ot); }
};
