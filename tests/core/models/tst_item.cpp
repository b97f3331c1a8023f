/*
 * Exercises the items of a building: reading a JSON row and writing it back, casting plain rows
 * into objects of their kind, choosing the board a telegram goes to, and the table that ties each
 * kind to its views and factory. Many tests sign in an account built by smallAccount and then
 * reach the cast items through building(7), so the account must be complete before signIn. Others
 * build an Item or a Building by hand to show what works without a signed-in user. A Recorder made
 * before the call under test catches what would be sent to the boards.
 */
#include "model_fixture.h"

#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/item.h"
#include "models/item_factory.h"
#include "models/item_group.h"
#include "models/on_off_item.h"
#include "models/region.h"
#include "services/session.h"

#include <QCalendar>
#include <QDateTime>
#include <QRegularExpression>
#include <QTest>
#include "support/test_session.h"

using namespace model_fixture;

namespace {
// The id and the kind number `ot` are separate, although they agree for types 1, 2, 12 and 14.
// Items refer to the id; the kind follows from `ot`.
Json catalogueRow(int id, int ot)
{
    return {{"id", id}, {"name", "T"}, {"persian_name", "ت"}, {"dt", 1}, {"ot", ot}, {"log", 0}};
}

// The uid follows from the id, so board 71 is "UID71". The version id should be 1 or 2 to match a
// row of smallAccount; another one, such as 9, gives a board whose version cannot be looked up.
Json board(int id, int address, int versionId)
{
    return {{"id", id}, {"uid", "UID" + std::to_string(id)}, {"address", address}, {"version_id", versionId}};
}

// By default the item hangs on board 72, the further board, not on main board 71. The name also
// follows from the id: item 10 is "Lamp 10", which debugLabel relies on.
Json itemRow(int id, int typeId, int deviceId = 72, int on = 1)
{
    return {{"id", id}, {"item_type_id", typeId}, {"device_id", deviceId}, {"on", on},
            {"region_id", 1}, {"name", "Lamp " + std::to_string(id)}};
}

// An account with one building (id 7): main board 71, a further board 72.
Json smallAccount(int mainBoardId, const Json &items, const Json &boards)
{
    // The fixture's minimal building supplies the remaining keys; those set below replace what it
    // holds under the same names.
    Json b = minimalBuilding(7);
    b["device_id"] = mainBoardId;
    b["user_id"] = 1;
    b["items"] = items;
    b["devices"] = boards;
    // Region 1 is the only one, so an item moved to another region id, as in lookups, has a region
    // that cannot be found.
    b["regions"] = Json::array({{{"id", 1}, {"floor_id", 1}, {"x", 0}, {"y", 0}}});
    Json versions = Json::array(
        {{{"id", 1}, {"persian_name", "a"}, {"type_name", "MAIN"}, {"communication_mode", "both"}},
         {{"id", 2}, {"persian_name", "b"}, {"type_name", "IP"}, {"communication_mode", "ip"}}});
    // Type 99 carries ot 41, one past the last kind. It lets castItems meet a type that is in the
    // catalogue and still has no kind, a different case from an id the catalogue lacks.
    return {{"id", 1},
            {"buildings", Json::array({b})},
            {"itemTypes", Json::array({catalogueRow(1, 1), catalogueRow(2, 2), catalogueRow(12, 12),
                                       catalogueRow(14, 14), catalogueRow(99, 41)})},
            {"versions", versions}};
}

// Stands in for the light's class in sendOnOff. It inherits Item's constructors, so a factory can
// make it from a pointer to the plain item, and its command carries the item's own id with 1 for
// on and 0 for off.
class SwitchKind : public Item, public OnOffItem
{
public:
    using Item::Item;
    int st() const override { return 0; }
    std::unique_ptr<TelegramCommand> getOnOffCommand(bool on) const override
    {
        return std::make_unique<SWC_UPDATE_OUTPUT>(id, on ? 1 : 0);
    }
};

// Its title differs from its stored name, so copyConstructor can tell whether a copy took the
// value from the overridden getter or from the field.
class TitledKind : public Item
{
public:
    using Item::Item;
    QString title() const override { return QStringLiteral("shown title"); }
};
} // namespace

