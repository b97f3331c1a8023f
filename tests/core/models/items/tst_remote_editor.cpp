// Editing a remote (rows, layouts, alignment, keys filled from a code-database
// frame, the checks before storing), copying remotes between transmitters
// and the radio presets. Edits work on a copy: an abandoned edit never
// reaches the library or the server.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "models/building.h"
#include "models/building_remotes.h"
#include "models/items/universal_remote/remotes/remote_copy.h"
#include "models/items/universal_remote/remotes/remote_editor.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/region.h"
#include "services/auth.h"
#include "support/cloud_session.h"
#include "support/kind_fixture.h"

#include <QTest>

#include <optional>

namespace {
using Kinds = std::vector<URLayouts>;

// Malformed text ends the whole run through qFatal, so callers use the result without checking it.
// The call that fills kFrameButtons runs before main, so a typo in that constant stops the program
// before the first test.
Json editorParse(const std::string &text)
{
    std::optional<Json> j = json::parse(text);
    if (!j)
        qFatal("bad test JSON: %s", text.c_str());
    return *j;
}

// Tags and codes of a row: "Power=1,2" per key, "" for a key without code.
QStringList editorKeys(const URRow &row)
{
    // All layouts of the row go into one flat list, in row order and then key order. A single
    // comparison therefore checks order, tags and codes together, but not where one layout ends
    // and the next begins.
    QStringList out;
    for (const URLayout &l : row.layouts)
        for (const URKey &k : l.keys) {
            QStringList code;
            for (int v : k.data)
                code << QString::number(v);
            out << urkey::name(k.tag) + "=" + code.join(",");
        }
    return out;
}

// The entries cover separate cases: a blank after the comma (Power), a code that does not read
// (Volume_Down), two buttons for the same key (Navigate_Up and Up), other names for the page keys
// (Channel_Down and P+), and buttons without a place in the default pad (1 and Mute).
const Json kFrameButtons = editorParse(R"({"msg":"ok","buttons":[
    {"name":"Power","data":"1, 2"},
    {"name":"Volume_Up","data":"3"},
    {"name":"Volume_Down","data":"4, x"},
    {"name":"Navigate_Up","data":"5"},
    {"name":"Up","data":"6"},
    {"name":"OK","data":"7"},
    {"name":"Channel_Down","data":"8"},
    {"name":"P+","data":"9"},
    {"name":"1","data":"11"},
    {"name":"Mute","data":""}]})");

// Each call builds a new URRemote from the stored JSON, so changing the result leaves the library
// alone. The result is empty when the library has no list or no remote with this id; callers that
// dereference it at once rely on the id being there.
std::optional<URRemote> libraryRemote(const Building &b, const QString &id)
{
    for (const Json &r : b.remotes.remotes.value_or(std::vector<Json>()))
        if (BuildingRemotes::remoteId(r) == id)
            return URRemote::fromJson(r);
    return std::nullopt;
}

// qWaitFor keeps the event loop running, which the replies need in order to arrive. The test is
// "at least", so a version that has moved further still passes; after 10 seconds the result is
// false.
bool waitForVersion(BuildingRemotes &library, qint64 version)
{
    return QTest::qWaitFor([&] { return library.version >= version; }, 10000);
}

