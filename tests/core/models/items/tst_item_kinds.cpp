// The item kinds: casting a plain item to its kind, the kinds' defaults, the
// board options they write, their group on/off telegrams and their reading
// of board reports.

#include "classes/cipher.h"
#include "classes/log_throttle.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/commands/telegrams/telegram_command.h"
#include "models/item_factory.h"
#include "models/items/air_conditioner/air_conditioner.h"
#include "models/items/ats/ats.h"
#include "models/items/audio_power/audio_power.h"
#include "models/items/cooler_key/cooler_key.h"
#include "models/items/curtain/curtain.h"
#include "models/items/dimmer/dimmer.h"
#include "models/items/door/door.h"
#include "models/items/door_lock/door_lock.h"
#include "models/items/fan/fan.h"
#include "models/items/fire_detector/fire_detector.h"
#include "models/items/gsm/gsm.h"
#include "models/items/hub_switch/hub_switch.h"
#include "models/items/lux_meter/lux_meter.h"
#include "models/items/multi_meter/multi_meter.h"
#include "models/items/multi_speed_fan/multi_speed_fan.h"
#include "models/items/music_player/music_player.h"
#include "models/items/outlet/outlet.h"
#include "models/items/pir_sensor/pir_sensor.h"
#include "models/items/pixel/pixel.h"
#include "models/items/power/power.h"
#include "models/items/qv_input/qv_input.h"
#include "models/items/qv_key/qv_key.h"
#include "models/items/range_meter/range_meter.h"
#include "models/items/rgb/rgb.h"
#include "models/items/security/security.h"
#include "models/items/speaker/speaker.h"
#include "models/items/stair/stair.h"
#include "models/items/swl/swl.h"
#include "models/items/th_control/th_control.h"
#include "models/items/thermostat/thermostat.h"
#include "models/items/thermostat_panel/thermostat_panel.h"
#include "models/items/thermostatic_controller/thermostatic_controller.h"
#include "models/items/touch_key_toggle/touch_key_toggle.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/items/universal_ir_remote/universal_ir_remote.h"
#include "models/items/universal_rf_remote/universal_rf_remote.h"
#include "models/items/wac/wac.h"
#include "models/items/zel_light/zel_light.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "models/version.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/touch_panel_manager.h"
#include "support/kind_fixture.h"
#include "support/new_start.h"
#include "support/printed_lines.h"
#include "support/test_dirs.h"

#include <QAbstractEventDispatcher>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>
#include "support/test_session.h"

