#pragma once
// A voltage manager: the line voltage, a main and a backup source with the
// one in use, and the low and high voltage limits the user sets. It has no
// tile; its dialog receives the reports through one callback slot.

#include "models/item.h"

#include <QObject>

#include <functional>

// The views read it as `item.state` (item.state.line, item.state.main).
struct PowerState
{
    Q_GADGET
    Q_PROPERTY(int line MEMBER line)
    Q_PROPERTY(double main MEMBER main)
    Q_PROPERTY(double backup MEMBER backup)
    Q_PROPERTY(int powerInUse MEMBER powerInUse)
    Q_PROPERTY(int high MEMBER high)
    Q_PROPERTY(int low MEMBER low)

public:
    int line = 0;       // line voltage, V
    double main = 0;    // main source, V
    double backup = 0;  // backup source, V
    int powerInUse = 1; // 1 main, 2 backup
    int high = 250;     // high limit, V
    int low = 180;      // low limit, V
};

class Power : public Item, public PowerState
{
public:
    explicit Power(const Item *plain) : Item(plain) {}

    // "state" (an integer, not kept), "line", "main", "backup", "battery" (a
    // number, not kept), "powerInUse", "high", "low"; the views are
    // redrawn only while a dialog is open.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }

    // VOLTAGE_READ_REQUEST {"id", "com" 17}.
    void sendRequestStatusCommand() const;
    // SET_HIGH_VOLTAGE / SET_LOW_VOLTAGE with the limit's distance from 220 V.
    void setHighLimit(int high) const;
    void setLowLimit(int low) const;

    // Reports redraw the views only while a dialog of this item is open
    // (each open dialog counts itself in and out).
    void setDialogOpen(bool open) { m_openDialogs += open ? 1 : -1; }
    bool dialogOpen() const { return m_openDialogs > 0; }

    PowerState &fields() { return *this; }
    const PowerState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<PowerState>())
            fields() = kept.value<PowerState>();
    }

private:
    int m_openDialogs = 0;
};
