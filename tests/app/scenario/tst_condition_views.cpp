// The condition dialogs' editors on a small building: the regions and items
// each kind offers (and an empty state instead of a failure), the ticks, the
// thermostat's rollers, the multimeter's both-or-neither values, the presence
// marks read afresh at each opening, the remote learning telegrams (also
// when the editor goes without finishing) and the alarm choice that stays out
// of the record until accepted.

#include "constants/json.h"
#include "models/building.h"
#include "models/item_type.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/region.h"
#include "scenario/condition_views.h"
#include "support/kind_fixture.h"

#include <QTest>

#include <memory>

namespace {

// Text that does not parse comes back as a default-built Json instead of an empty optional, so a
// test can chain at() straight onto an editor's result.
Json parsed(const QString &text)
{
    const std::optional<Json> j = json::parse(text);
    return j ? *j : Json();
}

// Regions are appended without a check for a repeated id, so the order of the calls is their order
// in the building, and the one just added is regions.back(), which closedRegionsOfferNothing uses
// to close it again.
void addRegion(Building &b, int id, const QString &name)
{
    auto r = std::make_shared<Region>();
    r->id = id;
    r->name = name;
    r->allowed = true;
    b.regions.push_back(r);
}

// A template, so it takes each concrete editor as well as the ConditionEditor base that
// closedRegionsOfferNothing holds. A test that wants region 1 closed or under another name must
// add it before this call, because only a missing region 1 is filled in.
template <class E> void openOn(E &editor, const KindFixture &f, const char *json, bool trigger = false)
{
    // The fixture's items stand in region 1, open to the user unless a test
    // made it otherwise.
    if (!f.building->findRegion(1))
        addRegion(*f.building, 1, "Hall");
    // Building and trigger flag go in before the record because what the record opens as depends
    // on them: a thermostat record with compare 0 becomes 2 for a trigger and 3 for a condition.
    editor.setBuildingId(f.building->id);
    editor.setTrigger(trigger);
    editor.setJson(QString::fromUtf8(json));
}

} // namespace

