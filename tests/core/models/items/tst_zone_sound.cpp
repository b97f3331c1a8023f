// A zone's sound against the board emulator over loopback UDP: the volume
// sheet's scales and one COMM_AUDIO_SET_OPTIONS per slider change, the
// Bluetooth file read and changed through the board's four commands (every
// answer reads the file again), and synchronised playing sent in one frame.

#include "models/building.h"
#include "models/items/music_player/bluetooth_config.h"
#include "models/items/music_player/dialogs/sync_playing_items.h"
#include "models/items/music_player/music_player.h"
#include "models/items/music_player/widgets/music_player_volume.h"
#include "models/region.h"
#include "support/emulated_home.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Runs a music zone's volume sheet, Bluetooth settings and sync selection against an emulated
// board. Each test gets a fresh session and home, and startHome() must succeed before a zone can
// be fetched. Changes to the zone's own levels can be checked right away, but what reached the
// board is only known from the emulator's log. Such tests note the log's length first, act, and
// then poll framesIn() or the changed signal until the answer is there.
constexpr int kBuilding = 8;
constexpr int kBoard = 14;
constexpr int kLiving = 51; // port 1: speakers 1 (100 %) and 2 (50 %) in region 201, 3 in 202
constexpr int kKitchen = 52; // port 2

// A missing key or a value that is not a string gives an empty text, so framesIn() passes over log
// entries of another shape instead of throwing.
QString text(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

class TestZoneSound : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void masterScale_data();
    void masterScale();
    void roomScaling_data();
    void roomScaling();
    void roomsOfTheSheet();
    void oneFramePerSliderChange();
    void bluetoothFileAndChanges();
    void bluetoothAreasOfTwoZones();
    void syncSendsTheSelection();

private:
    bool startHome();
    // Null when the id is unknown or belongs to an item that is not a music player.
    std::shared_ptr<MusicPlayer> zone(int id)
    {
        return std::dynamic_pointer_cast<MusicPlayer>(m_home->building()->findItem(id));
    }
    std::vector<Json> framesIn(std::size_t from, const QString &type);

    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<EmulatedHome> m_home;
};

// The session is made before the home and outlives it; cleanup() takes them down in the opposite
// order. Keep the two in step.
void TestZoneSound::init()
{
    m_session = std::make_unique<TestSession>();
    m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
}

void TestZoneSound::cleanup()
{
    m_home.reset();
    m_session.reset();
}

// Describes the home twice under the same ids: once as options for the emulated board, once as
// items and regions in the app's building. The two sides are linked last. Ports must agree as
// well, since the tests find the zone's port in the frames.
bool TestZoneSound::startHome()
{
    // Source 2 is the area of both zones together, as bluetoothAreasOfTwoZones() shows, so the
    // later move to area 1 is a real change.
    const Json phone{{"name", "Phone"}, {"address", "AA:BB"}, {"source", 2}};
    const Json items = Json::array(
        {Json{{"id", kLiving}, {"kind", "music_player"}, {"options", Json{{"port", 1}, {"btDevices", Json::array({phone})}}}},
         Json{{"id", kKitchen}, {"kind", "music_player"}, {"options", Json{{"port", 2}}}}});
    if (!m_home->start(items)) {
        qWarning().noquote() << m_home->error();
        return false;
    }
    // Speakers 1 and 2 share region 201 and speaker 3 has 202. Channel 4 is given no region, so it
    // adds no room to the sheet.
    m_home->addItem(ItemTypes::MUSIC_PLAYER, kLiving, 1,
                    Json{{"spk1_volume", 100}, {"spk1_region_id", 201}, {"spk2_volume", 50}, {"spk2_region_id", 201},
                         {"spk3_volume", 100}, {"spk3_region_id", 202}},
                    QStringLiteral("Living"));
    m_home->addItem(ItemTypes::MUSIC_PLAYER, kKitchen, 2, std::nullopt, QStringLiteral("Kitchen"));
    for (const auto &[id, name] : {std::pair{201, "Living room"}, std::pair{202, "Kitchen"}}) {
        auto r = std::make_shared<Region>();
        r->id = id;
        r->name = QString::fromUtf8(name);
        m_home->building()->regions.push_back(r);
    }
    return m_home->link();
}

