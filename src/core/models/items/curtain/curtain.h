#pragma once
// A motorised shutter, curtain or sliding door that the board drives open or
// closed for a set travel time. The tile shows a picture sequence of the
// chosen axis, stepped at the travel time divided by the picture count.

#include "models/item.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>

// The picture set of a shutter, in this order.
enum class CurtainAxis { horizontal_curtain, vertical_curtain, horizontal_door, vertical_door };

int curtainAxisFrameCount(CurtainAxis axis);   // 5, 7, 6, 6
QString curtainAxisImagePrefix(CurtainAxis axis); // "Curtain_H_", "Curtain_V_", "Door_H_", "Door_V_"
QString curtainAxisName(CurtainAxis axis);
std::optional<CurtainAxis> curtainAxisFromName(const QString &name);

// What the views read as `item.state`: the reported motion and travel time,
// the picture the sequence has reached and, while it runs, the picture it
// steps to next, so that a view shows the travel from the moment the board
// reports it rather than one step period later.
struct CurtainState
{
    Q_GADGET
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(int timer MEMBER timer)
    Q_PROPERTY(int frame MEMBER frame)
    Q_PROPERTY(int frameCount MEMBER frameCount)
    Q_PROPERTY(QString axis MEMBER axisName)
    Q_PROPERTY(bool vertical MEMBER vertical)
    Q_PROPERTY(QString picture READ picture)
    Q_PROPERTY(bool moving MEMBER moving)
    Q_PROPERTY(int nextFrame MEMBER nextFrame)
    Q_PROPERTY(int stepMs MEMBER stepMs)
    Q_PROPERTY(int openPercent READ openPercent)

public:
    int state = 0; // 2 opening, 1 closing, any other value at rest
    int timer = 0; // travel time, ms, as configured or reported
    int frame = 6; // picture shown, 1..frame count; the last is the closed shutter
    // Not kept: filled in for the views.
    int frameCount = 6;
    QString axisName;
    bool vertical = true;
    QString prefix;
    bool moving = false; // the sequence runs: a reported motion has a step pending
    int nextFrame = 6;   // the picture the pending step shows (`frame` at rest)
    int stepMs = 1000;   // the step period

    // Picture `frame` of the axis ("Curtain_V_3").
    QString picture() const { return prefix + QString::number(frame); }
    // How far open the picture shows the shutter: 0 closed (the last
    // picture) to 100 open (picture 1).
    int openPercent() const
    {
        return frameCount < 2 ? 0 : (frameCount - frame) * 100 / (frameCount - 1);
    }
};

// Travel time and picture period from the options' "timer" (a number, the
// integer part of what a real number gives): {timer, period} with the
// defaults 500 ms and 1 s when it is missing or no number.
std::pair<int, int> curtainTiming(const Json &timerOption, int frameCount);

class Curtain : public Item, public CurtainState
{
public:
    // Axis from the options' "type" (vertical door when missing or unknown),
    // picture period and timer from "timer" (curtainTiming). Never throws.
    explicit Curtain(const Item *plain);

    // "state", "timer" (the picture period keeps its constructed value).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"open", "timer"} as stored in the options; {} without options.
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override;
    // Ask for the whole state, then open the dialog; a long press does nothing.
    void onClick() override;

    // DOOR_UPDATE_OUTPUT: 2 open, 3 stop, 1 close.
    void sendOnOffCommand(int state) const;
    // The travel time {"id", "com" 1, "timer"}.
    void setTimer(int milliseconds) const;
    // The picture sequence: a report of 2 starts at the last picture and steps
    // down to 1, a report of 1 starts at 1 and steps up, any other stops where
    // it is. One step per framePeriod (on the session's clock, so tests run the steps).
    void animate(bool fromReport);
    // A step is pending.
    bool stepping() const { return m_step > 0 && m_armed; }

    CurtainAxis axis = CurtainAxis::vertical_door;
    int framePeriod = 1000; // ms between two pictures

    CurtainState &fields() { return *this; }
    const CurtainState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<CurtainState>())
            fields() = kept.value<CurtainState>();
    }

private:
    void stepFired();

    // Bumped by every arming and cancelling: a step whose number is no
    // longer current does nothing, nor one of a shutter that is gone.
    int m_step = 0;
    bool m_armed = false;
};

// The motion telegram of shutters and doors: DOOR_UPDATE_OUTPUT {"id", "com" 2, "state"}.
void sendDoorMotion(const Item &item, int state);
