/*
 * Builds the packet maps of the alarm panel and key fob telegrams. Each constructor passes its own
 * kind to the base, which looks up "com" once, and copies the arguments into const members.
 * toJson() reads only those, so repeated calls give the same map.
 */
#include "models/communications/commands/telegrams/security_telegrams.h"

#include <algorithm>
#include <utility>

using T = TelegramCommandTypes;

// Any status other than 0 counts as armed: statuses 0, 0, 2 give true, and an empty zone list
// gives false. The constructor and toJson() do not call this, so the sender has to ask first.
bool SECURITY_SET::anyZoneArmed(const Panel &panel)
{
    return std::any_of(panel.zones.cbegin(), panel.zones.cend(),
                       [](const Zone &z) { return z.status != 0; });
}

SECURITY_SET::SECURITY_SET(int itemId, const Panel &panel_)
    : TelegramCommand(itemId, T::SECURITY_SET), panel(panel_)
{
}

Json SECURITY_SET::toJson() const
{
    Json j = head();
    j["status"] = panel.status;
    j["enableDelay"] = panel.enableDelay;
    j["alarmOff"] = panel.alarmOff;
    j["guardTime"] = panel.guardTime;
    j["alarm"] = panel.alarm;
    j["delayCounter"] = panel.delayCounter;
    // Starts as an array so that a panel without zones sends [] and not null.
    Json zones = Json::array();
    for (const Zone &z : panel.zones) {
        Json zone = Json::object();
        zone["id"] = z.id;
        zone["status"] = z.status;
        zones.push_back(std::move(zone));
    }
    j["zones"] = std::move(zones);
    return j;
}

SECURITY_ENABLE_LEARN::SECURITY_ENABLE_LEARN(int itemId, int learn_)
    : TelegramCommand(itemId, T::SECURITY_ENABLE_LEARN), learn(learn_)
{
}

Json SECURITY_ENABLE_LEARN::toJson() const
{
    // Written key by key instead of from head(), because "learn" goes between "id" and "com".
    Json j = Json::object();
    j["id"] = id();
    j["learn"] = learn;
    j["com"] = com();
    j["sensor"] = 0;
    return j;
}

SAVE_REMOTE::SAVE_REMOTE(int itemId, int code_, const QString &name_, int enableKey_,
                         int disableKey_)
    : TelegramCommand(itemId, T::SAVE_REMOTE), code(code_), name(name_), enableKey(enableKey_),
      disableKey(disableKey_)
{
}

Json SAVE_REMOTE::toJson() const
{
    Json j = head();
    j["code"] = code;
    j["name"] = name.toStdString();
    j["enableKey"] = enableKey;
    j["disableKey"] = disableKey;
    return j;
}

DELETE_REMOTE::DELETE_REMOTE(int itemId, int code_, int enableKey_, int disableKey_)
    : TelegramCommand(itemId, T::DELETE_REMOTE), code(code_), enableKey(enableKey_),
      disableKey(disableKey_)
{
}

// The fob is named by its code and both keys; its stored name is not sent.
Json DELETE_REMOTE::toJson() const
{
    Json j = head();
    j["code"] = code;
    j["enableKey"] = enableKey;
    j["disableKey"] = disableKey;
    return j;
}

GET_REMOTES::GET_REMOTES(int itemId) : TelegramCommand(itemId, T::GET_REMOTES) {}

Json GET_REMOTES::toJson() const { return head(); }
