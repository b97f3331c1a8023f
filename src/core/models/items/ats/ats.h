#pragma once
// A generator's automatic transfer switch: off, automatic or a manual start
// with its number of start attempts and maximum standby time.

#include "models/item.h"

struct ATSState
{
    int st = 0;                   // 0 off, 1 automatic, 2 manual start
    int standbyTimeout = 600000;  // ms a manual start waits for a mains failure
    int startCount = 10;          // start attempts of the generator
};

class ATS : public Item, public ATSState
{
public:
    explicit ATS(const Item *plain) : Item(plain) {}

    std::optional<ItemTypes> kind() const override { return ItemTypes::ATS; }
    bool showInRegion() const override { return true; }
    // "reset" (off), then "st", "standbyTimeout", "startCount".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    ATSState &fields() { return *this; }
    const ATSState &fields() const { return *this; }
};
