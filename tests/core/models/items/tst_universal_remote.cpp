// The remote library records (reading rules, key order, layouts, the
// twelve-column row rule, key tags), learning a key, and the transmitter:
// what a key press sends, the queue of stored codes, store requests, progress
// with injected time and learned codes assembled from chunks.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "models/items/universal_remote/remotes/ir/ur_key_learning.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/items/universal_remote/universal_remote.h"
#include "services/session.h"
#include "support/caught_files.h"
#include "support/emulated_home.h"
#include "support/fake_clock.h"
#include "support/kind_fixture.h"
#include "support/steered_clock.h"

#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include "support/test_session.h"

namespace {
// Bad test text ends the whole run through qFatal instead of throwing, so a typo in a literal
// can't pass for a record the reader rejected.
Json parse(const std::string &text)
{
    std::optional<Json> j = json::parse(text);
    if (!j)
        qFatal("bad test JSON: %s", text.c_str());
    return *j;
}

// A complete stored remote record; `patch` is merged over it (null erases).
Json remoteRecord(const std::string &patch = "{}")
{
    // The base holds no learned data, no frameId and no air conditioner codes, so a remote read
    // from it unpatched has formatFixed false. Rows that expect a fixed format owe it to their
    // patch alone.
    Json r = parse(R"({"id":"1234567","itemId":5,"viewType":1,"typeName":"","brand":"","brandId":0,
        "frameId":0,"frameName":"","name":"tv","regionId":2,"buildingId":7,"freq":38000,"version":0,
        "learn":false,"loaded":false,"bits":0,"hasFooter":false,"header":[],"one":[],"zero":[],"footer":[],
        "type":"IR","ac":false,"isRaw":false,"deepLearn":false,"acButtons":[],
        "code":{"power":[],"temp":[],"buttons":[],"mode":0,"fan":0},
        "rows":[{"align":"center","layouts":[{"id":"11","type":"Power","keys":[
            {"id":2000001,"layId":0,"v":0,"tag":"Power","data":[]}],"flex":2,"buttonText":""}]}]})");
    Json p = parse(patch);
    // The merge goes one level deep: a patched "rows" or "code" replaces the whole value, so a
    // patch must spell out nested records in full. A null in the patch is stored as null; it is
    // the text "<erase>" that removes a key, which lets the tables test absent and null
    // separately.
    for (auto it = p.begin(); it != p.end(); ++it) {
        if (it.value().is_string() && it.value() == "<erase>")
            r.erase(it.key());
        else
            r[it.key()] = it.value();
    }
    return r;
}

// The keys come back in iteration order, so comparing the result with a list checks the written
// order as well as the set of keys.
std::vector<std::string> keysOf(const Json &j)
{
    std::vector<std::string> k;
    for (auto it = j.begin(); it != j.end(); ++it)
        k.push_back(it.key());
    return k;
}


// A whole number of an emulator log line; -1 when absent or of another type.
long long logInt(const Json &line, const char *key)
{
    // A missing field gives -1 instead of an exception, so a log line of another event simply
    // fails to match. The numbers looked for in these tests are positive, which keeps -1 free as
    // the marker.
    const auto it = line.find(key);
    return it != line.end() && it->is_number_integer() ? it->get<long long>() : -1;
}
// Absent and non-text fields both give an empty string, which equals none of the event, action or
// variant names the tests compare with.
std::string logText(const Json &line, const char *key)
{
    const auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after every table
// row, and pairs a slot with the one named after it plus _data. Helpers therefore belong in the
// plain private section; as slots without parameters they would be run as tests.
class TestUniversalRemote : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reading_data();
    void reading();
    void writingOrder();
    void ids();
    void layoutKinds_data();
    void layoutKinds();
    void layoutRecords();
    void layoutId_data();
    void layoutId();
    void twelveColumns_data();
    void twelveColumns();
    void keyTags_data();
    void keyTags();
    void namesAndIcons();
    void singleRowRemote();
    void learning_data();
    void learning();
    void sending_data();
    void sending();
    void queueAndStoreRequests();
    void progress();
    void captureChunks();
    void learnMode();
    void netDevicesAskedLocally();
    void emulatorRoundTrip();

private:
    // Optional so that init() can build a new fixture for each row and emulatorRoundTrip() can
    // drop it before bringing in its own home.
    std::optional<KindFixture> m_f;
    std::unique_ptr<Session> m_session; // its clock holds the progress steps
    std::vector<CaughtFiles::File> m_files; // the raw code files, each done at once
    // The fixture must exist and hold item 30, which init() adds. The cast to a reference throws
    // std::bad_cast if that item is of another kind.
    UniversalRemote &transmitter() { return dynamic_cast<UniversalRemote &>(*m_f->building->findItem(30)); }
    // Runs the delayed work armed with this delay (not what it arms).
    void runTimers(int delayMs)
    {
        // init() installs a FakeClock, while emulatorRoundTrip() replaces the session with one on
        // a SteeredClock. Trying the first type and falling back to the other lets both kinds of
        // test step time with the same call.
        if (auto *fake = dynamic_cast<FakeClock *>(&m_session->clock()))
            fake->runDue(delayMs);
        else
            SteeredClock::of(*m_session).runDue(delayMs);
    }
};

void TestUniversalRemote::init()
{
    // The session comes before the fixture, and cleanup() takes them down in the opposite order,
    // so the items are gone before the clock their delayed work was armed on.
    m_session = std::make_unique<TestSession>(std::make_unique<FakeClock>());
    m_f.emplace(7);
    m_f->addItem(ItemTypes::UniversalIRRemote, 30, 1);
    // CaughtFiles writes through a pointer into this member, so files from an earlier row would
    // still be counted unless the list is emptied here.
    m_files.clear();
    m_session->setBoardFiles(std::make_unique<CaughtFiles>(&m_files));
}

void TestUniversalRemote::cleanup()
{
    // The fixture goes first because its items still belong to the session while they are being
    // destroyed.
    m_f.reset();
    m_session.reset();
}