// Qt Test runs a function once for each row its `_data` partner adds, and a function without a
// partner once. The fetched column names and types must match those the partner declares.
class TestItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed one, so a
    // signed-in account does not leak into the next run.
    void cleanup() { currentSession().auth().reset(); }

    void readRow_data();
    void readRow();
    void writeRowKeepsKeyOrder();
    void copyConstructor();
    void debugLabel_data();
    void debugLabel();
    void everyOpenViewHears();
    void setLogFilesByJalaliMonth();
    void getLogs_data();
    void getLogs();
    void selectDevice_data();
    void selectDevice();
    void fullStateRequest();
    void castItems_data();
    void castItems();
    void failingKindConstructorDropsOnlyThatItem();
    void sendOnOff();
    void lookups();
    void knowsItsBuildingWithoutTheUser();
    void kindTable_data();
    void kindTable();
    void kindTableAtLarge();
};

void TestItem::readRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("id"); // 0: the row read as a default item
    QTest::addColumn<bool>("hasSchedule");
    QTest::addColumn<bool>("log");
    QTest::addColumn<QString>("options"); // compact JSON, "none" when absent

    QTest::newRow("options map") << R"({"id":3,"options":{"a":1}})" << 3 << false << false << R"({"a":1})";
    QTest::newRow("options text of a map") << R"({"id":3,"options":"{\"a\":1}"})" << 3 << false << false
                                           << R"({"a":1})";
    // Text is parsed as JSON and must hold a map: a list or broken text makes the whole row
    // unreadable, giving a default item with id 0. A number or a list given directly, as in the
    // rows below, costs only the options.
    QTest::newRow("options text of a list") << R"({"id":3,"options":"[1,2]"})" << 0 << true << false << "none";
    QTest::newRow("options text not JSON") << R"({"id":3,"options":"{oops"})" << 0 << true << false << "none";
    QTest::newRow("options number") << R"({"id":3,"options":5})" << 3 << false << false << "none";
    QTest::newRow("options list") << R"({"id":3,"options":[1]})" << 3 << false << false << "none";
    // A readable row without this key reads as false, while a default-made item has true. That is
    // why the unreadable rows expect true and the plain ones false.
    QTest::newRow("hasSchedule given") << R"({"id":3,"hasSchedule":true})" << 3 << true << false << "none";
    // The log flag is a number and only 1 switches it on; 2 reads as off. A JSON boolean is the
    // wrong type and makes the whole row unreadable.
    QTest::newRow("log 1") << R"({"id":3,"log":1})" << 3 << false << true << "none";
    QTest::newRow("log 2") << R"({"id":3,"log":2})" << 3 << false << false << "none";
    QTest::newRow("log true") << R"({"id":3,"log":true})" << 0 << true << false << "none";
    QTest::newRow("id as text") << R"({"id":"3"})" << 0 << true << false << "none";
    QTest::newRow("nulls") << R"({"id":3,"name":null,"options":null})" << 3 << false << false << "none";
}

void TestItem::readRow()
{
    QFETCH(QString, row);
    QFETCH(int, id);
    QFETCH(bool, hasSchedule);
    QFETCH(bool, log);
    QFETCH(QString, options);
    // The expected warning has to be announced before the read. Qt Test also fails the run if the
    // announced message is not printed, so this checks that an unreadable row is reported.
    if (id == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("item record not readable"));
    std::shared_ptr<Item> item = Item::fromJson(*json::parse(row));
    QCOMPARE(item->id, id);
    QCOMPARE(item->hasSchedule, hasSchedule);
    QCOMPARE(item->log, log);
    // Comparing the compact dump covers both forms of input: options given as text must end up as
    // the same map as options given directly.
    QCOMPARE(item->options ? QString::fromStdString(json::dump(*item->options)) : QStringLiteral("none"),
             options);
}

void TestItem::writeRowKeepsKeyOrder()
{
    // The keys are given in another order than the one expected below, and several are left out,
    // so the written order cannot come from the input.
    std::shared_ptr<Item> item = Item::fromJson(
        {{"name", "Lamp"}, {"id", 4}, {"log", 1}, {"v", 9}, {"debugName", "d"}, {"byKey", true}});
    const Json j = item->toJson();
    QCOMPARE(keys(j), QStringList({"hasSchedule", "id", "building_id", "item_type_id", "region_id", "v",
                                   "device_id", "on", "name", "debugName", "options", "byKey", "log"}));
    // The flag is a bool in memory but goes out as the number 1 or 0, the form readRow accepts; a
    // written `true` could not be read back.
    QCOMPARE_JSON(j["log"], 1);
    // Options that are absent are written as a null under their key, not left out, which keeps the
    // list of keys the same.
    QVERIFY(j["options"].is_null());
    QCOMPARE_JSON(j["v"], 9);
    QCOMPARE_JSON(j["byKey"], true);
    item->log = false;
    QCOMPARE_JSON(item->toJson()["log"], 0);
}

