#pragma once
// A distance sensor that drives an output of its own by a distance window,
// set by the user or chosen by the board, optionally with a delay.

#include "models/item.h"

#include <QObject>

// The views read it as `item.state` (item.state.distance, item.state.autoSpacing).
struct RangeMeterState
{
    Q_GADGET
    Q_PROPERTY(int distance MEMBER distance)
    Q_PROPERTY(bool autoSpacing MEMBER autoSpacing)
    Q_PROPERTY(int max MEMBER max)
    Q_PROPERTY(int min MEMBER min)
    Q_PROPERTY(bool output MEMBER output)
    Q_PROPERTY(int timeout MEMBER timeout)

public:
    int distance = 0;         // centimetres
    bool autoSpacing = false; // "auto": the board chooses the window
    int max = 0;              // upper end of the window, cm
    int min = 0;              // lower end of the window, cm
    bool output = true;       // the output is enabled
    int timeout = 0;          // output delay, ms; below 1 none
};

class RangeMeter : public Item, public RangeMeterState
{
public:
    explicit RangeMeter(const Item *plain) : Item(plain) {}

    // "distance", "max", "min", "output", "timeout"; "auto": null counts as
    // false, a boolean is kept, anything else is skipped.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // A tap opens the meter's dialog (which polls while it is open).
    void onClick() override;
    // RANGE_METER_UPDATE_OPTIONS with both ends truncated to whole
    // centimetres; changes nothing in the item.
    void sendOptionsCommand(bool autoSpacing, bool output, int timeout, double min, double max) const;

    RangeMeterState &fields() { return *this; }
    const RangeMeterState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<RangeMeterState>())
            fields() = kept.value<RangeMeterState>();
    }
};
