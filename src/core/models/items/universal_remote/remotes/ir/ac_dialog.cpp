/*
 * Turns a unit's state report into checked values, and a state into the texts and lit positions of
 * the simulated display. The numbers of a report stay raw in StateReport; modeAt() and fanAt()
 * decide whether they name a mode or fan, and display() uses both itself.
 */
#include "models/items/universal_remote/remotes/ir/ac_dialog.h"

#include <QDebug>

namespace acdialog {
namespace {
// Once mistyped is set, each later call with the same variable returns nothing, so the order of
// the calls decides which flags survive.
std::optional<bool> acReportFlag(const Json &ac, const char *key, bool &mistyped)
{
    auto it = ac.find(key);
    if (it == ac.end() || mistyped)
        return std::nullopt;
    if (!it->is_boolean()) {
        mistyped = true; // the reading stops here, quietly
        return std::nullopt;
    }
    return it->get<bool>();
}
} // namespace

std::optional<StateReport> readStateReport(const Json &ac)
{
    if (!ac.is_object())
        return std::nullopt;
    auto valid = ac.find("valid");
    if (valid == ac.end() || !valid->is_boolean() || !valid->get<bool>())
        return std::nullopt;
    StateReport r;
    try {
        r.temp = json::reqInt(ac, "temp");
        r.mode = json::reqInt(ac, "mode");
        r.fan = json::reqInt(ac, "fan");
    } catch (const std::exception &e) {
        qWarning().noquote() << "error remote" << e.what();
        return std::nullopt;
    }
    // A mistyped flag ends the reading: the flags after it are not taken.
    bool mistyped = false;
    // Both flags are true for a running unit, so they are inverted. With "st" true and "on" false,
    // the later one wins and off is true. If "swing" is mistyped, "on" is not read and the value
    // from "st" stands.
    if (auto st = acReportFlag(ac, "st", mistyped))
        r.off = !*st;
    r.swing = acReportFlag(ac, "swing", mistyped);
    if (auto on = acReportFlag(ac, "on", mistyped))
        r.off = !*on;
    return r;
}

std::optional<ACMode> modeAt(int index)
{
    if (index < 0 || index > int(ACMode::Unknown))
        return std::nullopt;
    return ACMode(index);
}

std::optional<ACFan> fanAt(int index)
{
    if (index < 0 || index > int(ACFan::Three))
        return std::nullopt;
    return ACFan(index);
}

Display display(int temp, int fan, int mode, bool off, std::optional<int> realTemp, bool swing)
{
    Display d;
    const std::optional<ACMode> m = modeAt(mode);
    // An index out of range gives no mode, which compares unequal to Fan, so the degrees are still
    // shown.
    const bool fanMode = m == ACMode::Fan;
    if (!fanMode)
        d.setPoint = off ? QStringLiteral("OFF") : QString::number(temp);
    d.unitColumn = !off;
    d.unit = fanMode ? QString() : QStringLiteral("°C");
    d.swingLit = swing;
    d.litMode = m && *m != ACMode::Unknown ? int(*m) : -1;
    d.litFan = fanAt(fan) ? fan : -1;
    if (realTemp)
        d.realTemp = QString::number(*realTemp) + QStringLiteral(" °c");
    return d;
}

} // namespace acdialog
