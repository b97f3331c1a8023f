/*
 * Runs a stair light: reads its reports, sends its switching and pixel settings as telegrams, and
 * loads and saves its configuration. The configuration lives in the item's options; config() reads
 * it from there and saveConfig() posts it to the server. Only after the server's "ok" is it merged
 * back into the options, and then the optional saveAndSynchronize step runs before success is
 * reported. Clicks only send commands; the state fields change when a report arrives.
 */
#include "models/items/stair/stair.h"

#include "models/api/api_manager.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/items/item_report.h"
#include "models/items/rgb/rgb.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"
#include "models/items/led_rows.h"
#include "models/items/option_values.h"

namespace {
struct TypeInfo
{
    StairType type;
    const char *name;
    const char *title;
};
// The name and title lookups index this table by int(type), so the rows must stay in the order of
// the StairType values. Names are plain Latin-1, titles UTF-8.
const TypeInfo kTypes[] = {
    {StairType::rgb, "rgb", "RGB"},
    {StairType::dim, "dim", "دیمر"},
    {StairType::relay, "relay", "رله ای"},
    {StairType::single, "single", "تک رنگ"},
};
} // namespace

QString stairTypeName(StairType type) { return QString::fromLatin1(kTypes[int(type)].name); }
QString stairTypeTitle(StairType type) { return QString::fromUtf8(kTypes[int(type)].title); }

// The match is exact and case-sensitive: "rgb" is found, "RGB" gives nullopt.
std::optional<StairType> stairTypeFromName(const QString &name)
{
    for (const TypeInfo &t : kTypes)
        if (name == QLatin1String(t.name))
            return t.type;
    return std::nullopt;
}

Stair::Stair(const Item *plain) : Item(plain)
{
    // Options without a "type" keep the default type; a name outside the table throws, so no stair
    // is constructed from it.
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
    // A report carrying "users" only signals the views; none of its values are read into the
    // state.
    if (report::present(m, "users")) {
        emit stateChanged();
        return;
    }
    report::take(*this, data, [](const Json &m, StairState &next) {
        ledrows::readOutputReport(m, next.st, next.color, next.sensorState, next.br, next.onBr,
                                  next.offBr, next.deactiveTime, next.stepDelay, next.timeout,
                                  next.onColor, next.offColor);
        ledrows::readEffect(m, next.effect, next.effectsCount);
    });
}

// Renames the stored keys to the shorter ones used here, such as "stair_count" to "count". A null
// "color_sequence" becomes "rgb", and absent "devices" become an empty array.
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

QString StairState::colorText() const { return argbText(color); }
QString StairState::onColorText() const { return argbText(onColor); }
QString StairState::offColorText() const { return argbText(offColor); }

// An id of 0 means no sensor chosen, which is also what config() gives for a missing number, so a
// stair not yet set up does not count as complete.
bool StairConfig::complete() const
{
    return startSensorId != 0 && endSensorId != 0 && stairCount >= 1 && startOn >= 1;
}

// The request carries the numbers as text, 12 as "12", while mergedInto() stores them as integers.
Json StairConfig::body() const
{
    return Json{{"start_sensor_id", std::to_string(startSensorId)},
                {"end_sensor_id", std::to_string(endSensorId)},
                {"type", stairTypeName(type).toStdString()},
                {"stair_count", std::to_string(stairCount)},
                {"start_on", std::to_string(startOn)}};
}

// Keys outside these five, such as "devices" and "color_sequence", survive the merge; options that
// are absent or not an object start from an empty one. The numbers must stay integers, because
// config() reads a text value as 0.
Json StairConfig::mergedInto(const std::optional<Json> &options) const
{
    Json merged = options && options->is_object() ? *options : Json::object();
    merged["start_sensor_id"] = startSensorId;
    merged["end_sensor_id"] = endSensorId;
    merged["type"] = stairTypeName(type).toStdString();
    merged["stair_count"] = stairCount;
    merged["start_on"] = startOn;
    return merged;
}

// Surrounding spaces are allowed: " 12 " gives 12. Empty text, "12a" or a number beyond int gives
// nullopt. Negative numbers pass here and are left to complete() where it sets a minimum.
std::optional<int> stairNumberFromText(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Any st other than 0 counts as on, so the click then asks for 0.
void Stair::onClick() { sendOnOffCommand(st == 0 ? 1 : 0); }

void Stair::onLongClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Stair::sendOnOffCommand(std::optional<int> st_, std::optional<int> br_, std::optional<quint32> color_) const
{
    sendTelegram(*this, ledrows::onOffTelegram(id, *this, st_, br_, color_));
}

void Stair::sendConfigOutputCommand(const PixelConfigChange &c) const
{
    // The cast passes just the StairState part of this stair, the current values that the change
    // is combined with.
    sendTelegram(*this, PIXEL_CONFIG_OUTPUT(id, ledrows::configOver(static_cast<const StairState &>(*this), c)));
}

StairConfig Stair::config() const
{
    StairConfig c;
    c.type = type;
    if (!options || !options->is_object())
        return c;
    auto intOf = [this](const char *key) {
        auto v = options->find(key);
        return v != options->end() && v->is_number_integer() ? v->get<int>() : 0;
    };
    c.startSensorId = intOf("start_sensor_id");
    c.endSensorId = intOf("end_sensor_id");
    c.startOn = intOf("start_on");
    c.stairCount = intOf("stair_count");
    return c;
}

// A null stair returns without calling done. Otherwise the callback holds the shared pointer,
// which keeps the stair alive until the reply is handled.
void Stair::saveConfig(const std::shared_ptr<Stair> &stair, const StairConfig &config,
                       SaveAndSynchronize saveAndSynchronize, std::function<void(Saved)> done)
{
    if (!stair)
        return;
    AccountServices *account = stair->services();
    if (!account) {
        qWarning().noquote() << "stair" << stair->id << ": not saved: no account holds it";
        if (done)
            done(Saved::Failed);
        return;
    }
    std::shared_ptr<ApiManager> api = ApiManager::create(*account, stair.get(), Urls::editStair, true, config.body());
    api->connect(
        [stair, config, saveAndSynchronize = std::move(saveAndSynchronize),
         done = std::move(done)](const QString &text) {
            const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text);
            bool ok = false;
            if (reply && reply->is_object()) {
                const auto msg = reply->find("msg");
                ok = msg != reply->end() && msg->is_string() && msg->get<std::string>() == "ok";
            }
            if (!ok) {
                // Failed means there was no readable reply, such as an empty text; Refused means
                // JSON arrived but was not an object whose "msg" is "ok". Either way the options
                // stay unchanged.
                if (done)
                    done(reply ? Saved::Refused : Saved::Failed);
                return;
            }
            // The merge uses the options as they are when the reply arrives, so changes made to
            // other keys in the meantime are kept.
            stair->options = config.mergedInto(stair->options);
            auto saved = [done] {
                if (done)
                    done(Saved::Saved);
            };
            // When given, saveAndSynchronize decides when success is reported: done gets Saved
            // only once it calls the function passed to it.
            if (saveAndSynchronize)
                saveAndSynchronize(saved);
            else
                saved();
        },
        true, QString::number(stair->id));
}
