/*
 * Tests the building of a KNX board's JSON database from a signed-in building, and the reading and
 * writing back of such a database. Two kinds of input feed the tests: boards and items of the
 * fixture building go through initFromBuilding, and a hand-made package database goes through
 * BoardDb::fromJson. Results are mostly compared as dumped text, so key order and the difference
 * between null, absent and empty count too. Each test row signs in first, and several tests then
 * change the shared building objects before they build the database. The failure tests check which
 * faults cost a part of a row, a whole row or the complete build.
 */
#include "../model_fixture.h"

#include "models/board_db/board_db.h"
#include "models/item.h"
#include "services/session.h"

#include <QTest>
#include "support/test_session.h"

using namespace model_fixture;

namespace {

// Returns the same shared object that the building holds, so a test that changes the result also
// changes what initFromBuilding sees in the building's board list. Null entries in that list are
// skipped.
std::shared_ptr<KnxDevice> board(const Building &b, int id)
{
    for (const auto &d : b.devices)
        if (d && d->id == id)
            return d;
    // qFatal ends the test program, so a changed fixture stops here and does not surface later as
    // a null board. The return after it is there to complete the function's paths.
    qFatal("board missing from the fixture");
    return nullptr;
}

// Comparing dumps also pins the order of keys and the type of each value: 1, "1" and true give
// different text.
QString text(const Json &j) { return QString::fromStdString(json::dump(j)); }

// The row of an item in a database, or null.
Json rowOf(const Json &db, int itemId)
{
    // Each entry must be an object, because looking up "id" in a null entry throws. A null "items"
    // is simply walked zero times.
    for (const Json &row : db["items"])
        if (row["id"] == itemId)
            return row;
    // The null pointer becomes a JSON null here, which callers test with is_null() or is_object().
    return nullptr;
}

// A default database as a package's tools build it before reading it.
Json packageDatabase()
{
    // "add" and "options" are set to null and not left out, since the reader refuses a row where
    // either key is missing. The last argument is the id of the board that owns the row, written
    // as "dId".
    auto row = [](int id, int dt, int ot, int on, int board) {
        return Json{{"id", id},   {"reg", 1},  {"dt", dt},     {"ot", ot},         {"add", nullptr},
                    {"on", on},   {"log", 0},  {"name", ""},   {"options", nullptr}, {"dId", board}};
    };
    // The two boards differ on purpose of coverage: 31 brings "pk" and "dv" but no "qr_code", 32
    // brings "qr_code" but neither of the others. Reading therefore has to cope with each of these
    // keys being absent, and the written rows show the defaults "" and 0.
    return Json{
        {"id", 1},
        {"dv", 1},
        {"bv", 1},
        {"uid", "QVPKG0000031"},
        {"defaultDB", true},
        {"items", Json::array({row(1, 101, 1, 1, 31), row(2, 101, 1, 2, 31), row(3, 112, 12, 1, 32)})},
        {"users", Json{{"emp_list", nullptr},
                       {"numbers", Json::array({Json{{"id", 1001}, {"number", "09120000001"}}})},
                       {"uv", 0},
                       {"admin", 1},
                       {"emp", 1},
                       {"building_id", 1}}},
        {"devices", Json::array({Json{{"id", 31}, {"uid", "QVPKG0000031"}, {"pk", ""}, {"dv", 0},
                                      {"version_id", 1}, {"address", 4353}},
                                 Json{{"id", 32}, {"uid", "QVPKG0000032"}, {"qr_code", "Q"},
                                      {"version_id", 2}, {"address", 4354}}})}};
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus "_data", and calls it once per row.
// The _data slots run outside init and cleanup, so they must not rely on a signed-in account.
class TestBoardDb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test row, not just once per slot. building() takes its result from the
    // signed-in account, so this has to come first.
    void init() { signIn(account()); }
    // Tests edit items and boards in place. Dropping the session after each row lets the next init
    // start from a newly read account.
    void cleanup() { currentSession().auth().reset(); }

    void newDatabase();
    void mainBoard_data();
    void mainBoard();
    void mainBoardRows_data();
    void mainBoardRows();
    void faultyItems_data();
    void faultyItems();
    void keyHubAndPanelOptions_data();
    void keyHubAndPanelOptions();
    void furtherBoard();
    void furtherBoardFailsWhole();
    void withoutMainBoard();
    void packageDatabase_golden();
    void readBack();
    void malformed_data();
    void malformed();
};

void TestBoardDb::newDatabase()
{
    // Before it is filled, a database has -1 for its numbers and null, not empty lists, for its
    // three parts. withoutMainBoard relies on this state to show that a failed build left nothing
    // behind.
    QCOMPARE(text(BoardDb().toJson()),
             QStringLiteral(R"({"id":-1,"dv":-1,"bv":-1,"uid":"","defaultDB":false,"items":null,)"
                            R"("users":null,"devices":null})"));
    QCOMPARE(BoardDb::filePath(), QStringLiteral("/0:/db.json"));
}

// Boards below version id 10 need the bus address in every row; from 10 on none carries it.
void TestBoardDb::mainBoard_data()
{
    // 9 and 10 are the two sides of the limit; 1 and 11 stand further away from it on either side.
    QTest::addColumn<int>("versionId");
    QTest::addColumn<bool>("withAdd");
    QTest::newRow("fixture 1") << 1 << true;
    QTest::newRow("9") << 9 << true;
    QTest::newRow("10") << 10 << false;
    QTest::newRow("11") << 11 << false;
}

void TestBoardDb::mainBoard()
{
    QFETCH(int, versionId);
    QFETCH(bool, withAdd);
    std::shared_ptr<Building> b = building(1);
    std::shared_ptr<KnxDevice> main = board(*b, 11);
    // The board is shared with the building's list, so the new version must also show up as "v" in
    // the first device row, which is why the expected text below has a %1 there.
    main->version_id = versionId;

    BoardDb db;
    const Json j = db.initFromBuilding(*b, main).toJson();
    QCOMPARE(keys(j), QStringList({"id", "dv", "bv", "uid", "defaultDB", "items", "users", "devices"}));
    // "dv" 5 and the uid are those of board 11, as its own row in the device list below shows.
    QCOMPARE(text(Json::array({j["id"], j["dv"], j["bv"], j["uid"], j["defaultDB"]})),
             QStringLiteral(R"([1,5,7,"QVDEMO000011",false])"));
    // Every board of the building, in its order, as board rows.
    QCOMPARE(text(j["devices"]),
             QStringLiteral(R"([{"id":11,"uid":"QVDEMO000011","pk":"0123456789abcdef","dv":5,"add":4353,"v":%1},)"
                            R"({"id":12,"uid":"QVDEMO000012","pk":"QvDemoAudio12Key","dv":2,"add":4354,"v":2},)"
                            R"({"id":13,"uid":"QV-PNL08d0e0d0e0d0e0d0e0d0e0d0e0d0e00013","pk":"QvDemoPanel13Key","dv":7,"add":4355,"v":1}])")
                 .arg(versionId));
    // The expected users come from BuildingNumbers itself, so this check proves only that the
    // database passes them on unchanged. Their literal content is pinned in furtherBoard.
    BuildingNumbers::Args numbers;
    numbers.building = b.get();
    QCOMPARE(text(j["users"]), text(BuildingNumbers(numbers).toJson()));
    // Every item of the building (both boards), in the building's order.
    QCOMPARE(j["items"].size(), b->items.size());
    // The index is used on both sides, so a row that is moved, lost or doubled is noticed as well.
    for (std::size_t i = 0; i < b->items.size(); ++i) {
        const Json &row = j["items"][i];
        QCOMPARE(row["id"].get<int>(), b->items[i]->id);
        // The main board's version decides for the whole list. Board 12 has version 2, yet with
        // the main board at 10 its items lose "add" too.
        QCOMPARE(row.contains("add"), withAdd);
        QCOMPARE(keys(row).mid(0, 3), QStringList({"id", "dt", "ot"}));
    }
}

void TestBoardDb::mainBoardRows_data()
{
    // The rows show which keys depend on the item: "log" appears only with the value 1, "name"
    // only for the two detector rows, and "options" only when there is something in it.
    QTest::addColumn<int>("itemId");
    QTest::addColumn<bool>("withOptions");
    QTest::addColumn<QString>("expected"); // without "options"
    QTest::newRow("light") << 101 << false << R"({"id":101,"dt":101,"ot":1,"add":4353,"on":1,"dId":11})";
    QTest::newRow("logged lock") << 105 << false
                                 << R"({"id":105,"dt":105,"ot":5,"add":4353,"on":5,"log":1,"dId":11})";
    QTest::newRow("motion sensor named")
        << 108 << false
        << R"({"id":108,"dt":108,"ot":8,"add":4353,"on":8,"log":1,"dId":11,"name":"Presence sensor"})";
    QTest::newRow("fire detector named")
        << 116 << false << R"({"id":116,"dt":116,"ot":16,"add":4353,"on":16,"dId":11,"name":"Fire detector"})";
    QTest::newRow("remote: empty options")
        << 122 << false << R"({"id":122,"dt":122,"ot":22,"add":4353,"on":22,"dId":11})";
    // Item 112 belongs to board 12, so its "add" is that board's 4354 and not the main board's
    // 4353, although the database is built for board 11.
    QTest::newRow("further board's item")
        << 112 << false << R"({"id":112,"dt":112,"ot":12,"add":4354,"on":12,"dId":12})";
    QTest::newRow("door with options")
        << 121 << true << R"({"id":121,"dt":121,"ot":21,"add":4353,"on":21,"dId":11})";
    QTest::newRow("logged alarm with options")
        << 119 << true << R"({"id":119,"dt":119,"ot":19,"add":4353,"on":19,"log":1,"dId":11})";
}

void TestBoardDb::mainBoardRows()
{
    QFETCH(int, itemId);
    QFETCH(bool, withOptions);
    QFETCH(QString, expected);
    std::shared_ptr<Building> b = building(1);
    Json row = rowOf(BoardDb().initFromBuilding(*b, board(*b, 11)).toJson(), itemId);
    QVERIFY(row.is_object());
    QCOMPARE(row.contains("options"), withOptions);
    if (withOptions) {
        // "options" must be the last key. It is then removed so that the rest of the row can be
        // compared as text without repeating the options, whose content is checked in
        // keyHubAndPanelOptions.
        QCOMPARE(keys(row).last(), QStringLiteral("options"));
        QVERIFY(row["options"].is_object() && !row["options"].empty());
        row.erase("options");
    }
    QCOMPARE(text(row), expected);
}

// A bad item costs the main board only its own row (or a part of it).
void TestBoardDb::faultyItems_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("itemId");
    QTest::addColumn<QString>("expected"); // "" : the row is left out
    // The row still has an "add" key because the main board's layout asks for one, but with no
    // board 99 to take an address from it is null. "dId" keeps the unresolved id.
    QTest::newRow("board missing") << "board" << 101
                                   << R"({"id":101,"dt":101,"ot":1,"add":null,"on":1,"dId":99})";
    // There is no item 999 for the key to drive, so the options are dropped while the rest of the
    // row stays intact.
    QTest::newRow("options fail") << "options" << 107
                                  << R"({"id":107,"dt":107,"ot":7,"add":4353,"on":7,"dId":11})";
    // Without a known type neither "dt" nor "ot" can be given a meaning, and the whole row goes.
    QTest::newRow("type missing") << "type" << 101 << "";
}

