/*
 * Tests the building record from end to end: reading and writing its JSON, deciding what the
 * signed-in user may do, sending refresh commands, and passing board replies on to items and
 * handlers. Most tests start from minimalBuilding, change a few keys, then either read the record
 * directly or sign in with an account that holds it and fetch the building by id. They share one
 * current session, so cleanup clears the account and language between them, while the tests that
 * set the documents folder or the reply handlers reset those at their own end.
 */
#include "model_fixture.h"

#include "classes/app_localizations.h"
#include "constants/app_config.h"
#include "classes/cipher.h"
#include "classes/images_list.h"
#include "models/communications/received_command.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_factory.h"
#include "models/item_group.h"
#include "models/region.h"
#include "models/user.h"
#include "support/account_stand_in.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "support/test_dirs.h"
#include "support/route_recorder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include "support/test_session.h"

using namespace model_fixture;

namespace {
// The id is what an item's item_type_id refers to; checkAccess and classifiedMessage put such a
// row in the account so that their items of type 19 have a catalogue entry.
Json catalogueRow(int id, int ot)
{
    return {{"id", id}, {"name", "T"}, {"persian_name", "ت"}, {"dt", 1}, {"ot", ot}, {"log", 0}};
}

// Builds a frame of three bytes: a zero, then the two numbers that identify the command. There is
// no payload, because classifiedMessage takes the body as a separate text.
ReceivedCommand received(CommandTypes type)
{
    const auto pair = groupIDcommandID(type);
    QByteArray frame;
    frame.append(char(0)).append(char(pair[0])).append(char(pair[1]));
    return ReceivedCommand(frame);
}

// Keeps the sending order, so one list comparison checks both which commands went out and their
// sequence.
QList<int> sentTypes(const Recorder &r)
{
    QList<int> types;
    for (const Sent &s : r.sent)
        types << int(s.type);
    return types;
}

// An item kind that records what the building hands it.
class RecordingPanel : public Item
{
public:
    using Item::Item;
    // Stores the body instead of acting on it, so classifiedMessage can check which panel got a
    // reply and how many times.
    void onUpdateItem(const Json &data, const ReceivedCommand *) override { received.push_back(data); }
    std::vector<Json> received;
};
} // namespace

class TestBuilding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot after each test function and after each row of a data-driven one,
    // also when it failed. Without it, a row could start with the account or language of the row
    // before.
    void cleanup()
    {
        currentSession().auth().reset();
        currentSession().setLanguage(Language::fa);
    }

    void newAndReadDefaults();
    void optionalListsAndKeyOrder();
    void scenarioModeIsNeverStored();
    void storedScenesKeepTheirSummary();
    void readFailures_data();
    void readFailures();
    void checkAccess_data();
    void checkAccess();
    void refreshAction_data();
    void refreshAction();
    void updateFromServer();
    void status_data();
    void status();
    void cipher();
    void getImage();
    void classifiedMessage();
    void lookups();
};

// A building made in the program and one read from a minimal record start differently: version 1
// and uv -1 against 0 for both. In either case the building's id is passed on to its settings.
void TestBuilding::newAndReadDefaults()
{
    Building made(QStringLiteral("Temp"), 9);
    QCOMPARE(made.version, 1);
    QCOMPARE(made.uv, -1);
    QCOMPARE(made.name, QStringLiteral("Temp"));
    QCOMPARE(made.setting.buildingId, 9);
    QVERIFY(made.firstOpen);

    std::shared_ptr<Building> read = Building::fromJson(minimalBuilding(9));
    QCOMPARE(read->version, 0);
    QCOMPARE(read->uv, 0);
    QCOMPARE(read->setting.buildingId, 9);
    QCOMPARE(read->remotes.version, 0);
    // Both pointers stay null after reading a minimal record, so code that uses them has to test
    // them first.
    QVERIFY(!read->user);
    QVERIFY(!read->selectedFloor);
}

