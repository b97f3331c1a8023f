// LED strips, their light programs and stair lighting: the program file
// written byte-exact and read back (trailing bytes ignored, malformed files
// refused whole), program ids from weekday and seconds with collisions drawn
// again, the range picker's buttons, repetition counts, the strip's and the
// stair's options, reports and telegrams, and the stair configuration kept
// with the options' other keys.

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/pixel/pixel.h"
#include "models/items/pixel/pixel_program.h"
#include "models/items/stair/stair.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "support/cloud_session.h"
#include "services/auth.h"
#include "widgets/dialog_requests.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include "support/test_session.h"

namespace {

// These ids are also written out in the expected telegrams ("id":57, "id":60) and program files
// ("item":57), so a change here has to be made there too.
constexpr int kStrip = 57;
constexpr int kRgbStrip = 58;
constexpr int kStair = 60;

// Takes the parsed value without checking it, so the text must be valid JSON. It is meant for the
// literals of this test.
Json parse(const QString &text) { return *json::parse(text.toStdString()); }

// Two rows on device 2 that follow each other: pixels 0 to 9, and 10 to 39 running backward.
// Serves both as the options of the RGB strip and as a case of stripOptions().
const char *const kRows =
    R"({"type":"rgb","color_sequence":"grb","devices":[)"
    R"({"id":5,"device_id":2,"pixel_start":0,"pixel_count":10,"is_backward":0},)"
    R"({"id":6,"device_id":2,"pixel_start":10,"pixel_count":30,"is_backward":1}]})";

} // namespace

// The three items are built once and shared by the tests; init() puts their state back before
// every test and every data row, while their options stay. Qt Test runs the slots in the order
// they are declared, which is what keeps the cloud case last.
class TestPixel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void write_data();
    void write();
    void read_data();
    void read();
    void ids_data();
    void ids();
    void collisionDrawsAnotherId();
    void newStepSpansTheRow();
    void rangeButtons_data();
    void rangeButtons();
    void repetitions_data();
    void repetitions();

    void stripOptions_data();
    void stripOptions();
    void stripReports_data();
    void stripReports();
    void runAnswerNamesTheProgram();
    void stripSends_data();
    void stripSends();
    void longPressAsksProgramsThenState();

    void stairOptions_data();
    void stairOptions();
    void stairReports();
    void stairSends_data();
    void stairSends();
    void stairConfig();
    // Against the cloud emulator (the demo home's stair light 117); last, as
    // it signs in on its own.
    void stairSaveThroughCloud();

private:
    // The cast to a reference throws if the item has another type, so a wrong id cannot pass as a
    // strip. The reference is good only while the fixture exists.
    Pixel &strip(int id = kStrip) { return dynamic_cast<Pixel &>(*m_f->building->findItem(id)); }
    Stair &stair() { return dynamic_cast<Stair &>(*m_f->building->findItem(kStair)); }
    std::vector<std::string> sent() const { return m_f->sentPackets(); }

    // Filled in initTestCase() and emptied by the cloud case, after which strip(), stair() and
    // sent() must not be used.
    std::optional<KindFixture> m_f;
};

void TestPixel::initTestCase()
{
    // The snackbar texts are compared in English, so the language is set before anything is built;
    // cleanupTestCase() sets it back to Persian.
    currentSession().setLanguage(Language::en);
    m_f.emplace(7);
    m_f->addItem(ItemTypes::Pixel, kStrip, 1, parse(R"({"type":"single"})"));
    m_f->addItem(ItemTypes::Pixel, kRgbStrip, 2, parse(kRows));
    // The order of these keys matters: stairConfig() compares the merged options as text and
    // expects them in this order.
    m_f->addItem(ItemTypes::STAIR, kStair, 3,
                 parse(R"({"type":"rgb","start_sensor_id":1,"end_sensor_id":2,"start_on":1,"stair_count":8,)"
                       R"("color_sequence":"brg","devices":[{"id":1,"device_id":4,"pixel_start":0,"pixel_count":60,"is_backward":0}]})"));
}

void TestPixel::init()
{
    if (!m_f)
        return; // the cloud case signs in on its own
    // The telegram tests compare the whole list of sent packets, so anything left over from an
    // earlier test would fail them.
    m_f->clearSent();
    // Assigning a fresh state resets all that reports have changed, the listed programs and the
    // default program included. This is why a row of stripReports_data() can expect "-" right
    // after a row that loaded programs.
    strip().fields() = PixelState{};
    strip(kRgbStrip).fields() = PixelState{};
    stair().fields() = StairState{};
    currentSession().snackbar().clearShown();
}

void TestPixel::cleanupTestCase()
{
    m_f.reset();
    currentSession().setLanguage(Language::fa);
}

// ----- The program file -----

