/*
 * Edits one condition of a smart scenario for its dialog. The JSON source is parsed into a record,
 * opened() of the matching editor fills its lists and adjusts the record to what the building
 * offers, and result() writes the record back as JSON. Many setters change the record at once, but
 * the meter's texts, the presence marks and the alarm panel's choice wait for save() or accept(),
 * so result() must be read after those. A new source, building or trigger flag parses the source
 * again and drops the edits made so far.
 */
#include "scenario/condition_views.h"
#include "scenario/program_views.h"
#include "toolkit/view_session.h"

#include "constants/json.h"
#include "models/building.h"
#include "models/item.h"
#include "models/items/fire_detector/fire_detector.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/pir_sensor/pir_sensor.h"
#include "models/items/qv_input/qv_input.h"
#include "models/items/qv_key/qv_key.h"
#include "models/items/security/security.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "models/scenario/smart_scenario/condition_dialog_rules.h"
#include "models/scenario/smart_scenario/fire_detector_condition.h"
#include "models/scenario/smart_scenario/input_condition.h"
#include "models/scenario/smart_scenario/item_condition.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "models/scenario/smart_scenario/lux_condition.h"
#include "models/scenario/smart_scenario/multi_meter_condition.h"
#include "models/scenario/smart_scenario/program_texts.h"
#include "models/scenario/smart_scenario/remote_condition.h"
#include "models/scenario/smart_scenario/security_condition.h"
#include "models/scenario/smart_scenario/sensor_condition.h"
#include "models/scenario/smart_scenario/smart_scenario_condition.h"
#include "models/scenario/smart_scenario/thermostat_condition.h"
#include "models/scenario/smart_scenario/time_condition.h"
#include "models/time.h"
#include "services/session.h"

#include <QDebug>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace {

// Keeps the building's own order and takes in classes derived from T, as the cast is dynamic.
// Items the user may not open are left out, so the lookups built on this treat them as absent. A
// null building gives an empty list.
template <class T> std::vector<std::shared_ptr<T>> itemsOf(const Building *b)
{
    std::vector<std::shared_ptr<T>> out;
    if (!b)
        return out;
    for (const auto &i : b->items)
        if (auto t = std::dynamic_pointer_cast<T>(i); t && program_rights::mayOpen(*b, *t))
            out.push_back(t);
    return out;
}

// The item of the kind with `id`, else the first one (null when none).
template <class T> std::shared_ptr<T> itemOrFirst(const Building *b, int id)
{
    // As a missing id yields another item, a caller that needs exactly this id has to compare it
    // afterwards, as the pick functions do.
    const auto all = itemsOf<T>(b);
    if (all.empty())
        return nullptr;
    for (const auto &t : all)
        if (t->id == id)
            return t;
    return all.front();
}

// The key is the id in decimal, the form the editors use again when they look an id up with
// indexOf().
template <class T> QList<ChoiceListModel::Choice> titledChoices(const Building *b)
{
    QList<ChoiceListModel::Choice> out;
    for (const auto &t : itemsOf<T>(b))
        out.append({QString::number(t->id), t->title()});
    return out;
}

// Unlike itemOrFirst() this does not fall back: an id that is gone or may not be opened reads as
// an empty name.
template <class T> QString nameOf(const Building *b, int id)
{
    for (const auto &t : itemsOf<T>(b))
        if (t->id == id)
            return t->name();
    return {};
}

// The list models are members of their editor and die with it, so QML's garbage collector must not
// be left to delete them.
void keepInCpp(QObject *o) { QQmlEngine::setObjectOwnership(o, QQmlEngine::CppOwnership); }

} // namespace

// ---------------------------------------------------------------- base

ConditionEditor::ConditionEditor(Session &session, QObject *parent) : BuildingBound(session, parent) {}
ConditionEditor::~ConditionEditor() = default;

void ConditionEditor::setJson(const QString &json)
{
    // Setting the same text again is no reset: the record and the edits in it stay as they are.
    if (json == m_source)
        return;
    m_source = json;
    reopen();
    emit sourceChanged();
}

void ConditionEditor::buildingIdSet()
{
    // The offered items and the fallback ids depend on the building, so the condition is opened
    // anew from the source, not from the edited record.
    reopen();
    emit sourceChanged();
}

void ConditionEditor::setTrigger(bool trigger)
{
    if (trigger == m_trigger)
        return;
    m_trigger = trigger;
    reopen();
    emit sourceChanged();
}

void ConditionEditor::reopen()
{
    // The old record goes before parsing, so a source that is not an object, or that fromJson()
    // throws on, leaves no record rather than the previous one. opened() runs only with a record,
    // which lets the editors read its type there without a check; changed() is sent either way.
    m_record.reset();
    const std::optional<Json> j = json::parse(m_source);
    if (j && j->is_object()) {
        try {
            m_record = SmartScenarioCondition::fromJson(*j);
        } catch (const std::exception &e) {
            qWarning().noquote() << "condition not opened:" << e.what();
        }
    }
    if (m_record)
        opened();
    emit changed();
}

