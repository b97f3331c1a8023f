/*
 * Passes the actions of appliance views on to the model items and answers a few questions of rules
 * and text for them. An action for one kind of item casts it through as() and calls that kind's
 * method; a null item or another kind ends there. Changes that arrive as QML maps go through
 * wholeNumber(), which leaves out what is absent or unfit. The object keeps no state, so its calls
 * need no order among themselves.
 */
#include "appliance_actions.h"
#include "services/session.h"
#include "toolkit/view_session.h"

#include "item_object.h"
#include "models/building.h"
#include "models/items/ats/ats.h"
#include "models/items/curtain/curtain.h"
#include "models/items/door/door.h"
#include "models/items/door_lock/door_lock.h"
#include "models/items/fan_coil/fan_coil_common_interface.h"
#include "models/items/outlet/outlet.h"
#include "models/time.h"

#include <QDebug>

#include <optional>

namespace {

// Null for a null ItemObject, an item that is gone or one of another kind. The returned shared
// pointer keeps the item alive during the caller's command.
template <class Kind>
std::shared_ptr<Kind> as(ItemObject *item)
{
    return item ? std::dynamic_pointer_cast<Kind>(item->item()) : nullptr;
}

// A whole number under the key; nullopt when absent or not a number.
std::optional<int> wholeNumber(const QVariantMap &map, const char *key)
{
    const auto it = map.find(QString::fromLatin1(key));
    if (it == map.end())
        return std::nullopt;
    bool ok = false;
    // QVariant also converts numeric text, so "21" is accepted like 21, while "abc" clears ok.
    const double v = it->toDouble(&ok);
    // Checked before the cast, since converting a double beyond the range of int is undefined in
    // C++: 2147483648 gives nullopt.
    if (!ok || v < -2147483648.0 || v > 2147483647.0)
        return std::nullopt;
    // The fraction is cut towards zero: 21.9 gives 21 and -1.5 gives -1.
    return int(v);
}

} // namespace

void ApplianceActions::outletSwitch(ItemObject *item) const
{
    if (const auto outlet = as<Outlet>(item))
        outlet->toggle();
}

void ApplianceActions::outletProtect(ItemObject *item) const
{
    if (const auto outlet = as<Outlet>(item))
        outlet->toggleProtection();
}

void ApplianceActions::outletDelay(ItemObject *item, int milliseconds) const
{
    if (const auto outlet = as<Outlet>(item))
        outlet->setDelay(milliseconds);
}

int ApplianceActions::outletMaxDelay() const { return Outlet::maxDelayMs; }

void ApplianceActions::motion(ItemObject *item, int state) const
{
    // The two kinds share the state numbers, which are passed on unchanged; the door is tried only
    // if the item is no curtain.
    if (const auto curtain = as<Curtain>(item))
        curtain->sendOnOffCommand(state);
    else if (const auto door = as<Door>(item))
        door->sendOnOffCommand(state);
}

void ApplianceActions::curtainTimer(ItemObject *item, int milliseconds) const
{
    if (const auto curtain = as<Curtain>(item))
        curtain->setTimer(milliseconds);
}

void ApplianceActions::openLock(ItemObject *item) const
{
    if (const auto lock = as<DoorLock>(item))
        lock->sendOnOffCommand();
}

void ApplianceActions::fanCoilUpdate(ItemObject *item, const QVariantMap &change) const
{
    const auto unit = as<FanCoilCommonInterface>(item);
    if (!unit)
        return;
    // The map's key is "auto" although the field is autoSpeed. Keys left out become nullopt, and a
    // map without usable keys still leads to a call.
    unit->sendUpdateCommand({.st = wholeNumber(change, "st"),
                             .mode = wholeNumber(change, "mode"),
                             .speed = wholeNumber(change, "speed"),
                             .minTemp = wholeNumber(change, "minTemp"),
                             .maxTemp = wholeNumber(change, "maxTemp"),
                             .autoSpeed = wholeNumber(change, "auto")});
}

QVariantList ApplianceActions::fanCoilBand(double sliderValue) const
{
    const auto [low, high] = fanCoilRules::bandAt(sliderValue);
    // The list holds the low end at index 0 and the high end at index 1.
    return {low, high};
}

int ApplianceActions::fanCoilSpeedAt(double sliderValue, int maxSpeed) const
{
    return fanCoilRules::speedAt(sliderValue, maxSpeed);
}

int ApplianceActions::fanCoilSpeedPosition(int speed, int maxSpeed) const
{
    return fanCoilRules::speedPosition(speed, maxSpeed);
}

int ApplianceActions::fanCoilSpeedTop(int maxSpeed) const { return fanCoilRules::speedTop(maxSpeed); }

void ApplianceActions::atsCommand(ItemObject *item, const QVariantMap &change) const
{
    // All three arguments have the same type, so swapping two would still compile; keep the order
    // st, standbyTimeout, startCount.
    if (const auto ats = as<ATS>(item))
        ats->sendATSCommand(wholeNumber(change, "st"), wholeNumber(change, "standbyTimeout"),
                            wholeNumber(change, "startCount"));
}

QString ApplianceActions::durationText(double milliseconds) const
{
    // Taken as a double because an int of milliseconds ends at about 24.8 days. The cast drops
    // fractions, so 1500.7 counts as 1500.
    return Time::fromMilliseconds(qint64(milliseconds)).getTimeString(viewSession().language()).trimmed();
}

void ApplianceActions::redrawViews(ItemObject *item) const
{
    // Only the signal is sent, with no command and no change to the item. Whatever listens to it
    // redraws, including a region dialog that follows the item.
    if (const std::shared_ptr<Item> it = item ? item->item() : nullptr)
        emit it->stateChanged();
}