void TestPixel::write_data()
{
    QTest::addColumn<int>("steps"); // 0 none, 1 a colour step, 2 a dim step, 3 a Persian name
    QTest::addColumn<QByteArray>("file");
    // The key order and the form of each value belong to the expected bytes. The end colour is a
    // number, 4278190080, which is 0xFF000000 or opaque black.
    QTest::newRow("new program Evening for item 57")
        << 0 << QByteArray(R"({"id":"35","item":57,"name":"Evening","repeat":false,"rc":-1,"delay":0,)"
                           R"("endBr":0,"endColor":4278190080,"rows":[]})");
    // Inside a step the two colours are written as text, unlike "endColor". The range ends at 9
    // because the row starts at pixel 0 and has 10 pixels: 0 + 10 - 1.
    QTest::newRow("colour step with the default colours")
        << 1 << QByteArray(R"({"id":"35","item":57,"name":"Evening","repeat":false,"rc":-1,"delay":0,)"
                           R"("endBr":0,"endColor":4278190080,"rows":[{"dId":2,"rId":5,"dOn":0,"dur":1000,)"
                           R"("dir":0,"tr":0,"rc":1,"rd":0,"dOff":0,"min":0,"max":9,)"
                           R"("offColor":"4278190080","onColor":"4294967295"}]})");
    // A dim step carries "offBr" and "onBr" in place of the two colours; on reading, these keys
    // tell the two sorts of step apart.
    QTest::newRow("dim step onBr 60 offBr 10")
        << 2 << QByteArray(R"({"id":"35","item":57,"name":"Evening","repeat":false,"rc":-1,"delay":0,)"
                           R"("endBr":0,"endColor":4278190080,"rows":[{"dId":2,"rId":5,"dOn":0,"dur":1000,)"
                           R"("dir":0,"tr":0,"rc":1,"rd":0,"dOff":0,"min":0,"max":9,"offBr":10,"onBr":60}]})");
    QTest::newRow("a Persian name stays UTF-8, quotes escaped")
        << 3 << QByteArray(R"({"id":"35","item":57,"name":"شب \"آرام\"","repeat":false,"rc":-1,"delay":0,)"
                           R"("endBr":0,"endColor":4278190080,"rows":[]})");
}

void TestPixel::write()
{
    QFETCH(int, steps);
    QFETCH(QByteArray, file);
    PixelProgram p(kStrip, steps == 3 ? QStringLiteral("شب \"آرام\"") : QStringLiteral("Evening"), QStringLiteral("35"));
    // Only id, device and pixel count are set; the first pixel keeps its default, which shows up
    // as "min":0 in the file.
    PixelRow row;
    row.id = 5;
    row.deviceId = 2;
    row.pixelCount = 10;
    if (steps == 1)
        p.rows.push_back(PixelRowProgram::forRow(row, false));
    if (steps == 2) {
        // A new dim step starts with brightness 100 and 0, so 60 and 10 in the file prove that the
        // step's own values are written.
        PixelRowProgram s = PixelRowProgram::forRow(row, true);
        s.onBr = 60;
        s.offBr = 10;
        p.rows.push_back(s);
    }
    QCOMPARE(p.fileBytes(), file);
    // Read back it is the same program, written the same way.
    const std::optional<PixelProgram> back = PixelProgram::fromFile(file);
    QVERIFY(back);
    // Writing the program again must give the same bytes, which covers every written field without
    // comparing them one by one.
    QCOMPARE(back->fileBytes(), file);
    QCOMPARE(back->title, p.name);
    if (steps == 2)
        QVERIFY(back->rows.at(0).isDim());
}

