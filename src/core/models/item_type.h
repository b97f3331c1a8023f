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

// One row of the kind table: everything the core knows that differs from
// kind to kind. Adding a kind is its class, its row here and its view row
// in the app (KindViews); nothing else names it.
struct ItemKindRow
{
    ItemTypes kind;
    const char *name;      // the value's name as written above
    bool showInRegion;     // has a tile of its own in its region
    ItemTypes groupDialog; // the kind whose dialog a group led by this kind opens
    // The kind object made from a plain item; throws when the item cannot be
    // one (malformed options). Null: items of the kind are dropped.
    std::shared_ptr<Item> (*build)(const Item &plain);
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