QString ConditionEditor::text(const char *key) const { return session().text(key); }

bool ConditionEditor::empty() const { return !m_record || emptyChoice(); }

int ConditionEditor::ksTime() const
{
    // Only conditions derived from KSTimeCondition carry a hold time. For other kinds this reads
    // 0, and setKsTime() does nothing.
    const auto *k = dynamic_cast<const KSTimeCondition *>(m_record.get());
    return k ? k->ksTime : 0;
}

QString ConditionEditor::holdText() const
{
    const int ms = ksTime();
    if (ms < 1)
        return text("condHoldNone") + QLatin1Char(' ');
    // The time text is trimmed because its own outer spaces are not wanted inside the sentence; a
    // single space is then added after the phrase, as in the case without a hold.
    const QString t = Time::fromMilliseconds(ms).getTimeString(session().language()).trimmed();
    return text("condHoldFor").arg(t) + QLatin1Char(' ');
}

QString ConditionEditor::result() const
{
    if (!m_record)
        return {};
    // Writing can throw, and an exception must not escape into QML, so a failure is logged and
    // gives the same empty text as having no record.
    try {
        return QString::fromStdString(json::dump(m_record->toJson()));
    } catch (const std::exception &e) {
        qWarning().noquote() << "condition not written:" << e.what();
        return {};
    }
}

void ConditionEditor::setKsTime(double ms)
{
    auto *k = dynamic_cast<KSTimeCondition *>(m_record.get());
    if (!k)
        return;
    k->ksTime = condition_rules::holdMs(ms);
    emit changed();
}

QSizeF ConditionEditor::frameSize(QSizeF window, double fw, double maxW, double fh, double maxH)
{
    // Each side is a share of the window up to a limit: half of a 600 wide window with a limit of
    // 400 gives 300, half of a 1000 wide one gives 400.
    return {std::min(fw * window.width(), maxW), std::min(fh * window.height(), maxH)};
}

QSizeF ConditionEditor::dialogSize(QSizeF window) const
{
    const std::optional<Frame> f = frame();
    // An editor without a frame returns a default QSizeF, which is invalid (-1 by -1), not a size
    // of zero.
    return f ? frameSize(window, f->fw, f->maxW, f->fh, f->maxH) : QSizeF();
}

// ---------------------------------------------------------------- time

TimeConditionEditor::TimeConditionEditor(QObject *parent) : TimeConditionEditor(viewSession(), parent) {}
TimeConditionEditor::TimeConditionEditor(Session &session, QObject *parent) : ConditionEditor(session, parent) {}
TimeConditionEditor::~TimeConditionEditor() = default;

TimeCondition *TimeConditionEditor::time() const { return as<TimeCondition>(); }

void TimeConditionEditor::opened()
{
    // The picker writes into the record it was built on, and reopen() has just replaced that one,
    // so it must not live on.
    m_picker.reset();
    if (TimeCondition *t = time())
        condition_rules::openTimeDialog(*t, trigger());
}

bool TimeConditionEditor::between() const { return time() && time()->between; }

QString TimeConditionEditor::point1Text() const
{
    return time() ? ProgramTexts::sectionString(*time(), 1, session().language()) : QString();
}

QString TimeConditionEditor::point2Text() const
{
    return time() ? ProgramTexts::sectionString(*time(), 2, session().language()) : QString();
}

QStringList TimeConditionEditor::directionWords() const
{
    return {text("condDirectionAt"), text("condDirectionAfter"), text("condDirectionBefore")};
}

QStringList TimeConditionEditor::specialTimes() const
{
    QStringList out;
    for (int sp = 0; sp < TimeCondition::kSpecialTimeCount; ++sp)
        out << ProgramTexts::specialTimeName(sp, session().language());
    return out;
}

int TimeConditionEditor::pickerPoint() const { return m_picker ? m_picker->point() : 0; }
bool TimeConditionEditor::pickerSpecialView() const { return m_picker && m_picker->specialView(); }
bool TimeConditionEditor::pickerShowsSpecialTimes() const
{
    return m_picker && m_picker->effectiveType() != TimeCondition::ClockTime;
}
bool TimeConditionEditor::pickerShowsViewButtons() const { return m_picker && m_picker->showsViewButtons(); }
// Minutes are held within one day before they are split, so the wheels get 0 to 23 and 0 to 59:
// 485 reads as 8 and 5, and anything above 1439 as 23 and 59.
int TimeConditionEditor::pickerHours() const { return m_picker ? std::clamp(m_picker->minutes(), 0, 1439) / 60 : 0; }
int TimeConditionEditor::pickerMinutes() const { return m_picker ? std::clamp(m_picker->minutes(), 0, 1439) % 60 : 0; }
int TimeConditionEditor::pickerDirection() const { return m_picker ? m_picker->direction() : 0; }
int TimeConditionEditor::pickerOffset() const { return m_picker ? m_picker->offset() : 0; }
int TimeConditionEditor::pickerSpecialTime() const
{
    // Held to the range that specialTimes() lists, so that the result can serve as an index into
    // it.
    return m_picker ? std::clamp(m_picker->specialTime(), 0, TimeCondition::kSpecialTimeCount - 1) : 0;
}
bool TimeConditionEditor::pickerError() const { return m_picker && m_picker->hasError(); }