void TestUniversalRemote::reading_data()
{
    QTest::addColumn<QString>("patch");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("written"); // a key of the written record: "key=value JSON"
    QTest::addColumn<bool>("formatFixed");

    QTest::newRow("complete") << "{}" << true << R"(type="IR")" << false;
    QTest::newRow("no type reads IR") << R"({"type":"<erase>"})" << true << R"(type="IR")" << false;
    QTest::newRow("null type reads IR") << R"({"type":null})" << true << R"(type="IR")" << false;
    QTest::newRow("RF stays RF") << R"({"type":"RF"})" << true << R"(type="RF")" << false;
    // An absent or null type falls back to IR, but a text that names no known type is an error and
    // is not replaced by the default.
    QTest::newRow("unknown type fails") << R"({"type":"IR2"})" << false << "" << false;
    // The remote's id is accepted as a number or as text and is written as text from then on. The
    // itemId below gets no such conversion: the text "5" is refused.
    QTest::newRow("numeric id reads as text") << R"({"id":7654321})" << true << R"(id="7654321")" << false;
    QTest::newRow("absent id reads empty") << R"({"id":"<erase>"})" << true << R"(id="")" << false;
    QTest::newRow("null code: no code") << R"({"code":null})" << true << "code=null" << false;
    QTest::newRow("null bits reads 0") << R"({"bits":null})" << true << "bits=0" << false;
    QTest::newRow("null lists read empty") << R"({"header":null,"rows":null})" << true << "rows=[]" << false;
    QTest::newRow("null flags read false") << R"({"isRaw":null,"deepLearn":null,"ac":null})" << true << "ac=false" << false;
    QTest::newRow("missing itemId fails") << R"({"itemId":"<erase>"})" << false << "" << false;
    QTest::newRow("text itemId fails") << R"({"itemId":"5"})" << false << "" << false;
    QTest::newRow("missing name fails") << R"({"name":"<erase>"})" << false << "" << false;
    // Flags are not converted from numbers: a 1 where a boolean belongs rejects the whole remote,
    // although null is read as false for the flags in the row above.
    QTest::newRow("int learn fails") << R"({"learn":1})" << false << "" << false;
    QTest::newRow("missing hasFooter fails") << R"({"hasFooter":"<erase>"})" << false << "" << false;
    QTest::newRow("row without align fails")
        << R"({"rows":[{"layouts":[]}]})" << false << "" << false;
    QTest::newRow("row with other align fails")
        << R"({"rows":[{"align":"middle","layouts":[]}]})" << false << "" << false;
    QTest::newRow("row null layouts") << R"({"rows":[{"align":"end","layouts":null}]})" << true
                                      << R"(rows=[{"align":"end","layouts":[]}])" << false;
    // Of a key's fields, id, v and data have defaults (0, 0 and an empty list) and appear in the
    // written record even when they were absent. The next two rows show that layId and a known tag
    // are required.
    QTest::newRow("key without id reads 0")
        << R"({"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"layId":0,"tag":"Mute"}],"flex":2,"buttonText":""}]}]})"
        << true << R"(rows=[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"id":0,"layId":0,"v":0,"tag":"Mute","data":[]}],"flex":2,"buttonText":""}]}])" << false;
    QTest::newRow("key without layId fails")
        << R"({"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"id":3,"tag":"Mute"}],"flex":2,"buttonText":""}]}]})"
        << false << "" << false;
    QTest::newRow("key with other tag fails")
        << R"({"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"id":3,"layId":0,"tag":"Eleven"}],"flex":2,"buttonText":""}]}]})"
        << false << "" << false;
    // "Default" is the type that the fallback layout carries. It can be written, but reading
    // refuses it because it names no layout kind.
    QTest::newRow("layout of no kind fails")
        << R"({"rows":[{"align":"start","layouts":[{"id":"1","type":"Default","keys":[],"flex":2,"buttonText":""}]}]})"
        << false << "" << false;
    QTest::newRow("layout without buttonText fails")
        << R"({"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[],"flex":2}]}]})"
        << false << "" << false;
    // One wrong element rejects the whole remote; the reader neither skips the value nor drops
    // just that key.
    QTest::newRow("key code value not an int fails")
        << R"({"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"id":3,"layId":0,"tag":"Mute","data":[1,"2"]}],"flex":2,"buttonText":""}]}]})"
        << false << "" << false;
    // A remote read back is format-fixed once anything fixed its format.
    QTest::newRow("learned key fixes format")
        << R"({"isRaw":true,"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"id":3,"layId":0,"tag":"Mute","data":[9,8]}],"flex":2,"buttonText":""}]}]})"
        << true << "isRaw=true" << true;
    // A frameId other than 0 is enough by itself: no key of this record holds learned data.
    QTest::newRow("database frame fixes format") << R"({"frameId":12})" << true << "frameId=12" << true;
    // One power code fixes the format. The null neighbours inside "code" read as empty lists and
    // zeros, whereas a null "code" as a whole stays null in the row further up.
    QTest::newRow("ac codes fix format")
        << R"({"code":{"power":[[1,2]],"temp":null,"buttons":null,"mode":null,"fan":null}})" << true
        << R"(code={"power":[[1,2]],"temp":[],"buttons":[],"mode":0,"fan":0})" << true;
    // The data of these buttons is text and is written back exactly as it came, the blank after
    // the comma included.
    QTest::newRow("ac buttons fix format") << R"({"acButtons":[{"name":"Power","data":"1, 2"}]})" << true
                                           << R"(acButtons=[{"name":"Power","data":"1, 2"}])" << true;
    // The button's data is null and reads as an empty list, yet the remote still counts as
    // format-fixed. The absent id, mode, temp and fan are filled with 0, and data is written
    // first.
    QTest::newRow("ac button defaults")
        << R"({"code":{"power":[],"temp":[],"buttons":[{"data":null}],"mode":1,"fan":2}})" << true
        << R"(code={"power":[],"temp":[],"buttons":[{"data":[],"id":0,"mode":0,"temp":0,"fan":0}],"mode":1,"fan":2})" << true;
}

void TestUniversalRemote::reading()
{
    QFETCH(QString, patch);
    QFETCH(bool, ok);
    QFETCH(QString, written);
    QFETCH(bool, formatFixed);
    const Json record = remoteRecord(patch.toStdString());
    // Stays empty if reading throws. Only JsonReadError is caught, so a failure of another type
    // ends the row as an unexpected exception and does not pass as a refusal.
    std::optional<URRemote> r;
    try {
        r = URRemote::fromJson(record);
    } catch (const JsonReadError &) {
    }
    QCOMPARE(r.has_value(), ok);
    if (!ok)
        return;
    QCOMPARE(r->formatFixed, formatFixed);
    const Json out = r->toJson();
    // The expectation is cut at its first '='. For "bits=0" the key is "bits" and the rest, "0",
    // is compared with the dumped value.
    const qsizetype eq = written.indexOf(QLatin1Char('='));
    const std::string key = written.left(eq).toStdString();
    // Comparing dumped text makes the JSON type and the order of nested keys count: the number
    // 7654321 and the text "7654321" would differ here.
    QCOMPARE(QString::fromStdString(json::dump(out[key])), written.mid(eq + 1));
    // Reading what was written gives the same record again.
    QCOMPARE(json::dump(URRemote::fromJson(out).toJson()), json::dump(out));
}

void TestUniversalRemote::writingOrder()
{
    const URRemote r = URRemote::create(7, 30, QStringLiteral("tv"), 2);
    const Json j = r.toJson();
    // The order is part of what is checked. A new field in toJson() has to be added to this list
    // at the place where it is written.
    QCOMPARE(keysOf(j), (std::vector<std::string>{
        "id", "itemId", "viewType", "typeName", "brand", "brandId", "frameId", "frameName", "name",
        "regionId", "buildingId", "freq", "version", "learn", "loaded", "bits", "hasFooter", "header",
        "one", "zero", "footer", "type", "ac", "isRaw", "deepLearn", "acButtons", "code", "rows"}));
    QCOMPARE(json::dump(j["code"]), std::string(R"({"power":[],"temp":[],"buttons":[],"mode":0,"fan":0})"));
    // The item number is the second argument of create(). The viewType is not given, and 1 is its
    // default.
    QCOMPARE(j["viewType"], Json(1));
    QCOMPARE(j["itemId"], Json(30));
    URRow row;
    row.layouts.push_back(URLayout::fromType(URLayouts::Volume));
    QCOMPARE(keysOf(row.toJson()), (std::vector<std::string>{"align", "layouts"}));
    QCOMPARE(keysOf(row.toJson()["layouts"][0]), (std::vector<std::string>{"id", "type", "keys", "flex", "buttonText"}));
    QCOMPARE(keysOf(row.toJson()["layouts"][0]["keys"][0]), (std::vector<std::string>{"id", "layId", "v", "tag", "data"}));
    // An air conditioner button writes its data before its id, unlike a key, where the data comes
    // last.
    QCOMPARE(keysOf(ACButton{}.toJson()), (std::vector<std::string>{"data", "id", "mode", "temp", "fan"}));
}

