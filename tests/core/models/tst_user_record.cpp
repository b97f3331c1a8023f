/*
 * Reads account records from JSON into User objects, checks what is derived on the way, and writes
 * them back. Reading links items to their kinds and works out administrator rights, while the
 * allowed regions also depend on the session: the panel tests set isTP before the read and sign
 * the user in before looking at the regions. A saved record has to read back to the same record.
 * Bad input goes one of two ways: some values fall back to a default, others make the whole read
 * throw JsonReadError.
 */
#include "model_fixture.h"

#include "classes/cipher.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/region.h"
#include "services/session.h"

#include "support/account_stand_in.h"
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <type_traits>
#include "support/test_session.h"

using namespace model_fixture;

namespace {
// Keeps the order of the building's own list, so comparisons against it check order as well as
// membership. Entries are dereferenced unchecked, so the list must hold no null region.
QList<int> allowedRegions(const Building &b)
{
    QList<int> ids;
    for (const auto &r : b.regions)
        if (r->allowed)
            ids << r->id;
    return ids;
}

// The key text is the Base64 form of the mobile number's UTF-8 bytes. token() enciphers with it
// and expects getToken() to decipher the result, so both sides must derive the key alike.
QString accountKey(const QString &mobile) { return QString::fromLatin1(mobile.toUtf8().toBase64()); }
} // namespace

class TestUserRecord : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_session = std::make_unique<TestSession>(); }
    void cleanup() { m_session.reset(); }

    void fixtureLoads();
    void fixtureSavesAndReadsBack();
    void emptyAccount();
    void duplicateBuildings();
    void regions_data();
    void regions();
    void regionVisibility_data();
    void regionVisibility();
    void employeeActive_data();
    void employeeActive();
    void toJsonWithBuilding();
    void versionRow_data();
    void versionRow();
    void failures_data();
    void failures();
    void token();
    void serverMessage();
    void admissionAndRenewedTokenAreHeard();

private:
    // token() hands this to a user as a raw pointer, so the session has to last until the test
    // function has returned; cleanup() drops it after that.
    std::unique_ptr<Session> m_session;
};

void TestUserRecord::fixtureLoads()
{
    std::shared_ptr<User> user = signIn(account());
    QCOMPARE(user->buildings.size(), std::size_t(2));
    QCOMPARE(user->title, QStringLiteral("Sample Owner"));
    QCOMPARE(user->itemTypes.size(), std::size_t(40));
    QVERIFY(user->dateTime.isValid());

    std::shared_ptr<Building> home = building(1), office = building(2);
    // Every kind but the deprecated panel is present, in row order.
    QSet<int> kinds;
    int previousId = 0;
    for (const auto &item : home->items) {
        // A failed QVERIFY returns from the function, so the dereference on the next line is
        // reached only with a kind present.
        QVERIFY(item->kind());
        kinds.insert(itemTypesOt(*item->kind()));
        // Ids must rise along the list, except that 141 and 142 may stand anywhere. Their ids
        // still become previousId, so the item after one of them is compared with it.
        QVERIFY(item->id > previousId || item->id == 141 || item->id == 142);
        previousId = item->id;
    }
    // One per kind but the deprecated panel, and the second items of the
    // groups, of the music board and of the shutter pictures (141 to 152).
    QCOMPARE(home->items.size(), std::size_t(46));
    // 46 items over 39 distinct ot values means seven items repeat a kind that is already there.
    QCOMPARE(kinds.size(), 39);
    QVERIFY(!kinds.contains(14));
    QCOMPARE(office->items.size(), std::size_t(6));
    // Options given as JSON text were decoded.
    QVERIFY(home->findItem(123)->options->is_object());

    QVERIFY(home->isAdmin);    // owner
    QVERIFY(!office->isAdmin); // a member only
    QCOMPARE(allowedRegions(*home), QList<int>({201, 202, 203, 204}));
    QCOMPARE(allowedRegions(*office), QList<int>({211}));
    // The mode is asked of the device, not read here from the JSON: the first board of either
    // building is its Building device, the second one at home depends on it.
    QCOMPARE(home->devices.at(0)->deviceMode, DeviceMode::Building);
    QCOMPARE(home->devices.at(1)->deviceMode, DeviceMode::Dependent);
    QCOMPARE(office->devices.at(0)->deviceMode, DeviceMode::Building);
    // The way back from a device must lead to the very same shared building, not to an equal copy.
    QCOMPARE(home->devices.at(1)->getBuilding(), home);
    QCOMPARE(user->devices().size(), std::size_t(4)); // the wall panel is a board of its own
    QCOMPARE(home->floors.at(1)->regions().size(), std::size_t(2));
    QCOMPARE(office->cameras.at(0)->ip.has_value(), false); // a host name is no address
}

