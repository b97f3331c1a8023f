// Programs, their triggers, conditions and actions: every kind's object in
// the program file, key order included, what each reader refuses, and the
// kinds this client does not know, which are kept as they came.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/scenario/smart_scenario.h"
#include "models/scenario/smart_scenario/lux_condition.h"
#include "models/scenario/smart_scenario/multi_meter_condition.h"
#include "models/scenario/smart_scenario/sensor_condition.h"
#include "models/scenario/smart_scenario/smart_scenario_condition.h"
#include "models/scenario/smart_scenario/then.h"
#include "models/scenario/smart_scenario/then_call.h"
#include "models/scenario/smart_scenario/then_music.h"
#include "models/scenario/smart_scenario/then_remote.h"
#include "models/scenario/smart_scenario/then_scenario.h"
#include "models/scenario/smart_scenario/then_security.h"
#include "models/scenario/smart_scenario/thermostat_condition.h"
#include "models/scenario/smart_scenario/time_condition.h"
#include "models/scenario/smart_scenario/key_condition.h"
#include "models/scenario/smart_scenario/then_items.h"

#include <QTest>

// The data tables below have Json columns, and QTest stores each cell through its meta type. The
// macro specialises a Qt template, so it stands at global scope and ahead of the first
// addColumn<Json>.
Q_DECLARE_METATYPE(Json)

namespace {
Json parsed(const char *text) { return Json::parse(text); }
// Results are compared as dumped text, not as Json values, so a changed key order or 21 in place
// of 21.0 fails a test.
QString text(const Json &j) { return QString::fromStdString(json::dump(j)); }

// The scenId here has to equal the id that actionRoundTrip passes to toJson and the id of the
// program in programFileRoundTrip. Writing a step puts the program's id into it, so any other
// value would not come back unchanged.
const char *kMusicStep =
    R"({"id":40,"scenId":"1700000000","playState":2,"volume":{"input":1,"master":35,"bass":8,"treble":9,"ch1":100,"ch2":90,"ch3":80,"ch4":70},"dir":"/1:/Music","playMode":2,"shuffle":0,"port":2,"onlineMusics":[{"listId":7,"listType":1}]})";
// Every key is given because a repeat object with only some of them can be refused, as
// badFileChangesNothing shows. fillKeepsWhatIsAbsent relies on the timeout of 600.
const char *kRepeat =
    R"({"mode":1,"repeatType":2,"everySomeDays":1,"timeout":600,"days":31,"dateList":[],"from":0,"to":0,"interval":0,"startTime":1700000000})";
} // namespace