// Collects the frames of one type that the board received, in log order, starting at index from.
// Take from as the log's size just before the action, or frames of earlier steps are counted too.
// An index at or past the end gives an empty list.
std::vector<Json> TestZoneSound::framesIn(std::size_t from, const QString &type)
{
    std::vector<Json> out;
    const std::vector<Json> log = m_home->log();
    for (std::size_t i = from; i < log.size(); ++i)
        if (text(log[i], "event") == QLatin1String("frame") && text(log[i], "dir") == QLatin1String("in")
            && text(log[i], "type") == type)
            out.push_back(log[i]);
    return out;
}

void TestZoneSound::masterScale_data()
{
    QTest::addColumn<int>("stored"); // master before
    QTest::addColumn<int>("shown");  // slider position the sheet opens at
    QTest::addColumn<double>("moved");
    QTest::addColumn<int>("sent");    // master after the move
    QTest::addColumn<int>("reread");  // position after the 1 s refresh
    // The scale is curved, not linear: position 7 already stores 30, while 60 stores 63. Going
    // there and back may lose a step, as 7 is stored as 30 and then shown as 6.
    QTest::newRow("31 opens at 7") << 31 << 7 << 7.0 << 30 << 6;
    QTest::newRow("top stores 63") << 31 << 7 << 60.0 << 63 << 59;
    // Positions 1 and 0 both store 0, and a stored 0 is shown as 1, so the slider never reopens at
    // 0.
    QTest::newRow("1 stores 0") << 31 << 7 << 1.0 << 0 << 1;
    QTest::newRow("0 stores 0") << 63 << 59 << 0.0 << 0 << 1;
    // 9.6 becomes 10 before the conversion, which stores 35; that in turn reads back as 9.
    QTest::newRow("rounded first") << 0 << 1 << 9.6 << 35 << 9;
}

void TestZoneSound::masterScale()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(double, moved);
    QFETCH(int, sent);
    QFETCH(int, reread);
    QVERIFY(startHome());
    const std::shared_ptr<MusicPlayer> player = zone(kLiving);
    // Set before the sheet is created, because the sheet takes its opening position from the zone.
    player->volume.master = stored;
    MusicPlayerVolume sheet(player);
    QCOMPARE(sheet.masterPosition(), shown);
    QVERIFY(sheet.setMaster(moved));
    QCOMPARE(player->volume.master, sent);
    // Called by hand in place of the timed refresh. The stored master was already changed by
    // setMaster(), without waiting for the board.
    sheet.reread();
    QCOMPARE(sheet.masterPosition(), reread);
}

void TestZoneSound::roomScaling_data()
{
    QTest::addColumn<double>("moved");
    QTest::addColumn<int>("ch1");
    QTest::addColumn<int>("ch2");
    QTest::addColumn<double>("shown");
    QTest::newRow("0.8: shares 100 and 50") << 0.8 << 80 << 40 << 0.8;
    // As a double, 0.29 * 100 comes out just below 29, so plain truncation would give 28. The
    // half-share speaker would be at 14.5 and is expected at 14.
    QTest::newRow("0.29 is 29, not 28") << 0.29 << 29 << 14 << 0.29;
    QTest::newRow("0") << 0.0 << 0 << 0 << 0.0;
    QTest::newRow("full") << 1.0 << 100 << 50 << 1.0;
}

void TestZoneSound::roomScaling()
{
    QFETCH(double, moved);
    QFETCH(int, ch1);
    QFETCH(int, ch2);
    QFETCH(double, shown);
    QVERIFY(startHome());
    const std::shared_ptr<MusicPlayer> player = zone(kLiving);
    MusicPlayerVolume sheet(player);
    QVERIFY(sheet.setRoom(201, moved));
    QCOMPARE(player->volume.ch1, ch1);
    QCOMPARE(player->volume.ch2, ch2);
    // Speaker 3 belongs to region 202, so moving room 201 must leave it alone.
    QCOMPARE(player->volume.ch3, 100); // another room
    QCOMPARE(sheet.rooms().front().value, shown);
}