void TestUserRecord::fixtureSavesAndReadsBack()
{
    // Read directly, without signing in: saving does not need the session to know the user.
    std::shared_ptr<User> user = User::fromJson(account());
    const Json saved = user->toJson();
    // Comparing lists covers order as well as names, so a field that is added, renamed or moved
    // fails here until this list follows.
    QCOMPARE(keys(saved), QStringList({"token", "crmToken", "name", "username", "mobile", "email", "password",
                                       "role", "id", "crmId", "building_user_id", "buildings", "cameraTypes",
                                       "itemTypes", "touchKeyTypes", "versions", "employees", "versionDefaults",
                                       "isAdmin", "regions", "scene", "sms", "guest", "waiting", "uuid",
                                       "mqttVersion", "tpConfig"}));
    QCOMPARE_JSON(saved["buildings"][0]["isAdmin"], true);
    QCOMPARE_JSON(saved["buildings"][0]["items"][21]["id"], 123);
    // The extra parentheses are needed because the preprocessor would take the commas inside the
    // braces as separators between macro arguments.
    QCOMPARE_JSON(saved["buildings"][0]["items"][21]["options"],
                  (Json{{"type", "vertical_door"}, {"timer", 12000}, {"open", 24}}));
    QCOMPARE_JSON(saved["buildings"][0]["regions"][0]["allowed"], true);
    QCOMPARE_JSON(saved["versions"][0]["version"], 12.0);
    // A camera whose host name could not be taken as an address is saved with a null ip; the key
    // itself stays.
    QCOMPARE_JSON(saved["buildings"][1]["cameras"][0]["ip"], nullptr);
    // Scenes keep their stored summary; a scene read back takes its name as its title.
    Json scenes = account()["buildings"][0]["scenarios"];
    // The expected scenes are adjusted, not the saved ones: the fixture's titles differ from what
    // a read and save produces.
    for (Json &scene : scenes)
        scene["title"] = scene["name"];
    QCOMPARE_JSON(saved["buildings"][0]["scenarios"], scenes);
    QCOMPARE(keys(saved["buildings"][0]["devices"][0]),
             QStringList({"id", "uid", "qr_code", "pk", "dv", "version_id", "installed_version",
                          "version_default_id", "address"}));
    QCOMPARE(keys(saved["buildings"][0]["regions"][0]),
             QStringList({"id", "floor_id", "name", "x", "y", "checked", "allowed"}));
    QCOMPARE(keys(saved["buildings"][0]["cameras"][0]),
             QStringList({"id", "name", "camera_type_id", "building_id", "username", "password", "ip", "port"}));
    // Not all that the record can read is written: a dateTime is parsed on reading but left out of
    // the saved form.
    QVERIFY(!saved.contains("email_verified"));
    QVERIFY(!saved.contains("dateTime"));

    // What is saved reads back to the same record.
    const Json again = User::fromJson(saved)->toJson();
    // The second save is compared with the first, not with the fixture, because the first pass
    // already changes some values, such as scene titles. Comparing the dumped text makes key order
    // and number format count too.
    QCOMPARE(QString::fromStdString(json::dump(again)), QString::fromStdString(json::dump(saved)));
}

// An object without any keys is a valid account: numbers start at 0, lists are empty, and the
// panel configuration has its most restrictive values.
void TestUserRecord::emptyAccount()
{
    std::shared_ptr<User> user = User::fromJson(Json::object());
    QVERIFY(user->buildings.empty());
    QCOMPARE(user->scene, 0);
    QCOMPARE(user->sms, 0);
    // Absent regions are kept apart from an empty list, and are saved as null below rather than as
    // [].
    QVERIFY(!user->regions);
    const Json j = user->toJson();
    // Lists without entries are written as [], not as null and not left out.
    for (const char *list : {"buildings", "cameraTypes", "itemTypes", "touchKeyTypes", "versions", "employees",
                             "versionDefaults"})
        QCOMPARE_JSON(j[list], Json::array());
    QVERIFY(j["regions"].is_null());
    QCOMPARE_JSON(j["tpConfig"], (Json{{"scenario", "Disable"}, {"security", false}, {"settings", false},
                                       {"sms", false}, {"regions", Json::array()}}));
    // A record stored with a null configuration still reads.
    Json stored = j;
    stored["tpConfig"] = nullptr;
    QVERIFY(User::fromJson(stored)->tpConfig);
}