void TimeConditionEditor::setBetween(bool between)
{
    // A range can be switched on or off only in a trigger; elsewhere the call is ignored.
    if (!time() || !trigger())
        return;
    time()->between = between;
    emit changed();
}

void TimeConditionEditor::openPicker(int point)
{
    if (!time())
        return;
    m_picker = std::make_unique<condition_rules::TimePicker>(*time(), point, trigger());
    // Taken after the picker opened: the type a trigger's second point takes
    // from its first on opening stays whichever way the picker closes.
    m_beforePicker = std::make_unique<TimeCondition>(*time());
    emit changed();
}

bool TimeConditionEditor::chooseView(bool special)
{
    if (!m_picker)
        return true;
    const std::shared_ptr<Building> b = building();
    // The picker is told whether the building has a location, and a missing building counts as
    // having none. The result says whether it took the view; changed() goes out on a refusal too,
    // so the bindings read the real view again.
    const bool accepted = m_picker->chooseView(special, b && b->hasLocation);
    emit changed();
    return accepted;
}

void TimeConditionEditor::setClock(int hours, int minutes)
{
    if (!m_picker)
        return;
    m_picker->setClock(hours, minutes);
    emit changed();
}

void TimeConditionEditor::setSpecialTime(int sp)
{
    if (!m_picker)
        return;
    m_picker->setSpecialTime(sp);
    emit changed();
}

void TimeConditionEditor::setDirection(int direction)
{
    if (!m_picker)
        return;
    m_picker->setDirection(direction);
    emit changed();
}

void TimeConditionEditor::setOffset(int minutes)
{
    if (!m_picker)
        return;
    m_picker->setOffset(minutes);
    emit changed();
}

bool TimeConditionEditor::confirmPicker()
{
    if (!m_picker)
        return false;
    // A refused confirm leaves both the picker and the copy taken at opening, so the user can go
    // on choosing or still cancel back to the earlier times.
    if (!m_picker->confirm())
        return false;
    m_picker.reset();
    m_beforePicker.reset();
    emit changed();
    return true;
}

void TimeConditionEditor::cancelPicker()
{
    if (!m_picker)
        return;
    // The wheels write into the record as they turn; leaving without done
    // takes none of it.
    if (TimeCondition *t = time(); t && m_beforePicker)
        *t = *m_beforePicker;
    m_picker.reset();
    m_beforePicker.reset();
    emit changed();
}

// ---------------------------------------------------------------- key, input, item

HeldItemConditionEditor::HeldItemConditionEditor(QObject *parent) : HeldItemConditionEditor(viewSession(), parent) {}
// The role names fix the order of the values in the rows fillItems() builds: first the name, then
// the tick.
HeldItemConditionEditor::HeldItemConditionEditor(Session &session, QObject *parent)
    : ConditionEditor(session, parent), m_items({"name", "ticked"})
{
    keepInCpp(&m_regions);
    keepInCpp(&m_items);
}

bool HeldItemConditionEditor::candidate(const Item &item) const
{
    // Keys and inputs have to be of exactly that class, so a derived class does not count, while
    // type 7 takes whatever derives from OnOffItem. Without a record nothing qualifies.
    switch (record() ? record()->type : 0) {
    case 5: return typeid(item) == typeid(QvKey);
    case 9: return typeid(item) == typeid(QvInput);
    case 7: return dynamic_cast<const OnOffItem *>(&item) != nullptr;
    default: return false;
    }
}

QString HeldItemConditionEditor::title() const
{
    switch (record() ? record()->type : 0) {
    case 5: return text("programKindKey");
    case 9: return text("condInputTitle");
    default: return text("programKindItem");
    }
}

void HeldItemConditionEditor::opened()
{
    const std::shared_ptr<Building> b = building();
    QList<ChoiceListModel::Choice> choices;
    m_regionIds.clear();
    if (b) {
        // Type 7 lists each region the user may open, even one with nothing to tick; keys and
        // inputs list only regions that hold a candidate. With regions 3, 7 and 9 and keys only in
        // 7, a key condition offers the single region 7.
        const bool everyRegion = record()->type == 7;
        for (const auto &r : b->regions) {
            if (!program_rights::mayOpen(r.get()))
                continue;
            const bool holds = std::any_of(b->items.cbegin(), b->items.cend(), [&](const std::shared_ptr<Item> &i) {
                return i && i->region_id == r->id && candidate(*i);
            });
            if (everyRegion || holds) {
                // The ids run parallel to the choices, so a position in the roller is also a
                // position in m_regionIds. Both have to be filled together.
                m_regionIds.push_back(r->id);
                choices.append({QString::number(r->id), r->name});
            }
        }
    }
    m_regions.setChoices(choices);
    m_regionIndex = 0;
    fillItems();
}