void TestUniversalRemote::ids()
{
    for (int i = 0; i < 50; ++i) {
        // Each pass draws new random ids, so the loop samples the range. The lower bound keeps
        // every id at seven digits, and 9999999 itself is excluded.
        const URRemote r = URRemote::create();
        QCOMPARE(r.id.size(), 7);
        QVERIFY(r.id.toInt() >= 1000000 && r.id.toInt() < 9999999);
        const URKey k = URKey::create(URKeyType::Power);
        QVERIFY(k.id >= 1000000 && k.id < 9999999);
    }
    // Ids already in the library are never drawn again: with all but one id
    // taken in a narrow stand-in, the draw loops until it finds a free one.
    std::vector<Json> library;
    // Records holding just an "id" are enough, since newId() needs nothing else from the library.
    // The id is stored as text, as in a written remote.
    for (int i = 0; i < 200; ++i)
        library.push_back(Json{{"id", URRemote::create().id.toStdString()}});
    // The drawn id is not added to the library, so each draw is compared with the 200 ids already
    // there and not with earlier draws.
    for (int i = 0; i < 200; ++i) {
        const QString id = URRemote::newId(library);
        for (const Json &r : library)
            QVERIFY(QString::fromStdString(r["id"].get<std::string>()) != id);
    }
    URRemote numeric;
    // Text that is no number gives 0 and no error, so a caller can't tell such an id from a real
    // 0.
    numeric.id = QStringLiteral("1234567");
    QCOMPARE(numeric.numericId(), 1234567);
    numeric.id = QStringLiteral("abc");
    QCOMPARE(numeric.numericId(), 0);
}

void TestUniversalRemote::layoutKinds_data()
{
    QTest::addColumn<int>("kind"); // -1: the fallback
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("flex");
    QTest::addColumn<QStringList>("tags");
    using L = URLayouts;
    // The kind travels as an int because the column is one, and the type name doubles as the row's
    // name. The tags are listed in the order in which fromType() creates the keys.
    auto row = [](L k, const char *type, int flex, QStringList tags) {
        QTest::newRow(type) << int(k) << QString::fromLatin1(type) << flex << tags;
    };
    row(L::Power, "Power", 2, {"Power"});
    row(L::Input, "Input", 2, {"Input"});
    row(L::Volume, "Volume", 3, {"VolumeUp", "VolumeDown"});
    row(L::Page, "Page", 3, {"PageUp", "PageDown"});
    row(L::Navigator, "Navigator", 6, {"Up", "Down", "Left", "Right", "OK"});
    // The eleven keys run from Zero to Ten and the width is 10 columns, so flex is not derived
    // from the number of keys.
    row(L::Keypad, "Keypad", 10, {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten"});
    row(L::KeypadFour, "KeypadFour", 12, {"One", "Two", "Three", "Four"});
    row(L::Alphabet, "Alphabet", 12, {"A", "B", "C", "D"});
    row(L::Mute, "Mute", 2, {"Mute"});
    row(L::UpDownDoorWithPause, "UpDownDoorWithPause", 12, {"Up", "Pause", "Down"});
    row(L::LeftRightWithPause, "LeftRightWithPause", 12, {"Left", "Pause", "Right"});
    row(L::OpenCloseWithPause, "OpenCloseWithPause", 12, {"Open", "Pause", "Close"});
    row(L::OpenClose, "OpenClose", 12, {"Open", "Close"});
    row(L::EnableDisable, "EnableDisable", 12, {"Enable", "Disable"});
    row(L::OnOff, "OnOff", 12, {"On", "Off"});
    // Without a kind the layout still gets one usable key, tagged Simple, and a width of 2.
    QTest::newRow("fallback") << -1 << "Default" << 2 << QStringList{"Simple"};
}

void TestUniversalRemote::layoutKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, type);
    QFETCH(int, flex);
    QFETCH(QStringList, tags);
    // The fallback is asked for with an empty optional, not with an enum value, so the -1 of the
    // table must never be cast to URLayouts.
    const std::optional<URLayouts> k = kind < 0 ? std::nullopt : std::optional<URLayouts>(URLayouts(kind));
    const URLayout l = URLayout::fromType(k);
    QCOMPARE(l.type, type);
    QCOMPARE(l.flex, flex);
    QCOMPARE(l.buttonText, QString());
    QStringList got;
    for (const URKey &key : l.keys) {
        got << urkey::name(key.tag);
        // A created key already has its random seven-digit id, but no code yet and version 0.
        QVERIFY(key.id >= 1000000);
        QVERIFY(key.data.empty());
        QCOMPARE(key.v, 0);
    }
    QCOMPARE(got, tags);
    // The fallback ends here: it has no kind to read back and no place in the picker orders
    // checked below.
    if (!k) {
        QVERIFY_THROWS_EXCEPTION(JsonReadError, URLayout::fromJson(l.toJson()));
        return;
    }
    const URLayout back = URLayout::fromJson(l.toJson());
    QCOMPARE(back.kind(), k);
    QCOMPARE(json::dump(back.toJson()), json::dump(l.toJson()));
    // The forward order follows the enum values, so a kind's number is also its index. The
    // reversed list holds the same kinds from the other end: kind 2 stands at kURLayoutsCount - 3.
    QCOMPARE(url::pickerOrder(false)[std::size_t(kind)], *k);
    QCOMPARE(url::pickerOrder(true)[std::size_t(kURLayoutsCount - 1 - kind)], *k);
}

void TestUniversalRemote::layoutRecords()
{
    // The kind follows the type text, the keys and width follow the record.
    const URLayout power = URLayout::fromJson(parse(
        R"({"id":"5","type":"Power","keys":[{"id":4,"layId":0,"tag":"Mute"}],"flex":2,"buttonText":"x"})"));
    // The record pairs the type Power with a Mute key on purpose. The reader accepts that and does
    // not replace the keys with those fromType() would create.
    QCOMPARE(power.kind(), std::optional<URLayouts>(URLayouts::Power));
    QCOMPARE(power.keys.size(), std::size_t(1));
    QCOMPARE(power.keys[0].tag, URKeyType::Mute);
    QCOMPARE(power.buttonText, QStringLiteral("x"));
    // Absent keys read as an empty list; the usual VolumeUp and VolumeDown are not filled in. The
    // width 4 is kept although a newly created Volume layout has 3.
    const URLayout volume = URLayout::fromJson(parse(R"({"id":"5","type":"Volume","flex":4,"buttonText":""})"));
    QCOMPARE(volume.flex, 4);
    QVERIFY(volume.keys.empty());
    // A layout must have an id, whereas a remote without one reads with an empty id. The width
    // must be a number, so the text "4" is refused too.
    QVERIFY_THROWS_EXCEPTION(JsonReadError, URLayout::fromJson(parse(R"({"type":"Volume","flex":4,"buttonText":""})")));
    QVERIFY_THROWS_EXCEPTION(JsonReadError, URLayout::fromJson(parse(R"({"id":"5","type":"Volume","flex":"4","buttonText":""})")));
}