void TestUserRecord::duplicateBuildings()
{
    // Two buildings share id 5 but differ in name, which shows which of them is kept.
    Json first = minimalBuilding(5), second = minimalBuilding(5), other = minimalBuilding(6);
    first["name"] = "first";
    second["name"] = "second";
    std::shared_ptr<User> user =
        User::fromJson({{"buildings", Json::array({first, nullptr, second, other})}});
    // Four entries give three: the first with id 5, the null in its place, and id 6. The later
    // duplicate is dropped, and since the null entry stays, code that walks the buildings has to
    // expect empty pointers.
    QCOMPARE(user->buildings.size(), std::size_t(3));
    QCOMPARE(user->buildings[0]->name, QStringLiteral("first"));
    QVERIFY(!user->buildings[1]);
    QCOMPARE(user->buildings[2]->id, 6);
}

void TestUserRecord::regions_data()
{
    QTest::addColumn<QString>("value"); // JSON of "regions"
    QTest::addColumn<QString>("read");  // "none" or the list
    QTest::newRow("list") << "[3,5]" << "[3,5]";
    // The list may also arrive as a JSON string that itself contains JSON; it is decoded to the
    // same list.
    QTest::newRow("text of a list") << R"("[3,5]")" << "[3,5]";
    QTest::newRow("empty list") << "[]" << "[]";
    QTest::newRow("null") << "null" << "none";
    QTest::newRow("text not JSON") << R"("3,5")" << "none";
    // One element of the wrong type discards the whole list; the 3 is not kept on its own.
    QTest::newRow("list with text") << R"([3,"5"])" << "none";
}

void TestUserRecord::regions()
{
    QFETCH(QString, value);
    QFETCH(QString, read);
    // A null counts as absent and gives no warning, while the other unreadable values do. The
    // expectation must be registered before the read, and the test fails if the message does not
    // come.
    if (read == "none" && value != "null")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("user regions not readable"));
    std::shared_ptr<User> user = User::fromJson({{"regions", *json::parse(value)}});
    QCOMPARE(user->regions ? QString::fromStdString(json::dump(*user->regions)) : QStringLiteral("none"), read);
    // An unreadable value is saved as null, so the original text is not carried on.
    QCOMPARE(user->toJson()["regions"].is_null(), read == "none");
}

void TestUserRecord::regionVisibility_data()
{
    QTest::addColumn<QString>("rowRegions"); // JSON, "missing" for no key, "no row" for no user row
    QTest::addColumn<bool>("owner");
    QTest::addColumn<bool>("tp");
    QTest::addColumn<QList<int>>("allowed");
    // No regions key in the member's row means no restriction, whereas an empty list in the next
    // row means nothing is allowed.
    QTest::newRow("member without regions") << "missing" << false << false << QList<int>({1, 2, 3});
    QTest::newRow("member with []") << "[]" << false << false << QList<int>();
    QTest::newRow("member with [2]") << "[2]" << false << false << QList<int>({2});
    // Ownership outranks the row: the empty list would hide all regions from a member.
    QTest::newRow("owner with []") << "[]" << true << false << QList<int>({1, 2, 3});
    QTest::newRow("not among the users") << "no row" << false << false << QList<int>();
    // On a panel the panel's own configuration decides, even for the owner: it lists region 3, so
    // 1 and 2 are hidden.
    QTest::newRow("touch panel") << "missing" << true << true << QList<int>({3});
}