void HeldItemConditionEditor::fillItems()
{
    KeyedListModel::Rows rows;
    const std::shared_ptr<Building> b = building();
    // With no regions the index is still 0, and the size test then leaves the rows empty, which
    // also clears what an earlier region showed.
    if (b && m_regionIndex >= 0 && m_regionIndex < int(m_regionIds.size())) {
        const int regionId = m_regionIds[std::size_t(m_regionIndex)];
        for (const auto &i : b->items)
            if (i && i->region_id == regionId && candidate(*i))
                rows.append({QString::number(i->id), {i->name(), i->id == itemId()}});
    }
    m_items.setRows(rows);
}

// Zero stands for no item chosen. setOn() and doneShown() rest on that, so a new kind of condition
// has to be added here as well as in on(), tick() and setOn().
int HeldItemConditionEditor::itemId() const
{
    if (auto *k = as<KeyCondition>())
        return k->id;
    if (auto *in = as<InputCondition>())
        return in->id;
    if (auto *it = as<ItemCondition>())
        return it->id;
    return 0;
}

bool HeldItemConditionEditor::on() const
{
    if (auto *k = as<KeyCondition>())
        return k->st;
    if (auto *in = as<InputCondition>())
        return in->st;
    // This state is a number, unlike the bool of keys and inputs, and only 1 counts as on.
    if (auto *it = as<ItemCondition>())
        return it->st == 1;
    return false;
}

// Only an on/off item condition has to have its item before done appears; for a key or an input it
// is shown from the start.
bool HeldItemConditionEditor::doneShown() const { return !as<ItemCondition>() || itemId() != 0; }

void HeldItemConditionEditor::setRegionIndex(int index)
{
    if (index < 0 || index >= int(m_regionIds.size()) || index == m_regionIndex)
        return;
    // Only the shown list changes. The chosen item stays in the record even when it lies in
    // another region, where no row is ticked then.
    m_regionIndex = index;
    fillItems();
    emit changed();
}

void HeldItemConditionEditor::tick(int id)
{
    // Only an item in the list now shown can be ticked. The record holds one id, so the new tick
    // replaces the old one, and the rows are refilled to move the mark.
    if (m_items.indexOf(QString::number(id)) < 0)
        return;
    if (auto *k = as<KeyCondition>())
        k->id = id;
    else if (auto *in = as<InputCondition>())
        in->id = id;
    else if (auto *it = as<ItemCondition>())
        it->id = id;
    fillItems();
    emit changed();
}

void HeldItemConditionEditor::setOn(bool on)
{
    if (itemId() == 0)
        return;
    if (auto *k = as<KeyCondition>())
        k->st = on;
    else if (auto *in = as<InputCondition>())
        in->st = on;
    else if (auto *it = as<ItemCondition>())
        it->st = on ? 1 : 0;
    emit changed();
}

// ---------------------------------------------------------------- thermostat

ThermostatConditionEditor::ThermostatConditionEditor(QObject *parent)
    : ThermostatConditionEditor(viewSession(), parent)
{
}
ThermostatConditionEditor::ThermostatConditionEditor(Session &session, QObject *parent)
    : ConditionEditor(session, parent)
{
    keepInCpp(&m_thermostats);
}

void ThermostatConditionEditor::opened()
{
    const std::shared_ptr<Building> b = building();
    auto *c = as<ThermostatCondition>();
    m_thermostats.setChoices(titledChoices<Thermostat>(b.get()));
    if (c) {
        // The steps build on each other: the thermostat must be settled before markQuantity() can
        // ask what it measures, and the quantity before fillRollers() can tell which pair of
        // values to show. Without a thermostat in the building the stored id stays.
        if (const auto t = itemOrFirst<Thermostat>(b.get(), c->id < 1 ? -1 : c->id))
            c->id = t->id;
        markQuantity();
        // "Equal to" has no entry on the roller, which then stands on another
        // comparison: the record takes the one shown, so that every value that
        // comparison needs is shown and what is saved is what was seen.
        if (c->compare < 1 || c->compare > int(comparisonEntries().size()))
            c->compare = comparisonIndex() + 1;
    }
    fillRollers();
}

// The marked quantity is the record's when the thermostat offers it, else
// the thermostat's first, which the record then takes: the board compares
// what `type` names, so the mark and the type never disagree.
void ThermostatConditionEditor::markQuantity()
{
    auto *c = as<ThermostatCondition>();
    if (!c)
        return;
    const bool t = hasTemp(), h = hasHumidity();
    if ((c->type == ThermostatCondition::Temperature && t) || (c->type == ThermostatCondition::Humidity && h))
        return;
    // Reached only when the stored quantity is not offered. A thermostat with neither quantity
    // leaves the type as it was.
    if (t)
        c->type = ThermostatCondition::Temperature;
    else if (h)
        c->type = ThermostatCondition::Humidity;
}

QString ThermostatConditionEditor::thermostatName() const
{
    auto *c = as<ThermostatCondition>();
    return c ? nameOf<Thermostat>(building().get(), c->id) : QString();
}

