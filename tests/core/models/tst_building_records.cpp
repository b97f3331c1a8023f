/*
 * Checks how building records are read from JSON, written back, and resolved against the building
 * they belong to: regions, floors, item groups, cameras, contact numbers and the touch panel
 * configuration. Cases that need a whole building first sign in a fixture account and then reach
 * its buildings by id, so the sign-in has to come before any lookup. Many results are compared as
 * dumped JSON text, which makes key order and number form part of the expectation. Several cases
 * also change a record after loading it, to show whether a lookup follows the change, throws or
 * comes back empty.
 */
#include "model_fixture.h"

#include "models/building_numbers.h"
#include "models/camera/camera.h"
#include "models/floor.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/region.h"
#include "services/session.h"

#include <QTest>
#include "support/test_session.h"

using namespace model_fixture;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// runs first and fills the rows for the slot it is named after, which is then called once per row.
class TestBuildingRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and each data row, so an account signed in by one case cannot
    // satisfy the lookups of the next.
    void cleanup() { currentSession().auth().reset(); }

    void regionReadsReals();
    void regionsOfAFloor();
    void groupRows();
    void membershipVisible_data();
    void membershipVisible();
    void groupMembers();
    void regionColor();
    void cameraRegions();
    void cameraRecord_data();
    void cameraRecord();
    void cameraTypes();
    void numbersFromBuilding();
    void numbersWithoutUsers();
    void numbersRoundTrip();
    void panelServerForm_data();
    void panelServerForm();
    void panelConfigEditing();
};

void TestBuildingRecords::regionReadsReals()
{
    // The integers 1 and 0 land in real fields and must come out as 1.0 and 0.0. A writer that
    // fell back to integers would still compare equal as numbers, hence the type check and the
    // text comparison below.
    std::shared_ptr<Region> r = Region::fromJson({{"id", 4}, {"x", 1}, {"y", 0}});
    QCOMPARE(r->x, 1.0);
    QCOMPARE(r->y, 0.0);
    QVERIFY(!r->allowed);
    const Json j = r->toJson();
    QVERIFY(j["x"].is_number_float());
    QCOMPARE(QString::fromStdString(json::dump(j)),
             QStringLiteral(R"({"id":4,"floor_id":0,"name":"","x":1.0,"y":0.0,"checked":false,"allowed":false})"));
    // A default-constructed region has -1 in both ids, whereas fromJson gives floor_id 0 when the
    // key is missing, as the text above shows.
    Region fresh;
    QCOMPARE(fresh.id, -1);
    QCOMPARE(fresh.floor_id, -1);
}

void TestBuildingRecords::regionsOfAFloor()
{
    signIn(account());
    std::shared_ptr<Building> office = building(2);
    std::shared_ptr<Floor> floor = office->floors.at(0);
    QCOMPARE(floor->regions().size(), std::size_t(1)); // 212 is on this floor but hidden
    // The list follows the allowed flag at the time of the call: flipping it on the building's
    // region takes the count from 1 to 2 without reloading anything.
    office->findRegion(212)->allowed = true;
    QCOMPARE(floor->regions().size(), std::size_t(2));
    floor->name = QStringLiteral("renamed");
    // The title does not follow a later change of name, and toJson leaves it out of the four keys
    // it writes.
    QCOMPARE(floor->title, QStringLiteral("Office"));
    QCOMPARE(keys(floor->toJson()), QStringList({"id", "building_id", "name", "image"}));
    // A floor whose building id matches no building of the account throws instead of returning an
    // empty list.
    Floor stray;
    stray.building_id = 99;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, stray.regions());
}

void TestBuildingRecords::groupRows()
{
    // The row carries no building id, so the caller passes it as the second argument. It is not
    // written back either, which means it must be supplied again at the next read.
    std::shared_ptr<ItemGroup> g =
        ItemGroup::fromJson({{"id", 3}, {"name", "g"}, {"region_id", 2}, {"master_item_id", 9}}, 12);
    QCOMPARE(g->building_id, 12);
    QCOMPARE(keys(g->toJson()), QStringList({"id", "name", "region_id", "master_item_id"}));
}

