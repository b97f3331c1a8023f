#pragma once
// A fan on one relay output, with its presence-sensor link and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

struct FanState
{
    int st = 0;    // 1 on, 0 off
    FanSensor sen; // presence-sensor link as reported
};

class Fan : public Item, public OnOffItem, public FanState
{
public:
    explicit Fan(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::Fan; }
    bool showInRegion() const override { return true; }
    // "reset", "st", "keySt", "keyId", "byKey", "hasSchedule", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    int st() const override { return FanState::st; }
    // SWC_UPDATE_OUTPUT with st 1 or 0, as the switched light.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change) const;

    FanState &fields() { return *this; }
    const FanState &fields() const { return *this; }
};
