#pragma once
// A dimmable light: one dimmed output of a board with its brightness, its
// presence-sensor link (with presence and absence brightness) and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

struct DimmerState
{
    int br = 50;      // brightness 0..100 as reported (values above 100 stored as 100)
    DimmerSensor sen; // presence-sensor link as reported
    int st = 0;       // 0 off, otherwise on
};

class Dimmer : public Item, public OnOffItem, public DimmerState
{
public:
    explicit Dimmer(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::DIM_LIGHT; }
    bool showInRegion() const override { return true; }
    // "st", "br", "keySt", "keyId", "byKey", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    int st() const override { return DimmerState::st; }
    // DC_UPDATE_OUTPUT with st 1 or 0 and the current brightness, 50 when it
    // is 0, so that a group never switches the light on dark.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change, std::optional<int> onBrightness = {},
                              std::optional<int> offBrightness = {}) const;

    DimmerState &fields() { return *this; }
    const DimmerState &fields() const { return *this; }
};