namespace {

// Ids of the one building and board the fixture sets up. The option rows below repeat these
// numbers as literals (a device_id of 3 is this board), so changing a constant means changing
// those rows too.
constexpr int kBuilding = 1;
constexpr int kBoard = 3;
// 0x1101 is 4353 in decimal, which is the "add" value the hub row expects for this board.
constexpr int kBoardAddress = 0x1101;

// Turns a literal of this test into a Json value. Text that yields no value ends the whole run
// through qFatal, so a typo in a table cannot pass for a failing or throwing case.
Json parse(const char *text)
{
    std::optional<Json> j = json::parse(std::string(text));
    if (!j)
        qFatal("test JSON does not parse: %s", text);
    return *j;
}

// The test's building (initTestCase to cleanupTestCase).
KindFixture *fixture = nullptr;

// Builds an item of the kind numbered ot through the fixture. The number must be one
// itemTypesFromOt knows, because its result is dereferenced unchecked. The result may be null: ot
// 14 builds nothing. The default id 50 and on 5 reappear in expected values such as
// "/0:/Pixel_50/" and {"id":50,...}, so they cannot be changed alone.
std::shared_ptr<Item> make(int ot, std::optional<Json> options = std::nullopt, int id = 50, int on = 5)
{
    return fixture->make(*itemTypesFromOt(ot), id, on, std::move(options));
}

// Gives the item as its concrete kind, or ends the run when the pointer is null or of another
// class. The reference does not own the item, so the shared pointer passed in has to outlive its
// use.
template <class K>
K &as(const std::shared_ptr<Item> &item)
{
    K *k = dynamic_cast<K *>(item.get());
    if (!k)
        qFatal("item is not of the expected kind");
    return *k;
}

// One row per `ot`: the class built, whether it has a tile, its defaults.
struct KindRow
{
    int ot;
    // Compared both with the item's own showInRegion() and with the table function for its type,
    // so the two answers have to agree for a kind.
    bool tile;
    // An empty function means that building this kind must give a null pointer. A kind with no
    // defaults worth checking uses is<K>() instead, which still proves the class.
    std::function<bool(const Item &)> defaults;
};

// Wraps a check on a concrete kind into a predicate on the base class. Without an argument the
// cast alone decides; with one, the check runs after the cast succeeded, so it never sees a wrong
// kind.
template <class K>
std::function<bool(const Item &)> is(std::function<bool(const K &)> check = nullptr)
{
    return [check](const Item &i) {
        const K *k = dynamic_cast<const K *>(&i);
        return k && (!check || check(*k));
    };
}

// The table is built on the first call and stays unchanged afterwards, so cast_data() can hand out
// plain indexes and cast() can look the same rows up again.
const std::vector<KindRow> &kindRows()
{
    static const std::vector<KindRow> rows = {
        {1, true, is<Swl>([](const Swl &k) {
             // A fresh link has sensor id 0 and st 0, yet already carries a hold time of 10000.
             // The other kinds with a sensor timeout in this table start from the same figure.
             return k.st() == 0 && k.sen.id == 0 && k.sen.st == 0 && k.sen.timeout == 10000
                 && k.schedules.empty() && !k.schedule;
         })},
        {2, true, is<Dimmer>([](const Dimmer &k) {
             return k.st() == 0 && k.br == 50 && k.sen.on_br == 100 && k.sen.off_br == 0
                 && k.sen.timeout == 10000;
         })},
        {3, true, is<Rgb>([](const Rgb &k) {
             // Colours carry alpha in the top byte: 0xFFFFFFFF is opaque white and 0xFF000000
             // opaque black. Reading index 11 needs a palette of at least twelve entries, filled
             // with black even though numberOfColors is 1.
             return k.st() == 0 && k.color == 0xFFFFFFFFu && !k.multiColor && k.sen.onColor == 0xFFFFFFFFu
                 && k.sen.offColor == 0xFF000000u && k.rgbColors.numberOfColors == 1
                 && k.rgbColors.colors[11].color == 0xFF000000u;
         })},
        {4, true, is<Wac>([](const Wac &k) { return k.st == 0 && k.pump == 0 && k.speed == 0; })},
        {5, true, is<DoorLock>([](const DoorLock &k) { return k.st == 0; })},
        {6, false, is<QvInput>()},
        {7, false, is<QvKey>()},
        {8, false, is<PirSensor>([](const PirSensor &k) { return !k.selected; })},
        {9, false, is<Power>([](const Power &k) {
             // powerInUse starts at 1 while main and backup are still 0, so a new item already
             // names a supply before the first report.
             return k.line == 0 && k.main == 0 && k.backup == 0 && k.powerInUse == 1 && k.high == 250
                 && k.low == 180 && !k.dialogOpen();
         })},
        {10, true, is<Outlet>([](const Outlet &k) {
             return k.st == 0 && k.delay == 0 && k.protectedFlag == 0 && k.volt == 0;
         })},
        {11, true, is<AudioPower>([](const AudioPower &k) { return k.st == 0; })},
        {12, true, is<MusicPlayer>([](const MusicPlayer &k) {
             // syncedItem is -1 when nothing is synced, which keeps it apart from any real item
             // id, and the three inputs exist before any report while channels start empty.
             return k.storage == UsingStorage::server && k.keepAwakeCount == 10 && k.sdFolder == "/1:"
                 && k.playMode == PlayModeType::repeat_all && k.volume == VolumeLevels{}
                 && k.inputs.size() == 3 && k.channels.empty() && k.syncedItem == -1;
         })},
        {13, false, is<Speaker>()},
        {14, false, nullptr}, // dropped: builds nothing
        {15, true, is<Fan>([](const Fan &k) { return k.st() == 0 && k.sen.timeout == 10000; })},
        {16, true, is<FireDetector>()},
        {17, true, is<Stair>([](const Stair &k) {
             return k.type == StairType::dim && k.br == 100 && k.stepDelay == 5 && k.timeout == 10000
                 && k.offColor == 0xFF000000u;
         })},
        {18, false, is<MultiSpeedFan>()},
        {19, false, is<Security>([](const Security &k) {
             return k.status == -1 && !k.alarm && k.zones.empty() && k.users.empty();
         })},
        {20, true, is<Gsm>([](const Gsm &k) {
             return k.signal == 0 && k.operatorName.isEmpty() && k.enableInternet && k.mobile.isEmpty();
         })},
        {21, true, is<Door>([](const Door &k) { return k.st == 1 && k.sen.timeout == 10000; })},
        {22, true, is<UniversalRFRemote>([](const UniversalRFRemote &k) {
             return k.temperature == 18 && k.capturedId == 0 && k.queue.empty();
         })},
        {23, true, is<Curtain>([](const Curtain &k) {
             return k.state == 0 && k.axis == CurtainAxis::vertical_door && k.frame == 6
                 && k.framePeriod == 1000 && k.timer == 500;
         })},
        {24, true, is<UniversalIRRemote>()},
        {25, true, is<TouchKeyToggle>([](const TouchKeyToggle &k) {
             return k.keys.empty() && k.onColor == 0xFFFFFFFFu && k.logoColor == 0xFF000000u
                 && k.keyBrightness == 100;
         })},
        {26, false, is<HubSwitch>()},
        {27, true, is<Pixel>([](const Pixel &k) {
             // The 50 in the folder name is the id make() gives by default; a row built with
             // another id would need another path.
             return k.type == PixelType::dim && k.path == "/0:/Pixel_50/" && k.devices.empty();
         })},
        {28, true, is<Thermostat>([](const Thermostat &k) {
             // Built without options, the thermostat fills in its own: an AM2301 sensor that
             // measures temperature. That is why hasTemp() holds before any report while valid is
             // still false.
             return k.temp == 0 && !k.valid && k.hasTemp() && !k.hasHumidity()
                 && *k.options == Json({{"type", "AM2301"}, {"has_temp", 1}});
         })},
        {29, true, is<ZelLight>([](const ZelLight &k) {
             return k.st() == 0 && k.br == 50 && k.temp == 50 && k.sen.on_temp == 100;
         })},
        {30, true, is<AirConditioner>([](const AirConditioner &k) { return k.minTemp == 23 && k.minSpeed == 0; })},
        {31, true, is<THControl>([](const THControl &k) {
             return k.minValue == 23 && k.maxValue == 27 && k.env == 25 && k.tolerance == 0.5
                 && !k.isHumidity && !k.isBoth;
         })},
        {32, true, is<LuxMeter>([](const LuxMeter &k) { return k.lux == 0 && k.offset == 0; })},
        {33, true, is<RangeMeter>([](const RangeMeter &k) {
             return k.distance == 0 && !k.autoSpacing && k.output && k.timeout == 0;
         })},
        {34, false, is<CoolerKey>()},
        {35, true, is<MultiMeter>([](const MultiMeter &k) {
             // notReported separates a val of 0 that nobody has sent from a reading that really is
             // 0.
             return k.val == 0 && k.range == 1 && k.max == 100 && k.maxDisplay == 100 && k.notReported;
         })},
        {36, true, is<TouchPanel>([](const TouchPanel &k) {
             // Its port and address come from the session at its start.
             return !k.isOnline && k.silentTicks == 30 && k.ip == QHostAddress("255.255.255.255") && k.port == 0;
         })},
        {37, true, is<FanCoil>([](const FanCoil &k) {
             // The starting temp of 25 lies inside the starting limits 23 to 27; the "fan coil
             // limits" report below shows how values outside the range are handled.
             return k.st == 0 && k.temp == 25 && k.minTemp == 23 && k.maxTemp == 27 && k.maxSpeed == 10
                 && k.autoSpeed == 0;
         })},
        {38, true, is<ThermostaticController>()},
        {39, true, is<ThermostatPanel>()},
        {40, true, is<ATS>([](const ATS &k) {
             return k.st == 0 && k.standbyTimeout == 600000 && k.startCount == 10;
         })},
    };
    return rows;
}

} // namespace

// Runs the item kinds against one shared building. QTest calls initTestCase first, then the slots
// in the order declared here, feeding each X from its X_data table, and cleanupTestCase last.
// Since the fixture is built once, whatever a case changes on the board or the user is seen by the
// cases after it.
class TestItemKinds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cast_data();
    void cast();
    void castDropsUnbuildable();
    void nothingArmedOutlivesItsItem();
    void badOptions_data();
    void badOptions();
    void generateOptions_data();
    void generateOptions();
    void onOffCommand_data();
    void onOffCommand();
    void sensorRecords();
    void reports_data();
    void reports();
    void touchPanelFind();
    void touchKeysOfMissingItemsPrintAShare();

private:
    // Declared before the fixture and the shared pointers, so it is destroyed after them even if
    // cleanupTestCase does not run.
    std::unique_ptr<Session> m_session;
    // Optional because the fixture may be built only once the session exists, which is in
    // initTestCase and not at construction.
    std::optional<KindFixture> m_f;
    std::shared_ptr<User> m_user;
    std::shared_ptr<Building> m_building;
    QString m_password; // the alarm password "1234" as the server enciphers it
};

