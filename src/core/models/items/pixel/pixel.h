#pragma once
// An addressable LED strip made of rows (pixel segments on board outputs).
// The board runs it; the client keeps the reported state, the rows from the
// options and the folder of the strip's light programs on the board.

#include "models/item.h"

#include <QString>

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
    QString title;      // "Row n", or "ردیف n" when the client spoke Persian at creation
};

struct PixelState
{
    bool programMode = false;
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
};

class Pixel : public Item, public PixelState
{
public:
    // Type from the options' "type" and rows from "devices"; throws
    // JsonReadError when "type" names no type or a row is malformed.
    explicit Pixel(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::Pixel; }
    bool showInRegion() const override { return true; }
    // A map holding "users" is no state report (views only). Else the output
    // keys as the stair reads them, and "programMode" (a boolean).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"start", "end", "type" (as stored), "color_sequence" (null when
    // missing), "devices": [{"id", "dId", "ps", "pc", "b"}]}; throws without
    // options or without "devices".
    std::optional<Json> generateOptions() const override;

    PixelType type = PixelType::dim;
    std::vector<PixelRow> devices;
    QString path; // the strip's program folder on the board: "/0:/Pixel_<id>/"

    PixelState &fields() { return *this; }
    const PixelState &fields() const { return *this; }
};
