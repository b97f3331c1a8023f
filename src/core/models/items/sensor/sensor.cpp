/*
 * Reads the board's sensor reports into the bindings, writes them back as JSON and builds the
 * record for a requested change. Reports overwrite the object's own fields, except for the colour
 * light, which gets a new record. The changed() methods are const: each copies the current
 * binding, runs the shared applyChange on the copy and, where the kind has levels or colours, sets
 * those last. The binding they are called on stays as it was.
 */
#include "models/items/sensor/sensor.h"

#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/items/item_report.h"

Json Sensor::baseJson() const { return Json{{"id", id}, {"st", st}, {"timeout", timeout}}; }

// Fields are assigned as they are read, so a throw at "timeout" leaves id and st already replaced.
// An id of 0 does not clear st here.
void Sensor::readAsReported(const Json &sen)
{
    id = json::reqInt(sen, "id");
    st = json::reqInt(sen, "st");
    timeout = json::reqInt(sen, "timeout");
}

void Sensor::applyChange(const SensorChange &change, bool sensorResetsTimeout)
{
    if (change.timeout)
        timeout = *change.timeout;
    if (change.sensorId)
        id = *change.sensorId;
    if (change.status)
        st = *change.status ? 1 : 0;
    // Must stay last, so that a chosen sensor overrides the other two values: sensorId 7 with
    // status false still ends with st 1, and with sensorResetsTimeout a requested timeout of 3000
    // ends as 10000.
    if (change.sensorId) {
        st = 1;
        if (sensorResetsTimeout)
            timeout = DefaultTimeout;
    }
}

Json SwlSensor::toJson() const { return baseJson(); }

void SwlSensor::readLightReport(const Json &sen)
{
    id = json::reqInt(sen, "id");
    // "st" is looked up only for a bound sensor, so {"id": 0, "timeout": 5000} reads without a
    // throw and gives st 0.
    st = id != 0 ? json::reqInt(sen, "st") : 0;
    timeout = json::reqInt(sen, "timeout");
}

SwlSensor SwlSensor::changed(const SensorChange &change) const
{
    SwlSensor s = *this;
    s.applyChange(change, false);
    return s;
}

Json FanSensor::toJson() const { return baseJson(); }

FanSensor FanSensor::changed(const SensorChange &change) const
{
    FanSensor s = *this;
    s.applyChange(change, true);
    return s;
}

Json DimmerSensor::toJson() const
{
    Json j = baseJson();
    j["on_br"] = on_br;
    j["off_br"] = off_br;
    return j;
}

void DimmerSensor::readReport(const Json &sen)
{
    st = json::reqInt(sen, "st");
    id = json::reqInt(sen, "id");
    timeout = json::reqInt(sen, "timeout");
    on_br = json::reqInt(sen, "on_br");
    off_br = json::reqInt(sen, "off_br");
    // "st" was required above even without a sensor; a report with id 0 and st 1 ends inactive.
    if (id == 0)
        st = 0;
}

DimmerSensor DimmerSensor::changed(const SensorChange &change, std::optional<int> onBrightness,
                                   std::optional<int> offBrightness) const
{
    DimmerSensor s = *this;
    s.applyChange(change, true);
    // value_or tests presence, not the number: a given 0 is stored as 0, and only an absent value
    // keeps the current level.
    s.on_br = onBrightness.value_or(on_br);
    s.off_br = offBrightness.value_or(off_br);
    return s;
}

Json ZelLightSensor::toJson() const
{
    Json j = baseJson();
    j["on_br"] = on_br;
    j["off_br"] = off_br;
    j["on_temp"] = on_temp;
    j["off_temp"] = off_temp;
    return j;
}

void ZelLightSensor::readReport(const Json &sen)
{
    st = json::reqInt(sen, "st");
    id = json::reqInt(sen, "id");
    timeout = json::reqInt(sen, "timeout");
    on_br = json::reqInt(sen, "on_br");
    off_br = json::reqInt(sen, "off_br");
    on_temp = json::reqInt(sen, "on_temp");
    off_temp = json::reqInt(sen, "off_temp");
    if (id == 0)
        st = 0;
}

ZelLightSensor ZelLightSensor::changed(const SensorChange &change, std::optional<int> onBrightness,
                                       std::optional<int> offBrightness,
                                       std::optional<int> onTemperature,
                                       std::optional<int> offTemperature) const
{
    ZelLightSensor s = *this;
    s.applyChange(change, true);
    s.on_br = onBrightness.value_or(on_br);
    s.off_br = offBrightness.value_or(off_br);
    s.on_temp = onTemperature.value_or(on_temp);
    s.off_temp = offTemperature.value_or(off_temp);
    return s;
}

Json RgbSensor::toJson() const
{
    Json j = baseJson();
    j["onColor"] = argb::rgbJson(onColor);
    j["offColor"] = argb::rgbJson(offColor);
    return j;
}

RgbSensor RgbSensor::fromJson(const Json &sen)
{
    // Filled from the defaults and returned only once the five keys are read, so a throw leaves
    // the caller's record untouched.
    RgbSensor s;
    s.offColor = report::readColor(json::reqObject(sen, "offColor"));
    s.onColor = report::readColor(json::reqObject(sen, "onColor"));
    s.id = json::reqInt(sen, "id");
    s.st = json::reqInt(sen, "st");
    s.timeout = json::reqInt(sen, "timeout");
    return s;
}

RgbSensor RgbSensor::changed(const SensorChange &change, std::optional<quint32> on,
                             std::optional<quint32> off) const
{
    RgbSensor s = *this;
    s.applyChange(change, false);
    s.onColor = on.value_or(onColor);
    s.offColor = off.value_or(offColor);
    return s;
}
