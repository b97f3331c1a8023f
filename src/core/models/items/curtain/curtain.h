#pragma once
// A motorised shutter, curtain or sliding door that the board drives open or
// closed for a set travel time. The tile shows a picture sequence of the
// chosen axis, stepped at the travel time divided by the picture count.

#include "models/item.h"

#include <QString>

#include <optional>

// The picture set of a shutter, in this order.
enum class CurtainAxis { horizontal_curtain, vertical_curtain, horizontal_door, vertical_door };

int curtainAxisFrameCount(CurtainAxis axis);   // 5, 7, 6, 6
QString curtainAxisImagePrefix(CurtainAxis axis); // "Curtain_H_", "Curtain_V_", "Door_H_", "Door_V_"
QString curtainAxisName(CurtainAxis axis);
std::optional<CurtainAxis> curtainAxisFromName(const QString &name);

struct CurtainState
{
    int state = 0; // 2 opening, 1 closing, any other value at rest
    int timer = 0; // travel time, ms, as configured or reported
};

class Curtain : public Item, public CurtainState
{
public:
    // Axis from the options' "type" (vertical door when missing or unknown),
    // picture period from "timer" / frame count (1 s when "timer" is no
    // number), timer from "timer" (500 when it is no integer). Never throws.
    explicit Curtain(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::Curtain; }
    bool showInRegion() const override { return true; }
    // "state", "timer" (the picture period keeps its constructed value).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"open", "timer"} as stored in the options; {} without options.
    std::optional<Json> generateOptions() const override;

    CurtainAxis axis = CurtainAxis::vertical_door;
    int frame = 6;          // picture shown, 1..frame count; the last is closed
    int framePeriod = 1000; // ms between two pictures

    CurtainState &fields() { return *this; }
    const CurtainState &fields() const { return *this; }
};
