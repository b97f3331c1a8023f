#pragma once
// A fan on one relay output, with its presence-sensor link and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

// What the board last reported of the fan; the views read `item.state`.
struct FanState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(FanSensor sen MEMBER sen)

public:
    int st = 0;    // 1 on, 0 off
    FanSensor sen; // presence-sensor link as reported

    bool isOn() const { return st != 0; }
};

class Fan : public Item, public OnOffItem, public FanState
{
public:
    explicit Fan(const Item *plain);

    // "reset", "st", "keySt", "keyId", "byKey", "hasSchedule", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap toggles; a long press asks for the whole state, then opens the
    // fan's dialog.
    void onClick() override;
    void onLongClick() override;
    // SWC_UPDATE_OUTPUT with st 0 when the fan is on (st 1), else st 1.
    void sendOnOffCommand() const;
    // SET_KEY.
    void setKeyCommand(int keyId) const;

    int st() const override { return FanState::st; }
    // SWC_UPDATE_OUTPUT with st 1 or 0, as the switched light.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change) const;

    FanState &fields() { return *this; }
    const FanState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<FanState>())
            fields() = kept.value<FanState>();
    }
};
