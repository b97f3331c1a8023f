// The action dialogs' rules on a building of every kind an action names:
// what each kind opens with, what each choice writes into the record (and
// what it leaves for later), the key code a remote key makes, and the
// music-step editor's slider, play modes and confirmation.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/region.h"
#include "models/user.h"
#include "scenario/music_step_views.h"
#include "scenario/program_action_views.h"
#include "services/session.h"
#include "support/kind_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A key with no data gets v 0 and a key with data gets v 3, which is how pressKey's two outcomes
// are set up. The initialisers run from left to right, so "v" has to stay ahead of "data": after
// the move, data.empty() would no longer speak of the argument.
Json key(int id, const char *tag, Json data = Json::array())
{
    return Json{{"id", id}, {"layId", 0}, {"v", data.empty() ? 0 : 3}, {"tag", tag}, {"data", std::move(data)}};
}

// Builds a remote from a fixed template, changing just what decides whether it is offered and how
// it is named. itemId is the transmitter that sends its keys, so an id with no item behind it
// makes a remote that cannot send.
Json remote(const char *id, int itemId, int viewType, bool ac, const char *type)
{
    Json r = Json::parse(R"({"id":"","itemId":0,"viewType":1,"typeName":"","brand":"","brandId":0,"frameId":0,
        "frameName":"","name":"","regionId":1,"buildingId":7,"freq":38000,"version":0,"learn":false,
        "loaded":false,"bits":32,"hasFooter":true,"header":[9000,4500],"one":[560,1690],"zero":[560,560],
        "footer":[560],"type":"IR","ac":false,"isRaw":false,"deepLearn":true,"acButtons":[],
        "code":{"power":[],"temp":[],"buttons":[],"mode":0,"fan":0},"rows":[]})");
    r["id"] = id;
    r["itemId"] = itemId;
    r["viewType"] = viewType;
    r["name"] = std::string("Remote ") + id;
    r["ac"] = ac;
    r["type"] = type;
    // One row with one layout of two keys, so pressKey(0, 0, 0) is VolumeUp, which has a code, and
    // pressKey(0, 0, 1) is VolumeDown, which has none. Tests address keys by these positions, so a
    // key added in front would shift them.
    r["rows"] = Json::array(
        {Json{{"align", "center"},
              {"layouts", Json::array({Json{{"id", "1"},
                                            {"type", "Volume"},
                                            {"keys", Json::array({key(501, "VolumeUp", Json::array({32, 223})),
                                                                  key(502, "VolumeDown")})},
                                            {"flex", 4},
                                            {"buttonText", ""}}})}}});
    return r;
}