void TestBuildingRecords::membershipVisible_data()
{
    QTest::addColumn<QString>("value"); // "" : key missing
    QTest::addColumn<bool>("visible");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    // Only 1 counts as visible. The 2 reads as false and is written back as 0, so the round trip
    // does not keep the original number.
    QTest::newRow("2") << "2" << false;
    QTest::newRow("missing") << "" << false;
}

void TestBuildingRecords::membershipVisible()
{
    QFETCH(QString, value);
    QFETCH(bool, visible);
    Json row{{"id", 1}, {"item_group_id", 2}, {"item_id", 3}};
    // An empty value leaves the key out altogether, which tests an absent key and not an empty or
    // null one.
    if (!value.isEmpty())
        row["is_visible"] = value.toInt();
    std::shared_ptr<ItemGroupItem> m = ItemGroupItem::fromJson(row);
    QCOMPARE(m->is_visible, visible);
    QCOMPARE_JSON(m->toJson()["is_visible"], visible ? 1 : 0);
}

void TestBuildingRecords::groupMembers()
{
    signIn(account());
    std::shared_ptr<ItemGroup> g = building(1)->itemGroups.at(0);
    QList<int> ids;
    for (const auto &item : g->items())
        ids << item->id;
    QCOMPARE(ids, QList<int>({101, 142}));
    QCOMPARE(g->master()->id, 101);
    // The master is looked up by id at each call, so pointing the field at an id that cannot be
    // found makes the next call throw.
    g->master_item_id = 555;
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, g->master());
    building(1)->items.erase(building(1)->items.begin()); // member 101 is gone
    // One member that cannot be resolved fails the whole call; the remaining 142 is not returned
    // alone.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, g->items());
}

void TestBuildingRecords::regionColor()
{
    Building b(QStringLiteral("b"), 1);
    // Colours are keyed by the region id as decimal text. The value is 0xFFFF0000, above the
    // largest signed 32-bit number 2147483647, so it has to stay unsigned all the way.
    b.setting.regionColors[QStringLiteral("7")] = 4294901760u;
    Region r;
    r.id = 7;
    QCOMPARE(r.color(b), std::optional<quint32>(0xFFFF0000u));
    r.id = 8;
    // A region without an entry gives an empty optional, not a default colour, and the caller has
    // to pick one.
    QVERIFY(!r.color(b));
}

void TestBuildingRecords::cameraRegions()
{
    signIn(account());
    std::shared_ptr<Building> home = building(1);
    std::shared_ptr<Camera> camera = home->cameras.at(0);
    // Hidden before the first call, because the links are cached once found. With 203 out, only
    // link 501 to region 201 remains.
    home->findRegion(203)->allowed = false;
    const auto &links = camera->getCameraRegions(*home);
    QCOMPARE(links.size(), std::size_t(1));
    QCOMPARE(links[0]->id, 501);
    QCOMPARE(links[0]->getRegion(*home)->id, 201);

    // All links hidden: empty on every call.
    std::shared_ptr<Building> office = building(2);
    std::shared_ptr<Camera> hidden = office->cameras.at(0);
    office->findRegion(211)->allowed = false;
    QVERIFY(hidden->getCameraRegions(*office).empty());
    QVERIFY(hidden->getCameraRegions(*office).empty());
    office->findRegion(211)->allowed = true; // an empty cache is computed again
    QCOMPARE(hidden->getCameraRegions(*office).size(), std::size_t(1));

    QCOMPARE(camera->getCameraType(*home)->name, QStringLiteral("Demo NVR"));
    QVERIFY(camera->getCameraType(*home)->isNVR());
}

void TestBuildingRecords::cameraRecord_data()
{
    // Both columns hold JSON text, quotes included, so strings, numbers and null can share one
    // column type.
    QTest::addColumn<QString>("ip");       // JSON
    QTest::addColumn<QString>("written");  // JSON of "ip" written back
    QTest::newRow("IPv4") << R"("127.0.0.5")" << R"("127.0.0.5")";
    QTest::newRow("IPv6") << R"("::1")" << R"("::1")";
    // Only a literal address survives. A host name or a number is accepted on reading but written
    // back as null, so the original text is lost.
    QTest::newRow("host name") << R"("camera.invalid")" << "null";
    QTest::newRow("number") << "5" << "null";
    QTest::newRow("missing") << "null" << "null";
}

