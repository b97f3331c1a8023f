#include "models/items/pixel/pixel.h"

#include "classes/app_localizations.h"
#include "models/items/item_report.h"
#include "models/items/led_rows.h"
#include "models/items/option_values.h"

namespace {
const char *const kTypeNames[] = {"rgb", "dim", "relay", "singleColor"};
} // namespace

QString pixelTypeName(PixelType type) { return QString::fromLatin1(kTypeNames[int(type)]); }

std::optional<PixelType> pixelTypeFromOption(const QString &text)
{
    if (text == QLatin1String("single"))
        return PixelType::dim;
    for (int i = 0; i < 4; ++i)
        if (text == QLatin1String(kTypeNames[i]))
            return PixelType(i);
    return std::nullopt;
}

Pixel::Pixel(const Item *plain) : Item(plain)
{
    path = QStringLiteral("/0:/Pixel_%1/").arg(id);
    if (!options || !options->is_object())
        return;
    const Json &o = *options;
    if (o.contains("type")) {
        const QString text = json::reqString(o, "type");
        const std::optional<PixelType> t = pixelTypeFromOption(text);
        if (!t)
            throw JsonReadError("\"type\" names no strip type: " + text.toStdString());
        type = *t;
    }
    if (o.contains("devices")) {
        const bool persian = AppLocalizations::current() == Language::fa;
        int number = 0;
        for (const Json &d : json::reqArray(o, "devices")) {
            PixelRow row;
            row.id = json::reqInt(d, "id");
            row.deviceId = json::reqInt(d, "device_id");
            row.pixelStart = json::reqInt(d, "pixel_start");
            row.pixelCount = json::reqInt(d, "pixel_count");
            (void)json::reqInt(d, "is_backward");
            row.number = ++number;
            row.title = (persian ? QStringLiteral("ردیف ") : QStringLiteral("Row ")) + QString::number(number);
            devices.push_back(row);
        }
    }
}

void Pixel::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    if (report::present(m, "users")) {
        updateViews();
        return;
    }
    report::take(*this, data, [](const Json &m, PixelState &next) {
        ledrows::readOutputReport(m, next.st, next.color, next.sensorState, next.br, next.onBr,
                                  next.offBr, next.deactiveTime, next.stepDelay, next.timeout,
                                  next.onColor, next.offColor);
        if (auto v = report::optBool(m, "programMode"))
            next.programMode = *v;
        ledrows::readEffect(m, next.effect, next.effectsCount);
    });
}

std::optional<Json> Pixel::generateOptions() const
{
    const Json &o = itemOptions::required(*this);
    return Json{{"start", itemOptions::value(o, "start_sensor_id")},
                {"end", itemOptions::value(o, "end_sensor_id")},
                {"type", itemOptions::value(o, "type")},
                {"color_sequence", itemOptions::value(o, "color_sequence")},
                {"devices", ledrows::boardRows(json::reqArray(o, "devices"))}};
}
