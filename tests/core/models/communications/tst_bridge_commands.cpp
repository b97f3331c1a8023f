/*
 * Checks the bridge commands in both directions: the JSON text written for a board and the list
 * pages read back from one. On the way out, addBody dumps a finished command for user 7 and the
 * rows compare it as text, so field order counts as well as content. On the way in, the same page
 * text is decoded by the scene and the program command, which share BridgeListPage and have to
 * agree on what they accept. A caller-supplied check is applied to the entries, so these commands
 * need not know the scene model.
 */
#include "models/communications/commands/bridge/bridge_commands.h"

#include <QTest>

namespace {

// The command is dumped while the row is built, so the row stores plain values and the command
// need not outlive the call. The 7 is the user number that ends each expected body.
void addBody(const char *name, const Command &command, CommandTypes type, const char *expected)
{
    QTest::newRow(name) << QString::fromStdString(json::dump(command.toJsonFor(7)))
                        << QString::fromUtf8(expected) << int(command.commandType()) << int(type)
                        << command.encrypted();
}

// A scene entry as the later scene model will insist on: an object with a text "id".
void requireId(const Json &entry) { json::reqString(entry, "id"); }

} // namespace

class TestBridgeCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodies_data();
    void bodies();
    void pages_data();
    void pages();
};

void TestBridgeCommands::bodies_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<bool>("encrypted");
    using T = CommandTypes;

    // The alias T is needed because a command class and an enumerator share a name here, and the
    // expected type has to be the enumerator.
    COMM_BR_SEND_TELEGRAM one;
    one.packets.push_back(Json{{"id", 12}, {"com", 2}, {"st", 1}});
    addBody("telegram, one packet", one, T::COMM_BR_SEND_TELEGRAM,
            R"({"r":-1,"tick":0,"packets":[{"id":12,"com":2,"st":1}],"user":7})");
    COMM_BR_SEND_TELEGRAM two;
    two.packets.push_back(Json{{"id", 3}, {"com", 1}, {"st", 0}});
    two.packets.push_back(Json{{"id", 1}, {"com", 1}, {"st", 0}});
    addBody("telegram, packets in order", two, T::COMM_BR_SEND_TELEGRAM,
            R"({"r":-1,"tick":0,"packets":[{"id":3,"com":1,"st":0},{"id":1,"com":1,"st":0}],"user":7})");
    // An empty list is still written as "packets":[] and is not left out.
    addBody("telegram, none", COMM_BR_SEND_TELEGRAM(), T::COMM_BR_SEND_TELEGRAM,
            R"({"r":-1,"tick":0,"packets":[],"user":7})");
    addBody("all item states", COMM_BR_GET_ALL_ITEM_STATES(), T::COMM_BR_GET_ALL_ITEM_STATES,
            R"({"r":-1,"tick":0,"user":7})");
    COMM_BR_RUN_SCENE run;
    // The scene id goes out as text, "5", and ahead of "r", while the program commands below write
    // the id as a number after "tick".
    run.id = "5";
    addBody("run scene", run, T::COMM_BR_RUN_SCENE, R"({"id":"5","r":-1,"tick":0,"user":7})");
    addBody("get scenes", COMM_BR_GET_SCENE(), T::COMM_BR_GET_SCENES, R"({"r":-1,"tick":0,"user":7})");
    addBody("get programs", COMM_BR_GET_SMART_SCENE(), T::COMM_BR_GET_SMART_SCENES,
            R"({"r":-1,"tick":0,"user":7})");
    // The second argument is turned round on its way into the body: 0 gives "active":1, and the 2
    // used below gives "active":0.
    addBody("program on", COMM_BR_CHANGE_SMART_SCENE_STATE::forProgram("5", 0),
            T::COMM_BR_CHANGE_SMART_SCENE_STATE, R"({"r":-1,"tick":0,"id":5,"active":1,"user":7})");
    // Ids made after January 2038 pass 32 bits and go whole.
    addBody("program on, id past 32 bits", COMM_BR_CHANGE_SMART_SCENE_STATE::forProgram("2240000000", 0),
            T::COMM_BR_CHANGE_SMART_SCENE_STATE, R"({"r":-1,"tick":0,"id":2240000000,"active":1,"user":7})");
    // An id that cannot be read as a number does not fail; it is sent as 0.
    addBody("program off, id not a number", COMM_BR_CHANGE_SMART_SCENE_STATE::forProgram("abc", 2),
            T::COMM_BR_CHANGE_SMART_SCENE_STATE, R"({"r":-1,"tick":0,"id":0,"active":0,"user":7})");
    COMM_BR_IDENTIFY_DEVICE identify;
    identify.uid = "U3";
    addBody("identify", identify, T::COMM_BR_IDENTIFY_DEVICE, R"({"uid":"U3","r":-1,"tick":0,"user":7})");
}