void TestUserRecord::regionVisibility()
{
    QFETCH(QString, rowRegions);
    QFETCH(bool, owner);
    QFETCH(bool, tp);
    QFETCH(QList<int>, allowed);
    Json b = minimalBuilding(7);
    // The account read below has id 1, so user_id 1 makes it the owner and 2 leaves it a plain
    // member.
    b["user_id"] = owner ? 1 : 2;
    for (int id : {1, 2, 3})
        b["regions"].push_back({{"id", id}, {"floor_id", 1}, {"x", 0.5}, {"y", 0.5}});
    Json row{{"id", 1}};
    if (rowRegions != "missing" && rowRegions != "no row")
        row["regions"] = *json::parse(rowRegions);
    // Without this row the building does not know the user, which is a different case from a row
    // without regions.
    if (rowRegions != "no row")
        b["users"].push_back(row);
    // The item refers to type 1, which the account defines below; the last check uses it to see
    // that items were linked to their kinds even where no region is allowed.
    b["items"] = Json::array({{{"id", 9}, {"item_type_id", 1}}});
    // Set before the account is read, so that reading already happens as on a panel.
    m_session->auth().isTP = tp;
    std::shared_ptr<User> user = User::fromJson(
        {{"id", 1}, {"buildings", Json::array({b})},
         {"itemTypes", Json::array({{{"id", 1}, {"name", "l"}, {"persian_name", "l"}, {"dt", 1}, {"ot", 1}, {"log", 0}}})},
         {"tpConfig", {{"scenario", "Enable"}, {"security", false}, {"settings", false}, {"sms", false},
                       {"regions", Json::array({3})}}}});
    // What a panel shows follows the session the account is signed in to.
    m_session->auth().setUser(user);
    QCOMPARE(allowedRegions(*user->buildings[0]), allowed);
    // The rest of the preparation went on.
    QVERIFY(user->buildings[0]->items.at(0)->kind());
}

void TestUserRecord::employeeActive_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<bool>("isActive");
    QTest::addColumn<int>("written");
    QTest::newRow("1") << "1" << true << 1;
    // Only the number 1 counts as active. A JSON true is neither converted nor refused: it reads
    // as inactive and is saved as 0.
    QTest::newRow("true") << "true" << false << 0;
    QTest::newRow("2") << "2" << false << 0;
    QTest::newRow("null") << "null" << false << 0;
}

void TestUserRecord::employeeActive()
{
    QFETCH(QString, active);
    QFETCH(bool, isActive);
    QFETCH(int, written);
    // The employee row takes effect through its two ids: employee_id 4 is the user's own id, and
    // building_id 5 is the one building in the account.
    std::shared_ptr<User> user = User::fromJson(
        {{"id", 4}, {"employees", Json::array({{{"building_id", 5}, {"employee_id", 4}, {"active", *json::parse(active)}}})},
         {"buildings", Json::array({minimalBuilding(5)})}});
    QCOMPARE(user->employees.at(0).active, isActive);
    QCOMPARE_JSON(user->toJson()["employees"][0]["active"], written);
    // An active support-staff row makes the user an administrator of the building.
    QCOMPARE(user->buildings[0]->isAdmin, isActive);
}

void TestUserRecord::toJsonWithBuilding()
{
    std::shared_ptr<User> user = User::fromJson(account());
    TouchPanelConfig panel;
    panel.scenario = TouchPanelScenarioAccess::ReadOnly;
    panel.regions = {202};
    // Given a building and a panel configuration, the save is cut down to that building and
    // carries this configuration in place of the user's own. This is the form of the account a
    // panel receives.
    const Json j = user->toJson(user->buildings[1].get(), &panel);
    QCOMPARE(j["buildings"].size(), std::size_t(1));
    QCOMPARE_JSON(j["buildings"][0]["id"], 2);
    QCOMPARE_JSON(j["tpConfig"], panel.toJson());
    // The panel reads the database with the same reader.
    m_session->auth().isTP = true;
    std::shared_ptr<User> onPanel = User::fromJson(j);
    m_session->auth().setUser(onPanel);
    QCOMPARE(onPanel->tpConfig->scenario, TouchPanelScenarioAccess::ReadOnly);
    QCOMPARE(onPanel->buildings.size(), std::size_t(1));
    // The configuration allows region 202, but the building sent along has only region 211 among
    // its allowed ones, so the overlap is empty. An id that matches nothing is not an error.
    QCOMPARE(allowedRegions(*onPanel->buildings[0]), QList<int>()); // region 202 is not in building 2
}