void TestBuilding::optionalListsAndKeyOrder()
{
    Json record = minimalBuilding(12);
    // A null row in items or users keeps its place as a null pointer, so the other rows stay at
    // the positions they have in the record. Code that walks these lists must expect nulls.
    record["items"] = Json::array({nullptr, {{"id", 3}}});
    record["users"] = Json::array({nullptr});
    record["itemGroups"] = Json::array({{{"id", 1}, {"name", "g"}, {"region_id", 2}, {"master_item_id", 3}}});
    std::shared_ptr<Building> b = Building::fromJson(record);
    QVERIFY(b->scenarios.empty());
    QVERIFY(b->itemGroupItems.empty());
    QCOMPARE(b->itemGroups.at(0)->building_id, 12); // from the enclosing record
    QCOMPARE(b->items.size(), std::size_t(2));
    QVERIFY(!b->items[0]);
    QVERIFY(!b->users[0]);

    const Json j = b->toJson();
    // The comparison covers the order of the keys as well as their names, so a key added, removed
    // or moved in toJson has to be changed here too.
    QCOMPARE(keys(j), QStringList({"id", "version", "user_id", "device_id", "name", "description", "status",
                                   "updateVersion", "updateName", "updateDescription", "uv", "guest",
                                   "scenarioMode", "users", "user", "selectedFloor", "items", "floors",
                                   "regions", "devices", "cameras", "cameraRegions", "scenarios",
                                   "itemGroups", "itemGroupItems", "isAdmin", "shouldUpload", "isSelected",
                                   "users_version"}));
    QVERIFY(j["items"][0].is_null());
    QVERIFY(j["users"][0].is_null());
    QCOMPARE_JSON(j["scenarios"], Json::array());
    // The building_id of 12 that reading filled in is not written back, so the row comes out
    // exactly as it went in.
    QCOMPARE_JSON(j["itemGroups"][0], (Json{{"id", 1}, {"name", "g"}, {"region_id", 2}, {"master_item_id", 3}}));
}

// The flag is dropped in both directions: toJson writes false although it is set, and fromJson
// ignores a stored true. The true is put into the JSON by hand because toJson does not write it.
void TestBuilding::scenarioModeIsNeverStored()
{
    std::shared_ptr<Building> b = Building::fromJson(minimalBuilding());
    b->scenarioMode = true;
    const Json j = b->toJson();
    QCOMPARE_JSON(j["scenarioMode"], false);
    Json stored = j;
    stored["scenarioMode"] = true;
    QVERIFY(!Building::fromJson(stored)->scenarioMode);
}

// The account stores each scene as {"id", "name", "title"}; a board list
// entry's other keys are not stored, and a row that does not read is left out.
void TestBuilding::storedScenesKeepTheirSummary()
{
    Json record = minimalBuilding();
    record["scenarios"] = Json::array({Json{{"id", "15"}, {"name", "Evening"}, {"title", "Evening"}},
                                       Json{{"id", "16"}, {"name", "Away"}, {"packets", Json::array()}},
                                       Json{{"id", 17}, {"name", "numeric id"}}, nullptr});
    std::shared_ptr<Building> b = Building::fromJson(record);
    // Two of the four rows survive. The numeric id 17 and the null are skipped without failing the
    // building. The second row has no title, so it takes its name, "Away".
    QCOMPARE(b->scenarios.size(), std::size_t(2));
    QCOMPARE(b->scenarios[1].title, QStringLiteral("Away"));
    QCOMPARE_JSON(b->toJson()["scenarios"],
                  Json::array({Json{{"id", "15"}, {"name", "Evening"}, {"title", "Evening"}},
                               Json{{"id", "16"}, {"name", "Away"}, {"title", "Away"}}}));
    // Reading the written form and writing it again gives the same list, so repeated saving
    // changes nothing further.
    QCOMPARE_JSON(Building::fromJson(b->toJson())->toJson()["scenarios"], b->toJson()["scenarios"]);
}