void TestBoardDb::faultyItems()
{
    QFETCH(QString, fault);
    QFETCH(int, itemId);
    QFETCH(QString, expected);
    std::shared_ptr<Building> b = building(1);
    std::shared_ptr<Item> item = b->findItem(itemId);
    if (fault == QLatin1String("board"))
        item->device_id = 99;
    else if (fault == QLatin1String("options"))
        item->options = Json{{"key_item_id", 999}, {"key_type", "toggle"}};
    else
        item->item_type_id = 9999;

    // The item was changed inside the building, so the fault is met during the build and not while
    // the account is read.
    const Json j = BoardDb().initFromBuilding(*b, board(*b, 11)).toJson();
    const Json row = rowOf(j, itemId);
    if (expected.isEmpty()) {
        QVERIFY(row.is_null());
        // The count proves that the neighbours of the bad item survived.
        QCOMPARE(j["items"].size(), b->items.size() - 1);
    } else {
        QCOMPARE(text(row), expected);
        QCOMPARE(j["items"].size(), b->items.size());
    }
}

// The keys, the hub and the thermostat panel tell the board what they drive:
// their options as the account brings them, read into the item, and the row
// options built from them against the building. A row whose options cannot be
// built carries none at all; an empty map is not written.
void TestBoardDb::keyHubAndPanelOptions_data()
{
    // "NONE" and "{}" are different results of building the options, although both end in a
    // written row without an "options" key.
    QTest::addColumn<int>("itemId");
    QTest::addColumn<QString>("options");  // the account's; "KEEP" the demo's, "null" none
    QTest::addColumn<QString>("expected"); // the row's options; "NONE" none, "LEFT_OUT" no such item

    // The demo home's wall key (output 7) is keyed to light 101, its cooler to cooler 104.
    QTest::newRow("demo key") << 107 << "KEEP" << R"({"id":101,"key_type":"toggle"})";
    // The given key_type 2 is replaced by "cooler" because the target is a cooler. The account
    // names no speeds here, and the row still gets fast 8 and pump 9.
    QTest::newRow("key to a cooler") << 107 << R"({"key_item_id":104,"key_type":2})"
                                     << R"({"id":104,"key_type":"cooler","fast":8,"pump":9})";
    // A null counts as not given, so fast is again 8, while the given pump 3 replaces the 9 of the
    // row above.
    QTest::newRow("key to a cooler, pump given, fast null")
        << 107 << R"({"key_item_id":104,"cooler_fast":null,"cooler_pump":3})"
        << R"({"id":104,"key_type":"cooler","fast":8,"pump":3})";
    // The value is a JSON string that itself holds JSON text. It is decoded a second time, and
    // key_type 2 then passes through unchanged because item 101 is a light.
    QTest::newRow("key options as text") << 107 << R"("{\"key_item_id\":101,\"key_type\":2}")"
                                         << R"({"id":101,"key_type":2})";
    QTest::newRow("key without key_type") << 107 << R"({"key_item_id":101})" << R"({"id":101,"key_type":null})";
    // Text is not turned into a number, so "101" finds no item even though 101 exists.
    QTest::newRow("key id as text") << 107 << R"({"key_item_id":"101","key_type":2})" << "NONE";
    QTest::newRow("key to no item") << 107 << R"({"key_item_id":999,"key_type":2})" << "NONE";
    QTest::newRow("key to an item of another building") << 107 << R"({"key_item_id":601})" << "NONE";
    QTest::newRow("key without options") << 107 << "null" << "{}";
    QTest::newRow("demo cooler key") << 134 << "KEEP" << R"({"id":104})";
    // {"id":null} has one key and is therefore not empty, so it does reach the written row. The
    // same holds for the empty "devices" list of the hub further down.
    QTest::newRow("cooler key without id") << 134 << R"({"cooler_fast":1})" << R"({"id":null})";
    QTest::newRow("cooler key without options") << 134 << "null" << "NONE";
    QTest::newRow("demo hub, both boards") << 126 << "KEEP"
                                           << R"({"devices":[{"id":11,"add":4353},{"id":12,"add":4354}]})";
    QTest::newRow("hub with no boards") << 126 << R"({"devices":[]})" << R"({"devices":[]})";
    // Board 11 would be found, but one foreign board in the list is enough to lose the options as
    // a whole.
    QTest::newRow("hub with a board of another building")
        << 126 << R"({"devices":[{"device_id":11},{"device_id":21}]})" << "NONE";
    QTest::newRow("hub board id as text") << 126 << R"({"devices":[{"device_id":"11"}]})" << "NONE";
    QTest::newRow("hub devices not a list") << 126 << R"({"devices":{"device_id":11}})" << "NONE";
    QTest::newRow("hub without options") << 126 << "null" << "NONE";
    QTest::newRow("demo thermostat panel")
        << 139 << "KEEP" << R"({"items":[{"id":128,"name":"Thermostat"},{"id":131,"name":"Climate controller"}]})";
    // The unknown key "x" is not carried over, and the absent name is written as null and not
    // dropped.
    QTest::newRow("panel entry without name") << 139 << R"({"items":[{"id":128,"x":1}]})"
                                              << R"({"items":[{"id":128,"name":null}]})";
    QTest::newRow("panel without items") << 139 << R"({"x":1})" << "{}";
    QTest::newRow("panel without options") << 139 << "null" << "{}";
    // A panel whose options cannot be read is not part of the building at all.
    QTest::newRow("panel items not a list") << 139 << R"({"items":5})" << "LEFT_OUT";
    QTest::newRow("panel entry not a map") << 139 << R"({"items":[7]})" << "LEFT_OUT";
}

