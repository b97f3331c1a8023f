/*
 * Asks a building's main board for its logs and spreads the reply over the building's items. A
 * reply enters through routeReply, is picked out by command type, and replaces the logs the items
 * held. The results and the logsReceived flag live in the building, so a manager made for a single
 * reply is enough. The month list for the log page is worked out separately, from a date alone.
 */
#include "logger/log_manager.h"

#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "models/knx_device.h"

#include <QCalendar>
#include <QDebug>

#include <array>

namespace {

const std::array<const char *, 12> _monthNames = {
    "فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
    "مهر", "آبان", "آذر", "دی", "بهمن", "اسفند"};

// Floor division (the C++ operator truncates toward zero).
int _floorDiv(int a, int b)
{
    // For -1 and 12 the quotient is 0 with remainder -1; the signs differ, so 1 is taken off and
    // the result is -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

void LogManager::handleCommand(const ReceivedCommand &command, const Json &reply)
{
    if (command.commandType() == CommandTypes::COMM_SYS_GET_LOGS)
        handleGetLogCommand(reply);
}

void LogManager::handleGetLogCommand(const Json &reply)
{
    if (!reply.is_object() || !reply.contains("log"))
        return;
    const Json &rows = reply["log"];
    if (!rows.is_array()) {
        qWarning() << "log reply refused: \"log\" is not a list";
        return;
    }
    // Set only after the reply's shape is checked, so a malformed one leaves the old logs and the
    // flag alone. An empty list still counts as received, and items without a row end up with no
    // logs.
    building.logsReceived = true;
    for (const auto &item : building.items)
        if (item)
            item->logs.clear();
    setLogsInItems(rows);
}

void LogManager::setLogsInItems(const Json &rows)
{
    if (!rows.is_array())
        return;
    for (const Json &row : rows) {
        if (!row.is_object() || !row.contains("id") || row["id"].is_null())
            continue;
        if (!row["id"].is_number_integer()) {
            qWarning() << "log row dropped: \"id\" is not an integer";
            continue;
        }
        const auto id = row["id"].get<long long>();
        std::shared_ptr<Item> item;
        for (const auto &candidate : building.items)
            if (candidate && candidate->id == id) {
                item = candidate;
                break;
            }
        if (!item)
            continue;
        // Caught per row, so one unreadable row does not cost the rows after it.
        try {
            item->setLog(row);
        } catch (const std::exception &e) {
            qWarning() << "log row of item" << item->id << "dropped:" << e.what();
        }
    }
}

void LogManager::getLogs()
{
    // The flag is set by the reply, not by the request, so after a lost reply the next call asks
    // again.
    if (building.logsReceived)
        return;
    refreshLogs();
}

void LogManager::refreshLogs()
{
    const std::shared_ptr<KnxDevice> board = building.getDevice();
    if (!board) {
        qWarning() << "building" << building.id << "has no main board; no log request sent";
        return;
    }
    // Through the session of the building's account, like every frame to a board.
    board->sendCommand(COMM_SYS_GET_LOGS());
}

std::vector<std::pair<QString, QString>> LogManager::getMonthDropDownItems(QDate today)
{
    std::vector<std::pair<QString, QString>> items;
    const QCalendar jalali(QCalendar::System::Jalali);
    const QCalendar::YearMonthDay now = jalali.partsFromDate(today);
    if (!now.isValid())
        return items;
    for (int i = 0; i < 12; ++i) {
        // Counts back from the current month, newest first. In month 2 of 1403, i = 2 gives offset
        // -1, hence month 12 of 1402, with the value "140212".
        const int offset = now.month - 1 - i;
        const int month = ((offset % 12) + 12) % 12 + 1;
        const int year = now.year + _floorDiv(offset, 12);
        const QString yearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
        items.emplace_back(QString::fromUtf8(_monthNames[std::size_t(month - 1)]) + u' ' + yearText,
                           yearText + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
    }
    return items;
}

void LogManager::routeReply(Building *building, const ReceivedCommand &command, const Json &reply)
{
    if (!building)
        return;
    // Exceptions end here, so a bad reply is logged and does not reach the caller.
    try {
        LogManager(*building).handleCommand(command, reply);
    } catch (const std::exception &e) {
        qWarning() << "log reply dropped:" << e.what();
    }
}