// The library the tests start from, uploaded to the emulator: a coded TV
// remote on the infrared transmitter 124 and a raw gate remote on the radio
// transmitter 122.
bool seedEditorLibrary(BuildingRemotes &library)
{
    URRemote tv = URRemote::create(1, 124, "Living TV", 0);
    // Fixed ids replace the generated ones, so that the tests can look both remotes up by a
    // literal.
    tv.id = "3100001";
    tv.bits = 32;
    tv.header = {9000, 4500};
    URLayout power = URLayout::fromType(URLayouts::Power);
    // Power is the only key in the seeded library that gets a code. The copy test compares these
    // four numbers, while the other keys stay unlearned.
    power.keys[0].data = {32, 223, 16, 239};
    tv.rows.push_back(URRow{RowAlign::spaceBetween, {power, URLayout::fromType(URLayouts::Mute)}});
    tv.rows.push_back(URRow{RowAlign::center, {URLayout::fromType(URLayouts::Volume)}});
    URRemote gate = URRemote::create(1, 122, "Garage gate", 0);
    gate.id = "3100002";
    gate.type = RemoteType::RF;
    gate.isRaw = true;
    gate.rows.push_back(URRow{RowAlign::center, {URLayout::fromType(URLayouts::OpenCloseWithPause)}});
    // Over the server's version (which may hold the demo library), so that
    // the upload is not refused as stale.
    bool synced = false;
    // The callback's argument is ignored: it only matters that the check has ended, since the
    // version read next is the base for the upload.
    library.checkRemotesVersion([&](bool) { synced = true; });
    if (!QTest::qWaitFor([&] { return synced; }, 10000))
        return false;
    const qint64 before = library.version;
    // The TV goes straight into the list and only the gate is saved, so one upload carries both
    // remotes. The upload count at the end of copying() relies on this being a single request.
    library.remotes = std::vector<Json>{tv.toJson()};
    int uploaded = 0;
    // A success adds 1 and a failure 100, so the wait ends on either, and the comparison with 1
    // then accepts only a single success: one failure gives 100.
    library.saveRemote(gate.toJson(), [&](bool ok) { uploaded += ok ? 1 : 100; });
    return QTest::qWaitFor([&] { return uploaded > 0; }, 10000) && uploaded == 1
        && waitForVersion(library, before + 1);
}

// Signs in to the emulated cloud and seeds building 1's library as above;
// null (the emulator's complaint printed) when a step fails.
std::shared_ptr<Building> editorBuilding(CloudSession &cloud)
{
    if (!cloud.start()) {
        qWarning("%s", qPrintable(cloud.emulator.errorString()));
        return nullptr;
    }
    // Building 1 is asked for only after a successful sign-in. A null result stops the next line
    // before it touches the library.
    std::shared_ptr<Building> b = cloud.signIn() ? CloudSession::building(1) : nullptr;
    return b && seedEditorLibrary(b->remotes) ? b : nullptr;
}
} // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. There is no shared state and no init(): each test builds its own remotes. Only
// fetchSaveAndAbandon() and copying() start the emulated cloud; the others need no server.
class TestRemoteEditor : public QObject
{
    Q_OBJECT
private slots:
    void alignToggles_data();
    void alignToggles();
    void offeredLayouts_data();
    void offeredLayouts();
    void buttonCodes_data();
    void buttonCodes();
    void framePad_data();
    void framePad();
    void editing_data();
    void editing();
    void regionOnOpening();
    void presets_data();
    void presets();
    void fetchSaveAndAbandon();
    void copying();
};

void TestRemoteEditor::alignToggles_data()
{
    QTest::addColumn<int>("align");
    // The toggle is the button's index from 0 to 3, and -1 stands for an alignment that no button
    // shows.
    QTest::addColumn<int>("toggle");
    QTest::newRow("start") << int(RowAlign::start) << 0;
    QTest::newRow("center") << int(RowAlign::center) << 1;
    QTest::newRow("spaceBetween") << int(RowAlign::spaceBetween) << 2;
    QTest::newRow("end") << int(RowAlign::end) << 3;
    QTest::newRow("spaceAround has no toggle") << int(RowAlign::spaceAround) << -1;
    QTest::newRow("spaceEvenly has no toggle") << int(RowAlign::spaceEvenly) << -1;
}

void TestRemoteEditor::alignToggles()
{
    QFETCH(int, align);
    QFETCH(int, toggle);
    QCOMPARE(remoteedit::toggleOf(RowAlign(align)), toggle);
    // With toggle -1 the comparison i == toggle is false for each index, so the same loop also
    // proves that no button is lit for spaceAround and spaceEvenly.
    const auto selected = remoteedit::toggleSelection(RowAlign(align));
    for (int i = 0; i < remoteedit::kAlignToggles; ++i)
        QCOMPARE(selected[std::size_t(i)], i == toggle);
    if (toggle >= 0) {
        QCOMPARE(remoteedit::alignOfToggle(toggle), std::optional<RowAlign>(RowAlign(align)));
        // Pressing the selected toggle again keeps the alignment.
        RemoteEditor e(URRemote::create(7, 30), nullptr);
        e.remote.rows.push_back(URRow{RowAlign(align), {}});
        // The call must report success even though the alignment does not change; a false here
        // would mean that pressing the lit button is refused.
        QVERIFY(e.setAlignToggle(0, toggle));
        QCOMPARE(int(e.remote.rows[0].align), align);
    }
    // The indexes just outside 0 to 3 give an empty result instead of some default alignment.
    QVERIFY(!remoteedit::alignOfToggle(4));
    QVERIFY(!remoteedit::alignOfToggle(-1));
}

