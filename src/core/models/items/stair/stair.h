#pragma once
// A stair-lighting controller: the board lights a staircase step by step
// when a person is detected at its start or end. The steps are dimmed or
// switched channels or LED rows; the configuration is the item's options.

#include "models/item.h"
#include "models/items/pixel/pixel.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

enum class StairType { rgb, dim, relay, single };
QString stairTypeName(StairType type);
std::optional<StairType> stairTypeFromName(const QString &name);
QString stairTypeTitle(StairType type); // "RGB", "دیمر", "رله ای", "تک رنگ"

// effect1 .. effect20, sent as the index 0..19.
inline constexpr int kStairEffectCount = 20;

struct StairState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(int br MEMBER br)
    Q_PROPERTY(QString colorText READ colorText)
    Q_PROPERTY(double colorArgb READ colorArgb)
    Q_PROPERTY(int sensorState MEMBER sensorState)
    Q_PROPERTY(int onBr MEMBER onBr)
    Q_PROPERTY(int offBr MEMBER offBr)
    Q_PROPERTY(QString onColorText READ onColorText)
    Q_PROPERTY(QString offColorText READ offColorText)
    Q_PROPERTY(int deactiveTime MEMBER deactiveTime)
    Q_PROPERTY(int stepDelay MEMBER stepDelay)
    Q_PROPERTY(int timeout MEMBER timeout)
    Q_PROPERTY(int effect MEMBER effect)
    Q_PROPERTY(int effectsCount MEMBER effectsCount)

public:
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

    bool isOn() const { return st != 0; }
    QString colorText() const;
    double colorArgb() const { return double(color); }
    QString onColorText() const;
    QString offColorText() const;
};

// The installation data the configuration dialog edits: kept on the server
// as five keys of the stair's options.
struct StairConfig
{
    int startSensorId = 0; // 0: none chosen
    int endSensorId = 0;
    StairType type = StairType::dim;
    int startOn = 0;       // first output on the board
    int stairCount = 0;    // number of steps

    // Both sensors, a first output and at least one step.
    bool complete() const;
    // The request body: every value as decimal text.
    Json body() const;
    // `options` with the five keys replaced (numbers as numbers); every other
    // key (LED rows, colour sequence) is kept.
    Json mergedInto(const std::optional<Json> &options) const;
};
// A first output or step count typed as text: a whole decimal number, else
// nothing (the dialog refuses it).
std::optional<int> stairNumberFromText(const QString &text);

class Stair : public Item, public StairState
{
public:
    // The type from the options' "type"; throws JsonReadError when it names
    // no type (or is not text).
    explicit Stair(const Item *plain);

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
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap switches on when st is 0, else off; a long press asks for the
    // whole state and opens the stair's dialog.
    void onClick() override;
    void onLongClick() override;
    // PIXEL_UPDATE_OUTPUT; st is 1 whenever br or a colour is given.
    void sendOnOffCommand(std::optional<int> st = {}, std::optional<int> br = {},
                          std::optional<quint32> color = {}) const;
    // PIXEL_CONFIG_OUTPUT with the change over the stair's settings; the
    // program keys are always "" and program mode off.
    void sendConfigOutputCommand(const PixelConfigChange &change) const;

    // The configuration as the options hold it (0 for what is missing).
    StairConfig config() const;

    enum class Saved { Saved, Refused, Failed };
    // Stores the configuration on the server (editStair with the item id).
    // On "ok": the options take the five keys (the rest kept), the session
    // saves and synchronises the account (saveAndSynchronize, which runs its
    // argument when done), then done(Saved). Otherwise done(Refused) for
    // another "msg", done(Failed) for no reply or one that is no JSON.
    using SaveAndSynchronize = std::function<void(std::function<void()> done)>;
    static void saveConfig(const std::shared_ptr<Stair> &stair, const StairConfig &config,
                           SaveAndSynchronize saveAndSynchronize, std::function<void(Saved)> done);

    StairType type = StairType::dim;

    StairState &fields() { return *this; }
    const StairState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<StairState>())
            fields() = kept.value<StairState>();
    }
};
