#pragma once
// A motion (presence) sensor: bound to outputs, used as alarm zones, stair
// sensors and program conditions. Its board-database row carries its name.

#include "models/item.h"

class PirSensor : public Item
{
public:
    explicit PirSensor(const Item *plain) : Item(plain) {}

    bool selected = false; // selection mark of the sensor condition dialog
};
