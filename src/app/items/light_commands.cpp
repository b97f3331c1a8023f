/*
 * Turns calls from the QML dialogs into telegrams and answers their questions about the item's
 * building. The sending methods unpack the QML member list with itemsOf, pick out the kinds they
 * serve by dynamic_cast and send item by item; the object keeps no state between calls. Schedule
 * and step maps pass through jsonOf before the schedule classes read them, and standard exceptions
 * thrown there end as false or an empty text.
 */
#include "light_commands.h"
#include "toolkit/view_session.h"

#include "item_object.h"
#include "models/building.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/item.h"
#include "models/items/dimmer/dimmer.h"
#include "models/items/fan/fan.h"
#include "models/items/rgb/rgb.h"
#include "models/items/send_telegram.h"
#include "models/items/swl/swl.h"
#include "models/items/zel_light/zel_light.h"
#include "models/communications/commands/telegrams/schedule_telegrams.h"
#include "models/time.h"
#include "services/session.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QQmlEngine>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Entries that are no ItemObject, or whose item is null, drop out here, so callers may dereference
// each result. The shared pointers keep the items alive while a command works through the list.
std::vector<std::shared_ptr<Item>> itemsOf(const QVariantList &members)
{
    std::vector<std::shared_ptr<Item>> items;
    for (const QVariant &m : members)
        if (auto *object = qobject_cast<ItemObject *>(m.value<QObject *>()))
            if (std::shared_ptr<Item> item = object->item())
                items.push_back(std::move(item));
    return items;
}

// A missing key and a null both give nullopt, while 0 stays a real value: {sensorId: 0} yields 0,
// {} yields nothing. Numbers get the same conversion as in dimmerLevel.
std::optional<int> optionalInt(const QVariantMap &map, const char *key)
{
    const QVariant v = map.value(QLatin1String(key));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return Dimmer::levelOf(v.toDouble());
}

QVariantList idsOf(const std::vector<std::shared_ptr<Item>> &items)
{
    QVariantList list;
    for (const std::shared_ptr<Item> &item : items)
        if (item)
            list.append(item->id);
    return list;
}

// Goes through compact text to get from Qt's JSON to the models' Json type. Text that does not
// parse becomes an empty object, so the readers behind it deal with absent keys only.
Json jsonOf(const QVariantMap &map)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact);
    return json::parse(text.toStdString()).value_or(Json::object());
}

} // namespace

// The QML engine calls this once for the singleton and takes ownership of the object returned.
LightCommands *LightCommands::create(QQmlEngine *, QJSEngine *) { return new LightCommands(); }

void LightCommands::dimmerLevel(const QVariantList &members, double value) const
{
    // Converted once before the loop, so all dimmers of a group get the same level.
    const int level = Dimmer::levelOf(value);
    for (const std::shared_ptr<Item> &item : itemsOf(members))
        if (auto *dimmer = dynamic_cast<Dimmer *>(item.get()))
            dimmer->sendOnOffCommand(level);
}

void LightCommands::setSensor(const QVariantList &members, const QVariantMap &change) const
{
    SensorChange c;
    c.sensorId = optionalInt(change, "sensorId");
    c.timeout = optionalInt(change, "timeout");
    // Assigned only when given, so that switching the sensor off (false) differs from leaving its
    // status alone.
    const QVariant status = change.value(QStringLiteral("status"));
    if (status.isValid() && !status.isNull())
        c.status = status.toBool();
    // Kept apart from the shared change because only the dimmer's command takes the two brightness
    // values.
    const std::optional<int> onBr = optionalInt(change, "onBrightness");
    const std::optional<int> offBr = optionalInt(change, "offBrightness");
    for (const std::shared_ptr<Item> &item : itemsOf(members)) {
        // The first cast that fits wins, so an item gets at most one command. A kind derived from
        // another one in this chain has to be tested before its base.
        if (auto *dimmer = dynamic_cast<Dimmer *>(item.get()))
            dimmer->sendSetSensorCommand(c, onBr, offBr);
        else if (auto *light = dynamic_cast<Swl *>(item.get()))
            light->sendSetSensorCommand(c);
        else if (auto *fan = dynamic_cast<Fan *>(item.get()))
            fan->sendSetSensorCommand(c);
        else if (auto *colour = dynamic_cast<Rgb *>(item.get()))
            colour->sendSetSensorCommand(c);
        else if (auto *white = dynamic_cast<ZelLight *>(item.get()))
            white->sendSetSensorCommand(c);
    }
}

