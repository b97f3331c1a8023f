/*
 * Pins the exact JSON text of the telegrams sent to devices, together with the table that links
 * telegram types to their numeric codes. packets_data() builds telegrams from fixed arguments and
 * stores their text beside the expected one, so packets() has only to compare. Further cases cover
 * the lookup from code to types, the choice of how an infrared code is sent, the copying of a
 * schedule into its telegram and the test for an armed zone. Key order counts, because text is
 * compared.
 */
#include "models/communications/commands/telegrams/gsm_telegrams.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/communications/commands/telegrams/meter_telegrams.h"
#include "models/communications/commands/telegrams/remote_telegrams.h"
#include "models/communications/commands/telegrams/schedule_telegrams.h"
#include "models/communications/commands/telegrams/security_telegrams.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/communications/commands/telegrams/touch_key_telegrams.h"

#include <QTest>

namespace {
QByteArray dumpOf(const Json &j) { return QByteArray::fromStdString(json::dump(j)); }

// Adds one row for packets(). The telegram is serialised at once, so a temporary passed as t need
// not outlive the call. The operands follow the column order packet, expected.
void row(const char *name, const TelegramCommand &t, const char *expected)
{
    QTest::newRow(name) << dumpOf(t.toJson()) << QByteArray(expected);
}

// Builds a schedule step in one call. The argument order is type, minutes, sign, st, sen, key,
// which is not the order of the keys in the JSON, so compare by name when reading the rows below.
ScheduleProgram program(int type, int minutes, int sign, int st, int sen, int key)
{
    ScheduleProgram p;
    p.type = type;
    p.minutes = minutes;
    p.sign = sign;
    p.st = st;
    p.sen = sen;
    p.key = key;
    return p;
}

// Colours are 32-bit values with alpha in the top byte, then red, green and blue, so both
// constants are fully opaque.
constexpr quint32 kWhite = 0xFFFFFFFF;
constexpr quint32 kBlack = 0xFF000000;
} // namespace

// Lets the type be used in addColumn() and QFETCH(), which irPlan needs for its variant column. It
// has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(TelegramCommandTypes)

class TestTelegramCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codeTable_data();
    void codeTable();
    void codeToValues();
    void packets_data();
    void packets();
    void irPlan_data();
    void irPlan();
    void saveScheduleCopiesTheSchedule();
    void securityArming();
};

void TestTelegramCommands::codeTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    // The position in this array is the enum value: row i is tested as type i. An entry put in the
    // wrong place shifts the rows after it. The number in a RESERVED_ name is that position and
    // not the code, so RESERVED_2 sits at index 2 and has code 3.
    const struct {
        const char *name;
        int code;
    } rows[] = {
        {"TELEGRAM_NULL", 0}, {"UPDATE_OUTPUT", 2}, {"RESERVED_2", 3}, {"SET_HIGH_VOLTAGE", 3},
        {"SET_LOW_VOLTAGE", 4}, {"SET_KEY", 5}, {"FULL_STATE_REQUEST", 7}, {"RESERVED_7", 10},
        {"WAC_UPDATE_OUTPUT_WITH_TIMER", 11}, {"ITEM_SCHEDULE", 26}, {"ITEM_SAVE_SCHEDULE", 27},
        {"ITEM_DELETE_SCHEDULE", 28}, {"ITEM_SCHEDULE_GET_ALL", 29}, {"SET_SENSOR", 13},
        {"RGB_UPDATE_COLOR", 15}, {"VOLTAGE_READ_REQUEST", 17}, {"RESERVED_16", 20},
        {"RESERVED_17", 23}, {"UPDATE_OPTIONS", 1}, {"GET_PIXEL_PROGRAMS", 4},
        {"PLAY_PIXEL_PROGRAMS", 22}, {"DELETE_PIXEL_PROGRAM", 23}, {"SET_LEARN", 4},
        {"RESERVED_23", 5}, {"SECURITY_SET", 4}, {"SAVE_REMOTE", 13}, {"RESERVED_26", 23},
        {"DELETE_REMOTE", 15}, {"RESERVED_28", 25}, {"GET_REMOTES", 14}, {"RESERVED_30", 24},
        {"RESERVED_31", 17}, {"SECURITY_ENABLE_LEARN", 21}, {"GET_GSM_INFO", 4},
        {"GSM_SEND_USSD", 5}, {"RESERVED_35", 6}, {"TOUCH_KEY_UPDATE_OPTIONS", 1},
        {"TOUCH_KEY_UPDATE_SCENE", 2}, {"TOUCH_KEY_UPDATE_LONG_SCENE", 4},
        {"UR_STATE_REQUEST", 1}, {"SEND_IR_KEY_CODE_TEST", 3}, {"SEND_IR_KEY_CODE_COMMAND", 5},
        {"SEND_IR_KEY_CODE_STORE", 6}, {"SEND_REMOTES_LIST", 8},
    };
    // Ties the list to the enum's size, so a type added without a row here stops the build and
    // does not go untested.
    static_assert(std::size(rows) == kTelegramCommandTypesCount);
    for (int i = 0; i < kTelegramCommandTypesCount; ++i)
        QTest::newRow(rows[i].name) << i << QString(rows[i].name) << rows[i].code;
    // Positions outside the table map to code 0.
    QTest::newRow("outside: 44") << 44 << QString() << 0;
    // Together with 44, one past the last index, this covers both edges of the table. The name is
    // empty and the code is 0.
    QTest::newRow("outside: -1") << -1 << QString() << 0;
}