void TestRemoteEditor::offeredLayouts_data()
{
    using K = URLayouts;
    QTest::addColumn<QStringList>("row"); // layouts already in the row
    QTest::addColumn<bool>("radio");
    QTest::addColumn<int>("free");
    QTest::addColumn<Kinds>("offered");
    const Kinds all = url::pickerOrder(false);
    // The radio order is expected to be the exact reverse of the ordinary one, so the expected
    // list is derived from pickerOrder() and follows it when layouts are added.
    Kinds reversed(all.rbegin(), all.rend());
    QTest::newRow("new row: all fifteen") << QStringList{} << false << 12 << all;
    QTest::newRow("radio new row: OnOff first") << QStringList{} << true << 12 << reversed;
    // A row has 12 columns and Power takes 2, which leaves 10. Layouts that need more than the
    // free columns drop out, and the rest keep the picker's order.
    QTest::newRow("after Power: up to 10")
        << QStringList{"Power"} << false << 10
        << Kinds{K::Power, K::Input, K::Volume, K::Page, K::Navigator, K::Keypad, K::Mute};
    // Navigator and Volume take 9 of the 12 columns. Compared with the row above, Navigator and
    // Keypad are gone from the offer because they do not fit in 3.
    QTest::newRow("after Navigator and Volume: 3")
        << QStringList{"Navigator", "Volume"} << false << 3 << Kinds{K::Power, K::Input, K::Volume, K::Page, K::Mute};
    QTest::newRow("1 free: none") << QStringList{"Power", "Power", "Volume", "Volume", "Mute"} << false << 0 << Kinds{};
    QTest::newRow("full row: none") << QStringList{"KeypadFour"} << false << 0 << Kinds{};
    // KeypadFour alone fills the row, so OnOff takes it past 12. The free width must then be 0 and
    // not a negative number.
    QTest::newRow("overfull row: none") << QStringList{"KeypadFour", "OnOff"} << true << 0 << Kinds{};
}

void TestRemoteEditor::offeredLayouts()
{
    QFETCH(QStringList, row);
    QFETCH(bool, radio);
    QFETCH(int, free);
    QFETCH(Kinds, offered);
    URRow r;
    for (const QString &t : row)
        r.layouts.push_back(URLayout::fromType(url::kindOf(t)));
    // The free width is checked first, so the expected value can be handed to offeredLayouts() on
    // the next line in place of the computed one.
    QCOMPARE(remoteedit::freeFlex(r), free);
    QCOMPARE(remoteedit::offeredLayouts(free, radio), offered);
    // One free column offers nothing either.
    QVERIFY(remoteedit::offeredLayouts(1, radio).empty());
}

void TestRemoteEditor::buttonCodes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<std::vector<int>>("code");
    QTest::newRow("list") << R"({"name":"Power","data":"12, 34,56"})" << true << std::vector<int>{12, 34, 56};
    // Empty text is a readable code without numbers, which differs from text that cannot be read.
    // The first gives an empty list, the second no list at all.
    QTest::newRow("empty text") << R"({"name":"Power","data":""})" << true << std::vector<int>{};
    QTest::newRow("letters") << R"({"name":"Power","data":"1, x"})" << false << std::vector<int>{};
    QTest::newRow("fraction") << R"({"name":"Power","data":"1.5"})" << false << std::vector<int>{};
    // 4294967296 is 2 to the power of 32. It must be refused as a whole, since cutting it to 32
    // bits would turn it into a valid looking 0.
    QTest::newRow("beyond int") << R"({"name":"Power","data":"4294967296"})" << false << std::vector<int>{};
    // The brackets in the text would close one array and open another if the text were simply
    // placed between brackets, so text like this must not pass as a list of numbers.
    QTest::newRow("nested array") << R"({"name":"Power","data":"1], [2"})" << false << std::vector<int>{};
    QTest::newRow("number not text") << R"({"name":"Power","data":5})" << false << std::vector<int>{};
    QTest::newRow("no data") << R"({"name":"Power"})" << false << std::vector<int>{};
}