void TestZoneSound::roomsOfTheSheet()
{
    QVERIFY(startHome());
    const std::shared_ptr<MusicPlayer> player = zone(kLiving);
    player->volume.ch3 = 70;
    {
        MusicPlayerVolume sheet(player);
        const auto rooms = sheet.rooms();
        QCOMPARE(int(rooms.size()), 2); // the repeat of 201 and the channel without a region give none
        QCOMPARE(rooms[0].name, QStringLiteral("Living room"));
        QCOMPARE(rooms[1].regionId, 202);
        // A room's value is a fraction of full volume: channel 3 at 70 gives 0.7.
        QCOMPARE(rooms[1].value, 0.7);
    }
    // A region id as second argument narrows the sheet to that room; an id that none of the
    // speakers has, such as 999, leaves no rooms at all.
    MusicPlayerVolume one(player, 202);
    QCOMPARE(int(one.rooms().size()), 1);
    QCOMPARE(int(MusicPlayerVolume(player, 999).rooms().size()), 0);
    // Opened with a sound block of its own, the sheet makes it the zone's.
    VolumeLevels step;
    step.master = 10;
    MusicPlayerVolume withStep(player, -1, step);
    QCOMPARE(player->volume.master, 10);
    QCOMPARE(withStep.masterPosition(), 1);
}

void TestZoneSound::oneFramePerSliderChange()
{
    QVERIFY(startHome());
    const std::shared_ptr<MusicPlayer> player = zone(kLiving);
    MusicPlayerVolume sheet(player);
    // Taken after linking, so that frames exchanged while the connection was set up are not
    // counted.
    const std::size_t mark = m_home->log().size();
    QVERIFY(sheet.setBass(7.9));
    QVERIFY(sheet.setTreble(12));
    QVERIFY(sheet.setMaster(20));
    QVERIFY(sheet.setRoom(201, 0.8));
    QTRY_COMPARE_WITH_TIMEOUT(int(framesIn(mark, QStringLiteral("COMM_AUDIO_SET_OPTIONS")).size()), 4, 10000);
    // The poll above ends as soon as four frames are in. Waiting a little longer and counting
    // again catches a surplus fifth one.
    QTest::qWait(200);
    const std::vector<Json> frames = framesIn(mark, QStringLiteral("COMM_AUDIO_SET_OPTIONS"));
    QCOMPARE(int(frames.size()), 4);
    // Bass drops its fraction, 7.9 to 7, unlike master, which rounds.
    QVERIFY(frames[0]["body"]["bass"] == Json(7));
    QVERIFY(frames[1]["body"]["treble"] == Json(12));
    QVERIFY(frames[2]["body"]["master"] == Json(46));
    const Json &last = frames[3]["body"];
    QVERIFY(last["ch1"] == Json(80));
    // Moving one room changes two channels, yet both travel in a single frame.
    QVERIFY(last["ch2"] == Json(40));
    QVERIFY(last["port"] == Json(1));
    // The frame carries the whole sound block, not just the value that moved.
    for (const char *key : {"treble", "bass", "input", "master", "ch3", "ch4"})
        QVERIFY2(last.contains(key), key);
}

void TestZoneSound::bluetoothFileAndChanges()
{
    QVERIFY(startHome());
    const std::shared_ptr<MusicPlayer> player = zone(kLiving);
    BluetoothConfig bt(player);
    // The running count paces this test: each finished read of the file adds one, so waiting for
    // the next number means the command was answered and the file read again.
    QSignalSpy changed(&bt, &BluetoothConfig::changed);
    QVERIFY(!bt.changePin(QStringLiteral("123456"))); // nothing read yet: nothing sent
    QVERIFY(bt.load());
    QVERIFY(!bt.load()); // the first read is still on its way
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 15000);
    QVERIFY(bt.secure()); // the file has no "secure"
    QCOMPARE(bt.pin().value_or(QString()), QStringLiteral("123456"));
    QCOMPARE(int(bt.devices().size()), 1);

    // Without PIN: "secure" 0; the board's answer reads the file again.
    std::size_t mark = m_home->log().size();
    QVERIFY(bt.toggleWithoutPin());
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 15000);
    Json body = framesIn(mark, QStringLiteral("COMM_AUDIO_BT_CHANGE_PIN")).at(0)["body"];
    QVERIFY(body["secure"] == Json(0));
    // Switching to "without PIN" sends the known PIN along unchanged; only "secure" differs.
    QVERIFY(body["pin"] == Json("123456"));
    QVERIFY(!bt.secure());

    // A PIN is six digits and nothing else.
    QVERIFY(!bt.changePin(QStringLiteral("abc123456")));
    QVERIFY(!bt.changePin(QStringLiteral("12345")));
    mark = m_home->log().size();
    QVERIFY(bt.changePin(QStringLiteral("654321")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 3, 15000);
    body = framesIn(mark, QStringLiteral("COMM_AUDIO_BT_CHANGE_PIN")).at(0)["body"];
    // Setting a PIN also turns protection back on, although it was switched off just before.
    QVERIFY(body["secure"] == Json(1));
    QCOMPARE(bt.pin().value_or(QString()), QStringLiteral("654321"));
    QVERIFY(bt.secure());

    QVERIFY(bt.changeName(QStringLiteral("Hall speakers")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 4, 15000);
    QCOMPARE(bt.name().value_or(QString()), QStringLiteral("Hall speakers"));

    QVERIFY(bt.moveDevice(QStringLiteral("AA:BB"), 1));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 5, 15000);
    QCOMPARE(bt.devices().at(0).source, 1);
    // Areas are numbered by the zone's place in the list, not by item id or port: 0 is Living, 1
    // is Kitchen.
    QCOMPARE(bt.areaName(1), QStringLiteral("Kitchen"));

    QVERIFY(bt.removeDevice(QStringLiteral("AA:BB")));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 6, 15000);
    QVERIFY(bt.devices().empty());
}

