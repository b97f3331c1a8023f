#pragma once
// A temperature and humidity sensor on a board (default model "AM2301").

#include "models/item.h"

struct ThermostatState
{
    double temp = 0;    // °C, one decimal
    double tempCal = 0; // temperature calibration, whole numbers -5..5
    double hum = 0;     // %, one decimal; 0 no valid reading
    double humCal = 0;  // humidity calibration, whole numbers -20..20
    bool valid = false; // the board judges the reading sound
};

class Thermostat : public Item, public ThermostatState
{
public:
    // Without options the item gets {"type": "AM2301", "has_temp": 1}. Never throws.
    explicit Thermostat(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::Thermostat; }
    bool showInRegion() const override { return true; }
    // "temp" (rounded to one decimal; marks "has_temp"), "hum" (rounded;
    // kept and marks "has_humidity" only strictly between 0 and 100, else 0),
    // "valid", "tempCal", "humCal" (integers).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"type": "AM2301"} without options, else {"temp": "has_temp", "hum":
    // "has_humidity", "type"} as stored (null when missing).
    std::optional<Json> generateOptions() const override;

    bool hasTemp() const;     // options "has_temp" equals 1
    bool hasHumidity() const; // options "has_humidity" equals 1
    bool hasAtLeastOne() const { return hasHumidity() || hasTemp(); }

    ThermostatState &fields() { return *this; }
    const ThermostatState &fields() const { return *this; }
};