// Conditions and actions are each tested in three groups: objects that come back unchanged,
// objects that are rewritten in a standard form, and objects that are refused. QTest runs a slot
// once for each row of the slot with the same name plus _data. The later slots cover the program
// that holds both lists. Nothing is shared between slots except the constants above, so they can
// run in any order.
class TestSmartScenario : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every condition kind read and written back byte for byte.
    void conditionRoundTrip_data()
    {
        // The column holds text rather than Json because the row is both the input and the exact
        // expected output.
        QTest::addColumn<QString>("object");
        // The keys ut and between carry the same value in each time condition this file expects as
        // output. Rows where they differ, or where one is absent, belong to conditionNormalised.
        QTest::newRow("time point") << R"({"min1":480,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":false,"between":false})";
        QTest::newRow("time range, special") << R"({"min1":-15,"min2":30,"sp1":1,"sp2":3,"type1":2,"type2":2,"type":2,"ut":true,"between":true})";
        QTest::newRow("presence") << R"({"sensors":[{"id":3},{"id":9}],"type":3})";
        QTest::newRow("absence") << R"({"sensors":[],"type":4})";
        // Key order belongs to the kind and follows no common rule: type comes last for sensors
        // and security, first for an item, and between id and ksTime here.
        QTest::newRow("key") << R"({"st":false,"id":12,"type":5,"ksTime":0})";
        QTest::newRow("input") << R"({"st":true,"id":14,"type":9,"ksTime":5000})";
        QTest::newRow("security") << R"({"id":2,"mode":3,"type":6})";
        QTest::newRow("item") << R"({"type":7,"id":21,"st":1,"ksTime":60000})";
        QTest::newRow("remote") << R"({"type":8,"remoteId":4,"data":[1,2,300]})";
        // The readings are floating point, so a whole value such as 25.0 must keep its ".0" when
        // written.
        QTest::newRow("temperature") << R"({"type":10,"id":30,"compare":3,"temp1":20.5,"temp2":25.0,"hum1":60.0,"hum2":70.0,"ksTime":0})";
        QTest::newRow("humidity") << R"({"type":11,"id":30,"compare":1,"temp1":20.0,"temp2":30.0,"hum1":45.5,"hum2":70.0,"ksTime":1000})";
        QTest::newRow("lux") << R"({"biggerThan":false,"lux":40,"id":8,"type":12,"ksTime":0})";
        QTest::newRow("multimeter") << R"({"compare":2,"value1":1.5,"value2":10.0,"id":9,"type":13,"ksTime":0})";
        QTest::newRow("fire detector") << R"({"id":17,"type":14})";
        // An unknown kind is written back exactly as read, down to the nested order of "b" before
        // "a". Its ksTime stays where it was, as the last key. The extra keys matter: type 15 with
        // nothing beside it is read differently, as the normalised rows show.
        QTest::newRow("unknown kind kept") << R"({"type":15,"zone":3,"limits":{"b":1,"a":[2.5,"x"]},"ksTime":7})";
        QTest::newRow("unknown without type kept") << R"({"zone":3})";
    }
    void conditionRoundTrip()
    {
        QFETCH(QString, object);
        const auto c = SmartScenarioCondition::fromJson(Json::parse(object.toStdString()));
        // QVERIFY leaves the slot on failure, so the next line never dereferences a null
        // condition.
        QVERIFY(c);
        QCOMPARE(text(c->toJson()), object);
    }

    // Objects that read but are written in the file's own form.
    void conditionNormalised_data()
    {
        QTest::addColumn<Json>("in");
        QTest::addColumn<Json>("out");
        // The expected value comes from a default TimeCondition, so these two rows follow its
        // defaults if they change. They check which kind is created, not what the defaults are.
        const Json newTime = TimeCondition().toJson();
        // An object with no key but type 15, or with no keys at all, becomes a fresh time
        // condition. One further key is enough to have it kept as unknown instead, as with
        // {"zone":3} in the round trip.
        QTest::newRow("type 15 alone") << parsed(R"({"type":15})") << newTime;
        QTest::newRow("empty") << Json::object() << newTime;
        // With ut absent, between supplies the value for both keys: between true is written as ut
        // true and between true. The shuffled input keys also come out in the fixed order.
        QTest::newRow("between only, other order")
            << parsed(R"({"between":true,"type":2,"min1":480,"min2":600,"sp1":0,"sp2":0,"type1":1,"type2":1})")
            << parsed(R"({"min1":480,"min2":600,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":2,"ut":true,"between":true})");
        // When ut is present it decides alone, so ut false with between true is written as false
        // for both.
        QTest::newRow("ut wins over between")
            << parsed(R"({"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":false,"between":true})")
            << parsed(R"({"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":false,"between":false})");
        // A null ut counts as absent, so between is consulted and both become true. A ut of the
        // wrong type is refused instead.
        QTest::newRow("null ut, between read")
            << parsed(R"({"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":null,"between":true})")
            << parsed(R"({"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":true,"between":true})");
        QTest::newRow("key without hold time")
            << parsed(R"({"type":5,"id":12,"st":false})") << parsed(R"({"st":false,"id":12,"type":5,"ksTime":0})");
        // Integers are accepted for the readings but written as floating point, so 21 becomes
        // 21.0. The missing ksTime is written as 0.
        QTest::newRow("integer temperature")
            << parsed(R"({"type":10,"id":1,"compare":0,"temp1":21,"temp2":30,"hum1":60,"hum2":70})")
            << parsed(R"({"type":10,"id":1,"compare":0,"temp1":21.0,"temp2":30.0,"hum1":60.0,"hum2":70.0,"ksTime":0})");
        // A lux condition needs none of its own keys, and biggerThan defaults to true rather than
        // false. Multimeter and fire detector are as lenient, while security and thermostat refuse
        // a missing key.
        QTest::newRow("lux defaults") << parsed(R"({"type":12})")
                                      << parsed(R"({"biggerThan":true,"lux":0,"id":0,"type":12,"ksTime":0})");
        QTest::newRow("multimeter without compare") << parsed(R"({"type":13,"id":4,"value1":3})")
                                                    << parsed(R"({"compare":0,"value1":3.0,"value2":0.0,"id":4,"type":13,"ksTime":0})");
        // Sensor conditions have no hold time, so a ksTime found in the input is not written back.
        QTest::newRow("presence drops a hold time") << parsed(R"({"type":4,"sensors":[{"id":1},{"id":2}],"ksTime":9})")
                                                    << parsed(R"({"sensors":[{"id":1},{"id":2}],"type":4})");
        QTest::newRow("fire detector without id") << parsed(R"({"type":14})") << parsed(R"({"id":0,"type":14})");
    }
    void conditionNormalised()
    {
        QFETCH(Json, in);
        QFETCH(Json, out);
        QCOMPARE(text(SmartScenarioCondition::fromJson(in)->toJson()), text(out));
    }

    void conditionRefused_data()
    {
        QTest::addColumn<Json>("in");
        // Time conditions need all of their numeric keys, even min2 in a condition that is not a
        // range.
        QTest::newRow("time without min2") << parsed(R"({"type":1,"min1":0,"sp1":0,"sp2":0,"type1":1,"type2":1})");
        QTest::newRow("time with a text ut") << parsed(R"({"type":1,"min1":0,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"ut":"yes"})");
        QTest::newRow("sensor entry without id") << parsed(R"({"type":3,"sensors":[{}]})");
        // The key st has a different type in each kind: a key condition takes only a bool, and an
        // item condition only a number. The two rows swap them to show that neither is converted.
        QTest::newRow("key with numeric st") << parsed(R"({"type":5,"id":1,"st":1})");
        QTest::newRow("security without mode") << parsed(R"({"type":6,"id":1})");
        QTest::newRow("item with bool st") << parsed(R"({"type":7,"id":1,"st":true})");
        QTest::newRow("remote data of texts") << parsed(R"({"type":8,"remoteId":1,"data":["1"]})");
        QTest::newRow("thermostat without hum2") << parsed(R"({"type":11,"id":1,"compare":0,"temp1":1,"temp2":2,"hum1":3})");
        // Optional does not mean loosely typed. A missing lux reads as 0, but a lux given as text
        // is refused, and compare and ksTime follow the same rule.
        QTest::newRow("lux with text lux") << parsed(R"({"type":12,"lux":"4"})");
        QTest::newRow("multimeter with bool compare") << parsed(R"({"type":13,"compare":true})");
        QTest::newRow("text hold time") << parsed(R"({"type":7,"id":1,"st":1,"ksTime":"5"})");
        QTest::newRow("not an object") << parsed("[1]");
    }
    void conditionRefused()
    {
        QFETCH(Json, in);
        // The macro fails when nothing is thrown and also when some unrelated exception is, so a
        // row passes only if the reader itself reports the bad input.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, SmartScenarioCondition::fromJson(in));
    }

    // Every action kind read and written back byte for byte.
    void actionRoundTrip_data()
    {
        QTest::addColumn<QString>("object");
        // A scene is identified by text, whereas the other kinds use a numeric id where they have
        // one. The refused rows hold the opposite types.
        QTest::newRow("scene") << R"({"id":"3412","delay":0,"type":1})";
        QTest::newRow("sms") << R"({"message":"در باز است","id":3,"type":2,"delay":500})";
        QTest::newRow("security") << R"({"id":4,"mode":2,"type":3,"delay":0})";
        QTest::newRow("items") << R"({"items":[{"id":21,"st":1},{"id":22,"st":2}],"type":4,"delay":1000})";
        QTest::newRow("call") << R"({"id":7,"type":5,"delay":1000})";
        // Types 6 and 8 carry the same step object and differ only in the type number.
        QTest::newRow("music") << QString(R"({"music":%1,"type":6,"delay":0})").arg(kMusicStep);
        QTest::newRow("volume") << QString(R"({"music":%1,"type":8,"delay":250})").arg(kMusicStep);
        QTest::newRow("remote") << R"({"remoteId":"r1","remoteName":"TV","remoteButtonName":"Power","type":7,"command":{"id":55,"com":5,"freq":38000,"data":[9000,4500],"duration":500},"delay":0})";
        // This action is kept whole, including a delay of 0.5 that must not be rounded. The next
        // row has no delay, and none may be added to it.
        QTest::newRow("unknown kind kept") << R"({"type":9,"id":"5","zone":[1,2],"delay":0.5})";
        QTest::newRow("unknown kind with an object id") << R"({"type":12,"id":{"a":1}})";
    }
    void actionRoundTrip()
    {
        QFETCH(QString, object);
        const auto t = Then::fromJson(Json::parse(object.toStdString()));
        QVERIFY(t);
        // The program id is passed in because a music step writes it as scenId. The other kinds
        // show no trace of it in their output.
        QCOMPARE(text(t->toJson(QStringLiteral("1700000000"))), object);
    }

    void actionNormalised_data()
    {
        QTest::addColumn<Json>("in");
        QTest::addColumn<Json>("out");
        // An unknown type with just a text id reads as a scene action but keeps its own number: 9
        // stays 9 and delay 0 is added. An extra key such as zone, or an id that is an object,
        // leads to the kept form instead.
        QTest::newRow("unknown type as a scene action") << parsed(R"({"type":9,"id":"5"})")
                                                        << parsed(R"({"id":"5","delay":0,"type":9})");
        // A security action without a mode gets 1, while a security condition without one is
        // refused.
        QTest::newRow("security mode default") << parsed(R"({"type":3,"id":4})")
                                               << parsed(R"({"id":4,"mode":1,"type":3,"delay":0})");
        QTest::newRow("call, other order") << parsed(R"({"type":5,"id":7,"delay":1000})")
                                           << parsed(R"({"id":7,"type":5,"delay":1000})");
        // A missing music object gives a full default step, which still takes the program's id
        // "P". Note that some defaults are not zero, such as master 31, port 1 and playState 2.
        QTest::newRow("music without step")
            << parsed(R"({"type":6})")
            << parsed(R"({"music":{"id":0,"scenId":"P","playState":2,"volume":{"input":0,"master":31,"bass":8,"treble":8,"ch1":100,"ch2":100,"ch3":100,"ch4":100},"dir":"","playMode":0,"shuffle":0,"port":1,"onlineMusics":[]},"type":6,"delay":0})");
        // The scenId "old" is replaced by "P" on writing. Inside a given step the volume may be
        // absent and gets the defaults, and an empty entry in onlineMusics becomes one with zeros.
        QTest::newRow("step takes the program id")
            << parsed(R"({"type":8,"music":{"scenId":"old","id":3,"playState":10,"dir":"","playMode":1,"shuffle":0,"port":1,"onlineMusics":[{}]}})")
            << parsed(R"({"music":{"id":3,"scenId":"P","playState":10,"volume":{"input":0,"master":31,"bass":8,"treble":8,"ch1":100,"ch2":100,"ch3":100,"ch4":100},"dir":"","playMode":1,"shuffle":0,"port":1,"onlineMusics":[{"listId":0,"listType":0}]},"type":8,"delay":0})");
        // In a command, id and com are moved to the front, and a key the client does not know,
        // here k, follows them unchanged. Missing keys such as freq are not filled in.
        QTest::newRow("remote without command read")
            << parsed(R"({"type":7,"remoteId":"r","remoteName":"n","remoteButtonName":"b","command":{"com":5,"id":3,"k":1}})")
            << parsed(R"({"remoteId":"r","remoteName":"n","remoteButtonName":"b","type":7,"command":{"id":3,"com":5,"k":1},"delay":0})");
    }
    void actionNormalised()
    {
        QFETCH(Json, in);
        QFETCH(Json, out);
        QCOMPARE(text(Then::fromJson(in)->toJson(QStringLiteral("P"))), text(out));
    }

    void actionRefused_data()
    {
        QTest::addColumn<Json>("in");
        // An action must have a numeric type, unlike a condition, where an empty object is
        // accepted.
        QTest::newRow("no type") << parsed(R"({"id":"5"})");
        QTest::newRow("text type") << parsed(R"({"type":"1","id":"5"})");
        QTest::newRow("scene with numeric id") << parsed(R"({"type":1,"id":5})");
        QTest::newRow("sms without message") << parsed(R"({"type":2,"id":5})");
        QTest::newRow("items entry without st") << parsed(R"({"type":4,"items":[{"id":1}]})");
        QTest::newRow("call with text id") << parsed(R"({"type":5,"id":"7"})");
        // Leaving out music altogether is allowed, but once the object is present its dir is
        // required.
        QTest::newRow("music step without dir") << parsed(R"({"type":6,"music":{"playState":2,"playMode":0,"shuffle":0,"port":1,"onlineMusics":[]}})");
        // The scenId is checked on reading even though writing replaces it.
        QTest::newRow("music step with a numeric scenId") << parsed(R"({"type":6,"music":{"scenId":1,"playState":2,"dir":"","playMode":0,"shuffle":0,"port":1,"onlineMusics":[]}})");
        QTest::newRow("remote without its name") << parsed(R"({"type":7,"remoteId":"r","remoteButtonName":"b"})");
        QTest::newRow("remote command without id") << parsed(R"({"type":7,"remoteId":"r","remoteName":"n","remoteButtonName":"b","command":{"com":5}})");
        QTest::newRow("text delay") << parsed(R"({"type":3,"id":1,"delay":"5"})");
    }
    void actionRefused()
    {
        QFETCH(Json, in);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Then::fromJson(in));
    }

    void unknownActionKeepsItsDelayEdit()
    {
        const auto t = Then::fromJson(parsed(R"({"zone":1,"type":20,"delay":5})"));
        // The kept object takes the new delay in place: 5 becomes 9 at the same position, and zone
        // and type stay untouched. Any editor of unknown actions can therefore change this one
        // field.
        t->delay = 9;
        QCOMPARE(text(t->toJson({})), QStringLiteral(R"({"zone":1,"type":20,"delay":9})"));
    }

    void remoteWithoutKeyIsNotWritten()
    {
        // Nothing has been set on this action, so there is no command to write. It throws instead
        // of producing an object that would be incomplete.
        ThenRemote r;
        QVERIFY_THROWS_EXCEPTION(JsonWriteError, r.toJson({}));
    }

    // A whole program file, every list and null entries included.
    void programFileRoundTrip()
    {
        // Passing both texts to a single arg call substitutes them in one pass, so a percent
        // sequence inside the first could never be taken for the second placeholder.
        const QString file = QString(R"({"id":"1700000000","name":"شب","index":3,"delay":7,)"
                                     R"("triggers":[{"min1":1320,"min2":0,"sp1":0,"sp2":0,"type1":1,"type2":1,"type":1,"ut":false,"between":false},null,{"type":99,"x":1}],)"
                                     R"("conditions":[{"sensors":[{"id":3}],"type":4}],)"
                                     R"("thenList":[{"items":[{"id":21,"st":0}],"type":4,"delay":0},null,{"music":%1,"type":6,"delay":0}],)"
                                     R"("repeat":%2})")
                                 .arg(kMusicStep, kRepeat);
        SmartScenario p;
        p.active = 2;
        p.fillFromJson(Json::parse(file.toStdString()), false);
        QCOMPARE(p.active, 2); // a file never carries the run state
        QCOMPARE(p.triggers.size(), std::size_t(3));
        // A null entry keeps its place: three entries in, three out, with the middle one a null
        // pointer. Code that walks triggers, conditions or thenList has to test each pointer.
        QVERIFY(!p.triggers[1]);
        QCOMPARE(text(p.toJson()), file);
    }

    void listEntry()
    {
        // Unlike fillFromJson on a file above, reading a list entry does take active. The written
        // program leaves it out and fills each missing key with its default, including
        // everySomeDays as 1.
        const auto p = SmartScenario::fromJson(parsed(R"({"active":2,"name":"n","id":"5"})"));
        QCOMPARE(p->active, 2);
        const Json file = p->toJson();
        QVERIFY(!file.contains("active"));
        QCOMPARE(text(file), QStringLiteral(R"({"id":"5","name":"n","index":0,"delay":0,"triggers":[],"conditions":[],"thenList":[],)"
                                            R"("repeat":{"mode":0,"repeatType":0,"everySomeDays":1,"timeout":0,"days":0,"dateList":[],"from":0,"to":0,"interval":0,"startTime":0}})"));
        // Null and absent differ here: an explicit null gives 0, and a missing key gives 1.
        QCOMPARE(SmartScenario::fromJson(parsed(R"({"active":null})"))->active, 0);
        QCOMPARE(SmartScenario::fromJson(parsed(R"({})"))->active, 1);
    }

    // Absent keys keep their fields; present ones replace them.
    void fillKeepsWhatIsAbsent()
    {
        SmartScenario p;
        p.fillFromJson(Json::parse(R"({"id":"5","triggers":[{"type":14}],"repeat":)" + std::string(kRepeat) + "}"),
                       false);
        QCOMPARE(p.triggers.size(), std::size_t(1));
        // The list is absent and repeat is null, and both keep what the first fill set: one
        // trigger and a timeout of 600.
        p.fillFromJson(parsed(R"({"id":"5","repeat":null})"), false);
        QCOMPARE(p.triggers.size(), std::size_t(1));
        QCOMPARE(p.repeat.timeout, 600);
        // An empty list is a present value, so it clears the triggers instead of keeping them.
        p.fillFromJson(parsed(R"({"id":"5","triggers":[]})"), false);
        QVERIFY(p.triggers.empty());
    }

    // A file that fails half-way changes nothing.
    void badFileChangesNothing()
    {
        SmartScenario p;
        p.fillFromJson(parsed(R"({"id":"5","name":"old","triggers":[{"type":14}]})"), false);
        const QString before = text(p.toJson());
        // The id, name and triggers are all valid, and only the security action without an id
        // fails. None of the good values may reach the program, so a reader has to finish the
        // whole object before it assigns any field.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 p.fillFromJson(parsed(R"({"id":"6","name":"new","triggers":[],"thenList":[{"type":3}]})"), false));
        QCOMPARE(text(p.toJson()), before);
        QVERIFY_THROWS_EXCEPTION(JsonReadError, p.fillFromJson(parsed(R"({"name":5})"), false));
        // A null repeat keeps the old one, but a repeat object must be complete, so one holding
        // only mode is refused.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, p.fillFromJson(parsed(R"({"repeat":{"mode":0}})"), false));
        QCOMPARE(text(p.toJson()), before);
    }

    void rangeTimeCondition()
    {
        SmartScenario p;
        p.triggers.push_back(std::make_shared<TimeCondition>());
        // The null entry checks that the search skips it rather than dereferencing it.
        p.triggers.push_back(nullptr);
        QVERIFY(!p.hasRangeTimeCondition());
        auto range = std::make_shared<TimeCondition>();
        range->between = true;
        // The triggers still hold no range, so the answer can only change if the conditions are
        // searched as well.
        p.conditions.push_back(range);
        QVERIFY(p.hasRangeTimeCondition());
    }

    void ids_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("safe");
        QTest::newRow("seconds") << "1700000000" << true;
        QTest::newRow("letters") << "abc_D-1" << true;
        QTest::newRow("empty") << "" << false;
        // Separators, dots and colons are refused because an id containing them could point
        // outside its folder when used in a path.
        QTest::newRow("parent folder") << "../Scenes/1" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("drive") << "1:" << false;
        // Sixty-five characters are too many. The longest accepted length is not tested here.
        QTest::newRow("too long") << QString(65, QLatin1Char('1')) << false;
    }
    void ids()
    {
        QFETCH(QString, id);
        QFETCH(bool, safe);
        QCOMPARE(SmartScenario::isSafeId(id), safe);
    }

    void newIdIsWholeSeconds()
    {
        // The milliseconds are cut off, not rounded: 1700000000999 gives 1700000000, where
        // rounding would give 1700000001. Two programs created within the same second would
        // therefore get the same id.
        QCOMPARE(SmartScenario::createNewUniqueID(1700000000999), QStringLiteral("1700000000"));
        QCOMPARE(SmartScenario::createNewUniqueID(0), QStringLiteral("0"));
    }

    void specialTimesStayInTheirTable()
    {
        QCOMPARE(TimeCondition::specialTime(0), std::optional<int>(0));
        QCOMPARE(TimeCondition::specialTime(5), std::optional<int>(5));
        // Valid indexes run from 0 to 5. The values just outside, 6 and -1, give nullopt rather
        // than the nearest entry.
        QCOMPARE(TimeCondition::specialTime(6), std::nullopt);
        QCOMPARE(TimeCondition::specialTime(-1), std::nullopt);
        // The sign of the offset alone gives the direction: negative is before, zero is at,
        // positive is after.
        QCOMPARE(TimeCondition::direction(-10), TimeCondition::Before);
        QCOMPARE(TimeCondition::direction(0), TimeCondition::At);
        QCOMPARE(TimeCondition::direction(3), TimeCondition::After);
        TimeCondition t;
        t.type1 = 2;
        t.min1 = -5;
        t.sp1 = 3;
        // Copies type, minutes and special index from the first time to the second, with the sign
        // of the minutes kept.
        t.setTime1InTime2();
        QCOMPARE(std::tuple(t.type2, t.min2, t.sp2), std::tuple(2, -5, 3));
    }
};

// No GUI application is created, so the test runs without a display. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSmartScenario)
#include "tst_smart_scenario.moc"