void TestPixel::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // "" refused; else "id rc steps first-step-rc first-step-rd"
    // Left open after the last comma, so each row adds its own "rows" and closing brace, or
    // something broken. The program's rc is 3 and the step below has rc 4, so the two cannot be
    // mixed up in the result.
    const QByteArray base = R"({"id":"12","item":57,"name":"A","repeat":true,"rc":3,"delay":0,"endBr":0,"endColor":4278190080,)";
    const QByteArray step = R"({"dId":2,"rId":5,"dOn":0,"dur":1000,"dir":0,"tr":0,"rc":4,"rd":7,"dOff":0,"min":0,"max":9,"offBr":0,"onBr":100})";
    // Reads as id 12, program rc 3, one step, and that step's rc 4 and rd 7. Without steps the
    // last two numbers are left out, as in "12 3 0".
    QTest::newRow("plain") << base + "\"rows\":[" + step + "]}" << "12 3 1 4 7";
    QTest::newRow("zero bytes after the object")
        << base + "\"rows\":[]}" + QByteArray(5, '\0') << "12 3 0";
    // Whatever follows the last closing brace is ignored, be it zero bytes, white space or text.
    QTest::newRow("garbage after the last brace")
        << base + "\"rows\":[]}\n  xyz" << "12 3 0";
    QTest::newRow("white space around") << " \n" + base + "\"rows\":[]} \t" << "12 3 0";
    QTest::newRow("no rc and no rows: 1 repetition, no steps")
        << QByteArray(R"({"id":"12","item":57,"name":"A","repeat":false,"delay":0,"endBr":0,"endColor":4278190080})")
        << "12 1 0";
    // A step may leave out both keys: rc then reads as 1 and rd as 0, while the program's own rc
    // stays 3.
    QTest::newRow("a step without rc and rd")
        << base + R"("rows":[{"dId":2,"rId":5,"dOn":0,"dur":1000,"dir":0,"tr":0,"dOff":0,"min":0,"max":9,"offBr":0,"onBr":5}]})"
        << "12 3 1 1 0";
    // The id may be missing and the program is still read, with no id at all rather than an empty
    // one. A missing name, further down, refuses the file.
    QTest::newRow("no id reads as none")
        << QByteArray(R"({"item":57,"name":"A","repeat":false,"rc":2,"delay":0,"endBr":0,"endColor":0})") << "(none) 2 0";
    QTest::newRow("no closing brace") << QByteArray(R"({"id":"12","name":"A")") << "";
    QTest::newRow("empty") << QByteArray() << "";
    // This text does end in a brace, so looking for the last brace is not enough to refuse it; the
    // content has to be an object as well.
    QTest::newRow("not an object") << QByteArray("[1,2]}") << "";
    QTest::newRow("name missing")
        << QByteArray(R"({"id":"12","repeat":false,"delay":0,"endBr":0,"endColor":0})") << "";
    // Both brightness keys are needed for a dim step. With only one the step is taken for a colour
    // step, and as its colours are missing the whole file is refused.
    QTest::newRow("offBr without onBr is a colour step without colours")
        << base + R"("rows":[{"dId":2,"rId":5,"dOn":0,"dur":1000,"dir":0,"tr":0,"dOff":0,"min":0,"max":9,"offBr":0}]})"
        << "";
    // The same value would be accepted as text. One bad step refuses the whole program instead of
    // being left out of it.
    QTest::newRow("a colour as a number")
        << base + R"("rows":[{"dId":2,"rId":5,"dOn":0,"dur":1000,"dir":0,"tr":0,"dOff":0,"min":0,"max":9,"offColor":"0","onColor":4294967295}]})"
        << "";
    QTest::newRow("a colour text that is no number")
        << base + R"("rows":[{"dId":2,"rId":5,"dOn":0,"dur":1000,"dir":0,"tr":0,"dOff":0,"min":0,"max":9,"offColor":"0","onColor":"white"}]})"
        << "";
    QTest::newRow("a step that is no object") << base + R"("rows":[3]})" << "";
}

void TestPixel::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QString why;
    const std::optional<PixelProgram> p = PixelProgram::fromFile(bytes, &why);
    if (expected.isEmpty()) {
        QVERIFY(!p);
        // A refusal must also give a reason, otherwise a caller could not tell the person what is
        // wrong with the file.
        QVERIFY(!why.isEmpty());
        return;
    }
    QVERIFY2(p, qPrintable(why));
    QString got = QStringLiteral("%1 %2 %3").arg(p->id ? *p->id : QStringLiteral("(none)")).arg(p->rc).arg(p->rows.size());
    if (!p->rows.empty())
        got += QStringLiteral(" %1 %2").arg(p->rows[0].rc).arg(p->rows[0].rd);
    QCOMPARE(got, expected);
}

// An id is the weekday, 1 for Monday to 7 for Sunday, followed by the seconds since midnight
// without leading zeros. Monday 01:00:00 gives "1" and "3600", so "13600"; Sunday 23:59:59 gives
// "7" and "86399".
void TestPixel::ids_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("id");
    // 2026-12-16 is a Wednesday, 2026-12-14 a Monday, 2026-12-20 a Sunday.
    QTest::newRow("Wednesday 00:00:05") << QDateTime(QDate(2026, 12, 16), QTime(0, 0, 5)) << "35";
    QTest::newRow("Monday midnight") << QDateTime(QDate(2026, 12, 14), QTime(0, 0, 0)) << "10";
    QTest::newRow("Sunday 23:59:59") << QDateTime(QDate(2026, 12, 20), QTime(23, 59, 59)) << "786399";
    QTest::newRow("Monday 01:00:00") << QDateTime(QDate(2026, 12, 14), QTime(1, 0, 0)) << "13600";
}

void TestPixel::ids()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, id);
    QCOMPARE(PixelProgram::idAt(when), id);
    // With other ids taken, the time's own id is kept; drawing begins only on a collision.
    QCOMPARE(PixelProgram::freeId(when, {QStringLiteral("99")}), id);
}

