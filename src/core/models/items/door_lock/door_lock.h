#pragma once
// An electric door lock that the board opens with a short pulse.

#include "models/item.h"

struct DoorLockState
{
    int st = 0; // 1 while the lock is reported open
};

class DoorLock : public Item, public DoorLockState
{
public:
    explicit DoorLock(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::DoorLock; }
    bool showInRegion() const override { return true; }
    // "st" when it is an integer; a map without it changes and redraws nothing.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    DoorLockState &fields() { return *this; }
    const DoorLockState &fields() const { return *this; }
};
