// The scene record: what recording keeps, its ids, its JSON forms, the text
// of a scene file read from a board, and removing recorded steps again.

#include "models/building.h"
#include "models/item.h"
#include "models/items/swl/swl.h"
#include "models/scenario/scenario.h"

#include <QTest>

namespace {

// The result is dereferenced at once, so the text passed in must be valid JSON. Tests of failing
// reads therefore use well-formed JSON with the wrong content.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }
QString dump(const Json &j) { return QString::fromStdString(json::dump(j)); }

// An item that keeps every map it is given.
class SpyItem : public Item
{
public:
    // The base class is not called, so a SpyItem only logs the maps and does not apply them. Tests
    // that look at a light's fields need a real Swl instead.
    void onUpdateItem(const Json &data, const ReceivedCommand * = nullptr) override { updates.push_back(data); }
    std::vector<Json> updates;
};

// A building of its own for each test or data row, so that no recorded state leaks from one into
// the next.
struct Home
{
    std::shared_ptr<Building> building = std::make_shared<Building>(QStringLiteral("Home"), 3);

    // The returned reference stays valid while the building holds the item. Adding more items
    // moves the shared pointers at most, not the items, so earlier references remain usable.
    SpyItem &add(int id, int on = 0)
    {
        auto item = std::make_shared<SpyItem>();
        item->id = id;
        // Matters to the music test alone: removeMusic takes the player's port from this value.
        item->on = on;
        item->setBuilding(building);
        building->items.push_back(item);
        return *item;
    }
};

} // namespace

// A packet recorded by handlePackets goes two ways: into the scene's packets and to the item with
// its id. Removing steps takes the packets out again and sends the item the state it had before
// recording. The remaining tests cover new ids, reading and writing the JSON forms, cleaning file
// text and replaying a stored scene into the items. JSON is compared as dumped text, so key order
// counts.
class TestScenario : public QObject
{
    Q_OBJECT

private slots:
    void recording_data();
    void recording();
    void recordedStepsReachTheirItems();
    void removingStepsShowsTheStateBeforeRecording();
    void removingStepsPutsTheKindsFieldsBack_data();
    void removingStepsPutsTheKindsFieldsBack();
    void removingRemotePackets();
    void musicStepsMatchPlayerAndPort();
    void createNewUniqueID_data();
    void createNewUniqueID();
    void fromJson_data();
    void fromJson();
    void storedSummary();
    void fileText_data();
    void fileText();
    void notUtf8FileFails();
    void replayIntoItems();
};

void TestScenario::recording_data()
{
    QTest::addColumn<QString>("commands"); // the packet lists of successive telegram commands
    QTest::addColumn<QString>("packets");  // what the scene keeps

    // A plain packet replaces the earlier one with the same id and com and goes to the end. Here
    // id 5 is first, is removed by the third command and is appended after id 6.
    QTest::newRow("same code twice: one packet, the newest, at the end")
        << R"([[{"id":5,"com":2,"st":1}],[{"id":6,"com":2,"st":1}],[{"id":5,"com":2,"st":0}]])"
        << R"([{"id":6,"com":2,"st":1},{"id":5,"com":2,"st":0}])";
    // The rule is applied packet by packet, so the second entry of a command also replaces the
    // first one of the same command.
    QTest::newRow("same code twice in one command")
        << R"([[{"id":5,"com":2,"st":1},{"id":5,"com":2,"st":0}]])"
        << R"([{"id":5,"com":2,"st":0}])";
    QTest::newRow("different codes stay side by side")
        << R"([[{"id":5,"com":2,"st":1}],[{"id":5,"com":3,"br":50}]])"
        << R"([{"id":5,"com":2,"st":1},{"id":5,"com":3,"br":50}])";
    // Packets with a remoteId are appended without replacing anything, since repeated presses of
    // one key are separate steps that must all be kept.
    QTest::newRow("three presses of one remote key stay")
        << R"([[{"id":7,"com":5,"remoteId":3,"key":1}],[{"id":7,"com":5,"remoteId":3,"key":1}],[{"id":7,"com":5,"remoteId":3,"key":1}]])"
        << R"([{"id":7,"com":5,"remoteId":3,"key":1},{"id":7,"com":5,"remoteId":3,"key":1},{"id":7,"com":5,"remoteId":3,"key":1}])";
    // The rule is one-sided: a plain packet clears all earlier packets with its id and com, with
    // or without a remoteId, while the next row shows that a remote packet clears none.
    QTest::newRow("a later plain packet removes the remote packet")
        << R"([[{"id":7,"com":5,"remoteId":3,"key":1}],[{"id":7,"com":5,"key":2}]])"
        << R"([{"id":7,"com":5,"key":2}])";
    QTest::newRow("a remote packet removes no plain packet")
        << R"([[{"id":7,"com":5,"key":2}],[{"id":7,"com":5,"remoteId":3,"key":1}]])"
        << R"([{"id":7,"com":5,"key":2},{"id":7,"com":5,"remoteId":3,"key":1}])";
    // Id 99 is not in the building, so there is no item to update, yet the packet is kept.
    QTest::newRow("an unknown item is recorded too")
        << R"([[{"id":99,"com":2,"st":1}]])"
        << R"([{"id":99,"com":2,"st":1}])";
}

