/*
 * Passes calls from QML views to the typed model behind an ItemObject and packs the answers into
 * variant lists and maps. An action casts the item to the kind it needs, gives up quietly if that
 * fails, and turns loosely typed input into optionals or clamped numbers before it sends. Axis,
 * tolerance and picker arithmetic is left to the rules namespaces, so the actions keep no state
 * between calls. The two row models do keep an item: one reads its log when the item is set or on
 * request, the other also reads again on the item's updated signal.
 */
#include "climate_actions.h"

#include "models/building.h"
#include "models/items/th_control/th_control.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/touch_key_toggle/touch_key_toggle.h"
#include "models/items/wac/wac.h"

#include <QColor>

#include <cmath>
#include <optional>

namespace {

// Null for a null object, for an object without a model item and for an item of another kind, so
// callers need a single test. The result shares ownership, which keeps the model item alive for
// the rest of the caller's work.
template <class Kind>
std::shared_ptr<Kind> as(ItemObject *item)
{
    return item ? std::dynamic_pointer_cast<Kind>(item->item()) : nullptr;
}

// An absent key, a value that does not convert, NaN and infinity all give nullopt, which leaves
// that field of a change unset. Text holding a number does convert: "2.5" gives 2.5.
std::optional<double> realOf(const QVariantMap &map, const char *key)
{
    const auto it = map.find(QString::fromLatin1(key));
    if (it == map.end())
        return std::nullopt;
    bool ok = false;
    const double v = it->toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The fraction is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
std::optional<int> wholeOf(const QVariantMap &map, const char *key)
{
    const std::optional<double> v = realOf(map, key);
    // Tested before the cast, because converting a double outside int's range is undefined
    // behaviour.
    if (!v || *v < -2147483648.0 || *v > 2147483647.0)
        return std::nullopt;
    return int(*v);
}

// A missing key or a value that is not a number, null included, reads as 0, so a log row with a
// gap still gives a full model row.
double jsonNumber(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0;
}

} // namespace

void ClimateActions::calibrate(ItemObject *item, const QString &which, int value) const
{
    const auto t = as<Thermostat>(item);
    if (!t)
        return;
    // Exactly one quantity is filled and the other goes as nullopt. A word other than these two
    // sends nothing.
    if (which == QLatin1String("temp"))
        t->sendCalibration(double(value), std::nullopt);
    else if (which == QLatin1String("hum"))
        t->sendCalibration(std::nullopt, double(value));
}

// Asks only about the item's building, so it works for an item of any kind. Without an item or a
// building the answer is false.
bool ClimateActions::canCalibrate(ItemObject *item) const
{
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> b = i ? i->getBuilding() : nullptr;
    return b && (b->isAdmin || b->isEmployee());
}

// The roles follow the order of the Column enum, and rowsOf() lists its values in that order too.
// The three have to change together.
ThermostatLogRows::ThermostatLogRows(QObject *parent) : KeyedListModel({"t", "temp", "hum", "label"}, parent) {}

void ThermostatLogRows::setItem(ItemObject *item)
{
    // Setting the same item again does not read its log again; update() does.
    if (m_item == item)
        return;
    m_item = item;
    update();
    emit itemChanged();
}

KeyedListModel::Rows ThermostatLogRows::rowsOf(const std::vector<Json> &log)
{
    Rows rows;
    for (const Json &row : thermostatRules::keptLogRows(log)) {
        const auto when = row.find("t");
        // A time that is missing or not a number counts as second 0, and a fraction is cut, so
        // 1700.9 gets the key "1700".
        const qint64 seconds = when != row.end() && when->is_number() ? qint64(when->get<double>()) : 0;
        rows.append({QString::number(seconds),
                     {seconds, jsonNumber(row, "temp"), jsonNumber(row, "hum"), thermostatRules::chartLabel(seconds)}});
    }
    // Runs once the list is complete, since rows logged in the same second share a key until here.
    makeKeysUnique(rows);
    return rows;
}

void ThermostatLogRows::update()
{
    const auto t = as<Thermostat>(m_item);
    // An item that is no thermostat empties the rows, so the previous one's history does not
    // linger.
    setRows(t ? rowsOf(t->getLogs()) : Rows{});
}

QVariantList ClimateActions::chartFlags(bool hasTemp, bool hasHumidity) const
{
    const auto [temp, hum] = thermostatRules::chartFlags(hasTemp, hasHumidity);
    return {temp, hum};
}

QVariantMap ClimateActions::chartValueAxis(double low, double high) const
{
    const thermostatRules::ChartValueAxis axis = thermostatRules::chartValueAxis(low, high);
    return {{QStringLiteral("min"), axis.min}, {QStringLiteral("max"), axis.max}, {QStringLiteral("ticks"), axis.ticks}};
}

// Each field converts by itself, so an unusable value drops out and the others still go: {"st": 1,
// "minValue": "abc"} sends st 1 with minValue unset. The command goes out even if no field was
// usable.
void ClimateActions::controllerUpdate(ItemObject *item, const QVariantMap &change) const
{
    const auto c = as<THControl>(item);
    if (!c)
        return;
    THControlChange x;
    x.st = wholeOf(change, "st");
    x.isEnable = wholeOf(change, "isEnable");
    x.minValue = realOf(change, "minValue");
    x.maxValue = realOf(change, "maxValue");
    x.tolerance = realOf(change, "tolerance");
    c->sendUpdateCommand(x);
}

QVariantMap ClimateActions::toleranceLimits(bool humidity) const
{
    const thControlRules::ToleranceLimits l = thControlRules::toleranceLimits(humidity);
    return {{QStringLiteral("min"), l.min},
            {QStringLiteral("max"), l.max},
            {QStringLiteral("step"), l.step},
            {QStringLiteral("divisions"), l.divisions}};
}

double ClimateActions::tolerancePosition(double tolerance, bool humidity) const
{
    return thControlRules::tolerancePosition(tolerance, humidity);
}

QVariantList ClimateActions::pickerRange(const QString &button, bool humidity, double minValue,
                                         double maxValue) const
{
    using SP = thControlRules::SetPoint;
    // A name other than "minimum" or "maximum" counts as the single set point.
    const SP which = button == QLatin1String("minimum")   ? SP::Minimum
                     : button == QLatin1String("maximum") ? SP::Maximum
                                                          : SP::Single;
    const auto [low, high] = thControlRules::pickerRange(which, humidity, minValue, maxValue);
    return {low, high};
}

QVariantList ClimateActions::pickerWheels(double value) const
{
    const auto [whole, digit] = thControlRules::pickerWheels(value);
    return {whole, digit};
}

double ClimateActions::pickerWithInteger(double value, int n) const
{
    return thControlRules::pickerWithInteger(value, n);
}

double ClimateActions::pickerWithDigit(double value, int d) const { return thControlRules::pickerWithDigit(value, d); }

void ClimateActions::coolerCommand(ItemObject *item, const QVariantMap &change) const
{
    // The three values are matched by position and have one type, so swapping two of them would
    // still compile.
    if (const auto w = as<Wac>(item))
        w->sendOnOffCommand({wholeOf(change, "st"), wholeOf(change, "speed"), wholeOf(change, "pump")});
}

void ClimateActions::coolerToggle(ItemObject *item) const
{
    if (const auto w = as<Wac>(item))
        w->toggle();
}

void ClimateActions::coolerAutoOn(ItemObject *item) const
{
    if (const auto w = as<Wac>(item))
        w->autoOn();
}

QVariantList ClimateActions::touchKeyCells(ItemObject *item, bool names) const
{
    QVariantList list;
    const auto panel = as<TouchKeyToggle>(item);
    if (!panel)
        return list;
    for (const TouchKeyCell &c : panel->cells(names))
        list.append(QVariantMap{{QStringLiteral("key"), c.key},
                                {QStringLiteral("picture"), c.picture},
                                {QStringLiteral("caption"), c.caption},
                                {QStringLiteral("sceneKey"), c.sceneKey}});
    return list;
}

TouchKeyCellRows::TouchKeyCellRows(QObject *parent)
    : KeyedListModel({"keyId", "picture", "caption", "sceneKey"}, parent)
{
}

void TouchKeyCellRows::setItem(ItemObject *item)
{
    if (m_item == item)
        return;
    // The old item's connection goes first, or its reports would keep calling update() beside the
    // new item's. On the first call there is none yet, and disconnecting an empty connection does
    // nothing.
    disconnect(m_reports);
    m_item = item;
    if (item)
        m_reports = connect(item, &ItemObject::updated, this, &TouchKeyCellRows::update);
    // Filled before the signal, so whoever handles itemChanged already finds the new item's cells.
    update();
    emit itemChanged();
}

void TouchKeyCellRows::update()
{
    Rows rows;
    if (const auto panel = as<TouchKeyToggle>(m_item)) {
        int position = 0;
        // The row key is the position, not the cell's own key: empty cells share key 0 and would
        // collide. The third cell is row "2" whatever it shows.
        for (const TouchKeyCell &c : panel->cells(true))
            rows.append({QString::number(position++), {c.key, c.picture, c.caption, c.sceneKey}});
    }
    setRows(std::move(rows));
}

QVariantList ClimateActions::scenes(ItemObject *item) const
{
    QVariantList list;
    const std::shared_ptr<Item> i = item ? item->item() : nullptr;
    const std::shared_ptr<Building> b = i ? i->getBuilding() : nullptr;
    if (!b)
        return list;
    for (const Scenario &scene : b->scenarios) {
        // A choice is identified by its scene's id, so a scene without one cannot be offered.
        if (scene.id.isEmpty())
            continue;
        list.append(QVariantMap{{QStringLiteral("key"), scene.id}, {QStringLiteral("label"), scene.name}});
    }
    return list;
}

void ClimateActions::touchKeyOption(ItemObject *item, int config, const QVariant &value) const
{
    const auto panel = as<TouchKeyToggle>(item);
    // Tested before the cast below, because config arrives from QML as a plain int.
    if (!panel || config < 1 || config > 5)
        return;
    TouchKeyOptions change;
    // Read for every option, but the two brightness cases ignore it.
    const quint32 argb = value.value<QColor>().rgba();
    switch (SendOptionsType(config)) {
    case SendOptionsType::OnColor: change.onColor = argb; break;
    case SendOptionsType::OffColor: change.offColor = argb; break;
    case SendOptionsType::LogoColor: change.logoColor = argb; break;
    // 130 becomes 100 and -5 becomes 0; a value that does not convert to a number also reads as 0.
    case SendOptionsType::KeyBrightness: change.keyBrightness = std::clamp(value.toInt(), 0, 100); break;
    case SendOptionsType::LogoBrightness: change.logoBrightness = std::clamp(value.toInt(), 0, 100); break;
    case SendOptionsType::All: break;
    }
    panel->sendOptionsCommand(SendOptionsType(config), change);
}

void ClimateActions::touchKeyApply(ItemObject *item, bool all) const
{
    if (const auto panel = as<TouchKeyToggle>(item))
        panel->applyTo(all);
}

// One call sends one of the two commands, so giving a key both a short-press and a long-press
// scene takes two calls.
void ClimateActions::touchKeyScene(ItemObject *item, int key, const QString &sceneId, bool longPress) const
{
    const auto panel = as<TouchKeyToggle>(item);
    if (!panel)
        return;
    if (longPress)
        panel->sendLongScenarioCommand(key, sceneId);
    else
        panel->sendScenarioCommand(key, sceneId);
}