void TestBuildingRecords::cameraRecord()
{
    QFETCH(QString, ip);
    QFETCH(QString, written);
    // The text is parsed before it enters the row, so in the last data row the ip key is present
    // and holds a JSON null.
    Json row{{"id", 1}, {"name", "c"}, {"camera_type_id", 1}, {"building_id", 5}, {"username", "u"},
             {"password", "p"}, {"ip", *json::parse(ip)}, {"port", 554}};
    const Json j = Camera::fromJson(row)->toJson();
    QCOMPARE(QString::fromStdString(json::dump(j["ip"])), written);
}

void TestBuildingRecords::cameraTypes()
{
    // Lower-case "nvr" is not taken for an NVR, and a null name reads as an empty string. Writing
    // gives all seven keys although only three were read.
    CameraType t = CameraType::fromJson({{"id", 1}, {"type", "nvr"}, {"name", nullptr}});
    QVERIFY(!t.isNVR());
    QVERIFY(!t.isDVR());
    QCOMPARE(t.name, QString());
    QCOMPARE(keys(t.toJson()), QStringList({"id", "name", "type", "url_pattern_sd", "url_pattern_hd",
                                            "title_param_1", "title_param_2"}));
    std::shared_ptr<CameraRegion> link = CameraRegion::fromJson({{"id", 3}, {"camera_id", nullptr}});
    QCOMPARE(link->camera_id, 0);
    // A link may lack its camera, which reads as 0, but not its own id: without that key the read
    // throws.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, CameraRegion::fromJson({{"camera_id", 1}}));
}

void TestBuildingRecords::numbersFromBuilding()
{
    Json b = minimalBuilding(7);
    b["users_version"] = 4;
    // Role alone does not make an administrator: user 11 has the admin role and comes before 12,
    // yet 12, which carries isAdmin, ends up as admin.
    b["users"] = Json::array({{{"id", 10}, {"mobile", "0911"}, {"role", "guest"}},
                              {{"id", 11}, {"mobile", "0912"}, {"role", "admin"}},
                              {{"id", 12}, {"mobile", "0913"}, {"role", "admin"}, {"isAdmin", true}},
                              {{"id", 13}, {"mobile", "0914"}, {"role", "admin"}, {"isAdmin", true}},
                              {{"id", 14}, {"mobile", "0915"}, {"role", "guest"}}});
    signIn({{"id", 12},
            {"buildings", Json::array({b})},
            {"employees", Json::array({{{"building_id", 7}, {"employee_id", 20}, {"active", 0}},
                                       {{"building_id", 7}, {"employee_id", 11}, {"active", 1}},
                                       {{"building_id", 7}, {"employee_id", 21}, {"active", 1}},
                                       {{"building_id", 8}, {"employee_id", 22}, {"active", 1}}})}});
    BuildingNumbers numbers({.building = building(7).get()});
    // Traced: emp_list keeps the three employees of building 7, active or not, and drops 22 of
    // building 8. Employee 20 is inactive, so emp is 11, the first active one. Employee 21 is
    // active but has no user record and gets an empty number. The uv value is the building's
    // users_version.
    QCOMPARE(QString::fromStdString(json::dump(numbers.toJson())),
             QStringLiteral(R"({"emp_list":[20,11,21],"numbers":[{"id":12,"number":"0913"},)"
                            R"({"id":11,"number":"0912"},{"id":10,"number":"0911"},{"id":21,"number":""}],)"
                            R"("uv":4,"admin":12,"emp":11,"building_id":7})"));
}

void TestBuildingRecords::numbersWithoutUsers()
{
    signIn({{"id", 1},
            {"buildings", Json::array({minimalBuilding(7)})},
            {"employees", Json::array({{{"building_id", 7}, {"employee_id", 30}, {"active", 1}},
                                       {{"building_id", 7}, {"employee_id", 31}, {"active", 0}}})}});
    BuildingNumbers numbers({.admin = 99, .building = building(7).get()});
    QCOMPARE(numbers.admin, qint64(99)); // no administrator among the users: the given value stays
    // The inactive 31 stays in emp_list but gets no entry in numbers; 30 is the first active
    // employee and becomes emp.
    QCOMPARE(QString::fromStdString(json::dump(numbers.toJson())),
             QStringLiteral(R"({"emp_list":[30,31],"numbers":[{"id":30,"number":""}],"uv":0,"admin":99,"emp":30,"building_id":7})"));
    BuildingNumbers plain;
    // Without a building the employee list is unset and written as null, which differs from
    // numbers, an empty array.
    QCOMPARE(QString::fromStdString(json::dump(plain.toJson())),
             QStringLiteral(R"({"emp_list":null,"numbers":[],"uv":0,"admin":0,"emp":0,"building_id":0})"));
}

