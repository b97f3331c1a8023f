#pragma once
// A colour light: one RGB output showing one colour or stepping through a
// sequence of up to 12 stored colours ("dance light"), with its
// presence-sensor link (presence and absence colours) and wall key.

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"
#include "models/time.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <optional>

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

// What the light keeps; the views read it as `item.state` (state.colorText,
// state.on, state.slotTexts...). Colours go to the views as "#AARRGGBB" texts.
struct RgbState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(bool multiColor MEMBER multiColor)
    Q_PROPERTY(double colorArgb READ colorArgb)
    Q_PROPERTY(QString colorText READ colorText)
    Q_PROPERTY(int numberOfColors READ numberOfColors)
    Q_PROPERTY(int shownSlots READ shownSlots)
    Q_PROPERTY(int changeTimeMs READ changeTimeMs)
    Q_PROPERTY(QVariantList slotTexts READ slotTexts)
    // The link: {id, st, timeout, onColor, offColor} (colours as texts).
    Q_PROPERTY(QVariantMap sen READ senMap)

public:
    quint32 color = 0xFFFFFFFFu; // the single colour, ARGB
    RgbSensor sen;
    bool multiColor = false;     // running the colour sequence
    RgbColors rgbColors;
    int st = 0;                  // 0 off, 1 on

    // The tile shows the colour only for a state of exactly 1.
    bool isOn() const { return st == 1; }
    double colorArgb() const { return double(color); }
    QString colorText() const;
    int numberOfColors() const { return rgbColors.numberOfColors; }
    // The stored-colour tiles a dialog shows: the count kept inside 0..12 (a
    // board may report more than the light has slots).
    int shownSlots() const;
    int changeTimeMs() const;
    QVariantList slotTexts() const; // all 12 slots
    QVariantMap senMap() const;
};

// "#AARRGGBB", as a QML colour reads it.
QString argbText(quint32 argb);

// What a send of the light changes before it is sent (all optional).
struct RgbSend
{
    int st = -1;                       // -1: the light's own state
    std::optional<quint32> color;
    std::optional<bool> multiColor;
    bool changeMode = false;           // toggle the mode
    std::optional<int> changeTimeMs;
    std::optional<int> numberOfColors;

    // On, in one colour (the ring and the channel sliders).
    static RgbSend oneColour(quint32 argb)
    {
        RgbSend s;
        s.st = 1;
        s.color = argb;
        s.multiColor = false;
        return s;
    }
    static RgbSend withState(int state)
    {
        RgbSend s;
        s.st = state;
        return s;
    }
};

class Rgb : public Item, public OnOffItem, public RgbState
{
public:
    explicit Rgb(const Item *plain);

    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // "st", "r" (only in a map whose "id" is this light's: a whole board
    // message carries its result code under "r"), "g", "b", "keySt", "keyId",
    // "byKey", "swt", "cn", "colors", "mode", "sen".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    // A tap switches on a light reported off (0), any other state off; a long
    // press opens the light's dialog, which asks for the state itself.
    void onClick() override;
    void onLongClick() override;
    // Stores the given colour, mode, change time and count in the light at
    // once (the tile and later telegrams use them before the board answers),
    // then sends one RGB_UPDATE_OUTPUT with st (or the light's own state).
    void sendOnOffCommand(const RgbSend &send = {});
    // RGB_UPDATE_COLOR for slot `index` with the light's own count; the slot
    // itself changes only when the board reports (or the dialog stores it).
    void sendSlotColor(int index, quint32 color) const;
    void setSlotColor(int index, quint32 color);

    int st() const override { return RgbState::st; }
    // RGB_UPDATE_OUTPUT from the light's current colour, mode, change time
    // and count, with st 1 or 0.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    void sendSetSensorCommand(const SensorChange &change, std::optional<quint32> onColor = {},
                              std::optional<quint32> offColor = {}) const;

    RgbState &fields() { return *this; }
    const RgbState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<RgbState>())
            fields() = kept.value<RgbState>();
    }

private:
    RGB_UPDATE_OUTPUT makeUpdate(int state) const;
};