void LightCommands::setKey(const QVariantList &members, int keyId) const
{
    // No test of the kind here, unlike the other commands: every member with a live item gets the
    // telegram.
    for (const std::shared_ptr<Item> &item : itemsOf(members))
        sendTelegram(*item, SET_KEY(item->id, keyId));
}

QVariantList LightCommands::sensors(ItemObject *item) const
{
    // Each step tolerates null, so a dialog whose item has gone gets an empty list.
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> building = i ? i->getBuilding() : nullptr;
    return building ? idsOf(building->getSensors()) : QVariantList();
}

QVariantList LightCommands::keys(ItemObject *item, bool withInputs) const
{
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> building = i ? i->getBuilding() : nullptr;
    return building ? idsOf(building->getKeys(withInputs)) : QVariantList();
}

QString LightCommands::itemName(ItemObject *item, int id) const
{
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> building = i ? i->getBuilding() : nullptr;
    const std::shared_ptr<Item> found = building ? building->findItem(id) : nullptr;
    return found ? found->name() : QString();
}

QString LightCommands::durationText(double milliseconds) const
{
    // The cast drops fractions of a millisecond (1500.9 becomes 1500). The language is read on
    // each call, so a later call follows a language change.
    return Time::fromMilliseconds(qint64(milliseconds)).getTimeString(viewSession().language());
}

QVariantMap LightCommands::newSchedule() const
{
    return SwlState::scheduleMap(Schedule(viewSession().clock().now()));
}

bool LightCommands::saveSchedule(const QVariantList &members, const QVariantMap &map) const
{
    // Declared outside the try because the send loop needs it; the empty name is only a
    // placeholder until the map is read.
    Schedule schedule{QString()};
    // The whole map is read before the first telegram goes out, so a map that throws reaches no
    // member of the group.
    try {
        schedule = Schedule::fromJson(jsonOf(map));
        // "next" always travels, all zero for a one-step schedule.
        if (!schedule.hasNext)
            schedule.next = ScheduleProgram();
    } catch (const std::exception &) {
        return false;
    }
    for (const std::shared_ptr<Item> &item : itemsOf(members))
        if (dynamic_cast<Swl *>(item.get()))
            sendTelegram(*item, ITEM_SAVE_SCHEDULE(item->id, schedule));
    // True means that the map could be read. It does not tell whether a board answered, or whether
    // the group held a switched light.
    return true;
}

void LightCommands::requestSchedule(const QVariantList &members, const QString &name) const
{
    for (const std::shared_ptr<Item> &item : itemsOf(members))
        if (dynamic_cast<Swl *>(item.get()))
            sendTelegram(*item, ITEM_SCHEDULE(item->id, name));
}

void LightCommands::deleteSchedule(const QVariantList &members, const QString &name) const
{
    for (const std::shared_ptr<Item> &item : itemsOf(members))
        if (dynamic_cast<Swl *>(item.get()))
            sendTelegram(*item, ITEM_DELETE_SCHEDULE(item->id, name));
}

QString LightCommands::programText(const QVariantMap &step) const
{
    // A step still being filled in may lack keys; the exception is caught here so that it does not
    // pass into QML.
    try {
        return ScheduleProgram::fromJson(jsonOf(step)).getText();
    } catch (const std::exception &) {
        return {};
    }
}