// Sets up the records that later tables refer to by number: layout 9, user 100, and items 12, 13
// and 20. Ids such as 21, 77, 99, 555, 900 and 901 are deliberately not added, so the rows can
// name something the building lacks.
void TestItemKinds::initTestCase()
{
    // Panels count their ports up from the installation's first port here
    // (test runs default to any free port).
    m_session = newStart();
    m_session->settings().tpFirstPort = TouchPanel::FirstPort;
    // Comes after the session and its port setting, so the fixture and the items built from it run
    // under that session.
    m_f.emplace(kBuilding, kBoard, kBoardAddress);
    // make() is a free function and reaches the fixture through this pointer. It points into m_f
    // and must be cleared before m_f is reset.
    fixture = &*m_f;
    m_user = m_f->user;
    m_building = m_f->building;
    Version v40;
    v40.id = 40;
    m_user->versions.push_back(v40);
    TouchKeyType layout;
    // Layout 9 belongs to group 3 and names two keys of types 1 and 2. These numbers return in the
    // "touch keys" row as "type":1, "type":2 and "group":{"id":3}; layout 8 is left undefined for
    // the row that throws.
    layout.id = 9;
    layout.touch_key_group_id = 3;
    layout.key_1 = 1;
    layout.key_2 = 2;
    m_user->touchKeyTypes.push_back(layout);

    // Ties the board to the version record added above; the "touch keys, board version 40" row
    // depends on this pair.
    m_f->board->version_id = 40;
    // The alarm panel rows look this member up by id 100 and expect the mobile number in the
    // board's options, so the number has to match the one in the expected text.
    auto member = std::make_shared<User>();
    member->id = 100;
    member->mobile = QStringLiteral("09121234567");
    m_building->users.push_back(member);
    m_f->addItem(ItemTypes::SW_LIGHT, 12, 1);
    m_f->addItem(ItemTypes::WAC, 13, 2);        // a cooler
    m_f->addItem(ItemTypes::PIR_SENSOR, 20, 7); // a motion sensor on port 7

    // The cipher key is the base64 text of the member's mobile number, so the mobile must be set
    // before this line. The alarm panel row proves the way back: the enciphered text goes in as
    // "password" and "1234" comes out as "pass".
    m_password = Cipher(QString::fromLatin1(member->mobile.toUtf8().toBase64())).encryptString("1234");
    // An empty text would silently replace $PASS in the alarm panel rows and make them fail, or
    // throw, for the wrong reason.
    QVERIFY(!m_password.isEmpty());
}

// Takes things down in the reverse order of the setup: first the pointer into the fixture, then
// the shared records, the fixture itself, and the session last because the fixture was built under
// it.
void TestItemKinds::cleanupTestCase()
{
    fixture = nullptr;
    m_building.reset();
    m_user.reset();
    m_f.reset();
    m_session.reset();
}

// Hands QTest an index instead of the row itself, since a row holds a std::function that the table
// columns have no type for.
void TestItemKinds::cast_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < kindRows().size(); ++i)
        QTest::addRow("ot %d", kindRows()[i].ot) << int(i);
}

// Builds one kind with default id and port and checks its class, its tile, its defaults and
// whether it can be switched on and off.
void TestItemKinds::cast()
{
    QFETCH(int, row);
    const KindRow &r = kindRows()[std::size_t(row)];
    const std::shared_ptr<Item> item = make(r.ot);
    // For a dropped kind a null item is the correct result, and the checks below would dereference
    // it.
    if (!r.defaults) {
        QVERIFY(!item);
        return;
    }
    QVERIFY(item);
    // Guards against a class that reports the type of another kind even though the cast in the row
    // succeeds.
    QCOMPARE(item->kind(), itemTypesFromOt(r.ot));
    QCOMPARE(item->showInRegion(), r.tile);
    QCOMPARE(item->showInRegion(), itemTypesShowInRegion(*itemTypesFromOt(r.ot)));
    QVERIFY(r.defaults(*item));
    QCOMPARE(item->id, 50);
    QCOMPARE(item->on, 5);
    const bool onOff = dynamic_cast<OnOffItem *>(item.get()) != nullptr;
    // Five kinds derive from OnOffItem: switched light (1), dimmer (2), colour light (3), fan (15)
    // and tunable white (29). A new on/off kind has to be added here and deserves a row in
    // onOffCommand_data().
    QCOMPARE(onOff, r.ot == 1 || r.ot == 2 || r.ot == 3 || r.ot == 15 || r.ot == 29);
}

void TestItemKinds::nothingArmedOutlivesItsItem()
{
    // A delayed step that a kind arms must end with its item: a detached
    // single shot stays on the event loop for its whole delay, once for every
    // item of every account read.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    // The dispatcher exists because the test main creates an application object; without it there
    // would be nothing to count.
    QVERIFY(dispatcher);
    // Qt makes the helper object of a functor single shot a child of the dispatcher, so a shot
    // left behind shows up as one more child. The count is compared with the one before because
    // the dispatcher may already have children.
    const qsizetype before = dispatcher->children().size();
    for (const KindRow &r : kindRows())
        (void)make(r.ot); // built and dropped at once
    QCOMPARE(dispatcher->children().size(), before);
}

// Casts a whole list in which one item cannot be built: that one disappears, the rest keep their
// order, and no exception leaves castItems().
void TestItemKinds::castDropsUnbuildable()
{
    Building b(QStringLiteral("B"), 7);
    std::vector<ItemType> catalogue;
    for (int ot : {1, 30}) {
        // The type's id is set equal to its ot, so the item_type_id given to plain() below can be
        // read directly as the kind number.
        ItemType t;
        t.id = ot;
        t.ot = ot;
        catalogue.push_back(t);
    }
    // Makes an item as it looks before casting: the base class with a type id and raw options.
    auto plain = [](int id, int type, std::optional<Json> options) {
        auto p = std::make_shared<Item>();
        p->id = id;
        p->item_type_id = type;
        p->options = std::move(options);
        return p;
    };
    // Items 2 and 3 are of the same kind and differ in min_speed, text against a number, so losing
    // item 2 is due to its options and not to its type.
    b.items = {plain(1, 1, std::nullopt), plain(2, 30, Json{{"min_speed", "x"}}),
               plain(3, 30, Json{{"min_speed", 2}})};
    b.castItems(catalogue);
    QCOMPARE(b.items.size(), std::size_t(2));
    QCOMPARE(b.items[0]->id, 1);
    QCOMPARE(b.items[1]->id, 3);
    // The entry in the building's own list has become an AirConditioner, so castItems() swaps the
    // plain item for the cast one.
    QCOMPARE(as<AirConditioner>(b.items[1]).minSpeed, 2);
}

// Options that are valid JSON but have the wrong type, an unknown word or missing fields. Building
// the item has to throw, which is what lets castItems() drop it.
void TestItemKinds::badOptions_data()
{
    QTest::addColumn<int>("ot");
    QTest::addColumn<QString>("options");
    QTest::newRow("air conditioner min_speed text") << 30 << R"({"min_speed":"x"})";
    QTest::newRow("gsm mobile number") << 20 << R"({"mobile":9121234567})";
    QTest::newRow("stair type unknown") << 17 << R"({"type":"neon"})";
    QTest::newRow("strip type unknown") << 27 << R"({"type":"neon"})";
    // The row has id and device_id but lacks pixel_start, pixel_count and is_backward, which the
    // working strip row further down supplies.
    QTest::newRow("strip row incomplete") << 27 << R"({"type":"rgb","devices":[{"id":1,"device_id":3}]})";
    QTest::newRow("strip rows not a list") << 27 << R"({"devices":{}})";
    QTest::newRow("thermostat panel items") << 39 << R"({"items":5})";
}

void TestItemKinds::badOptions()
{
    QFETCH(int, ot);
    QFETCH(QString, options);
    // The exception has to come from building the item. Text that json::parse gives nothing for
    // ends in qFatal inside parse(), so it is not mistaken for the expected throw.
    QVERIFY_THROWS_EXCEPTION(std::exception, make(ot, parse(options.toUtf8().constData())));
}