void TestRemoteEditor::buttonCodes()
{
    QFETCH(QString, button);
    QFETCH(bool, readable);
    QFETCH(std::vector<int>, code);
    const std::optional<std::vector<int>> got = remoteedit::buttonCode(editorParse(button.toStdString()));
    QCOMPARE(bool(got), readable);
    // The code is compared only for readable rows, because dereferencing an empty optional is
    // undefined.
    if (readable)
        QCOMPARE(*got, code);
}

void TestRemoteEditor::framePad_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("rows");
    // The shared frame goes out as text and is parsed again in framePad(), so this row takes the
    // same path as the literal replies.
    QTest::newRow("ok, no rows: default pad") << QString::fromStdString(json::dump(kFrameButtons)) << false << true << 2;
    QTest::newRow("ok, rows kept") << QString::fromStdString(json::dump(kFrameButtons)) << true << true << 1;
    QTest::newRow("not ok: still loading") << R"({"msg":"error","buttons":[]})" << false << false << 0;
    QTest::newRow("no msg: still loading") << R"({"buttons":[]})" << false << false << 0;
    QTest::newRow("not a record") << R"([1])" << false << false << 0;
}

void TestRemoteEditor::framePad()
{
    QFETCH(QString, reply);
    QFETCH(bool, withRows);
    QFETCH(bool, taken);
    QFETCH(int, rows);
    URRemote r = URRemote::create(7, 30, "tv", 1);
    // The frame id is what makes needsButtons() true below, and it does so whether or not the
    // remote already has rows.
    r.frameId = 41;
    if (withRows)
        r.rows.push_back(URRow{RowAlign::end, {URLayout::fromType(URLayouts::Mute)}});
    RemoteEditor e(r, nullptr);
    QVERIFY(e.needsButtons());
    // No request is sent here, so the flag is raised by hand. takeButtons() has to lower it for an
    // accepted reply and leave it up for a refused one.
    e.loading = true;
    QCOMPARE(e.takeButtons(editorParse(reply.toStdString())), taken);
    QCOMPARE(e.loading, !taken);
    QCOMPARE(int(e.remote.rows.size()), rows);
    if (!taken)
        return;
    if (!withRows) {
        QCOMPARE(e.remote.rows[0].align, RowAlign::start);
        QCOMPARE(editorKeys(e.remote.rows[0]), QStringList{"Power=1,2"});
        // The second row of the default pad holds volume, navigator and page keys. PageUp gets its
        // 9 from "P+" and PageDown its 8 from "Channel_Down", so a key can be filled from more
        // than one button name.
        QCOMPARE(e.remote.rows[1].align, RowAlign::center);
        // Volume down's code does not read: that key stays empty, the rest
        // fill from the first button that names them ("Navigate_Up" before "Up").
        QCOMPARE(editorKeys(e.remote.rows[1]),
                 (QStringList{"VolumeUp=3", "VolumeDown=", "Up=5", "Down=", "Left=", "Right=", "OK=7",
                              "PageUp=9", "PageDown=8"}));
        // Four direction and volume keys are still without a code, so the filled pad is not Ready
        // yet.
        QCOMPARE(e.check(), EditorCheck::MissingCodes);
    } else {
        // The stored rows are kept as they were; a layout added now is filled.
        QCOMPARE(editorKeys(e.remote.rows[0]), QStringList{"Mute="});
        // The editor has to keep the frame's buttons after the reply is taken: Power is added
        // later and still receives 1,2.
        QVERIFY(e.addLayout(0, URLayout::fromType(URLayouts::Power)));
        QCOMPARE(editorKeys(e.remote.rows[0]), (QStringList{"Mute=", "Power=1,2"}));
    }
}

