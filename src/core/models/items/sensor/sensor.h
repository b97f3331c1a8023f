#pragma once
// The presence-sensor binding ("sen") of an output: which presence sensor of
// the building drives it, whether the link is active, how long the output is
// held after the last presence, and the kind's levels or colours for presence
// and absence. The board applies the binding; the kind keeps the copy the
// board last reported and builds the record of a SET_SENSOR telegram.

#include "constants/json.h"

#include <QObject>

#include <optional>

// What a dialog asks to change in a binding; absent values keep the current.
struct SensorChange
{
    std::optional<int> sensorId; // given (0 included): the link becomes active
    std::optional<bool> status;
    std::optional<int> timeout;  // milliseconds
};

// A value for the views too (`item.state.sen.id`); a kind's binding that
// the views read declares Q_GADGET itself.
class Sensor
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(int timeout MEMBER timeout)

public:
    static constexpr int DefaultTimeout = 10000;

    virtual ~Sensor() = default;

    int id = 0;                     // item id of the bound presence sensor; 0 none
    int st = 0;                     // link state: 1 active, 0 inactive
    int timeout = DefaultTimeout;   // hold time, milliseconds

    // The record in the board's key order.
    virtual Json toJson() const = 0;

    bool operator==(const Sensor &) const = default;

protected:
    Json baseJson() const; // {"id", "st", "timeout"}
    // "id", "st", "timeout" as reported (throws JsonReadError).
    void readAsReported(const Json &sen);
    // The common part of a SET_SENSOR record: a given sensor makes the link
    // active and, for the kinds that ask for it, resets the hold time.
    void applyChange(const SensorChange &change, bool sensorResetsTimeout);
};

// Switched light and door; "id", "st", "timeout".
class SwlSensor : public Sensor
{
    Q_GADGET

public:
    bool operator==(const SwlSensor &) const = default;
    Json toJson() const override;
    // The light's reading: "id"; "st" only when the id is not 0 (the link is
    // then inactive); "timeout".
    void readLightReport(const Json &sen);
    // The door's reading: the three keys as reported.
    void readDoorReport(const Json &sen) { readAsReported(sen); }
    // The record a light sends: a chosen sensor keeps the hold time.
    SwlSensor changed(const SensorChange &change) const;
};

// Fan; "id", "st", "timeout", the link state as reported.
class FanSensor : public Sensor
{
    Q_GADGET

public:
    bool operator==(const FanSensor &) const = default;
    Json toJson() const override;
    void readReport(const Json &sen) { readAsReported(sen); }
    // A chosen sensor resets the hold time to 10000 ms.
    FanSensor changed(const SensorChange &change) const;
};

// Dimmer; adds the brightness for presence and absence.
class DimmerSensor : public Sensor
{
    Q_GADGET
    Q_PROPERTY(int on_br MEMBER on_br)
    Q_PROPERTY(int off_br MEMBER off_br)

public:
    bool operator==(const DimmerSensor &) const = default;
    int on_br = 100;
    int off_br = 0;

    Json toJson() const override; // "id", "st", "timeout", "on_br", "off_br"
    // "st", "id", "timeout", "on_br", "off_br"; an id of 0 makes the link inactive.
    void readReport(const Json &sen);
    DimmerSensor changed(const SensorChange &change, std::optional<int> onBrightness,
                         std::optional<int> offBrightness) const;
};

// Tunable-white light; adds brightness and colour temperature for presence and absence.
class ZelLightSensor : public Sensor
{
public:
    int on_br = 100;
    int off_br = 0;
    int on_temp = 100;
    int off_temp = 100;

    Json toJson() const override; // ... "on_br", "off_br", "on_temp", "off_temp"
    void readReport(const Json &sen);
    ZelLightSensor changed(const SensorChange &change, std::optional<int> onBrightness,
                           std::optional<int> offBrightness, std::optional<int> onTemperature,
                           std::optional<int> offTemperature) const;
};

// Colour light; adds the colours for presence and absence (ARGB, opaque).
class RgbSensor : public Sensor
{
public:
    quint32 onColor = 0xFFFFFFFFu;
    quint32 offColor = 0xFF000000u;

    Json toJson() const override; // ... "onColor" {"r","g","b"}, "offColor" {"r","g","b"}
    // A new record from a report's "sen": every key required (throws
    // JsonReadError); channels keep their low 8 bits, alpha 255.
    static RgbSensor fromJson(const Json &sen);
    // A chosen sensor keeps the hold time.
    RgbSensor changed(const SensorChange &change, std::optional<quint32> onColor,
                      std::optional<quint32> offColor) const;
};
