#pragma once
// A wall panel with up to eight touch keys, a lit logo and LED key lighting.
// Its keys come from the item's options and the account's catalogue of
// touch-key layouts; the board needs them in its item database.

#include "models/item.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class Building;
class TouchKeyType;

// What a key does; the position is the catalogue code.
enum class TouchKeyFunction {
    NoFunction, Toggle, Scene, DimInc, DimDec, RedInc, RedDec, GreenInc, GreenDec,
    BlueInc, BlueDec, Pump, Speed, Close, Stop, Open,
};

class TouchKey
{
public:
    // Code 0: no function; code 1 without a target item: a scene key; else
    // the function of that code (NoFunction outside 0..15). With a target,
    // its item type codes, board address and output are copied (left none
    // when the item or its board is missing; the error is printed).
    TouchKey(int key, int typeCode, std::optional<int> itemId, const Building *building);

    // Long form {"id", "key", "type", "dt", "ot", "add", "on"}; short form
    // {"id", "key", "type"}. The long form throws when a target value is missing.
    Json toJson(bool full) const;

    int key = 0;       // 1..8
    int typeCode = 0;  // catalogue code, sent as "type"
    TouchKeyFunction type = TouchKeyFunction::NoFunction;
    int id = 0;        // target item id, scene id for scene keys, 0 none
    std::optional<int> longScene;
    std::optional<int> dt;
    std::optional<int> ot;
    std::optional<int> add;
    std::optional<int> on;
};

struct TouchKeyToggleState
{
    quint32 onColor = 0xFFFFFFFFu;  // LED colour of a key whose output is on
    quint32 offColor = 0xFF000000u; // ... whose output is off
    quint32 logoColor = 0xFF000000u;
    int keyBrightness = 100;        // percent
    int logoBrightness = 100;       // percent
    std::vector<TouchKey> keys;     // key numbers 1..8 once built
};

class TouchKeyToggle : public Item, public TouchKeyToggleState
{
public:
    // The keys are built one second later (they need the signed-in account,
    // which is installed after the items are cast) or on first need.
    explicit TouchKeyToggle(const Item *plain);
    ~TouchKeyToggle() override;

    std::optional<ItemTypes> kind() const override { return ItemTypes::TouchKeyToggle; }
    bool showInRegion() const override { return true; }
    // "onColor", "offColor", "logoColor" ({"r","g","b"}), "keyBrightness",
    // "logoBrightness", "scenes" ([{"key", "scene", "longScene"}]; an entry
    // for no key or without an integer scene is skipped alone).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"keys": every key in long form below board version 33, else the keys
    // with a function in short form, "group": {"id": the layout's group id}}.
    // Throws without a board version or layout, or for a long-form key
    // without target values.
    std::optional<Json> generateOptions() const override;

    // Builds the eight keys once (a failure is printed; keys built so far stay).
    TouchKeyToggle &fillOptions();
    // The account's layout named by the options' "touch_key_type_id".
    std::optional<TouchKeyType> getTouchKeyType() const;

    TouchKeyToggleState &fields() { return *this; }
    const TouchKeyToggleState &fields() const { return *this; }

private:
    // The pending key build; owned so that it ends with the item (a detached
    // single shot would stay armed on the event loop for its whole second
    // after the item is gone, one per item of every account read).
    std::unique_ptr<QTimer> m_fillTimer;
};
