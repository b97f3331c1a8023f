#include "models/items/curtain/curtain.h"

#include "models/items/item_report.h"
#include "models/items/option_values.h"

#include <cmath>

namespace {
struct AxisInfo
{
    CurtainAxis axis;
    const char *name;
    int frames;
    const char *prefix;
};
constexpr AxisInfo kAxes[] = {
    {CurtainAxis::horizontal_curtain, "horizontal_curtain", 5, "Curtain_H_"},
    {CurtainAxis::vertical_curtain, "vertical_curtain", 7, "Curtain_V_"},
    {CurtainAxis::horizontal_door, "horizontal_door", 6, "Door_H_"},
    {CurtainAxis::vertical_door, "vertical_door", 6, "Door_V_"},
};
const AxisInfo &info(CurtainAxis axis) { return kAxes[int(axis)]; }
} // namespace

int curtainAxisFrameCount(CurtainAxis axis) { return info(axis).frames; }
QString curtainAxisImagePrefix(CurtainAxis axis) { return QString::fromLatin1(info(axis).prefix); }
QString curtainAxisName(CurtainAxis axis) { return QString::fromLatin1(info(axis).name); }

std::optional<CurtainAxis> curtainAxisFromName(const QString &name)
{
    for (const AxisInfo &a : kAxes)
        if (name == QLatin1String(a.name))
            return a.axis;
    return std::nullopt;
}

Curtain::Curtain(const Item *plain) : Item(plain)
{
    const Json &o = itemOptions::orEmpty(*this);
    const Json type = itemOptions::value(o, "type");
    if (type.is_string())
        axis = curtainAxisFromName(QString::fromStdString(type.get<std::string>()))
                   .value_or(CurtainAxis::vertical_door);
    frame = curtainAxisFrameCount(axis);
    const Json t = itemOptions::value(o, "timer");
    framePeriod = t.is_number() ? int(std::trunc(t.get<double>() / frame)) : 1000;
    timer = t.is_number_integer() ? t.get<int>() : 500;
}

void Curtain::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, CurtainState &next) {
        if (auto v = report::optInt(m, "state"))
            next.state = *v;
        if (auto v = report::optInt(m, "timer"))
            next.timer = *v;
    });
}

std::optional<Json> Curtain::generateOptions() const
{
    if (!options || !options->is_object())
        return Json::object();
    return Json{{"open", itemOptions::value(*options, "open")}, {"timer", itemOptions::value(*options, "timer")}};
}