// Puts the row's options into a copy of the account, signs in with it, and then checks the result
// twice: on a DbItem built alone, and in the database of the main board.
void TestBoardDb::keyHubAndPanelOptions()
{
    QFETCH(int, itemId);
    QFETCH(QString, options);
    QFETCH(QString, expected);
    Json record = account();
    if (options != QLatin1String("KEEP")) {
        const std::optional<Json> value = json::parse(options.toStdString());
        // This asks whether the text was parsed, not whether the value is null: for "null" the
        // optional holds a JSON null and the check passes.
        QVERIFY(value);
        bool found = false;
        // The id is looked for in each building of the account. Without the found flag a mistyped
        // id in the data would leave the test running on the demo options.
        for (Json &b : record["buildings"])
            for (Json &item : b["items"])
                if (item["id"] == itemId) {
                    item["options"] = *value;
                    found = true;
                }
        QVERIFY(found);
    }
    // init has already signed in with the unchanged account, so that session has to go before the
    // edited record can take effect.
    currentSession().auth().reset();
    signIn(record);
    std::shared_ptr<Building> b = building(1);
    QVERIFY(b);
    const std::shared_ptr<Item> item = b->findItem(itemId);
    if (expected == QLatin1String("LEFT_OUT")) {
        QVERIFY(!item);
        return;
    }
    QVERIFY(item);

    // Args holds a plain pointer to the item; the shared pointer above keeps the item alive while
    // the row is built.
    DbItem::Args args;
    args.item = item.get();
    const DbItem row(args);
    QCOMPARE(row.options ? text(*row.options) : QStringLiteral("NONE"), expected);
    const Json written = rowOf(BoardDb().initFromBuilding(*b, board(*b, 11)).toJson(), itemId);
    QVERIFY(written.is_object());
    // Missing and empty options fall together here, as neither may leave an "options" key in the
    // written row.
    const bool withOptions = row.options && !row.options->empty();
    QCOMPARE(written.contains("options"), withOptions);
    if (withOptions)
        QCOMPARE(text(written["options"]), expected);
}

