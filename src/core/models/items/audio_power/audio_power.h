#pragma once
// The mains switch of an audio amplifier: one relay output.

#include "models/item.h"

// What the board last reported of the switch; the views read `item.state`.
struct AudioPowerState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)

public:
    int st = 0; // 1 on, 0 off

    bool isOn() const { return st != 0; }
};

class AudioPower : public Item, public AudioPowerState
{
public:
    explicit AudioPower(const Item *plain) : Item(plain) {}

    // "reset", "st".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // A tap toggles (SWC_UPDATE_OUTPUT: st 0 when on (1), else 1); a long
    // press does nothing.
    void onClick() override;

    AudioPowerState &fields() { return *this; }
    const AudioPowerState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<AudioPowerState>())
            fields() = kept.value<AudioPowerState>();
    }
};