void TestItem::copyConstructor()
{
    Item fresh;
    QVERIFY(fresh.hasSchedule);
    QCOMPARE(fresh.id, 0);
    QVERIFY(!fresh.options);

    TitledKind source;
    source.id = 5;
    source.setName(QStringLiteral("stored"));
    source.options = Json{{"k", 1}};
    // The key id and the logs are given values here so that the checks below can show the copy
    // starting without them: keyId goes from 8 back to 0 and the logs are empty.
    source.keyId = 8;
    source.logs[QStringLiteral("140301")].push_back(Json{{"t", 1}});
    int sourceViews = 0;
    // The connection is made on the source before the copy exists. The counter must stay at 0 when
    // the copy emits, since connections belong to one object.
    QObject::connect(&source, &Item::stateChanged, [&sourceViews] { ++sourceViews; });
    source.hasSchedule = false;
    source.log = true;
    source.on = 6;

    // The copy is a plain Item made from a pointer to a derived object, the same step a factory
    // takes in the other direction when it builds a kind from a plain item.
    Item copy(&source);
    QCOMPARE(copy.id, 5);
    QCOMPARE(copy.storedName(), QStringLiteral("stored"));
    QCOMPARE(copy.title(), QStringLiteral("shown title")); // through the source's getter
    QCOMPARE_JSON(*copy.options, (Json{{"k", 1}}));
    QCOMPARE(copy.hasSchedule, false);
    QCOMPARE(copy.log, true);
    QCOMPARE(copy.on, 6);
    QCOMPARE(copy.keyId, 0);
    QVERIFY(copy.logs.empty());
    emit copy.stateChanged(); // the source's views do not follow the copy
    QCOMPARE(sourceViews, 0);
}

void TestItem::debugLabel_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<QString>("shown");
    QTest::newRow("debug on") << true << 72 << "1-3";
    QTest::newRow("debug off") << false << 72 << "Lamp 10";
    // Board 99 is not in the account, so there is nothing to build the debug label from and the
    // stored name is shown even with debug mode on.
    QTest::newRow("board missing") << true << 99 << "Lamp 10";
}

void TestItem::debugLabel()
{
    QFETCH(bool, debug);
    QFETCH(int, deviceId);
    QFETCH(QString, shown);
    signIn(smallAccount(71, Json::array({itemRow(10, 1, deviceId, 3)}),
                        Json::array({board(71, 0x1100, 1), board(72, 0x1101, 1)})));
    std::shared_ptr<Building> b = building(7);
    // Debug mode belongs to the building and is switched after the items were cast, so name() has
    // to look at it on each call.
    b->debugMode = debug;
    const std::shared_ptr<Item> &item = b->items.at(0);
    QCOMPARE(item->name(), shown);
    // The debug label is for display only: the row is written with the stored name, or saving in
    // debug mode would overwrite the real one.
    QCOMPARE_JSON(item->toJson()["name"], "Lamp 10");
}

void TestItem::everyOpenViewHears()
{
    // Two views of one item both redraw; a closed one hears nothing more.
    Item item;
    int first = 0, second = 0;
    // This object is the context of the first connection. Destroying it below makes Qt drop that
    // connection, so `first` stays at 1 while `second` goes on to 2.
    auto closing = std::make_unique<QObject>();
    QObject open;
    QObject::connect(&item, &Item::stateChanged, closing.get(), [&] { ++first; });
    QObject::connect(&item, &Item::stateChanged, &open, [&] { ++second; });
    emit item.stateChanged();
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
    closing.reset();
    emit item.stateChanged();
    QCOMPARE(first, 1);
    QCOMPARE(second, 2);
}