void TestUserRecord::versionRow_data()
{
    QTest::addColumn<QString>("extra"); // JSON object merged into the row
    QTest::addColumn<double>("version");
    QTest::addColumn<QString>("mode"); // "" : the read fails
    // A version that is missing or not a number becomes -1, so -1.0 in the rows below means
    // unknown.
    QTest::newRow("no version") << "{}" << -1.0 << "both";
    QTest::newRow("integer version") << R"({"version":3})" << 3.0 << "both";
    QTest::newRow("real version") << R"({"version":4.5})" << 4.5 << "both";
    QTest::newRow("text version") << R"({"version":"3"})" << -1.0 << "both";
    QTest::newRow("ip") << R"({"communication_mode":"ip"})" << -1.0 << "ip";
    QTest::newRow("modbus") << R"({"communication_mode":"modbus"})" << -1.0 << "modbus";
    QTest::newRow("null mode") << R"({"communication_mode":null})" << -1.0 << "both";
    // Mode names are matched by case, and unlike a null mode an unknown one is an error, not
    // "both". The 0.0 is a filler, as versionRow() returns before comparing the version.
    QTest::newRow("unknown mode") << R"({"communication_mode":"IP"})" << 0.0 << "";
}

void TestUserRecord::versionRow()
{
    QFETCH(QString, extra);
    QFETCH(double, version);
    QFETCH(QString, mode);
    Json row{{"id", 1}, {"persian_name", "a"}, {"type_name", "T"}};
    // Merges the extra keys over the base row, so each data row states just what differs.
    row.update(*json::parse(extra));
    if (mode.isEmpty()) {
        // Read through a whole account here, to show that one bad version row fails the complete
        // read and is not skipped.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, User::fromJson({{"versions", Json::array({row})}}));
        return;
    }
    const Version v = Version::fromJson(row);
    QCOMPARE(v.version, version);
    QCOMPARE(versionCommunicationModeName(v.communication_mode), mode);
    QCOMPARE(keys(v.toJson()), QStringList({"id", "persian_name", "type_name", "version", "subset_device",
                                            "product_id", "is_device", "communication_mode"}));
}

// Each record is valid JSON with one fault in its content. Faults nested in a list row must
// surface just like those at the top level, so that no half-read account is returned.
void TestUserRecord::failures_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("item type without dt")
        << R"({"itemTypes":[{"id":1,"name":"a","persian_name":"a","ot":1,"log":0}]})";
    // The eight key fields are required together: seven of them do not make a layout with one key
    // unset.
    QTest::newRow("touch-key layout without key_8")
        << R"({"touchKeyTypes":[{"id":1,"touch_key_group_id":1,"name":"a","key_1":1,"key_2":1,"key_3":1,"key_4":1,"key_5":1,"key_6":1,"key_7":1}]})";
    QTest::newRow("camera type without id") << R"({"cameraTypes":[{"name":"a"}]})";
    QTest::newRow("version default without id") << R"({"versionDefaults":[{"version_id":1}]})";
    QTest::newRow("date-time not a date") << R"({"dateTime":"yesterday"})";
    // The other lists are given, though empty, so the missing items list is what the reader
    // stumbles over.
    QTest::newRow("building without items")
        << R"({"buildings":[{"id":1,"users":[],"floors":[],"regions":[],"devices":[],"cameras":[],"cameraRegions":[]}]})";
    QTest::newRow("buildings not a list") << R"({"buildings":{}})";
    // Numbers in text form are not converted for an id, in contrast to a version, where text falls
    // back to -1.
    QTest::newRow("id as text") << R"({"id":"1"})";
    QTest::newRow("tpConfig flag as number")
        << R"({"tpConfig":{"scenario":"Enable","security":1,"settings":false,"sms":false,"regions":[]}})";
}

void TestUserRecord::failures()
{
    QFETCH(QString, record);
    // The parse result is dereferenced directly, so a new row must be well-formed JSON; the
    // exception has to come from the reader, not from the parser.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, User::fromJson(*json::parse(record)));
}

