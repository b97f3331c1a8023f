#pragma once
// A tunable-white light: brightness 0..100 and colour temperature 0..200 on
// one output, with its presence-sensor link and wall key.

#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// What the board last reported; the views read it as `item.state`
// (state.br, state.temp, state.picture...).
struct ZelLightState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(int br MEMBER br)
    Q_PROPERTY(int temp MEMBER temp)
    Q_PROPERTY(QString picture READ picture)
    // The link: {id, st, timeout, on_br, off_br, on_temp, off_temp}.
    Q_PROPERTY(QVariantMap sen READ senMap)

public:
    int st = 0;         // 0 off, otherwise on
    int br = 50;        // as reported, not clamped
    int temp = 50;      // as reported, not clamped
    ZelLightSensor sen;

    bool isOn() const { return st != 0; }
    // The tile's picture for the state: off, or the level band of br.
    QString picture() const { return tilePicture(st, br); }
    static QString tilePicture(int st, int br);
    QVariantMap senMap() const;
};

class ZelLight : public Item, public OnOffItem, public ZelLightState
{
public:
    explicit ZelLight(const Item *plain);

    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // "st", "br", "keyId", "temp", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    // A tap toggles; a long press asks for the whole state and opens the dialog.
    void onClick() override;
    void onLongClick() override;
    // ZELLIGHT_UPDATE_OUTPUT: with a brightness, "st" 1 with br and temp
    // (setting a level switches the light on); without, a toggle (st 1 when
    // reported 0, else 0) with the current brightness and temperature. The
    // light changes only when the board reports.
    void sendOnOffCommand(std::optional<int> br = {}, std::optional<int> temp = {}) const;
    // A slider released at these values: both rounded to whole numbers
    // (halves away from zero), sent with "st" 1.
    void sendLevels(double br, double temp) const;

    int st() const override { return ZelLightState::st; }
    // ZELLIGHT_UPDATE_OUTPUT with st 1 or 0 and the current brightness and temperature.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change, std::optional<int> onBrightness = {},
                              std::optional<int> offBrightness = {},
                              std::optional<int> onTemperature = {},
                              std::optional<int> offTemperature = {}) const;

    ZelLightState &fields() { return *this; }
    const ZelLightState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<ZelLightState>())
            fields() = kept.value<ZelLightState>();
    }
};
