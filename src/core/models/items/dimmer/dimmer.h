#pragma once
// A dimmable light: one dimmed output of a board with its brightness, its
// presence-sensor link (with presence and absence brightness) and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

#include <QString>

#include <optional>

// What the board last reported of the dimmer; the views read it as
// `item.state` (item.state.br, item.state.on, item.state.picture).
struct DimmerState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(int br MEMBER br)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(DimmerSensor sen MEMBER sen)
    Q_PROPERTY(QString picture READ picture)

public:
    int br = 50;      // brightness 0..100 as reported (values above 100 stored as 100)
    DimmerSensor sen; // presence-sensor link as reported
    int st = 0;       // 0 off, otherwise on

    bool isOn() const { return st != 0; }
    // The tile's picture: off, or one of three brightness steps.
    QString picture() const { return pictureFor(st, br); }
    static QString pictureFor(int st, int br);
};

class Dimmer : public Item, public OnOffItem, public DimmerState
{
public:
    explicit Dimmer(const Item *plain);

    // "st", "br", "keySt", "keyId", "byKey", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap toggles at the last brightness; a long press asks for the whole
    // state, then opens the dimmer's dialog.
    void onClick() override;
    void onLongClick() override;
    // DC_UPDATE_OUTPUT. Without a level: st 1 when the dimmer is off (st 0),
    // else 0, at the current brightness even when it is 0. With a level: st 1
    // at that level.
    void sendOnOffCommand(std::optional<int> br = std::nullopt) const;
    // A slider's or ring's value as sent: the nearest whole number, halves
    // away from zero.
    static int levelOf(double value);

    int st() const override { return DimmerState::st; }
    // DC_UPDATE_OUTPUT with st 1 or 0 and the current brightness, 50 when it
    // is 0, so that a group never switches the light on dark.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change, std::optional<int> onBrightness = {},
                              std::optional<int> offBrightness = {}) const;

    DimmerState &fields() { return *this; }
    const DimmerState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<DimmerState>())
            fields() = kept.value<DimmerState>();
    }
};