void TestRemoteEditor::editing_data()
{
    // Steps: "row:Kind" adds a new row, "add:N:Kind" adds to row N, "del:N"
    // deletes row N, "drop:N:M" removes layout M of row N, "learn" gives every
    // key a code.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("check");
    // An empty list means no rows, while a list holding 0 means one row without layouts. The two
    // cases lead to different results from check().
    QTest::addColumn<QList<int>>("layoutsPerRow");
    QTest::newRow("no rows: warning") << QStringList{} << int(EditorCheck::NeedsLayer) << QList<int>{};
    QTest::newRow("unlearned key: ask") << QStringList{"row:Power"} << int(EditorCheck::MissingCodes) << QList<int>{1};
    QTest::newRow("all learned") << QStringList{"row:Power", "add:0:Volume", "learn"} << int(EditorCheck::Ready)
                                 << QList<int>{2};
    // After the first drop Mute moves from index 1 to 0, so the same step removes it too. The row
    // that remains has no key lacking a code, hence Ready although nothing was learned.
    QTest::newRow("every layout removed: empty row stays")
        << QStringList{"row:Power", "add:0:Mute", "drop:0:0", "drop:0:0"} << int(EditorCheck::Ready) << QList<int>{0};
    QTest::newRow("last row deleted: warning")
        << QStringList{"row:Power", "learn", "del:0"} << int(EditorCheck::NeedsLayer) << QList<int>{};
    // The step add:0 comes after the second row exists and must still reach the first one, which
    // gives 2 layouts and then 1.
    QTest::newRow("rows in order")
        << QStringList{"row:Power", "row:Keypad", "add:0:Input", "learn"} << int(EditorCheck::Ready) << QList<int>{2, 1};
    // Row 5 is beyond the place where a new row would go, so the add is dropped and no row
    // appears. The single learned Power key is all that check() sees.
    QTest::newRow("bad indexes change nothing")
        << QStringList{"row:Power", "add:5:Mute", "del:3", "drop:0:4", "learn"} << int(EditorCheck::Ready)
        << QList<int>{1};
}

void TestRemoteEditor::editing()
{
    QFETCH(QStringList, steps);
    QFETCH(int, check);
    QFETCH(QList<int>, layoutsPerRow);
    RemoteEditor e(URRemote::create(7, 30, "tv", 1), nullptr);
    for (const QString &s : steps) {
        const QStringList p = s.split(':');
        if (p[0] == "row") {
            // A new row is asked for by the index one past the last. freeFlex() answers 12 for
            // that index, and addLayout() appends a centred row holding the layout.
            const int before = int(e.remote.rows.size());
            QCOMPARE(e.freeFlex(before), 12);
            QVERIFY(e.addLayout(before, URLayout::fromType(url::kindOf(p[1]))));
            QCOMPARE(e.remote.rows.back().align, RowAlign::center);
        } else if (p[0] == "add") {
            // The result is not checked, because some tables pass a bad index on purpose; the
            // layout counts at the end show whether anything changed.
            e.addLayout(p[1].toInt(), URLayout::fromType(url::kindOf(p[2])));
        } else if (p[0] == "del") {
            e.removeRow(p[1].toInt());
        } else if (p[0] == "drop") {
            e.removeLayout(p[1].toInt(), p[2].toInt());
        } else if (p[0] == "learn") {
            // One number is enough for a key to count as learned.
            e.remote.forEachKey([](URKey &k) { k.data = {1}; });
        }
    }
    QCOMPARE(int(e.check()), check);
    QList<int> got;
    for (const URRow &row : e.remote.rows)
        got << int(row.layouts.size());
    QCOMPARE(got, layoutsPerRow);
}

void TestRemoteEditor::regionOnOpening()
{
    KindFixture f(7);
    auto hall = std::make_shared<Region>();
    hall->id = 1;
    hall->name = "Hall";
    auto bedroom = std::make_shared<Region>();
    bedroom->id = 2;
    bedroom->name = "Bedroom";
    f.building->regions = {hall, bedroom};
    // The transmitter stands in region 2 while its building also has region 1, so the checks below
    // can tell a kept region from one taken over from the transmitter.
    auto &t = f.add<UniversalRemote>(ItemTypes::UniversalIRRemote, 30, 1, std::nullopt, QString(), 2);
    // A region of the building is kept; a region that is gone becomes the transmitter's.
    QCOMPARE(RemoteEditor(URRemote::create(7, 30, "tv", 1), &t).remote.regionId, 1);
    QCOMPARE(RemoteEditor(URRemote::create(7, 30, "tv", 99), &t).remote.regionId, 2);
    // Without a transmitter there is no region to fall back on, so even the unknown 99 stays as it
    // was.
    QCOMPARE(RemoteEditor(URRemote::create(7, 30, "tv", 99), nullptr).remote.regionId, 99);
    // The radio template: the transmitter's region, deep learning, the radio icon.
    const URRemote tmpl = remotecopy::radioTemplate(*f.building, t, "New remote");
    QCOMPARE(tmpl.regionId, 2);
    QCOMPARE(tmpl.itemId, 30);
    QCOMPARE(tmpl.buildingId, 7);
    QCOMPARE(tmpl.type, RemoteType::RF);
    QVERIFY(tmpl.deepLearn);
    QCOMPARE(tmpl.viewType, urremote::kRadioRemoteView);
}

