#pragma once
// A stair-lighting controller: the board lights a staircase step by step
// when a person is detected at its start or end. The steps are dimmed or
// switched channels or LED rows; the configuration is the item's options.

#include "models/item.h"

#include <QString>

#include <optional>

enum class StairType { rgb, dim, relay, single };
QString stairTypeName(StairType type);
std::optional<StairType> stairTypeFromName(const QString &name);
QString stairTypeTitle(StairType type); // "RGB", "دیمر", "رله ای", "تک رنگ"

// effect1 .. effect20, sent as the index 0..19.
inline constexpr int kStairEffectCount = 20;

struct StairState
{
    int st = 0;                     // 0 off
    int br = 100;                   // percent
    quint32 color = 0xFFFFFFFFu;    // ARGB
    int sensorState = 0;            // 1: presence control on
    int onBr = 100;                 // level while a person is present
    int offBr = 0;                  // level while nobody is
    int deactiveTime = 0;           // ms
    quint32 onColor = 0xFFFFFFFFu;
    quint32 offColor = 0xFF000000u;
    int stepDelay = 5;              // ms
    int timeout = 10000;            // ms
    int effect = 0;                 // index of effect1..effect20
    int effectsCount = 0;           // effects the board offers
};

class Stair : public Item, public StairState
{
public:
    // The type from the options' "type"; throws JsonReadError when it names
    // no type (or is not text).
    explicit Stair(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::STAIR; }
    bool showInRegion() const override { return true; }
    // A map holding "users" is no state report (views only). Else "reset",
    // "st", "r"/"g"/"b" (when "g" is present), "sensorState", "br", "on_br",
    // "off_br", "deactiveTime", "stepDelay", "timeout", "on_color",
    // "off_color" (32-bit ARGB), "effect" and "effectsCount" (a bad value is
    // skipped alone).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"start", "end", "type", "on", "count", "color_sequence" ("rgb" when
    // missing), "devices": [{"id", "dId", "ps", "pc", "b"}]} from the options;
    // throws without options.
    std::optional<Json> generateOptions() const override;

    StairType type = StairType::dim;

    StairState &fields() { return *this; }
    const StairState &fields() const { return *this; }
};