// A further board gets only itself and its own items, every row with "add";
// "dv" and "uid" stay those of the main board.
void TestBoardDb::furtherBoard()
{
    std::shared_ptr<Building> b = building(1);
    // Version 10 would remove "add" from the rows if this were the main board's database, so the
    // rows below prove that the rule is not applied to board 12.
    board(*b, 11)->version_id = 10; // the main board's layout does not matter here
    BoardDb db;
    db.initFromBuilding(*b, board(*b, 12));
    // Three items and one device remain. "dv" 5 differs from the 2 in the device row: the first is
    // the main board's, the second board 12's own.
    const QString golden = QStringLiteral(
        R"({"id":1,"dv":5,"bv":7,"uid":"QVDEMO000011","defaultDB":false,"items":[)"
        R"({"id":112,"dt":112,"ot":12,"add":4354,"on":12,"dId":12},)"
        R"({"id":113,"dt":113,"ot":13,"add":4354,"on":13,"dId":12},)"
        R"({"id":144,"dt":112,"ot":12,"add":4354,"on":14,"dId":12}],)"
        R"("users":{"emp_list":[3002],"numbers":[{"id":1001,"number":"09120000001"},)"
        R"({"id":1002,"number":"09120000002"},{"id":1003,"number":"09120000003"}],)"
        R"("uv":3,"admin":1001,"emp":0,"building_id":1},)"
        R"("devices":[{"id":12,"uid":"QVDEMO000012","pk":"QvDemoAudio12Key","dv":2,"add":4354,"v":2}]})");
    QCOMPARE(text(db.toJson()), golden);
    // The content of the file is the same compact text as the dump, without line breaks or
    // indents.
    QCOMPARE(QString::fromUtf8(db.fileContent()), golden);
}