void TestScenario::recording()
{
    QFETCH(QString, commands);
    QFETCH(QString, packets);
    Home home;
    home.add(5);
    home.add(6);
    home.add(7);
    Scenario scene;
    // Each inner list becomes one handlePackets call. Splitting them matters, because replacement
    // has to work across calls as well as within one.
    for (const Json &command : parse(commands))
        scene.handlePackets(std::vector<Json>(command.begin(), command.end()), *home.building);
    // The expected text is parsed and dumped too, so both sides have the same spacing.
    QCOMPARE(dump(Json(scene.packets)), dump(parse(packets)));
}

void TestScenario::recordedStepsReachTheirItems()
{
    Home home;
    SpyItem &light = home.add(5);
    Scenario scene;
    Json packet = parse(R"({"id":5,"com":2,"st":1})");
    scene.handlePackets({packet}, *home.building);
    QCOMPARE(light.updates.size(), std::size_t(1));
    // The item receives the packet unchanged, com included.
    QCOMPARE(dump(light.updates[0]), dump(packet));
    // The scene keeps its own copy.
    light.updates[0]["st"] = 0;
    QCOMPARE(scene.packets[0]["st"].get<int>(), 1);
}

// The state to return to is taken from lastReport when an item's first step is recorded, and is
// kept from then on. The light starts at st 0 and br 20, records st 1 and br 90, then even reports
// those values; removal must still bring back 0 and 20. Taking the state at the second step or at
// removal would lose it.
void TestScenario::removingStepsShowsTheStateBeforeRecording()
{
    Home home;
    SpyItem &light = home.add(5);
    SpyItem &other = home.add(6);
    light.lastReport = parse(R"({"id":5,"st":0,"br":20})");
    Scenario scene;
    scene.handlePackets({parse(R"({"id":5,"com":2,"st":1})")}, *home.building);
    scene.handlePackets({parse(R"({"id":5,"com":3,"br":90})")}, *home.building);
    scene.handlePackets({parse(R"({"id":6,"com":2,"st":1})")}, *home.building);
    // Reports that arrive while recording do not move the state kept for the tile.
    light.lastReport = parse(R"({"id":5,"st":1,"br":90})");

    // One call drops both packets of id 5, with com 2 and com 3, and leaves those of other items
    // in place.
    scene.removePackets(light);
    QCOMPARE(dump(Json(scene.packets)), QStringLiteral(R"([{"id":6,"com":2,"st":1}])"));
    // updates also holds the two recorded packets, so the restored state is the last entry.
    QCOMPARE(dump(light.updates.back()), QStringLiteral(R"({"id":5,"st":0,"br":20})"));
    QVERIFY(!scene.hasPacketsOf(5));
    QVERIFY(scene.hasPacketsOf(6));
    // Without a known state the item reads an empty map.
    scene.removePackets(other);
    QCOMPARE(dump(other.updates.back()), QStringLiteral("{}"));
    QVERIFY(scene.packets.empty());
}

// Repeats the restore with a real light, because an item kind has to turn the restored map into
// its own fields. The last row runs the other way, from on to off and back, so a restore that
// always switched the light off would fail.
void TestScenario::removingStepsPutsTheKindsFieldsBack_data()
{
    QTest::addColumn<QString>("report"); // what the board said before recording; "" nothing
    QTest::addColumn<int>("recorded");
    QTest::addColumn<int>("shown");
    QTest::newRow("never reported, on recorded") << QString() << 1 << 0;
    QTest::newRow("reported off, on recorded") << R"({"id":5,"st":0})" << 1 << 0;
    QTest::newRow("reported on, off recorded") << R"({"id":5,"st":1})" << 0 << 1;
}

