#pragma once
// A fire detector. Its board-database row carries its name.

#include "models/item.h"

class FireDetector : public Item
{
public:
    explicit FireDetector(const Item *plain) : Item(plain) {}
};
