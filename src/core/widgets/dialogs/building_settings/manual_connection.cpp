/*
 * Holds the state of a form that sends Wi-Fi credentials to one or two boards and waits a bounded
 * time for an acceptance. The setters shape the form, canContinue gates the send, and
 * connectToWifi stores the values, notes the uids it addressed and starts the wait. Then an answer
 * and a timer race: accepted ends the wait with succeeded, the timer ends it with changed alone,
 * and whichever clears m_waiting first turns the other into a no-op. Boards are held weakly and
 * locked again at each use.
 */
#include "widgets/dialogs/building_settings/manual_connection.h"

#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/commands/system/system_records.h"
#include "models/knx_device.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

ManualConnection::ManualConnection(Session &session, std::shared_ptr<KnxDevice> board,
                                   std::shared_ptr<KnxDevice> mainBoard, const QString &ssid,
                                   const QString &password, QObject *parent)
    : QObject(parent), m_session(session), m_board(board), m_mainBoard(mainBoard), m_ssid(ssid),
      m_password(password)
{
    if (board)
        if (const std::shared_ptr<Building> b = board->getBuilding()) {
            if (m_ssid.isEmpty())
                m_ssid = b->wifiSsid;
            if (m_password.isEmpty())
                m_password = b->wifiPassword;
        }
    // Must follow the fill-in above: a password taken from the building counts as prefilled too
    // and starts locked.
    m_revealAllowed = m_password.isEmpty();
    connect(m_session.replies().espManager.get(), &EspManager::connected, this,
            [this](const QString &boardUid) { accepted(boardUid); });
}

bool ManualConnection::offersMainSettings() const
{
    const std::shared_ptr<KnxDevice> board = m_board.lock();
    const std::shared_ptr<KnxDevice> main = m_mainBoard.lock();
    return board && main && main->id != board->id;
}

bool ManualConnection::showsPassword() const
{
    return !m_useMainSettings && m_security != int(WifiSecurity::WIFI_AUTH_OPEN);
}

void ManualConnection::setUseMainSettings(bool on)
{
    // Without a distinct main board a request for on is treated as off, so it can also switch the
    // option off if that board has gone since.
    if (on && !offersMainSettings())
        on = false;
    if (on == m_useMainSettings)
        return;
    m_useMainSettings = on;
    emit changed();
}

bool ManualConnection::setSecurity(int code)
{
    if (!wifiSecurityFromCode(code))
        return false;
    if (code != m_security) {
        m_security = code;
        emit changed();
    }
    return true;
}

void ManualConnection::passwordEdited(const QString &text)
{
    if (text.isEmpty() && !m_revealAllowed) {
        m_revealAllowed = true;
        emit changed();
    }
}

bool ManualConnection::toggleReveal()
{
    if (!m_revealAllowed)
        return false;
    m_obscured = !m_obscured;
    emit changed();
    return true;
}

bool ManualConnection::canContinue(const QString &ssid, const QString &password) const
{
    if (m_useMainSettings)
        return true;
    if (ssid.isEmpty())
        return false;
    // In these two modes a password of any length passes, even an empty one; in the others 7
    // characters are refused and 8 pass.
    const bool anyLength = m_security == int(WifiSecurity::WIFI_AUTH_AUTO)
                           || m_security == int(WifiSecurity::WIFI_AUTH_OPEN);
    return anyLength || password.size() >= 8;
}

bool ManualConnection::asksNoPassword(const QString &password) const
{
    return !m_useMainSettings && showsPassword() && password.isEmpty();
}

bool ManualConnection::connectToWifi(const QString &ssid, const QString &password)
{
    const std::shared_ptr<KnxDevice> board = m_board.lock();
    if (!board || m_waiting || !canContinue(ssid, password))
        return false;
    // A hidden field sends nothing: the board keeps or takes its own.
    const QString pass = showsPassword() ? password : QString();
    m_ssid = ssid;
    m_password = pass;
    // The building remembers the values at the send, not at the acceptance, so they remain after a
    // timeout.
    if (const std::shared_ptr<Building> b = board->getBuilding()) {
        b->wifiSsid = ssid;
        b->wifiPassword = pass;
    }
    m_waiting = true;
    m_sentAtMs = m_session.clock().monotonicMs();
    m_addressed.clear();
    const int auth = m_security;
    if (!m_useMainSettings) {
        m_addressed.insert(board->uid);
        m_session.sendCommand(COMM_SYS_WIFI_CONNECT(pass, ssid, board->uid, auth, 0), board.get(),
                              ConnectionMode::Local);
        m_session.sendCommand(COMM_SYS_WIFI_CONNECT(pass, ssid, board->uid, auth, 0), board.get(),
                              ConnectionMode::Internet);
    }
    if (const std::shared_ptr<KnxDevice> main = m_mainBoard.lock()) {
        const int same = m_useMainSettings ? 1 : 0;
        // Both boards are told the first board's uid, but an answer is matched by the uid of the
        // board that gives it, so the main board's own uid goes into the set.
        m_addressed.insert(main->uid);
        m_session.sendCommand(COMM_SYS_WIFI_CONNECT(pass, ssid, board->uid, auth, same), main.get(),
                              ConnectionMode::Local);
        m_session.sendCommand(COMM_SYS_WIFI_CONNECT(pass, ssid, board->uid, auth, same), main.get(),
                              ConnectionMode::Internet);
    }
    // Send 1 is accepted after 500 ms and send 2 goes at 1000 ms: the first timer fires at 2000
    // ms, finds number 1 against 2 and leaves the second wait running until 3000 ms.
    const int number = ++m_sendNumber;
    m_session.clock().after(kWaitMs, this, [this, number] {
        if (number != m_sendNumber || !m_waiting)
            return;
        m_waiting = false;
        emit changed();
    });
    emit changed();
    return true;
}

void ManualConnection::accepted(const QString &boardUid)
{
    if (!m_waiting || !m_addressed.contains(boardUid))
        return;
    // An answer handled before an overdue timer is still refused by the clock; m_waiting stays set
    // for that timer to clear. Exactly 2000 ms is in time.
    if (m_session.clock().monotonicMs() - m_sentAtMs > kWaitMs)
        return;
    m_waiting = false;
    emit changed();
    emit succeeded();
}