bool ThermostatConditionEditor::hasTemp() const
{
    auto *c = as<ThermostatCondition>();
    // Asks the first thermostat when the stored one is not found, whereas thermostatName() then
    // stays empty.
    const auto t = c ? itemOrFirst<Thermostat>(building().get(), c->id) : nullptr;
    return t && t->hasTemp();
}

bool ThermostatConditionEditor::hasHumidity() const
{
    auto *c = as<ThermostatCondition>();
    const auto t = c ? itemOrFirst<Thermostat>(building().get(), c->id) : nullptr;
    return t && t->hasHumidity();
}

int ThermostatConditionEditor::quantity() const
{
    auto *c = as<ThermostatCondition>();
    return c ? c->type : ThermostatCondition::Temperature;
}

int ThermostatConditionEditor::compare() const
{
    auto *c = as<ThermostatCondition>();
    return c ? c->compare : 0;
}

QStringList ThermostatConditionEditor::comparisonEntries() const
{
    QStringList out{text("condCompareLess"), text("condCompareMore")};
    // A trigger has no range comparison. The record's compare is the position here plus one, so
    // the order of these entries is part of what gets saved.
    if (!trigger())
        out << text("condCompareBetween");
    return out;
}

int ThermostatConditionEditor::comparisonIndex() const
{
    const int n = int(comparisonEntries().size());
    // Brings a stored comparison into the roller's range, and the second addition keeps the result
    // from being negative. With two entries, 3 gives 2 % 2 = 0; with three, 0 gives -1 + 3 = 2.
    return (((compare() - 1) % n) + n) % n;
}

QStringList ThermostatConditionEditor::wholeEntries() const { return condition_rules::wholeEntries(quantity()); }
QStringList ThermostatConditionEditor::tenthEntries() const { return condition_rules::tenthEntries(); }

double &ThermostatConditionEditor::valueRef(int k) const
{
    // Needs a record, so callers check for one first. Which pair is meant follows the current
    // type, hence the rollers have to be refilled whenever the type changes.
    auto *c = as<ThermostatCondition>();
    if (c->type == ThermostatCondition::Humidity)
        return k == 2 ? c->hum2 : c->hum1;
    return k == 2 ? c->temp2 : c->temp1;
}

double ThermostatConditionEditor::value1() const { return as<ThermostatCondition>() ? valueRef(1) : 0.0; }
double ThermostatConditionEditor::value2() const { return as<ThermostatCondition>() ? valueRef(2) : 0.0; }

void ThermostatConditionEditor::fillRollers()
{
    if (!as<ThermostatCondition>())
        return;
    for (int k = 1; k <= 2; ++k) {
        m_whole[k - 1] = condition_rules::wholeEntryOf(valueRef(k), quantity());
        m_tenth[k - 1] = condition_rules::tenthEntryOf(valueRef(k));
    }
}

void ThermostatConditionEditor::setQuantity(int type)
{
    auto *c = as<ThermostatCondition>();
    if (!c || (type != ThermostatCondition::Temperature && type != ThermostatCondition::Humidity))
        return;
    if ((type == ThermostatCondition::Temperature && !hasTemp()) || (type == ThermostatCondition::Humidity && !hasHumidity()))
        return;
    // Temperature and humidity keep separate values in the record, so nothing is converted, and
    // switching back finds the earlier numbers again.
    c->type = type;
    fillRollers();
    emit changed();
    emit valuesChanged();
}

void ThermostatConditionEditor::setComparisonIndex(int index)
{
    auto *c = as<ThermostatCondition>();
    if (!c)
        return;
    const int n = int(comparisonEntries().size());
    // Wraps round at both ends: with three entries, -1 becomes 2 and is stored as 3, while 3
    // becomes 0 and is stored as 1.
    c->compare = (((index % n) + n) % n) + 1;
    emit changed();
}

void ThermostatConditionEditor::setValue(int k, int wholeEntry, int tenthEntry)
{
    if (!as<ThermostatCondition>() || (k != 1 && k != 2))
        return;
    valueRef(k) = condition_rules::composeValue(wholeEntry, tenthEntry, quantity());
    // The roller places are read back from the stored number rather than copied from the
    // arguments, so they show the value that was really kept.
    m_whole[k - 1] = condition_rules::wholeEntryOf(valueRef(k), quantity());
    m_tenth[k - 1] = condition_rules::tenthEntryOf(valueRef(k));
    // "-0" with "0." is 0, yet the rollers stay where the person put them.
    if (valueRef(k) == 0.0) {
        m_whole[k - 1] = wholeEntry;
        m_tenth[k - 1] = tenthEntry;
    }
    emit valuesChanged();
}

void ThermostatConditionEditor::pickThermostat(int id)
{
    auto *c = as<ThermostatCondition>();
    const auto t = itemOrFirst<Thermostat>(building().get(), id);
    // The lookup falls back to the first thermostat, so the id is compared to keep an unknown one
    // from choosing a different device.
    if (!c || !t || t->id != id)
        return;
    c->id = id;
    markQuantity();
    fillRollers();
    emit changed();
    emit valuesChanged();
}

// ---------------------------------------------------------------- lux