// Stored options of an item against the options written for the board. The expected text is
// compared character by character with the dumped JSON, so key order and explicit nulls matter as
// much as the values.
void TestItemKinds::generateOptions_data()
{
    QTest::addColumn<int>("ot");
    QTest::addColumn<int>("on");
    QTest::addColumn<QString>("options"); // "" none
    QTest::addColumn<QString>("expected"); // "NONE" no options, "FAIL" throws

    QTest::newRow("key to a light") << 7 << 5 << R"({"key_item_id":12,"key_type":2})" << R"({"id":12,"key_type":2})";
    // The kind of the target decides the result: item 13 is a cooler, so the stored key_type 2
    // gives way to "cooler", and fast and pump come out as 6 and 7, the two numbers after the
    // key's own on of 5.
    QTest::newRow("key to a cooler") << 7 << 5 << R"({"key_item_id":13,"key_type":2})"
                                     << R"({"id":13,"key_type":"cooler","fast":6,"pump":7})";
    // A stored cooler_fast of 9 replaces the 6, while pump stays at 7.
    QTest::newRow("key to a cooler, fast given") << 7 << 5 << R"({"key_item_id":13,"cooler_fast":9})"
                                                 << R"({"id":13,"key_type":"cooler","fast":9,"pump":7})";
    // A missing field is written as null and not left out. Other rows below, such as the
    // thermostat and stair ones, do the same.
    QTest::newRow("key without key_type") << 7 << 5 << R"({"key_item_id":12})" << R"({"id":12,"key_type":null})";
    // A target the building does not have makes the whole call throw; a key with no options at all
    // is accepted and gives an empty object in the next row.
    QTest::newRow("key to no item") << 7 << 5 << R"({"key_item_id":99})" << "FAIL";
    QTest::newRow("key without options") << 7 << 5 << "" << "{}";
    QTest::newRow("cooler key") << 34 << 5 << R"({"key_item_id":13})" << R"({"id":13})";
    QTest::newRow("cooler key without options") << 34 << 5 << "" << "FAIL";
    // The type is left out of the board's copy; open and timer pass through unchanged.
    QTest::newRow("shutter") << 23 << 5 << R"({"type":"vertical_door","open":3,"timer":9000})"
                             << R"({"open":3,"timer":9000})";
    QTest::newRow("shutter without options") << 23 << 5 << "" << "{}";
    // Uses on 4 instead of the usual 5: the expected close is the item's own on, while open and
    // stop come from the options, and 4 keeps the three numbers distinct.
    QTest::newRow("door") << 21 << 4 << R"({"open":5,"stop":6,"timer":15000})"
                          << R"({"open":5,"stop":6,"close":4,"timer":15000})";
    QTest::newRow("door without options") << 21 << 4 << "" << "FAIL";
    // The stored device_id is turned into the board's id and address, so 3 becomes
    // {"id":3,"add":4353}.
    QTest::newRow("hub") << 26 << 5 << R"({"devices":[{"device_id":3}]})" << R"({"devices":[{"id":3,"add":4353}]})";
    // One board that the building lacks makes the whole call throw, even though the first entry
    // could be resolved.
    QTest::newRow("hub with a foreign board") << 26 << 5 << R"({"devices":[{"device_id":3},{"device_id":4}]})" << "FAIL";
    QTest::newRow("hub without options") << 26 << 5 << "" << "FAIL";
    // Fields the board does not need, here x, are dropped, and a missing name becomes null.
    QTest::newRow("thermostat panel") << 39 << 5 << R"({"items":[{"id":1,"name":"Hall","x":0},{"id":2}]})"
                                      << R"({"items":[{"id":1,"name":"Hall"},{"id":2,"name":null}]})";
    QTest::newRow("thermostat panel without items") << 39 << 5 << R"({"x":1})" << "{}";
    QTest::newRow("fan coil") << 37 << 5 << R"({"a":1,"b":[2]})" << R"({"a":1,"b":[2]})";
    QTest::newRow("fan coil without options") << 37 << 5 << "" << "{}";
    QTest::newRow("cooler") << 4 << 5 << R"({"fast":1})" << R"({"fast":1})";
    QTest::newRow("cooler without options") << 4 << 5 << "" << "FAIL";
    // The built-in AM2301 defaults apply when there are no options at all. The next row has
    // options without a type, and there the type stays null.
    QTest::newRow("thermostat without options") << 28 << 5 << "" << R"({"temp":1,"hum":null,"type":"AM2301"})";
    QTest::newRow("thermostat without type") << 28 << 5 << R"({"has_temp":1,"has_humidity":1})"
                                             << R"({"temp":1,"hum":1,"type":null})";
    // Without a color_sequence the stair writes "rgb", and without rows an empty devices list. The
    // sensor ids are passed on as they are: 21 is not an item of the building and still comes out
    // as the end.
    QTest::newRow("stair") << 17 << 5
                           << R"({"type":"rgb","start_sensor_id":20,"end_sensor_id":21,"start_on":1,"stair_count":10})"
                           << R"({"start":20,"end":21,"type":"rgb","on":1,"count":10,"color_sequence":"rgb","devices":[]})";
    // Row fields are shortened for the board: device_id to dId, pixel_start to ps, pixel_count to
    // pc and is_backward to b.
    QTest::newRow("stair with rows") << 17 << 5
                                     << R"({"type":"single","color_sequence":"grb","devices":[{"id":1,"device_id":3,"pixel_start":0,"pixel_count":30,"is_backward":1}]})"
                                     << R"({"start":null,"end":null,"type":"single","on":null,"count":null,"color_sequence":"grb","devices":[{"id":1,"dId":3,"ps":0,"pc":30,"b":1}]})";
    QTest::newRow("stair without options") << 17 << 5 << "" << "FAIL";
    // Unlike the stair, the strip writes a missing color_sequence as null, and the next row shows
    // that it throws when there are no rows.
    QTest::newRow("strip") << 27 << 5
                           << R"({"type":"single","start_sensor_id":20,"devices":[{"id":1,"device_id":3,"pixel_start":0,"pixel_count":30,"is_backward":0}]})"
                           << R"({"start":20,"end":null,"type":"single","color_sequence":null,"devices":[{"id":1,"dId":3,"ps":0,"pc":30,"b":0}]})";
    QTest::newRow("strip without rows") << 27 << 5 << R"({"type":"rgb"})" << "FAIL";
    QTest::newRow("infrared transmitter") << 24 << 5 << "" << "{}";
    QTest::newRow("radio transmitter") << 22 << 5 << R"({"a":1})" << "{}";
    // Sensor 20 is found and gives its port 7; the unknown 77 is kept with port 0 instead of
    // failing. The user's mobile comes from the building's member list and the password is
    // deciphered. The admin flag moves out of the user entry into a single "admin":100.
    QTest::newRow("alarm panel") << 19 << 5
                                 << R"({"sensors":[{"sensor_id":20,"status":1},{"sensor_id":77}],"users":[{"user_id":100,"is_admin":1,"password":"$PASS"}]})"
                                 << R"({"sensors":[{"id":20,"port":7},{"id":77,"port":0}],"users":[{"id":100,"mobile":"09121234567","pass":"1234"}],"admin":100})";
    // An alarm panel needs an administrator, so one ordinary user alone makes the call throw.
    QTest::newRow("alarm panel without administrator") << 19 << 5
                                                       << R"({"users":[{"user_id":100,"is_admin":0,"password":"$PASS"}]})" << "FAIL";
    // Unlike an unknown sensor, an unknown user makes the call throw, even with a valid
    // administrator in the list.
    QTest::newRow("alarm panel with a stranger") << 19 << 5
                                                 << R"({"users":[{"user_id":100,"is_admin":1,"password":"$PASS"},{"user_id":555,"is_admin":0,"password":"$PASS"}]})"
                                                 << "FAIL";
    // Item 57 is not in the building, yet its id is kept for key 1. Key 2 is part of the layout
    // but has no target, so it is written with id 0.
    QTest::newRow("touch keys, board version 40") << 25 << 5 << R"({"touch_key_type_id":9,"key_1_item_id":57})"
                                                   << R"({"keys":[{"id":57,"key":1,"type":1},{"id":0,"key":2,"type":2}],"group":{"id":3}})";
    QTest::newRow("touch keys without layout") << 25 << 5 << R"({"touch_key_type_id":8})" << "FAIL";
    // These three kinds return no options, which is different from the empty object "{}" that the
    // transmitters return.
    QTest::newRow("switched light") << 1 << 5 << R"({"a":1})" << "NONE";
    QTest::newRow("colour light") << 3 << 5 << "" << "NONE";
    QTest::newRow("thermostatic controller item") << 31 << 5 << R"({"type":"both"})" << "NONE";
}