void TestRemoteEditor::presets_data()
{
    QTest::addColumn<QString>("language");
    // The names are listed in the order makePresets() returns them; presets() matches them by
    // index with its own lists of views and keys.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("en") << "en"
                        << QStringList{"parking door", "vertical curtain", "horizontal curtain", "chandelier"};
    QTest::newRow("fa") << "fa" << QStringList{"درب پارکینگ", "پرده عمودی", "پرده افقی", "لوستر"};
    QTest::newRow("ar follows English")
        << "ar" << QStringList{"parking door", "vertical curtain", "horizontal curtain", "chandelier"};
}

void TestRemoteEditor::presets()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    // The start value is fa, so the English and Arabic rows fail if fromCode() returns true
    // without writing the language.
    Language lang = Language::fa;
    QVERIFY(AppLocalizations::fromCode(language, &lang));
    URRemote tmpl = URRemote::create(7, 30, "New remote", 4);
    tmpl.type = RemoteType::RF;
    tmpl.deepLearn = true;
    tmpl.isRaw = true;
    const std::vector<URRemote> presets = remotecopy::makePresets(tmpl, lang);
    QCOMPARE(int(presets.size()), 4);
    // Index i links the name, the view and the keys of one preset. Index 2, for example, is the
    // horizontal curtain with view 17 and the keys Left, Pause and Right.
    const QList<int> views{16, 18, 17, 12};
    const QList<QStringList> keys{{"Up=", "Pause=", "Down="}, {"Up=", "Pause=", "Down="},
                                  {"Left=", "Pause=", "Right="}, {"On=", "Off="}};
    for (int i = 0; i < 4; ++i) {
        const URRemote &p = presets[std::size_t(i)];
        QCOMPARE(p.name, names[i]);
        QCOMPARE(p.viewType, views[i]);
        // Each preset needs an id of its own; sharing the template's id would make them the same
        // remote to a lookup by id. Region, transmitter, type and the two flags below are carried
        // over.
        QVERIFY(p.id != tmpl.id);
        QCOMPARE(p.regionId, 4);
        QCOMPARE(p.itemId, 30);
        QCOMPARE(p.type, RemoteType::RF);
        QVERIFY(p.deepLearn);
        QVERIFY(p.isRaw);
        QCOMPARE(int(p.rows.size()), 1);
        QCOMPARE(p.rows[0].align, RowAlign::center);
        QCOMPARE(editorKeys(p.rows[0]), keys[i]);
    }
    // The third column starts at exactly 500, so the pair 499 and 500 pins both sides of the
    // limit.
    QCOMPARE(remotecopy::presetColumns(499), 2);
    QCOMPARE(remotecopy::presetColumns(500), 3);
}

