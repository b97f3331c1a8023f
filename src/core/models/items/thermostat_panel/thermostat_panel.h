#pragma once
// A wall thermostat panel; its options name the items it shows.

#include "models/item.h"

class ThermostatPanel : public Item
{
public:
    // Evaluates generateOptions once: a malformed "items" option throws, so
    // the building leaves the panel out.
    explicit ThermostatPanel(const Item *plain);

    // {"items": [{"id", "name"}]} from the options' "items" list (which must
    // then be a list of maps), else {}.
    std::optional<Json> generateOptions() const override;
};