// The id is the weekday number, Monday 1 to Sunday 7, followed directly by the seconds since
// midnight. Sunday at nine seconds past midnight gives "7" and "9", hence "79". The same text
// comes back a week later, and two calls within one second give the same id.
void TestUniversalRemote::layoutId_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("id");
    // 2026-12-13 is a Sunday, 2026-12-14 a Monday.
    QTest::newRow("Sunday 00:00:09") << QDateTime(QDate(2026, 12, 13), QTime(0, 0, 9)) << "79";
    // Ten hours are 10 * 3600 = 36000 seconds, written after the 1 for Monday.
    QTest::newRow("Monday 10:00:00") << QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)) << "136000";
    // The largest seconds value of a day is 23 * 3600 + 59 * 60 + 59 = 86399, here after the 6 for
    // Saturday.
    QTest::newRow("Saturday 23:59:59") << QDateTime(QDate(2026, 12, 12), QTime(23, 59, 59)) << "686399";
    // The seconds are not padded: midnight adds a single "0" to the 3 for Wednesday, so ids vary
    // in length.
    QTest::newRow("Wednesday midnight") << QDateTime(QDate(2026, 12, 16), QTime(0, 0, 0)) << "30";
}

void TestUniversalRemote::layoutId()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, id);
    QCOMPARE(URLayout::layoutId(when), id);
    // fromType() takes the moment as an optional second argument and passes it on to the id, which
    // is what makes the result predictable here.
    QCOMPARE(URLayout::fromType(URLayouts::Mute, when).id, id);
}

void TestUniversalRemote::twelveColumns_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QList<int>>("flexes");
    QTest::addColumn<QString>("cells"); // spacer "s<share>", layout "<index>:<share>"
    using A = RowAlign;
    // The widths 2 and 3 leave 12 - 5 = 7 columns, which become one spacer behind the layouts for
    // start and before them for end.
    QTest::newRow("start 2 3") << int(A::start) << QList<int>{2, 3} << "0:2 1:3 s7";
    QTest::newRow("end 2 3") << int(A::end) << QList<int>{2, 3} << "s7 0:2 1:3";
    // The 7 free columns are halved by integer division into 3 and 3. The shares then add up to
    // 11, not 12, so code using the cells must not count on a sum of twelve.
    QTest::newRow("center 3 2") << int(A::center) << QList<int>{3, 2} << "s3 0:3 1:2 s3";
    QTest::newRow("center single 3") << int(A::center) << QList<int>{3} << "s4 0:3 s4";
    // The 8 free columns become two spacers of 4 standing side by side between the layouts, not
    // one spacer of 8.
    QTest::newRow("spaceBetween 2 2") << int(A::spaceBetween) << QList<int>{2, 2} << "0:2 s4 s4 1:2";
    // With a single layout nothing lies between, so both halves of the 6 free columns follow it
    // and the layout stays at the start.
    QTest::newRow("spaceBetween single") << int(A::spaceBetween) << QList<int>{6} << "0:6 s3 s3";
    // Three layouts of 2 leave 6 columns, and each of the two gaps gets one spacer of 3.
    QTest::newRow("spaceBetween three") << int(A::spaceBetween) << QList<int>{2, 2, 2} << "0:2 s3 1:2 s3 2:2";
    QTest::newRow("spaceAround as center") << int(A::spaceAround) << QList<int>{2} << "s5 0:2 s5";
    QTest::newRow("spaceEvenly as center") << int(A::spaceEvenly) << QList<int>{6, 3} << "s1 0:6 1:3 s1";
    QTest::newRow("full row: no spacer") << int(A::center) << QList<int>{12} << "0:12";
    // The widths add up to 13. They are passed on unchanged, neither scaled nor cut, and no spacer
    // is made.
    QTest::newRow("over full: no spacer") << int(A::start) << QList<int>{10, 3} << "0:10 1:3";
    // One free column halved gives 0, and the two spacers are still returned with that share. Only
    // a row with no free column at all, as in the full row above, has none.
    QTest::newRow("free 1 centred: zero spacers") << int(A::center) << QList<int>{11} << "s0 0:11 s0";
    QTest::newRow("empty row") << int(A::start) << QList<int>{} << "s12";
}

void TestUniversalRemote::twelveColumns()
{
    QFETCH(int, align);
    QFETCH(QList<int>, flexes);
    QFETCH(QString, cells);
    QStringList got;
    // layoutsContent() sees just the widths and refers to a layout by its index in that list; a
    // negative index marks a spacer.
    for (const RowCell &c : layoutsContent(RowAlign(align), std::vector<int>(flexes.begin(), flexes.end())))
        got << (c.layout < 0 ? QStringLiteral("s%1").arg(c.share) : QStringLiteral("%1:%2").arg(c.layout).arg(c.share));
    QCOMPARE(got.join(QLatin1Char(' ')), cells);
}

void TestUniversalRemote::keyTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Power") << "Power" << QStringList{"Power"};
    QTest::newRow("PageUp") << "PageUp" << QStringList{"P+", "Page +", "Page_Up", "CH+", "Channel_Up"};
    QTest::newRow("PageDown") << "PageDown" << QStringList{"P-", "Page -", "Page_Down", "CH-", "Channel_Down"};
    QTest::newRow("OK") << "OK" << QStringList{"OK", "Ok", "Enter"};
    QTest::newRow("Right") << "Right" << QStringList{"Right", "Navigate_Right"};
    QTest::newRow("Zero") << "Zero" << QStringList{"0"};
    QTest::newRow("Nine") << "Nine" << QStringList{"9"};
    // Tags without names of their own yield the single entry "Unknown", not an empty list, so a
    // caller can always take the first name.
    QTest::newRow("Ten") << "Ten" << QStringList{"Unknown"};
    QTest::newRow("Simple") << "Simple" << QStringList{"Unknown"};
    QTest::newRow("Enable") << "Enable" << QStringList{"Unknown"};
    QTest::newRow("VolumeDown") << "VolumeDown" << QStringList{"Volume_Down"};
    QTest::newRow("Off") << "Off" << QStringList{"Off"};
}

void TestUniversalRemote::keyTags()
{
    QFETCH(QString, tag);
    QFETCH(QStringList, names);
    const std::optional<URKeyType> t = urkey::tagOf(tag);
    QVERIFY(t);
    QCOMPARE(urkey::tags(*t), names);
    QCOMPARE(urkey::name(*t), tag);
    // Pins the number behind the tag: adding or moving a tag before Off in the enum would shift it
    // and fail here.
    QCOMPARE(int(urkey::tagOf(QStringLiteral("Off")).value()), 35);
    // The lookup is case-sensitive, and an unknown text gives an empty optional instead of a
    // fallback tag.
    QVERIFY(!urkey::tagOf(QStringLiteral("off")));
}

