// The words that show a program: every kind of trigger, condition and action,
// delays, run states and repetition, in Persian, English and Arabic, with
// the fallbacks for what the building no longer has or the board sends out
// of range.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/persian_calendar.h"
#include "models/building.h"
#include "models/communications/commands/telegrams/remote_telegrams.h"
#include "models/item.h"
#include "models/item_type.h"
#include "models/items/multi_meter/multi_meter.h"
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
#include "models/scenario/smart_scenario.h"
#include "models/user.h"

#include <QFile>
#include <QTest>

using ConditionPtr = std::shared_ptr<SmartScenarioCondition>;
using ThenPtr = std::shared_ptr<Then>;
// Registers the types with Qt's meta-type system, so that they can be test columns or travel
// inside a QVariant. It has to stand outside the namespace below and before the first use.
Q_DECLARE_METATYPE(ConditionPtr)
Q_DECLARE_METATYPE(ThenPtr)
Q_DECLARE_METATYPE(Repeat)
Q_DECLARE_METATYPE(Language)

namespace {

// Item ids of the test building.
enum : int {
    // Ids are fixed so that a row can name an item before the building exists. kGone is given to
    // no item and no user, which makes it the way to reach the fallback texts.
    kHall = 1, kLamp = 2, kFan = 3, kMeter = 4, kKitchen = 5, kAlarm = 6, kPlayer = 7, kLux = 8,
    kDoorInput = 9, kSensorA = 11, kSensorB = 12, kSensorC = 13, kGone = 99,
};
// A user id, looked up in the building's users and not among its items.
enum : int { kAli = 21 };

// The building shares ownership of the item; the returned pointer lets the caller set more on it,
// such as the player's title.
std::shared_ptr<Item> addItem(Building &b, int id, const QString &name, ItemTypes kind)
{
    auto item = std::make_shared<Item>();
    item->id = id;
    item->setName(name);
    item->setKind(kind);
    b.items.push_back(item);
    return item;
}

// Builds the home that the text rows refer to. Names are short and distinct so that an expected
// line shows which item it came from. Each call makes a separate building, so a test that changes
// one can take its own.
std::shared_ptr<Building> makeBuilding()
{
    auto b = std::make_shared<Building>();
    addItem(*b, kHall, QStringLiteral("Hall"), ItemTypes::SW_LIGHT);
    addItem(*b, kLamp, QStringLiteral("Lamp"), ItemTypes::SW_LIGHT);
    addItem(*b, kFan, QStringLiteral("Fan"), ItemTypes::SW_LIGHT);
    // Only a starting point for the meter, which takes its id and name from it. The meter in the
    // list is a separate object and outlives this one.
    Item plainMeter;
    plainMeter.id = kMeter;
    plainMeter.setName(QStringLiteral("M"));
    auto meter = std::make_shared<MultiMeter>(&plainMeter);
    meter->setKind(ItemTypes::MultiMeter);
    meter->type = 1; // voltage
    b->items.push_back(meter);
    addItem(*b, kKitchen, QStringLiteral("Kitchen"), ItemTypes::SW_LIGHT);
    addItem(*b, kAlarm, QStringLiteral("Alarm"), ItemTypes::Security);
    // The title differs from the name on purpose: the music and volume lines show "Salon", not
    // "Player".
    addItem(*b, kPlayer, QStringLiteral("Player"), ItemTypes::MUSIC_PLAYER)->setTitle(QStringLiteral("Salon"));
    addItem(*b, kLux, QStringLiteral("Yard"), ItemTypes::SW_LIGHT);
    addItem(*b, kDoorInput, QStringLiteral("Door"), ItemTypes::Input);
    addItem(*b, kSensorA, QStringLiteral("A"), ItemTypes::PIR_SENSOR);
    addItem(*b, kSensorB, QStringLiteral("B"), ItemTypes::PIR_SENSOR);
    addItem(*b, kSensorC, QStringLiteral("C"), ItemTypes::PIR_SENSOR);
    auto ali = std::make_shared<User>();
    ali->id = kAli;
    ali->name = QStringLiteral("Ali");
    b->users.push_back(ali);
    // A search for a user that does not exist runs past this row, so the lookup has to cope with
    // null.
    b->users.push_back(nullptr); // a null row stays in the list
    // Scenario ids are strings, and the actions that start a scenario carry the same string.
    b->scenarios.push_back(Scenario::fromJson(Json{{"id", "1700000000"}, {"name", "Night"}}));
    b->scenarios.push_back(Scenario::fromJson(Json{{"id", "1700000100"}, {"name", "Morning"}}));
    return b;
}

// The condition helpers mostly return the base pointer, which is the exact type the rows store. A
// ksTime of 0 means no hold time, and the sentence then has no closing clause about it.
ConditionPtr key(int id, bool st, int ksTime = 0)
{
    auto c = std::make_shared<KeyCondition>();
    c->id = id;
    c->st = st;
    c->ksTime = ksTime;
    return c;
}

ConditionPtr input(int id, bool st)
{
    auto c = std::make_shared<InputCondition>();
    c->id = id;
    c->st = st;
    return c;
}

// Unlike a key's state, this one is a number, so rows can pass values other than 0 and 1.
ConditionPtr item(int id, int st, int ksTime = 0)
{
    auto c = std::make_shared<ItemCondition>();
    c->id = id;
    c->st = st;
    c->ksTime = ksTime;
    return c;
}

ConditionPtr lux(int id, bool biggerThan, int value)
{
    auto c = std::make_shared<LuxCondition>();
    c->id = id;
    c->biggerThan = biggerThan;
    c->lux = value;
    return c;
}

// The second value shows up for compare 2 (between); the rows for less than pass 0 for it.
ConditionPtr meter(int id, int compare, double v1, double v2)
{
    auto c = std::make_shared<MultiMeterCondition>();
    c->id = id;
    c->compare = compare;
    c->value1 = v1;
    c->value2 = v2;
    return c;
}

ConditionPtr thermostat(int type, int compare, double a, double b, int ksTime = 0)
{
    auto c = std::make_shared<ThermostatCondition>();
    c->type = type;
    c->compare = compare;
    // Temperature and humidity have separate fields, and the type decides which pair is filled.
    // The other pair keeps its defaults.
    if (type == ThermostatCondition::Temperature) {
        c->temp1 = a;
        c->temp2 = b;
    } else {
        c->hum1 = a;
        c->hum2 = b;
    }
    c->ksTime = ksTime;
    return c;
}

// Sets the first point alone. The range flag is left at its default, so the text is a single time.
ConditionPtr clockAt(int minute)
{
    auto c = std::make_shared<TimeCondition>();
    c->type1 = TimeCondition::ClockTime;
    c->min1 = minute;
    return c;
}

// Returns the concrete type, because callers also set the language of the special names on it or
// pass it on as a TimeCondition.
std::shared_ptr<TimeCondition> specialRange(int sp1, int min1, int sp2, int min2)
{
    auto c = std::make_shared<TimeCondition>();
    c->between = true;
    c->type1 = c->type2 = TimeCondition::SpecialTime;
    c->sp1 = sp1;
    c->min1 = min1;
    c->sp2 = sp2;
    c->min2 = min2;
    return c;
}

// Type 3 is presence and type 4 absence. The order of the ids is the order in the sentence.
ConditionPtr sensors(int type, std::vector<int> ids)
{
    auto c = std::make_shared<SensorCondition>();
    c->type = type;
    for (int id : ids)
        c->sensors.push_back({id});
    return c;
}

ConditionPtr fire(int id)
{
    auto c = std::make_shared<FireDetectorCondition>();
    c->id = id;
    return c;
}

ConditionPtr security(int id, int mode)
{
    auto c = std::make_shared<SecurityCondition>();
    c->id = id;
    c->mode = mode;
    return c;
}

// The delay is in milliseconds, so 90000 reads as 1 minute and 30 seconds.
ThenPtr items(std::vector<ThenItem> entries, int delay = 0)
{
    auto t = std::make_shared<ThenItems>();
    t->items = std::move(entries);
    t->delay = delay;
    return t;
}

ThenPtr call(int user)
{
    auto t = std::make_shared<ThenCall>();
    t->id = user;
    return t;
}

ThenPtr sms(int user, const QString &message)
{
    auto t = std::make_shared<ThenSms>();
    t->id = user;
    t->message = message;
    return t;
}

ThenPtr scene(const QString &id)
{
    auto t = std::make_shared<ThenScenario>();
    t->id = id;
    return t;
}

// Without a duration the key is left out of the command's map altogether, which is a different
// case from a duration of 0.
ThenPtr remote(std::optional<int> duration)
{
    auto t = std::make_shared<ThenRemote>();
    t->remoteName = QStringLiteral("TV");
    t->remoteButtonName = QStringLiteral("Power");
    Json map = Json::object();
    map["id"] = 30;
    if (duration)
        map["duration"] = *duration;
    t->command = std::make_shared<const SEND_IR_KEY_CODE>(30, map, TelegramCommandTypes::SEND_IR_KEY_CODE_COMMAND);
    return t;
}

// The rows use play state 2 for playing and 0 for stopping.
ThenPtr music(int player, int playState)
{
    auto t = std::make_shared<ThenMusic>();
    t->music.id = player;
    t->music.playState = playState;
    return t;
}

ThenPtr volume(int player)
{
    auto t = std::make_shared<ThenVolume>();
    t->music.id = player;
    return t;
}

ThenPtr securityAction(int id, int mode)
{
    auto t = std::make_shared<ThenSecurity>();
    t->id = id;
    t->mode = mode;
    return t;
}

// Timeout and interval are in seconds, unlike the milliseconds of delays and hold times: 3600 is
// one hour and 90 is 1 minute and 30 seconds.
Repeat inDay(int mode, int timeout = 0, int interval = 0)
{
    Repeat r;
    r.mode = mode;
    r.timeout = timeout;
    r.interval = interval;
    return r;
}

// Counts from one run day to the next: 1 is daily, and 3 leaves two days in between.
Repeat daily(int everySomeDays)
{
    Repeat r;
    r.repeatType = ScenarioRepeatType::Daily;
    r.everySomeDays = everySomeDays;
    return r;
}

// The numbers are days of the year, with 1 for 1 January.
Repeat dates(std::vector<int> list)
{
    Repeat r;
    r.repeatType = ScenarioRepeatType::DateList;
    r.dateList = std::move(list);
    return r;
}

// A file that cannot be opened or parsed gives an empty value instead of an error, so a caller has
// to check what it got.
Json readJsonFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return json::parse(file.readAll().toStdString()).value_or(Json());
}

