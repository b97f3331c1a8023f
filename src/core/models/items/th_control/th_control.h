#pragma once
// A board output that the board switches by itself to hold a temperature or
// a humidity at a set point: a reducer, an increaser, or both (a band).

#include "models/item.h"

// Colours of the shown value (ARGB).
namespace THStatusColor {
inline constexpr quint32 Grey = 0xFF9E9E9Eu;
inline constexpr quint32 Green = 0xFF4CAF50u;
inline constexpr quint32 Yellow = 0xFFFFEB3Bu;
inline constexpr quint32 Red = 0xFFF44336u;
} // namespace THStatusColor

struct THControlState
{
    int st = 0;                               // 1 on, 0 off
    quint32 statusColor = THStatusColor::Grey;
    int isEnable = 0;                         // automatic control: 1 on
    double minValue = 23;                     // lower set point (mode both)
    double maxValue = 27;                     // upper / only set point
    double env = 25;                          // measured temperature or humidity
    double tolerance = 0.5;                   // switching band
};

class THControl : public Item, public THControlState
{
public:
    // The humidity flag from the options' "is_humidity" equal to 1, the
    // band flag from "type" equal to "both". Never throws.
    explicit THControl(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::THControl; }
    bool showInRegion() const override { return true; }
    // "reset", "st", "isEnable", "tolerance", "minValue", "maxValue", "env";
    // then the status colour.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // Grey while automatic control is off; green when the value is where it
    // should be; otherwise yellow while the output works, red when it does not.
    void setStatusColor();

    bool isHumidity = false;
    bool isBoth = false;

    THControlState &fields() { return *this; }
    const THControlState &fields() const { return *this; }
};