// Takes one row through building the item and writing its options for the board.
void TestItemKinds::generateOptions()
{
    QFETCH(int, ot);
    QFETCH(int, on);
    QFETCH(QString, options);
    QFETCH(QString, expected);
    // The placeholder is filled in here because the data table cannot spell out a password that is
    // enciphered during setup.
    options.replace(QStringLiteral("$PASS"), m_password);
    // Empty text stands for an item without options, which several kinds treat differently from an
    // empty object.
    const std::shared_ptr<Item> item =
        make(ot, options.isEmpty() ? std::nullopt : std::optional<Json>(parse(options.toUtf8().constData())), 60, on);
    // In the FAIL rows too the item itself must build; the exception has to come from
    // generateOptions() and not from the constructor.
    QVERIFY(item);
    if (expected == QLatin1String("FAIL")) {
        QVERIFY_THROWS_EXCEPTION(std::exception, item->generateOptions());
        return;
    }
    const std::optional<Json> result = item->generateOptions();
    if (expected == QLatin1String("NONE")) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(QString::fromStdString(json::dump(*result)), expected);
}

// State before, the switch wanted, and the telegram that must result. A telegram carries the level
// or colour along with st, so the state the item held before matters.
void TestItemKinds::onOffCommand_data()
{
    QTest::addColumn<int>("ot");
    QTest::addColumn<QString>("report"); // state before, as a board report
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("expected");
    QTest::newRow("switched light on") << 1 << "{}" << true << R"({"id":50,"com":2,"st":1})";
    QTest::newRow("switched light off") << 1 << R"({"st":0})" << false << R"({"id":50,"com":2,"st":0})";
    QTest::newRow("fan on") << 15 << R"({"st":1})" << true << R"({"id":50,"com":2,"st":1})";
    // A dimmer reported at level 0 would stay dark if switched on as it is, so the command raises
    // br to 50. The next row shows that switching off keeps 80.
    QTest::newRow("dimmer dark comes on at 50") << 2 << R"({"br":0})" << true << R"({"id":50,"com":2,"st":1,"br":50})";
    QTest::newRow("dimmer keeps its level") << 2 << R"({"st":1,"br":80})" << false << R"({"id":50,"com":2,"st":0,"br":80})";
    // With nothing reported yet the telegram carries opaque white in four channels, mode 1, a swt
    // of 1000 and a cn of 1.
    QTest::newRow("colour light, new") << 3 << "{}" << true
                                       << R"({"id":50,"com":2,"a":255,"r":255,"g":255,"b":255,"mode":1,"st":1,"swt":1000,"cn":1})";
    // The report includes the item's id because a colour light ignores a red value that comes
    // without it; see "colour light red needs its id" below.
    QTest::newRow("colour light, sequence") << 3 << R"({"id":50,"r":10,"g":20,"b":30,"mode":2,"swt":2500,"cn":4})" << false
                                            << R"({"id":50,"com":2,"a":255,"r":10,"g":20,"b":30,"mode":2,"st":0,"swt":2500,"cn":4})";
    // temp goes out as 120, so the tunable white's temperature is not held to 100.
    QTest::newRow("tunable white") << 29 << R"({"br":73,"temp":120})" << true << R"({"id":50,"com":2,"st":1,"br":73,"temp":120})";
}

// Brings a fresh item into the earlier state through a board report, the same path as in use, and
// then compares the dumped command.
void TestItemKinds::onOffCommand()
{
    QFETCH(int, ot);
    QFETCH(QString, report);
    QFETCH(bool, on);
    QFETCH(QString, expected);
    const std::shared_ptr<Item> item = make(ot);
    item->onUpdateItem(parse(report.toUtf8().constData()));
    auto *onOff = dynamic_cast<OnOffItem *>(item.get());
    QVERIFY(onOff);
    QCOMPARE(QString::fromStdString(json::dump(onOff->getOnOffCommand(on)->toJson())), expected);
}

// Covers the sensor records on their own: their JSON form, reading them back, and what changed()
// makes of a user's choice.
void TestItemKinds::sensorRecords()
{
    QCOMPARE(QString::fromStdString(json::dump(DimmerSensor().toJson())),
             QStringLiteral(R"({"id":0,"st":0,"timeout":10000,"on_br":100,"off_br":0})"));
    QCOMPARE(QString::fromStdString(json::dump(ZelLightSensor().toJson())),
             QStringLiteral(R"({"id":0,"st":0,"timeout":10000,"on_br":100,"off_br":0,"on_temp":100,"off_temp":100})"));
    RgbSensor red;
    // Alpha is not written: 0xFFFF0000 becomes r 255, g 0, b 0.
    red.onColor = 0xFFFF0000u;
    QCOMPARE(QString::fromStdString(json::dump(red.toJson())),
             QStringLiteral(R"({"id":0,"st":0,"timeout":10000,"onColor":{"r":255,"g":0,"b":0},"offColor":{"r":0,"g":0,"b":0}})"));
    // A channel above 255 keeps its low byte: 300 - 256 = 44, which is 0x2C, so the colour reads
    // as 0xFF2C0000 with alpha set to opaque.
    const RgbSensor read = RgbSensor::fromJson(
        parse(R"({"id":2,"st":1,"timeout":5,"onColor":{"r":300,"g":0,"b":0},"offColor":{"r":0,"g":0,"b":1}})"));
    QCOMPARE(read.onColor, 0xFF2C0000u);
    // Both colours are required when reading; a record with id, st and timeout alone throws.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, RgbSensor::fromJson(parse(R"({"id":2,"st":1,"timeout":5})")));

    // A chosen sensor activates the link; fan, dimmer and tunable white reset the hold time.
    const SensorChange choose{7, std::nullopt, 30000};
    QCOMPARE(QString::fromStdString(json::dump(FanSensor().changed(choose).toJson())),
             QStringLiteral(R"({"id":7,"st":1,"timeout":10000})"));
    QCOMPARE(QString::fromStdString(json::dump(SwlSensor().changed(choose).toJson())),
             QStringLiteral(R"({"id":7,"st":1,"timeout":30000})"));
    // The level left out keeps its value: on_br becomes 80 and off_br stays 0.
    QCOMPARE(QString::fromStdString(json::dump(DimmerSensor().changed(choose, 80, std::nullopt).toJson())),
             QStringLiteral(R"({"id":7,"st":1,"timeout":10000,"on_br":80,"off_br":0})"));
    // A record already linked to sensor 4. Switching the link off without naming a sensor keeps
    // the id and the 2000.
    SwlSensor bound;
    bound.id = 4;
    bound.st = 1;
    bound.timeout = 2000;
    QCOMPARE(QString::fromStdString(json::dump(bound.changed({std::nullopt, false, std::nullopt}).toJson())),
             QStringLiteral(R"({"id":4,"st":0,"timeout":2000})"));
    // Naming a sensor id, even 0, sets st to 1 and overrides the false in the same request.
    QCOMPARE(QString::fromStdString(json::dump(bound.changed({0, false, std::nullopt}).toJson())),
             QStringLiteral(R"({"id":0,"st":1,"timeout":2000})"));
}

