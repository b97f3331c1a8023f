// The in-memory log (entries per building) and the board log of a building:
// filing the rows of a reply with their items, when the request is sent, and
// the list of the last twelve Jalali months.

#include "logger/log_manager.h"
#include "logger/logger_controller.h"
#include "models/building.h"
#include "models/communications/command_types.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "support/fake_clock.h"

#include <QCalendar>
#include <QTest>
#include "support/test_session.h"

namespace {

// Builds the smallest frame a handler can be given: a zero byte, then the group and command ids
// that groupIDcommandID gives for the type, in that order. There is no payload, because the tests
// pass the reply's JSON separately.
ReceivedCommand received(CommandTypes type)
{
    const auto pair = groupIDcommandID(type);
    QByteArray f;
    f.append(char(0));
    f.append(char(pair[0]));
    f.append(char(pair[1]));
    return ReceivedCommand(f);
}

// The parts must name a day that exists in the Jalali calendar, since dateFromParts gives an
// invalid date otherwise. Esfand, for example, has only 29 days in a common year.
QDate jalali(int y, int m, int d)
{
    return QCalendar(QCalendar::System::Jalali).dateFromParts(y, m, d);
}

// Noon of a Jalali day, in seconds since the epoch.
qint64 noon(int y, int m, int d)
{
    // Local time is used. Noon lies far from both midnights, so a shift of a few hours cannot move
    // a row into a neighbouring day or month.
    return QDateTime(jalali(y, m, d), QTime(12, 0)).toSecsSinceEpoch();
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so every
// case starts with building 7, board 11, items 101 and 102 and an empty list of sent commands.
class TestLogger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controllerShowsStartEntryAndOwnBuildingOnly();
    void controllerKeepsTheNewestEntries_data();
    void controllerKeepsTheNewestEntries();
    void monthList_data();
    void monthList();
    void monthListIsTheSameOnFirstAndLastDay();
    void replyFilesRowsWithTheirItems();
    void badReplyChangesNothing();
    void routerHookFilesTheReply();
    void requestIsRepeatedUntilAReplyIsFiled();
    void noMainBoardSendsNothing();

private:
    // The test's session: the account's boards send through its links.
    std::unique_ptr<Session> session;
    std::shared_ptr<User> account;
    std::shared_ptr<Building> building;
    // Types of the commands that reached the link sink, in sending order. Nothing goes out to a
    // real board.
    std::vector<CommandTypes> sent;
};

void TestLogger::init()
{
    session = std::make_unique<TestSession>(std::make_unique<FakeClock>());
    account = std::make_shared<User>();
    building = std::make_shared<Building>(QStringLiteral("Home"), 7);
    account->buildings.push_back(building);
    account->setServices(session.get());
    // Must equal the board's id below, as this is what marks that board as the main one.
    // noMainBoardSendsNothing sets it to 0 to take the mark away.
    building->device_id = 11;
    auto board = std::make_shared<KnxDevice>(0x1100 + 11, 11, QStringLiteral("main"));
    board->building = building;
    board->timerDisconnectStop();
    building->devices.push_back(board);
    // The order matters: the tests reach item 101 as items[0] and item 102 as items[1].
    for (int id : {101, 102}) {
        auto item = std::make_shared<Item>();
        item->id = id;
        item->building_id = 7;
        building->items.push_back(item);
    }
    sent.clear();
    // The sink stands in for the real link. A failed QVERIFY in here leaves only the lambda, so a
    // command for the wrong board or with a forced mode is reported as a failure and is also
    // missing from sent.
    session->links().setSink(
        [this](const Command &c, KnxDevice *device, std::optional<ConnectionMode> forced) {
            QVERIFY(device && device->id == 11);
            QVERIFY(!forced);
            sent.push_back(c.commandType());
        });
}

void TestLogger::cleanup()
{
    // The sink captured this test object, so it is taken out while the session that holds it still
    // exists.
    session->links().setSink({});
    // Boards point back at their building. Dropping these references first keeps building and
    // board from holding on to each other.
    for (auto &d : building->devices)
        d->building.reset();
    building.reset();
    account.reset();
    // Goes last, because the account was given a plain pointer to the session and must not outlive
    // it.
    session.reset();
}

void TestLogger::controllerShowsStartEntryAndOwnBuildingOnly()
{
    LoggerController controller;
    int rebuilds = 0;
    const int handle = controller.addListener([&] { ++rebuilds; });
    const QDateTime at(QDate(2024, 5, 1), QTime(10, 0));
    controller.add(Log(7, QStringLiteral("Ping"), at));
    controller.add(Log(8, QStringLiteral("MQTT Ping"), at));
    controller.add(Log(7, QStringLiteral("MQTT Login"), at));
    // Every add() notifies the listeners, including the one for building 8, which the list for
    // building 7 will not show.
    QCOMPARE(rebuilds, 3);

    QStringList texts;
    for (const Log &l : controller.getLogs(7))
        texts << l.text;
    // The start entry carries building id 0 and appears in every building's list, while the entry
    // of building 8 is filtered out. The others keep the order in which they were added.
    QCOMPARE(texts, (QStringList{"Initialized", "Ping", "MQTT Login"}));
    // A building without entries of its own still gets the start entry, so its list has one row
    // and is not empty.
    QCOMPARE(controller.getLogs(9).size(), 1);
    QCOMPARE(controller.getLogs(9).first().buildingId, 0);

    controller.removeListener(handle);
    // update() would notify a listener that was still registered. The count staying at 3 shows
    // that the handle really removed it.
    controller.update();
    QCOMPARE(rebuilds, 3);
    QCOMPARE(session->logger().logs.first().text, QStringLiteral("Initialized"));
}

void TestLogger::controllerKeepsTheNewestEntries_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("kept");       // entries held, the start entry included
    QTest::addColumn<int>("oldestKept"); // number of the oldest added entry still held
    const int max = LoggerController::kMaxEntries;
    QTest::newRow("below the bound") << 10 << 11 << 1;
    // The start entry takes one of the places, so max - 1 added entries fill the log exactly and
    // nothing is dropped yet.
    QTest::newRow("exactly full") << max - 1 << max << 1;
    // With the start entry this makes max + 1 entries, one too many. Entry 1 goes and entry 2
    // becomes the oldest added one.
    QTest::newRow("one past") << max << max << 2;
    // Beside the start entry there is room for max - 1 others, so entries 4 * max + 2 to 5 * max
    // remain.
    QTest::newRow("weeks of pings") << 5 * max << max << 4 * max + 2;
}