constexpr Language fa = Language::fa;
constexpr Language en = Language::en;
constexpr Language ar = Language::ar;

// 1 January 2024 is 11 Dey 1402; its 80th day, 20 March, is 1 Farvardin 1403.
constexpr int kYear = 2024;

} // namespace

class TestProgramTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the tests. The rows share this building and do not change it.
    void initTestCase() { m_building = makeBuilding(); }

    // Each line as the editor shows it, every blank counted.
    void lines_data()
    {
        // The part chooses which ProgramTexts function the row goes through, and the record holds
        // whatever that function takes: a condition, an action, a repeat or a plain number.
        QTest::addColumn<QString>("part");
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("expected");
        // Taking the parameter as ConditionPtr matters: a pointer to a derived condition is
        // converted before it enters the QVariant. Stored under its own type, it would not come
        // back as a ConditionPtr in lines().
        const auto cond = [](const char *name, const char *part, ConditionPtr c, Language l, const QString &text) {
            QTest::newRow(name) << QString::fromLatin1(part) << QVariant::fromValue(c) << l << text;
        };
        // Converts to the base pointer for the same reason as above, here for actions.
        const auto then = [](const char *name, const char *part, ThenPtr t, Language l, const QString &text) {
            QTest::newRow(name) << QString::fromLatin1(part) << QVariant::fromValue(t) << l << text;
        };
        const auto rep = [](const char *name, const char *part, Repeat r, Language l, const QString &text) {
            QTest::newRow(name) << QString::fromLatin1(part) << QVariant::fromValue(r) << l << text;
        };
        const auto status = [](const char *name, int active, Language l, const QString &text) {
            QTest::newRow(name) << QStringLiteral("status") << QVariant(active) << l << text;
        };

        // Keys: two blanks in front, one after; a trigger is a change, a condition a state.
        cond("key trigger en", "trigger", key(kHall, true), en, "  Hall be On ");
        cond("key trigger fa", "trigger", key(kHall, true), fa, "  Hall وصل شد ");
        cond("key condition fa", "condition", key(kHall, true), fa, "  Hall وصل باشد ");
        cond("key condition en", "condition", key(kHall, true), en, "  Hall be On ");
        cond("key off condition ar", "condition", key(kHall, false), ar, "  Hall يكون خارجًا ");
        // A trigger in Arabic uses the English words, although the condition in the row above has
        // Arabic ones.
        cond("key off trigger ar", "trigger", key(kHall, false), ar, "  Hall be Off ");
        // 90000 ms is split into 1 minute and 30 seconds. The English clause ends with a blank,
        // while the Persian one has two blanks before its last words and none at the end.
        cond("key held en", "condition", key(kHall, true, 90000), en,
             "  Hall be On and will not change status within 1 Minute and 30 Second ");
        cond("key held fa", "condition", key(kHall, true, 90000), fa,
             "  Hall وصل باشد و در مدت 1 دقیقه و 30 ثانیه  تغییر وضعیت ندهد");
        // A missing key replaces the whole sentence. Inputs have their own wording for this, while
        // meters and light sensors speak of an unknown item.
        cond("key gone en", "condition", key(kGone, true), en, "Unknown key");
        cond("key gone fa", "condition", key(kGone, true), fa, "کلید نامشخص");
        cond("input trigger en", "trigger", input(kDoorInput, false), en, "  Door be Off ");
        cond("input gone fa", "trigger", input(kGone, true), fa, "ورودی ناشناس");
        cond("input gone en", "trigger", input(kGone, true), en, "Unknown input");

        // Items: on only when "st" is 1; a deleted item leaves an empty line.
        cond("item on en", "condition", item(kLamp, 1), en, "Lamp be On ");
        // Any other number would not do as "on" just for being non-zero: 7 reads as off.
        cond("item st 7 is off fa", "trigger", item(kLamp, 7), fa, "Lamp قطع شد ");
        cond("item gone en", "condition", item(kGone, 1), en, "");
        cond("item gone fa", "condition", item(kGone, 1), fa, "");

        // Light sensor: the condition's English says "precent", the trigger's "percent".
        cond("lux condition en", "condition", lux(kLux, true, 40), en, "brightness of Yard be more than 40 precent ");
        cond("lux trigger en", "trigger", lux(kLux, true, 40), en, "brightness of Yard be more than 40 percent ");
        cond("lux less condition fa", "condition", lux(kLux, false, 5), fa, "روشنایی Yard کمتر از 5 درصد باشد ");
        cond("lux less trigger fa", "trigger", lux(kLux, false, 5), fa, "روشنایی Yard کمتر از 5 درصد شد ");
        cond("lux gone en", "condition", lux(kGone, true, 5), en, "Unknown item");
        cond("lux gone fa", "condition", lux(kGone, true, 5), fa, "آیتم شناسایی نشد");

        // Meters: the unit runs into the number.
        cond("meter between en", "condition", meter(kMeter, 2, 10, 20.5), en,
             "Voltage of M between 10.00 and 20.50volt ");
        cond("meter between fa", "condition", meter(kMeter, 2, 10, 20.5), fa, "ولتاژ M بین 10.00 و 20.50ولت ");
        cond("meter less en", "condition", meter(kMeter, 0, 220, 0), en, "Voltage of M less than 220.00volt ");
        // An unknown comparison drops the number along with the comparing words and leaves the
        // unit standing alone.
        cond("meter unknown compare en", "condition", meter(kMeter, 9, 220, 0), en, "Voltage of M volt ");
        // The lamp exists but is no meter, and the text is the same as for an item that is gone.
        cond("meter not a meter en", "condition", meter(kLamp, 0, 1, 0), en, "Unknown item");
        cond("meter gone fa", "condition", meter(kGone, 0, 1, 0), fa, "آیتم شناسایی نشد");

        // Thermostats name no item.
        cond("humidity equal en", "condition", thermostat(11, 0, 40, 0), en, " humidity equal to 40.0 percent ");
        cond("humidity equal fa", "condition", thermostat(11, 0, 40, 0), fa, " رطوبت برابر با 40.0 درصد ");
        // Temperatures have one decimal, rounded, so 25.26 shows as 25.3. The hold time of 60000
        // ms adds the closing clause.
        cond("temperature between en", "condition", thermostat(10, 3, 20, 25.26, 60000), en,
             " temperature between 20.0 degree and 25.3 degree and will not change status within 1 Minute ");
        // Here the number stays although the comparison is unknown. The missing words leave two
        // blanks in a row, unlike the meter, which loses its number.
        cond("temperature unknown compare en", "condition", thermostat(10, 8, 20, 0), en, " temperature  20.0 degree ");

        // Time: hour first on screen (the clock table below holds the rest).
        cond("clock en", "trigger", clockAt(480), en, " 8 : 00");
        // The right-to-left form starts with the mark U+200F, puts the minute first and does not
        // pad it: 8:00 ends in "0 : 8", where English has "8 : 00".
        cond("clock fa", "trigger", clockAt(480), fa, " \u200F0 : 8");
        cond("clock 7:05 en", "trigger", clockAt(425), en, " 7 : 05");
        // An offset of zero gives a text that begins with a blank of its own, which is why two
        // blanks follow "from". -30 loses its sign and becomes "30 Minute before".
        cond("special range en", "trigger", specialRange(1, 0, 3, -30), en,
             " from  during Sunrise to 30 Minute before Sunset");
        cond("special range fa", "trigger", specialRange(1, 0, 3, -30), fa,
             " از  هنگام طلوع آفتاب تا 30 دقیقه قبل از غروب آفتاب");
        // In Arabic the unit and the word for "after" are translated, while "from", "to", "during"
        // and the names of the special times stay English.
        cond("special after ar", "trigger", specialRange(5, 15, 0, 0), ar,
             " from 15 دقيقة بعد Midnight to  during Fajr Azan");
        // 6 lies just past the last special time and -1 just before the first. Both become
        // "unknown time" and the offset is still shown.
        cond("special out of range en", "trigger", specialRange(6, 0, -1, 10), en,
             " from  during unknown time to 10 Minute After unknown time");
        cond("special out of range fa", "trigger", specialRange(42, 0, 0, 0), fa,
             " از  هنگام زمان نامشخص تا  هنگام اذان صبح");
        {
            // Named in Persian when made; the interface then turned English.
            auto c = specialRange(1, 0, 3, -30);
            // The names of the special times follow this field, while the words around them follow
            // the language passed in.
            c->specialTimeLanguage = fa;
            cond("special names kept fa en", "trigger", c, en, " from  during طلوع آفتاب to 30 Minute before غروب آفتاب");
        }

        // Motion sensors.
        cond("sensors en", "condition", sensors(3, {kSensorA, kSensorB, kSensorC}), en,
             "Detect presence in A and B and C ");
        cond("sensors fa", "condition", sensors(3, {kSensorA, kSensorB, kSensorC}), fa,
             "تشخیص حضور در A و B و C ");
        // With no sensors the opening words stand alone, including their closing blank.
        cond("sensors empty en", "condition", sensors(3, {}), en, "Detect presence in ");
        cond("sensors empty fa", "condition", sensors(3, {}), fa, "تشخیص حضور در ");
        cond("absence one en", "condition", sensors(4, {kSensorB}), en, "Detect absence in B ");
        // The list ends at the first sensor that is missing. The joining "and" is already written
        // by then, and the third sensor does not appear although it exists.
        cond("sensor gone en", "condition", sensors(3, {kSensorA, kGone, kSensorC}), en, "Detect presence in A and ");
        // An item that is no motion sensor ends the list just as a missing one does.
        cond("not a sensor en", "condition", sensors(3, {kLamp}), en, "Detect presence in ");

        // Fire detector: Persian in every language; its gap follows the language.
        cond("fire en", "condition", fire(kKitchen), en, "تشخیص حریق در Kitchen");
        cond("fire fa", "condition", fire(kKitchen), fa, "تشخیص حریق در Kitchen");
        cond("fire gone en", "condition", fire(kGone), en, "Unknown item");

        // The line depends on nothing but the language, so an empty record is enough.
        cond("remote en", "trigger", std::make_shared<RemoteCondition>(), en, "remote key pressed");
        cond("remote fa", "trigger", std::make_shared<RemoteCondition>(), fa, "دکمه ریموت فشرده شد");

        // Alarm panel: name and mode run together.
        cond("security arm en", "condition", security(kAlarm, 1), en, "Alarmbe activated");
        cond("security disarm ar", "condition", security(kAlarm, 2), ar, "Alarmيكون خارجًا");
        // Modes 1 and 2 have their own wording. 0 reads as sounding the alarm, as 3 does in the
        // action row further down.
        cond("security other fa", "condition", security(kAlarm, 0), fa, "Alarmآژیر بکشد");
        cond("security gone en", "condition", security(kGone, 1), en, "Unknown item");
        cond("security not a panel en", "condition", security(kLamp, 1), en, "Unknown item");

        // A kind this client does not know.
        cond("unknown condition en", "condition",
             std::make_shared<UnknownCondition>(Json{{"type", 77}, {"x", 1}}), en, "Unknown");
        cond("unknown condition fa", "condition",
             std::make_shared<UnknownCondition>(Json{{"type", 77}, {"x", 1}}), fa, "نامشخص");

        // Actions.
        then("items en", "action", items({{kLamp, 1}, {kFan, 0}}), en, " Lamp be On \n Fan be off");
        then("items fa", "action", items({{kLamp, 1}, {kFan, 0}}), fa, " Lamp وصل شود \n Fan قطع شود");
        then("items toggle en", "action", items({{kLamp, 2}}), en, " Lamp toggle status");
        then("items empty en", "action", items({}), en, "");
        // As with the sensors, the first missing item ends the list: the separator stays and the
        // fan, which exists, is left out.
        then("items gone en", "action", items({{kLamp, 1}, {kGone, 0}, {kFan, 0}}), en, " Lamp be On \n");
        // A missing user leaves a gap in the sentence instead of replacing it with an "unknown"
        // text.
        then("call gone en", "action", call(kGone), en, "Call with ");
        then("call gone fa", "action", call(kGone), fa, "با  تماس گرفته شود");
        then("call fa", "action", call(kAli), fa, "با Ali تماس گرفته شود");
        // The message contains a placeholder of its own. Filling in the user's name after the
        // message in a second pass would put "Ali" inside the message, so this row demands that
        // "%1" comes through untouched.
        then("sms en", "action", sms(kAli, QStringLiteral("hi %1")), en, "send hi %1 message to Ali");
        then("sms fa", "action", sms(kAli, QStringLiteral("سلام")), fa, "پیام سلام به Ali فرستاده شود");
        then("scene by number en", "action", scene(QStringLiteral("1700000000")), en, "scenario Night be executed");
        then("scene by text fa", "action", scene(QStringLiteral("1700000100")), fa, "سناریو Morning اجرا شود");
        // No scenario has the id "5", and the whole sentence is replaced.
        then("scene gone en", "action", scene(QStringLiteral("5")), en, "scenario not found");
        then("scene gone fa", "action", scene(QStringLiteral("5")), fa, "سناریو یافت نشد");
        // 500 counts as short and 3000 as long. A command without a duration, tested below, counts
        // as short too.
        then("remote short en", "action", remote(500), en, "button Power from TV pressed for short time");
        then("remote short fa", "action", remote(500), fa, "دکمه Power از TV برای مدت کوتاه فشرده شود");
        then("remote long en", "action", remote(3000), en, "button Power from TV pressed for long time");
        then("remote long fa", "action", remote(3000), fa, "دکمه Power از TV برای مدت طولانی فشرده شود");
        then("remote no duration en", "action", remote(std::nullopt), en, "button Power from TV pressed for short time");
        then("music play en", "action", music(kPlayer, 2), en, "Play song on Salon");
        then("music stop fa", "action", music(kPlayer, 0), fa, "توقف صوت در Salon");
        // As with a missing user, only the name is left out and the sentence keeps its last blank.
        then("music gone en", "action", music(kGone, 2), en, "Play song on ");
        then("volume en", "action", volume(kPlayer), en, "Set Volume in Salon");
        then("volume gone fa", "action", volume(kGone), fa, "تنظیم صدا در ");
        then("security action en", "action", securityAction(kAlarm, 3), en, "Alarmsound the alarm");
        then("security action gone fa", "action", securityAction(kGone, 1), fa, "آیتم شناسایی نشد");
        then("unknown action en", "action", std::make_shared<UnknownThen>(Json{{"type", 99}, {"x", 1}}), en,
             "Unknown");

        // Delays in front of an action.
        then("no delay en", "delay", items({{kLamp, 1}}, 0), en, "");
        // The text ends in two blanks. An item list starts with one more, so the two joined
        // together show three, as in the demo home's "After 2 Second   Kitchen dimmer".
        then("delay 90 s en", "delay", items({{kLamp, 1}}, 90000), en, "After 1 Minute and 30 Second  ");
        then("delay 90 s fa", "delay", items({{kLamp, 1}}, 90000), fa, "بعد از 1 دقیقه و 30 ثانیه  ");
        then("delay 90 s ar", "delay", items({{kLamp, 1}}, 90000), ar, "بعد 1 دقيقة و 30 ثانية  ");

        // Run states: anything the board adds later is inactive.
        status("inactive en", 0, en, "Program is inactive");
        // 0 to 3 have a meaning: inactive, ready, just run and not today. 5 lies outside them and
        // reads like 0.
        status("active 5 en", 5, en, "Program is inactive");
        status("inactive fa", 0, fa, "برنامه غیر فعال می باشد");
        status("active 5 fa", 5, fa, "برنامه غیر فعال می باشد");
        status("ready fa", 1, fa, "برنامه آماده اجرا می باشد");
        status("just run ar", 2, ar, "تم تشغيل البرنامج للتو ويمكن تشغيله مرة أخرى بعد الوقت المحدد");
        status("not today en", 3, en, "Program will not run according to today's schedule");

        // Repetition within a day.
        rep("once en", "inDay", inDay(0), en, "Run only 1 time per day");
        // The timeout of 3600 is in seconds.
        rep("after timeout en", "inDay", inDay(1, 3600), en, "It has been since the last execution 1 Hour ");
        rep("after timeout fa", "inDay", inDay(1, 3600), fa, "از آخرین اجرا حداقل 1 ساعت  گذشته باشد");
        rep("always fa", "inDay", inDay(2), fa, "در شبانه روز هربار شرایط برآورده شد اجرا شود");
        // The third argument is the interval, so the timeout has to be passed as 0 to reach it.
        rep("interval en", "inDay", inDay(3, 0, 90), en, "Run as 1 Minute and 30 Second  in between");
        rep("unknown mode ar", "inDay", inDay(9), ar, "مجهول");

        // Repetition over days.
        rep("no repeat en", "days", Repeat(), en, "No daily repeat");
        rep("daily ar", "days", daily(1), ar, "يوميًا");
        // The text names the days in between, one less than the stored number: 3 gives 2. 1 has
        // its own word, and 0 or less is unknown.
        rep("every 2 days fa", "days", daily(3), fa, "2 روز در میان");
        rep("every 2 days en", "days", daily(3), en, "Every 2 days");
        rep("every 2 days ar", "days", daily(3), ar, "كل 2 من الأيام");
        rep("every 0 days en", "days", daily(0), en, "Unknown");
        rep("every -4 days fa", "days", daily(-4), fa, "نامشخص");
        // Day 80 of 2024 is 20 March, as 31 + 29 + 20 = 80. The month names stay Persian in the
        // English row below, and Persian alone adds closing words after the list.
        rep("dates fa", "days", dates({1, 80}), fa, "در روزهای \n \t\t  11 دی\n \t\t  01 فروردین اجرا شود");
        rep("dates en", "days", dates({1, 80}), en, "run on \n \t\t  11 دی\n \t\t  01 فروردین");
        // Past either end of the year: the days still count from its 1 January.
        rep("dates past the year en", "days", dates({0, 367}), en, "run on \n \t\t  10 دی\n \t\t  12 دی");
    }

    void lines()
    {
        QFETCH(QString, part);
        QFETCH(QVariant, record);
        QFETCH(Language, language);
        QFETCH(QString, expected);
        const Building &b = *m_building;
        // Triggers and conditions share one function and differ by a flag. A part that none of the
        // branches names ends up in the last one, which is meant for "days".
        QString actual;
        if (part == QLatin1String("trigger") || part == QLatin1String("condition"))
            actual = ProgramTexts::conditionString(*record.value<ConditionPtr>(), part == QLatin1String("trigger"), b,
                                                   language);
        else if (part == QLatin1String("action"))
            actual = ProgramTexts::thenString(*record.value<ThenPtr>(), b, language);
        else if (part == QLatin1String("delay"))
            actual = ProgramTexts::delayString(*record.value<ThenPtr>(), language);
        else if (part == QLatin1String("status"))
            actual = ProgramTexts::statusString(record.toInt(), language);
        else if (part == QLatin1String("inDay"))
            actual = ProgramTexts::repeatInDayString(record.value<Repeat>(), language);
        else {
            // The year is fixed, so the dates in the expected texts do not depend on the day the
            // test runs.
            const ProgramTexts::RepeatCustomView view =
                ProgramTexts::repeatCustomView(record.value<Repeat>(), kYear, language);
            // Checked before the text, because a view of the week strip kind has an empty text and
            // would fail with a less telling message.
            QCOMPARE(view.kind, ProgramTexts::RepeatCustomView::Text);
            actual = view.text;
        }
        QCOMPARE(actual, expected);
    }

    // A renamed item shows its new name on the next call.
    // A clock time reads hour first on screen in every language: English
    // writes it so, the right-to-left languages write the minute first and
    // mark the text right-to-left, since digits alone would run left to right.
    void clockTimes_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("expected");
        const QString rlm(QChar(0x200F));
        // English pads the minute to two digits and the right-to-left form does not: 425 is 7 * 60
        // + 5, giving "7 : 05" and "5 : 7". 0 and 1439 are the first and last minute of a day.
        const struct { int minute; const char *en; const char *rtl; } rows[] = {
            {0, "0 : 00", "0 : 0"}, {425, "7 : 05", "5 : 7"}, {450, "7 : 30", "30 : 7"}, {1439, "23 : 59", "59 : 23"}};
        // Each time yields three rows. Persian and Arabic expect the same text, so they share one
        // column of the table.
        for (const auto &r : rows) {
            QTest::addRow("%d en", r.minute) << r.minute << Language::en << QString::fromLatin1(r.en);
            QTest::addRow("%d fa", r.minute) << r.minute << Language::fa << rlm + QString::fromLatin1(r.rtl);
            QTest::addRow("%d ar", r.minute) << r.minute << Language::ar << rlm + QString::fromLatin1(r.rtl);
        }
    }
    void clockTimes()
    {
        QFETCH(int, minute);
        QFETCH(Language, language);
        QFETCH(QString, expected);
        QCOMPARE(ProgramTexts::clockText(minute, language), expected);
        // clockAt returns the base pointer but always creates a TimeCondition, so the cast is
        // valid. The text of section 1, the first point, must match the bare clock text exactly.
        const auto c = std::static_pointer_cast<TimeCondition>(clockAt(minute));
        QCOMPARE(ProgramTexts::sectionString(*c, 1, language), expected);
        // Bidirectional layout puts the hour on the left: the minute is the
        // last run of a right-to-left line.
        if (language != Language::en)
            QVERIFY(expected.startsWith(QChar(0x200F)) && expected.endsWith(QString::number(minute / 60)));
    }

    // Special times keep their words; only clock points change.
    void specialTimesWithOffsets_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("expected");
        // An offset of zero starts with a blank, which the lines with an offset do not have.
        QTest::newRow("at en") << 0 << Language::en << " during Sunset";
        QTest::newRow("after en") << 15 << Language::en << "15 Minute After Sunset";
        QTest::newRow("before en") << -30 << Language::en << "30 Minute before Sunset";
        QTest::newRow("after fa") << 15 << Language::fa << "15 دقیقه بعد از غروب آفتاب";
        // The sign moves into the word for "before" and the number is shown without it.
        QTest::newRow("before fa") << -120 << Language::fa << "120 دقیقه قبل از غروب آفتاب";
    }
    void specialTimesWithOffsets()
    {
        QFETCH(int, offset);
        QFETCH(Language, language);
        QFETCH(QString, expected);
        const auto c = specialRange(3, offset, 3, offset);
        QCOMPARE(ProgramTexts::sectionString(*c, 1, language), expected);
    }

    void namesAreReadAnew()
    {
        // A building of its own, because the test renames an item and the shared one serves the
        // other rows.
        auto b = makeBuilding();
        const ConditionPtr c = key(kHall, true);
        QCOMPARE(ProgramTexts::conditionString(*c, true, *b, en), QStringLiteral("  Hall be On "));
        // The condition stores just the id, so the new name has to come from the building on the
        // second call.
        b->findItem(kHall)->setName(QStringLiteral("Porch"));
        QCOMPARE(ProgramTexts::conditionString(*c, true, *b, en), QStringLiteral("  Porch be On "));
    }

    void weekDaysShowTheStrip()
    {
        Repeat r;
        r.repeatType = ScenarioRepeatType::WeekDays;
        // A set of days packed as bits: 85 is 1010101 in binary, four days out of seven. The
        // number is passed on unchanged, and the text stays empty because the strip is drawn from
        // the bits.
        r.days = 85;
        const ProgramTexts::RepeatCustomView view = ProgramTexts::repeatCustomView(r, kYear, fa);
        QCOMPARE(view.kind, ProgramTexts::RepeatCustomView::WeekStrip);
        QCOMPARE(view.days, 85);
        QVERIFY(view.text.isEmpty());
    }

    void repeatTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        // The label follows the language, while the name is the same fixed identifier in each. The
        // numbers are cast to the enum, so their order is tested as well.
        QTest::newRow("none fa") << 0 << fa << "بدون تکرار" << "ScenarioRepeatType.NoRepeat";
        QTest::newRow("daily ar") << 1 << ar << "يوميًا" << "ScenarioRepeatType.Daily";
        QTest::newRow("week days en") << 2 << en << "Week days" << "ScenarioRepeatType.WeekDays";
        QTest::newRow("date list ar") << 3 << ar << "اختر التاريخ" << "ScenarioRepeatType.DateList";
        QTest::newRow("date list en") << 3 << en << "Select date" << "ScenarioRepeatType.DateList";
    }
    void repeatTypes()
    {
        QFETCH(int, type);
        QFETCH(Language, language);
        QFETCH(QString, label);
        QFETCH(QString, name);
        const ScenarioRepeatType t = static_cast<ScenarioRepeatType>(type);
        QCOMPARE(ProgramTexts::repeatTypeText(t, language), label);
        QCOMPARE(ProgramTexts::repeatTypeName(t), name);
    }

    void icons_data()
    {
        QTest::addColumn<QVariant>("record");
        QTest::addColumn<QString>("picture");
        // Conditions and actions share one column as a QVariant, and the test finds out which of
        // the two it holds.
        const auto row = [](const char *name, QVariant record, const char *picture) {
            QTest::newRow(name) << record << QString::fromLatin1(picture);
        };
        row("time", QVariant::fromValue(clockAt(0)), "Clock");
        // An absence condition without sensors still gets the same picture, as the icon depends on
        // the kind of record.
        row("sensors", QVariant::fromValue(sensors(4, {})), "MotionOn");
        row("key", QVariant::fromValue(key(kHall, true)), "Key");
        row("security", QVariant::fromValue(security(kAlarm, 1)), "RedShield");
        row("item", QVariant::fromValue(item(kLamp, 1)), "LampOff");
        // Wrapped by hand, because make_shared returns a pointer to the derived type and the
        // QVariant must hold a ConditionPtr.
        row("remote", QVariant::fromValue(ConditionPtr(std::make_shared<RemoteCondition>())), "UniversalRemote");
        row("input", QVariant::fromValue(input(kDoorInput, true)), "Input");
        // Temperature and humidity are one class, so the picture has to be chosen by the type
        // field.
        row("temperature", QVariant::fromValue(thermostat(10, 0, 0, 0)), "Temperature");
        row("humidity", QVariant::fromValue(thermostat(11, 0, 0, 0)), "Humidity");
        row("lux", QVariant::fromValue(lux(kLux, true, 1)), "LuxMeterIcon");
        row("meter", QVariant::fromValue(meter(kMeter, 0, 0, 0)), "MultiMeter");
        row("fire", QVariant::fromValue(fire(kKitchen)), "FireDetector");
        row("unknown condition",
            QVariant::fromValue(ConditionPtr(std::make_shared<UnknownCondition>(Json{{"type", 77}, {"x", 1}}))),
            "Question");
        row("scene", QVariant::fromValue(scene(QStringLiteral("1"))), "Scenario");
        row("sms", QVariant::fromValue(sms(kAli, QString())), "Sms");
        row("security action", QVariant::fromValue(securityAction(kAlarm, 1)), "RedShield");
        row("items", QVariant::fromValue(items({})), "LampOff");
        row("call", QVariant::fromValue(call(kAli)), "Call");
        row("music", QVariant::fromValue(music(kPlayer, 2)), "Music");
        row("remote action", QVariant::fromValue(remote(500)), "UniversalRemote");
        row("volume", QVariant::fromValue(volume(kPlayer)), "AmplifireOn");
        row("unknown action", QVariant::fromValue(ThenPtr(std::make_shared<UnknownThen>(Json{{"type", 99}, {"x", 1}}))),
            "Question");
    }
    void icons()
    {
        QFETCH(QVariant, record);
        QFETCH(QString, picture);
        // An action's pointer does not convert to a ConditionPtr, which makes this check enough to
        // pick the right function. Dereferencing a pointer fetched as the wrong type would mean
        // dereferencing null.
        const ImagesList image = record.canConvert<ConditionPtr>()
                                     ? ProgramTexts::conditionIcon(*record.value<ConditionPtr>())
                                     : ProgramTexts::thenIcon(*record.value<ThenPtr>());
        QCOMPARE(imagesListName(image), picture);
        QCOMPARE(imagePath(image), QStringLiteral("assets/images/") + picture + QStringLiteral(".png"));
    }

    void monthNames()
    {
        QCOMPARE(PersianCalendar::monthName(1), QStringLiteral("فروردین"));
        QCOMPARE(PersianCalendar::monthName(10), QStringLiteral("دی"));
        QCOMPARE(PersianCalendar::monthName(12), QStringLiteral("اسفند"));
        // Months count from 1 to 12. Numbers outside that range and an invalid date give an empty
        // text.
        QVERIFY(PersianCalendar::monthName(0).isEmpty());
        QVERIFY(PersianCalendar::monthName(13).isEmpty());
        QVERIFY(PersianCalendar::dayMonthText(QDate()).isEmpty());
        // The day is padded to two digits.
        QCOMPARE(PersianCalendar::dayMonthText(QDate(2024, 3, 20)), QStringLiteral("01 فروردین"));
    }

    // The demo home's programs, as its emulated main board lists them, read
    // against the demo account's building: every line names what it should.
    void demoHomeProgramsReadInFull()
    {
        // The path is joined from the source folder at compile time, so the test reads the data
        // from the source tree wherever it is run.
        const std::shared_ptr<User> account = User::fromJson(readJsonFile(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        std::shared_ptr<Building> home;
        for (const auto &b : account->buildings)
            if (b && b->id == 1)
                home = b;
        // Stops here when the account has no building 1, since the lines below dereference it.
        QVERIFY(home);
        std::vector<std::shared_ptr<SmartScenario>> programs;
        // A file that could not be read gives an empty value, and at() then throws instead of
        // letting the test go on with no programs.
        const Json boards = readJsonFile(QUORVEL_SOURCE_DIR "/tests/data/board_description.json");
        for (const Json &board : boards.at("boards"))
            if (board.value("buildingId", 0) == 1 && board.value("main", false) && board.contains("programs"))
                for (const Json &entry : board.at("programs"))
                    programs.push_back(SmartScenario::fromJson(entry));
        // Compared before the texts, so a program lost in reading shows up as a wrong count and
        // not as a long list of shifted lines.
        QCOMPARE(programs.size(), std::size_t(3));

        // Lines are gathered per program in a fixed order: run state, triggers, conditions,
        // actions with their delays, repetition within the day and repetition over days. The
        // expected list must follow that order, because the two are compared position by position.
        QStringList lines;
        for (const auto &p : programs) {
            lines << ProgramTexts::statusString(p->active, en);
            for (const auto &c : p->triggers)
                lines << ProgramTexts::conditionString(*c, true, *home, en);
            for (const auto &c : p->conditions)
                lines << ProgramTexts::conditionString(*c, false, *home, en);
            for (const auto &t : p->thenList)
                lines << ProgramTexts::delayString(*t, en) + ProgramTexts::thenString(*t, *home, en);
            lines << ProgramTexts::repeatInDayString(p->repeat, en);
            const ProgramTexts::RepeatCustomView days = ProgramTexts::repeatCustomView(p->repeat, kYear, en);
            // The week strip has no text of its own, so its bits are written out: "week 31" is
            // 11111 in binary, the five lowest days.
            lines << (days.kind == ProgramTexts::RepeatCustomView::WeekStrip ? QStringLiteral("week %1").arg(days.days)
                                                                             : days.text);
        }
        // One group per program. The spelling "precent" in the third shows that its light sensor
        // is read as a condition, and the clock range and hold time there use the same rules as
        // the single rows above.
        const QStringList expected{
            "Program is ready to run",
            " 7 : 00",
            " Switched light be On \n Living lamp 2 be On",
            "Run only 1 time per day",
            "week 31",

            "Program is inactive",
            "Detect presence in Presence sensor and Hall presence ",
            "send Someone is at home message to Sample Owner",
            "It has been since the last execution 10 Minute ",
            "No daily repeat",

            "Program is ready to run",
            "  Wall key be On ",
            " temperature more than 26.0 degree and will not change status within 1 Minute ",
            " from 18 : 00 to 23 : 00",
            "brightness of Lux meter be less than 30 precent ",
            "scenario Welcome be executed",
            "After 2 Second   Kitchen dimmer be On \n Fan toggle status",
            "After 5 Second  Alarm panelbe Off",
            "Run as 30 Minute  in between",
            "Daily",
        };
        QCOMPARE(lines, expected);
    }

private:
    // Filled once in initTestCase and only read after that.
    std::shared_ptr<Building> m_building;
};

// The texts need no window, so the test runs on a core application without a display.
QTEST_GUILESS_MAIN(TestProgramTexts)
#include "tst_program_texts.moc"