void TestZoneSound::bluetoothAreasOfTwoZones()
{
    QVERIFY(startHome());
    BluetoothConfig bt(zone(kLiving));
    const std::vector<BluetoothConfig::Area> areas = bt.areas();
    // One area for each of the two zones, plus a last one for both, named by joining their names.
    QCOMPARE(int(areas.size()), 3);
    QCOMPARE(areas[0].id, 0);
    QCOMPARE(areas[0].name, QStringLiteral("Living"));
    QCOMPARE(areas[1].id, 1);
    QCOMPARE(areas[2].id, 2);
    QCOMPARE(areas[2].name, QStringLiteral("Living و Kitchen"));
    QCOMPARE(bt.areaName(2), areas[2].name);
    QCOMPARE(bt.areaName(5), areas[2].name); // 2 and above: every zone
    QCOMPARE(bt.areaName(-1), QString());
    QVERIFY(bt.canMoveDevices());
    // Bytes without a JSON object change nothing.
    QVERIFY(!bt.take(QByteArray("no object here")));
    // The length is given because the text holds a NUL, where the one-argument constructor would
    // stop. The object takes 42 bytes, and the NUL and newline after it make 44; they must not
    // spoil the reading. "secure" may be a JSON boolean here, though the app itself sends 0 or 1.
    QVERIFY(bt.take(QByteArray("{\"name\":\"X\",\"pin\":\"111111\",\"secure\":false}\0\n", 44)));
    QVERIFY(!bt.secure());
    QVERIFY(!bt.take(QByteArray("{\"name\":")));
    // The cut-off object was refused as a whole, so the name from the last good file remains.
    QCOMPARE(bt.name().value_or(QString()), QStringLiteral("X"));
}

void TestZoneSound::syncSendsTheSelection()
{
    QVERIFY(startHome());
    const std::shared_ptr<MusicPlayer> living = zone(kLiving);
    // 999 has no item behind it, so joinable() has to drop it rather than return an empty row.
    living->syncSupportItems = {kKitchen, 999};
    living->syncedPlayers = {kKitchen};
    const auto rows = SyncPlayingItems::joinable(*living);
    QCOMPARE(int(rows.size()), 1); // 999 is no music player
    QCOMPARE(rows[0]->id, kKitchen);
    SyncPlayingItems::setSelected(*living, kKitchen, false);
    QVERIFY(!SyncPlayingItems::selected(*living, kKitchen));
    const std::size_t mark = m_home->log().size();
    SyncPlayingItems::confirm(*living);
    QTRY_COMPARE_WITH_TIMEOUT(int(framesIn(mark, QStringLiteral("COMM_AUDIO_SYNC")).size()), 1, 10000);
    const Json body = framesIn(mark, QStringLiteral("COMM_AUDIO_SYNC"))[0]["body"];
    // "sync" follows from the selection: with no player left it is false, and the empty list is
    // still sent.
    QVERIFY(body["sync"] == Json(false));
    QVERIFY(body["syncedPlayers"] == Json::array());
    QVERIFY(body["port"] == Json(1));
    // Ticked again: sent with "sync" true.
    SyncPlayingItems::setSelected(*living, kKitchen, true);
    QCOMPARE(living->syncedPlayers, std::vector<int>{kKitchen});
    // A tick on an id already there takes it out, as an untick does.
    SyncPlayingItems::setSelected(*living, kKitchen, true);
    QVERIFY(living->syncedPlayers.empty());
}

// Uses QCoreApplication, so no display is needed but the event loop that the polling relies on is
// there. The .moc include has to follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestZoneSound)
#include "tst_zone_sound.moc"
