#pragma once
// A temperature and humidity sensor on a board (default model "AM2301").

#include "models/item.h"

#include <QString>

#include <optional>
#include <vector>

// What the views read as `item.state`: the reported values, and which of them
// the sensor measures (from the options, filled in for the views).
struct ThermostatState
{
    Q_GADGET
    Q_PROPERTY(double temp MEMBER temp)
    Q_PROPERTY(double tempCal MEMBER tempCal)
    Q_PROPERTY(double hum MEMBER hum)
    Q_PROPERTY(double humCal MEMBER humCal)
    Q_PROPERTY(bool valid MEMBER valid)
    Q_PROPERTY(bool hasTemp MEMBER hasTemp)
    Q_PROPERTY(bool hasHumidity MEMBER hasHumidity)

public:
    double temp = 0;    // °C, one decimal
    double tempCal = 0; // temperature calibration, whole numbers -5..5
    double hum = 0;     // %, one decimal; 0 no valid reading
    double humCal = 0;  // humidity calibration, whole numbers -20..20
    bool valid = false; // the board judges the reading sound
    // Not kept: filled in for the views.
    bool hasTemp = false;
    bool hasHumidity = false;
};

// The rules of the thermostat's dialog and history chart, in one place for
// the views and the tests.
namespace thermostatRules {
// The log rows the chart shows, in their order: a row is kept when its
// humidity differs by 5 or more, or its temperature by 1 or more, from the
// last kept row (the first row against 0 / 0). A row whose "temp" or "hum" is
// missing or not a number ends the walk; the rows kept before it stay.
std::vector<Json> keptLogRows(const std::vector<Json> &rows);
// The chart label of a time (seconds since the epoch, read as local time) in
// the Solar Hijri calendar: "1402/7/5 9:3:0", numbers without leading zeros.
QString chartLabel(qint64 seconds);
// The chart's first visibility flags {temperature, humidity}: a sensor that
// measures both shows what it measures; one that lacks the other quantity
// shows it anyway (its series stays empty without points).
std::pair<bool, bool> chartFlags(bool hasTemp, bool hasHumidity);
// The chart's values axis for data between `low` and `high`: whole-number
// ends at least 1 (or a tenth of the span) beyond the data, widened to a tick
// step of 1, 2, 5, 10, 20, 50 ... so that at most seven ticks fall on whole
// numbers and no two of the whole-number labels read the same. Data that is
// not a number draws the empty axis of 0..1.
struct ChartValueAxis
{
    int min = 0;
    int max = 0;
    int ticks = 0;
    bool operator==(const ChartValueAxis &) const = default;
};
ChartValueAxis chartValueAxis(double low, double high);
} // namespace thermostatRules

class Thermostat : public Item, public ThermostatState
{
public:
    // Without options the item gets {"type": "AM2301", "has_temp": 1}. Never throws.
    explicit Thermostat(const Item *plain);

    // "temp" (rounded to one decimal; marks "has_temp"), "hum" (rounded;
    // kept and marks "has_humidity" only strictly between 0 and 100, else 0),
    // "valid", "tempCal", "humCal" (integers).
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;
    // {"type": "AM2301"} without options, else {"temp": "has_temp", "hum":
    // "has_humidity", "type"} as stored (null when missing).
    std::optional<Json> generateOptions() const override;
    QVariant stateValue() const override;
    // Asks for the whole state, then opens the dialog.
    void onClick() override;

    // The calibration telegram {"id", "com" 1 (temperature) or 3 (humidity),
    // "tempCal", "humCal"}: the offset given as a real, the other null.
    // Nothing changes here; the new offset shows when the board reports it.
    void sendCalibration(std::optional<double> tempCal, std::optional<double> humCal) const;

    bool hasTemp() const;     // options "has_temp" equals 1
    bool hasHumidity() const; // options "has_humidity" equals 1
    bool hasAtLeastOne() const { return hasHumidity() || hasTemp(); }

    ThermostatState &fields() { return *this; }
    const ThermostatState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<ThermostatState>())
            fields() = kept.value<ThermostatState>();
    }
};
