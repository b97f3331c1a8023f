#include "models/items/rgb/rgb.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"

RgbColor RgbColor::fromChannels(int r, int g, int b) { return RgbColor(report::opaque(r, g, b)); }

RgbColors::RgbColors() { initColors(); }

void RgbColors::initColors() { colors.fill(RgbColor(0xFF000000u)); }

Rgb::Rgb(const Item *plain) : Item(plain) {}

namespace {
quint32 withChannel(quint32 argbValue, int shift, int value)
{
    return (argbValue & ~(0xFFu << shift)) | ((quint32(value) & 0xFFu) << shift);
}
} // namespace

void Rgb::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [this](const Json &m, RgbState &next, report::ItemKeys &keys) {
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        const auto idIt = m.find("id");
        const bool addressedHere = idIt != m.end() && idIt->is_number_integer() && idIt->get<int>() == id;
        if (addressedHere)
            if (auto v = report::optInt(m, "r"))
                next.color = withChannel(next.color, 16, *v);
        if (auto v = report::optInt(m, "g"))
            next.color = withChannel(next.color, 8, *v);
        if (auto v = report::optInt(m, "b"))
            next.color = withChannel(next.color, 0, *v);
        keys.read(m, false);
        if (auto v = report::optInt(m, "swt"))
            next.rgbColors.colorChangeTime = Time::fromMilliseconds(*v);
        if (auto v = report::optInt(m, "cn"))
            next.rgbColors.numberOfColors = *v;
        if (const Json *list = report::optList(m, "colors")) {
            next.rgbColors.initColors();
            // The light has 12 slots; further entries have no slot to fill.
            std::size_t slot = 0;
            for (const Json &c : *list) {
                const RgbColor color = RgbColor::fromChannels(json::reqInt(c, "r"), json::reqInt(c, "g"),
                                                              json::reqInt(c, "b"));
                if (slot < next.rgbColors.colors.size())
                    next.rgbColors.colors[slot++] = color;
            }
        }
        if (auto v = report::optInt(m, "mode")) {
            if (*v == 2)
                next.multiColor = true;
            else if (*v == 1)
                next.multiColor = false;
        }
        if (const Json *sen = report::optObject(m, "sen")) {
            next.sen = RgbSensor::fromJson(*sen);
            if (next.sen.id == 0)
                next.sen.st = 0;
        }
    });
}

std::unique_ptr<TelegramCommand> Rgb::getOnOffCommand(bool on) const
{
    Time change = rgbColors.colorChangeTime;
    return std::make_unique<RGB_UPDATE_OUTPUT>(
        id, color, multiColor ? RGB_UPDATE_OUTPUT::MultiColor : RGB_UPDATE_OUTPUT::SingleColor,
        on ? 1 : 0, int(change.convertToMilliseconds()), rgbColors.numberOfColors);
}

void Rgb::sendSetSensorCommand(const SensorChange &change, std::optional<quint32> onColor,
                               std::optional<quint32> offColor) const
{
    sendTelegram(*this, SET_SENSOR(id, sen.changed(change, onColor, offColor).toJson()));
}