void TestItem::setLogFilesByJalaliMonth()
{
    Item item;
    // Noon of a mid-month day, so that no time zone moves it to another month.
    const QDate day = QCalendar(QCalendar::System::Jalali).dateFromParts(1403, 7, 15);
    // The log's time is in seconds since the epoch. A value in milliseconds would land in another
    // month and miss the key "140307".
    const qint64 t = QDateTime(day, QTime(12, 0)).toSecsSinceEpoch();
    item.setLog(Json{{"t", t}, {"zone", 2}});
    QCOMPARE(item.logs.size(), std::size_t(1));
    // The key is the Jalali year followed by the month in two digits: year 1403, month 7 gives
    // "140307". The `at` throws if the row was filed under another key.
    const auto &rows = item.logs.at(QStringLiteral("140307"));
    QCOMPARE(rows.size(), std::size_t(1));
    QCOMPARE_JSON(rows[0]["zone"], 2);
    // setLog adds a `date` text to the row. It is parsed and compared as a moment, so the exact
    // spelling of the text is not fixed here.
    QCOMPARE(QDateTime::fromString(QString::fromStdString(rows[0]["date"].get<std::string>()), Qt::ISODateWithMs),
             QDateTime(day, QTime(12, 0)));
}

void TestItem::getLogs_data()
{
    QTest::addColumn<QStringList>("months"); // each month gets rows t = 30, 10 (stored unsorted)
    QTest::addColumn<QList<int>>("expected");
    // Only the two latest months come back: 140211 is left out although its rows are stored last.
    // The times are the month number plus 10 or 30, so 140212 gives 140222 and 140242.
    QTest::newRow("three months") << QStringList({"140211", "140212", "140301"})
                                  << QList<int>({140212 + 10, 140212 + 30, 140301 + 10, 140301 + 30});
    QTest::newRow("one month") << QStringList({"140301"}) << QList<int>({140301 + 10, 140301 + 30});
    QTest::newRow("none") << QStringList() << QList<int>();
}

void TestItem::getLogs()
{
    QFETCH(QStringList, months);
    QFETCH(QList<int>, expected);
    Item item;
    // Reverse the insertion so that only the sort can give the order.
    for (auto it = months.rbegin(); it != months.rend(); ++it) {
        const int base = it->toInt();
        // The later time goes in first, so within a month too the right order can come only from
        // sorting.
        item.logs[*it].push_back(Json{{"t", base + 30}});
        item.logs[*it].push_back(Json{{"t", base + 10}});
    }
    QList<int> got;
    for (const Json &row : item.getLogs())
        got << row["t"].get<int>();
    QCOMPARE(got, expected);
}

void TestItem::selectDevice_data()
{
    QTest::addColumn<int>("ot");          // 1 switched light, 12 music player
    QTest::addColumn<int>("mainBoard");   // building device_id
    QTest::addColumn<int>("ownBoard");    // item device_id
    QTest::addColumn<QString>("mainMode");
    QTest::addColumn<QString>("ownIp");   // "" unknown
    QTest::addColumn<int>("ownVersion");  // 1 both, 2 ip, 9 missing
    QTest::addColumn<int>("expected");    // board id, 0 none

    // A music player uses its own board even though the main board is connected locally, which for
    // a light on the same boards would give 71.
    QTest::newRow("music player on own board") << 12 << 71 << 72 << "Local" << "" << 1 << 72;
    // With the main board local, the item's own board is used if it has a usable address or its
    // version speaks ip only. A broadcast address does not count, and neither does a missing
    // version row; those cases fall back to main board 71.
    QTest::newRow("local, own address known") << 1 << 71 << 72 << "Local" << "127.0.0.2" << 1 << 72;
    QTest::newRow("local, own speaks ip") << 1 << 71 << 72 << "Local" << "" << 2 << 72;
    QTest::newRow("local, own unknown") << 1 << 71 << 72 << "Local" << "" << 1 << 71;
    QTest::newRow("local, own only broadcast") << 1 << 71 << 72 << "Local" << "255.255.255.255" << 1 << 71;
    QTest::newRow("local, no version row") << 1 << 71 << 72 << "Local" << "" << 9 << 71;
    // Over the internet only the version counts. An address known for the own board does not help
    // there, so the next row expects 71 where the local case with the same address expects 72.
    QTest::newRow("internet, own speaks ip") << 1 << 71 << 72 << "Internet" << "" << 2 << 72;
    QTest::newRow("internet, own address known") << 1 << 71 << 72 << "Internet" << "127.0.0.2" << 1 << 71;
    // A main board that is blocked or not connected cannot pass anything on, so the item's own
    // board is chosen even without a known address.
    QTest::newRow("blocked") << 1 << 71 << 72 << "Blocked" << "" << 1 << 72;
    QTest::newRow("not connected") << 1 << 71 << 72 << "NotConnected" << "" << 1 << 72;
    // Id 0 stands for no board. If one of the two is missing the other is used, whatever its
    // address or version; with both missing the result is null, shown as 0 in the last column.
    QTest::newRow("no main board") << 1 << 0 << 72 << "Local" << "" << 1 << 72;
    QTest::newRow("no own board") << 1 << 71 << 0 << "Local" << "" << 1 << 71;
    QTest::newRow("no board at all") << 1 << 0 << 0 << "Local" << "" << 1 << 0;
}

