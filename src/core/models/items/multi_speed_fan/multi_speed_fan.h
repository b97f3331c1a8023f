#pragma once
// A multi-speed fan the building data can hold; the client has no tile,
// dialog or telegram for it.

#include "models/item.h"

class MultiSpeedFan : public Item
{
public:
    explicit MultiSpeedFan(const Item *plain) : Item(plain) {}
};