void TestUserRecord::token()
{
    std::shared_ptr<User> user = User::fromJson(account());
    QCOMPARE(user->getToken(), QStringLiteral("demo-token-1001"));

    const Cipher key(accountKey(user->mobile));
    // Sixteen characters, so the text has to come back whole with nothing cut from its end.
    user->token = key.encryptStringWithZeroPadding(QStringLiteral("exactly16bytes!!"));
    QCOMPARE(user->getToken(), QStringLiteral("exactly16bytes!!"));
    user->token = key.encryptStringWithZeroPadding(QStringLiteral(" short "));
    // Surrounding blanks do not survive: " short " comes back without them.
    QCOMPARE(user->getToken(), QStringLiteral("short"));

    int logouts = 0;
    m_session->auth().useStandIn(takesLogout([&] { ++logouts; }));
    user->setServices(m_session.get()); // the session signs out, not the record
    user->token = QStringLiteral("not base64 cipher text");
    // One registration covers one message, which is why it is repeated before the second call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("token cannot be deciphered"));
    // The argument decides whether a token that cannot be deciphered also signs the user out. The
    // result is empty either way, so a caller passing false has to check for that.
    QCOMPARE(user->getToken(false), QString());
    QCOMPARE(logouts, 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("token cannot be deciphered"));
    QCOMPARE(user->getToken(true), QString());
    QCOMPARE(logouts, 1);
}

void TestUserRecord::serverMessage()
{
    // once_show comes as a number, and the 1 is read as true.
    Json row{{"id", 1}, {"text", "t"}, {"once_show", 1}, {"message_type", "update"}, {"image", "i"},
             {"expire_at", "2024-05-01T10:00:00"}, {"hide", false}, {"param_1", "a"}, {"param_2", "b"}};
    ServerMessage m = ServerMessage::fromJson(row);
    QVERIFY(m.onceShow);
    QCOMPARE(m.messageType, ServerMessageType::update);
    QVERIFY(m.expireAt && m.expireAt->isValid());
    QCOMPARE(keys(m.toJson()), QStringList({"id", "text", "once_show", "message_type", "image", "expire_at", "hide",
                                            "param_1", "param_2"}));
    // A date that cannot be read just leaves the message without an expiry, whereas an account
    // with a bad dateTime is refused as a whole.
    row["expire_at"] = "soon";
    QVERIFY(!ServerMessage::fromJson(row).expireAt);
    // An unknown type is an error, though. The row still carries the bad date from above, which on
    // its own was accepted.
    row["message_type"] = "alert";
    QVERIFY_THROWS_EXCEPTION(JsonReadError, ServerMessage::fromJson(row));
}

void TestUserRecord::admissionAndRenewedTokenAreHeard()
{
    // Checked when the test is built: a change that makes User copyable stops the build here.
    static_assert(!std::is_copy_constructible_v<User>, "a second account is read, never copied");
    std::shared_ptr<User> user = User::fromJson(account());
    // Taken before anything is changed, as the reference for the last comparison.
    const std::string before = json::dump(user->toJson());
    int first = 0, second = 0, closed = 0;
    // These objects serve as connection contexts: a lambda stays connected as long as its context
    // object lives.
    QObject view, otherView;
    connect(user.get(), &User::guestAdmitted, &view, [&] { ++first; });
    connect(user.get(), &User::guestAdmitted, &otherView, [&] { ++second; });
    {
        // Destroyed at the end of the block, which makes Qt remove both connections. The closed
        // counter therefore has to stay 0 when the signals are sent later.
        QObject gone;
        connect(user.get(), &User::guestAdmitted, &gone, [&] { ++closed; });
        connect(user.get(), &User::tokenRenewed, &gone, [&] { ++closed; });
    }
    int renewed = 0;
    connect(user.get(), &User::tokenRenewed, &view, [&] { ++renewed; });
    // The slots run directly within these two calls, as all objects live in the same thread, so
    // the counters can be checked without an event loop.
    user->admitAsGuest();
    user->renewToken(QStringLiteral("T-2"));
    QVERIFY(user->guest);
    QCOMPARE(user->token, QStringLiteral("T-2"));
    QCOMPARE(first, 1);
    QCOMPARE(second, 1);
    QCOMPARE(renewed, 1);
    QCOMPARE(closed, 0);
    // What the record writes is its fields only.
    user->guest = false;
    // Puts back the fixture's token, after guest was reset, so that any remaining difference in
    // the dump would come from something other than these two fields.
    user->token = User::fromJson(account())->token;
    QCOMPARE(json::dump(user->toJson()), before);
}

QTEST_GUILESS_MAIN(TestUserRecord)
#include "tst_user_record.moc"