void TestItem::selectDevice()
{
    QFETCH(int, ot);
    QFETCH(int, mainBoard);
    QFETCH(int, ownBoard);
    QFETCH(QString, mainMode);
    QFETCH(QString, ownIp);
    QFETCH(int, ownVersion);
    QFETCH(int, expected);
    // Types 1 and 12 have an id equal to their `ot`, so the column can serve as the item type id.
    // The main board comes first in the list, which the two `devices.at` calls below depend on.
    signIn(smallAccount(mainBoard, Json::array({itemRow(10, ot == 12 ? 12 : 1, ownBoard)}),
                        Json::array({board(71, 0x1101, 1), board(72, 0x1102, ownVersion)})));
    std::shared_ptr<Building> b = building(7);
    std::shared_ptr<KnxDevice> main = b->devices.at(0);
    // "NotConnected" has no branch: the main board then keeps the state it had after signing in.
    if (mainMode == "Local")
        main->setNetworkConnected(true);
    else if (mainMode == "Internet")
        main->setServerConnected(true);
    else if (mainMode == "Blocked")
        main->setUserBlocked(true);
    if (!ownIp.isEmpty())
        b->devices.at(1)->setIp(QHostAddress(ownIp));

    const std::shared_ptr<Item> item = b->items.at(0);
    const std::shared_ptr<KnxDevice> chosen = item->selectDevice();
    QCOMPARE(chosen ? chosen->id : 0, expected);

    Recorder recorder;
    if (expected == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("has no board to send to"));
    // The request has to go through the same choice as selectDevice: one telegram to the expected
    // board, or with no board a warning and nothing sent.
    item->fullStateRequest();
    QCOMPARE(recorder.sent.size(), std::size_t(expected ? 1 : 0));
    if (expected)
        QCOMPARE(recorder.sent[0].board, expected);
}

void TestItem::fullStateRequest()
{
    signIn(smallAccount(71, Json::array({itemRow(10, 1, 71)}), Json::array({board(71, 0x1101, 1)})));
    std::shared_ptr<Building> b = building(7);
    Recorder recorder;
    b->items.at(0)->fullStateRequest();
    QCOMPARE(recorder.sent.size(), std::size_t(1));
    QCOMPARE(recorder.sent[0].type, CommandTypes::COMM_BR_SEND_TELEGRAM);
    QCOMPARE_JSON(recorder.sent[0].body["packets"], (Json::array({{{"id", 10}, {"com", 7}}})));
    QVERIFY(!recorder.sent[0].forced);

    // In scenario mode the request sends nothing. The recorder still holds the first telegram, so
    // the count stays at 1 instead of rising to 2.
    b->scenarioMode = true;
    b->items.at(0)->fullStateRequest();
    QCOMPARE(recorder.sent.size(), std::size_t(1));
}

void TestItem::castItems_data()
{
    QTest::addColumn<QList<int>>("typeIds"); // item type id of items 1, 2, 3, ...
    QTest::addColumn<QList<int>>("kept");
    QTest::addColumn<QString>("warning");    // "" none may be printed
    QTest::newRow("all known") << QList<int>({1, 2, 1}) << QList<int>({1, 2, 3}) << "";
    // Item ids count from 1 in list order, so type 55 belongs to item 2. It alone is dropped, and
    // items 1 and 3 keep their ids and order.
    QTest::newRow("type missing from catalogue") << QList<int>({1, 55, 2}) << QList<int>({1, 3})
                                                 << "not in the catalogue";
    QTest::newRow("ot outside 1..40") << QList<int>({99, 1}) << QList<int>({2}) << "unknown";
    QTest::newRow("deprecated panel dropped silently") << QList<int>({1, 14, 2}) << QList<int>({1, 3}) << "";
}