// A report case: the kind, its options, the reports applied in order, whether
// the last one redraws, and the state expected afterwards.
struct ReportCase
{
    // Also the row name QTest prints, so it should tell the cases apart.
    const char *name;
    int ot;
    const char *options; // nullptr: none
    // The reports before the last one bring the item into its starting state; their redraws are
    // not counted.
    std::vector<const char *> reports;
    // Concerns the last report alone, and true means exactly one stateChanged, not at least one.
    bool redraws;
    // The checks cast to a reference, which throws std::bad_cast if the item is of another kind.
    std::function<bool(Item &)> expect;
};

namespace {
// Built once like kindRows() and addressed by index. Several rows come in pairs that show both
// sides of a rule, for example a value that is accepted next to one that is ignored, so read the
// neighbours before changing one.
const std::vector<ReportCase> &reportCases()
{
    static const std::vector<ReportCase> cases = {
        {"dimmer level capped", 2, nullptr, {R"({"st":1,"br":150})"}, true,
         [](Item &i) { return dynamic_cast<Dimmer &>(i).br == 100 && dynamic_cast<Dimmer &>(i).st() == 1; }},
        {"dimmer negative level kept", 2, nullptr, {R"({"br":-5})"}, true,
         [](Item &i) { return dynamic_cast<Dimmer &>(i).br == -5; }},
        {"dimmer sensor without id", 2, nullptr,
         {R"({"sen":{"st":1,"id":0,"timeout":5000,"on_br":80,"off_br":10}})"}, true, [](Item &i) {
             // The report asks for st 1, but with sensor id 0 nothing is linked and st ends at 0.
             // The timeout and both levels are still stored.
             const auto &s = dynamic_cast<Dimmer &>(i).sen;
             return s.st == 0 && s.timeout == 5000 && s.on_br == 80 && s.off_br == 10;
         }},
        {"dimmer malformed report changes nothing", 2, nullptr,
         {R"({"st":1,"keyId":4})", R"({"st":0,"keySt":"x","keyId":9})"}, false, [](Item &i) {
             // The wrong type of keySt rejects the second report as a whole: st 0 and keyId 9 are
             // fine by themselves but must not be applied, so the 1 and 4 of the first report
             // remain.
             return dynamic_cast<Dimmer &>(i).st() == 1 && i.keyId == 4;
         }},
        {"switched light reset then state", 1, nullptr, {R"({"reset":0,"st":1,"byKey":true})"}, true,
         [](Item &i) { return dynamic_cast<Swl &>(i).st() == 1 && i.byKey; }},
        {"switched light sensor id 0", 1, nullptr, {R"({"sen":{"id":0,"timeout":5000}})"}, true, [](Item &i) {
             const auto &s = dynamic_cast<Swl &>(i).sen;
             return s.id == 0 && s.st == 0 && s.timeout == 5000;
         }},
        {"switched light schedules", 1, nullptr, {R"({"hasSchedule":true,"schedule":{"list":["a","b",3,"c"]}})"}, true,
         [](Item &i) {
             // Reading the list stops at the first entry that is not text. "a" and "b" are kept,
             // and "c" after the number 3 is lost as well, which gives a size of 2 and not 3.
             const auto &k = dynamic_cast<Swl &>(i);
             return i.hasSchedule && k.schedules.size() == 2 && k.schedules[1].name == "b" && !k.schedule;
         }},
        {"fan sensor keeps its link", 15, nullptr, {R"({"sen":{"id":0,"st":1,"timeout":9000}})"}, true,
         [](Item &i) { return dynamic_cast<Fan &>(i).sen.st == 1; }},
        {"colour light red needs its id", 3, nullptr, {R"({"r":10})", R"({"g":300})"}, true, [](Item &i) {
             // Starting from white, the red of 10 is ignored because its report has no id. The
             // green of 300 keeps its low byte 0x2C, so 0xFFFFFFFF becomes 0xFFFF2CFF.
             return dynamic_cast<Rgb &>(i).color == 0xFFFF2CFFu;
         }},
        {"colour light sequence", 3, nullptr,
         {R"({"mode":2,"colors":[{"r":255,"g":0,"b":0},{"r":0,"g":0,"b":255}]})", R"({"mode":3})"}, true,
         [](Item &i) {
             // The palette from the first report survives the change to mode 3. Two colours fill
             // slots 0 and 1, slot 2 stays black, and numberOfColors remains 1 because the length
             // of the list does not set it.
             const auto &k = dynamic_cast<Rgb &>(i);
             return k.multiColor && k.rgbColors.colors[0].color == 0xFFFF0000u
                 && k.rgbColors.colors[1].color == 0xFF0000FFu && k.rgbColors.colors[2].color == 0xFF000000u
                 && k.rgbColors.numberOfColors == 1;
         }},
        {"colour light bad sensor keeps all", 3, nullptr, {R"({"st":1,"sen":{"id":1}})"}, false,
         [](Item &i) { return dynamic_cast<Rgb &>(i).st() == 0; }},
        {"door reset closes", 21, nullptr, {R"({"st":2})", R"({"reset":true})"}, true,
         [](Item &i) { return dynamic_cast<Door &>(i).st == 1; }},
        {"door lock needs an integer", 5, nullptr, {R"({"st":"1"})"}, false,
         [](Item &i) { return dynamic_cast<DoorLock &>(i).st == 0; }},
        {"socket", 10, nullptr, {R"({"reset":1,"st":1,"delay":3000,"volt":221,"protected":1})"}, true,
         [](Item &i) {
             // The values sent together with reset must hold afterwards, so the reset may not wipe
             // them out.
             const auto &k = dynamic_cast<Outlet &>(i);
             return k.st == 1 && k.delay == 3000 && k.volt == 221 && k.protectedFlag == 1;
         }},
        {"shutter axis from options", 23, R"({"type":"vertical_curtain","timer":14000})", {R"({"state":2,"timer":20000})"},
         true, [](Item &i) {
             // The options choose the axis, which the report cannot, while timer ends as the
             // reported 20000 and not as the 14000 of the options.
             const auto &k = dynamic_cast<Curtain &>(i);
             return k.axis == CurtainAxis::vertical_curtain && k.framePeriod == 2000 && k.frame == 7
                 && k.state == 2 && k.timer == 20000;
         }},
        {"fan coil limits", 37, nullptr, {R"({"temp":40,"minTemp":0,"maxTemp":0,"auto":1})"}, true, [](Item &i) {
             // Limits of 0 become the widest range, 16 to 32, and the temperature of 40 is then
             // brought down to 32.
             const auto &k = dynamic_cast<FanCoil &>(i);
             return k.temp == 32 && k.minTemp == 16 && k.maxTemp == 32 && k.autoSpeed == 1;
         }},
        {"multimeter integer value", 35, nullptr, {R"({"val":5})"}, true, [](Item &i) {
             // A whole number is accepted where a real one is stored. The next row sends no value,
             // so notReported stays set although the item still redraws.
             const auto &k = dynamic_cast<MultiMeter &>(i);
             return k.val == 5.0 && !k.notReported;
         }},
        {"multimeter unrelated keys", 35, nullptr, {R"({"st":1})"}, true,
         [](Item &i) { return dynamic_cast<MultiMeter &>(i).notReported; }},
        {"lux ignores reals", 32, nullptr, {R"({"lux":42})", R"({"lux":42.5,"offset":-5})"}, true, [](Item &i) {
             // The real 42.5 is skipped and lux stays at 42, but the offset in the same report is
             // applied. A wrong type affects one key here, unlike the dimmer, which rejects the
             // whole report.
             const auto &k = dynamic_cast<LuxMeter &>(i);
             return k.lux == 42 && k.offset == -5;
         }},
        {"distance auto null", 33, nullptr, {R"({"auto":true})", R"({"auto":null,"distance":120})"}, true,
         [](Item &i) {
             // An explicit null turns automatic spacing off. The next row sends the integer 1,
             // which is neither a bool nor null, and leaves it as it was.
             const auto &k = dynamic_cast<RangeMeter &>(i);
             return !k.autoSpacing && k.distance == 120;
         }},
        {"distance auto of another type", 33, nullptr, {R"({"auto":true})", R"({"auto":1})"}, true,
         [](Item &i) { return dynamic_cast<RangeMeter &>(i).autoSpacing; }},
        {"transfer switch reset", 40, nullptr, {R"({"st":2})", R"({"reset":1,"st":1,"startCount":3})"}, true,
         [](Item &i) {
             const auto &k = dynamic_cast<ATS &>(i);
             return k.st == 1 && k.startCount == 3;
         }},
        {"gsm stops at a wrong type", 20, R"({"mobile":"0912"})", {R"({"signal":20,"enableInternet":true})"}, false,
         [](Item &i) {
             // enableInternet arrives as a bool here, while the next row sends it as an integer.
             // With the wrong type the signal of 20 is not taken over either, and the mobile from
             // the options stays.
             const auto &k = dynamic_cast<Gsm &>(i);
             return k.signal == 0 && k.enableInternet && k.mobile == "0912";
         }},
        {"gsm system reply", 20, nullptr,
         {R"({"signal":20,"isOk":true,"registered":true,"mqtt":false,"operator":"MCI","simState":1,"enableInternet":0})"},
         false /* the GSM dialog is refreshed, not the views */, [](Item &i) {
             const auto &k = dynamic_cast<Gsm &>(i);
             return k.signal == 20 && k.operatorName == "MCI" && !k.enableInternet;
         }},
        {"thermostat rounding", 28, nullptr, {R"({"temp":23.46,"hum":99.96,"valid":true})"}, true, [](Item &i) {
             // Temperatures are rounded to one decimal, 23.46 to 23.5. The humidity of 99.96 is
             // not stored and does not mark the item as measuring humidity, whereas the 45.2 of
             // the next case does both.
             const auto &k = dynamic_cast<Thermostat &>(i);
             return k.temp == 23.5 && k.hum == 0 && k.valid && !k.hasHumidity();
         }},
        {"thermostat humidity marks", 28, R"({"type":"AM2301"})", {R"({"hum":45.2,"tempCal":-2})"}, true,
         [](Item &i) {
             // The options name a sensor but no has_temp, so the temperature default does not
             // apply. Receiving a humidity is enough to make hasHumidity() true.
             const auto &k = dynamic_cast<Thermostat &>(i);
             return k.hum == 45.2 && k.hasHumidity() && !k.hasTemp() && k.tempCal == -2.0;
         }},
        {"controller status both", 31, R"({"type":"both"})", {R"({"isEnable":1,"env":28,"st":0})"}, true,
         [](Item &i) { return dynamic_cast<THControl &>(i).tone == StatusTone::Fault; }},
        {"controller reducer reached", 31, R"({"type":"reducer"})", {R"({"isEnable":1,"env":27,"maxValue":27})"}, true,
         [](Item &i) { return dynamic_cast<THControl &>(i).tone == StatusTone::Good; }},
        {"cooler timer must be an integer", 4, R"({})", {R"({"st":1})", R"({"st":0,"timer":3.5,"keyId":3})"}, false,
         [](Item &i) { return dynamic_cast<Wac &>(i).st == 1 && i.keyId == 0; }},
        {"stair ignores user lists", 17, nullptr, {R"({"users":[],"st":1})"}, true,
         [](Item &i) { return dynamic_cast<Stair &>(i).st == 0; }},
        {"stair effects", 17, nullptr, {R"({"effect":3,"effectsCount":6})", R"({"effect":20})"}, true,
         [](Item &i) {
             // Effect 20 is beyond the reported count of 6 and is ignored, so 3 stays selected.
             const auto &k = dynamic_cast<Stair &>(i);
             return k.effect == 3 && k.effectsCount == 6;
         }},
        {"strip colour", 27, nullptr, {R"({"g":10,"r":300,"b":5,"on_color":4294967295,"programMode":true})"}, true,
         [](Item &i) {
             // 300 keeps its low byte 0x2C, 10 is 0x0A and 5 is 0x05, giving 0xFF2C0A05. The
             // on_color 4294967295 is 0xFFFFFFFF, too large for a signed 32-bit integer, so it has
             // to be read with a wider type.
             const auto &k = dynamic_cast<Pixel &>(i);
             return k.color == 0xFF2C0A05u && k.onColor == 0xFFFFFFFFu && k.programMode;
         }},
        {"strip colour needs all channels", 27, nullptr, {R"({"st":1,"g":10})"}, false,
         [](Item &i) { return dynamic_cast<Pixel &>(i).st == 0; }},
        {"alarm panel", 19, nullptr,
         {R"({"status":1,"zones":[{"id":20,"status":1}],"faults":[7],"remotes":[{"index":3,"code":5,"enableKey":1,"disableKey":2}]})"},
         false /* no tile: onChanged hears the panel */, [](Item &i) {
             // The report lists 7 under faults, which is the port sensor 20 has in this building,
             // and zone 20 must show a fault. The remote arrives without a name and gets one made
             // from its index 3.
             const auto &k = dynamic_cast<Security &>(i);
             return k.status == 1 && k.zones.size() == 1 && k.zones[0].fault && k.remotes.size() == 1
                 && k.remotes[0].name == QStringLiteral("ریموت 3");
         }},
        {"touch keys", 25, R"({"touch_key_type_id":9})",
         {R"({"onColor":{"r":300,"g":0,"b":0},"scenes":[{"key":1,"scene":4},{"key":9,"scene":5},{"key":2,"scene":6,"longScene":7}]})"},
         true, [](Item &i) {
             // Keys are numbered from 1 in the report and from 0 in the list: key 1 fills keys[0]
             // and key 2 fills keys[1]. Key 9 is outside the eight keys and is ignored. A scene
             // without longScene leaves that at 0.
             const auto &k = dynamic_cast<TouchKeyToggle &>(i);
             return k.onColor == 0xFF2C0000u && k.keys.size() == 8 && k.keys[0].id == 4
                 && k.keys[0].longScene == 0 && k.keys[1].id == 6 && k.keys[1].longScene == 7;
         }},
        {"transmitter temperature", 24, nullptr, {R"({"temperature":23.2})"}, true,
         [](Item &i) { return dynamic_cast<UniversalIRRemote &>(i).temperature == 24; }},
        {"music player update without command", 12, nullptr, {"{}"}, true,
         [](Item &i) { return !dynamic_cast<MusicPlayer &>(i).isPlaying; }},
    };
    return cases;
}
} // namespace

