#pragma once
// A wall panel with up to eight touch keys, a lit logo and LED key lighting.
// Its keys come from the item's options and the account's catalogue of
// touch-key layouts; the board needs them in its item database.

#include "models/communications/commands/telegrams/touch_key_telegrams.h"
#include "models/item.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class Building;
class TouchKeyType;

// What a key does; the position is the catalogue code.
enum class TouchKeyFunction {
    NoFunction, Toggle, Scene, DimInc, DimDec, RedInc, RedDec, GreenInc, GreenDec,
    BlueInc, BlueDec, Pump, Speed, Close, Stop, Open,
};

class TouchKey
{
public:
    // Code 0: no function; code 1 without a target item: a scene key; else
    // the function of that code (NoFunction outside 0..15). With a target,
    // its item type codes, board address and output are copied (left none
    // when the item or its board is missing; the error is printed).
    TouchKey(int key, int typeCode, std::optional<int> itemId, const Building *building);

    // Long form {"id", "key", "type", "dt", "ot", "add", "on"}; short form
    // {"id", "key", "type"}. The long form throws when a target value is missing.
    Json toJson(bool full) const;

    int key = 0;       // 1..8
    int typeCode = 0;  // catalogue code, sent as "type"
    TouchKeyFunction type = TouchKeyFunction::NoFunction;
    int id = 0;        // target item id, scene id for scene keys, 0 none
    std::optional<int> longScene;
    std::optional<int> dt;
    std::optional<int> ot;
    std::optional<int> add;
    std::optional<int> on;
};

// What the views read as `item.state` (the keys come through the cells below).
struct TouchKeyToggleState
{
    Q_GADGET
    // "#AARRGGBB", as QML reads a colour.
    Q_PROPERTY(QString onColor READ onText)
    Q_PROPERTY(QString offColor READ offText)
    Q_PROPERTY(QString logoColor READ logoText)
    Q_PROPERTY(int keyBrightness MEMBER keyBrightness)
    Q_PROPERTY(int logoBrightness MEMBER logoBrightness)
    // The board's version id allows the logo rows (33 and below).
    Q_PROPERTY(bool hasLogo MEMBER hasLogo)

public:
    quint32 onColor = 0xFFFFFFFFu;  // LED colour of a key whose output is on
    quint32 offColor = 0xFF000000u; // ... whose output is off
    quint32 logoColor = 0xFF000000u;
    int keyBrightness = 100;        // percent
    int logoBrightness = 100;       // percent
    std::vector<TouchKey> keys;     // key numbers 1..8 once built
    // Not kept: filled in for the views.
    bool hasLogo = false;

    static QString colorText(quint32 argb) { return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')); }
    QString onText() const { return colorText(onColor); }
    QString offText() const { return colorText(offColor); }
    QString logoText() const { return colorText(logoColor); }
};

// One cell of the panel's three-by-three picture (cells 0..8 row by row;
// keys 1..7 in cells 0..6, cell 7 always empty, key 8 in cell 8).
struct TouchKeyCell
{
    int key = 0;         // 0: an empty cell
    QString picture;     // ImagesList name; "" for an empty cell
    QString caption;     // the key's caption in the current language
    bool sceneKey = false;
};

// The rules of the panel's picture, in one place for the views and the tests.
namespace touchKeyRules {
// The cells that show the lamp picture of a panel without options, by the
// device code of its board's version default: 2/7 the middle, 3/8 the middle
// row's ends, 4/9 the middle row, 5/10 the corners; none for any other code.
std::vector<int> defaultCells(std::optional<int> deviceCode);
// The cell of key 1..8; -1 for any other number.
int cellOfKey(int key);
// The picture of a key function (a Toggle key of a cooler shows the cooler).
QString picture(TouchKeyFunction function, bool targetIsCooler);
} // namespace touchKeyRules

// What an options telegram changes; values not given keep the stored ones.
struct TouchKeyOptions
{
    bool all = false;
    std::optional<int> keyBrightness, logoBrightness;
    std::optional<quint32> logoColor, offColor, onColor;
};

class TouchKeyToggle : public Item, public TouchKeyToggleState
{
public:
    // The keys are built one second later (they need the signed-in account,
    // which is installed after the items are cast) or on first need.
    explicit TouchKeyToggle(const Item *plain);
    ~TouchKeyToggle() override;

    // "onColor", "offColor", "logoColor" ({"r","g","b"}), "keyBrightness",
    // "logoBrightness", "scenes" ([{"key", "scene", "longScene"}]; an entry
    // for no key or without an integer scene is skipped alone).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"keys": every key in long form below board version 33, else the keys
    // with a function in short form, "group": {"id": the layout's group id}}.
    // Throws without a board version or layout, or for a long-form key
    // without target values.
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override;
    // Both ask for the whole state, ask the main board for its scenes when the
    // building knows none, and open the dialog.
    void onClick() override { onLongClick(); }
    void onLongClick() override;

    // Keeps the given values, redraws, then sends TOUCH_KEY_UPDATE_OPTIONS
    // with every current value and "config" the index of `type`.
    void sendOptionsCommand(SendOptionsType type, const TouchKeyOptions &change = {});
    // all: every value to this panel with "all" true. Otherwise this panel's
    // values to every touch-key panel of its region (itself included), each
    // in its own telegram with "all" false.
    void applyTo(bool all);
    // The press (com 2) and long-press (com 4) scene of a key; a scene id that
    // is no whole number sends nothing. The key changes at the board's report.
    void sendScenarioCommand(int key, const QString &sceneId) const;
    void sendLongScenarioCommand(int key, const QString &sceneId) const;
    // The nine cells of the panel's picture; captions in names form only.
    std::vector<TouchKeyCell> cells(bool names);
    // The building's name of a scene id; none when the building has no such scene.
    std::optional<QString> sceneName(int sceneId) const;

    // Builds the eight keys once (a failure is printed; keys built so far stay).
    TouchKeyToggle &fillOptions();
    // The account's layout named by the options' "touch_key_type_id".
    std::optional<TouchKeyType> getTouchKeyType() const;

    TouchKeyToggleState &fields() { return *this; }
    const TouchKeyToggleState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<TouchKeyToggleState>())
            fields() = kept.value<TouchKeyToggleState>();
    }

private:
    // The pending key build; owned so that it ends with the item (a detached
    // single shot would stay armed on the event loop for its whole second
    // after the item is gone, one per item of every account read).
    std::unique_ptr<QTimer> m_fillTimer;
};