void TestBuilding::readFailures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // JSON; "" removes the key
    // The building needs each of these seven lists; erasing one of them makes the whole read
    // throw, where an absent list could otherwise pass for an empty one.
    for (const char *list : {"users", "items", "floors", "regions", "devices", "cameras", "cameraRegions"})
        QTest::newRow(qPrintable(QStringLiteral("without %1").arg(list))) << list << "";
    // From here on the key is present but its content is wrong. One bad field in one nested row
    // fails the whole building, and text is not converted to a number or the reverse.
    QTest::newRow("id as text") << "id" << R"("5")";
    QTest::newRow("scenarios not a list") << "scenarios" << "{}";
    QTest::newRow("region without y") << "regions" << R"([{"id":1,"x":0.5}])";
    QTest::newRow("region x as text") << "regions" << R"([{"id":1,"x":"0.5","y":0}])";
    QTest::newRow("group without name") << "itemGroups" << R"([{"id":1,"region_id":2,"master_item_id":3}])";
    // A null group throws, unlike a null item or user, which is kept as a null pointer, and a null
    // scene, which is skipped.
    QTest::newRow("group row null") << "itemGroups" << "[null]";
    QTest::newRow("board without uid") << "devices" << R"([{"id":1,"address":4353}])";
    QTest::newRow("camera without port") << "cameras"
        << R"([{"id":1,"name":"c","camera_type_id":1,"building_id":5,"username":"u","password":"p"}])";
    QTest::newRow("floor name as number") << "floors" << R"([{"id":1,"name":3}])";
    QTest::newRow("membership visible as bool") << "itemGroupItems" << R"([{"id":1,"is_visible":true}])";
}

void TestBuilding::readFailures()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    // The starting record reads without error, as other tests show, so the one changed key is what
    // causes the throw.
    Json record = minimalBuilding();
    if (value.isEmpty())
        record.erase(key.toStdString());
    else
        record[key.toStdString()] = *json::parse(value);
    QVERIFY_THROWS_EXCEPTION(JsonReadError, Building::fromJson(record));
}