void TestItem::castItems()
{
    QFETCH(QList<int>, typeIds);
    QFETCH(QList<int>, kept);
    QFETCH(QString, warning);
    Json items = Json::array();
    for (int i = 0; i < typeIds.size(); ++i)
        items.push_back(itemRow(i + 1, typeIds[i]));
    // Both calls must come before signIn, because the items are cast and the warnings printed
    // while signing in. An empty column makes the test fail on whatever warning appears, which is
    // how the silent drop of type 14 is checked.
    if (warning.isEmpty())
        QTest::failOnWarning(QRegularExpression(".*"));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    signIn(smallAccount(71, items, Json::array({board(71, 0x1101, 1)})));
    QList<int> got;
    for (const auto &item : building(7)->items) {
        got << item->id;
        QCOMPARE(item->building_id, 7);
        // Casting sets the kind, so an item that is left in the list without one would have
        // skipped the factory.
        QVERIFY(item->kind().has_value());
    }
    QCOMPARE(got, kept);
}

void TestItem::failingKindConstructorDropsOnlyThatItem()
{
    // An air conditioner's constructor refuses a "min_speed" that is no integer.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("item 2 dropped.*min_speed"));
    Json rows = Json::array({itemRow(1, 1), itemRow(2, 30), itemRow(3, 30), itemRow(4, 1)});
    rows[1]["options"] = Json{{"min_speed", "fast"}};
    // Item 3 is of the same kind with an integer speed and must survive, which shows that the
    // value drops item 2 and not the kind.
    rows[2]["options"] = Json{{"min_speed", 2}};
    Json account = smallAccount(71, rows, Json::array({board(71, 0x1101, 1)}));
    // smallAccount has no type 30. Without this row items 2 and 3 would both be dropped for a type
    // missing from the catalogue, before a constructor ran.
    account["itemTypes"].push_back(catalogueRow(30, 30));
    signIn(account);
    QList<int> got;
    for (const auto &item : building(7)->items)
        got << item->id;
    QCOMPARE(got, QList<int>({1, 3, 4}));
    QCOMPARE(building(7)->items[1]->kind(), std::optional(ItemTypes::AirConditioner));
}

// A building casts with the constructors it is given: here a switch kind of
// the test's own in place of the light's.
void TestItem::sendOnOff()
{
    signIn(smallAccount(71, Json::array({itemRow(10, 1, 71)}), Json::array({board(71, 0x1101, 1)})));
    ItemFactoryTable factories = ItemFactories::table();
    // The table is indexed by itemTypesIndex of the kind, not by `ot`. The factory gets the plain
    // item and hands its address to the inherited copying constructor, so id and row data carry
    // over.
    factories[std::size_t(itemTypesIndex(ItemTypes::SW_LIGHT))] = [](const Item &plain) {
        return std::make_shared<SwitchKind>(&plain);
    };
    // The items were cast once while signing in; this casts them again with the changed table. The
    // catalogue passed needs just type 1, the type of the one item.
    building(7)->castItems({ItemType::fromJson(catalogueRow(1, 1))}, factories);
    auto *onOff = dynamic_cast<OnOffItem *>(building(7)->items.at(0).get());
    QVERIFY(onOff);
    Recorder recorder;
    onOff->sendOnOff(true);
    QCOMPARE(recorder.sent.size(), std::size_t(1));
    QCOMPARE_JSON(recorder.sent[0].body["packets"], (Json::array({SWC_UPDATE_OUTPUT(10, 1).toJson()})));
}

void TestItem::lookups()
{
    Json account = smallAccount(71, Json::array({itemRow(10, 1, 71), itemRow(11, 1, 71)}),
                                Json::array({board(71, 0x1101, 1)}));
    // Item 10 is the master of group 3 and item 11 a member with is_visible 0, so the first is
    // expected to be visible and the second hidden.
    account["buildings"][0]["itemGroups"] =
        Json::array({{{"id", 3}, {"name", "g"}, {"region_id", 1}, {"master_item_id", 10}}});
    account["buildings"][0]["itemGroupItems"] =
        Json::array({{{"id", 1}, {"item_group_id", 3}, {"item_id", 11}, {"is_visible", 0}}});
    account["buildings"][0]["items"][1]["region_id"] = 42;
    account["buildings"][0]["items"][1]["item_type_id"] = 2;
    signIn(account);
    const auto &items = building(7)->items;
    QCOMPARE(items[0]->getBuilding(), building(7));
    QCOMPARE(items[0]->getDevice()->id, 71);
    QCOMPARE(items[0]->getRegion()->id, 1);
    QCOMPARE(items[0]->itemType().id, 1);
    QVERIFY(items[0]->visible());
    QVERIFY(!items[1]->visible());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, items[1]->getRegion());

    // The lookups fail in two ways: an item without a building gives null for its building and
    // board, but itemType throws, as getRegion does for the unknown region 42. Callers have to
    // test the first two and be ready for an exception from the others.
    Item stray;
    stray.building_id = 99;
    stray.item_type_id = 77;
    QVERIFY(!stray.getBuilding());
    QVERIFY(!stray.getDevice());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, stray.itemType());

    // An item a view still holds outlives the account: `items` goes with it.
    const std::shared_ptr<Item> held = items[0];
    currentSession().auth().setUser(nullptr);
    QVERIFY(!held->getBuilding());
    QVERIFY(!held->getDevice());
}