void TestPixel::collisionDrawsAnotherId()
{
    const QDateTime wednesday(QDate(2026, 12, 16), QTime(0, 0, 5));
    // The drawn ids: first two more taken ones, then a free one.
    std::vector<quint32> draws{2, 5, 2, 5, 4, 100};
    // Two numbers are drawn for each try, the weekday counted from 0 and the seconds. 2 and 5 give
    // "35", which is taken, and so does the second pair; 4 and 100 give "5100", which is free.
    std::size_t next = 0;
    // The first candidate, from the time itself, is "35" as well and is refused before any draw.
    // Since at() throws past the end, drawing more than the six numbers would fail the test.
    const QString id = PixelProgram::freeId(wednesday, {"35", "35", "55"},
                                            [&](quint32) { return draws.at(next++); });
    QCOMPARE(id, QStringLiteral("5100"));
    // Drawn at random, the id keeps the short numeric form and is free.
    const QStringList taken{"35", "12", "13"};
    for (int i = 0; i < 50; ++i) {
        const QString drawn = PixelProgram::freeId(wednesday, taken);
        QVERIFY(!taken.contains(drawn));
        // One digit from 1 to 7, then either a lone 0 or up to five digits without a leading zero.
        // The next check keeps that second part below 86400, the number of seconds in a day.
        QVERIFY2(QRegularExpression(QStringLiteral("^[1-7](0|[1-9][0-9]{0,4})$")).match(drawn).hasMatch(),
                 qPrintable(drawn));
        QVERIFY(drawn.mid(1).toInt() < 86400);
    }
    // The strip draws among its listed programs.
    strip().onUpdateItem(parse(R"({"programs":[{"id":35,"name":"Old"}]})"));
    // The report gives the id as a number while the ids in the program are text, and the strip
    // must still see the two as equal when it looks for a free one.
    QCOMPARE(strip().programs.size(), std::size_t(1));
    QVERIFY(strip().newProgramId(wednesday) != QStringLiteral("35"));
}

void TestPixel::newStepSpansTheRow()
{
    // A new step ends at the row's last pixel, where the inline slider ends.
    const PixelRow &row = strip(kRgbStrip).devices.at(1);
    const PixelRowProgram s = PixelRowProgram::forRow(row, false);
    // The row starts at pixel 10 and has 30 pixels, so the step covers 10 to 10 + 30 - 1 = 39.
    // Running backward does not swap the two ends.
    QCOMPARE(s.min, 10);
    QCOMPARE(s.max, 39);
    QCOMPARE(s.rowId, 6);
    QCOMPARE(s.deviceId, 2);
    QCOMPARE(s.onColor, 0xFFFFFFFFu);
    QCOMPARE(s.offColor, 0xFF000000u);
    QCOMPARE(s.duration, 1000);
    QCOMPARE(s.rc, 1);
    const PixelRowProgram d = PixelRowProgram::forRow(row, true);
    QVERIFY(d.isDim());
    QCOMPARE(d.onBr, 100);
    QCOMPARE(d.offBr, 0);
}

// A button moves its handle by 1, keeps the handles at least 1 apart and stays within the limits.
// When a move would break this, nothing changes and the button reports false.
void TestPixel::rangeButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<double>("startAfter");
    QTest::addColumn<double>("endAfter");
    // Limits 0 and 10 in every row.
    QTest::newRow("start plus next to end") << "start+" << 2.0 << 3.0 << false << 2.0 << 3.0;
    QTest::newRow("start plus") << "start+" << 2.0 << 5.0 << true << 3.0 << 5.0;
    QTest::newRow("end minus next to start") << "end-" << 2.0 << 3.0 << false << 2.0 << 3.0;
    QTest::newRow("end minus") << "end-" << 2.0 << 5.0 << true << 2.0 << 4.0;
    QTest::newRow("end plus") << "end+" << 2.0 << 3.0 << true << 2.0 << 4.0;
    QTest::newRow("end plus at the upper limit") << "end+" << 2.0 << 10.0 << false << 2.0 << 10.0;
    QTest::newRow("start minus") << "start-" << 2.0 << 3.0 << true << 1.0 << 3.0;
    QTest::newRow("start minus at the lower limit") << "start-" << 0.0 << 3.0 << false << 0.0 << 3.0;
    // A start that already lies below the limit is left where it is: the button refuses to move it
    // but does not pull it up to 0 either.
    QTest::newRow("start minus below the lower limit") << "start-" << -2.0 << 3.0 << false << -2.0 << 3.0;
}

void TestPixel::rangeButtons()
{
    QFETCH(QString, button);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(bool, acts);
    QFETCH(double, startAfter);
    QFETCH(double, endAfter);
    PixelRange r{0, 10, start, end};
    // Any text other than the first three falls through to endMinus(), so the names in the data
    // rows have to be spelled exactly.
    const bool acted = button == "start+" ? r.startPlus()
                     : button == "start-" ? r.startMinus()
                     : button == "end+"   ? r.endPlus()
                                          : r.endMinus();
    QCOMPARE(acted, acts);
    QCOMPARE(r.start, startAfter);
    QCOMPARE(r.end, endAfter);
}

void TestPixel::repetitions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count"); // 0: refused
    QTest::newRow("3") << "3" << 3;
    // White space around the number is accepted; the rows below show that signs, fractions and
    // words are not.
    QTest::newRow(" 12 ") << " 12 " << 12;
    QTest::newRow("0 refused") << "0" << 0;
    QTest::newRow("-1 refused") << "-1" << 0;
    QTest::newRow("-5 refused") << "-5" << 0;
    QTest::newRow("text refused") << "x" << 0;
    QTest::newRow("empty refused") << "" << 0;
    QTest::newRow("2.5 refused") << "2.5" << 0;
    // The number does not fit into an int and has to be refused rather than wrapped round or cut
    // to the largest value.
    QTest::newRow("too large refused") << "99999999999" << 0;
}