// A light the board never reported shows its default look again, not the
// recorded one.
void TestScenario::removingStepsPutsTheKindsFieldsBack()
{
    QFETCH(QString, report);
    QFETCH(int, recorded);
    QFETCH(int, shown);
    Home home;
    // Swl is built from a plain Item, from which it gets its id; the building is set separately
    // afterwards.
    Item plain;
    plain.id = 5;
    auto light = std::make_shared<Swl>(&plain);
    light->setBuilding(home.building);
    home.building->items.push_back(light);
    // A report has two effects that are done by hand here: onUpdateItem changes the visible
    // fields, and lastReport is what the scene later restores from. Setting just one would leave
    // the light and the kept state disagreeing.
    if (!report.isEmpty()) {
        light->onUpdateItem(parse(report));
        light->lastReport = parse(report);
    }
    Scenario scene;
    scene.handlePackets({Json{{"id", 5}, {"com", 2}, {"st", recorded}}}, *home.building);
    // Checked before the removal, so that the final check cannot pass merely because recording
    // never reached the light.
    QCOMPARE(light->fields().st, recorded);
    scene.removePackets(*light);
    // In the never reported row the restored map is empty, and the light must read that as st 0
    // rather than keep the recorded 1.
    QCOMPARE(light->fields().st, shown);
    QVERIFY(scene.packets.empty());
}

void TestScenario::removingRemotePackets()
{
    Home home;
    SpyItem &transmitter = home.add(7);
    Scenario scene;
    scene.handlePackets({parse(R"({"id":7,"com":5,"remoteId":3,"key":1})"),
                         parse(R"({"id":7,"com":5,"remoteId":4,"key":1})"),
                         parse(R"({"id":7,"com":5,"remoteId":3,"key":2})")},
                        *home.building);
    // The remote's id is passed as text while the packets hold a number, so "3" has to match
    // remoteId 3. Both keys of that remote go, and the packet of remote 4 stays although it has
    // the same id, com and key.
    scene.removeRemotePackets(QStringLiteral("3"), transmitter);
    QCOMPARE(dump(Json(scene.packets)), QStringLiteral(R"([{"id":7,"com":5,"remoteId":4,"key":1}])"));
    // The transmitter had no report before recording, so it is sent an empty map.
    QCOMPARE(dump(transmitter.updates.back()), QStringLiteral("{}"));
}

void TestScenario::musicStepsMatchPlayerAndPort()
{
    Home home;
    // The second argument puts the player on port 2, which decides the step that removeMusic takes
    // out below.
    SpyItem &player = home.add(40, 2);
    Scenario scene;
    auto step = [](int id, int port, int playState) {
        ScenarioMusic m;
        m.id = id;
        m.port = port;
        m.playState = playState;
        return m;
    };
    scene.syncMusic(step(40, 2, 2));
    scene.syncMusic(step(41, 2, 2)); // another player on the same port
    scene.syncMusic(step(40, 1, 2)); // the same player on another port
    // A step is identified by player and port together. The list was 40 on port 2, 41 on port 2,
    // 40 on port 1; this call removes the first and appends the new one, so three steps remain.
    scene.syncMusic(step(40, 2, 0)); // replaces the first and moves to the end
    QCOMPARE(scene.music.size(), std::size_t(3));
    QCOMPARE(scene.music.back().playState, 0);
    // hasMusic runs parallel to the steps: one player id for each step, in the same order, with 40
    // twice because it plays on two ports.
    QCOMPARE(scene.hasMusic, (std::vector<int>{41, 40, 40}));
    QVERIFY(scene.hasMusicOnPort(2));

    // Removes player 40 on port 2 only. Its step on port 1 stays, and so does player 41 on port 2;
    // hasMusic loses a single 40 with it.
    scene.removeMusic(player);
    QCOMPARE(scene.music.size(), std::size_t(2));
    QCOMPARE(scene.music[0].id, 41);
    QCOMPARE(scene.music[1].port, 1);
    QCOMPARE(scene.hasMusic, (std::vector<int>{41, 40}));
    QCOMPARE(dump(player.updates.back()), QStringLiteral("{}"));
}