// Each test builds its own KindFixture, puts items in it, opens an editor through openOn, acts as
// the dialog would and reads the record back with result(). The editor is built on the fixture's
// session, so it is declared after the fixture and, destroyed in reverse order, goes first;
// swapping the two would leave it with a dead session.
class TestConditionViews : public QObject
{
    Q_OBJECT
private slots:
    // The three rows go through one editor class, and the record's type decides what it lists. An
    // id of 0 means nothing is chosen yet: types 5 and 9 show the done button even then, while
    // type 7 holds it back until an item is ticked.
    void heldItemRegions_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("regions");
        QTest::addColumn<QStringList>("firstRegionItems");
        QTest::addColumn<bool>("doneAtOnce");
        QTest::newRow("key") << R"({"st":true,"id":0,"type":5,"ksTime":0})" << 1 << QStringList{"21", "22"} << true;
        QTest::newRow("input") << R"({"st":true,"id":0,"type":9,"ksTime":0})" << 1 << QStringList{"31"} << true;
        QTest::newRow("item") << R"({"type":7,"id":0,"st":0,"ksTime":0})" << 3 << QStringList{"11"} << false;
    }
    void heldItemRegions()
    {
        // Just the record is fetched here; the other columns are read by name inside QTEST when
        // they are compared.
        QFETCH(QString, record);
        KindFixture f;
        // Region 1 gets the lamp and the input, region 2 both keys and region 3 nothing. The key
        // and input records therefore expect one region each, while the type 7 record expects all
        // three, the empty one included.
        addRegion(*f.building, 1, "Hall");
        addRegion(*f.building, 2, "Keys room");
        addRegion(*f.building, 3, "Empty");
        f.addItem(ItemTypes::SW_LIGHT, 11, 1, std::nullopt, "Lamp", 1);
        f.addItem(ItemTypes::KEY, 21, 2, std::nullopt, "Key A", 2);
        f.addItem(ItemTypes::KEY, 22, 3, std::nullopt, "Key B", 2);
        f.addItem(ItemTypes::Input, 31, 4, std::nullopt, "Door input", 1);
        HeldItemConditionEditor e(f.session());
        openOn(e, f, record.toUtf8().constData());
        QVERIFY(!e.empty());
        QTEST(e.regions()->count(), "regions");
        QStringList keys;
        for (const auto &row : e.items()->rows())
            keys << row.key;
        QTEST(keys, "firstRegionItems");
        QTEST(e.doneShown(), "doneAtOnce");
        // Nothing ticked: the state and hold time wait for an item.
        e.setOn(false);
        QCOMPARE(e.itemId(), 0);
        // The last key is ticked, not the first, so for the key row it is 22 at index 1: a tick
        // that landed on the first row whatever the id would be caught.
        e.tick(keys.last().toInt());
        QCOMPARE(e.itemId(), keys.last().toInt());
        QVERIFY(e.doneShown());
        QCOMPARE(e.items()->value(int(keys.size()) - 1, "ticked").toBool(), true);
        // An item of no listed region cannot be ticked.
        e.tick(999);
        QCOMPARE(e.itemId(), keys.last().toInt());
        e.setOn(true);
        e.setKsTime(60000);
        const Json out = parsed(e.result());
        QCOMPARE(out.at("id").get<int>(), keys.last().toInt());
        QCOMPARE(out.at("ksTime").get<int>(), 60000);
        // The same setOn(true) has to be written in the form the record's type uses: a JSON
        // boolean for types 5 and 9, something other than a boolean for type 7, whose record
        // opened with the number 0.
        QCOMPARE(out.at("st").is_boolean(), record.contains("\"type\":5") || record.contains("\"type\":9"));
    }

    // The key stands in region 42, which the building does not have. openOn adds region 1, so
    // there is a region to look through, but it holds no key and the editor ends up empty.
    void heldItemWithoutRegionsIsEmpty()
    {
        KindFixture f;
        f.addItem(ItemTypes::KEY, 21, 2, std::nullopt, "Key A", 42);
        HeldItemConditionEditor e(f.session());
        openOn(e, f, R"({"st":true,"id":0,"type":5,"ksTime":0})");
        QVERIFY(e.empty());
        QCOMPARE(e.items()->count(), 0);
        // Index 0 is already out of range in an empty list, so this call must be harmless. The
        // tick that follows names a key that does exist, yet it is refused because no listed
        // region holds it, and the id stays 0.
        e.setRegionIndex(0);
        e.tick(21);
        QCOMPARE(e.itemId(), 0);
    }

    // Only items of regions the user may open are offered: an item alone in
    // a closed region leaves every dialog with nothing to choose.
    void closedRegionsOfferNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("options");
        // Each row pairs an item kind with a record of the type that looks for that kind. The
        // thermostat and meter rows also carry options, which say what the device measures.
        QTest::newRow("key") << int(ItemTypes::KEY) << R"({"st":true,"id":0,"type":5,"ksTime":0})" << "";
        QTest::newRow("item") << int(ItemTypes::SW_LIGHT) << R"({"type":7,"id":0,"st":0,"ksTime":0})" << "";
        QTest::newRow("thermostat") << int(ItemTypes::Thermostat)
                                    << R"({"type":10,"id":0,"compare":1,"temp1":20.0,"temp2":30.0,"hum1":60.0,"hum2":70.0,"ksTime":0})"
                                    << R"({"has_temp":1,"has_humidity":1})";
        QTest::newRow("lux") << int(ItemTypes::LuxMeter) << R"({"type":12,"id":0,"biggerThan":true,"lux":10,"ksTime":0})" << "";
        QTest::newRow("meter") << int(ItemTypes::MultiMeter) << R"({"compare":0,"value1":1,"value2":2,"id":0,"type":13,"ksTime":0})"
                               << R"({"type":1})";
        QTest::newRow("fire") << int(ItemTypes::FIRE_DETECTOR) << R"({"type":14,"id":0})" << "";
        QTest::newRow("presence") << int(ItemTypes::PIR_SENSOR) << R"({"type":3,"sensors":[]})" << "";
        QTest::newRow("alarm panel") << int(ItemTypes::Security) << R"({"type":6,"id":0,"mode":1})" << "";
    }
    void closedRegionsOfferNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, record);
        QFETCH(QString, options);
        // The open pass shows that the item and record do match; without it, an empty editor in
        // the closed pass could just as well come from a wrong kind or wrong options.
        for (const bool open : {true, false}) {
            KindFixture f;
            addRegion(*f.building, 1, "Office");
            // The region has id 1, so openOn finds it and does not add an open one of its own,
            // which would undo the closed pass.
            f.building->regions.back()->allowed = open;
            // An empty options column gives the item no options at all, not an empty object.
            f.addItem(ItemTypes(kind), 5, 1, options.isEmpty() ? std::nullopt : std::optional<Json>(parsed(options)),
                      "Only one", 1);
            std::unique_ptr<ConditionEditor> e;
            // KEY and SW_LIGHT both fall to the default branch, since the held-item editor serves
            // either and tells them apart by the record's type. A new row whose kind has its own
            // editor needs a case here, or it would be opened in the wrong one.
            switch (ItemTypes(kind)) {
            case ItemTypes::Thermostat: e = std::make_unique<ThermostatConditionEditor>(f.session()); break;
            case ItemTypes::LuxMeter: e = std::make_unique<LuxConditionEditor>(f.session()); break;
            case ItemTypes::MultiMeter: e = std::make_unique<MultiMeterConditionEditor>(f.session()); break;
            case ItemTypes::FIRE_DETECTOR: e = std::make_unique<FireDetectorConditionEditor>(f.session()); break;
            case ItemTypes::PIR_SENSOR: e = std::make_unique<PresenceConditionEditor>(f.session()); break;
            case ItemTypes::Security: e = std::make_unique<SecurityConditionEditor>(f.session()); break;
            default: e = std::make_unique<HeldItemConditionEditor>(f.session()); break;
            }
            openOn(*e, f, record.toUtf8().constData());
            QCOMPARE(e->empty(), !open);
        }
    }

    // Follows one value through its two rollers, whole part and tenth, then switches to the other
    // quantity and back to see that each keeps its own values until the record is written.
    void thermostatRollers()
    {
        KindFixture f;
        f.addItem(ItemTypes::Thermostat, 41, 1, Json::parse(R"({"has_temp":1,"has_humidity":1})"), "Hall");
        ThermostatConditionEditor e(f.session());
        openOn(e, f, R"({"type":10,"id":0,"compare":3,"temp1":23.5,"temp2":30.0,"hum1":60.0,"hum2":70.0,"ksTime":0})");
        // The record came with id 0; opening it has already put the one thermostat, 41, into the
        // result.
        QCOMPARE(parsed(e.result()).at("id").get<int>(), 41);
        // whole1 is a position on the roller, not the degrees. Temperatures start ten below zero,
        // so 23 stands at 23 + 10 = 33, and position 35 further down gives 25. The tenth's
        // position is the digit itself.
        QCOMPARE(e.whole1(), 33);
        QCOMPARE(e.tenthEntries().at(e.tenth1()), QStringLiteral("5."));
        e.setValue(1, e.whole1(), 7);
        QCOMPARE(e.value1(), 23.7);
        e.setValue(1, 35, e.tenth1());
        QCOMPARE(e.value1(), 25.7);
        // -0 with a tenth reaches -0.5.
        e.setValue(1, int(e.wholeEntries().size()) - 1, 5);
        // The last whole entry is a separate "-0". A whole part of plain 0 has no sign to pass on,
        // so 0 with tenth 5 would be 0.5; the extra entry is what makes -0.5 reachable.
        QCOMPARE(e.value1(), -0.5);
        QCOMPARE(e.comparisonEntries().size(), 3);
        // Quantity 11 is humidity and 10 temperature. Humidity has no offset: its 101 entries run
        // from 0 to 100, so 60.0 stands at position 60. Going back to 10 must still find the -0.5
        // set before.
        e.setQuantity(11);
        QCOMPARE(e.whole1(), 60);
        QCOMPARE(e.wholeEntries().size(), 101);
        e.setQuantity(10);
        QCOMPARE(e.value1(), -0.5);
        // The stored comparison is the index plus one, so index 0 is written as 1. The second
        // bound and the humidity were not touched and must come out as they went in.
        e.setComparisonIndex(0);
        const Json out = parsed(e.result());
        QCOMPARE(out.at("compare").get<int>(), 1);
        QCOMPARE(out.at("temp2").get<double>(), 30.0);
        QCOMPARE(out.at("hum1").get<double>(), 60.0);
    }

    // Trigger and thermostat options both narrow what is offered, and the record is moved to a
    // choice that exists: type 10 turns into quantity 11 because has_temp is 0, and compare 0 into
    // 2.
    void thermostatAsTriggerHasTwoComparisons()
    {
        KindFixture f;
        f.addItem(ItemTypes::Thermostat, 41, 1, Json::parse(R"({"has_temp":0,"has_humidity":1})"), "Hall");
        ThermostatConditionEditor e(f.session());
        openOn(e, f, R"({"type":10,"id":0,"compare":0,"temp1":20.0,"temp2":30.0,"hum1":60.0,"hum2":70.0,"ksTime":0})",
               true);
        QCOMPARE(e.comparisonEntries().size(), 2);
        // A humidity-only thermostat: the record follows what it offers.
        QCOMPARE(e.quantity(), 11);
        // "Equal to" has no entry: the record takes "more than", the entry shown.
        QCOMPARE(e.comparisonIndex(), 1);
        QCOMPARE(parsed(e.result()).at("compare").get<int>(), 2);
    }

    // A new record opened as a condition stands on "between": both bounds.
    void thermostatConditionOpensWithBothBounds()
    {
        KindFixture f;
        f.addItem(ItemTypes::Thermostat, 41, 1, Json::parse(R"({"has_temp":1,"has_humidity":0})"), "Hall");
        ThermostatConditionEditor e(f.session());
        openOn(e, f, R"({"type":10,"id":0,"compare":0,"temp1":20.0,"temp2":30.0,"hum1":60.0,"hum2":70.0,"ksTime":0})");
        // Index 2 is the third entry, stored as 3, which a trigger does not offer. The stored 0 is
        // replaced on opening, so result() already holds 3 with no choice made by the user.
        QCOMPARE(e.comparisonIndex(), 2);
        QCOMPARE(e.compare(), 3);
        QCOMPARE(parsed(e.result()).at("compare").get<int>(), 3);
    }

    // The typed texts live apart from the record. save() copies them over when the fields in use
    // are all numbers and otherwise copies none, so a record never gets one new bound beside one
    // old.
    void multimeterBothOrNeither()
    {
        KindFixture f;
        f.addItem(ItemTypes::MultiMeter, 51, 1, Json::parse(R"({"type":1})"), "Mains");
        MultiMeterConditionEditor e(f.session());
        openOn(e, f, R"({"compare":2,"value1":1.5,"value2":2.0,"id":0,"type":13,"ksTime":0})");
        QCOMPARE(e.text1(), QStringLiteral("1.50"));
        // setText returns the text the field should show: the comma is turned into a point and the
        // third decimal is cut off, so "12,345" reads 12.34.
        QCOMPARE(e.setText(1, "12,345"), QStringLiteral("12.34"));
        QCOMPARE(e.setText(2, "."), QStringLiteral("."));
        // A lone point may stand while typing but is not a number. It blocks the save for both
        // fields, so value1 stays 1.5 although 12.34 in the first field is valid.
        QVERIFY(!e.canSave());
        QVERIFY(!e.save());
        Json out = parsed(e.result());
        QCOMPARE(out.at("value1").get<double>(), 1.5);
        QCOMPARE(out.at("value2").get<double>(), 2.0);
        e.setText(2, "3");
        QVERIFY(e.save());
        out = parsed(e.result());
        QCOMPARE(out.at("value1").get<double>(), 12.34);
        QCOMPARE(out.at("value2").get<double>(), 3.0);
        QCOMPARE(out.at("id").get<int>(), 51);
        // Hidden (not "between"), the second field holds nothing back and
        // its stored value stays.
        e.setCompare(0);
        e.setText(2, ".");
        QVERIFY(e.canSave());
        e.setText(1, "7");
        QVERIFY(e.save());
        out = parsed(e.result());
        QCOMPARE(out.at("value1").get<double>(), 7.0);
        QCOMPARE(out.at("value2").get<double>(), 3.0);
    }

    // Type 4 opens with presence off and type 3 with it on. Sensor 77 is in the record but not in
    // the building, so after 15 is unmarked the saved list of 12, 15 and 77 shrinks to 12 alone.
    void presenceMarksAreReadAtEveryOpening()
    {
        KindFixture f;
        f.addItem(ItemTypes::PIR_SENSOR, 12, 1, std::nullopt, "Hall");
        f.addItem(ItemTypes::PIR_SENSOR, 15, 2, std::nullopt, "Kitchen");
        const char *record = R"({"type":4,"sensors":[{"id":12},{"id":15},{"id":77}]})";
        // The second pass opens the same record in a new editor and must find both marks again; a
        // mark remembered outside the editor would show 15 as unmarked, since the first pass
        // toggled it.
        for (int opening = 0; opening < 2; ++opening) {
            PresenceConditionEditor e(f.session());
            openOn(e, f, record);
            QVERIFY(!e.presence());
            QCOMPARE(e.sensors()->value(0, "marked").toBool(), true);
            QCOMPARE(e.sensors()->value(1, "marked").toBool(), true);
            e.toggle(15);
            e.setPresence(true);
            e.save();
            const Json out = parsed(e.result());
            QCOMPARE(out.at("type").get<int>(), 3);
            QCOMPARE(out.at("sensors").size(), std::size_t(1));
            QCOMPARE(out.at("sensors").at(0).at("id").get<int>(), 12);
        }
    }

    // Opening sends nothing; begin() puts every transmitter in the building into learning, since
    // the code may arrive through either. The sent list is cleared between steps so that each
    // comparison sees the telegrams of one step.
    void remoteLearningStartsAndEnds()
    {
        KindFixture f;
        f.addItem(ItemTypes::UniversalIRRemote, 61, 1, std::nullopt, "IR");
        f.addItem(ItemTypes::UniversalRFRemote, 62, 2, std::nullopt, "RF");
        {
            // The inner block ends the editor's life before the last comparison, which checks the
            // telegrams its destructor sends.
            RemoteConditionEditor e(f.session());
            openOn(e, f, R"({"type":8,"remoteId":0,"data":[]})", true);
            QCOMPARE(e.transmitterCount(), 2);
            QVERIFY(f.sent().empty());
            e.begin();
            QCOMPARE(f.sentPackets(),
                     (std::vector<std::string>{
                         R"({"id":61,"com":4,"type":3,"code":0,"enable":true,"deepLearn":false})",
                         R"({"id":62,"com":4,"type":3,"code":0,"enable":true,"deepLearn":false})"}));
            f.clearSent();
            // One report marked done is enough to end the wait and put its data into the record.
            // Just the transmitter that reported, 62, is answered at this point.
            QVERIFY(f.report(62, R"({"com":2,"data":{"capturedId":1,"data":[7,8,9]},"append":0,"done":1})"));
            QVERIFY(!e.waiting());
            QVERIFY(parsed(e.result()).at("data") == Json::parse("[7,8,9]"));
            QCOMPARE(f.sentPackets(), (std::vector<std::string>{
                                          R"({"id":62,"com":4,"type":3,"code":7,"enable":false,"deepLearn":false})"}));
            f.clearSent();
            // Gone without finish(): learning still ends everywhere.
        }
        // Both are told to stop, 62 as well, although it already had a stop after its report.
        QCOMPARE(f.sentPackets(),
                 (std::vector<std::string>{
                     R"({"id":61,"com":4,"type":3,"code":0,"enable":false,"deepLearn":false})",
                     R"({"id":62,"com":4,"type":3,"code":0,"enable":false,"deepLearn":false})"}));
    }

    // A record that already holds a code has nothing to learn, so begin() leaves the transmitter
    // alone. removeCode() then starts the learning by itself, without another begin().
    void remoteWithACodeSendsNothingUntilRemoved()
    {
        KindFixture f;
        f.addItem(ItemTypes::UniversalIRRemote, 61, 1, std::nullopt, "IR");
        RemoteConditionEditor e(f.session());
        openOn(e, f, R"({"type":8,"remoteId":0,"data":[1,2]})", true);
        e.begin();
        QVERIFY(!e.waiting());
        QVERIFY(f.sent().empty());
        e.removeCode();
        QVERIFY(e.waiting());
        QCOMPARE(f.sentPackets(), (std::vector<std::string>{
                                      R"({"id":61,"com":4,"type":3,"code":0,"enable":true,"deepLearn":false})"}));
        f.clearSent();
        // finish() may be called twice, for example by a button and then by closing; with one
        // transmitter that must still make one telegram.
        e.finish();
        e.finish();
        QCOMPARE(f.sent().size(), std::size_t(1));
        // A code reported after the end reaches no editor.
        QVERIFY(f.report(61, R"({"com":2,"data":{"capturedId":1,"data":[5]},"append":0,"done":1})"));
        QVERIFY(e.waiting());
    }

    // The mode index is the stored mode less one: mode 3 opens at index 2, and index 1 is written
    // as 2. The panel shown, 71, is the first one standing in for id 0, and the record keeps its 0
    // until accept().
    void securityChoiceWaitsForThePassword()
    {
        KindFixture f;
        f.addItem(ItemTypes::Security, 71, 1, std::nullopt, "Main");
        f.addItem(ItemTypes::Security, 72, 2, std::nullopt, "Garage");
        SecurityConditionEditor e(f.session());
        openOn(e, f, R"({"type":6,"id":0,"mode":3})");
        QVERIFY(e.manyPanels());
        QCOMPARE(e.modeIndex(), 2);
        QCOMPARE(e.panelId(), 71);
        e.setModeIndex(1);
        e.pickPanel(72);
        Json out = parsed(e.result());
        QCOMPARE(out.at("mode").get<int>(), 3);
        QCOMPARE(out.at("id").get<int>(), 0);
        e.accept();
        out = parsed(e.result());
        QCOMPARE(out.at("mode").get<int>(), 2);
        QCOMPARE(out.at("id").get<int>(), 72);
    }

    // With no panel to name, accept() must leave the id at 0 and not fail on the empty list.
    void buildingWithoutPanelIsEmpty()
    {
        KindFixture f;
        SecurityConditionEditor e(f.session());
        openOn(e, f, R"({"type":6,"id":0,"mode":1})");
        QVERIFY(e.empty());
        e.accept();
        QCOMPARE(parsed(e.result()).at("id").get<int>(), 0);
    }

    void sizes()
    {
        // Each side is a share of the window up to a limit: nine tenths of 1000 is 900, cut to 500
        // and 200, while 300 by 100 stays under both limits and gives 270 by 90.
        QCOMPARE(TimeConditionEditor::frameSize(QSizeF(1000, 1000), 0.9, 500, 0.9, 200), QSizeF(500, 200));
        QCOMPARE(TimeConditionEditor::frameSize(QSizeF(300, 100), 0.9, 500, 0.9, 200), QSizeF(270, 90));
    }
};

QTEST_MAIN(TestConditionViews)
#include "tst_condition_views.moc"