void TestBridgeCommands::bodies()
{
    QFETCH(QString, body);
    QFETCH(QString, expected);
    QFETCH(int, type);
    QFETCH(int, expectedType);
    QFETCH(bool, encrypted);
    QCOMPARE(body, expected);
    QCOMPARE(type, expectedType);
    QVERIFY(encrypted);
}

void TestBridgeCommands::pages_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("append");
    QTest::addColumn<int>("entries");
    QTest::newRow("first page") << R"({"done":0,"append":0,"list":[{"id":"1"}]})" << false << 0 << 0 << 1;
    QTest::newRow("last page") << R"({"append":1,"done":1,"list":[{"id":"2"},{"id":"3"}]})" << false << 1 << 1 << 2;
    // Both "done" and "append" may be missing and then count as 0, but "list" is required, as the
    // row "no list" shows.
    QTest::newRow("no done, no append") << R"({"list":[]})" << false << 0 << 0 << 0;
    QTest::newRow("total dropped") << R"({"total":7,"list":[{"id":"1"}],"r":0})" << false << 0 << 0 << 1;
    // A null entry is kept without being put to the check; requireId would have refused it because
    // it is no object with an "id".
    QTest::newRow("null entry kept") << R"({"list":[null,{"id":"1"}]})" << false << 0 << 0 << 2;
    QTest::newRow("no list") << R"({"done":1})" << true << 0 << 0 << 0;
    QTest::newRow("list not a list") << R"({"list":{}})" << true << 0 << 0 << 0;
    // "total" is not kept, yet its type is still checked when it is present.
    QTest::newRow("total as text") << R"({"total":"7","list":[]})" << true << 0 << 0 << 0;
    QTest::newRow("done as text") << R"({"done":"1","list":[]})" << true << 0 << 0 << 0;
    // One entry refused by the check fails the whole page; the good entry before it is not
    // returned.
    QTest::newRow("undecodable entry") << R"({"list":[{"id":"1"},{"name":"x"}]})" << true << 0 << 0 << 0;
}

void TestBridgeCommands::pages()
{
    QFETCH(QString, body);
    QFETCH(bool, fails);
    QFETCH(int, done);
    QFETCH(int, append);
    QFETCH(int, entries);
    const Json j = Json::parse(body.toStdString());
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, COMM_BR_GET_SCENE::fromJson(j, requireId));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, COMM_BR_GET_SMART_SCENE::fromJson(j, requireId));
        return;
    }
    const COMM_BR_GET_SCENE scenes = COMM_BR_GET_SCENE::fromJson(j, requireId);
    const COMM_BR_GET_SMART_SCENE programs = COMM_BR_GET_SMART_SCENE::fromJson(j, requireId);
    // The casts give both pointers the same base type, which the braced list needs, and let one
    // loop check the shared fields.
    for (const BridgeListPage *page : {static_cast<const BridgeListPage *>(&scenes),
                                       static_cast<const BridgeListPage *>(&programs)}) {
        QCOMPARE(page->done, done);
        QCOMPARE(page->append, append);
        QCOMPARE(int(page->list.size()), entries);
    }
    // "r" is -1 unless the body has one. The row "total dropped" has "r":0 and covers the other
    // case.
    QCOMPARE(scenes.r, json::optInt(j, "r", -1));
}

QTEST_GUILESS_MAIN(TestBridgeCommands)
#include "tst_bridge_commands.moc"