void TestTelegramCommands::codeTable()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, code);
    const auto type = static_cast<TelegramCommandTypes>(index);
    // Lookup by index and lookup by enum value have to agree, so both are compared with the same
    // number.
    QCOMPARE(telegramCodeAt(index), code);
    QCOMPARE(telegramCode(type), code);
    // An empty name marks a position outside the table, and the reverse check below is skipped for
    // it. Such a position has code 0, but code 0 leads back to TELEGRAM_NULL alone, so the check
    // would fail.
    QCOMPARE(telegramTypeName(type), name);
    // The other way: the value is among those its code stands for.
    if (!name.isEmpty())
        QVERIFY(telegramTypesForCode(code).contains(type));
}

// Several types share a code, so the lookup returns a list. The comparison depends on order: the
// types come in enum order, as code 4 shows with indices 4, 19, 22, 24, 33 and 38.
void TestTelegramCommands::codeToValues()
{
    using T = TelegramCommandTypes;
    // Code 4 is a different order for each kind that uses it.
    QCOMPARE(telegramTypesForCode(4),
             (QList<T>{T::SET_LOW_VOLTAGE, T::GET_PIXEL_PROGRAMS, T::SET_LEARN, T::SECURITY_SET,
                       T::GET_GSM_INFO, T::TOUCH_KEY_UPDATE_LONG_SCENE}));
    QCOMPARE(telegramTypesForCode(27), QList<T>{T::ITEM_SAVE_SCHEDULE});
    QCOMPARE(telegramTypesForCode(0), QList<T>{T::TELEGRAM_NULL});
    // A code no kind uses stands for nothing.
    QVERIFY(telegramTypesForCode(9).isEmpty());
    // 9 is a gap between codes in use, while 99 and -1 lie outside their range; these have to give
    // an empty list too.
    QVERIFY(telegramTypesForCode(99).isEmpty());
    QVERIFY(telegramTypesForCode(-1).isEmpty());
}