// Unparsable text gives a default-built Json, so an editor that returns nonsense fails at the
// comparison and not at an empty optional.
Json parsed(const QString &text)
{
    return json::parse(text).value_or(Json());
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so a test
// may close regions, erase items or change the player without touching the next one. Editors are
// locals of the test and are gone before cleanup() drops the session they were built on.
class TestProgramActionViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<KindFixture> f;

    // Guests sit in the building's user list beside the others, so it is up to the editor to leave
    // them out.
    void addUser(int id, const char *name, bool guest)
    {
        auto u = std::make_shared<User>();
        u->id = id;
        u->name = QString::fromUtf8(name);
        u->guest = guest;
        f->building->users.push_back(u);
    }

private slots:
    void init()
    {
        f = std::make_unique<KindFixture>();
        // The expected key lines and the word "Unknown" are compared in English, so the language
        // is set before an editor is built.
        f->session().setLanguage(Language::en);
        for (int r : {1, 2}) {
            auto region = std::make_shared<Region>();
            region->id = r;
            region->name = QStringLiteral("Region %1").arg(r);
            region->allowed = true;
            f->building->regions.push_back(region);
        }
        // Region 1 holds a lamp and a blind and region 2 one lamp, so each region lists a single
        // on/off item. The remaining items all stand in region 1, which lets
        // closedRegionsAreNotListed empty every other list by closing that one region.
        f->addItem(ItemTypes::SW_LIGHT, 11, 1, std::nullopt, QStringLiteral("Lamp one"), 1);
        f->addItem(ItemTypes::Curtain, 13, 3, std::nullopt, QStringLiteral("Blind"), 1);
        f->addItem(ItemTypes::SW_LIGHT, 12, 2, std::nullopt, QStringLiteral("Lamp two"), 2);
        f->addItem(ItemTypes::GSM_Module, 30, 4, std::nullopt, QStringLiteral("SIM one"), 1);
        f->addItem(ItemTypes::GSM_Module, 31, 5, std::nullopt, QStringLiteral("SIM two"), 1);
        f->addItem(ItemTypes::Security, 40, 6, std::nullopt, QStringLiteral("Panel A"), 1);
        f->addItem(ItemTypes::Security, 41, 7, std::nullopt, QStringLiteral("Panel B"), 1);
        f->addItem(ItemTypes::MUSIC_PLAYER, 50, 2, std::nullopt, QStringLiteral("Zone"), 1);
        f->addItem(ItemTypes::UniversalIRRemote, 60, 8, std::nullopt, QStringLiteral("IR"), 1);
        // The owner is named by the building's user_id, not by a mark on the user, so this number
        // must match the first addUser below. Calls and messages with id 0 fall back to him.
        f->building->user_id = 1001;
        addUser(1001, "Owner", false);
        addUser(1002, "Member", false);
        addUser(1003, "Guest", true);
        // Only 9001 can be chosen: 9002 is an air conditioner, and 9003 names transmitter 99,
        // which no item has. All three are needed, since each of the other two fails for a
        // different reason.
        f->building->remotes.remotes = std::vector<Json>{remote("9001", 60, 1, false, "IR"),
                                                         remote("9002", 60, 9, true, "IR"),
                                                         remote("9003", 99, 1, false, "IR")};
    }
    void cleanup() { f.reset(); }

    // The record already holds lamp 12 of region 2 while the editor opens on region 1. Entries are
    // kept by item id and not by the region on show, so changing regions or ticking lamps must not
    // lose those elsewhere.
    void itemsKeepOtherRegions()
    {
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"items":[{"id":12,"st":1}],"type":4,"delay":0})");
        QCOMPARE(e.regionId(), 1);
        // The blind is no on/off item; the other region's lamp is not listed.
        QCOMPARE(e.itemRows()->count(), 1);
        QCOMPARE(e.itemRows()->keyAt(0), QStringLiteral("11"));
        QVERIFY(e.hasEntries());
        e.setItemChecked(11, true);
        // Ticking a ticked item again must not add a second entry; the list compared below would
        // then have three.
        e.setItemChecked(11, true);
        e.setItemState(11, 2);
        e.setRegionId(2);
        QCOMPARE(e.itemRows()->value(0, "checked").toBool(), true);
        QCOMPARE(e.itemRows()->value(0, "st").toInt(), 1);
        // Entries stay in the order they came: 12 from the record, then 11 with the state set
        // before the region changed.
        QCOMPARE(parsed(e.json()).at("items"), Json::parse(R"([{"id":12,"st":1},{"id":11,"st":2}])"));
        e.setItemChecked(12, false);
        QVERIFY(e.hasEntries());
        // Lamp 11 is unticked while region 2 is shown, so it is not among the rows; the call still
        // finds it in the record and leaves the record empty.
        e.setItemChecked(11, false);
        QVERIFY(!e.hasEntries());
    }

    // A region closed to the user is neither listed nor its items offered.
    void closedRegionsAreNotListed()
    {
        // The front region is region 1, the first that init() adds. With it closed the editor must
        // open on the next one, 2.
        f->building->regions.front()->allowed = false;
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"items":[],"type":4,"delay":0})");
        QCOMPARE(e.regionId(), 2);
        QCOMPARE(e.regions()->count(), 1);
        QCOMPARE(e.itemRows()->count(), 1);
        QCOMPARE(e.itemRows()->keyAt(0), QStringLiteral("12"));
        // Asking for the closed region by its id does not get round the rule: the item list is
        // empty instead of showing lamp 11.
        e.setRegionId(1);
        QCOMPARE(e.itemRows()->count(), 0);
        // Panels, players and remotes of the closed region are gone too.
        e.setJson(R"({"id":0,"mode":1,"type":3,"delay":0})");
        QCOMPARE(e.securities()->count(), 0);
        QCOMPARE(e.players()->count(), 0);
        QCOMPARE(e.remotes()->count(), 0);
    }

    // An id of 0 stands for "not chosen" and takes the owner, while 77 is a real choice whose user
    // is gone and shows as Unknown, not quietly swapped for the owner. A call with no module takes
    // the first, 30; an SMS record names none and gets none.
    void callAndSmsDefaults_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sim");
        QTest::newRow("new call: owner and first module")
            << R"({"id":0,"type":5,"delay":0})" << "Owner" << "SIM one";
        QTest::newRow("call to a member") << R"({"id":1002,"type":5,"delay":0})" << "Member" << "SIM one";
        QTest::newRow("call to a removed user") << R"({"id":77,"type":5,"delay":0})" << "Unknown" << "SIM one";
        QTest::newRow("new SMS: owner") << R"({"message":"","id":0,"type":2,"delay":0})" << "Owner" << "Unknown";
    }
    void callAndSmsDefaults()
    {
        QFETCH(QString, record);
        QFETCH(QString, user);
        QFETCH(QString, sim);
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(record);
        QCOMPARE(e.userName(), user);
        QCOMPARE(e.simName(), sim);
        // Guests are never offered.
        QCOMPARE(e.users()->count(), 2);
        QCOMPARE(e.users()->indexOf(QStringLiteral("1003")), -1);
    }

    // Text and user are separate parts of one record, so choosing a user must write the id and
    // leave the message. Cleared text is stored as an empty string, with the key still there.
    void smsKeepsTextAcrossAUserChoice()
    {
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"message":"","id":0,"type":2,"delay":0})");
        e.setMessage(QStringLiteral("سلام"));
        e.chooseUser(1002);
        QCOMPARE(parsed(e.json()), Json::parse(R"({"message":"سلام","id":1002,"type":2,"delay":0})"));
        e.setMessage(QString());
        QCOMPARE(parsed(e.json()).at("message"), "");
    }

    // What the dialog shows and what the record holds are kept apart. Opening fills in the absent
    // mode 1 and delay 0, but the removed panel's id 4 stays in the record while 40 is shown,
    // until confirmSecurity() writes both choices at once.
    void securityWritesOnlyOnConfirmation()
    {
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"type":3,"id":4})");
        // A removed panel opens on the first one; mode 1 reads as arm.
        QCOMPARE(e.securityId(), 40);
        QCOMPARE(e.securityMode(), 1);
        e.chooseSecurity(41);
        e.setSecurityMode(3);
        QCOMPARE(parsed(e.json()), Json::parse(R"({"id":4,"mode":1,"type":3,"delay":0})"));
        e.confirmSecurity();
        QCOMPARE(parsed(e.json()), Json::parse(R"({"id":41,"mode":3,"type":3,"delay":0})"));
        // Opening a second record in the same editor replaces the earlier choices. Mode 9 is not
        // one the dialog has, so it is shown as 2.
        e.setJson(R"({"id":41,"mode":9,"type":3,"delay":0})");
        QCOMPARE(e.securityId(), 41);
        QCOMPARE(e.securityMode(), 2);
    }

    void securityWithoutPanelChangesNothing()
    {
        // With both panels erased before the editor opens there is nothing to pick, so confirming
        // must keep the stored id 40 and mode 2 and not write a 0 or fail.
        std::erase_if(f->building->items, [](const auto &i) { return i->id == 40 || i->id == 41; });
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"id":40,"mode":2,"type":3,"delay":0})");
        QCOMPARE(e.securities()->count(), 0);
        e.confirmSecurity();
        QCOMPARE(parsed(e.json()), Json::parse(R"({"id":40,"mode":2,"type":3,"delay":0})"));
    }

    // The scene id is text, not a number as for items, and choosing a scene changes that one
    // field. The scene is added before the building is set, so it is there when the list is made.
    void sceneChoice()
    {
        f->building->scenarios.push_back(Scenario::fromJson(Json{{"id", "3500"}, {"name", "Evening"}}));
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"id":"","delay":0,"type":1})");
        QCOMPARE(e.scenes()->count(), 1);
        e.chooseScene(QStringLiteral("3500"));
        QCOMPARE(parsed(e.json()), Json::parse(R"({"id":"3500","delay":0,"type":1})"));
    }

    // The press mode is stored as a duration in the command: 3000 for a long press and 500 for a
    // tap.
    void remoteKeyCode_data()
    {
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<int>("duration");
        QTest::addColumn<QString>("line");
        QTest::newRow("long press") << true << 3000 << "VolumeUp selected in long press mode";
        QTest::newRow("tap") << false << 500 << "VolumeUp selected in short press mode";
    }
    void remoteKeyCode()
    {
        QFETCH(bool, longPress);
        QFETCH(int, duration);
        QFETCH(QString, line);
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"remoteId":"","remoteName":"","remoteButtonName":"","command":null,"type":7,"delay":0})");
        // Neither the air conditioner nor the remote whose transmitter is gone.
        QCOMPARE(e.remotes()->count(), 1);
        QCOMPARE(e.remoteId(), QString());
        // With no remote selected there is no pad, so the same position that works below is
        // refused here.
        QVERIFY(!e.pressKey(0, 0, 0, longPress));
        e.selectRemote(QStringLiteral("9001"));
        QVERIFY(e.pressKey(0, 0, 0, longPress));
        const Json j = parsed(e.json());
        // The command is put together from three places: id 60 is the remote's transmitter, keyId,
        // v and data come from the key, and the duration from the press mode. The remote's and
        // key's names are stored beside it, which lets the dialog name the choice.
        QCOMPARE(json::dump(j.at("command")),
                 json::dump(Json::parse(QStringLiteral(R"({"id":60,"com":5,"ac":false,"keyId":501,"v":3,
                     "remoteId":"9001","duration":%1,"type":1,"data":[32,223]})").arg(duration).toStdString())));
        QCOMPARE(j.at("remoteButtonName"), "VolumeUp");
        QCOMPARE(j.at("remoteName"), "Remote 9001");
        QCOMPARE(e.commandLine(), line);
        // A key without a code changes nothing.
        QVERIFY(!e.pressKey(0, 0, 1, !longPress));
        QCOMPARE(parsed(e.json()), j);
        // The chosen key stays when going back to the list.
        e.backToRemotes();
        QVERIFY(e.hasCommand());
        // Clearing sets the command to null and keeps the key in the record, the same form a new
        // action starts with.
        e.clearCommand();
        QVERIFY(!e.hasCommand());
        QVERIFY(parsed(e.json()).at("command").is_null());
    }

    // A stored remote opens on its pad only if the list would offer it. A deleted remote and an
    // air conditioner both leave the id empty, so the dialog falls back to the list.
    void remoteReopensOnItsPad_data()
    {
        QTest::addColumn<QString>("remoteId");
        QTest::addColumn<QString>("shown");
        QTest::newRow("known remote") << "9001" << "9001";
        QTest::newRow("deleted remote") << "9777" << "";
        QTest::newRow("air conditioner") << "9002" << "";
    }
    void remoteReopensOnItsPad()
    {
        QFETCH(QString, remoteId);
        QFETCH(QString, shown);
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(QStringLiteral(R"({"remoteId":"%1","remoteName":"","remoteButtonName":"","command":null,"type":7})")
                      .arg(remoteId));
        QCOMPARE(e.remoteId(), shown);
    }

    // Type 8 is the volume action and type 6 the music one. A new action has no "music" part and
    // so no player, 0; a step for player 51, which the building lacks, is treated the same, while
    // 50 is found.
    void musicStepOpensForItsPlayer_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("player");
        QTest::addColumn<bool>("volumeOnly");
        QTest::newRow("new music action") << R"({"type":6})" << 0 << false;
        QTest::newRow("new volume action") << R"({"type":8})" << 0 << true;
        QTest::newRow("step of a player") << R"({"type":6,"music":{"id":50,"playState":2,"dir":"/1:",
            "playMode":0,"shuffle":0,"port":2,"onlineMusics":[]}})" << 50 << false;
        QTest::newRow("player removed") << R"({"type":8,"music":{"id":51,"playState":10,"dir":"",
            "playMode":0,"shuffle":0,"port":2,"onlineMusics":[]}})" << 0 << true;
    }
    void musicStepOpensForItsPlayer()
    {
        QFETCH(QString, record);
        QFETCH(int, player);
        QFETCH(bool, volumeOnly);
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(record);
        QCOMPARE(e.stepPlayerId(), player);
        QCOMPARE(e.volumeOnly(), volumeOnly);
        QCOMPARE(e.players()->count(), 1);
    }

    void newStepTakesThePlayer()
    {
        auto *zone = dynamic_cast<MusicPlayer *>(f->building->items.back().get());
        // Items are held by their base type, so the player is found by its id and then cast.
        // QVERIFY leaves the test on a null pointer before the fields below are written.
        for (const auto &i : f->building->items)
            if (i->id == 50)
                zone = dynamic_cast<MusicPlayer *>(i.get());
        QVERIFY(zone);
        zone->sdFolder = QStringLiteral("/1:/Pop");
        zone->playMode = PlayModeType::shuffle;
        zone->volume.master = 40;
        ProgramActionEditor e(f->session());
        e.setBuildingId(f->building->id);
        e.setJson(R"({"type":6})");
        // The step is a snapshot of the player as it stands: folder, volume and port are copied.
        // Shuffle is one of the play modes on the player but a flag of its own in a step, so it is
        // split into playMode 0 and shuffle 1.
        const Json step = parsed(e.newStep(50));
        QCOMPARE(step.at("id"), 50);
        QCOMPARE(step.at("port"), 2);
        QCOMPARE(step.at("dir"), "/1:/Pop");
        QCOMPARE(step.at("playMode"), 0);
        QCOMPARE(step.at("shuffle"), 1);
        QCOMPARE(step.at("playState"), 2);
        QCOMPARE(step.at("volume").at("master"), 40);
        // newStep() hands back the step as text and setMusic() takes it into the action; after
        // that the action reports 50 as its player.
        QVERIFY(e.setMusic(e.newStep(50)));
        QCOMPARE(e.stepPlayerId(), 50);
        // Item 11 is a lamp, so there is no player to copy from and the text comes back empty.
        QCOMPARE(e.newStep(11), QString());
    }

    // The scale is far from even: master 31, about half of 63, shows as 7. It does not return
    // exactly either, since position 60 stores 63 but 63 shows as 59, so setting the slider to
    // what it shows may change the stored value.
    void sliderScale_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<int>("shown");
        QTest::newRow("0 shows 1") << 0 << 1;
        QTest::newRow("31 shows 7") << 31 << 7;
        QTest::newRow("63 shows 59") << 63 << 59;
    }
    void sliderScale()
    {
        QFETCH(int, master);
        QFETCH(int, shown);
        MusicStepEditor s(f->session());
        s.setBuildingId(f->building->id);
        s.setPlayerId(50);
        s.setJson(QStringLiteral(R"({"id":50,"playState":2,"dir":"","playMode":0,"shuffle":0,"port":2,
            "onlineMusics":[],"volume":{"input":0,"master":%1,"bass":8,"treble":8,"ch1":100,"ch2":100,
            "ch3":100,"ch4":100}})").arg(master));
        QCOMPARE(s.slider(), shown);
    }

    // The steep part is at the bottom: position 10 of 60 already stores 35. Positions 0 and 1 both
    // store 0, which is why a master of 0 shows as 1 in the test above.
    void sliderStoresAndSends_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("master");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("10") << 10 << 35;
        QTest::newRow("60") << 60 << 63;
    }
    void sliderStoresAndSends()
    {
        QFETCH(int, position);
        QFETCH(int, master);
        MusicStepEditor s(f->session());
        s.setBuildingId(f->building->id);
        s.setPlayerId(50);
        // This record has no volume part, yet after the slider moves the result must have one with
        // the master in it.
        s.setJson(R"({"id":50,"playState":2,"dir":"","playMode":0,"shuffle":0,"port":2,"onlineMusics":[]})");
        s.setSlider(position);
        QCOMPARE(parsed(s.json()).at("volume").at("master"), master);
    }

    // One button steps through four states held in two fields: from shuffle to modes 0, 1 and 2
    // and back to shuffle. The expected pairs show that shuffle goes with playMode 0, so the two
    // fields have to be written together.
    void playModeCycle()
    {
        MusicStepEditor s(f->session());
        s.setBuildingId(f->building->id);
        s.setPlayerId(50);
        s.setJson(R"({"id":50,"playState":2,"dir":"","playMode":0,"shuffle":1,"port":2,"onlineMusics":[]})");
        QCOMPARE(s.playModePicture(), QStringLiteral("Shuffle"));
        const std::pair<int, int> expected[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}};
        for (const auto &[mode, shuffle] : expected) {
            s.nextPlayMode();
            const Json j = parsed(s.json());
            QCOMPARE(j.at("playMode"), mode);
            QCOMPARE(j.at("shuffle"), shuffle);
        }
    }

    void playlistsAndFolder()
    {
        MusicStepEditor s(f->session());
        s.setBuildingId(f->building->id);
        s.setPlayerId(50);
        s.setJson(R"({"id":50,"playState":0,"dir":"","playMode":0,"shuffle":0,"port":2,"onlineMusics":[]})");
        QVERIFY(!s.playing());
        s.setPlay(true);
        QVERIFY(s.playing());
        s.setPlaylist(7);
        // A step holds one playlist: choosing 9 replaces 7, where adding it would leave two
        // entries.
        s.setPlaylist(9);
        QCOMPARE(parsed(s.json()).at("onlineMusics"), Json::parse(R"([{"listId":9,"listType":1}])"));
        s.clearOnline();
        QVERIFY(!s.hasOnline());
        // The test sets no folder on the player, so the step gets the card itself, "/1:".
        // folderLabel() swaps that prefix for the card's name and keeps the rest of the path as it
        // is.
        s.takeFolder();
        QCOMPARE(parsed(s.json()).at("dir"), "/1:");
        QCOMPARE(s.folderText(), QStringLiteral("کارت حافظه:"));
        QCOMPARE(MusicStepEditor::folderLabel(QStringLiteral("/1:/Pop/Old")), QStringLiteral("کارت حافظه:/Pop/Old"));
    }

    // A volume step must not start anything, so done() empties the folder and replaces playState 2
    // with 10, whatever the record came with.
    void volumeOnlyDone()
    {
        MusicStepEditor s(f->session());
        s.setBuildingId(f->building->id);
        s.setPlayerId(50);
        s.setVolumeOnly(true);
        s.setJson(R"({"id":50,"playState":2,"dir":"/1:/Pop","playMode":0,"shuffle":0,"port":2,"onlineMusics":[]})");
        const Json saved = parsed(s.done());
        QCOMPARE(saved.at("dir"), "");
        QCOMPARE(saved.at("playState"), 10);
        // Filed in the building's scratch scene, as a recorded step would be.
        QCOMPARE(f->building->currentScenario.music.size(), std::size_t(1));
    }

    // An empty page or a refusal ends the list, but no answer at all does not. A page whose rows
    // give no cards, such as a lone favourites row or odd rows, does not end it either, because
    // what counts is that rows came. Entry 6 is skipped for want of special_cover.
    void playlistPages_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("cards");
        QTest::addColumn<bool>("finished");
        QTest::newRow("two playlists") << R"({"msg":"ok","content":{"data":[
            {"id":4,"name":"Rain","special_cover":"","user_id":3,"user_name":"Ana"},
            {"id":9,"name":"Road","special_cover":"","user_id":5,"user_name":"Bo"}]}})" << 2 << false;
        QTest::newRow("favourites only") << R"({"msg":"ok","hasFavorite":true,"content":{"data":[{"id":0}]}})"
                                         << 0 << false;
        QTest::newRow("empty page") << R"({"msg":"ok","content":{"data":[]}})" << 0 << true;
        QTest::newRow("refused") << R"({"msg":"error"})" << 0 << true;
        QTest::newRow("no answer") << "" << 0 << false;
        QTest::newRow("odd rows") << R"({"msg":"ok","content":{"data":[{"id":"x","name":5},7,
            {"id":6,"name":"No special cover"}]}})" << 0 << false;
    }
    void playlistPages()
    {
        QFETCH(QString, reply);
        QFETCH(int, cards);
        QFETCH(bool, finished);
        MusicStepPlaylists lists(f->session());
        // The first two arguments are the tab and page the answer belongs to; a fresh list is
        // waiting for tab 0, page 1.
        lists.takePage(0, 1, reply);
        QCOMPARE(lists.count(), cards);
        QCOMPARE(lists.finished(), finished);
        if (cards > 0) {
            QCOMPARE(lists.value(0, "name").toString(), QStringLiteral("Rain"));
            QCOMPARE(lists.value(1, "owner").toString(), QStringLiteral("Bo"));
            QCOMPARE(lists.value(1, "playlistId").toInt(), 9);
            // The cover as every catalogue card has it: the default under the file base.
            QVERIFY(lists.value(0, "cover").toString().endsWith(QLatin1String("/playlists/default.jpg")));
            // A page for another tab or page is dropped.
            lists.takePage(1, 2, reply);
            // The same page delivered twice must not double the cards: the first answer was taken,
            // so the list no longer waits for page 1.
            lists.takePage(0, 1, reply);
            QCOMPARE(lists.count(), cards);
        }
    }

    // The first two sizes are fixed limits that the window leaves room for, while the third, 450,
    // is nine tenths of a 500 window. The column count changes exactly at 450: 449 still gives two
    // columns, 450 gives four.
    void sizes()
    {
        QCOMPARE(ProgramActionEditor::dialogSize(4, QSizeF(1000, 1200)), QSizeF(500, 800));
        QCOMPARE(ProgramActionEditor::dialogSize(5, QSizeF(1000, 1000)), QSizeF(300, 200));
        QCOMPARE(ProgramActionEditor::dialogSize(7, QSizeF(500, 500)), QSizeF(450, 450));
        QCOMPARE(ProgramActionEditor::remoteColumns(449), 2);
        QCOMPARE(ProgramActionEditor::remoteColumns(450), 4);
    }
};

QTEST_MAIN(TestProgramActionViews)
#include "tst_program_action_views.moc"
