#pragma once
// A tunable-white light: brightness 0..100 and colour temperature 0..200 on
// one output, with its presence-sensor link and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

struct ZelLightState
{
    int st = 0;         // 0 off, otherwise on
    int br = 50;        // as reported, not clamped
    int temp = 50;      // as reported, not clamped
    ZelLightSensor sen;
};

class ZelLight : public Item, public OnOffItem, public ZelLightState
{
public:
    explicit ZelLight(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::ZelLight; }
    bool showInRegion() const override { return true; }
    // "st", "br", "keyId", "temp", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    int st() const override { return ZelLightState::st; }
    // ZELLIGHT_UPDATE_OUTPUT with st 1 or 0 and the current brightness and temperature.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change, std::optional<int> onBrightness = {},
                              std::optional<int> offBrightness = {},
                              std::optional<int> onTemperature = {},
                              std::optional<int> offTemperature = {}) const;

    ZelLightState &fields() { return *this; }
    const ZelLightState &fields() const { return *this; }
};