void TestBoardDb::furtherBoardFailsWhole()
{
    std::shared_ptr<Building> b = building(1);
    BoardDb db;
    // A first successful build gives the database content, so that the later comparison can tell
    // an untouched database from one that was emptied.
    db.initFromBuilding(*b, board(*b, 12));
    const QString before = text(db.toJson());
    // Item 113 sits on board 12. The same fault that costs the main board one row makes this
    // board's build throw.
    b->findItem(113)->item_type_id = 9999;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.initFromBuilding(*b, board(*b, 12)));
    QCOMPARE(text(db.toJson()), before); // a failed build changes nothing
    // The main board's database only loses that row.
    QCOMPARE(BoardDb().initFromBuilding(*b, board(*b, 11)).items->size(), b->items.size() - 1);
}

void TestBoardDb::withoutMainBoard()
{
    std::shared_ptr<Building> b = building(1);
    // With id 0 the building points to no main board. Passing board 11 directly does not help, and
    // the further board fails as well because "dv" and "uid" come from the main board.
    b->device_id = 0;
    BoardDb db;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.initFromBuilding(*b, board(*b, 11)));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, db.initFromBuilding(*b, board(*b, 12)));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, BoardDb().initFromBuilding(*building(1), nullptr));
    // Both failed builds must leave the database as a new one.
    QCOMPARE(text(db.toJson()), text(BoardDb().toJson()));
}

