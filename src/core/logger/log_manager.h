#pragma once
// Fetches the event log that a building's main board keeps about its items
// and files each row with its item. A new LogManager is made for each use;
// everything that lasts lives in the building (logsReceived, Item::logs).

#include "constants/json.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

class Building;
class ReceivedCommand;

class LogManager
{
public:
    explicit LogManager(Building &building) : building(building) {}

    // COMM_SYS_GET_LOGS replies go to handleGetLogCommand; others are ignored.
    void handleCommand(const ReceivedCommand &command, const Json &reply);
    // With a "log" list: marks the building's logs as received and files the
    // rows in place of those filed before (a reply is the board's whole log,
    // so filing it again must not double a row). A "log" that is not a list
    // is refused and changes nothing.
    void handleGetLogCommand(const Json &reply);
    // Files each row with the first item of the building that has its "id".
    // Rows without an id, of unknown items or that cannot be read are skipped.
    void setLogsInItems(const Json &rows);
    // Asks the main board for its log unless a reply was filed already.
    // Without a main board nothing is sent. Fire and forget.
    void getLogs();
    // Asks the main board for its log again (a dialog that shows the log
    // wants what happened since the page opened). Fire and forget.
    void refreshLogs();

    // The last twelve Jalali months up to the month of `today`, newest first:
    // ("<Persian month name> <yyyy>", "<yyyy><mm>") — the value is the month
    // key under which Item::setLog files rows.
    static std::vector<std::pair<QString, QString>>
    getMonthDropDownItems(QDate today = QDate::currentDate());

    // What the board router's ServiceManager::logsReceived reaches.
    static void routeReply(Building *building, const ReceivedCommand &command, const Json &reply);

    Building &building;
};