// An id is the weekday digit, Monday 1 to Sunday 7, followed by the seconds since midnight without
// padding. Sunday 00:01:00 gives 7 and 60, so "760"; Monday 23:59:59 gives 1 and 86399, so
// "186399".
void TestScenario::createNewUniqueID_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("id");
    const QDate monday(2026, 12, 14);
    const QDate sunday(2026, 12, 20);
    QTest::newRow("Monday 00:00:05") << QDateTime(monday, QTime(0, 0, 5)) << QStringList() << "15";
    QTest::newRow("Sunday 00:01:00") << QDateTime(sunday, QTime(0, 1, 0)) << QStringList() << "760";
    QTest::newRow("Sunday 00:00:00") << QDateTime(sunday, QTime(0, 0, 0)) << QStringList() << "70";
    QTest::newRow("Monday 23:59:59") << QDateTime(monday, QTime(23, 59, 59)) << QStringList() << "186399";
    // While the id is taken the seconds count up: 5 and 6 are used, so 7 is next.
    QTest::newRow("taken: counted on") << QDateTime(monday, QTime(0, 0, 5)) << QStringList{"15", "16"} << "17";
    // After second 86399 the count starts again at 0 with the weekday digit unchanged, giving "10"
    // and not an id of Tuesday.
    QTest::newRow("taken at the day's end: from midnight")
        << QDateTime(monday, QTime(23, 59, 59)) << QStringList{"186399"} << "10";
}

void TestScenario::createNewUniqueID()
{
    QFETCH(QDateTime, now);
    QFETCH(QStringList, taken);
    QFETCH(QString, id);
    std::vector<Scenario> scenes;
    for (const QString &t : taken) {
        // Only the id is set, as that is all the search for a free one needs here.
        Scenario s;
        s.id = t;
        scenes.push_back(s);
    }
    QCOMPARE(Scenario::createNewUniqueID(now, scenes), id);
}

void TestScenario::fromJson_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("file"); // toJson afterwards; "" when the read fails

    // A missing name reads as empty text, not as the default name that a newly made scene has.
    const QString empty = R"({"id":"","name":"","title":"","size":0,"index":0,"hasMusic":[],"packets":[],"music":[]})";
    QTest::newRow("missing keys") << "{}" << empty;
    QTest::newRow("null keys")
        << R"({"id":null,"name":null,"size":null,"index":null,"hasMusic":null,"packets":null,"music":null})"
        << empty;
    // The title in the input is ignored and replaced by the name, so "old" disappears. A null
    // among the packets is kept in its place, and unordered input keys are written in the fixed
    // order.
    QTest::newRow("list entry: title from the name, key order of the file")
        << R"({"music":[],"packets":[{"id":5,"com":2,"st":1},null],"title":"old","name":"Evening","id":"15","index":2,"size":3,"hasMusic":[]})"
        << R"({"id":"15","name":"Evening","title":"Evening","size":3,"index":2,"hasMusic":[],"packets":[{"id":5,"com":2,"st":1},null],"music":[]})";
    // The step's scenId "x" is overwritten with the id of the scene that holds it. A missing
    // volume and a missing listType are filled in, and a null step is dropped, unlike a null
    // packet.
    QTest::newRow("music step with the scene's id and a default volume")
        << R"({"id":"15","name":"M","hasMusic":[9],"music":[{"id":9,"scenId":"x","playState":2,"dir":"/a","playMode":0,"shuffle":1,"port":2,"onlineMusics":[{"listId":4}]},null]})"
        << R"({"id":"15","name":"M","title":"M","size":0,"index":0,"hasMusic":[9],"packets":[],"music":[{"id":9,"scenId":"15","playState":2,"volume":{"input":0,"master":31,"bass":8,"treble":8,"ch1":100,"ch2":100,"ch3":100,"ch4":100},"dir":"/a","playMode":0,"shuffle":1,"port":2,"onlineMusics":[{"listId":4,"listType":0}]}]})";
    // From here on the rows are refused. Values are not converted between number and text, so an
    // id of 15 without quotes fails the read.
    QTest::newRow("numeric id") << R"({"id":15})" << "";
    QTest::newRow("numeric name") << R"({"name":1})" << "";
    QTest::newRow("size as text") << R"({"size":"3"})" << "";
    QTest::newRow("hasMusic not a list") << R"({"hasMusic":"9"})" << "";
    QTest::newRow("hasMusic of texts") << R"({"hasMusic":["9"]})" << "";
    QTest::newRow("packets not a list") << R"({"packets":{}})" << "";
    // A packet may be a map or null; any other value, such as this number, fails the whole scene.
    QTest::newRow("a packet that is no map") << R"({"packets":[5]})" << "";
    // dir has no default, in contrast to the volume, which the accepted music row above leaves
    // out.
    QTest::newRow("music step without dir")
        << R"({"music":[{"id":9,"playState":2,"playMode":0,"shuffle":0,"port":1,"onlineMusics":[]}]})" << "";
    QTest::newRow("not an object") << "[]" << "";
}