void TestItemKinds::reports_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < reportCases().size(); ++i)
        QTest::newRow(reportCases()[i].name) << int(i);
}

// Applies the reports of one case in order and checks the redraw of the last one and the final
// state.
void TestItemKinds::reports()
{
    QFETCH(int, index);
    const ReportCase &c = reportCases()[std::size_t(index)];
    // A null options text builds the item without options, which is not the same as the "{}" some
    // cases pass.
    const std::shared_ptr<Item> item = make(c.ot, c.options ? std::optional<Json>(parse(c.options)) : std::nullopt);
    QVERIFY(item);
    int redraws = 0;
    for (std::size_t r = 0; r < c.reports.size(); ++r) {
        // Connecting just before the last report keeps the setup reports out of the count.
        if (r + 1 == c.reports.size())
            QObject::connect(&*item, &Item::stateChanged, [&redraws] { ++redraws; });
        item->onUpdateItem(parse(c.reports[r]));
    }
    QCOMPARE(redraws, c.redraws ? 1 : 0);
    QVERIFY(c.expect(*item));
}

// Follows a touch panel from taking its port and pairing to being found: a report from the panel
// brings it online and is answered with one sealed datagram that tells it its port.
void TestItemKinds::touchPanelFind()
{
    // One panel with an empty options object and one with none, since both forms must build.
    const std::shared_ptr<Item> first = make(36, Json::object());
    const std::shared_ptr<Item> second = make(36);
    auto &panel = as<TouchPanel>(second);
    // Building a panel leaves its port at 0, so it has to be taken explicitly. The first panel
    // goes first, which makes the second one's port the next number.
    QVERIFY(as<TouchPanel>(first).takePort());
    QVERIFY(panel.takePort());
    QVERIFY(panel.port > TouchPanel::FirstPort);
    QCOMPARE(panel.port, as<TouchPanel>(first).port + 1);

    // The answer goes sealed under the panel's pairing key.
    const QString keptPk = m_f->board->pk;
    m_f->board->pk = QStringLiteral("Pk0123456789abcd");
    m_f->user->mobile = QStringLiteral("09120000000");
    ScopedDataDir store; // the pairing key is kept in the settings store of this folder
    QString why;
    // The code is accepted with spaces between its groups. Pairing must come before panelKey(),
    // which supplies the key the answers are opened with.
    QVERIFY(panel.pair(QStringLiteral("1234 5678 9012"), why));
    const QByteArray key = panel.panelKey();
    QCOMPARE(key.size(), tp_seal::KeyBytes);
    std::vector<std::pair<Json, QHostAddress>> answers;
    // The connection's context object. The session's panel manager outlives this function, and the
    // lambda refers to local answers; destroying the listener ends the connection. It is declared
    // after answers, so it goes first.
    QObject listener;
    connect(&m_session->touchPanels(), &TouchPanelManager::datagramWanted, &listener,
            [&answers, key](const QByteArray &frame, const QHostAddress &to) {
                tp_seal::Counters &counters = currentSession().touchPanels().sealCounters();
                // A key of the right length but the wrong content must not open the frame. If it
                // did, QVERIFY would leave this lambda alone, so no answer would be recorded and
                // the count below would fail too.
                QVERIFY(!tp_seal::openFind(counters, frame, QByteArray(tp_seal::KeyBytes, 'o'), tp_seal::Kind::Answer));
                // A frame that cannot be opened is recorded as a null value, so it still counts as
                // an answer but fails the text comparison at the end.
                answers.emplace_back(tp_seal::openFind(counters, frame, key, tp_seal::Kind::Answer).value_or(Json()), to);
            });
    int redraws = 0;
    QObject::connect(&panel, &Item::stateChanged, [&redraws] { ++redraws; });
    // An ip alone is not enough: with fromTP false the panel stays offline and nothing is
    // answered, as the single answer below confirms.
    panel.onUpdateItem(parse(R"({"fromTP":false,"ip":"127.0.0.5"})"));
    QVERIFY(!panel.isOnline);
    panel.onUpdateItem(parse(R"({"uid":"P1","fromTP":true,"ip":"127.0.0.5"})"));
    m_f->board->pk = keptPk;
    QVERIFY(panel.isOnline);
    // A new panel starts with 30 silent ticks; hearing from it sets the count back to 0.
    QCOMPARE(panel.silentTicks, 0);
    QCOMPARE(panel.ip, QHostAddress("127.0.0.5"));
    // Two reports, two redraws in total, the first one included although it does not bring the
    // panel online.
    QCOMPARE(redraws, 2);
    QCOMPARE(answers.size(), std::size_t(1));
    QCOMPARE(answers[0].second, QHostAddress("127.0.0.5"));
    // The port in the answer is the second panel's own, so the two panels cannot be mixed up
    // unnoticed.
    QCOMPARE(QString::fromStdString(json::dump(answers[0].first)),
             QStringLiteral(R"({"uid":"B3","fromMaster":true,"forceUpdate":false,"version":1,"port":%1})")
                 .arg(panel.port));
}