void TestLogger::controllerKeepsTheNewestEntries()
{
    QFETCH(int, added);
    QFETCH(int, kept);
    QFETCH(int, oldestKept);
    LoggerController controller;
    const QDateTime at(QDate(2024, 5, 1), QTime(10, 0));
    for (int i = 1; i <= added; ++i)
        controller.add(Log(7, QString::number(i), at));
    QCOMPARE(controller.logs.size(), kept);
    QCOMPARE(controller.logs.first().text, QStringLiteral("Initialized"));
    // Trimming begins at position 1: the start entry stays at position 0 however many entries
    // follow, and the oldest added entry is next to it.
    QCOMPARE(controller.logs.at(1).text, QString::number(oldestKept));
    QCOMPARE(controller.logs.last().text, QString::number(added));
}

void TestLogger::monthList_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("lastKey");
    // Values are the year and a two-digit month, newest first, beginning with the current month.
    // Here the list steps from 140301 back to 140212 across the new year.
    QTest::newRow("ordibehesht 1403") << jalali(1403, 2, 10)
        << QStringList{"140302", "140301", "140212", "140211", "140210", "140209",
                       "140208", "140207", "140206", "140205", "140204", "140203"}
        << QStringLiteral("اردیبهشت 1403") << QStringLiteral("خرداد 1402");
    // On the first day of a year only one month belongs to it, and the other eleven come from the
    // year before.
    QTest::newRow("farvardin 1403") << jalali(1403, 1, 1)
        << QStringList{"140301", "140212", "140211", "140210", "140209", "140208",
                       "140207", "140206", "140205", "140204", "140203", "140202"}
        << QStringLiteral("فروردین 1403") << QStringLiteral("اردیبهشت 1402");
    // In the last month the whole list stays within one year, so no year change is involved.
    QTest::newRow("esfand 1402") << jalali(1402, 12, 29)
        << QStringList{"140212", "140211", "140210", "140209", "140208", "140207",
                       "140206", "140205", "140204", "140203", "140202", "140201"}
        << QStringLiteral("اسفند 1402") << QStringLiteral("فروردین 1402");
}

void TestLogger::monthList()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, values);
    QFETCH(QString, firstKey);
    QFETCH(QString, lastKey);
    const auto items = LogManager::getMonthDropDownItems(today);
    QStringList got;
    for (const auto &[key, value] : items)
        got << value;
    QCOMPARE(got, values);
    QCOMPARE(items.front().first, firstKey);
    QCOMPARE(items.back().first, lastKey);
}