void TestUniversalRemote::namesAndIcons()
{
    // The name is joined from the flag as t or f, a letter for the mode, a sign for the fan and
    // the temperature: false, Cool, Auto and 24 become "f_c_a_24".
    QCOMPARE(urremote::acStateName(false, ACMode::Cool, ACFan::Auto, 24), QStringLiteral("f_c_a_24"));
    QCOMPARE(urremote::acStateName(true, ACMode::Heat, ACFan::Three, 30), QStringLiteral("t_h_3_30"));
    QVERIFY(!urremote::modeHasTemperature(ACMode::Fan));
    // An unknown mode counts as having a temperature, while Fan does not.
    QVERIFY(urremote::modeHasTemperature(ACMode::Unknown));
    QCOMPARE(urremote::iconImage(1), QStringLiteral("TV"));
    QCOMPARE(urremote::iconImage(9), QStringLiteral("AirConditioner"));
    QCOMPARE(urremote::iconImage(19), QStringLiteral("RFRemote"));
    QCOMPARE(urremote::iconImage(17), QStringLiteral("Curtain_H_5"));
    for (int other : {0, 6, 20, -3})
        QCOMPARE(urremote::iconImage(other), QStringLiteral("Remote"));
    // One subtype row per icon number, in order; only the air conditioner's
    // opens its control, and only its remotes are offered its icon.
    int viewType = 0;
    // The loop walks the real table, so a new subtype is checked without a change here. Its
    // viewType must be the next number, counted from 1, or the first comparison fails.
    for (const urremote::RemoteSubtype &row : urremote::remoteSubtypes()) {
        QCOMPARE(row.viewType, ++viewType);
        // Compares addresses, not contents: the lookup has to return the entry of this very table,
        // not a copy.
        QCOMPARE(urremote::remoteSubtype(viewType), &row);
        QCOMPARE(urremote::iconImage(viewType), QString::fromLatin1(row.picture));
        QCOMPARE(row.control == urremote::RemoteControl::AirConditioner, viewType == urremote::kAirConditionerView);
        URRemote r;
        r.viewType = viewType;
        QCOMPARE(r.isAirConditioner(), viewType == urremote::kAirConditionerView);
    }
    QCOMPARE(viewType, urremote::kRemoteSubtypeCount);
    // Numbers outside the table give a null subtype, and asking for the control falls back to the
    // key pad, so callers of remoteSubtype() must check for null while callers of remoteControl()
    // need not.
    for (int other : {0, 20, -3}) {
        QVERIFY(!urremote::remoteSubtype(other));
        QCOMPARE(urremote::remoteControl(other), urremote::RemoteControl::KeyPad);
    }
    // The first flag asks for radio remotes, the second for air conditioner ones. With both false
    // the air conditioner icon is left out; with the second set, every subtype is offered.
    const std::vector<int> infrared = urremote::iconChoices(false, false);
    QCOMPARE(std::count(infrared.begin(), infrared.end(), urremote::kAirConditionerView), 0);
    QCOMPARE(urremote::iconChoices(false, true).size(), std::size_t(urremote::kRemoteSubtypeCount));
    QCOMPARE(urremote::iconChoices(true, false).front(), urremote::kRadioRemoteView);
    // This is the number that appears as "type" in the packets for RF remotes, as sending() and
    // learnMode() check.
    QCOMPARE(urremote::wireType(RemoteType::RF), 2);
}

void TestUniversalRemote::singleRowRemote()
{
    URRemote radio = URRemote::create(7, 30, QStringLiteral("gate"), 4);
    radio.type = RemoteType::RF;
    radio.deepLearn = true;
    // The new remote takes type, deepLearn, region, item and building from the source and gets its
    // own id, viewType and name. Its rows are not copied: it holds one centred row with just the
    // layout passed in.
    const URRemote preset = radio.generateSigleRowRemote(5, QStringLiteral("door"), URLayout::fromType(URLayouts::OpenClose));
    QVERIFY(preset.id != radio.id);
    QCOMPARE(preset.viewType, 5);
    QCOMPARE(preset.name, QStringLiteral("door"));
    QCOMPARE(preset.type, RemoteType::RF);
    QVERIFY(preset.deepLearn);
    QCOMPARE(preset.regionId, 4);
    QCOMPARE(preset.itemId, 30);
    QCOMPARE(preset.buildingId, 7);
    QCOMPARE(preset.rows.size(), std::size_t(1));
    QCOMPARE(preset.rows[0].align, RowAlign::center);
    QCOMPARE(preset.rows[0].layouts[0].type, QStringLiteral("OpenClose"));
}

void TestUniversalRemote::learning_data()
{
    QTest::addColumn<QString>("remotePatch");
    QTest::addColumn<bool>("learning");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expect"); // remote fields after: freq,isRaw,formatFixed,bits,header,hasFooter; key v
    using R = CaptureResult;
    // Outside learning the capture is ignored before anything is read into the remote, so not even
    // its isRaw flag is taken over.
    QTest::newRow("not learning") << "{}" << false << R"({"isRaw":true})" << int(R::Ignored) << "38000 0 0 0 [] 0 v0";
    // Neither side names a frequency, so 38000 is used. The format is still open, so the capture
    // settles it as coded and supplies bits, header, footer and hasFooter.
    QTest::newRow("no freq: 38000, settles coded")
        << R"({"freq":0})" << true << R"({"isRaw":false,"bits":32,"header":[9000,4500],"footer":[560],"hasFooter":true})"
        << int(R::Stored) << "38000 0 1 32 [9000,4500] 1 v1";
    // Without isRaw in the capture the format stays open and the footer is not taken; the
    // frequency still is, and the key is stored.
    QTest::newRow("footer without hasFooter")
        << R"({"freq":0})" << true << R"({"freq":36000,"footer":[560]})" << int(R::Stored) << "36000 0 0 0 [] 0 v1";
    // The capture can't be checked against the remote's raw format when it doesn't state its own,
    // so the code is stored and the format remains unfixed.
    QTest::newRow("no isRaw: no format test") << R"({"isRaw":true})" << true << R"({"freq":40000})"
                                               << int(R::Stored) << "40000 1 0 0 [] 0 v1";
    // A raw capture settles the format too, but its bits and header are dropped: the remote keeps
    // 0 and an empty header.
    QTest::newRow("settles raw") << "{}" << true << R"({"isRaw":true,"bits":32,"header":[1]})" << int(R::Stored)
                                 << "38000 1 1 0 [] 0 v1";
    // The learned key [9,8] fixed the format as raw when the remote was read, so a coded capture
    // is refused. The frequency has changed to 36000 all the same, while the key keeps version 0
    // and no data.
    QTest::newRow("mismatch after a restart is refused")
        << R"({"isRaw":true,"rows":[{"align":"start","layouts":[{"id":"1","type":"Mute","keys":[{"id":3,"layId":0,"tag":"Mute","data":[9,8]}],"flex":2,"buttonText":""}]}]})"
        << true << R"({"isRaw":false,"freq":36000})" << int(R::FormatMismatch) << "36000 1 1 0 [] 0 v0";
    // The frameId has already fixed the format as coded. A matching capture adds its code to the
    // key but leaves the remote's 16 bits and its header [5,5] alone.
    QTest::newRow("coded timings kept")
        << R"({"bits":16,"header":[5,5],"frameId":3})" << true << R"({"isRaw":false,"bits":32,"header":[9,9]})"
        << int(R::Stored) << "38000 0 1 16 [5,5] 0 v1";
    // The exception leaves even the valid freq unapplied. This holds only while all fields are
    // read before the first one is assigned to the remote.
    QTest::newRow("mistyped bits changes nothing") << "{}" << true << R"({"freq":1,"bits":"32"})" << -1
                                                   << "38000 0 0 0 [] 0 v0";
}

