#pragma once
// The mains switch of an audio amplifier: one relay output.

#include "models/item.h"

struct AudioPowerState
{
    int st = 0; // 1 on, 0 off
};

class AudioPower : public Item, public AudioPowerState
{
public:
    explicit AudioPower(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::AUDIO_POWER; }
    bool showInRegion() const override { return true; }
    // "reset", "st".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    AudioPowerState &fields() { return *this; }
    const AudioPowerState &fields() const { return *this; }
};
