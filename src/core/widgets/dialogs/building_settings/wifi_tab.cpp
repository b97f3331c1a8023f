/*
 * Mirrors what a building's main board reports about its Wi-Fi and sends that board its commands.
 * The constructor subscribes before it makes the first request, so no answer can slip past.
 * Commands leave the stored fields alone; only take changes them, so after a join or a disconnect
 * the old values stand until the board reports again. The main board is looked up for each use
 * through a weak building pointer, and once the building is gone requests return false.
 */
#include "widgets/dialogs/building_settings/wifi_tab.h"

#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/knx_device.h"
#include "services/managers/esp_manager.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <algorithm>

namespace wifi_signal {

// The upper bound matters too: a report above 0 is kept as 0.
int kept(int dBm) { return std::clamp(dBm, kFloor, 0); }

int bars(int dBm)
{
    // Four even steps over the range: -100 shows none, -75 one ... 0 all.
    const int v = kept(dBm) - kFloor; // 0 .. 100
    // Whole division rounds down: -76 gives 24 / 25 = 0 bars, -60 gives 40 / 25 = 1, and -1 gives
    // 99 / 25 = 3, so the fourth bar needs a full 0.
    return std::clamp(v / 25, 0, 4);
}

} // namespace wifi_signal

WifiTab::WifiTab(Session &session, std::shared_ptr<Building> building, QObject *parent)
    : QObject(parent), m_session(session), m_building(building)
{
    connect(m_session.replies().espManager.get(), &EspManager::wifiInfo, this,
            [this](const COMM_SYS_WIFI_INFO &info, const QString &boardUid) { take(info, boardUid); });
    refresh();
}

std::shared_ptr<KnxDevice> WifiTab::mainBoard() const
{
    const std::shared_ptr<Building> b = m_building.lock();
    return b ? b->getDevice() : nullptr;
}

bool WifiTab::canDisconnect() const
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    // The joined flag dates from the last report but the link is read live, so the result can
    // change without a changed signal.
    return m_connected && board && board->connectionMode() == ConnectionMode::Local;
}

void WifiTab::sendTwice(const Command &local, const Command &internet, KnxDevice &board)
{
    m_session.sendCommand(local, &board, ConnectionMode::Local);
    m_session.sendCommand(internet, &board, ConnectionMode::Internet);
}

bool WifiTab::refresh()
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    if (!board)
        return false;
    sendTwice(COMM_SYS_WIFI_INFO(), COMM_SYS_WIFI_INFO(), *board);
    return true;
}

bool WifiTab::disconnect()
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    if (!board)
        return false;
    COMM_SYS_WIFI_DISCONNECT c;
    c.uid = board->uid;
    sendTwice(c, c, *board);
    return true;
}

bool WifiTab::passwordAccepted(bool secured, const QString &password)
{
    return !secured || password.size() >= 8;
}

bool WifiTab::connectTo(int row, const QString &password)
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    // The row is an index into the present list; a newer report may have replaced that list, so
    // callers should take it from networks() as it stands now.
    if (!board || row < 0 || row >= int(m_networks.size()))
        return false;
    const WifiItem &network = m_networks[std::size_t(row)];
    if (!passwordAccepted(network.isSecure, password))
        return false;
    const QString pass = network.isSecure ? password : QString();
    const COMM_SYS_WIFI_CONNECT local(pass, network.ssid, board->uid, 0, 0);
    const COMM_SYS_WIFI_CONNECT internet(pass, network.ssid, board->uid, 0, 0);
    sendTwice(local, internet, *board);
    return true;
}

void WifiTab::take(const COMM_SYS_WIFI_INFO &info, const QString &boardUid)
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    if (!board || board->uid != boardUid)
        return;
    // A page without "append" starts over: 10 networks followed by an appended 4 make 14, and the
    // next plain page drops them all. The other fields are read from plain pages only.
    if (!info.append) {
        m_networks.clear();
        m_answered = true;
        m_ssid = info.ssid;
        m_connected = info.connected;
        m_mac = info.mac;
        m_password = info.pass;
    }
    for (const std::optional<WifiItem> &entry : info.list) {
        if (!entry)
            continue;
        WifiItem network = *entry;
        // Clamped on entry, so a report of -120 is stored as -100 and readers of networks() need
        // no check of their own.
        network.signal = wifi_signal::kept(network.signal);
        m_networks.push_back(network);
    }
    // Emitted for each page, so a view may show a partial list before the appended pages arrive.
    emit changed();
}