void TestPixel::repetitions()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    // A count is at least 1, so 0 is free to stand for a refused text.
    QCOMPARE(pixelRepetitionsFromText(text).value_or(0), count);
}

// ----- The LED strip -----

void TestPixel::stripOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("expected"); // type and row titles; "" not built
    // The same word means different things for the two items: a strip reads "single" as dim, while
    // stairOptions_data() expects a stair to keep it as single.
    QTest::newRow("single means dim for a strip") << R"({"type":"single"})" << "dim";
    QTest::newRow("singleColor") << R"({"type":"singleColor"})" << "singleColor";
    QTest::newRow("unknown type") << R"({"type":"neon"})" << "";
    // Each row prints as number/id. The number is its place in the list counted from 1, and the id
    // comes from the options.
    QTest::newRow("two rows") << kRows << "rgb 1/5 2/6";
    QTest::newRow("a row without pixel_count")
        << R"({"devices":[{"id":5,"device_id":2,"pixel_start":0,"is_backward":0}]})" << "";
}

void TestPixel::stripOptions()
{
    QFETCH(QString, options);
    QFETCH(QString, expected);
    std::shared_ptr<Item> item;
    // Bad options may end in an exception or in no item. Either way the pointer stays null, the
    // cast gives null too, and both count as not built.
    try {
        item = m_f->make(ItemTypes::Pixel, 90, 1, parse(options));
    } catch (const std::exception &) {
    }
    auto *p = dynamic_cast<Pixel *>(item.get());
    if (expected.isEmpty()) {
        QVERIFY(!p);
        return;
    }
    QVERIFY(p);
    QString got = pixelTypeName(p->type);
    for (const PixelRow &r : p->devices)
        got += QStringLiteral(" %1/%2").arg(r.number).arg(r.id);
    QCOMPARE(got, expected);
    QCOMPARE(p->path, QStringLiteral("/0:/Pixel_90/"));
}

void TestPixel::stripReports_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("expected"); // st colour effect count programs default
    // Only the low 8 bits of a channel are kept: 300 is 256 + 44, so red becomes 0x2c. With green
    // 0x0a, blue 0x05 and full alpha the text is #ff2c0a05.
    QTest::newRow("a channel cut to 8 bits") << QStringList{R"({"g":10,"r":300,"b":5})"}
                                             << "0 #ff2c0a05 0 0 - -";
    // The second report carries both a reset and a new st. The reset must not wipe out the st that
    // comes with it, so the result is 1.
    QTest::newRow("reset then st") << QStringList{R"({"st":3})", R"({"reset":1,"st":1})"} << "1 #ffffffff 0 0 - -";
    // The first report has an effect out of range and a count that is no number. The next report
    // must still be taken normally, with effect 19 and count 6.
    QTest::newRow("effect 20 is none, 19 the last")
        << QStringList{R"({"effect":20,"effectsCount":"x"})", R"({"effect":19,"effectsCount":6})"}
        << "0 #ffffffff 19 6 - -";
    // The second page adds to the list because of "append". Ids may come as text or, like the 4
    // here, as a number.
    QTest::newRow("pages appended")
        << QStringList{R"({"programs":[{"id":"1","name":"A"},{"id":"2","name":"B"},{"id":"3","name":"C"}]})",
                       R"({"programs":[{"id":4,"name":"D"}],"append":1,"done":1})"}
        << "0 #ffffffff 0 0 A,B,C,D -";
    QTest::newRow("a page without append replaces")
        << QStringList{R"({"programs":[{"id":"1","name":"A"},{"id":"2","name":"B"}]})",
                       R"({"programs":[{"id":"9","name":"Z"}]})"}
        << "0 #ffffffff 0 0 Z -";
    // The number 2 finds the program with the id "2", B. Neither the unknown id "77" nor the empty
    // one then takes B away.
    QTest::newRow("default program by id, unknown id keeps it")
        << QStringList{R"({"programs":[{"id":"1","name":"A"},{"id":"2","name":"B"}],"defaultProgram":2})",
                       R"({"defaultProgram":"77"})", R"({"defaultProgram":""})"}
        << "0 #ffffffff 0 0 A,B B";
    // A report is applied whole or not at all: the first has a valid st of 1, but its program
    // lacks a name, so st stays 0 as well.
    QTest::newRow("a malformed report changes nothing")
        << QStringList{R"({"st":1,"programs":[{"id":"1"}]})", R"({"st":"on"})"} << "0 #ffffffff 0 0 - -";
    // A report with a "users" key is not read as a state, so the st beside it has no effect.
    QTest::newRow("users: no state report") << QStringList{R"({"users":[],"st":1})"} << "0 #ffffffff 0 0 - -";
}

void TestPixel::stripReports()
{
    QFETCH(QStringList, reports);
    QFETCH(QString, expected);
    // The reports of a row build on each other, all applied to the same strip in order; the state
    // is compared once, after the last.
    for (const QString &r : reports)
        strip().onUpdateItem(parse(r));
    const Pixel &p = strip();
    QStringList names;
    for (const PixelProgram &prog : p.programs)
        names << prog.name;
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(p.st)
                 .arg(p.colorText())
                 .arg(p.effect)
                 .arg(p.effectsCount)
                 .arg(names.isEmpty() ? QStringLiteral("-") : names.join(','))
                 .arg(p.defaultProgram ? p.defaultProgram->name : QStringLiteral("-")),
             expected);
}

