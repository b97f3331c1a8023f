#pragma once
// A colour light: one RGB output showing one colour or stepping through a
// sequence of up to 12 stored colours ("dance light"), with its
// presence-sensor link (presence and absence colours) and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"
#include "models/time.h"

#include <array>

// One colour slot of the sequence (ARGB).
struct RgbColor
{
    quint32 color = 0xFFFFFFFFu;

    RgbColor() = default;
    explicit RgbColor(quint32 argb) : color(argb) {}
    // Opaque white with its channels replaced by r, g and b (low 8 bits).
    static RgbColor fromChannels(int r, int g, int b);
};

// The colour sequence the board steps through by itself.
class RgbColors
{
public:
    static constexpr int SlotCount = 12;

    RgbColors();
    // All 12 slots back to opaque black.
    void initColors();

    int numberOfColors = 1;                         // slots in use, 0..12
    Time colorChangeTime = Time::fromMilliseconds(1000);
    std::array<RgbColor, SlotCount> colors;         // slot i is colour number i
};

struct RgbState
{
    quint32 color = 0xFFFFFFFFu; // the single colour, ARGB
    RgbSensor sen;
    bool multiColor = false;     // running the colour sequence
    RgbColors rgbColors;
    int st = 0;                  // 0 off, 1 on
};

class Rgb : public Item, public OnOffItem, public RgbState
{
public:
    explicit Rgb(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::RGB_LIGHT; }
    bool showInRegion() const override { return true; }
    // "st", "r" (only in a map whose "id" is this light's: a whole board
    // message carries its result code under "r"), "g", "b", "keySt", "keyId",
    // "byKey", "swt", "cn", "colors", "mode", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    int st() const override { return RgbState::st; }
    // RGB_UPDATE_OUTPUT from the light's current colour, mode, change time
    // and count, with st 1 or 0.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change, std::optional<quint32> onColor = {},
                              std::optional<quint32> offColor = {}) const;

    RgbState &fields() { return *this; }
    const RgbState &fields() const { return *this; }
};
