#pragma once
// An input of an input module; listed by key pickers, sensors of stairs and
// program conditions, never shown as a tile.

#include "models/item.h"

class QvInput : public Item
{
public:
    explicit QvInput(const Item *plain) : Item(plain) {}
};