// Each row describes one account and the expected answer for user 1. For scenes, programs, sms and
// settings, tp true lets the panel's configuration decide in place of the user's own rights. Alarm
// access needs both, and guest access is refused on a panel.
void TestBuilding::checkAccess_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<bool>("tp");
    QTest::addColumn<QString>("panelScene");
    QTest::addColumn<bool>("panelFlag"); // the panel's security, settings and sms
    QTest::addColumn<int>("deviceId");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("employee");
    QTest::addColumn<int>("sceneRow");         // -1: the user has no row in the building
    QTest::addColumn<QList<int>>("alarmUsers"); // {-1}: the building has no alarm panel
    QTest::addColumn<bool>("granted");

    using A = AccessTypes;
    const QList<int> none{-1};
    // A deviceId of 0 means no main board. That refuses scenes even to the owner, who gets them in
    // the next row with board 71.
    QTest::newRow("scene: no main board, owner") << int(A::Scenario) << false << "Disable" << false << 0 << true << false << -1 << none << false;
    QTest::newRow("scene: owner") << int(A::Scenario) << false << "Disable" << false << 71 << true << false << -1 << none << true;
    // For a plain member the scene value in their own row decides: 1 grants, 0 refuses, and having
    // no row refuses as well. The owner and an employee are granted without a row.
    QTest::newRow("scene: member with scene 1") << int(A::Scenario) << false << "Disable" << false << 71 << false << false << 1 << none << true;
    QTest::newRow("scene: member with scene 0") << int(A::Scenario) << false << "Disable" << false << 71 << false << false << 0 << none << false;
    QTest::newRow("scene: not a member") << int(A::Scenario) << false << "Disable" << false << 71 << false << false << -1 << none << false;
    QTest::newRow("scene: employee") << int(A::Scenario) << false << "Disable" << false << 71 << false << true << -1 << none << true;
    // The panel's scene setting overrides the user's: this row grants a member whose scene is 0,
    // and the next one refuses an owner whose scene is 1.
    QTest::newRow("scene: panel read-only") << int(A::Scenario) << true << "ReadOnly" << false << 71 << false << false << 0 << none << true;
    QTest::newRow("scene: panel disabled") << int(A::Scenario) << true << "Disable" << true << 71 << true << false << 1 << none << false;
    QTest::newRow("scene: panel, no main board") << int(A::Scenario) << true << "Enable" << false << 0 << false << false << 0 << none << false;
    // ReadOnly is enough for scenes but not for programs, which need Enable on a panel.
    QTest::newRow("programs: panel read-only") << int(A::SmartScenario) << true << "ReadOnly" << false << 71 << false << false << 0 << none << false;
    QTest::newRow("programs: panel enabled") << int(A::SmartScenario) << true << "Enable" << false << 71 << false << false << 0 << none << true;
    QTest::newRow("programs: member with scene 1") << int(A::SmartScenario) << false << "Disable" << false << 71 << false << false << 1 << none << true;
    // The user list of the alarm panel decides here, not ownership: user 1 is granted when listed,
    // and refused in the next row as the owner when only user 5 is listed.
    QTest::newRow("alarm: user listed") << int(A::Security) << false << "Disable" << false << 71 << false << false << 1 << QList<int>{1} << true;
    QTest::newRow("alarm: user not listed") << int(A::Security) << false << "Disable" << false << 71 << true << false << 1 << QList<int>{5} << false;
    // An employee need not be listed, but the list must have at least one user: {5} grants and {}
    // refuses.
    QTest::newRow("alarm: employee, panel with users") << int(A::Security) << false << "Disable" << false << 71 << false << true << -1 << QList<int>{5} << true;
    QTest::newRow("alarm: employee, panel without users") << int(A::Security) << false << "Disable" << false << 71 << false << true << -1 << QList<int>{} << false;
    QTest::newRow("alarm: no alarm panel") << int(A::Security) << false << "Disable" << false << 71 << true << false << -1 << none << false;
    // This row and the next differ only in panelFlag, which shows that a listed user also needs
    // the panel's security setting.
    QTest::newRow("alarm: panel without security") << int(A::Security) << true << "Enable" << false << 71 << true << false << 1 << QList<int>{1} << false;
    QTest::newRow("alarm: panel with security") << int(A::Security) << true << "Enable" << true << 71 << true << false << 1 << QList<int>{1} << true;
    // These four kinds are granted to a user with no main board, no ownership and no row in the
    // building, so they depend on none of these.
    QTest::newRow("camera") << int(A::Camera) << true << "Disable" << false << 0 << false << false << -1 << none << true;
    QTest::newRow("plan") << int(A::LandscapePlan) << true << "Disable" << false << 0 << false << false << -1 << none << true;
    QTest::newRow("log") << int(A::Log) << false << "Disable" << false << 0 << false << false << -1 << none << true;
    QTest::newRow("internet") << int(A::Internet) << false << "Disable" << false << 0 << false << false << -1 << none << true;
    QTest::newRow("guest: owner") << int(A::Guest) << false << "Disable" << false << 71 << true << false << -1 << none << true;
    // For guests, being an employee takes the right away from an owner, while for scenes it gives
    // one.
    QTest::newRow("guest: owner who is an employee") << int(A::Guest) << false << "Disable" << false << 71 << true << true << -1 << none << false;
    QTest::newRow("guest: member") << int(A::Guest) << false << "Disable" << false << 71 << false << false << 1 << none << false;
    QTest::newRow("guest: panel") << int(A::Guest) << true << "Enable" << true << 71 << true << false << -1 << none << false;
    QTest::newRow("sms: panel allows") << int(A::Sms) << true << "Disable" << true << 71 << false << false << -1 << none << true;
    QTest::newRow("sms: panel refuses") << int(A::Sms) << true << "Disable" << false << 71 << true << false << -1 << none << false;
    QTest::newRow("sms: owner") << int(A::Sms) << false << "Disable" << false << 71 << true << false << -1 << none << true;
    QTest::newRow("sms: member") << int(A::Sms) << false << "Disable" << false << 71 << false << false << 1 << none << false;
    // On a panel, settings follow the panel's flag as sms does, so the owner is refused here and a
    // user without rights is granted below. Off the panel, a plain member may open settings but
    // not use sms.
    QTest::newRow("settings: panel refuses") << int(A::Settings) << true << "Enable" << false << 71 << true << false << -1 << none << false;
    QTest::newRow("settings: panel allows") << int(A::Settings) << true << "Disable" << true << 71 << false << false << -1 << none << true;
    QTest::newRow("settings: member") << int(A::Settings) << false << "Disable" << false << 71 << false << false << 1 << none << true;
}

