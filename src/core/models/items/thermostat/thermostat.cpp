/*
 * Folds a sensor's reports into its state and records in the options which quantities have been
 * reported. Those marks outlive the single report: stateValue and generateOptions read them back
 * from the options. Calibration goes out as a telegram without touching the state. The functions
 * at the end thin the log rows and work out the chart's labels, visibility and axis, and hold no
 * state.
 */
#include "models/items/thermostat/thermostat.h"

#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/option_values.h"
#include "models/items/send_telegram.h"

#include <QCalendar>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {
// One decimal, halves away from zero.
double oneDecimal(double v) { return std::round(v * 10.0) / 10.0; }
} // namespace

Thermostat::Thermostat(const Item *plain) : Item(plain)
{
    // Options that hold a list, text or null are replaced too; an object is left as it is, even
    // without a type.
    if (!options || !options->is_object())
        options = Json{{"type", "AM2301"}, {"has_temp", 1}};
}

void Thermostat::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    // The options are not part of ThermostatState, so the marks are noted here and written only
    // once the report is taken.
    bool markTemp = false;
    bool markHumidity = false;
    const bool taken = report::commit(*this, data, [&](const Json &m, ThermostatState &next) {
        if (auto v = report::optNumber(m, "temp")) {
            next.temp = oneDecimal(*v);
            markTemp = true;
        }
        if (auto v = report::optNumber(m, "hum")) {
            const double rounded = oneDecimal(*v);
            // The test sees the rounded value: 99.94 is kept as 99.9, but 99.96 becomes 100 and is
            // stored as 0. An earlier "has_humidity" mark stays.
            if (rounded > 0 && rounded < 100) {
                next.hum = rounded;
                markHumidity = true;
            } else {
                next.hum = 0;
            }
        }
        if (auto v = report::optBool(m, "valid"))
            next.valid = *v;
        if (auto v = report::optInt(m, "tempCal"))
            next.tempCal = *v;
        if (auto v = report::optInt(m, "humCal"))
            next.humCal = *v;
    });
    if (!taken)
        return;
    // Writing a key needs an object: an empty optional has nothing to write to, and a list or text
    // would throw.
    if ((markTemp || markHumidity) && !(options && options->is_object()))
        options = Json::object();
    // Marks are written before the signal, so views that read the state on it already see the new
    // quantity.
    if (markTemp)
        (*options)["has_temp"] = 1;
    if (markHumidity)
        (*options)["has_humidity"] = 1;
    emit stateChanged();
}

std::optional<Json> Thermostat::generateOptions() const
{
    if (!options || !options->is_object())
        return Json{{"type", "AM2301"}};
    return Json{{"temp", itemOptions::value(*options, "has_temp")},
                {"hum", itemOptions::value(*options, "has_humidity")},
                {"type", itemOptions::value(*options, "type")}};
}

bool Thermostat::hasTemp() const
{
    // Compares with the number 1, so a JSON true does not count.
    return options && options->is_object() && itemOptions::value(*options, "has_temp") == 1;
}

bool Thermostat::hasHumidity() const
{
    return options && options->is_object() && itemOptions::value(*options, "has_humidity") == 1;
}

QVariant Thermostat::stateValue() const
{
    ThermostatState s = fields();
    s.hasTemp = hasTemp();
    s.hasHumidity = hasHumidity();
    return QVariant::fromValue(s);
}

void Thermostat::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Thermostat::sendCalibration(std::optional<double> tempCal, std::optional<double> humCal) const
{
    // "com" follows tempCal alone: with both offsets given it is 1 and both are sent, with neither
    // it is 3 and both stay null.
    Json packet{{"id", id}, {"com", tempCal ? 1 : 3}, {"tempCal", nullptr}, {"humCal", nullptr}};
    if (tempCal)
        packet["tempCal"] = double(*tempCal);
    if (humCal)
        packet["humCal"] = double(*humCal);
    sendTelegram(*this, packet);
}

namespace thermostatRules {

std::vector<Json> keptLogRows(const std::vector<Json> &rows)
{
    std::vector<Json> kept;
    double refHum = 0;
    double refTemp = 0;
    for (const Json &row : rows) {
        if (!row.is_object())
            break;
        const auto t = row.find("temp");
        const auto h = row.find("hum");
        if (t == row.end() || h == row.end() || !t->is_number() || !h->is_number())
            break;
        const double temp = t->get<double>();
        const double hum = h->get<double>();
        if (!std::isfinite(temp) || !std::isfinite(hum))
            break;
        // Measured against the last kept row, so slow drift still shows: at steady humidity, 20,
        // 20.6 and 21.2 degrees keep the first and third. An opening row close to 0 / 0 is
        // dropped.
        if (std::fabs(hum - refHum) >= 5 || std::fabs(temp - refTemp) >= 1) {
            kept.push_back(row);
            refHum = hum;
            refTemp = temp;
        }
    }
    return kept;
}

QString chartLabel(qint64 seconds)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds);
    const QCalendar jalali(QCalendar::System::Jalali);
    // The day comes from the local date, so a reading just after local midnight falls on the new
    // day.
    const QCalendar::YearMonthDay d = jalali.partsFromDate(local.date());
    const QTime t = local.time();
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(d.year)
        .arg(d.month)
        .arg(d.day)
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

std::pair<bool, bool> chartFlags(bool hasTemp, bool hasHumidity)
{
    // A sensor with only temperature gives {true, false}, one with only humidity {false, true};
    // with neither marked, both are true.
    return {hasHumidity ? hasTemp : true, hasTemp ? hasHumidity : true};
}

ChartValueAxis chartValueAxis(double low, double high)
{
    // Readings far beyond any sensor's scale are held so the sums stay in int.
    constexpr double kChartAxisLimit = 1e6;
    // The margin still applies to this fallback, so the axis returned runs from -1 to 2 with 4
    // ticks.
    if (!std::isfinite(low) || !std::isfinite(high) || low > high) {
        low = 0;
        high = 1;
    }
    low = std::clamp(low, -kChartAxisLimit, kChartAxisLimit);
    high = std::clamp(high, -kChartAxisLimit, kChartAxisLimit);
    const double margin = std::max(1.0, (high - low) * 0.1);
    const double first = std::floor(low - margin);
    const double last = std::ceil(high + margin);
    double step = 1;
    // For data 18..61 the margin is 4.3 and the ends are 13 and 66; the span of 53 passes steps 1,
    // 2 and 5 and stops at 10, giving an axis of 10..70 with 7 ticks.
    for (int i = 0; (last - first) / step > 6; ++i)
        step *= (i % 3 == 1) ? 2.5 : 2; // 1, 2, 5, 10, 20, 50 ...
    ChartValueAxis axis;
    // Floor and ceil push the ends outward, also below zero: -1 at step 2 becomes -2, where a
    // plain cast would give 0 and cut data off.
    axis.min = static_cast<int>(std::floor(first / step) * step);
    axis.max = static_cast<int>(std::ceil(last / step) * step);
    // One more than the intervals, as both ends carry a tick.
    axis.ticks = static_cast<int>(std::lround((axis.max - axis.min) / step)) + 1;
    return axis;
}

} // namespace thermostatRules