// An item asks its own building, which told it when casting it: not the
// signed-in user's building list, which may hold another building of the
// same id or none at all.
void TestItem::knowsItsBuildingWithoutTheUser()
{
    currentSession().auth().setUser(nullptr);
    // The building must be held by a shared_ptr before castItems runs, since the items take their
    // reference to it from there. The `loose` building below shows what happens otherwise.
    auto home = std::make_shared<Building>(QStringLiteral("Home"), 7);
    auto mainBoard = std::make_shared<KnxDevice>(0x1101, 71, QStringLiteral("UID71"));
    home->devices.push_back(mainBoard);
    home->device_id = 71;
    home->items = {Item::fromJson(itemRow(10, 1, 71)), Item::fromJson(itemRow(11, 2, 71))};
    home->castItems({ItemType::fromJson(catalogueRow(1, 1)), ItemType::fromJson(catalogueRow(2, 2))});
    QCOMPARE(home->items.size(), std::size_t(2));
    // Fetched after the cast, because casting replaces the plain items in the list by objects of
    // their kind.
    const std::shared_ptr<Item> lamp = home->items[0];
    QCOMPARE(lamp->getBuilding(), home);
    QCOMPARE(lamp->getDevice(), mainBoard);
    QCOMPARE(lamp->itemType().id, 1);
    QCOMPARE(home->items[1]->itemType().id, 2);

    // A signed-in account with another building 7 changes nothing.
    signIn(smallAccount(71, Json::array({itemRow(10, 1, 71)}), Json::array({board(71, 0x1101, 1)})));
    QVERIFY(building(7) && building(7) != home);
    QCOMPARE(lamp->getBuilding(), home);
    QCOMPARE(lamp->getDevice(), mainBoard);
    // ... and that account's items know theirs.
    QCOMPARE(building(7)->items.at(0)->getBuilding(), building(7));

    // A copy of an item belongs to the same building.
    const Item copy(lamp.get());
    QCOMPARE(copy.getBuilding(), home);
    QCOMPARE(copy.itemType().id, 1);

    // A row whose type changed after the cast has no catalogue row any more.
    lamp->item_type_id = 2;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, lamp->itemType());

    // Cast on a building no shared_ptr holds: nothing to refer to.
    Building loose(QStringLiteral("Loose"), 8);
    loose.items = {Item::fromJson(itemRow(12, 1, 71))};
    // The catalogue row is handed over separately from the building, so itemType still works here
    // while getBuilding gives null.
    loose.castItems({ItemType::fromJson(catalogueRow(1, 1))});
    QVERIFY(!loose.items.at(0)->getBuilding());
    QCOMPARE(loose.items.at(0)->itemType().id, 1);

    // The building gone, a held item has none (and no board).
    home.reset();
    QVERIFY(!lamp->getBuilding());
    QVERIFY(!lamp->getDevice());
}

void TestItem::kindTable_data()
{
    QTest::addColumn<int>("ot");
    // Numbers run from 1 to the count inclusive. Each data row is named after its kind, and the
    // name goes in through "%s" so that it is not itself taken as a format.
    for (int ot = 1; ot <= kItemTypesCount; ++ot)
        QTest::addRow("%s", qPrintable(itemTypesName(*itemTypesFromOt(ot)))) << ot;
}

