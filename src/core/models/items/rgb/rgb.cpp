/*
 * Keeps a colour light's state in step with its board and builds the telegrams that change it.
 * Reports come in through onUpdateItem, which writes the keys it finds into the next state and
 * leaves the rest as they were. Taps and dialog controls go the other way: sendOnOffCommand first
 * stores the requested colour, mode, time and count, then makeUpdate reads those same fields into
 * one telegram. Slot colours travel separately through sendSlotColor. The views get the state as
 * texts and clamped counts from the RgbState readers.
 */
#include "models/items/rgb/rgb.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

#include <algorithm>

RgbColor RgbColor::fromChannels(int r, int g, int b) { return RgbColor(report::opaque(r, g, b)); }

RgbColors::RgbColors() { initColors(); }

void RgbColors::initColors() { colors.fill(RgbColor(0xFF000000u)); }

Rgb::Rgb(const Item *plain) : Item(plain) {}

QString argbText(quint32 argb)
{
    // Padding to eight digits keeps the alpha pair in place: 0x0000FF00 becomes "#0000ff00",
    // whereas an unpadded "#ff00" would be read as another colour form.
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0'));
}

QString RgbState::colorText() const { return argbText(color); }
QVariantMap RgbState::senMap() const
{
    return {{QStringLiteral("id"), sen.id},
            {QStringLiteral("st"), sen.st},
            {QStringLiteral("timeout"), sen.timeout},
            {QStringLiteral("onColor"), argbText(sen.onColor)},
            {QStringLiteral("offColor"), argbText(sen.offColor)}};
}

// Only the shown count is limited: a reported 20 gives 12 and -1 gives 0, while numberOfColors
// keeps the raw value and is sent as it stands.
int RgbState::shownSlots() const { return std::clamp(rgbColors.numberOfColors, 0, RgbColors::SlotCount); }

int RgbState::changeTimeMs() const
{
    Time t = rgbColors.colorChangeTime;
    return int(t.convertToMilliseconds());
}

QVariantList RgbState::slotTexts() const
{
    QVariantList list;
    for (const RgbColor &c : rgbColors.colors)
        list.append(argbText(c.color));
    return list;
}

namespace {
quint32 withChannel(quint32 argbValue, int shift, int value)
{
    // Clears the eight bits at shift, then puts the low byte of value there. With 0xFFFF0000,
    // shift 8 and value 128 the result is 0xFFFF8000; a value of 256 wraps to 0.
    return (argbValue & ~(0xFFu << shift)) | ((quint32(value) & 0xFFu) << shift);
}
} // namespace

void Rgb::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [this](const Json &m, RgbState &next, report::ItemKeys &keys) {
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        const auto idIt = m.find("id");
        // The type test comes before get so that an id of another type counts as not addressed
        // here.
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
            // Blackening the slots first means a shorter list leaves no old colours behind: after
            // three entries, slots 3 to 11 are black. A report without "colors" keeps the stored
            // sequence.
            next.rgbColors.initColors();
            // The light has 12 slots; further entries have no slot to fill.
            std::size_t slot = 0;
            for (const Json &c : *list) {
                // Decoded before the slot test, so entries past the twelfth must carry their three
                // channels too.
                const RgbColor color = RgbColor::fromChannels(json::reqInt(c, "r"), json::reqInt(c, "g"),
                                                              json::reqInt(c, "b"));
                if (slot < next.rgbColors.colors.size())
                    next.rgbColors.colors[slot++] = color;
            }
        }
        // Values other than 1 and 2 leave the mode as it was.
        if (auto v = report::optInt(m, "mode")) {
            if (*v == 2)
                next.multiColor = true;
            else if (*v == 1)
                next.multiColor = false;
        }
        if (const Json *sen = report::optObject(m, "sen")) {
            next.sen = RgbSensor::fromJson(*sen);
            // An id of 0 means no sensor is linked, so a state reported beside it is dropped.
            if (next.sen.id == 0)
                next.sen.st = 0;
        }
    });
}

RGB_UPDATE_OUTPUT Rgb::makeUpdate(int state) const
{
    Time change = rgbColors.colorChangeTime;
    return RGB_UPDATE_OUTPUT(id, color, multiColor ? RGB_UPDATE_OUTPUT::MultiColor : RGB_UPDATE_OUTPUT::SingleColor,
                             state, int(change.convertToMilliseconds()), rgbColors.numberOfColors);
}

std::unique_ptr<TelegramCommand> Rgb::getOnOffCommand(bool on) const
{
    return std::make_unique<RGB_UPDATE_OUTPUT>(makeUpdate(on ? 1 : 0));
}

void Rgb::sendSetSensorCommand(const SensorChange &change, std::optional<quint32> onColor,
                               std::optional<quint32> offColor) const
{
    // The changed link goes only into the telegram; the kept one stays as it is until a report
    // replaces it.
    sendTelegram(*this, SET_SENSOR(id, sen.changed(change, onColor, offColor).toJson()));
}

// The qualified name reaches the field, because plain st names the method st() in this class.
void Rgb::onClick() { sendOnOffCommand(RgbSend::withState(RgbState::st == 0 ? 1 : 0)); }

void Rgb::onLongClick() { ItemDialogRequest::open(*this); }

// The fields must be stored before makeUpdate runs, as it reads them. The requested on/off state
// is the exception: it goes into the telegram only, and the light's own st waits for the report.
void Rgb::sendOnOffCommand(const RgbSend &send)
{
    // The colour light keeps what it sends at once, unlike the other kinds:
    // the dialog's ring and slots build on the colour just picked.
    if (send.color)
        color = *send.color;
    if (send.multiColor)
        multiColor = *send.multiColor;
    // Applied after multiColor, so a send carrying both toggles the value just stored.
    if (send.changeMode)
        multiColor = !multiColor;
    if (send.changeTimeMs)
        rgbColors.colorChangeTime = Time::fromMilliseconds(*send.changeTimeMs);
    if (send.numberOfColors)
        rgbColors.numberOfColors = *send.numberOfColors;
    // The mode, change-time and count controls send the light's own state,
    // whatever value the board reported.
    sendTelegram(*this, makeUpdate(send.st == -1 ? RgbState::st : send.st));
}

void Rgb::sendSlotColor(int index, quint32 slotColor) const
{
    sendTelegram(*this, RGB_UPDATE_COLOR(id, index, slotColor, rgbColors.numberOfColors));
}

void Rgb::setSlotColor(int index, quint32 slotColor)
{
    // The range is tested on the signed index, since a negative one would turn into a huge array
    // position once cast.
    if (index >= 0 && index < RgbColors::SlotCount)
        rgbColors.colors[std::size_t(index)] = RgbColor(slotColor);
}