void TestPixel::runAnswerNamesTheProgram()
{
    strip().onUpdateItem(parse(R"({"programs":[{"id":"35","name":"Evening"}]})"));
    // The answer to a run command carries com 22 and the program's id. The strip looks the id up
    // in its list to put the name into the message.
    strip().onUpdateItem(parse(R"({"id":57,"com":22,"pId":35})"));
    QCOMPARE(currentSession().snackbar().shown().size(), 1);
    QCOMPARE(currentSession().snackbar().shown().at(0).message, QStringLiteral("Program Evening run Successfully"));
    strip().onUpdateItem(parse(R"({"id":57,"com":22,"pId":"8"})"));
    // Program 8 is not listed, so the name is empty and two spaces stay in the text. The message
    // is at index 1 because the snackbar keeps the earlier one.
    QCOMPARE(currentSession().snackbar().shown().at(1).message, QStringLiteral("Program  run Successfully"));
}

void TestPixel::stripSends_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sent");
    // The strip is off after init(), so a tap turns it on and sends the full state with it:
    // brightness 100 and white, the defaults.
    QTest::newRow("tap when off")
        << "tap" << R"({"id":57,"com":2,"st":1,"br":100,"r":255,"g":255,"b":255})";
    QTest::newRow("brightness 40 switches on")
        << "br40" << R"({"id":57,"com":2,"st":1,"br":40,"r":255,"g":255,"b":255})";
    QTest::newRow("stop programs") << "stop" << R"({"id":57,"com":2,"st":0,"br":100,"r":255,"g":255,"b":255})";
    // Only the sensor state was changed. The telegram carries all the settings nevertheless, the
    // others with their present values, so a change never goes out on its own.
    QTest::newRow("the 20 configuration keys in order, white as 4294967295")
        << "sensor"
        << R"({"id":57,"com":1,"sensorState":1,"stepDelay":5,"timeout":10000,"deactiveTime":0,"on_br":100,)"
           R"("off_br":0,"on_color":4294967295,"off_color":4278190080,"defaultProgram":"","startProgram":"",)"
           R"("endProgram":"","programMode":false,"effect":0,"st":0,"r":255,"g":255,"b":255,"br":100})";
    // The raising to 1000 is done by pixelConfigTimeout(), which the test calls before it fills in
    // the change, just as the stair test does with 4000.
    QTest::newRow("time-out below 1000 ms sent as 1000")
        << "timeout0"
        << R"({"id":57,"com":1,"sensorState":0,"stepDelay":5,"timeout":1000,"deactiveTime":0,"on_br":100,)"
           R"("off_br":0,"on_color":4294967295,"off_color":4278190080,"defaultProgram":"","startProgram":"",)"
           R"("endProgram":"","programMode":false,"effect":0,"st":0,"r":255,"g":255,"b":255,"br":100})";
    // Without any program the request still sends a telegram, but with "programMode":false, and
    // the rest as it was.
    QTest::newRow("program mode refused without programs")
        << "programMode"
        << R"({"id":57,"com":1,"sensorState":0,"stepDelay":5,"timeout":10000,"deactiveTime":0,"on_br":100,)"
           R"("off_br":0,"on_color":4294967295,"off_color":4278190080,"defaultProgram":"","startProgram":"",)"
           R"("endProgram":"","programMode":false,"effect":0,"st":0,"r":255,"g":255,"b":255,"br":100})";
    QTest::newRow("play") << "play" << R"({"id":57,"pId":"35","com":22})";
    QTest::newRow("delete") << "delete" << R"({"id":57,"pId":"35","com":23})";
    QTest::newRow("list") << "list" << R"({"id":57,"com":4})";
}

void TestPixel::stripSends()
{
    QFETCH(QString, action);
    QFETCH(QString, sent);
    // Every action starts from the state that init() reset, which is where the default values in
    // the expected telegrams come from.
    Pixel &p = strip();
    if (action == "tap")
        p.onClick();
    else if (action == "br40")
        p.sendOnOffCommand({}, 40);
    else if (action == "stop")
        p.sendOnOffCommand(0);
    else if (action == "sensor") {
        PixelConfigChange c;
        c.sensorState = 1;
        p.sendConfigOutputCommand(c);
    } else if (action == "timeout0") {
        PixelConfigChange c;
        c.timeout = pixelConfigTimeout(0);
        p.sendConfigOutputCommand(c);
    } else if (action == "programMode")
        p.changeProgramMode(true);
    else if (action == "play")
        p.playProgram(QStringLiteral("35"));
    else if (action == "delete")
        p.deleteProgram(QStringLiteral("35"));
    else if (action == "list")
        p.getPixelPrograms();
    // Written with this-> because the fetched column has the same name as the method and hides it.
    // Comparing the whole list also proves that exactly one packet went out.
    QCOMPARE(this->sent(), std::vector<std::string>{sent.toStdString()});
    // Sending changes nothing; the board's report does.
    QCOMPARE(p.st, 0);
}

