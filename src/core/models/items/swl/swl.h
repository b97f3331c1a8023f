#pragma once
// A switched light: one on/off output of a board, with its presence-sensor
// link, wall key and the weekly schedules the board keeps for it.

#include "classes/schedule.h"
#include "models/item.h"
#include "models/items/sensor/sensor.h"
#include "models/on_off_item.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <vector>

// What the board last reported of the light; the views read it as
// `item.state` (item.state.st, item.state.on, item.state.sen.timeout).
struct SwlState
{
    Q_GADGET
    Q_PROPERTY(int st MEMBER st)
    Q_PROPERTY(bool on READ isOn)
    Q_PROPERTY(SwlSensor sen MEMBER sen)
    Q_PROPERTY(QStringList scheduleNames READ scheduleNames)
    // The schedule last reported in full as {name, isOn, days, hasNext,
    // first, next}; undefined when there is none.
    Q_PROPERTY(QVariant current READ currentSchedule)

public:
    int st = 0;                           // 0 off, otherwise on (as reported)
    SwlSensor sen;                        // presence-sensor link as reported
    std::vector<Schedule> schedules;      // the board's schedules, by name only
    std::optional<Schedule> schedule;     // the one schedule last reported in full

    // The tile shows any state other than 0 as on.
    bool isOn() const { return st != 0; }
    QStringList scheduleNames() const;
    QVariant currentSchedule() const;
    // A schedule as the views hold it (the map of `current`).
    static QVariantMap scheduleMap(const Schedule &schedule);
};

class Swl : public Item, public OnOffItem, public SwlState
{
public:
    explicit Swl(const Item *plain);

    QVariant stateValue() const override { return QVariant::fromValue(fields()); }
    // "reset", "st", "keySt", "keyId", "byKey", "sen", "hasSchedule", "schedule".
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    // A tap toggles the output; a long press asks for the whole state and the
    // schedules, then opens the light's dialog.
    void onClick() override;
    void onLongClick() override;
    // SWC_UPDATE_OUTPUT with st 0 when the light is on (st 1), else st 1.
    void sendOnOffCommand() const;
    // ITEM_SCHEDULE_GET_ALL: the board answers with the schedule names.
    void getAllSchedules() const;

    int st() const override { return SwlState::st; }
    // SWC_UPDATE_OUTPUT with st 1 or 0.
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override;
    // SET_SENSOR with the light's record changed as asked; the light itself
    // changes only when the board reports.
    void sendSetSensorCommand(const SensorChange &change) const;

    SwlState &fields() { return *this; }
    const SwlState &fields() const { return *this; }
    QVariant keptState() const override { return QVariant::fromValue(fields()); }
    void putBackState(const QVariant &kept) override
    {
        if (kept.canConvert<SwlState>())
            fields() = kept.value<SwlState>();
    }
};