LuxConditionEditor::LuxConditionEditor(QObject *parent) : LuxConditionEditor(viewSession(), parent) {}
LuxConditionEditor::LuxConditionEditor(Session &session, QObject *parent) : ConditionEditor(session, parent)
{
    keepInCpp(&m_meters);
}

void LuxConditionEditor::opened()
{
    const std::shared_ptr<Building> b = building();
    m_meters.setChoices(titledChoices<LuxMeter>(b.get()));
    if (auto *c = as<LuxCondition>())
        if (const auto m = itemOrFirst<LuxMeter>(b.get(), c->id))
            c->id = m->id;
}

QString LuxConditionEditor::meterName() const
{
    auto *c = as<LuxCondition>();
    return c ? nameOf<LuxMeter>(building().get(), c->id) : QString();
}
bool LuxConditionEditor::biggerThan() const { return as<LuxCondition>() && as<LuxCondition>()->biggerThan; }
int LuxConditionEditor::lux() const { return as<LuxCondition>() ? as<LuxCondition>()->lux : 0; }

void LuxConditionEditor::setBiggerThan(bool bigger)
{
    if (auto *c = as<LuxCondition>()) {
        c->biggerThan = bigger;
        emit changed();
    }
}

void LuxConditionEditor::setLux(double lux)
{
    if (auto *c = as<LuxCondition>()) {
        // The fraction is cut off before the limits apply: 55.9 becomes 55, and 120 becomes 100.
        c->lux = std::clamp(int(lux), 0, 100);
        emit changed();
    }
}

void LuxConditionEditor::pickMeter(int id)
{
    auto *c = as<LuxCondition>();
    const auto m = itemOrFirst<LuxMeter>(building().get(), id);
    if (c && m && m->id == id) {
        c->id = id;
        emit changed();
    }
}

// ---------------------------------------------------------------- multimeter

MultiMeterConditionEditor::MultiMeterConditionEditor(QObject *parent)
    : MultiMeterConditionEditor(viewSession(), parent)
{
}
MultiMeterConditionEditor::MultiMeterConditionEditor(Session &session, QObject *parent)
    : ConditionEditor(session, parent)
{
    keepInCpp(&m_meters);
}

void MultiMeterConditionEditor::opened()
{
    const std::shared_ptr<Building> b = building();
    m_meters.setChoices(titledChoices<MultiMeter>(b.get()));
    if (auto *c = as<MultiMeterCondition>()) {
        if (const auto m = itemOrFirst<MultiMeter>(b.get(), c->id))
            c->id = m->id;
        // From here on the fields are edited as texts, so half-typed numbers can exist; the record
        // keeps its old values until save().
        m_text[0] = condition_rules::meterText(c->value1);
        m_text[1] = condition_rules::meterText(c->value2);
    }
}

QString MultiMeterConditionEditor::meterName() const
{
    auto *c = as<MultiMeterCondition>();
    return c ? nameOf<MultiMeter>(building().get(), c->id) : QString();
}

QString MultiMeterConditionEditor::unit() const
{
    auto *c = as<MultiMeterCondition>();
    const auto m = c ? itemOrFirst<MultiMeter>(building().get(), c->id) : nullptr;
    if (!m)
        return {};
    // The unit comes from the meter's own type, not from the condition, so picking another meter
    // can change it.
    switch (m->type) {
    case 0: return text("condUnitAmpere");
    case 1: return text("condUnitVolt");
    case 2: return text("condUnitWatt");
    default: return {};
    }
}

int MultiMeterConditionEditor::compare() const { return as<MultiMeterCondition>() ? as<MultiMeterCondition>()->compare : 0; }

QStringList MultiMeterConditionEditor::compareEntries() const
{
    QStringList out{text("condCompareLess"), text("condCompareMore")};
    if (!trigger())
        out << text("condCompareBetween");
    return out;
}

// The second field counts only while it is shown: a hidden field the user
// cannot see must not hold done back.
bool MultiMeterConditionEditor::canSave() const
{
    const auto *c = as<MultiMeterCondition>();
    return c && condition_rules::meterValue(m_text[0])
           && (c->compare != MultiMeterCondition::Between || condition_rules::meterValue(m_text[1]));
}

void MultiMeterConditionEditor::setCompare(int compare)
{
    auto *c = as<MultiMeterCondition>();
    // The position is stored as it is, counting from 0, where the thermostat's record counts from
    // 1. A trigger has two entries, so 2 is refused there.
    if (!c || compare < 0 || compare >= int(compareEntries().size()))
        return;
    c->compare = compare;
    emit changed();
}

QString MultiMeterConditionEditor::setText(int k, const QString &text)
{
    if (k != 1 && k != 2)
        return text;
    // The filtered text is returned so that the field can show what was kept. changed() is sent
    // only when that differs from the text before, so a rejected character causes no signal.
    const QString kept = condition_rules::filterMeterText(text);
    if (kept != m_text[k - 1]) {
        m_text[k - 1] = kept;
        emit changed();
    }
    return kept;
}