void TestPixel::longPressAsksProgramsThenState()
{
    // The spy is connected before the long press, as a request made during the call would
    // otherwise be missed.
    QSignalSpy requests(&DialogRequests::of(m_f->session()), &DialogRequests::dialogRequested);
    strip().onLongClick();
    // The order is part of the check: the program list is asked for with com 4 first, then the
    // state with com 7.
    QCOMPARE(sent(), (std::vector<std::string>{R"({"id":57,"com":4})", R"({"id":57,"com":7})"}));
    QCOMPARE(requests.count(), 1);
}

// ----- Stair lighting -----

void TestPixel::stairOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("type");    // "" not built
    QTest::addColumn<QString>("board");   // board options
    // The board gets shorter keys than the options use: start, end, on and count. The colour
    // sequence and the rows were not given and are filled in as "rgb" and an empty list.
    QTest::newRow("single means single for a stair")
        << R"({"type":"single","start_sensor_id":1,"end_sensor_id":2,"start_on":1,"stair_count":4})" << "single"
        << R"({"start":1,"end":2,"type":"single","on":1,"count":4,"color_sequence":"rgb","devices":[]})";
    QTest::newRow("unknown type") << R"({"type":"neon"})" << "" << "";
}

void TestPixel::stairOptions()
{
    QFETCH(QString, options);
    QFETCH(QString, type);
    QFETCH(QString, board);
    std::shared_ptr<Item> item;
    try {
        item = m_f->make(ItemTypes::STAIR, 91, 1, parse(options));
    } catch (const std::exception &) {
    }
    auto *s = dynamic_cast<Stair *>(item.get());
    if (type.isEmpty()) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    QCOMPARE(stairTypeName(s->type), type);
    // Compared as text, so the order of the keys in the board's options is fixed too.
    QCOMPARE(QString::fromStdString(json::dump(*s->generateOptions())), board);
}

void TestPixel::stairReports()
{
    stair().onUpdateItem(parse(R"({"effect":3,"effectsCount":6})"));
    QCOMPARE(stair().effect, 3);
    QCOMPARE(stair().effectsCount, 6);
    // As with the strip, "users" keeps the report from being read as a state: st is still 0 from
    // init().
    stair().onUpdateItem(parse(R"({"users":[],"st":1})"));
    QCOMPARE(stair().st, 0);
    // 4278255360 is 0xFF00FF00, opaque green. The st of 2 is kept as it is and not reduced to on
    // or off.
    stair().onUpdateItem(parse(R"({"on_color":4278255360,"st":2})"));
    QCOMPARE(stair().onColor, 0xFF00FF00u);
    QCOMPARE(stair().st, 2);
}

void TestPixel::stairSends_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sent");
    // Any st other than 0 counts as on, so a tap at 2 sends 0 and not 1.
    QTest::newRow("tap on st 2 switches off")
        << "tap" << R"({"id":60,"com":2,"st":0,"br":100,"r":10,"g":20,"b":30})";
    // Blue is the lowest byte of the colour: the mask keeps alpha, red 10 and green 20, and 64
    // replaces the 30. Moving the slider sends st 1, although the stair was at 2.
    QTest::newRow("blue slider at 64")
        << "blue64" << R"({"id":60,"com":2,"st":1,"br":100,"r":10,"g":20,"b":64})";
    // Only the time-out comes from the change. Step delay, brightnesses, effect and colour are
    // those of the report at the start of stairSends(), which shows that the present values are
    // filled in.
    QTest::newRow("only time-out 4000")
        << "timeout4000"
        << R"({"id":60,"com":1,"sensorState":1,"stepDelay":20,"timeout":4000,"deactiveTime":3000,"on_br":90,)"
           R"("off_br":5,"on_color":4294967295,"off_color":4278190080,"defaultProgram":"","startProgram":"",)"
           R"("endProgram":"","programMode":false,"effect":2,"st":2,"r":10,"g":20,"b":30,"br":100})";
}

void TestPixel::stairSends()
{
    QFETCH(QString, action);
    QFETCH(QString, sent);
    stair().onUpdateItem(parse(R"({"st":2,"r":10,"g":20,"b":30,"sensorState":1,"stepDelay":20,)"
                               R"("deactiveTime":3000,"on_br":90,"off_br":5,"effect":2})"));
    // Leaves only what the action itself sends for the comparison below.
    m_f->clearSent();
    if (action == "tap")
        stair().onClick();
    else if (action == "blue64")
        stair().sendOnOffCommand({}, {}, (stair().color & 0xFFFFFF00u) | 64u);
    else {
        PixelConfigChange c;
        c.timeout = pixelConfigTimeout(4000);
        stair().sendConfigOutputCommand(c);
    }
    QCOMPARE(this->sent(), std::vector<std::string>{sent.toStdString()});
}

