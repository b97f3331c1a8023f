#include "models/items/swl/swl.h"

#include "models/building.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/communications/commands/telegrams/schedule_telegrams.h"
#include "models/items/item_dialog_request.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

Swl::Swl(const Item *plain) : Item(plain) {}

QStringList SwlState::scheduleNames() const
{
    QStringList names;
    for (const Schedule &s : schedules)
        names.append(s.name);
    return names;
}

QVariantMap SwlState::scheduleMap(const Schedule &schedule)
{
    auto step = [](const ScheduleProgram &p) {
        return QVariantMap{{QStringLiteral("sen"), p.sen},         {QStringLiteral("type"), p.type},
                           {QStringLiteral("sign"), p.sign},       {QStringLiteral("minutes"), p.minutes},
                           {QStringLiteral("key"), p.key},         {QStringLiteral("st"), p.st}};
    };
    return QVariantMap{{QStringLiteral("name"), schedule.name},       {QStringLiteral("isOn"), schedule.isOn},
                       {QStringLiteral("days"), schedule.days},       {QStringLiteral("hasNext"), schedule.hasNext},
                       {QStringLiteral("first"), step(schedule.first)}, {QStringLiteral("next"), step(schedule.next)}};
}

QVariant SwlState::currentSchedule() const
{
    return schedule ? QVariant(scheduleMap(*schedule)) : QVariant();
}

void Swl::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, SwlState &next, report::ItemKeys &keys) {
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        keys.read(m, false);
        if (const Json *sen = report::optObject(m, "sen"))
            next.sen.readLightReport(*sen);
        if (auto v = report::optBool(m, "hasSchedule"))
            keys.hasSchedule = *v;
        if (const Json *s = report::optObject(m, "schedule")) {
            // The schedule entry never rejects the report: a name list that
            // is missing or no list leaves the names as they were (a board
            // always sends it; a reply without it would otherwise empty the
            // dialog's list), a bad entry keeps the names read before it, a
            // partial record gives no current schedule.
            auto list = s->find("list");
            if (list != s->end() && list->is_array()) {
                next.schedules.clear();
                for (const Json &name : *list) {
                    if (!name.is_string())
                        break;
                    next.schedules.emplace_back(QString::fromStdString(name.get<std::string>()));
                }
            }
            try {
                next.schedule = Schedule::fromJson(*s);
            } catch (const std::exception &) {
                next.schedule.reset();
            }
        }
    });
}

std::unique_ptr<TelegramCommand> Swl::getOnOffCommand(bool on) const
{
    return std::make_unique<SWC_UPDATE_OUTPUT>(id, on ? 1 : 0);
}

void Swl::sendSetSensorCommand(const SensorChange &change) const
{
    sendTelegram(*this, SET_SENSOR(id, sen.changed(change).toJson()));
}

void Swl::onClick() { sendOnOffCommand(); }

void Swl::onLongClick()
{
    fullStateRequest();
    getAllSchedules();
    ItemDialogRequest::open(*this);
}

void Swl::sendOnOffCommand() const
{
    // Only a light reported on (1) is switched off; any other value switches on.
    sendTelegram(*this, SWC_UPDATE_OUTPUT(id, SwlState::st == 1 ? 0 : 1));
}

void Swl::getAllSchedules() const
{
    // While a scene is recorded every telegram becomes a scene step; a
    // question to the board is no step, so it is not asked then.
    const std::shared_ptr<Building> building = getBuilding();
    if (building && building->scenarioMode)
        return;
    sendTelegram(*this, ITEM_SCHEDULE_GET_ALL(id));
}
