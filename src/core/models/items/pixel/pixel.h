#pragma once
// An addressable LED strip made of rows (pixel segments on board outputs).
// The board runs it; the client keeps the reported state, the rows from the
// options and the folder of the strip's light programs on the board.

#include "models/item.h"
#include "models/items/pixel/pixel_program.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>
#include <vector>

enum class PixelType { rgb, dim, relay, singleColor };
QString pixelTypeName(PixelType type);
// The option text "single" means dim; otherwise the value of that name.
std::optional<PixelType> pixelTypeFromOption(const QString &text);

// effect1 .. effect20, sent as the index 0..19.
inline constexpr int kPixelEffectCount = 20;

// One row (segment) of the strip.
class PixelRow
{
public:
    int id = 0;
    int number = 0;     // position in the options' list, from 1
    int deviceId = 0;   // the board output device carrying the row
    int pixelStart = 0;
    int pixelCount = 0;
};

struct PixelState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(int br MEMBER br)
    Q_PROPERTY(QString colorText READ colorText)
    Q_PROPERTY(double colorArgb READ colorArgb)
    Q_PROPERTY(bool programMode MEMBER programMode)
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
    // [{id, name}] as the board listed them.
    Q_PROPERTY(QVariantList programs READ programList)
    Q_PROPERTY(QString defaultProgram READ defaultProgramName)
    Q_PROPERTY(QString startProgram READ startProgramName)
    Q_PROPERTY(QString endProgram READ endProgramName)

public:
    bool programMode = false;
    // The board's program list (id, name and title only) and the programs it
    // plays by default and on the start and end sensors (entries of it).
    std::vector<PixelProgram> programs;
    std::optional<PixelProgram> defaultProgram;
    std::optional<PixelProgram> startProgram;
    std::optional<PixelProgram> endProgram;
    int st = 0;                     // 0 off, anything else on
    int br = 100;                   // percent
    quint32 color = 0xFFFFFFFFu;    // ARGB
    int sensorState = 0;            // 1: presence control on
    int onBr = 100;
    int offBr = 0;
    int deactiveTime = 0;           // ms
    quint32 onColor = 0xFFFFFFFFu;
    quint32 offColor = 0xFF000000u;
    int stepDelay = 5;              // ms
    int timeout = 10000;            // ms
    int effect = 0;                 // index of effect1..effect20
    int effectsCount = 0;

    bool isOn() const { return st != 0; }
    QString colorText() const;
    double colorArgb() const { return double(color); }
    QString onColorText() const;
    QString offColorText() const;
    QVariantList programList() const;
    QString defaultProgramName() const { return defaultProgram ? defaultProgram->name : QString(); }
    QString startProgramName() const { return startProgram ? startProgram->name : QString(); }
    QString endProgramName() const { return endProgram ? endProgram->name : QString(); }
    // The listed program with that id; null when none.
    const PixelProgram *program(const QString &id) const;
};

// One setting of the strip's configuration telegram; the others are sent as
// the strip has them.
struct PixelConfigChange
{
    std::optional<int> sensorState, stepDelay, timeout, deactive, onBr, offBr, effect;
    std::optional<quint32> onColor, offColor;
    std::optional<bool> programMode;
    std::optional<QString> defaultProgram, startProgram, endProgram;
};

// The time-out sent from a dialog: at least one second.
int pixelConfigTimeout(int milliseconds);

class Pixel : public Item, public PixelState
{
public:
    // Type from the options' "type" and rows from "devices"; throws
    // JsonReadError when "type" names no type or a row is malformed.
    explicit Pixel(const Item *plain);

    // A map holding "users" is no state report (views only). Else the output
    // keys as the stair reads them, and "programMode" (a boolean).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"start", "end", "type" (as stored), "color_sequence" (null when
    // missing), "devices": [{"id", "dId", "ps", "pc", "b"}]}; throws without
    // options or without "devices".
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap switches on when st is 0, else off. A long press asks for the
    // program list and the whole state, then opens the strip's dialog.
    void onClick() override;
    void onLongClick() override;

    // PIXEL_UPDATE_OUTPUT; st is 1 whenever br or a colour is given; what is
    // not given is the strip's own.
    void sendOnOffCommand(std::optional<int> st = {}, std::optional<int> br = {},
                          std::optional<quint32> color = {}) const;
    // PIXEL_CONFIG_OUTPUT with the change over the strip's current settings.
    void sendConfigOutputCommand(const PixelConfigChange &change) const;
    // Program mode on only while there are programs.
    void changeProgramMode(bool on) const;
    void getPixelPrograms() const;                 // GET_PIXEL_PROGRAMS
    void playProgram(const QString &programId) const;   // PLAY_PIXEL_PROGRAMS
    void deleteProgram(const QString &programId) const; // DELETE_PIXEL_PROGRAM

    // The program's file on the board.
    QString programPath(const QString &programId) const { return path + programId; }
    // Uploads the program's file. False (and nothing called) when the program
    // has no id, there is no board or an upload of that file is pending.
    // When the transfer ends, onSaved(r) with the board's result: on 0 the
    // program list is asked again and "saved" is shown, otherwise the failure
    // is shown (the caller keeps the program).
    bool saveProgram(const PixelProgram &program, std::function<void(int r)> onSaved = {}) const;
    // Downloads and reads a program file; onLoaded only when one was read,
    // onFailed (optional) with why otherwise.
    bool loadProgram(const QString &programId, std::function<void(const PixelProgram &)> onLoaded,
                     std::function<void(const QString &why)> onFailed = {}) const;
    // A program id free among the listed programs (see PixelProgram::freeId).
    QString newProgramId(const QDateTime &when) const;

    PixelType type = PixelType::dim;
    std::vector<PixelRow> devices;
    QString path; // the strip's program folder on the board: "/0:/Pixel_<id>/"

    PixelState &fields() { return *this; }
    const PixelState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<PixelState>())
            fields() = kept.value<PixelState>();
    }
};