void TestUniversalRemote::learning()
{
    QFETCH(QString, remotePatch);
    QFETCH(bool, learning);
    QFETCH(QString, data);
    QFETCH(int, result);
    QFETCH(QString, expect);
    URRemote r = URRemote::fromJson(remoteRecord(remotePatch.toStdString()));
    URKey key = URKey::create(URKeyType::Power);
    // Stays -1 if acceptCapture() throws, which is how the table marks a malformed capture as
    // opposed to a refused one.
    int got = -1;
    try {
        got = int(acceptCapture(r, key, learning, parse(data.toStdString()), {1, 2, 3}));
    } catch (const JsonReadError &) {
    }
    QCOMPARE(got, result);
    const QString state = QStringLiteral("%1 %2 %3 %4 %5 %6 v%7")
                              .arg(r.freq)
                              .arg(int(r.isRaw))
                              .arg(int(r.formatFixed))
                              .arg(r.bits)
                              .arg(QString::fromStdString(json::dump(urjson::intList(r.header))))
                              .arg(int(r.hasFooter))
                              .arg(key.v);
    QCOMPARE(state, expect);
    // The code must reach the key in the Stored case and in no other: ignored, refused and
    // malformed captures leave it empty.
    QCOMPARE(key.data.empty(), got != int(CaptureResult::Stored));
}

void TestUniversalRemote::sending_data()
{
    QTest::addColumn<bool>("isRaw");
    QTest::addColumn<bool>("test");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("com");      // -1: uploaded as the file
    QTest::addColumn<bool>("withData");
    QTest::addColumn<bool>("queued");
    QTest::newRow("decoded 120 values") << false << false << 120 << 3 << true << true;
    // For raw codes outside a test the limit lies between 99 and 100 values: 99 still travel
    // inside the command, while 100 are announced with com 5 and left out.
    QTest::newRow("raw 99 values") << true << false << 99 << 3 << true << true;
    QTest::newRow("raw 100 values") << true << false << 100 << 5 << false << true;
    // Test sends have a limit one higher: 100 raw values still fit in the command, and 101 are
    // uploaded as the file without a command before it.
    QTest::newRow("raw test 100 values") << true << true << 100 << 3 << true << true;
    QTest::newRow("raw test 101 values") << true << true << 101 << -1 << true << false;
    // Length plays no part for decoded codes: 300 values go inside the command.
    QTest::newRow("decoded test 300 values") << false << true << 300 << 3 << true << true;
}

void TestUniversalRemote::sending()
{
    QFETCH(bool, isRaw);
    QFETCH(bool, test);
    QFETCH(int, count);
    QFETCH(int, com);
    QFETCH(bool, withData);
    QFETCH(bool, queued);
    URRemote r = URRemote::create(7, 30, QStringLiteral("tv"));
    r.freq = 38000;
    r.type = RemoteType::RF;
    std::vector<int> data(std::size_t(count), 7);
    bool called = false;
    UniversalRemote::SendOptions o;
    o.keyId = 2000001;
    o.v = 3;
    o.remoteId = r.numericId();
    o.longClicked = true;
    o.test = test;
    // The callback has to have run by the time sendCode() returns, since it is checked straight
    // away with no event loop or timer in between.
    transmitter().sendCode(r, data, isRaw, o, [&called] { called = true; });
    QVERIFY(called);
    Json packet;
    if (com < 0) {
        QVERIFY(m_f->sent().empty());
        QCOMPARE(m_files.size(), std::size_t(1));
        QCOMPARE(m_files[0].path, QStringLiteral("/0:/rawRemote"));
        packet = parse(m_files[0].bytes.toStdString());
        // The uploaded file holds the same packet as the command would, com 3 and data included,
        // so the checks below serve both ways.
        QCOMPARE(packet["com"], Json(3));
    } else {
        QCOMPARE(m_f->sent().size(), std::size_t(1));
        QVERIFY(m_files.empty());
        packet = m_f->sent()[0];
        QCOMPARE(packet["com"], Json(com));
    }
    QCOMPARE(packet["id"], Json(30));
    QCOMPARE(packet.contains("data"), withData);
    QCOMPARE(keysOf(packet).front(), std::string("id"));
    // The options ask for a long click, and the packet is expected to say 3000.
    QCOMPARE(packet["duration"], Json(3000));
    QCOMPARE(packet["type"], Json(2));
    QCOMPARE(packet["keyId"], Json(2000001));
    QCOMPARE(packet["remoteId"], Json(r.numericId()));
    // The queue keeps the complete code even if the packet went out without data, because that
    // copy answers the board's later request. A test code uploaded as the file is not queued.
    QCOMPARE(transmitter().queue.size(), std::size_t(queued ? 1 : 0));
    if (queued)
        QCOMPARE(transmitter().queue[0]["data"].size(), std::size_t(count));
    QCOMPARE(transmitter().progress, 1);
}

void TestUniversalRemote::queueAndStoreRequests()
{
    URRemote r = URRemote::create(7, 30, QStringLiteral("tv"));
    r.isRaw = true;
    // Each key has 150 raw values, above the limit, so it is queued for a later request. Filling
    // the code with the key's own number shows below which entry was uploaded.
    for (int i = 1; i <= 7; ++i) {
        UniversalRemote::SendOptions o;
        o.keyId = i;
        transmitter().sendCode(r, std::vector<int>(150, i), true, o);
    }
    // Seven sends leave six entries: the oldest drops out, so key 2 is now at the front.
    QCOMPARE(transmitter().queue.size(), std::size_t(6));
    QCOMPARE(transmitter().queue.front()["keyId"], Json(2));
    // The first key's code is gone; the second is uploaded as STORE.
    transmitter().onUpdateItem(parse(R"({"com":6,"keyId":1})"));
    // A request for a code that has left the queue is passed over without an upload.
    QVERIFY(m_files.empty());
    transmitter().onUpdateItem(parse(R"({"com":6,"keyId":2})"));
    QCOMPARE(m_files.size(), std::size_t(1));
    QCOMPARE(m_files[0].path, QStringLiteral("/0:/rawRemote"));
    Json stored = parse(m_files[0].bytes.toStdString());
    // The queued packet was announced with com 5; the uploaded one says com 6, with keyId and data
    // unchanged.
    QCOMPARE(stored["com"], Json(6));
    QCOMPARE(stored["keyId"], Json(2));
    QCOMPARE(stored["data"].size(), std::size_t(150));
    QCOMPARE(stored["data"][0], Json(2));
    // Without keyId: by remoteId, fan, mode, st and temp (the oldest match).
    transmitter().onUpdateItem(parse(R"({"com":6,"remoteId":0,"fan":0,"mode":0,"st":1,"temp":16})"));
    // The sends left these options at their defaults, which are remoteId 0, fan 0, mode 0, st 1
    // and temp 16, so all six entries match and the first wins. Key 2 being served again shows
    // that an upload does not remove its entry.
    QCOMPARE(m_files.size(), std::size_t(2));
    QCOMPARE(parse(m_files[1].bytes.toStdString())["keyId"], Json(2));
    // All fields must agree: with st 0 instead of 1 no entry matches, and nothing is uploaded.
    transmitter().onUpdateItem(parse(R"({"com":6,"remoteId":0,"fan":0,"mode":0,"st":0,"temp":16})"));
    QCOMPARE(m_files.size(), std::size_t(2));
}