// The package tools read their database and write it back: "reg", "log" 0,
// an empty name and missing options are dropped; boards become board rows.
void TestBoardDb::packageDatabase_golden()
{
    // The board rows change names on the way: "address" becomes "add" and "version_id" becomes
    // "v", while "qr_code" is not written. An item's null "add" stays null and is not filled in
    // from its board.
    QCOMPARE(text(BoardDb::fromJson(packageDatabase()).toJson()),
             QStringLiteral(
                 R"({"id":1,"dv":1,"bv":1,"uid":"QVPKG0000031","defaultDB":true,"items":[)"
                 R"({"id":1,"dt":101,"ot":1,"add":null,"on":1,"dId":31},)"
                 R"({"id":2,"dt":101,"ot":1,"add":null,"on":2,"dId":31},)"
                 R"({"id":3,"dt":112,"ot":12,"add":null,"on":1,"dId":32}],)"
                 R"("users":{"emp_list":null,"numbers":[{"id":1001,"number":"09120000001"}],)"
                 R"("uv":0,"admin":1,"emp":1,"building_id":1},)"
                 R"("devices":[{"id":31,"uid":"QVPKG0000031","pk":"","dv":0,"add":4353,"v":1},)"
                 R"({"id":32,"uid":"QVPKG0000032","pk":"","dv":0,"add":4354,"v":2}]})"));
}