void TestBuilding::checkAccess()
{
    QFETCH(int, access);
    QFETCH(bool, tp);
    QFETCH(QString, panelScene);
    QFETCH(bool, panelFlag);
    QFETCH(int, deviceId);
    QFETCH(bool, owner);
    QFETCH(bool, employee);
    QFETCH(int, sceneRow);
    QFETCH(QList<int>, alarmUsers);
    QFETCH(bool, granted);

    Json b = minimalBuilding(7);
    b["device_id"] = deviceId;
    // The signed-in user has id 1, so 1 makes them the owner and 2 makes somebody else the owner.
    b["user_id"] = owner ? 1 : 2;
    b["devices"] = Json::array({{{"id", 71}, {"uid", "U71"}, {"address", 4353}}});
    // User 2, with scene 1, comes first on purpose: a check that took the first row instead of the
    // signed-in user's row would grant the case that expects a refusal for scene 0.
    if (sceneRow >= 0)
        b["users"] = Json::array({{{"id", 2}, {"scene", 1}}, {{"id", 1}, {"scene", sceneRow}}});
    // {-1} leaves the building without an alarm item, while an empty list still makes one that has
    // no users. The two cases are separate rows in the table.
    if (alarmUsers != QList<int>{-1}) {
        Json users = Json::array();
        for (int id : alarmUsers)
            users.push_back({{"user_id", id}, {"is_admin", 0}, {"password", ""}});
        b["items"] = Json::array({{{"id", 50}, {"item_type_id", 19}, {"device_id", 71},
                                   {"options", {{"sensors", Json::array()}, {"users", users}}}}});
    }
    Json account{{"id", 1},
                 {"buildings", Json::array({b})},
                 {"itemTypes", Json::array({catalogueRow(19, 19)})},
                 {"tpConfig", {{"scenario", panelScene.toStdString()}, {"security", panelFlag},
                               {"settings", panelFlag}, {"sms", panelFlag}, {"regions", Json::array()}}}};
    // The employee row belongs to the account, not to the building's record, and ties user 1 to
    // building 7 by id.
    if (employee)
        account["employees"] = Json::array({{{"building_id", 7}, {"employee_id", 1}, {"active", 1}}});
    currentSession().auth().isTP = tp;
    signIn(account);
    QCOMPARE(building(7)->checkAccess(AccessTypes(access)), granted);
}

void TestBuilding::refreshAction_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QList<int>>("forced"); // -1: the board's own mode
    const int all = int(CommandTypes::COMM_BR_GET_ALL_ITEM_STATES);
    const int net = int(CommandTypes::COMM_SYS_NET_DEVICES);
    const int login = int(CommandTypes::COMM_SYS_LOGIN);
    const int mqtt = int(CommandTypes::COMM_MQTT_LOGIN);
    const int local = int(ConnectionMode::Local), internet = int(ConnectionMode::Internet);
    // The two lists run in parallel. Here the item states go out in the board's own mode, the
    // network query is forced to local and the MQTT login to internet. A blocked board gets the
    // extra commands of both other modes, each forced the same way as there.
    QTest::newRow("local") << "Local" << QList<int>{all, net, mqtt} << QList<int>{-1, local, internet};
    QTest::newRow("internet") << "Internet" << QList<int>{all, net, login} << QList<int>{-1, local, local};
    QTest::newRow("blocked") << "Blocked" << QList<int>{all, net, login, mqtt}
                             << QList<int>{-1, local, local, internet};
    QTest::newRow("no main board") << "" << QList<int>{} << QList<int>{};
}

void TestBuilding::refreshAction()
{
    QFETCH(QString, mode);
    QFETCH(QList<int>, types);
    QFETCH(QList<int>, forced);
    Json b = minimalBuilding(7);
    b["device_id"] = mode.isEmpty() ? 0 : 71;
    b["devices"] = Json::array({{{"id", 71}, {"uid", "U71"}, {"address", 4353}}});
    signIn({{"id", 1}, {"buildings", Json::array({b})}});
    // The state is set on the device object that the signed-in building holds. In the row without
    // a mode this device is still in the list, but device_id 0 does not point to it, so nothing is
    // sent.
    std::shared_ptr<KnxDevice> main = building(7)->devices.at(0);
    if (mode == "Local")
        main->setNetworkConnected(true);
    else if (mode == "Internet")
        main->setServerConnected(true);
    else if (mode == "Blocked")
        main->setUserBlocked(true);
    // Created after the setters, so the list holds what refreshAction sends and nothing from the
    // preparation.
    Recorder recorder;
    building(7)->refreshAction();
    QCOMPARE(sentTypes(recorder), types);
    QList<int> got;
    for (const Sent &s : recorder.sent) {
        // The forced mode is optional; -1 stands for an absent one so that the result can be
        // compared with the column.
        got << (s.forced ? int(*s.forced) : -1);
        QCOMPARE(s.board, 71);
    }
    QCOMPARE(got, forced);
}

