#include "models/items/stair/stair.h"

#include "models/items/item_report.h"
#include "models/items/led_rows.h"
#include "models/items/option_values.h"

namespace {
struct TypeInfo
{
    StairType type;
    const char *name;
    const char *title;
};
const TypeInfo kTypes[] = {
    {StairType::rgb, "rgb", "RGB"},
    {StairType::dim, "dim", "دیمر"},
    {StairType::relay, "relay", "رله ای"},
    {StairType::single, "single", "تک رنگ"},
};
} // namespace

QString stairTypeName(StairType type) { return QString::fromLatin1(kTypes[int(type)].name); }
QString stairTypeTitle(StairType type) { return QString::fromUtf8(kTypes[int(type)].title); }

std::optional<StairType> stairTypeFromName(const QString &name)
{
    for (const TypeInfo &t : kTypes)
        if (name == QLatin1String(t.name))
            return t.type;
    return std::nullopt;
}

Stair::Stair(const Item *plain) : Item(plain)
{
    const Json &o = itemOptions::orEmpty(*this);
    if (o.contains("type")) {
        const QString name = json::reqString(o, "type");
        const std::optional<StairType> t = stairTypeFromName(name);
        if (!t)
            throw JsonReadError("\"type\" names no stair type: " + name.toStdString());
        type = *t;
    }
}

void Stair::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    if (report::present(m, "users")) {
        updateViews();
        return;
    }
    report::take(*this, data, [](const Json &m, StairState &next) {
        ledrows::readOutputReport(m, next.st, next.color, next.sensorState, next.br, next.onBr,
                                  next.offBr, next.deactiveTime, next.stepDelay, next.timeout,
                                  next.onColor, next.offColor);
        ledrows::readEffect(m, next.effect, next.effectsCount);
    });
}

std::optional<Json> Stair::generateOptions() const
{
    const Json &o = itemOptions::required(*this);
    const Json sequence = itemOptions::value(o, "color_sequence");
    return Json{{"start", itemOptions::value(o, "start_sensor_id")},
                {"end", itemOptions::value(o, "end_sensor_id")},
                {"type", itemOptions::value(o, "type")},
                {"on", itemOptions::value(o, "start_on")},
                {"count", itemOptions::value(o, "stair_count")},
                {"color_sequence", sequence.is_null() ? Json("rgb") : sequence},
                {"devices", o.contains("devices") ? ledrows::boardRows(o["devices"]) : Json::array()}};
}