void TestBoardDb::readBack()
{
    // Starts from the package database and gives the first row the values that the golden test
    // leaves empty, plus a null entry at the end of both lists.
    Json in = packageDatabase();
    in["items"][0]["log"] = 1;
    in["items"][0]["name"] = "Hall";
    in["items"][0]["add"] = 4353;
    in["items"][0]["options"] = Json{{"x", 1}};
    in["items"].push_back(nullptr);
    in["devices"].push_back(nullptr);
    // A missing "users" is accepted and read as none, unlike a missing "items" or "devices", which
    // malformed_data lists as errors.
    in.erase("users");
    const BoardDb db = BoardDb::fromJson(in);
    QCOMPARE(db.id, 1);
    QVERIFY(db.defaultDB);
    QVERIFY(!db.users);
    QCOMPARE(db.items->size(), std::size_t(4));
    // Null entries keep their place as null pointers, so the list has 4 entries for 3 real rows
    // and is written with the null again.
    QVERIFY(!db.items->back());
    const DbItem &row = *db.items->front();
    QCOMPARE(row.add, std::optional<int>(4353));
    // A row does not say which version its board has, so this stays 0; the row written below still
    // carries "add".
    QCOMPARE(row.deviceVersionId, 0);
    QVERIFY(!row.options); // options of a read row are not kept
    QCOMPARE(db.devices->size(), std::size_t(3));
    QCOMPARE(db.devices->at(1)->qr_code, QStringLiteral("Q"));
    QVERIFY(!db.devices->back());
    const Json out = db.toJson();
    QCOMPARE(text(out["items"][0]),
             QStringLiteral(R"({"id":1,"dt":101,"ot":1,"add":4353,"on":1,"log":1,"dId":31,"name":"Hall"})"));
    QVERIFY(out["items"][3].is_null());
    QVERIFY(out["users"].is_null());
    QVERIFY(out["devices"][2].is_null());
    // Reading the written database again and writing it gives the same text.
    in["users"] = packageDatabase()["users"];
    // This text comparison works because packageDatabase lists the user keys in the order in which
    // they are written.
    QCOMPARE(text(BoardDb::fromJson(in).toJson()["users"]), text(in["users"]));
}

void TestBoardDb::malformed_data()
{
    // Each row makes a single change to a database that is otherwise readable, so a failure can be
    // traced to that one value.
    QTest::addColumn<QString>("path"); // JSON pointer of the value to change
    QTest::addColumn<QString>("value"); // JSON text; "" : remove the key
    QTest::newRow("id missing") << "/id" << "";
    QTest::newRow("dv as text") << "/dv" << R"("1")";
    QTest::newRow("bv null") << "/bv" << "null";
    QTest::newRow("uid number") << "/uid" << "5";
    QTest::newRow("defaultDB as 1") << "/defaultDB" << "1";
    QTest::newRow("items missing") << "/items" << "";
    QTest::newRow("items object") << "/items" << "{}";
    QTest::newRow("row not object") << "/items/0" << "7";
    // "reg" is required for reading although it is not written back.
    QTest::newRow("row reg missing") << "/items/0/reg" << "";
    // Absent is an error while null is fine: the unchanged rows have a null "add". The same goes
    // for "options" below.
    QTest::newRow("row add missing") << "/items/0/add" << "";
    QTest::newRow("row add text") << "/items/0/add" << R"("4353")";
    QTest::newRow("row options list") << "/items/0/options" << "[]";
    QTest::newRow("row options missing") << "/items/0/options" << "";
    QTest::newRow("row name null") << "/items/0/name" << "null";
    // A true is not taken for 1, just as a 1 is not taken for true at "defaultDB" above.
    QTest::newRow("row log bool") << "/items/0/log" << "true";
    // Leaving out the users is allowed, but a value of the wrong kind is not.
    QTest::newRow("users not object") << "/users" << "3";
    QTest::newRow("users numbers missing") << "/users/numbers" << "";
    QTest::newRow("devices missing") << "/devices" << "";
    QTest::newRow("device address missing") << "/devices/0/address" << "";
    QTest::newRow("device address text") << "/devices/0/address" << R"("4353")";
    // The empty path points to the whole document, which is replaced by a list.
    QTest::newRow("not an object") << "" << "[]";
}

void TestBoardDb::malformed()
{
    QFETCH(QString, path);
    QFETCH(QString, value);
    Json in = packageDatabase();
    const Json::json_pointer pointer(path.toStdString());
    // A key can be removed only through the object that holds it, hence the parent pointer. An
    // empty value therefore suits paths that end in an object key, not list positions or the empty
    // path.
    if (value.isEmpty())
        in[pointer.parent_pointer()].erase(pointer.back());
    else
        in[pointer] = *json::parse(value.toStdString());
    // The parsed value is dereferenced above without a check, so the data must hold valid JSON.
    // Here an exception of an unrelated type would fail the test.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, BoardDb::fromJson(in));
}

// Runs without a GUI application. The class is declared in a .cpp file, so its moc output has to
// be included after it for the slots to be found.
QTEST_GUILESS_MAIN(TestBoardDb)
#include "tst_board_db.moc"