void TestBuilding::updateFromServer()
{
    std::shared_ptr<Building> b = Building::fromJson(minimalBuilding());
    b->version = 4;
    int syncs = 0;
    QStringList routes;
    currentSession().auth().useStandIn(takesSync([&](std::function<void()> done) {
        ++syncs;
        done();
    }));
    RouteRecorder routeRecorder(routes);

    // The answer tells whether the server's version is newer: 4 against 4 gives false, 5 against 4
    // gives true. The status is taken over in both cases.
    QVERIFY(!b->updateFromServer({{"status", "deactive"}, {"version", 4}}));
    QCOMPARE(b->status, QStringLiteral("deactive"));

    // A newer version is only reported: the building neither synchronises
    // nor navigates (the status refresh of the session does).
    QVERIFY(b->updateFromServer({{"status", "active"}, {"version", 5}}));
    QCOMPARE(b->status, QStringLiteral("active"));
    QCOMPARE(b->version, 4); // the new version comes with the synchronised record

    // Both keys are required; a reply that lacks either one throws.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, b->updateFromServer({{"version", 9}}));
    QVERIFY_THROWS_EXCEPTION(JsonReadError, b->updateFromServer({{"status", "active"}}));
    // Checked last, so the count and the routes cover the calls that threw as well.
    QCOMPARE(syncs, 0);
    QVERIFY(routes.isEmpty());
}

void TestBuilding::status_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tone");
    QTest::newRow("preparing fa") << "preparing" << int(Language::fa) << "در حال آماده سازی" << int(StatusTone::Pending);
    QTest::newRow("preparing en") << "preparing" << int(Language::en) << "Preparing" << int(StatusTone::Pending);
    QTest::newRow("preparing ar") << "preparing" << int(Language::ar) << "تستعد" << int(StatusTone::Pending);
    QTest::newRow("active en") << "active" << int(Language::en) << "آماده" << int(StatusTone::Good);
    QTest::newRow("deactive en") << "deactive" << int(Language::en) << "غیر فعال" << int(StatusTone::Stopped);
    // The match is case-sensitive: "Active" is not "active" and falls to the default, which is a
    // single space and not an empty text.
    QTest::newRow("other") << "Active" << int(Language::en) << " " << int(StatusTone::Stopped);
}

void TestBuilding::status()
{
    QFETCH(QString, status);
    QFETCH(int, language);
    QFETCH(QString, text);
    QFETCH(int, tone);
    // No session is needed, because the language is an argument and is not read from the user's
    // settings.
    Building b;
    b.status = status;
    QCOMPARE(b.getStatusString(Language(language)), text);
    QCOMPARE(int(b.statusTone()), tone);
}

void TestBuilding::cipher()
{
    Building b(QStringLiteral("x"), 1);
    // "1" -> "MQ==", doubled until 32 characters, first 16 taken: a 16-byte key.
    QCOMPARE(b.cipher().key(), QByteArray("MQ==MQ==MQ==MQ=="));
    // Each call must arrive at the same key, or data encrypted through one cipher could not be
    // decrypted through the next.
    QCOMPARE(b.cipher().key(), b.cipher().key());
    // "123456" encodes to the 8 characters "MTIzNDU2" without padding. Doubling gives 16, then 32,
    // and the first 16 hold the text twice.
    Building big(QStringLiteral("y"), 123456);
    QCOMPARE(big.cipher().key().size(), 16);
    QCOMPARE(big.cipher().key(), QByteArray("MTIzNDU2MTIzNDU2"));
}

