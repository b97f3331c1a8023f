/*
 * Builds the sentences and picks the icons that describe a program: its triggers, conditions,
 * actions, delays, run state and repetition. conditionString and thenString find the concrete
 * class by dynamic_cast and pass it to a line builder, which looks up names in the building and
 * wording in AppLocalizations for the language given. A name that cannot be found leads to a
 * placeholder, an empty text or a shortened line, depending on the kind of entry. The functions
 * keep no state between calls and take the records as const, so they can be called in any order.
 */
#include "models/scenario/smart_scenario/program_texts.h"

#include "classes/persian_calendar.h"
#include "models/building.h"
#include "models/communications/commands/telegrams/remote_telegrams.h"
#include "models/item.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/scenario/smart_scenario/fire_detector_condition.h"
#include "models/scenario/smart_scenario/input_condition.h"
#include "models/scenario/smart_scenario/item_condition.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "models/scenario/smart_scenario/lux_condition.h"
#include "models/scenario/smart_scenario/multi_meter_condition.h"
#include "models/scenario/smart_scenario/remote_condition.h"
#include "models/scenario/smart_scenario/security_condition.h"
#include "models/scenario/smart_scenario/sensor_condition.h"
#include "models/scenario/smart_scenario/smart_scenario_condition.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/scenario/smart_scenario/then_call.h"
#include "models/scenario/smart_scenario/then_items.h"
#include "models/scenario/smart_scenario/then_music.h"
#include "models/scenario/smart_scenario/then_remote.h"
#include "models/scenario/smart_scenario/then_scenario.h"
#include "models/scenario/smart_scenario/then_security.h"
#include "models/scenario/smart_scenario/then_sms.h"
#include "models/scenario/smart_scenario/thermostat_condition.h"
#include "models/scenario/smart_scenario/time_condition.h"
#include "models/time.h"
#include "models/user.h"


#include <cstdlib>