void TestRemoteEditor::fetchSaveAndAbandon()
{
    // Declared first and so destroyed last: the building and the editors in this test are gone
    // before the session and emulator they use.
    CloudSession cloud;
    const std::shared_ptr<Building> b = editorBuilding(cloud);
    QVERIFY(b);
    BuildingRemotes &library = b->remotes;
    const qint64 start = library.version;
    std::optional<URRemote> tv = libraryRemote(*b, "3100001");
    QVERIFY(tv);
    // Taken before any edit, this JSON is the reference for both the local library and the
    // server's copy at the end.
    const Json storedTv = tv->toJson();

    // An abandoned edit: renamed, a row gone, a region changed, then dropped.
    {
        // The editor starts from the parsed remote and leaves this block without done(), the call
        // that would store its changes.
        RemoteEditor abandoned(*tv, nullptr);
        abandoned.remote.name = "changed";
        abandoned.remote.regionId = 9999;
        abandoned.removeRow(0);
        abandoned.addLayout(0, URLayout::fromType(URLayouts::Mute));
    }
    QCOMPARE(libraryRemote(*b, "3100001")->toJson(), storedTv);

    // A code-database remote fetches its frame's buttons and gets the default pad.
    QVERIFY(cloud.emulator.override("/api/remotes/getButtons", 200, kFrameButtons));
    // The name is left empty on purpose, because the stored name is compared with an empty string
    // at the end.
    URRemote fresh = URRemote::create(1, 124, "", 0);
    fresh.frameId = 41;
    RemoteEditor added(fresh, nullptr);
    // Two flags are needed: taken is false both before a reply and after a refused one, so only
    // answered tells that the callback has run.
    bool taken = false, answered = false;
    added.fetchButtons(cloud.session(), [&](bool t) { taken = t; answered = true; });
    // The flag must be up as soon as the call returns, before the event loop has had a chance to
    // deliver the reply.
    QVERIFY(added.loading);
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 10000));
    QVERIFY(taken);
    QVERIFY(!added.loading);
    const std::optional<Json> asked = cloud.lastRequest("/api/remotes/getButtons");
    QVERIFY(asked);
    // The emulator records each query value as an array of strings, so frame 41 is compared as a
    // one-element array of text.
    QCOMPARE((*asked)["query"]["frame_id"], Json::array({"41"}));
    QCOMPARE(int(added.remote.rows.size()), 2);

    // A reply that is not "ok" keeps the editor loading.
    QVERIFY(cloud.emulator.override("/api/remotes/getButtons", 200, Json{{"msg", "no"}}));
    RemoteEditor stuck(fresh, nullptr);
    // Without this reset the wait below would end at once on the first editor's answer.
    answered = false;
    stuck.fetchButtons(cloud.session(), [&](bool t) { taken = t; answered = true; });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 10000));
    QVERIFY(!taken);
    QVERIFY(stuck.loading);
    QVERIFY(stuck.remote.rows.empty());

    // An editor gone before its reply hears nothing of it.
    bool late = false;
    // Held by pointer, so that the editor can be destroyed while its request is still under way.
    auto gone = std::make_unique<RemoteEditor>(fresh, nullptr);
    gone->fetchButtons(cloud.session(), [&](bool) { late = true; });
    gone.reset();
    // A second request on the same session serves as a time mark: once it is answered, the earlier
    // one has had its chance to call back. Its reply is still the refused one, so only its arrival
    // counts.
    RemoteEditor after(fresh, nullptr);
    answered = false;
    after.fetchButtons(cloud.session(), [&](bool) { answered = true; });
    QVERIFY(QTest::qWaitFor([&] { return answered; }, 10000));
    QVERIFY(!late);

    // Done stores the empty name as it is; the upload carries the new remote
    // and the TV as stored, not as abandoned.
    added.done(library);
    QVERIFY(waitForVersion(library, start + 1));
    // This second Building shares the id and the account but not the library in memory, so the
    // comparisons below see what the server holds.
    Building reader(QString(), 1); // a client that has not read the library yet
    reader.setAccount(b->account());
    BuildingRemotes &server = reader.remotes;
    // Version 0 is older than the server's, which makes the check fetch the remotes.
    server.version = 0;
    bool synced = false;
    server.checkRemotesVersion([&](bool) { synced = true; });
    QVERIFY(QTest::qWaitFor([&] { return synced; }, 10000));
    QVERIFY(server.remotes);
    // The comparisons in the loop run only for remotes that are found, so the flags make a missing
    // remote fail the test.
    bool sawTv = false, sawAdded = false;
    for (const Json &r : *server.remotes) {
        if (BuildingRemotes::remoteId(r) == "3100001") {
            sawTv = true;
            QCOMPARE(r, storedTv);
        }
        if (BuildingRemotes::remoteId(r) == added.remote.id) {
            sawAdded = true;
            QCOMPARE(r["name"], Json(""));
            // These are the two rows of the default pad that the accepted reply filled in.
            QCOMPARE(r["rows"].size(), std::size_t(2));
        }
    }
    QVERIFY(sawTv);
    QVERIFY(sawAdded);
}