void TestPixel::stairConfig()
{
    // These are the options given in initTestCase(). They are still unchanged here because init()
    // resets the stair's state and not its options.
    const StairConfig c = stair().config();
    QCOMPARE(c.startSensorId, 1);
    QCOMPARE(c.endSensorId, 2);
    QCOMPARE(c.startOn, 1);
    QCOMPARE(c.stairCount, 8);
    QVERIFY(c.complete());
    StairConfig next = c;
    next.type = StairType::dim;
    next.stairCount = 12;
    // The body for the server has every number as text, whereas the merged options below keep them
    // as numbers.
    QCOMPARE(QString::fromStdString(json::dump(next.body())),
             QStringLiteral(R"({"start_sensor_id":"1","end_sensor_id":"2","type":"dim","stair_count":"12","start_on":"1"})"));
    // The five keys are merged: the LED rows and the colour sequence stay.
    QCOMPARE(QString::fromStdString(json::dump(next.mergedInto(stair().options))),
             QStringLiteral(R"({"type":"dim","start_sensor_id":1,"end_sensor_id":2,"start_on":1,"stair_count":12,)"
                            R"("color_sequence":"brg","devices":[{"id":1,"device_id":4,"pixel_start":0,"pixel_count":60,"is_backward":0}]})"));
    // Typed numbers: a whole number or refused (not read as 1).
    QCOMPARE(stairNumberFromText(QStringLiteral("7")), std::optional<int>(7));
    // Text that is no number and empty text give no value at all, so a wrong entry cannot quietly
    // turn into a sensor or a count.
    QCOMPARE(stairNumberFromText(QStringLiteral("x")), std::optional<int>());
    QCOMPARE(stairNumberFromText(QString()), std::optional<int>());
    next.stairCount = 0;
    QVERIFY(!next.complete());
    // Set back to a valid count first, so that the missing end sensor alone makes the
    // configuration incomplete.
    next.stairCount = 3;
    next.endSensorId = 0;
    QVERIFY(!next.complete());
}

void TestPixel::stairSaveThroughCloud()
{
    // The fixture is given up before the cloud session starts. init() has already run for this
    // case, and the later reset in cleanupTestCase() does no harm to an empty optional.
    m_f.reset();
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Looks the stair up anew on every call, because a synchronisation puts new items in place of
    // the old ones and a pointer kept from before would show the old configuration. Gives null if
    // the building or the stair is not there.
    auto stairOf = [] {
        const std::shared_ptr<Building> home = CloudSession::building(1);
        return home ? std::dynamic_pointer_cast<Stair>(home->findItem(117)) : nullptr;
    };
    // Turns the asynchronous saving into a plain call: it hands over the synchronisation to run
    // after a successful save, then lets the event loop run until the answer comes.
    auto save = [](const std::shared_ptr<Stair> &stair, const StairConfig &config) {
        std::optional<Stair::Saved> result;
        Stair::saveConfig(
            stair, config,
            [](std::function<void()> done) {
                currentSession().auth().save();
                currentSession().auth().synchronize(std::move(done));
            },
            [&result](Stair::Saved r) { result = r; });
        (void)QTest::qWaitFor([&] { return result.has_value(); }, 15000);
        // Still empty if no answer came within 15 seconds, so the comparisons of the caller fail
        // instead of the test hanging.
        return result;
    };
    std::shared_ptr<Stair> stair = stairOf();
    QVERIFY(stair);
    StairConfig config = stair->config();
    // The starting values are checked first, as the test means something only if 9 and 3, saved
    // below, differ from them.
    QCOMPARE(config.stairCount, 12);
    QCOMPARE(config.startOn, 1);

    // Saved: done only after the synchronisation, which brings the new configuration back.
    config.stairCount = 9;
    config.startOn = 3;
    QCOMPARE(save(stair, config), std::optional<Stair::Saved>(Stair::Saved::Saved));
    QCOMPARE(cloud.requestCount(QStringLiteral("/api/building/items/stair/update/117")), 1);
    // The synchronisation has replaced the item.
    stair = stairOf();
    QVERIFY(stair);
    QCOMPARE(stair->config().stairCount, 9);
    QCOMPARE(stair->config().startOn, 3);
    // The sensors were not touched, so they must come back from the server as they were.
    QCOMPARE(stair->config().startSensorId, 108);
    QCOMPARE(stair->config().endSensorId, 141);

    // Refused by the server (no step at all): not saved, nothing changes here.
    StairConfig refused = stair->config();
    refused.stairCount = 0;
    // The whole options are kept as text, so that a change to any key after the refused save would
    // be noticed.
    const std::string before = stair->options->dump();
    const std::optional<Stair::Saved> answer = save(stair, refused);
    // An answer is required, and it must not be Saved; running into the time-out would not pass as
    // a refusal.
    QVERIFY(answer && *answer != Stair::Saved::Saved);
    QCOMPARE(stair->options->dump(), before);
    // The stair now in the building is checked as well as the one in hand, since a synchronisation
    // could have replaced it.
    QCOMPARE(stairOf()->config().stairCount, 9);
}

QTEST_GUILESS_MAIN(TestPixel)
#include "tst_pixel.moc"
