/*
 * Turns the board's and the server's JSON time replies into wall-clock date-times and keeps the
 * latest reading of each. Board replies come in through the session's timeReported signal and end
 * in boardAnswered, while the server's text comes back from an API call into serverAnswered. A
 * synchronisation is only counted when it is asked for; the board is set later, from
 * serverAnswered, so that the time sent was read after the request. The building is held weakly,
 * so each step that needs the board looks it up again.
 */
#include "widgets/dialogs/building_settings/clock_tab.h"

#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/knx_device.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

namespace {

// A real number such as 5.0 or a text such as "5" counts as missing here, just like an absent key.
std::optional<int> intAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return std::nullopt;
    return it->get<int>();
}

// The field names for day, minute and second are passed in because the two replies spell them
// differently; one missing field rejects the whole time.
std::optional<QDateTime> timeFrom(const Json &reply, int yearOffset, const char *day, const char *minute,
                                  const char *second)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto time = reply.find("time");
    if (time == reply.end() || !time->is_object())
        return std::nullopt;
    const auto y = intAt(*time, "year"), mo = intAt(*time, "month"), d = intAt(*time, day),
               h = intAt(*time, "hour"), mi = intAt(*time, minute), s = intAt(*time, second);
    if (!y || !mo || !d || !h || !mi || !s)
        return std::nullopt;
    // With the offset 2000 a board year of 24 becomes 2024. Impossible values such as 31 February
    // give an invalid QDate and end as no time.
    const QDate date(*y + yearOffset, *mo, *d);
    const QTime clock(*h, *mi, *s);
    if (!date.isValid() || !clock.isValid())
        return std::nullopt;
    return QDateTime(date, clock);
}

} // namespace

ClockTab::ClockTab(Session &session, std::shared_ptr<Building> building, QObject *parent)
    : QObject(parent), m_session(session), m_building(building), m_serverTime(session.clock().now())
{
    connect(m_session.replies().authenticationManagement.get(), &AuthenticationManagement::timeReported, this,
            [this](const QString &boardUid, const Json &reply) { boardAnswered(boardUid, reply); });
}

std::shared_ptr<KnxDevice> ClockTab::mainBoard() const
{
    const std::shared_ptr<Building> b = m_building.lock();
    return b ? b->getDevice() : nullptr;
}

bool ClockTab::hasBoard() const { return mainBoard() != nullptr; }

std::optional<QDateTime> ClockTab::boardTimeFrom(const Json &reply)
{
    return timeFrom(reply, 2000, "date", "minutes", "seconds");
}

std::optional<QDateTime> ClockTab::serverTimeFrom(const Json &reply)
{
    return timeFrom(reply, 0, "day", "minute", "second");
}

void ClockTab::fillClocks()
{
    if (const std::shared_ptr<KnxDevice> board = mainBoard())
        m_session.sendCommand(COMM_SYS_GET_TIME(), board.get());
    if (m_asksServer)
        askServerTime();
}

void ClockTab::askServerTime()
{
    std::shared_ptr<ApiManager> api = ApiManager::create(m_session, this, Urls::information, false);
    api->connect([this](const QString &text) { serverAnswered(text); });
}

void ClockTab::serverAnswered(const QString &text)
{
    const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text.toStdString());
    // Empty or unparsable text falls back to the computer's clock. A reply that parses but holds
    // no usable time takes neither branch and leaves the last reading and its local flag as they
    // were.
    if (!reply) {
        m_serverTimeIsLocal = true;
        m_serverTime = m_session.clock().now();
        emit serverRead();
    } else if (const std::optional<QDateTime> time = serverTimeFrom(*reply)) {
        m_serverTimeIsLocal = false;
        m_serverTime = *time;
        emit serverRead();
    }
    emit changed();
    // Runs after each kind of answer, so after a failed request the board is set from the
    // computer's clock. Two synchronisations asked for before one answer send two set commands.
    for (; m_syncsWaiting > 0; --m_syncsWaiting)
        setBoardFromServer();
}

void ClockTab::boardAnswered(const QString &boardUid, const Json &reply)
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    if (!board || board->uid != boardUid)
        return;
    if (const std::optional<QDateTime> time = boardTimeFrom(reply)) {
        m_boardTime = *time;
        emit boardRead();
        emit changed();
    }
}

bool ClockTab::synchronize()
{
    if (!mainBoard())
        return false;
    // Counted before asking, since an askServerTime override that answers at once would otherwise
    // find nothing waiting.
    ++m_syncsWaiting;
    fillClocks();
    return true;
}

void ClockTab::setBoardFromServer()
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    if (!board)
        return;
    m_session.sendCommand(COMM_SYS_SET_TIME(m_serverTime), board.get());
    // The board is looked up again inside the callback because the building may be gone by the
    // time it runs.
    m_session.clock().after(kReadAgainMs, this, [this] {
        if (const std::shared_ptr<KnxDevice> b = mainBoard())
            m_session.sendCommand(COMM_SYS_GET_TIME(), b.get());
    });
}
