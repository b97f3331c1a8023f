#pragma once
// A speaker of an audio zone; no behaviour, fields or tile of its own.

#include "models/item.h"

class Speaker : public Item
{
public:
    explicit Speaker(const Item *plain) : Item(plain) {}
};