void TestTelegramCommands::packets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QByteArray>("expected");
    using T = TelegramCommandTypes;

    // ---- switching, lighting, climate
    row("full state request", FULL_STATE_REQUEST(12), R"({"id":12,"com":7})");
    row("dimmer on at 50", DC_UPDATE_OUTPUT(12, 1, 50), R"({"id":12,"com":2,"st":1,"br":50})");
    row("dimmer on at 30", DC_UPDATE_OUTPUT(12, 1, 30), R"({"id":12,"com":2,"st":1,"br":30})");
    // A plain switch sends no br key at all, not a br of 0.
    row("switch on", SWC_UPDATE_OUTPUT(12, 1), R"({"id":12,"com":2,"st":1})");
    // Doors use the key state where the lights use st. The values do not follow the order of the
    // rows: open is 2, stop is 3 and close is 1.
    row("door open", DOOR_UPDATE_OUTPUT(12, DOOR_UPDATE_OUTPUT::Open),
        R"({"id":12,"com":2,"state":2})");
    row("door stop", DOOR_UPDATE_OUTPUT(12, DOOR_UPDATE_OUTPUT::Stop),
        R"({"id":12,"com":2,"state":3})");
    row("door close", DOOR_UPDATE_OUTPUT(12, DOOR_UPDATE_OUTPUT::Close),
        R"({"id":12,"com":2,"state":1})");
    row("tunable white", ZELLIGHT_UPDATE_OUTPUT(12, 1, 80, 150),
        R"({"id":12,"com":2,"st":1,"br":80,"temp":150})");
    // The colour is split into four bytes, alpha included. The next row keeps alpha at 255 with
    // the other three at 0, which shows that they are not mixed up.
    row("colour light white", RGB_UPDATE_OUTPUT(12, kWhite, RGB_UPDATE_OUTPUT::SingleColor, 1, 2000, 3),
        R"({"id":12,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":1,"swt":2000,"cn":3})");
    row("colour light opaque black", RGB_UPDATE_OUTPUT(12, kBlack, RGB_UPDATE_OUTPUT::MultiColor, 0, 0, 0),
        R"({"id":12,"com":2,"a":255,"r":0,"g":0,"b":0,"mode":2,"st":0,"swt":0,"cn":0})");
    // Alpha is dropped here: 0x80112233 gives r 0x11 = 17, g 0x22 = 34 and b 0x33 = 51, and the
    // 0x80 appears nowhere.
    row("colour slot", RGB_UPDATE_COLOR(12, 4, 0x80112233, 6),
        R"({"id":12,"com":15,"index":4,"r":17,"g":34,"b":51,"cn":6})");
    row("strip output", PIXEL_UPDATE_OUTPUT(12, 1, 70, 0xFF00FF80),
        R"({"id":12,"com":2,"st":1,"br":70,"r":0,"g":255,"b":128})");
    // startProgram is the one field left unset, to show that it still goes out as an empty text.
    PIXEL_CONFIG_OUTPUT::Config strip;
    strip.sensorState = 1;
    strip.stepDelay = 100;
    strip.timeout = 30000;
    strip.deactiveTime = 5000;
    strip.onBr = 90;
    strip.offBr = 10;
    strip.onColor = kWhite;
    strip.offColor = kBlack;
    strip.defaultProgram = "p1";
    strip.endProgram = "p3";
    strip.programMode = true;
    strip.effect = 2;
    strip.st = 1;
    strip.color = 0xFF102030;
    strip.br = 60;
    // The colours take two forms in one packet. onColor and offColor are sent whole, as unsigned
    // numbers: 0xFFFFFFFF is 4294967295, which a signed 32-bit field could not hold. color is
    // split into r 16, g 32 and b 48, without alpha.
    row("strip config", PIXEL_CONFIG_OUTPUT(12, strip),
        R"({"id":12,"com":1,"sensorState":1,"stepDelay":100,"timeout":30000,"deactiveTime":5000,)"
        R"("on_br":90,"off_br":10,"on_color":4294967295,"off_color":4278190080,)"
        R"("defaultProgram":"p1","startProgram":"","endProgram":"p3","programMode":true,)"
        R"("effect":2,"st":1,"r":16,"g":32,"b":48,"br":60})");
    // A default Config sends the same set of keys as a full one, with zeros, empty texts and
    // false.
    row("stair config", PIXEL_CONFIG_OUTPUT(14, PIXEL_CONFIG_OUTPUT::Config{}),
        R"({"id":14,"com":1,"sensorState":0,"stepDelay":0,"timeout":0,"deactiveTime":0,)"
        R"("on_br":0,"off_br":0,"on_color":0,"off_color":0,"defaultProgram":"","startProgram":"",)"
        R"("endProgram":"","programMode":false,"effect":0,"st":0,"r":0,"g":0,"b":0,"br":0})");
    row("program list", GET_PIXEL_PROGRAMS(12), R"({"id":12,"com":4})");
    // pId comes before com here, while most telegrams put com right after id. Changing the order
    // would change the text and fail the row.
    row("play program", PLAY_PIXEL_PROGRAMS(12, "p7"), R"({"id":12,"pId":"p7","com":22})");
    row("delete program", DELETE_PIXEL_PROGRAM(12, "p7"), R"({"id":12,"pId":"p7","com":23})");
    using Outlet = OUTLET_UPDATE_OUTPUT;
    // changeFor() picks the command from what changed, and the packet carries all three values
    // whichever it is. No change flagged gives com 2, protection alone gives 3, and both flags
    // give 10.
    row("socket state", Outlet(12, Outlet::changeFor(false, false), 1, 0, 0),
        R"({"id":12,"com":2,"st":1,"delay":0,"protected":0})");
    row("socket protection", Outlet(12, Outlet::changeFor(false, true), 1, 0, 1),
        R"({"id":12,"com":3,"st":1,"delay":0,"protected":1})");
    row("socket delay and protection", Outlet(12, Outlet::changeFor(true, true), 0, 60000, 1),
        R"({"id":12,"com":10,"st":0,"delay":60000,"protected":1})");
    row("cooler", WAC_UPDATE_OUTPUT(12, 1, 1, 0), R"({"id":12,"com":2,"st":1,"speed":1,"pump":0})");
    // The flag selects only the second state: true leads to nextStatus 6 and false to 5. The first
    // status, 4, and the timer, 60000, are the same for both.
    row("cooler auto start high", WAC_UPDATE_OUTPUT_WITH_TIMER::coolerAutoStart(12, true),
        R"({"id":12,"com":11,"status":4,"nextStatus":6,"timer":60000})");
    row("cooler auto start slow", WAC_UPDATE_OUTPUT_WITH_TIMER::coolerAutoStart(12, false),
        R"({"id":12,"com":11,"status":4,"nextStatus":5,"timer":60000})");
    // The same telegram type serves a door lock: status 1 is followed by 0, with a timer of 500.
    row("door lock open", WAC_UPDATE_OUTPUT_WITH_TIMER::doorLockOpen(12),
        R"({"id":12,"com":11,"status":1,"nextStatus":0,"timer":500})");
    // A set point of 24 goes as 23..25 with com 1; the power switch uses com 2.
    row("fan coil set point", AIR_CONDITIONER_UPDATE_OUTPUT(12, false, 1, 1, 3, 24 - 1, 24 + 1, 0),
        R"({"id":12,"com":1,"st":1,"mode":1,"speed":3,"minTemp":23,"maxTemp":25,"auto":0})");
    // The second argument alone selects com, true for 2 and false for 1. Mode, speed and
    // temperatures are sent in both cases.
    row("fan coil power", AIR_CONDITIONER_UPDATE_OUTPUT(12, true, 0, 0, 0, 23, 27, 1),
        R"({"id":12,"com":2,"st":0,"mode":0,"speed":0,"minTemp":23,"maxTemp":27,"auto":1})");
    // The limits are floating point, so the 20 passed in appears as 20.0. An integer field would
    // print 20 and fail the comparison.
    row("thermostatic controller", THC_UPDATE_OUTPUT(12, 1, 1, 20, 26.5, 0.5),
        R"({"id":12,"com":1,"st":1,"isEnable":1,"minValue":20.0,"maxValue":26.5,"tolerance":0.5})");
    row("key binding", SET_KEY(12, 40), R"({"id":12,"com":5,"keyId":40})");
    // Key id 0 takes a binding away; there is no separate telegram for it.
    row("key unbinding", SET_KEY(12, 0), R"({"id":12,"com":5,"keyId":0})");
    // The sensor record is nested under sen as handed in, so its keys may differ by device: the
    // dimmer adds brightness values and the colour light adds colours.
    row("sensor switched light", SET_SENSOR(12, Json{{"id", 7}, {"st", 1}, {"timeout", 30000}}),
        R"({"id":12,"com":13,"sen":{"id":7,"st":1,"timeout":30000}})");
    row("sensor dimmer",
        SET_SENSOR(12, Json{{"id", 0}, {"st", 0}, {"timeout", 10000}, {"on_br", 100}, {"off_br", 0}}),
        R"({"id":12,"com":13,"sen":{"id":0,"st":0,"timeout":10000,"on_br":100,"off_br":0}})");
    // rgbJson() leaves alpha out, so opaque black becomes three zeros.
    row("sensor colour light",
        SET_SENSOR(12, Json{{"id", 7}, {"st", 1}, {"timeout", 10000},
                            {"onColor", argb::rgbJson(0xFFFF0000)},
                            {"offColor", argb::rgbJson(kBlack)}}),
        R"({"id":12,"com":13,"sen":{"id":7,"st":1,"timeout":10000,"onColor":{"r":255,"g":0,"b":0},)"
        R"("offColor":{"r":0,"g":0,"b":0}}})");
    // A default Json is null, but the packet has to carry an empty object in its place.
    row("sensor without record", SET_SENSOR(12, Json()), R"({"id":12,"com":13,"sen":{}})");

    // ---- schedules
    row("schedule names", ITEM_SCHEDULE_GET_ALL(12), R"({"id":12,"com":29})");
    // The schedule name is text even when it consists of digits, so it stays in quotes.
    row("schedule fetch", ITEM_SCHEDULE(12, "34636000"), R"({"id":12,"name":"34636000","com":26})");
    row("schedule delete", ITEM_DELETE_SCHEDULE(12, "34636000"),
        R"({"id":12,"name":"34636000","com":28})");
    Schedule oneStep(QString("34636000"));
    oneStep.isOn = true;
    oneStep.first = program(0, 450, 0, 1, 0, 1);
    // The low five bits are set, which goes out as the number 31.
    oneStep.days = 0b0011111;
    // Without a second step "next" still goes out, all six keys 0.
    row("schedule save one step", ITEM_SAVE_SCHEDULE(12, oneStep),
        R"({"id":12,"com":27,"name":"34636000","isOn":true,)"
        R"("first":{"sen":0,"type":0,"sign":0,"minutes":450,"key":1,"st":1},)"
        R"("next":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0},"days":31,"hasNext":false})");
    // The copy keeps name, days and the first step, so only isOn, hasNext and the second step
    // differ from the row above.
    Schedule twoSteps = oneStep;
    twoSteps.isOn = false;
    twoSteps.hasNext = true;
    // Nonzero values are given to type, minutes, sign and sen, so a field written under the wrong
    // key would show: type 4, minutes 15, sign 2, sen 1.
    twoSteps.next = program(4, 15, 2, 0, 1, 0);
    row("schedule save two steps", ITEM_SAVE_SCHEDULE(12, twoSteps),
        R"({"id":12,"com":27,"name":"34636000","isOn":false,)"
        R"("first":{"sen":0,"type":0,"sign":0,"minutes":450,"key":1,"st":1},)"
        R"("next":{"sen":1,"type":4,"sign":2,"minutes":15,"key":0,"st":0},"days":31,"hasNext":true})");

    // ---- remotes
    row("ir raw test", SEND_IR_KEY_CODE(12, KeyCodeMap::rawTest(38000, {100, 200, 300}),
                                        T::SEND_IR_KEY_CODE_TEST),
        R"({"id":12,"com":3,"freq":38000,"data":[100,200,300],"isRaw":true})");
    // durationFor(true) supplies the 3000. In this short form the remote id is text, while the
    // full form below sends it as a number.
    row("ir scene action",
        SEND_IR_KEY_CODE(12, KeyCodeMap::shortForm(5, 1, "1234567", KeyCodeMap::durationFor(true), 1, {1, 2}),
                         T::SEND_IR_KEY_CODE_COMMAND),
        R"({"id":12,"com":5,"ac":false,"keyId":5,"v":1,"remoteId":"1234567","duration":3000,)"
        R"("type":1,"data":[1,2]})");
    // A stored packet read back keeps its own "id" and "com" in front.
    row("ir stored packet",
        SEND_IR_KEY_CODE(12, Json{{"ac", false}, {"id", 30}, {"com", 6}, {"keyId", 3}},
                         T::SEND_IR_KEY_CODE_COMMAND),
        R"({"id":30,"com":6,"ac":false,"keyId":3})");
    // Only some fields are set. The rest show their defaults, and these are not all zero: st is 1,
    // duration is 500 and type is 1. The footer stays an empty list with hasFooter false.
    KeyCodeMap::Full ac;
    ac.freq = 38000;
    ac.header = {9000, 4500};
    ac.one = {560, 1690};
    ac.zero = {560, 560};
    ac.bits = 32;
    ac.ac = true;
    ac.remoteId = 1234567;
    ac.fan = 1;
    ac.mode = 1;
    ac.temp = 24;
    ac.data = {1, 2, 3};
    // The second argument of full() decides whether data is added, as the last key.
    row("ir full form with data", SEND_IR_KEY_CODE(12, KeyCodeMap::full(ac, true), T::SEND_IR_KEY_CODE_STORE),
        R"({"id":12,"com":6,"freq":38000,"header":[9000,4500],"footer":[],"one":[560,1690],)"
        R"("zero":[560,560],"bits":32,"hasFooter":false,"isRaw":false,"ac":true,"keyId":0,"v":0,)"
        R"("remoteId":1234567,"fan":1,"mode":1,"temp":24,"swing":false,"st":1,"duration":500,)"
        R"("type":1,"data":[1,2,3]})");
    KeyCodeMap::Full longRaw;
    longRaw.isRaw = true;
    longRaw.keyId = 9;
    longRaw.type = 2;
    // Round brackets matter here: they make 150 elements of value 1, where braces would make a
    // list of the two numbers 150 and 1.
    longRaw.data = QList<int>(150, 1);
    // Without data the key is missing altogether, so an absent list can be told from an empty one.
    // temp was not set either and shows its default of 16.
    row("ir long raw without data",
        SEND_IR_KEY_CODE(12, KeyCodeMap::full(longRaw, false), T::SEND_IR_KEY_CODE_COMMAND),
        R"({"id":12,"com":5,"freq":0,"header":[],"footer":[],"one":[],"zero":[],"bits":0,)"
        R"("hasFooter":false,"isRaw":true,"ac":false,"keyId":9,"v":0,"remoteId":0,"fan":0,)"
        R"("mode":0,"temp":16,"swing":false,"st":1,"duration":500,"type":2})");
    row("learn on", SET_LEARN(12, 1, 0, true, false),
        R"({"id":12,"com":4,"type":1,"code":0,"enable":true,"deepLearn":false})");
    row("learn stop with code", SET_LEARN(12, 2, 4711, false, true),
        R"({"id":12,"com":4,"type":2,"code":4711,"enable":false,"deepLearn":true})");
    row("ac state request", UR_STATE_REQUEST(12, 1234567), R"({"id":12,"com":1,"remoteId":1234567})");
    // An empty list is still sent as an empty array, and the key stays.
    row("remotes list empty", SEND_REMOTES_LIST(12, {}), R"({"id":12,"com":8,"remotes":[]})");
    row("remotes list", SEND_REMOTES_LIST(12, {"1000001", "1000002"}),
        R"({"id":12,"com":8,"remotes":["1000001","1000002"]})");

    // ---- alarm panel
    SECURITY_SET::Panel panel;
    panel.status = 1;
    panel.enableDelay = 30;
    panel.alarmOff = 120;
    panel.guardTime = 10;
    panel.alarm = true;
    panel.delayCounter = 5;
    // Each pair is a zone's id and its status: 21 is armed and 22 is not.
    panel.zones = {{21, 1}, {22, 0}};
    row("arm", SECURITY_SET(12, panel),
        R"({"id":12,"com":4,"status":1,"enableDelay":30,"alarmOff":120,"guardTime":10,)"
        R"("alarm":true,"delayCounter":5,"zones":[{"id":21,"status":1},{"id":22,"status":0}]})");
    // A default panel gives status 0. Its missing zones become an empty array, so the packet keeps
    // its full set of keys.
    row("disarm without zones", SECURITY_SET(12, SECURITY_SET::Panel{}),
        R"({"id":12,"com":4,"status":0,"enableDelay":0,"alarmOff":0,"guardTime":0,"alarm":false,)"
        R"("delayCounter":0,"zones":[]})");
    // Starting and stopping differ only in learn; sensor is 0 in both.
    row("fob learn start", SECURITY_ENABLE_LEARN(12, 1), R"({"id":12,"learn":1,"com":21,"sensor":0})");
    row("fob learn stop", SECURITY_ENABLE_LEARN(12, 0), R"({"id":12,"learn":0,"com":21,"sensor":0})");
    row("fob save", SAVE_REMOTE(12, 5551, "Fob", 1, 2),
        R"({"id":12,"com":13,"code":5551,"name":"Fob","enableKey":1,"disableKey":2})");
    // Deleting repeats the code and both keys from saving, but not the name.
    row("fob delete", DELETE_REMOTE(12, 5551, 1, 2),
        R"({"id":12,"com":15,"code":5551,"enableKey":1,"disableKey":2})");
    row("fob list", GET_REMOTES(12), R"({"id":12,"com":14})");

    // ---- GSM
    row("gsm info", GET_GSM_INFO(12), R"({"id":12,"com":4})");
    // The last argument goes out as the number 1 or 0 under cancel, not as true or false.
    row("gsm balance", GSM_SEND_USSD(12, "*140#", 1), R"({"id":12,"com":5,"ussd":"*140#","cancel":1})");
    row("gsm typed code", GSM_SEND_USSD(12, "*555*1*2#", 0),
        R"({"id":12,"com":5,"ussd":"*555*1*2#","cancel":0})");
    row("gsm data on", SEND_GSM_CONFIG(12, 1), R"({"id":12,"enableInternet":1,"com":2})");

    // ---- meters
    row("voltage read", VOLTAGE_READ_REQUEST(12), R"({"id":12,"com":17})");
    // volt is not the limit itself but its distance from 220: 250 gives 30, and for the low limit
    // 180 gives 40.
    row("high limit 250", SET_HIGH_VOLTAGE::forLimit(12, 250), R"({"id":12,"com":3,"volt":30})");
    row("low limit 180", SET_LOW_VOLTAGE::forLimit(12, 180), R"({"id":12,"com":4,"volt":40})");
    // A low limit above 220 gives a positive 10 as well. The packet for 230 therefore equals the
    // one for 210, since the side of 220 is not sent.
    row("low limit above mains", SET_LOW_VOLTAGE::forLimit(12, 230), R"({"id":12,"com":4,"volt":10})");
    row("range meter", RANGE_METER_UPDATE_OPTIONS(12, 20, 350, true, false, 0),
        R"({"id":12,"com":1,"min":20,"max":350,"auto":true,"output":false,"timeout":0})");

    // ---- touch keys
    row("touch key on colour",
        TOUCH_KEY_UPDATE_OPTIONS(12, SendOptionsType::OnColor, false, 80, 40, 0xFF0000FF, kBlack,
                                 0xFFFF0000),
        R"({"id":12,"com":1,"config":1,"onColor":{"r":255,"g":0,"b":0},"offColor":{"r":0,"g":0,"b":0},)"
        R"("logoColor":{"r":0,"g":0,"b":255},"keyBrightness":80,"logoBrightness":40,"all":false})");
    // With all three colours white, this row cannot show their argument order; the row above does.
    // Its blue, black and red arrive as logoColor, offColor and onColor, so the constructor takes
    // logo, off, on.
    row("touch key apply to all",
        TOUCH_KEY_UPDATE_OPTIONS(12, SendOptionsType::All, true, 100, 100, kWhite, kWhite, kWhite),
        R"({"id":12,"com":1,"config":0,"onColor":{"r":255,"g":255,"b":255},)"
        R"("offColor":{"r":255,"g":255,"b":255},"logoColor":{"r":255,"g":255,"b":255},)"
        R"("keyBrightness":100,"logoBrightness":100,"all":true})");
    // The short and the long press carry the same fields and differ only in com, 2 here and 4
    // below.
    row("touch key scene", TOUCH_KEY_UPDATE_SCENE(12, 2, 345), R"({"id":12,"com":2,"key":2,"scene":345})");
    row("touch key long scene", TOUCH_KEY_UPDATE_LONG_SCENE(12, 2, 345),
        R"({"id":12,"com":4,"key":2,"scene":345})");
}

void TestTelegramCommands::packets()
{
    QFETCH(QByteArray, packet);
    QFETCH(QByteArray, expected);
    QCOMPARE(packet, expected);
}

// Covers both sides of the length limit for raw codes and the effect of the test flag. The columns
// are inputs up to count and expected results after it.
void TestTelegramCommands::irPlan_data()
{
    QTest::addColumn<bool>("test");
    QTest::addColumn<bool>("isRaw");
    QTest::addColumn<int>("count");
    QTest::addColumn<TelegramCommandTypes>("variant");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<bool>("upload");
    using T = TelegramCommandTypes;
    // 99 is the last length that still goes with its data. The variant is SEND_IR_KEY_CODE_TEST
    // although the test flag is false.
    QTest::newRow("raw 99") << false << true << 99 << T::SEND_IR_KEY_CODE_TEST << true << false;
    // From 100 values on, a raw code that is not a test goes as a command without its data.
    QTest::newRow("raw 100") << false << true << 100 << T::SEND_IR_KEY_CODE_COMMAND << false << false;
    QTest::newRow("raw 150") << false << true << 150 << T::SEND_IR_KEY_CODE_COMMAND << false << false;
    // A test keeps its data and the test variant at the same length.
    QTest::newRow("test raw 100") << true << true << 100 << T::SEND_IR_KEY_CODE_TEST << true << false;
    // A long test is marked for upload as a file too. The switch lies somewhere above 100 and at
    // or below 150; these rows do not fix the exact point.
    QTest::newRow("test raw 150") << true << true << 150 << T::SEND_IR_KEY_CODE_TEST << true << true;
    // The length limit concerns raw codes only: 300 values in a coded form are sent with data and
    // without an upload.
    QTest::newRow("coded 300") << false << false << 300 << T::SEND_IR_KEY_CODE_TEST << true << false;
}

void TestTelegramCommands::irPlan()
{
    QFETCH(bool, test);
    QFETCH(bool, isRaw);
    QFETCH(int, count);
    QFETCH(TelegramCommandTypes, variant);
    QFETCH(bool, withData);
    QFETCH(bool, upload);
    // plan() is static and needs only two flags and a count, so the choice is tested without
    // building a packet.
    const auto plan = SEND_IR_KEY_CODE::plan(test, isRaw, count);
    QCOMPARE(plan.variant, variant);
    QCOMPARE(plan.withData, withData);
    QCOMPARE(plan.uploadAsFile, upload);
    // The path does not depend on the row. It is the same text that the FTP write case uses as its
    // target.
    QCOMPARE(SEND_IR_KEY_CODE::rawRemotePath(), QString("/0:/rawRemote"));
}

// The telegram has to hold its own copy of the schedule. The source is changed after construction
// and before toJson() runs, so a telegram that kept a reference would show false and 600.
void TestTelegramCommands::saveScheduleCopiesTheSchedule()
{
    Schedule schedule(QString("5"));
    schedule.isOn = true;
    const ITEM_SAVE_SCHEDULE telegram(3, schedule);
    schedule.isOn = false;
    schedule.first.minutes = 600;
    QCOMPARE(dumpOf(telegram.toJson()["isOn"]), QByteArray("true"));
    // 0 is the default minutes value that the schedule had when the telegram was built.
    QCOMPARE(dumpOf(telegram.toJson()["first"]["minutes"]), QByteArray("0"));
}

// Walks from no zones, through two zones at status 0, to one zone at 1. No zones counts as not
// armed, and a single armed zone is enough. The panel's own status is left at its default
// throughout, so the change in the answer comes from the zone.
void TestTelegramCommands::securityArming()
{
    SECURITY_SET::Panel panel;
    QVERIFY(!SECURITY_SET::anyZoneArmed(panel));
    panel.zones = {{21, 0}, {22, 0}};
    QVERIFY(!SECURITY_SET::anyZoneArmed(panel));
    panel.zones[1].status = 1;
    QVERIFY(SECURITY_SET::anyZoneArmed(panel));
}

// Runs under QCoreApplication, so no display is needed. The moc output is included after it
// because a Q_OBJECT class defined in a source file gets its meta-object code that way.
QTEST_GUILESS_MAIN(TestTelegramCommands)
#include "tst_telegram_commands.moc"