// Every row of the kind table resolves: it stands at its kind's place, has a
// name, its view columns agree with each other (a kind missing a view says
// why, a group's dialog kind has a dialog), and the factory builds an object
// of the row's kind which shows in its region as the row says (the deprecated
// panel alone builds nothing). The app's test resolves the view columns
// against the QML module and the pictures.
void TestItem::kindTable()
{
    QFETCH(int, ot);
    const std::optional<ItemTypes> kind = itemTypesFromOt(ot);
    QVERIFY(kind);
    const ItemKindRow &row = itemKindRow(*kind);
    QCOMPARE(row.kind, *kind);
    QCOMPARE(itemTypesOt(row.kind), ot);
    QVERIFY(!itemTypesName(*kind).isEmpty());
    QCOMPARE(itemTypesName(*kind), QString::fromLatin1(row.name));
    QCOMPARE(itemTypesShowInRegion(*kind), row.showInRegion);
    QCOMPARE(ItemGroup::groupDialogKind(kind), row.groupDialog);
    QCOMPARE(bool(ItemFactories::factory(*kind)), row.build != nullptr);

    // A missing text may be a null pointer or an empty string; both count as absent.
    const auto has = [](const char *text) { return text && *text; };
    QVERIFY2(has(row.picture), "every kind has a picture");
    const bool complete = has(row.tile) && has(row.dialog);
    // The note is required exactly when the tile or the dialog is missing, so a complete kind that
    // carries one fails as well.
    QCOMPARE(!has(row.note), complete);
    if (row.tilePicture != TilePictureRule::Drawn)
        QVERIFY2(has(row.tile), "a tile drawn as one picture is a tile the kind has");
    // Splitting at single spaces leaves an empty part wherever two spaces meet or one stands at an
    // end: "a  b" gives "a", "" and "b".
    if (has(row.more))
        QVERIFY2(!QString::fromLatin1(row.more).split(QLatin1Char(' ')).contains(QString()),
                 "pictures are separated by one space");
    QVERIFY2(has(itemKindRow(row.groupDialog).dialog), "a group opens a dialog of its own kind");

    if (*kind == ItemTypes::TOUCH_PANEL_DEPRECATED) {
        QVERIFY(!row.build);
        return;
    }
    QVERIFY(row.build);
    Item plain;
    plain.id = 5;
    const std::shared_ptr<Item> built = ItemFactories::build(*kind, plain);
    QVERIFY(built);
    QCOMPARE(built->id, 5);
    QCOMPARE(built->kind(), kind);
    QCOMPARE(built->showInRegion(), row.showInRegion);
    // The kind comes from the row, not from the class: the constructor alone
    // leaves it unset.
    QVERIFY(!row.build(plain)->kind());
}

void TestItem::kindTableAtLarge()
{
    QCOMPARE(kItemTypesCount, 40);
    QCOMPARE(itemTypesFromOt(1), std::optional(ItemTypes::SW_LIGHT));
    QCOMPARE(itemTypesFromOt(14), std::optional(ItemTypes::TOUCH_PANEL_DEPRECATED));
    QCOMPARE(itemTypesFromOt(40), std::optional(ItemTypes::ATS));
    // The valid numbers are 1 to 40; the neighbours on both sides give an empty optional, so
    // callers must test before dereferencing.
    QVERIFY(!itemTypesFromOt(0));
    QVERIFY(!itemTypesFromOt(41));
    QCOMPARE(itemTypesName(ItemTypes::ThermostaticController), QStringLiteral("ThermostaticController"));
    // This value is one past the last kind. The lookups by kind must answer it with an empty name,
    // false or no factory instead of reading beyond the table.
    QCOMPARE(itemTypesName(ItemTypes(kItemTypesCount)), QString());
    QVERIFY(!itemTypesShowInRegion(ItemTypes(kItemTypesCount)));
    QVERIFY(!ItemFactories::factory(ItemTypes(kItemTypesCount)));
    int withoutTile = 0;
    for (int ot = 1; ot <= 40; ++ot)
        withoutTile += itemTypesShowInRegion(*itemTypesFromOt(ot)) ? 0 : 1;
    QCOMPARE(withoutTile, 10); // the nine kinds without a tile and the dropped panel
    // A group opens its lights' dialog for dimmers and colour lights, the
    // switch's for anything else or nothing.
    QCOMPARE(ItemGroup::groupDialogKind(ItemTypes::DIM_LIGHT), ItemTypes::DIM_LIGHT);
    QCOMPARE(ItemGroup::groupDialogKind(ItemTypes::RGB_LIGHT), ItemTypes::RGB_LIGHT);
    QCOMPARE(ItemGroup::groupDialogKind(ItemTypes::Curtain), ItemTypes::SW_LIGHT);
    // A group without a first member has no kind to pass, and the optional parameter lets it fall
    // back to the switch's dialog.
    QCOMPARE(ItemGroup::groupDialogKind(std::nullopt), ItemTypes::SW_LIGHT);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestItem)
#include "tst_item.moc"