void TestScenario::fromJson()
{
    QFETCH(QString, input);
    QFETCH(QString, file);
    if (file.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Scenario::fromJson(parse(input)));
        return;
    }
    const Scenario scene = Scenario::fromJson(parse(input));
    QCOMPARE(dump(scene.toJson()), file);
    // The bytes for the scene file are exactly the dumped JSON in UTF-8, with no padding or line
    // end added.
    QCOMPARE(QString::fromUtf8(scene.fileBytes()), file);
}

void TestScenario::storedSummary()
{
    Scenario fresh;
    QCOMPARE(fresh.name, QStringLiteral("New Scenario"));
    // A new scene has a default name but no title; the title appears once the scene has been read
    // back, because reading copies it from the name.
    QCOMPARE(fresh.title, QString());
    fresh.id = QStringLiteral("15");
    QCOMPARE(dump(fresh.toDbJson()), QStringLiteral(R"({"id":"15","name":"New Scenario","title":""})"));
    // The summary holds just id, name and title, so this also shows that a scene can be read
    // without its packets and music.
    const Scenario back = Scenario::fromJson(fresh.toDbJson());
    QCOMPARE(back.title, QStringLiteral("New Scenario"));
    QCOMPARE(dump(back.toDbJson()), QStringLiteral(R"({"id":"15","name":"New Scenario","title":"New Scenario"})"));
    QCOMPARE(fresh.filePath(), QStringLiteral("/0:/Scenes/15"));
}

void TestScenario::fileText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The length is given because a QByteArray made from a plain C string would end at the first
    // NUL and lose the padding under test: 11 characters of JSON plus 4 NULs make 15.
    QTest::newRow("padded with NUL") << QByteArray(R"({"id":"15"})" "\0\0\0\0", 15) << R"({"id":"15"})";
    QTest::newRow("padded with backspaces") << QByteArray("{\"id\":\"15\"}\x08\x08\x08") << R"({"id":"15"})";
    // The unwanted bytes are removed from the middle as well, not only cut off the end, and the
    // two leading spaces go too.
    QTest::newRow("NUL and backspace inside")
        << QByteArray("  {\"id\":\x08\"15\",\0\"name\":\"a\"}\0", 27) << R"({"id":"15","name":"a"})";
    // The text ends at the last closing brace. Stopping at the first one would cut off the outer
    // object.
    QTest::newRow("after the last brace") << QByteArray(R"({"a":{"b":1}}xyz)") << R"({"a":{"b":1}})";
    // Bytes without any brace give an empty text and no exception.
    QTest::newRow("no brace") << QByteArray("\0\0", 2) << "";
    // Letters outside ASCII must come through the cleaning as whole characters, so the four bytes
    // of the name stay together as two letters.
    QTest::newRow("Persian name") << QByteArray("{\"name\":\"\xd8\xb4\xd8\xa8\"}\0", 16)
                                  << QString::fromUtf8("{\"name\":\"\xd8\xb4\xd8\xa8\"}");
}

void TestScenario::fileText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Scenario::cleanFileText(bytes), text);
}

void TestScenario::notUtf8FileFails()
{
    // The bytes FF and FE cannot occur in UTF-8. The read fails instead of putting replacement
    // characters into the name.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, Scenario::cleanFileText(QByteArray("{\"n\":\"\xff\xfe\"}")));
}

void TestScenario::replayIntoItems()
{
    Home home;
    SpyItem &light = home.add(5);
    SpyItem &dimmer = home.add(6);
    // Of the five packets two can be delivered. An id given as text, a packet without an id and an
    // id with no item in the building are passed over, and they do not stop the packets after
    // them.
    Scenario scene = Scenario::fromJson(parse(
        R"({"id":"15","packets":[{"id":5,"com":2,"st":1},{"id":"6","com":2},{"com":2},{"id":6,"com":3,"br":40},{"id":8,"com":2}]})"));
    scene.loadPacketsToItems(*home.building);
    QCOMPARE(light.updates.size(), std::size_t(1));
    // The count of 1 proves that the text id "6" was not converted and matched to this item.
    QCOMPARE(dimmer.updates.size(), std::size_t(1));
    QCOMPARE(dump(dimmer.updates[0]), QStringLiteral(R"({"id":6,"com":3,"br":40})"));
}

// Needs no display, as it runs on a QCoreApplication; the generated moc file has to follow the
// class it describes.
QTEST_GUILESS_MAIN(TestScenario)
#include "tst_scenario.moc"