void TestUniversalRemote::progress()
{
    std::vector<int> seen;
    QObject listener;
    // The listener is the context of the connection, so the lambda that writes to `seen` is
    // disconnected when the listener goes out of scope.
    QObject::connect(&transmitter(), &UniversalRemote::progressChanged, &listener, [&seen](int p) { seen.push_back(p); });
    const URRemote r = URRemote::create(7, 30);
    transmitter().sendCode(r, {1, 2}, false);
    QCOMPARE(seen, (std::vector<int>{1}));
    // No answer in 4 s: no answer, idle 2 s later.
    runTimers(4000);
    QCOMPARE(seen, (std::vector<int>{1, 3}));
    // This step was armed by the one before it. runTimers() doesn't run what it arms, so the two
    // delays need two calls.
    runTimers(2000);
    QCOMPARE(seen, (std::vector<int>{1, 3, 0}));
    // Acknowledged after 1 s: the send's 4 s timer no longer fires.
    seen.clear();
    transmitter().sendCode(r, {1, 2}, false);
    // The answer names no key or remote, and it still moves the running send from 1 to 2.
    transmitter().onUpdateItem(parse(R"({"com":12})"));
    QCOMPARE(seen, (std::vector<int>{1, 2}));
    // The clock may still hold the timer of the send, but running it must not turn an acknowledged
    // send into 3.
    runTimers(4000);
    QCOMPARE(seen, (std::vector<int>{1, 2}));
    // The acknowledgement arms its own way back to idle, with the same 2 s delay as the unanswered
    // case.
    runTimers(2000);
    QCOMPARE(seen, (std::vector<int>{1, 2, 0}));
    QCOMPARE(transmitter().progress, 0);
}

void TestUniversalRemote::captureChunks()
{
    int calls = 0;
    std::vector<int> codes;
    // Without a listener a chunk is lost, its capturedId too.
    transmitter().onUpdateItem(parse(R"({"com":2,"data":{"capturedId":5,"data":[9]},"append":0,"done":1})"));
    // The id must not be remembered for a lost chunk, or the chunk with id 5 sent below would look
    // like a repeat and be dropped.
    QCOMPARE(transmitter().capturedId, 0);
    QObject listener;
    QObject::connect(&transmitter(), &UniversalRemote::codeCaptured, &listener, [&](const Json &, const std::vector<int> &c) {
        ++calls;
        codes = c;
    });
    // append 0 starts a new code and append 1 extends it. The third chunk repeats capturedId 6 and
    // is skipped, so its 3 is not added twice; done 1 on the last one delivers [1,2,3,4,5] in a
    // single signal.
    const char *chunks[] = {
        R"({"com":2,"data":{"capturedId":5,"data":[1,2]},"append":0,"done":0})",
        R"({"com":2,"data":{"capturedId":6,"data":[3]},"append":1,"done":0})",
        R"({"com":2,"data":{"capturedId":6,"data":[3]},"append":1,"done":0})",
        R"({"com":2,"data":{"capturedId":7,"data":[4,5],"isRaw":true},"append":1,"done":1})",
    };
    for (const char *c : chunks)
        transmitter().onUpdateItem(parse(c));
    QCOMPARE(calls, 1);
    QCOMPARE(codes, (std::vector<int>{1, 2, 3, 4, 5}));
    // A malformed chunk changes nothing.
    transmitter().onUpdateItem(parse(R"({"com":2,"data":{"capturedId":8,"data":[1,"x"]},"append":0,"done":1})"));
    // The id stays at 7, so the same chunk sent again in good form would not be taken for a
    // repeat.
    QCOMPARE(transmitter().capturedId, 7);
    QCOMPARE(calls, 1);
}

void TestUniversalRemote::learnMode()
{
    URRemote r = URRemote::create(7, 30);
    r.type = RemoteType::RF;
    int opened = 0;
    QObject view;
    // The callback does not run on the request itself; it waits for the board to confirm learning
    // mode. `view` is the object that the waiting is tied to.
    transmitter().startKeyLearning(r, &view, [&opened] { ++opened; });
    // Comparing the full text fixes the order of the fields as well. The remote is RF, sent as
    // type 2, and deepLearn is true without the test having set it.
    QCOMPARE(json::dump(m_f->sent().back()),
             std::string(R"({"id":30,"com":4,"type":2,"code":0,"enable":true,"deepLearn":true})"));
    transmitter().onUpdateItem(parse(R"({"com":4,"enable":false})"));
    // A refusal does not use up the callback: the confirmation that follows still runs it.
    QCOMPARE(opened, 0);
    transmitter().onUpdateItem(parse(R"({"com":4,"enable":true})"));
    transmitter().onUpdateItem(parse(R"({"com":4,"enable":true})"));
    // Two confirmations arrive and the callback runs once, so a repeated answer from the board
    // does not open the view again.
    QCOMPARE(opened, 1);
    transmitter().sendURRemoteStateRequest(1234567);
    QCOMPARE(json::dump(m_f->sent().back()), std::string(R"({"id":30,"com":1,"remoteId":1234567})"));
    // The middle record belongs to item 31 and must be missing from the list below, which names
    // the remotes of the transmitter's own item only, in library order.
    m_f->building->remotes.remotes = std::vector<Json>{Json{{"id", "1000001"}, {"itemId", 30}},
                                                       Json{{"id", "1000002"}, {"itemId", 31}},
                                                       Json{{"id", "1000003"}, {"itemId", 30}}};
    transmitter().sendRemotesList();
    QCOMPARE(json::dump(m_f->sent().back()), std::string(R"({"id":30,"com":8,"remotes":["1000001","1000003"]})"));
    // The text is split at its commas into whole numbers before sending. One part that is no
    // number makes the call return false, as the last line of this test checks.
    QVERIFY(transmitter().sendCodeRaw(QStringLiteral("1, 2, 3"), 38000));
    QCOMPARE(json::dump(m_f->sent().back()),
             std::string(R"({"id":30,"com":3,"freq":38000,"data":[1,2,3],"isRaw":true})"));
    QVERIFY(!transmitter().sendCodeRaw(QStringLiteral("1, x"), 38000));
}

// Opening the remote list asks the main board, and only it, for its network
// over the local link, whatever the board's own mode; no main board: nothing.
void TestUniversalRemote::netDevicesAskedLocally()
{
    struct Sent
    {
        CommandTypes type;
        KnxDevice *board;
        std::optional<ConnectionMode> forced;
    };
    std::vector<Sent> sent;
    // The sink receives each command with its target board and the forced mode, which is how the
    // test sees details that the packet text alone would not show.
    currentSession().links().setSink(
        [&sent](const Command &c, KnxDevice *board, std::optional<ConnectionMode> forced) {
            sent.push_back({c.commandType(), board, forced});
        });
    // The second board is put at the front, so code that simply took the first device would pick
    // the wrong one.
    auto other = std::make_shared<KnxDevice>(0x1102, 4, QStringLiteral("B4"));
    m_f->building->devices.insert(m_f->building->devices.begin(), other);
    // The main board is the one whose id equals the building's device_id, wherever it stands in
    // the list.
    m_f->building->device_id = m_f->board->id;
    QVERIFY(UniversalRemote::requestNetDevices(*m_f->building));
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].type, CommandTypes::COMM_SYS_NET_DEVICES);
    QCOMPARE(sent[0].board, m_f->board.get());
    QVERIFY(sent[0].forced == ConnectionMode::Local);

    // No device has the id 99, so there is no main board. The call then returns false and does not
    // fall back to another board.
    m_f->building->device_id = 99;
    QVERIFY(!UniversalRemote::requestNetDevices(*m_f->building));
    QCOMPARE(sent.size(), std::size_t(1));
}

