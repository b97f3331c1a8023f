#pragma once
// A switched wall socket: the board can protect it against switching, switch
// it on after a delay and reports the voltage at the socket.

#include "models/item.h"

struct OutletState
{
    int st = 0;              // 1 on, 0 off
    int delay = 0;           // switch-on delay, ms
    int protectedFlag = 0;   // "protected": 1 protected, 0 not
    int volt = 0;            // voltage at the socket, V
};

class Outlet : public Item, public OutletState
{
public:
    explicit Outlet(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::OUTLET; }
    bool showInRegion() const override { return true; }
    // "reset", "st", "delay", "volt", "protected".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    OutletState &fields() { return *this; }
    const OutletState &fields() const { return *this; }
};
