// The switched light's schedules: names of new schedules from the injected
// clock, the board's name list (a non-text entry ends it), the views' map of
// the schedule reported in full, and the exact ITEM_SAVE_SCHEDULE.

#include "classes/schedule.h"
#include "models/building.h"
#include "models/communications/commands/telegrams/schedule_telegrams.h"
#include "models/items/swl/swl.h"
#include "support/kind_fixture.h"

#include <QTest>

#include <optional>

// Checks the schedule side of the light in both directions: reports are fed to onUpdateItem() and
// read back as names or as a map, and a locally built Schedule is turned into the telegram that
// saves it. There is no init() here, so the light keeps its state from one test and data row to
// the next. Qt Test runs the slots in the order they are declared, and list() depends on running
// before currentMap().
class TestSwlSchedules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_f.emplace(7); m_f->addItem(ItemTypes::SW_LIGHT, 12, 1); }
    void cleanupTestCase() { m_f.reset(); }
    void names_data();
    void names();
    void list_data();
    void list();
    void currentMap();
    void saveOneStep();

private:
    Swl &light() { return dynamic_cast<Swl &>(*m_f->building->findItem(12)); }
    std::optional<KindFixture> m_f;
};

void TestSwlSchedules::names_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");
    // The name is the zero-based day of the year followed by the seconds since midnight, without
    // padding: day 15 gives 14 and ten o'clock gives 36000, so "1436000".
    QTest::newRow("10:00:00 on 15 January") << QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)) << "1436000";
    QTest::newRow("midnight 1 January") << QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0)) << "00";
    // Day 366 gives 365 and the last second gives 86399, the largest value of both parts.
    QTest::newRow("last second of a leap year") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)) << "36586399";
}

void TestSwlSchedules::names()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, name);
    const Schedule s(now);
    QCOMPARE(s.name, name);
    QVERIFY(s.isOn);
    QCOMPARE(SwlState::scheduleMap(s).value("name").toString(), name);
}

void TestSwlSchedules::list_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("two names") << R"({"schedule":{"list":["a","b"]}})" << QStringList{"a", "b"};
    // Reading stops at the first entry that is not text, so "c" is lost as well, although it is a
    // valid name.
    QTest::newRow("a number ends the list") << R"({"schedule":{"list":["a",5,"c"]}})" << QStringList{"a"};
    QTest::newRow("null ends the list") << R"({"schedule":{"list":[null,"c"]}})" << QStringList{};
    QTest::newRow("empty list") << R"({"schedule":{"list":[]}})" << QStringList{};
    // Without a list of names the names stay as they were.
    QTest::newRow("no list") << R"({"schedule":{}})" << QStringList{"earlier"};
    QTest::newRow("list not a list") << R"({"schedule":{"list":"a"}})" << QStringList{"earlier"};
    QTest::newRow("list null") << R"({"schedule":{"list":null}})" << QStringList{"earlier"};
}

void TestSwlSchedules::list()
{
    QFETCH(QString, report);
    QFETCH(QStringList, names);
    // Sets a known list first, because the light still holds the names of the previous row. The
    // rows without a usable list expect exactly this entry back.
    light().onUpdateItem(*json::parse(std::string(R"({"schedule":{"list":["earlier"]}})")));
    light().onUpdateItem(*json::parse(report.toStdString()));
    QCOMPARE(light().scheduleNames(), names);
    // No schedule has been reported in full yet, and a list of names alone must not produce one.
    QVERIFY(!light().currentSchedule().isValid());
}

void TestSwlSchedules::currentMap()
{
    light().onUpdateItem(*json::parse(std::string(
        R"({"schedule":{"name":"n","days":3,"hasNext":true,"isOn":false,"first":{"sen":1,"type":2,"sign":1,"minutes":15,"key":0,"st":1},"next":{"sen":0,"type":0,"sign":0,"minutes":60,"key":1,"st":0}}})")));
    const QVariantMap m = light().currentSchedule().toMap();
    QCOMPARE(m.value("name").toString(), QStringLiteral("n"));
    QCOMPARE(m.value("isOn").toBool(), false);
    QCOMPARE(m.value("days").toInt(), 3);
    // The steps are nested maps under "first" and "next", so views reach their values by key.
    QCOMPARE(m.value("first").toMap().value("type").toInt(), 2);
    QCOMPARE(m.value("next").toMap().value("key").toInt(), 1);
}

void TestSwlSchedules::saveOneStep()
{
    Schedule s(QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)));
    s.first.st = 1;
    // Minutes since midnight: 6 * 60 + 30 is the 390 in the packet.
    s.first.minutes = 6 * 60 + 30;
    // One bit per weekday, so bit 1 alone gives "days":2.
    s.days = 1 << 1; // Monday
    // The text is compared whole, so key order counts too. The unused second step is still sent,
    // filled with zeros, and "hasNext":false marks it as absent.
    QCOMPARE(json::dump(ITEM_SAVE_SCHEDULE(12, s).toJson()),
             std::string(R"({"id":12,"com":27,"name":"1436000","isOn":true,)"
                         R"("first":{"sen":0,"type":0,"sign":0,"minutes":390,"key":0,"st":1},)"
                         R"("next":{"sen":0,"type":0,"sign":0,"minutes":0,"key":0,"st":0},"days":2,"hasNext":false})"));
}

QTEST_MAIN(TestSwlSchedules)
#include "tst_swl_schedules.moc"