void MultiMeterConditionEditor::pickMeter(int id)
{
    auto *c = as<MultiMeterCondition>();
    const auto m = itemOrFirst<MultiMeter>(building().get(), id);
    if (c && m && m->id == id) {
        c->id = id;
        emit changed();
    }
}

bool MultiMeterConditionEditor::save()
{
    auto *c = as<MultiMeterCondition>();
    const std::optional<double> v1 = condition_rules::meterValue(m_text[0]);
    const std::optional<double> v2 = condition_rules::meterValue(m_text[1]);
    // This check must stay ahead of the writes: it proves that there is a record and that the
    // first text is a number, which the plain dereferences below depend on.
    if (!canSave())
        return false;
    c->value1 = *v1;
    // A hidden second field without a number leaves the stored value.
    if (v2)
        c->value2 = *v2;
    emit changed();
    return true;
}

// ---------------------------------------------------------------- fire detector

FireDetectorConditionEditor::FireDetectorConditionEditor(QObject *parent)
    : FireDetectorConditionEditor(viewSession(), parent)
{
}
FireDetectorConditionEditor::FireDetectorConditionEditor(Session &session, QObject *parent)
    : ConditionEditor(session, parent)
{
    keepInCpp(&m_detectors);
}

void FireDetectorConditionEditor::opened()
{
    const std::shared_ptr<Building> b = building();
    QList<ChoiceListModel::Choice> rows;
    // Nothing falls back to the first detector here, so the record keeps its stored id until
    // choose() is called. A detector in the list also means that there is a building, which the
    // region lookup needs.
    for (const auto &d : itemsOf<FireDetector>(b.get())) {
        const std::shared_ptr<Region> r = b->findRegion(d->region_id);
        // A detector whose region is gone reads by its name alone.
        rows.append({QString::number(d->id), r ? d->name() + text("condFireInRegion") + r->name : d->name()});
    }
    m_detectors.setChoices(rows);
}

void FireDetectorConditionEditor::choose(int id)
{
    auto *c = as<FireDetectorCondition>();
    if (!c || m_detectors.indexOf(QString::number(id)) < 0)
        return;
    c->id = id;
    emit changed();
}

// ---------------------------------------------------------------- presence

PresenceConditionEditor::PresenceConditionEditor(QObject *parent) : PresenceConditionEditor(viewSession(), parent) {}
PresenceConditionEditor::PresenceConditionEditor(Session &session, QObject *parent)
    : ConditionEditor(session, parent), m_sensors({"name", "marked"})
{
    keepInCpp(&m_sensors);
}

void PresenceConditionEditor::opened()
{
    m_all.clear();
    m_marked.clear();
    for (const auto &s : itemsOf<PirSensor>(building().get()))
        m_all.emplace_back(s->id, s->name());
    // Marks are taken over only for sensors the building still offers, and once each: stored ids
    // 4, 4 and 9 in a building with sensors 4 and 6 leave just 4 marked. A later save() writes
    // that reduced list.
    if (auto *c = as<SensorCondition>())
        for (const auto &s : c->sensors)
            for (const auto &[id, name] : m_all)
                if (id == s.id && std::find(m_marked.begin(), m_marked.end(), id) == m_marked.end())
                    m_marked.push_back(id);
    fill();
}

void PresenceConditionEditor::fill()
{
    KeyedListModel::Rows rows;
    for (const auto &[id, name] : m_all)
        rows.append({QString::number(id),
                     {name, std::find(m_marked.begin(), m_marked.end(), id) != m_marked.end()}});
    m_sensors.setRows(rows);
}

bool PresenceConditionEditor::presence() const
{
    auto *c = as<SensorCondition>();
    return !c || c->type == SensorCondition::Presence;
}

void PresenceConditionEditor::setPresence(bool presence)
{
    if (auto *c = as<SensorCondition>()) {
        // Goes into the record at once, while the marks made with toggle() wait for save().
        c->type = presence ? SensorCondition::Presence : SensorCondition::Absence;
        emit changed();
    }
}

void PresenceConditionEditor::toggle(int id)
{
    if (m_sensors.indexOf(QString::number(id)) < 0)
        return;
    const auto at = std::find(m_marked.begin(), m_marked.end(), id);
    if (at == m_marked.end())
        m_marked.push_back(id);
    else
        m_marked.erase(at);
    fill();
    emit changed();
}

void PresenceConditionEditor::save()
{
    auto *c = as<SensorCondition>();
    if (!c)
        return;
    std::vector<SensorCondition::Sensor> out;
    // Goes through the building's list rather than the marks, so the order of ticking does not
    // matter: with sensors 4, 6 and 8, marking 8 and then 4 saves 4, 8. No marks save an empty
    // list.
    for (const auto &[id, name] : m_all)
        if (std::find(m_marked.begin(), m_marked.end(), id) != m_marked.end())
            out.push_back({id});
    c->sensors = std::move(out);
    emit changed();
}

// ---------------------------------------------------------------- remote key

RemoteConditionEditor::RemoteConditionEditor(QObject *parent) : RemoteConditionEditor(viewSession(), parent) {}
RemoteConditionEditor::RemoteConditionEditor(Session &session, QObject *parent) : ConditionEditor(session, parent) {}

