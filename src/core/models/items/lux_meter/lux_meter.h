#pragma once
// A light-level sensor: the level in percent and its calibration offset.

#include "models/item.h"

#include <QObject>

// The views read it as `item.state` (item.state.lux, item.state.pointerAngle).
struct LuxMeterState
{
    Q_GADGET
    Q_PROPERTY(int lux MEMBER lux)
    Q_PROPERTY(int offset MEMBER offset)
    Q_PROPERTY(double pointerAngle READ pointerAngle)

public:
    int lux = 0;    // percent 0..100 (not clamped)
    int offset = 0; // calibration, -20..20

    // lux x 270 / 100 degrees clockwise from upright.
    double pointerAngle() const;
};

class LuxMeter : public Item, public LuxMeterState
{
public:
    explicit LuxMeter(const Item *plain) : Item(plain) {}

    // "lux" and "offset", each kept only when it is an integer; always redraws.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A long press opens the calibration slider for whoever may calibrate
    // (Building::mayCalibrate); anyone else is told who may.
    void onLongClick() override;
    // {"id", "com" 1, "offset"}; the offset changes when the board reports.
    // Refused (nothing sent, false) for whoever may not calibrate.
    bool sendCalibration(int offset) const;
    bool mayCalibrate() const;

    LuxMeterState &fields() { return *this; }
    const LuxMeterState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<LuxMeterState>())
            fields() = kept.value<LuxMeterState>();
    }
};
