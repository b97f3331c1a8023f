/*
 * Sends the Wi-Fi commands of one board and keeps the last report that came back from it. The
 * session's EspManager signals reports with the uid of their sender; take() drops those of other
 * boards, stores the rest and emits changed(). connectTo() looks its row up in that stored report,
 * so a row number has meaning only until the next report replaces the list.
 */
#include "widgets/dialogs/device/board_wifi.h"
#include "widgets/dialogs/building_settings/wifi_tab.h"

#include "models/knx_device.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

BoardWifi::BoardWifi(Session &session, std::shared_ptr<KnxDevice> board, std::shared_ptr<KnxDevice> mainBoard,
                     QObject *parent)
    : QObject(parent), m_session(session), m_board(std::move(board)), m_mainBoard(std::move(mainBoard))
{
    connect(m_session.replies().espManager.get(), &EspManager::wifiInfo, this,
            [this](const COMM_SYS_WIFI_INFO &info, const QString &uid) { take(info, uid); });
}

void BoardWifi::refresh()
{
    if (!m_board)
        return;
    const COMM_SYS_WIFI_INFO ask;
    m_board->sendCommand(ask, ConnectionMode::Local);
    m_board->sendCommand(ask, ConnectionMode::Internet);
}

void BoardWifi::disconnect()
{
    if (!m_board)
        return;
    COMM_SYS_WIFI_DISCONNECT command;
    command.uid = m_board->uid;
    m_board->sendCommand(command, ConnectionMode::Local);
    m_board->sendCommand(command, ConnectionMode::Internet);
    // The command still carries m_board's uid, not the main board's, so the frames name the board
    // that is to disconnect. With no main board, two frames go out instead of four.
    if (m_mainBoard) {
        m_mainBoard->sendCommand(command, ConnectionMode::Local);
        m_mainBoard->sendCommand(command, ConnectionMode::Internet);
    }
}

bool BoardWifi::connectTo(int row, const QString &password)
{
    // With three networks rows 0 to 2 pass and row 3 is refused. The list holds pointers, so an
    // entry is also tested for null before it is dereferenced.
    if (!m_board || row < 0 || row >= m_info.list.size() || !m_info.list.at(row))
        return false;
    const WifiItem &network = *m_info.list.at(row);
    if (!WifiTab::passwordAccepted(network.isSecure, password))
        return false;
    const QString pass = network.isSecure ? password : QString();
    m_board->sendCommand(COMM_SYS_WIFI_CONNECT(pass, network.ssid, m_board->uid, 0, 0), ConnectionMode::Local);
    m_board->sendCommand(COMM_SYS_WIFI_CONNECT(pass, network.ssid, m_board->uid, 0, 0), ConnectionMode::Internet);
    return true;
}

void BoardWifi::take(const COMM_SYS_WIFI_INFO &info, const QString &boardUid)
{
    if (!m_board || boardUid != m_board->uid)
        return;
    // The list is replaced even by a page that says it appends: this view
    // shows the board's last answer.
    m_info = info;
    // Set before the signal, so a slot that reads answered() already sees true beside the new
    // report.
    m_answered = true;
    emit changed();
}