// A dialog that goes away without calling finish() must not leave the transmitters in learning
// mode.
RemoteConditionEditor::~RemoteConditionEditor() { finish(); }

void RemoteConditionEditor::opened()
{
    // A source set again before the dialog opened: nothing was sent yet.
    for (auto &c : m_listening)
        QObject::disconnect(c);
    m_listening.clear();
    m_transmitters.clear();
    // The list takes no share in owning the remotes, which is why the entries are tested for null
    // before use.
    for (const auto &t : itemsOf<UniversalRemote>(building().get()))
        m_transmitters.emplace_back(t.get());
}

bool RemoteConditionEditor::waiting() const
{
    auto *c = as<RemoteCondition>();
    // An empty code is what marks the editor as still waiting for a key press; there is no
    // separate flag.
    return c && c->data.empty();
}

void RemoteConditionEditor::setLearn(bool enable)
{
    URRemote remote;
    remote.type = RemoteType::Both;
    for (const auto &t : m_transmitters)
        if (t)
            t->setLearn(remote, enable, false, 0);
}

void RemoteConditionEditor::begin()
{
    if (m_begun || !as<RemoteCondition>())
        return;
    // Marks the session as running, so a second begin() cannot connect twice and have one key
    // press handled more than once.
    m_begun = true;
    for (const auto &t : m_transmitters) {
        if (!t)
            continue;
        UniversalRemote *from = t.data();
        m_listening.push_back(QObject::connect(from, &UniversalRemote::codeCaptured, this,
                                               [this, from](const Json &, const std::vector<int> &codes) {
                                                   captured(from, codes);
                                               }));
    }
    // Learning starts only after the listeners are in place, so a code that comes straight away is
    // not missed. A condition that already has a code listens too, but sends no learn command.
    if (waiting())
        setLearn(true);
}

void RemoteConditionEditor::captured(UniversalRemote *from, const std::vector<int> &codes)
{
    auto *c = as<RemoteCondition>();
    if (!c || !m_begun)
        return;
    c->data = codes;
    URRemote remote;
    remote.type = RemoteType::Both;
    // Only the remote that caught the code is told to stop, with the first code as confirmation:
    // 12 for the codes 12 and 40, or 0 for none. The others go on learning until finish(), and a
    // capture from one of them replaces the code.
    from->setLearn(remote, false, false, codes.empty() ? 0 : codes.front());
    emit changed();
}

void RemoteConditionEditor::removeCode()
{
    auto *c = as<RemoteCondition>();
    if (!c || !m_begun)
        return;
    // Emptying the code puts the editor back to waiting, and all transmitters are told to learn
    // again.
    c->data.clear();
    setLearn(true);
    emit changed();
}

void RemoteConditionEditor::finish()
{
    if (!m_begun)
        return;
    // Cleared first, so that a further call, such as the destructor's, does nothing. The listeners
    // are cut before learning is switched off, so a code arriving during the shutdown no longer
    // changes the record.
    m_begun = false;
    for (auto &c : m_listening)
        QObject::disconnect(c);
    m_listening.clear();
    setLearn(false);
}

// ---------------------------------------------------------------- alarm panel

SecurityConditionEditor::SecurityConditionEditor(QObject *parent) : SecurityConditionEditor(viewSession(), parent) {}
SecurityConditionEditor::SecurityConditionEditor(Session &session, QObject *parent) : ConditionEditor(session, parent)
{
    keepInCpp(&m_panels);
}

void SecurityConditionEditor::opened()
{
    const std::shared_ptr<Building> b = building();
    m_panels.setChoices(titledChoices<Security>(b.get()));
    auto *c = as<SecurityCondition>();
    // Modes 1 to 3 map to positions 0 to 2, and any other stored mode shows position 1, which
    // accept() would write as mode 2. The choice is held in members, so leaving without accept()
    // keeps the record unchanged.
    m_modeIndex = (c && c->mode >= 1 && c->mode <= 3) ? c->mode - 1 : 1;
    const auto p = c ? itemOrFirst<Security>(b.get(), c->id < 1 ? -1 : c->id) : nullptr;
    m_panelId = p ? p->id : 0;
}

QString SecurityConditionEditor::panelName() const { return nameOf<Security>(building().get(), m_panelId); }

void SecurityConditionEditor::setModeIndex(int index)
{
    if (index < 0 || index > 2)
        return;
    m_modeIndex = index;
    emit changed();
}

void SecurityConditionEditor::pickPanel(int id)
{
    if (m_panels.indexOf(QString::number(id)) < 0)
        return;
    // Only the pending choice changes; the record gets the panel in accept().
    m_panelId = id;
    emit changed();
}

void SecurityConditionEditor::accept()
{
    auto *c = as<SecurityCondition>();
    // A panel id of 0 means that the building offers none, and the record is then left alone.
    if (!c || m_panelId == 0)
        return;
    c->mode = m_modeIndex + 1;
    c->id = m_panelId;
    emit changed();
}