void TestBuildingRecords::numbersRoundTrip()
{
    // The null entry and the empty number must both survive in place, since the text is expected
    // back unchanged.
    const QString text = QStringLiteral(
        R"({"emp_list":[5],"numbers":[{"id":3,"number":"0912"},null,{"id":1,"number":""}],"uv":2,"admin":3,"emp":5,"building_id":9})");
    BuildingNumbers read = BuildingNumbers::fromJson(*json::parse(text));
    QCOMPARE(QString::fromStdString(json::dump(read.toJson())), text);
    // The employee list may be absent and then reads as unset, while uv is required and its
    // absence throws.
    Json withoutList = *json::parse(text);
    withoutList.erase("emp_list");
    QVERIFY(!BuildingNumbers::fromJson(withoutList).emp_list);
    Json withoutUv = *json::parse(text);
    withoutUv.erase("uv");
    QVERIFY_THROWS_EXCEPTION(JsonReadError, BuildingNumbers::fromJson(withoutUv));
}

void TestBuildingRecords::panelServerForm_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("local"); // the configuration in its local form
    // Neither true nor the string "1" switches a flag on, only the number 1. The server's scene
    // key becomes scenario in the local form.
    QTest::newRow("only integer 1 counts")
        << R"({"touchPanel":{"scene":"ReadOnly","security":1,"settings":true,"sms":"1"}})"
        << R"({"scenario":"ReadOnly","security":true,"settings":false,"sms":false,"regions":[]})";
    // Scene names are matched with their case: "enable" is not recognised and falls back to
    // Disable without an error.
    QTest::newRow("scene in another case")
        << R"({"touchPanel":{"scene":"enable"}})"
        << R"({"scenario":"Disable","security":false,"settings":false,"sms":false,"regions":[]})";
    // Regions sit beside touchPanel, not inside it, and each object is reduced to its id.
    QTest::newRow("regions without panel")
        << R"({"regions":[{"id":4},{"id":9}]})"
        << R"({"scenario":"Disable","security":false,"settings":false,"sms":false,"regions":[4,9]})";
}

void TestBuildingRecords::panelServerForm()
{
    QFETCH(QString, options);
    QFETCH(QString, local);
    const TouchPanelConfig c = TouchPanelConfig::fromServer(*json::parse(options));
    QCOMPARE(QString::fromStdString(json::dump(c.toJson())), local);
    // The local form must read back to an equal configuration, so whatever the comparison covers
    // has to be written by toJson.
    QVERIFY(TouchPanelConfig::fromJson(c.toJson()) == c);
}

void TestBuildingRecords::panelConfigEditing()
{
    TouchPanelConfig c;
    QCOMPARE(QString::fromStdString(json::dump(c.toEditJson())), QStringLiteral(R"({"scene":"Disable","regions":[]})"));
    // Adding 4 twice keeps one entry, and removing 7, which was never added, changes nothing,
    // leaving 4 and 9 in the order they were added.
    c.addOrDeleteRegion(4, true);
    c.addOrDeleteRegion(4, true);
    c.addOrDeleteRegion(9, true);
    c.addOrDeleteRegion(7, false);
    QCOMPARE(c.regions, std::vector<int>({4, 9}));
    c.changeAccess(true, true);
    QVERIFY(c.security && c.settings);
    // A region object without an id fails the whole read; it is not skipped.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, TouchPanelConfig::fromServer(Json{{"regions", Json::array({{{"x", 1}}})}}));
}

// Supplies main with a QCoreApplication, so no display is needed. The .moc include follows because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBuildingRecords)
#include "tst_building_records.moc"