// Only the month of the given day may count. Stepping back by a fixed number of days would skip or
// repeat a month when started from one end of a month.
void TestLogger::monthListIsTheSameOnFirstAndLastDay()
{
    // Shahrivar has 31 days, Mehr 30.
    QCOMPARE(LogManager::getMonthDropDownItems(jalali(1403, 6, 1)),
             LogManager::getMonthDropDownItems(jalali(1403, 6, 31)));
    QCOMPARE(LogManager::getMonthDropDownItems(jalali(1403, 7, 1)),
             LogManager::getMonthDropDownItems(jalali(1403, 7, 30)));
}

void TestLogger::replyFilesRowsWithTheirItems()
{
    const Json reply = {{"log", Json::array({
        {{"id", 101}, {"t", noon(1403, 2, 15)}, {"st", 1}},
        {{"id", 999}, {"t", noon(1403, 2, 15)}},           // unknown item
        {{"t", noon(1403, 2, 15)}},                         // no id
        {{"id", nullptr}, {"t", noon(1403, 2, 15)}},        // null id
        {{"id", 102}, {"t", "late"}},                       // unreadable time
        {{"id", "101"}, {"t", noon(1403, 2, 15)}},          // id of the wrong type
        {{"id", 101}, {"t", noon(1403, 1, 3)}, {"st", 0}},
    })}};
    // The manager is a temporary: what it files lives in the building and its items, which is
    // where the checks look.
    LogManager(*building).handleCommand(received(CommandTypes::COMM_SYS_GET_LOGS), reply);

    // Rows that cannot be used are skipped one by one and do not spoil the reply, so it still
    // counts as received.
    QVERIFY(building->logsReceived);
    const auto &first = building->items[0]->logs;
    QCOMPARE(first.size(), std::size_t(2));
    // Rows are grouped under the same year and month text that the month list offers as values:
    // day 15 of month 2 in 1403 goes under 140302.
    QCOMPARE(first.at(QStringLiteral("140302")).size(), std::size_t(1));
    QVERIFY(first.at(QStringLiteral("140302")).front()["st"] == Json(1));
    QCOMPARE(first.at(QStringLiteral("140301")).size(), std::size_t(1));
    // The only row for item 102 had an unreadable time, so not even an empty month is created for
    // it.
    QVERIFY(building->items[1]->logs.empty());
}

void TestLogger::badReplyChangesNothing()
{
    LogManager manager(*building);
    // The row itself is well formed. It is ignored because the command type is not that of a log
    // reply.
    manager.handleCommand(received(CommandTypes::COMM_SYS_GET_INFO),
                          Json{{"log", Json::array({{{"id", 101}, {"t", 1}}})}});
    // Three wrong shapes in turn: no "log" key, a "log" that is not an array, and a reply that is
    // not an object at all.
    manager.handleGetLogCommand(Json{{"r", 0}});
    manager.handleGetLogCommand(Json{{"log", 5}});
    manager.handleGetLogCommand(Json::array());
    QVERIFY(!building->logsReceived);
    QVERIFY(building->items[0]->logs.empty());
}

void TestLogger::routerHookFilesTheReply()
{
    ServiceManager &replies = session->replies();
    // Emitting a signal that nobody handles does nothing and reports nothing, so this is checked
    // before the signals are sent.
    QVERIFY(replies.filesLogs());
    // A reply without a building must be passed over without harm, and the next one must still be
    // filed.
    emit replies.logsReceived(nullptr, received(CommandTypes::COMM_SYS_GET_LOGS), Json{{"log", Json::array()}});
    // The row has no "st" and is filed all the same; an id and a readable time are enough. The
    // checks follow directly, so filing has to happen within the emit.
    emit replies.logsReceived(building.get(), received(CommandTypes::COMM_SYS_GET_LOGS),
                              Json{{"log", Json::array({{{"id", 102}, {"t", noon(1403, 2, 15)}}})}});
    QVERIFY(building->logsReceived);
    QCOMPARE(building->items[1]->logs.size(), std::size_t(1));
}

void TestLogger::requestIsRepeatedUntilAReplyIsFiled()
{
    LogManager(*building).getLogs();
    LogManager(*building).getLogs();
    QCOMPARE(sent, (std::vector<CommandTypes>{CommandTypes::COMM_SYS_GET_LOGS,
                                              CommandTypes::COMM_SYS_GET_LOGS}));
    // An empty list is a valid reply and sets logsReceived, so the third getLogs() sends nothing
    // and the count stays at two.
    LogManager(*building).handleGetLogCommand(Json{{"log", Json::array()}});
    LogManager(*building).getLogs();
    QCOMPARE(sent.size(), std::size_t(2));
}

void TestLogger::noMainBoardSendsNothing()
{
    // The board is still among the devices, but with no main board id the request has no target.
    building->device_id = 0;
    LogManager(*building).getLogs();
    QVERIFY(sent.empty());
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