void TestBuilding::getImage()
{
    ScopedDataDir dir;
    currentSession().settings().documentsDir = dir.path();
    QFile plan(dir.path() + "/plan.png");
    QVERIFY(plan.open(QIODevice::WriteOnly));
    plan.write("png");
    plan.close();
    // This picture is the answer whenever the lookup fails: no floors, a floor without an image, a
    // file that is not there, or no account.
    const QString noPlan = imagePath(ImagesList::NoPlan);

    // Plans are looked up in the documents folder of the building's account.
    auto account = std::make_shared<User>();
    account->setServices(&currentSession());
    Building b;
    b.setAccount(account);
    QCOMPARE(b.getImage(), noPlan); // no floors
    auto withPlan = std::make_shared<Floor>();
    withPlan->image = QStringLiteral("plan.png");
    auto withoutPlan = std::make_shared<Floor>();
    // Without an argument getImage picks from this list, and the result below is the plan of the
    // first floor. With an argument it looks at that floor alone, so withoutPlan gives the
    // fallback although the building has a plan.
    b.floors = {withPlan, withoutPlan};
    // The result is a normalised path, so the expected folder goes through cleanPath as well.
    QCOMPARE(b.getImage(), QDir::cleanPath(dir.path()) + "/plan.png");
    QCOMPARE(b.getImage(withoutPlan.get()), noPlan);
    // The floor passed in need not belong to the building: this one and the next are locals that
    // are not in its list.
    Floor missing;
    missing.image = QStringLiteral("not-cached.png");
    QCOMPARE(b.getImage(&missing), noPlan);
    Floor escaping;
    escaping.image = QStringLiteral("../../plan.png"); // only the file name counts
    QCOMPARE(b.getImage(&escaping), QDir::cleanPath(dir.path()) + "/plan.png");
    Building unowned;
    unowned.floors = {withPlan};
    QCOMPARE(unowned.getImage(), noPlan); // no account, no folder to look in
    // The cleanup slot does not touch this setting, so without the reset later tests would keep
    // this test's folder.
    currentSession().settings().reset();
}

void TestBuilding::classifiedMessage()
{
    Json b = minimalBuilding(7);
    b["device_id"] = 71;
    b["devices"] = Json::array({{{"id", 71}, {"uid", "U71"}, {"address", 4353}}});
    b["items"] = Json::array({{{"id", 50}, {"item_type_id", 19}, {"device_id", 71}},
                              {{"id", 51}, {"item_type_id", 19}, {"device_id", 71}}});
    signIn({{"id", 1}, {"buildings", Json::array({b})}, {"itemTypes", Json::array({catalogueRow(19, 19)})}});
    std::shared_ptr<Building> building7 = building(7);
    // The alarm panels recast as recorders by a constructor table of the test's own.
    ItemFactoryTable factories = ItemFactories::table();
    // The change is made in a local copy of the table and replaces only the entry for alarm
    // panels, so castItems turns both items of type 19 into recording panels and other buildings
    // keep the usual constructors.
    factories[std::size_t(itemTypesIndex(ItemTypes::Security))] = [](const Item &plain) {
        return std::make_shared<RecordingPanel>(&plain);
    };
    building7->castItems({ItemType::fromJson(catalogueRow(19, 19))}, factories);

    QStringList handled;
    // Recorders in place of the session's remote and GSM handlers.
    struct Remotes : RemoteManagement
    {
        // A local struct cannot use the variables of the function around it, so each handler gets
        // a pointer to the list. It has to be set before the first message arrives.
        QStringList *handled = nullptr;
        void handleCommand(KnxDevice *d, const ReceivedCommand &c, const Json &body) override
        {
            *handled << QStringLiteral("remote %1 %2 %3").arg(d->id).arg(commandTypeName(c.commandType()))
                            .arg(QString::fromStdString(json::dump(body)));
        }
    };
    struct Gsm : GsmManagement
    {
        using GsmManagement::GsmManagement;
        QStringList *handled = nullptr;
        void handleCommand(KnxDevice &d, const ReceivedCommand &c, const Json &) override
        {
            *handled << QStringLiteral("gsm %1 %2").arg(d.id).arg(commandTypeName(c.commandType()));
        }
    };
    // The handlers are moved into the session's service manager, which owns them from then on; the
    // test keeps only the list they write to.
    ServiceManager &replies = currentSession().replies();
    auto remotes = std::make_unique<Remotes>();
    remotes->handled = &handled;
    replies.remoteManagement = std::move(remotes);
    auto gsm = std::make_unique<Gsm>(currentSession());
    gsm->handled = &handled;
    replies.gsmManagement = std::move(gsm);

    // The return value tells whether the building took the reply. Remote and USSD replies go to
    // their handler together with main board 71, and the remote handler is also shown to get the
    // parsed body.
    QVERIFY(building7->classifiedMessage(received(CommandTypes::COMM_SYS_GET_REMOTES), R"({"r":0})"));
    QVERIFY(building7->classifiedMessage(received(CommandTypes::COMM_SYS_SEND_USSD), R"({"r":0})"));
    QVERIFY(building7->classifiedMessage(received(CommandTypes::COMM_SYS_CHECK_SECURITY), R"({"status":1})"));
    // A ping is not for the building, so the answer is false, and the unreadable body raises no
    // exception.
    QVERIFY(!building7->classifiedMessage(received(CommandTypes::COMM_SYS_PING), "not even JSON"));
    QCOMPARE(handled, QStringList({R"(remote 71 COMM_SYS_GET_REMOTES {"r":0})", "gsm 71 COMM_SYS_SEND_USSD"}));
    auto *first = dynamic_cast<RecordingPanel *>(building7->items.at(0).get());
    auto *second = dynamic_cast<RecordingPanel *>(building7->items.at(1).get());
    QVERIFY(first && second);
    // Both panels have the same type and the same board, yet only the first in the list gets the
    // security reply, and gets it once.
    QCOMPARE(first->received.size(), std::size_t(1));
    QCOMPARE_JSON(first->received[0], (Json{{"status", 1}}));
    QVERIFY(second->received.empty());

    // A body that does not parse gives false, not an exception.
    QVERIFY(!building7->classifiedMessage(received(CommandTypes::COMM_SYS_SET_REMOTE), "{oops"));
    // With the items gone there is no alarm panel left to take the next reply, so the answer is
    // false.
    building7->items.clear();
    QVERIFY(!building7->classifiedMessage(received(CommandTypes::COMM_SYS_CHANGE_PIN), "{}"));
    // The same remotes reply that was taken at the start is refused once device_id no longer names
    // a board. The count of two below shows that none of the refused messages reached a handler.
    building7->device_id = 0;
    QVERIFY(!building7->classifiedMessage(received(CommandTypes::COMM_SYS_GET_REMOTES), R"({"r":0})"));
    QCOMPARE(handled.size(), 2);
    // The session outlives this function, but its handlers point to the local list, so the reset
    // has to come before the return.
    replies.reset();
}