// Against the board emulator over loopback UDP, the file channel included:
// a decoded key of 120 values goes as com 3 with its data and is
// acknowledged; a raw key of 100 values as com 5 without, the board asks for
// it (com 6) and the client uploads it as "/0:/rawRemote" in chunks whose
// CRCs the board checks, then stores and acknowledges it; sent again at the
// same version the board knows it; a raw test code of 101 values goes as the
// file at once. Progress runs 0 -> 1 -> 2 -> 0 on injected time.
void TestUniversalRemote::emulatorRoundTrip()
{
    // The fixture's items were made under the session from init(), so they must be gone before
    // that session is replaced below.
    m_f.reset();
    // The progress steps (the transmitter's own) wait for the test; the file
    // channel's own waits run.
    m_session = std::make_unique<TestSession>(std::make_unique<SteeredClock>());
    // Only work armed with exactly 4000 or 2000 ms is held back. Those are the no-answer and
    // back-to-idle delays that progress() steps through.
    SteeredClock::of(*m_session).hold(SteeredClock::Hold::All, {4000, 2000});
    EmulatedHome home(7, 11);
    // The emulated board and the client each need item 30: the state given here belongs to the
    // board, and addItem() below creates the client's side.
    QVERIFY2(home.start(Json::array({Json{{"id", 30}, {"kind", "ir_remote"}, {"state", Json{{"temperature", 23}}}}})),
             qPrintable(home.error()));
    home.addItem(ItemTypes::UniversalIRRemote, 30, 30, std::nullopt, QStringLiteral("Living IR"));
    QVERIFY(home.link());
    // transmitter() can't be used in this test because it looks in the fixture that was just
    // dropped.
    auto &t = dynamic_cast<UniversalRemote &>(*home.building()->findItem(30));
    std::vector<int> seen;
    QObject listener;
    QObject::connect(&t, &UniversalRemote::progressChanged, &listener, [&seen](int p) { seen.push_back(p); });
    // Searches the whole log from its start, so a line of an earlier step would match too. Each
    // step therefore uses a key number of its own.
    auto logged = [&home](const std::function<bool(const Json &)> &match) {
        for (const Json &l : home.log())
            if (match(l))
                return true;
        return false;
    };
    // The returned matcher copies its arguments, since it is used after this call has returned;
    // the text pointers stay valid because they point to literals.
    auto remoteLine = [&](const char *action, int keyId, const char *variant) {
        return [=](const Json &l) {
            return logText(l, "event") == "remote" && logText(l, "action") == action && logInt(l, "keyId") == keyId
                && logText(l, "variant") == variant;
        };
    };

    URRemote tv = URRemote::create(7, 30, QStringLiteral("tv"));
    UniversalRemote::SendOptions o;
    o.keyId = 2000001;
    o.v = 1;
    o.remoteId = tv.numericId();
    std::vector<int> decoded(120);
    // Even positions hold 1690 and odd ones 560, which makes 60 pairs.
    for (int i = 0; i < 120; ++i)
        decoded[std::size_t(i)] = i % 2 ? 560 : 1690;
    t.sendCode(tv, decoded, false, o);
    // The answer arrives over a real socket, so this waits for it in real time while the progress
    // timers stay held.
    QVERIFY(QTest::qWaitFor([&] { return seen == std::vector<int>{1, 2}; }, 10000));
    QVERIFY(logged([&](const Json &l) { return remoteLine("send", 2000001, "test")(l) && logInt(l, "count") == 120; }));
    runTimers(4000); // the send's own no-answer step no longer fires
    runTimers(2000);
    QCOMPARE(seen, (std::vector<int>{1, 2, 0}));

    // A long raw key: sent without data, asked for, uploaded as the file.
    URRemote gate = URRemote::create(7, 30, QStringLiteral("gate"));
    gate.isRaw = true;
    gate.type = RemoteType::RF;
    gate.freq = 433000;
    std::vector<int> raw(100);
    // The values repeat from 350 to 410 in steps of 10. Their count of 100 is the smallest that a
    // raw key outside a test sends without its data.
    for (int i = 0; i < 100; ++i)
        raw[std::size_t(i)] = 350 + 10 * (i % 7);
    o.keyId = 2000002;
    o.remoteId = gate.numericId();
    seen.clear();
    t.sendCode(gate, raw, true, o);
    // The "store" line with the variant "file" is written once the whole exchange is through:
    // announcement, request and upload.
    QVERIFY(QTest::qWaitFor([&] { return logged(remoteLine("store", 2000002, "file")); }, 10000));
    QVERIFY(logged([&](const Json &l) {
        return remoteLine("send", 2000002, "command")(l) && l.contains("withData") && l["withData"] == Json(false);
    }));
    // The file came whole, every chunk with a CRC the board checked (the
    // board's log may write that line after the key's).
    QVERIFY(QTest::qWaitFor([&] {
        return logged([](const Json &l) {
            return logText(l, "event") == "transfer" && logText(l, "action") == "stored"
                && logText(l, "path") == "/0:/rawRemote" && logInt(l, "count") == 100;
        });
    }, 10000));
    // The start frame has to show that the board checked its checksum and found it right, as crc
    // true in the logged body.
    QVERIFY(logged([](const Json &l) {
        return logText(l, "event") == "frame" && logText(l, "dir") == "in" && logText(l, "type") == "COMM_FTP_START"
            && l.contains("body") && logText(l["body"], "path") == "/0:/rawRemote" && l["body"].contains("crc")
            && l["body"]["crc"] == Json(true);
    }));
    // One refused transfer anywhere in the log fails the test, even if a later attempt had
    // succeeded.
    QVERIFY(!logged([](const Json &l) {
        return logText(l, "event") == "transfer" && logText(l, "action") == "refused";
    }));
    QVERIFY(QTest::qWaitFor([&] { return seen.size() >= 2 && seen[1] == 2; }, 10000));

    // Sent again at the same version: the board knows the code.
    const std::size_t before = home.log().size();
    t.sendCode(gate, raw, true, o);
    // sendCode() sets the progress to 1 before it returns, so a 2 seen here is the answer to this
    // send and not what was left of the previous one.
    QVERIFY(QTest::qWaitFor([&] { return t.progress == 2; }, 10000));
    int stores = 0;
    // The log is copied once, so the loop works on a fixed list even if the emulator goes on
    // writing.
    const std::vector<Json> lines = home.log();
    for (std::size_t i = before; i < lines.size(); ++i)
        stores += remoteLine("store", 2000002, "file")(lines[i]);
    QCOMPARE(stores, 0);

    // A raw test code of 101 values goes as the file at once.
    o.keyId = 2000003;
    // The options object is reused, so the test flag stays set from here on; remoteId and v are
    // still those of the raw key.
    o.test = true;
    t.sendCode(gate, std::vector<int>(101, 400), true, o);
    QVERIFY(QTest::qWaitFor([&] { return logged(remoteLine("send", 2000003, "file")); }, 10000));
}

// Creates a QCoreApplication, which supplies the event loop for the waits and the sockets and
// needs no display. The .moc file is included below because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestUniversalRemote)
#include "tst_universal_remote.moc"