void TestRemoteEditor::copying()
{
    CloudSession cloud;
    const std::shared_ptr<Building> b = editorBuilding(cloud);
    QVERIFY(b);
    BuildingRemotes &library = b->remotes;
    const qint64 start = library.version;
    // The casts give null when the building has no such item or it is of another kind, and the
    // check below stops the test before either is used.
    auto ir = std::dynamic_pointer_cast<UniversalRemote>(b->findItem(124));
    auto rf = std::dynamic_pointer_cast<UniversalRemote>(b->findItem(122));
    QVERIFY(ir && rf);

    // Each path offers only its own type.
    const auto irList = remotecopy::candidates(*library.remotes, RemoteType::IR);
    const auto rfList = remotecopy::candidates(*library.remotes, RemoteType::RF);
    QCOMPARE(int(irList.size()), 1);
    QCOMPARE(irList[0].id, QStringLiteral("3100001"));
    QCOMPARE(int(rfList.size()), 1);
    QCOMPARE(rfList[0].id, QStringLiteral("3100002"));
    QVERIFY(remotecopy::candidates({}, RemoteType::IR).empty());

    // A source whose transmitter exists stays; the copy has a new id, the
    // same key ids and codes, and the target's region and id.
    const URRemote tv = *libraryRemote(*b, "3100001");
    const std::size_t count = library.remotes->size();
    // The source is the infrared TV on 124 and the target the radio transmitter 122, so the
    // transmitter's id and region can only have come from the target.
    std::optional<URRemote> copy = remotecopy::copyRemote(*b, *rf, tv, "bedroom tv");
    QVERIFY(copy);
    QVERIFY(copy->id != tv.id);
    QCOMPARE(copy->name, QStringLiteral("bedroom tv"));
    QCOMPARE(copy->itemId, 122);
    QCOMPARE(copy->regionId, rf->region_id);
    QCOMPARE(library.remotes->size(), count + 1);
    QCOMPARE(libraryRemote(*b, "3100001")->toJson(), tv.toJson());
    // Read back from the library, so the key ids and codes are checked in what was stored and not
    // just in the returned copy.
    const URRemote stored = *libraryRemote(*b, copy->id);
    QCOMPARE(stored.rows[0].layouts[0].keys[0].id, tv.rows[0].layouts[0].keys[0].id);
    QCOMPARE(stored.rows[0].layouts[0].keys[0].data, tv.rows[0].layouts[0].keys[0].data);
    QCOMPARE(stored.bits, tv.bits);
    // Each successful copy raises the version by one. Waiting after each keeps the uploads apart,
    // which the final count relies on.
    QVERIFY(waitForVersion(library, start + 1));

    // An unlearned copy settles its format again with its first key.
    URRemote blank = URRemote::create(1, 124, "blank", 0);
    blank.rows.push_back(URRow{RowAlign::center, {URLayout::fromType(URLayouts::Power)}});
    blank.formatFixed = true;
    std::optional<URRemote> blankCopy = remotecopy::copyRemote(*b, *ir, blank, "");
    QVERIFY(blankCopy);
    QVERIFY(!blankCopy->formatFixed);
    QVERIFY(waitForVersion(library, start + 2));

    // A source whose transmitter is gone is moved.
    URRemote orphan = tv;
    orphan.id = "4100001";
    // The building has no item 999. The changed id keeps this remote apart from the TV it was made
    // from, which stays in the library.
    orphan.itemId = 999;
    // Pushed directly into the list, so this step makes no upload of its own and the count at the
    // end stays right.
    library.remotes->push_back(orphan.toJson());
    const std::size_t withOrphan = library.remotes->size();
    std::optional<URRemote> moved = remotecopy::copyRemote(*b, *ir, orphan, "moved");
    QVERIFY(moved);
    // One remote is added and the orphan removed, so the size is the same as before the move.
    QCOMPARE(library.remotes->size(), withOrphan);
    QVERIFY(!libraryRemote(*b, "4100001"));
    QCOMPARE(libraryRemote(*b, moved->id)->itemId, 124);
    QVERIFY(waitForVersion(library, start + 3));

    // A target without a region in the building: nothing is made or stored.
    const int region = ir->region_id;
    // The id matches no region of the building. It is put back after the call, so that the change
    // does not outlast this check.
    ir->region_id = 987654;
    const std::size_t before = library.remotes->size();
    QVERIFY(!remotecopy::copyRemote(*b, *ir, tv, "x"));
    ir->region_id = region;
    QCOMPARE(library.remotes->size(), before);
    // One upload comes from the seeding and three from the successful copies. The refused copy
    // must not add a fifth.
    QCOMPARE(cloud.requestCount("/api/remotes/uploadRemotes"), 4);
}

// Builds a main() with a QCoreApplication, which gives the waits an event loop without needing a
// display.
QTEST_GUILESS_MAIN(TestRemoteEditor)
#include "tst_remote_editor.moc"