// Starts the tests with a QCoreApplication, which provides an event dispatcher and needs no
// display. The slot defined below still runs because QTest finds slots through the class
// declaration.
QTEST_GUILESS_MAIN(TestItemKinds)
// Keys naming items the building does not have (the panel's options are
// stored input): a building of many panels prints a throttled share of the
// lines, not one per key.
void TestItemKinds::touchKeysOfMissingItemsPrintAShare()
{
    // The throttle belongs to the shared session, so lines printed by earlier cases could already
    // have used up the current window.
    m_session->throttle().clear();
    std::vector<std::shared_ptr<Item>> panels;
    // Four panels with two missing targets each would give 8 lines without throttling. The ids 60
    // to 63 keep the panels distinct.
    for (int n = 0; n < 4; ++n)
        panels.push_back(make(25, parse(R"({"touch_key_type_id":9,"key_1_item_id":900,"key_2_item_id":901})"),
                              60 + n));
    // Capturing starts after the panels are built, so the lines counted are those printed from
    // fillOptions() on.
    PrintedLines printed(false);
    for (const std::shared_ptr<Item> &panel : panels) {
        auto &keys = as<TouchKeyToggle>(panel);
        keys.fillOptions();
        // The panel has eight keys even though layout 9 names just two.
        QCOMPARE(keys.keys.size(), std::size_t(8));
        QCOMPARE(keys.keys[0].id, 900); // the key keeps its target
    }
    const qsizetype notFound = std::count_if(printed.lines().cbegin(), printed.lines().cend(), [](const QString &l) {
        return l.contains(QLatin1String("or its board not found"));
    });
    // The lower bound matters as well: printing nothing would hide the missing items completely.
    // On failure the captured lines are shown.
    QVERIFY2(notFound >= 1 && notFound <= LogThrottle::kLinesPerWindow, qPrintable(printed.lines().join('\n')));
}

#include "tst_item_kinds.moc"