void TestBuilding::lookups()
{
    signIn(account());
    std::shared_ptr<Building> home = building(1);
    // Keeps the order of the items, so the comparisons below check the order of each lookup too.
    auto ids = [](const std::vector<std::shared_ptr<Item>> &items) {
        QList<int> got;
        for (const auto &i : items)
            got << i->id;
        return got;
    };
    QCOMPARE(home->getDevice()->id, 11);
    QCOMPARE(ids(home->getSensors()), QList<int>({108, 141}));
    QCOMPARE(ids(home->getSecurities()), QList<int>({119}));
    QCOMPARE(ids(home->getMusicPlayers()), QList<int>({112, 144}));
    QCOMPARE(ids(home->getInputs()), QList<int>({106}));
    QCOMPARE(ids(home->getKeys()), QList<int>({107}));
    // With true the input 106 is included beside key 107, and comes before it.
    QCOMPARE(ids(home->getKeys(true)), QList<int>({106, 107}));
    QCOMPARE(home->findRegion(203)->name, QStringLiteral("Bedroom"));
    QVERIFY(!home->findItem(114)); // the deprecated panel was dropped

    // Support staff of the office: the catalogue rows of building 2 only.
    std::shared_ptr<Building> office = building(2);
    QCOMPARE(office->employees().size(), std::size_t(1));
    QVERIFY(!office->isEmployee());
    // This user is not signed in. It borrows the account's employee rows, so isEmployee with an
    // argument must judge the given user, while the call without one judges the signed-in user.
    User staff;
    staff.id = 3001;
    staff.employees = currentSession().auth().user()->employees;
    QVERIFY(office->isEmployee(&staff));
    // The same rows do not make this user an employee of the other building, so the building's id
    // has to match as well as the user's.
    QVERIFY(!home->isEmployee(&staff));
}

// This main function creates a QCoreApplication and no GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TestBuilding)
#include "tst_building.moc"