namespace ProgramTexts {

namespace {

QString word(const char *key, Language language) { return AppLocalizations::text(key, language); }

// Takes milliseconds: hold times and delays go in as stored, while the repeat times are multiplied
// by 1000 first.
QString duration(qint64 milliseconds, Language language)
{
    return Time::fromMilliseconds(milliseconds).getTimeString(language);
}

// The name of the first item of the building with `id`; nothing when none has it.
std::optional<QString> itemName(const Building &building, int id)
{
    const std::shared_ptr<Item> item = building.findItem(id);
    if (!item)
        return std::nullopt;
    return item->name();
}

// Searches only the list handed in, so an id that belongs to another kind of item is not found.
std::optional<QString> nameAmong(const std::vector<std::shared_ptr<Item>> &items, int id)
{
    for (const auto &item : items)
        if (item && item->id == id)
            return item->name();
    return std::nullopt;
}

// Falls back to an empty text, so an SMS or call line still appears when the user is gone, just
// without a name.
QString userName(const Building &building, int id)
{
    for (const auto &user : building.users)
        if (user && user->id == id)
            return user->name;
    return {};
}

// A trigger and a condition have their own wording for the same state, hence the two pairs of
// keys.
QString switchStateWord(bool on, bool isTrigger, Language language)
{
    if (isTrigger)
        return word(on ? "programDescTriggerOn" : "programDescTriggerOff", language);
    return word(on ? "programDescConditionOn" : "programDescConditionOff", language);
}

// "  <name> <state> <hold time>": the key's and the input's template.
QString switchedLine(const std::optional<QString> &name, bool on, bool isTrigger, const KSTimeCondition &hold,
                     const char *unknownKey, Language language)
{
    // A missing optional, not an empty name, means the item is gone; an item whose name is empty
    // still gets the full line.
    if (!name)
        return word(unknownKey, language);
    return QStringLiteral("  ") + *name + u' ' + switchStateWord(on, isTrigger, language) + u' '
           + ksTimeString(hold, language);
}

// The mode of an alarm panel, as a condition or an action: 1 arm, 2 disarm,
// anything else sound the siren.
QString securityLine(const Building &building, int id, int mode, Language language)
{
    const std::optional<QString> panel = nameAmong(building.getSecurities(), id);
    // A panel that left the building would leave a bare verb; name the gap instead.
    if (!panel)
        return word("programDescUnknownItem", language);
    const char *key = mode == 1 ? "programDescSecurityArm" : mode == 2 ? "programDescSecurityDisarm" : "programDescSecurityAlarm";
    // No space is added here, so any gap between the panel's name and the verb has to come from
    // the localized text.
    return *panel + word(key, language);
}

QString luxLine(const LuxCondition &c, bool isTrigger, const Building &building, Language language)
{
    const std::optional<QString> name = itemName(building, c.id);
    if (!name)
        return word("programDescUnknownItem", language);
    const char *key = c.biggerThan ? (isTrigger ? "programDescLuxMoreTrigger" : "programDescLuxMoreCondition")
                                   : (isTrigger ? "programDescLuxLessTrigger" : "programDescLuxLessCondition");
    return word(key, language).arg(*name, QString::number(c.lux)) + u' ' + ksTimeString(c, language);
}

// Uses the same type numbers as meterUnit. An unknown type gives an empty quantity and an empty
// unit, and the rest of the meter line still stands.
QString meterQuantity(int type, Language language)
{
    switch (type) {
    case 0: return word("meterCurrent", language);
    case 1: return word("meterVoltage", language);
    case 2: return word("meterPower", language);
    default: return {};
    }
}

QString meterUnit(int type, Language language)
{
    switch (type) {
    case 0: return word("programDescUnitAmper", language);
    case 1: return word("programDescUnitVolt", language);
    case 2: return word("programDescUnitWatt", language);
    default: return {};
    }
}

QString multiMeterLine(const MultiMeterCondition &c, const Building &building, Language language)
{
    // The cast also turns a found item of another class into null, so an id now held by something
    // else reads as unknown and its type is not misread.
    const auto meter = std::dynamic_pointer_cast<MultiMeter>(building.findItem(c.id));
    if (!meter)
        return word("programDescUnknownItem", language);
    const QString v1 = QString::number(c.value1, 'f', 2);
    const QString v2 = QString::number(c.value2, 'f', 2);
    QString text = word("programDescMeterOf", language).arg(meterQuantity(meter->type, language), meter->name()) + u' ';
    switch (c.compare) {
    case MultiMeterCondition::Less: text += word("programDescLessThan", language) + u' ' + v1; break;
    case MultiMeterCondition::More: text += word("programDescMoreThan", language) + u' ' + v1; break;
    case MultiMeterCondition::Between:
        text += word("programDescBetween", language) + u' ' + v1 + u' ' + word("programDescAnd", language) + u' ' + v2;
        break;
    default: break;
    }
    // The unit follows the last number without a space of its own; for Between it appears once,
    // after the second value.
    return text + meterUnit(meter->type, language) + u' ' + ksTimeString(c, language);
}

QString thermostatLine(const ThermostatCondition &c, Language language)
{
    // Anything but Temperature is treated as humidity and so reads hum1 and hum2 in percent.
    const bool temperature = c.type == ThermostatCondition::Temperature;
    const QString unit = word(temperature ? "programDescDegree" : "programDescPercent", language);
    // One decimal, the same step as the tenth roller: 21.46 shows as 21.5.
    const auto value = [](double v) { return QString::number(v, 'f', 1); };
    QString comparison;
    switch (c.compare) {
    case ThermostatCondition::Equal: comparison = word("programDescEqualTo", language); break;
    case ThermostatCondition::Less: comparison = word("programDescLessThan", language); break;
    case ThermostatCondition::More: comparison = word("programDescMoreThan", language); break;
    case ThermostatCondition::Between: comparison = word("programDescBetween", language); break;
    default: break;
    }
    QString text = u' ' + word(temperature ? "programDescTemperature" : "programDescHumidity", language) + u' ' + comparison
                   + u' ' + value(temperature ? c.temp1 : c.hum1) + u' ' + unit;
    if (c.compare == ThermostatCondition::Between)
        text += u' ' + word("programDescAnd", language) + u' ' + value(temperature ? c.temp2 : c.hum2) + u' ' + unit;
    return text + u' ' + ksTimeString(c, language);
}

QString sensorLine(const SensorCondition &c, const Building &building, Language language)
{
    const QString joiner = u' ' + word("programDescAnd", language) + u' ';
    QString text = word("programDescDetect", language) + u' '
                   + word(c.type == SensorCondition::Presence ? "programDescPresence" : "programDescAbsence", language) + u' '
                   + word("programDescIn", language) + u' ';
    const std::vector<std::shared_ptr<Item>> sensors = building.getSensors();
    // Each found name is followed by the joiner; a sensor that is gone stops
    // the line there, the joiner left in place.
    for (const SensorCondition::Sensor &entry : c.sensors) {
        const std::optional<QString> name = nameAmong(sensors, entry.id);
        if (!name)
            return text;
        text += *name + joiner;
    }
    // Reached only when all listed sensors were found. The joiner after the last name is cut by
    // its own length, which differs between languages, and one space takes its place. Without
    // sensors there is no joiner, and cutting would eat into the opening words.
    if (!c.sensors.empty())
        text = text.left(text.size() - joiner.size()) + u' ';
    return text;
}

QString fireDetectorLine(const FireDetectorCondition &c, const Building &building, Language language)
{
    const std::optional<QString> name = itemName(building, c.id);
    if (!name)
        return word("programDescUnknownItem", language);
    return word("programDescFireDetectedIn", language).arg(*name);
}

QString timeLine(const TimeCondition &c, Language language)
{
    QString text = QStringLiteral(" ");
    // Only a range gets the "from" and "to" wording; a single time leaves the second point unread.
    if (c.between)
        text += word("programDescFrom", language) + u' ';
    text += sectionString(c, 1, language);
    if (c.between)
        text += u' ' + word("programDescTo", language) + u' ' + sectionString(c, 2, language);
    return text;
}

QString itemsLine(const ThenItems &t, const Building &building, Language language)
{
    QString text;
    for (const ThenItem &entry : t.items) {
        const std::optional<QString> name = itemName(building, entry.id);
        // The lines so far stand as they are, not shortened.
        if (!name)
            return text;
        // Any state other than On and Off is worded as a toggle.
        const char *key = entry.st == ThenItem::On    ? "programDescItemOn"
                          : entry.st == ThenItem::Off ? "programDescItemOff"
                                                      : "programDescItemToggle";
        text += u' ' + *name + u' ' + word(key, language) + u' ' + u'\n';
    }
    // Drops the space and newline that end the last line, two characters in all; two items are
    // left with one line break between them.
    return text.isEmpty() ? text : text.left(text.size() - 2);
}

QString sceneLine(const ThenScenario &t, const Building &building, Language language)
{
    // Empty ids do not match each other, so an action without a scene id ends in the not-found
    // text.
    for (const Scenario &scene : building.scenarios)
        if (!scene.id.isEmpty() && scene.id == t.id)
            return word("programDescSceneRun", language).arg(scene.name);
    return word("programDescSceneNotFound", language);
}

// Uses title() where the other lines use name(), and an empty text when the player is gone.
QString musicPlayerTitle(const Building &building, int id)
{
    const std::shared_ptr<Item> item = building.findItem(id);
    return item ? item->title() : QString();
}

QString remoteLine(const ThenRemote &t, Language language)
{
    // A press counts as long only if the key code map holds the number 3000 under "duration"; no
    // command, a value that is not a number or any other number means a short press.
    bool longPress = false;
    if (t.command) {
        const Json &map = t.command->keyCodeMap;
        if (map.is_object()) {
            const auto d = map.find("duration");
            longPress = d != map.end() && d->is_number() && d->get<double>() == 3000.0;
        }
    }
    return word("programDescRemoteButton", language)
        .arg(t.remoteButtonName, t.remoteName, word(longPress ? "programDescLongPress" : "programDescShortPress", language));
}

} // namespace

QString clockText(qint64 minuteOfDay, Language language)
{
    // 425 splits into hour 7 and minute 5, which English shows as "7 : 05"; the other branch puts
    // the minute first in the string.
    const qint64 hour = minuteOfDay / 60;
    const qint64 minute = minuteOfDay % 60;
    if (language == Language::en)
        return QString::number(hour) + QStringLiteral(" : ") + QStringLiteral("%1").arg(minute, 2, 10, QLatin1Char('0'));
    // Digits and a colon carry no direction of their own, so without the
    // right-to-left mark a line made only of this text runs left to right and
    // shows the minute where the hour belongs.
    return QChar(0x200F) + QString::number(minute) + QStringLiteral(" : ") + QString::number(hour);
}

QString ksTimeString(const KSTimeCondition &condition, Language language)
{
    // Zero means no hold time; callers append the result without testing it, so it has to be
    // empty.
    if (condition.ksTime == 0)
        return {};
    return word("programDescHoldTime", language).arg(duration(condition.ksTime, language));
}

QString specialTimeName(int sp, Language language)
{
    // The special time's number is the index, so the order must follow that numbering. The array
    // is sized by the constant: raising the constant without adding a key here would leave a null
    // pointer at the end.
    static const char *const keys[TimeCondition::kSpecialTimeCount] = {
        "programDescFajrAzan", "programDescSunrise", "programDescZhuhrAzan", "programDescSunset", "programDescMaghribAzan",
        "programDescMidnight"};
    const std::optional<int> known = TimeCondition::specialTime(sp);
    return known ? word(keys[*known], language) : word("programDescUnknownSpecialTime", language);
}

QString sectionString(const TimeCondition &condition, int index, Language language)
{
    // Index 1 picks the first point, any other number the second.
    const bool first = index == 1;
    const int type = first ? condition.type1 : condition.type2;
    const int min = first ? condition.min1 : condition.min2;
    const int sp = first ? condition.sp1 : condition.sp2;
    // qint64: the absolute value of the most negative int.
    const qint64 a = std::llabs(qint64(min));
    // For a clock time the minutes count from midnight. For a special time they are a signed
    // offset whose size is in a: -15 gives 15, and direction() picks the word that goes with it.
    if (type == TimeCondition::ClockTime)
        return clockText(a, language);

    QString offset;
    switch (TimeCondition::direction(min)) {
    case TimeCondition::At: offset = u' ' + word("programDescDuring", language) + u' '; break;
    case TimeCondition::After:
        offset = QString::number(a) + u' ' + word("programDescMinute", language) + u' ' + word("programDescAfter", language) + u' ';
        break;
    case TimeCondition::Before:
        offset = QString::number(a) + u' ' + word("programDescMinute", language) + u' ' + word("programDescBefore", language) + u' ';
        break;
    }
    // The condition may fix a language for the special time's name; the words in front of it stay
    // in the language asked for.
    return offset + specialTimeName(sp, condition.specialTimeLanguage.value_or(language));
}

// Takes a reference, so a caller walking triggers or conditions must leave out null entries first.
// The first matching class decides, and a class not listed ends in the unknown text. A new kind of
// condition needs a branch both here and in conditionIcon.
QString conditionString(const SmartScenarioCondition &condition, bool isTrigger, const Building &building,
                        Language language)
{
    if (const auto *c = dynamic_cast<const TimeCondition *>(&condition))
        return timeLine(*c, language);
    if (const auto *c = dynamic_cast<const SensorCondition *>(&condition))
        return sensorLine(*c, building, language);
    // The same object goes in twice: its st as the state, and itself as the KSTimeCondition from
    // which the hold time is read.
    if (const auto *c = dynamic_cast<const KeyCondition *>(&condition))
        return switchedLine(itemName(building, c->id), c->st, isTrigger, *c, "programDescUnknownKey", language);
    if (const auto *c = dynamic_cast<const InputCondition *>(&condition))
        return switchedLine(itemName(building, c->id), c->st, isTrigger, *c, "programDescUnknownInput", language);
    if (const auto *c = dynamic_cast<const ItemCondition *>(&condition)) {
        const std::optional<QString> name = itemName(building, c->id);
        // A lost item gives an empty text here, where a key or an input gives a placeholder.
        if (!name)
            return {};
        // st is a number here and only 1 reads as on; 2 reads as off, just like 0.
        return *name + u' ' + switchStateWord(c->st == 1, isTrigger, language) + u' ' + ksTimeString(*c, language);
    }
    if (const auto *c = dynamic_cast<const SecurityCondition *>(&condition))
        return securityLine(building, c->id, c->mode, language);
    if (dynamic_cast<const RemoteCondition *>(&condition))
        return word("programDescRemoteKeyPressed", language);
    if (const auto *c = dynamic_cast<const ThermostatCondition *>(&condition))
        return thermostatLine(*c, language);
    if (const auto *c = dynamic_cast<const LuxCondition *>(&condition))
        return luxLine(*c, isTrigger, building, language);
    if (const auto *c = dynamic_cast<const MultiMeterCondition *>(&condition))
        return multiMeterLine(*c, building, language);
    if (const auto *c = dynamic_cast<const FireDetectorCondition *>(&condition))
        return fireDetectorLine(*c, building, language);
    return word("programDescUnknown", language);
}

// Tells the classes apart as conditionString does but needs no building, since the class alone
// settles the icon; only a thermostat condition also looks at its type.
ImagesList conditionIcon(const SmartScenarioCondition &condition)
{
    if (dynamic_cast<const TimeCondition *>(&condition))
        return ImagesList::Clock;
    if (dynamic_cast<const SensorCondition *>(&condition))
        return ImagesList::MotionOn;
    if (dynamic_cast<const KeyCondition *>(&condition))
        return ImagesList::Key;
    if (dynamic_cast<const SecurityCondition *>(&condition))
        return ImagesList::RedShield;
    if (dynamic_cast<const ItemCondition *>(&condition))
        return ImagesList::LampOff;
    if (dynamic_cast<const RemoteCondition *>(&condition))
        return ImagesList::UniversalRemote;
    if (dynamic_cast<const InputCondition *>(&condition))
        return ImagesList::Input;
    if (dynamic_cast<const ThermostatCondition *>(&condition))
        return condition.type == ThermostatCondition::Temperature ? ImagesList::Temperature : ImagesList::Humidity;
    if (dynamic_cast<const LuxCondition *>(&condition))
        return ImagesList::LuxMeterIcon;
    if (dynamic_cast<const MultiMeterCondition *>(&condition))
        return ImagesList::MultiMeter;
    if (dynamic_cast<const FireDetectorCondition *>(&condition))
        return ImagesList::FireDetector;
    return ImagesList::Question;
}

QString thenString(const Then &then, const Building &building, Language language)
{
    if (const auto *t = dynamic_cast<const ThenScenario *>(&then))
        return sceneLine(*t, building, language);
    // Both values go into one arg call, so a sequence such as %2 inside the message is not
    // replaced by the user's name.
    if (const auto *t = dynamic_cast<const ThenSms *>(&then))
        return word("programDescSendSms", language).arg(t->message, userName(building, t->id));
    // Same helper as for the alarm condition, so an action and a condition with the same mode read
    // alike.
    if (const auto *t = dynamic_cast<const ThenSecurity *>(&then))
        return securityLine(building, t->id, t->mode, language);
    if (const auto *t = dynamic_cast<const ThenItems *>(&then))
        return itemsLine(*t, building, language);
    if (const auto *t = dynamic_cast<const ThenCall *>(&then))
        return word("programDescCallWith", language).arg(userName(building, t->id));
    // The volume step is a music step: ask for it first.
    if (const auto *t = dynamic_cast<const ThenVolume *>(&then))
        return word("programDescSetVolumeIn", language).arg(musicPlayerTitle(building, t->music.id));
    // Only play state 2 is worded as playing; all others get the stop text.
    if (const auto *t = dynamic_cast<const ThenMusic *>(&then))
        return word(t->music.playState == 2 ? "programDescPlayOn" : "programDescStopOn", language)
            .arg(musicPlayerTitle(building, t->music.id));
    if (const auto *t = dynamic_cast<const ThenRemote *>(&then))
        return remoteLine(*t, language);
    return word("programDescUnknown", language);
}

QString delayString(const Then &then, Language language)
{
    // Zero means no delay and gives an empty text instead of a phrase about zero time.
    if (then.delay == 0)
        return {};
    return word("programDescAfterDelay", language).arg(duration(then.delay, language));
}

ImagesList thenIcon(const Then &then)
{
    if (dynamic_cast<const ThenScenario *>(&then))
        return ImagesList::Scenario;
    if (dynamic_cast<const ThenSms *>(&then))
        return ImagesList::Sms;
    if (dynamic_cast<const ThenSecurity *>(&then))
        return ImagesList::RedShield;
    if (dynamic_cast<const ThenItems *>(&then))
        return ImagesList::LampOff;
    if (dynamic_cast<const ThenCall *>(&then))
        return ImagesList::Call;
    // Has to stay above ThenMusic, as in thenString: a volume step would match that class too and
    // get the music icon.
    if (dynamic_cast<const ThenVolume *>(&then))
        return ImagesList::AmplifireOn;
    if (dynamic_cast<const ThenMusic *>(&then))
        return ImagesList::Music;
    if (dynamic_cast<const ThenRemote *>(&then))
        return ImagesList::UniversalRemote;
    return ImagesList::Question;
}

// The numbers are those of SmartScenario::Active; 0 and any unknown state read as inactive.
QString statusString(int active, Language language)
{
    switch (active) {
    case 1: return word("programDescStateReady", language);
    case 2: return word("programDescStateJustRun", language);
    case 3: return word("programDescStateNotToday", language);
    default: return word("programDescStateInactive", language);
    }
}

QString repeatInDayString(const Repeat &repeat, Language language)
{
    switch (repeat.mode) {
    case Repeat::Once: return word("programDescRunOncePerDay", language);
    case Repeat::AfterTimeout:
        // Widened before multiplying: thirty days are 2592000 seconds, and a thousand times that
        // no longer fits a signed 32-bit number.
        return word("programDescSinceLastRun", language).arg(duration(qint64(repeat.timeout) * 1000, language));
    case Repeat::Always: return word("programDescRunWhenever", language);
    case Repeat::EveryInterval:
        return word("programDescRunEvery", language).arg(duration(qint64(repeat.interval) * 1000, language));
    default: return word("programDescUnknown", language);
    }
}

// Week days come back as data for a strip of days, the other types as text in a view that keeps
// its default kind. The year matters only for the date list.
RepeatCustomView repeatCustomView(const Repeat &repeat, int year, Language language)
{
    RepeatCustomView view;
    switch (repeat.repeatType) {
    case ScenarioRepeatType::NoRepeat: view.text = word("programDescNoDailyRepeat", language); break;
    // The number shown is one less than the stored count: 3 puts 2 into the text, while 1 has the
    // daily wording of its own.
    case ScenarioRepeatType::Daily:
        // A count below one leaves no day to run on; no "Every -1 days".
        view.text = repeat.everySomeDays == 1  ? word("programDescDaily", language)
                    : repeat.everySomeDays < 1 ? word("programDescUnknown", language)
                                               : word("programDescEveryDays", language).arg(qint64(repeat.everySomeDays) - 1);
        break;
    case ScenarioRepeatType::WeekDays:
        view.kind = RepeatCustomView::WeekStrip;
        view.days = repeat.days;
        break;
    case ScenarioRepeatType::DateList: {
        QString dates;
        // Starting point for entries that dateOfListDay gives no valid date for. Day 1 is 1
        // January itself, hence the minus one below: 366 counted from 2023 adds 365 days and gives
        // 1 January 2024.
        const QDate first(year, 1, 1);
        for (int day : repeat.dateList) {
            QDate date = Repeat::dateOfListDay(year, day);
            // An entry past either end of the year still counts days from its 1 January.
            if (!date.isValid() && first.isValid())
                date = first.addDays(qint64(day) - 1);
            // A date without text still gets its row, so the list shows as many rows as dateList
            // has entries.
            const QString dayAndMonth = PersianCalendar::dayMonthText(date);
            dates += QStringLiteral("\n \t\t  ")
                     + (dayAndMonth.isEmpty() ? word("programDescUnknown", language) : dayAndMonth);
        }
        view.text = word("programDescRunOnDates", language).arg(dates);
        break;
    }
    }
    return view;
}

QString repeatTypeText(ScenarioRepeatType type, Language language)
{
    switch (type) {
    case ScenarioRepeatType::NoRepeat: return word("programDescNoRepeat", language);
    case ScenarioRepeatType::Daily: return word("programDescDaily", language);
    case ScenarioRepeatType::WeekDays: return word("programDescWeekDays", language);
    case ScenarioRepeatType::DateList: return word("programDescSelectDate", language);
    }
    // Reached only when type holds a number outside the four names, which a cast to the enum can
    // produce.
    return word("programDescUnknown", language);
}

QString repeatTypeName(ScenarioRepeatType type)
{
    // Stays empty for a value outside the enum, and the result is then the bare prefix.
    const char *name = "";
    switch (type) {
    case ScenarioRepeatType::NoRepeat: name = "NoRepeat"; break;
    case ScenarioRepeatType::Daily: name = "Daily"; break;
    case ScenarioRepeatType::WeekDays: name = "WeekDays"; break;
    case ScenarioRepeatType::DateList: name = "DateList"; break;
    }
    return QStringLiteral("ScenarioRepeatType.") + QLatin1String(name);
}

} // namespace ProgramTexts
