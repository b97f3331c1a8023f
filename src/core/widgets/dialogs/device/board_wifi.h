#pragma once
// The Wi-Fi of one board that is not the building's main board: its state
// as the board last reported it, and the commands that change it. Each
// command goes forced Local and then forced Internet, so that the board gets
// it whichever way it is reachable; a disconnect also goes to the main board,
// which relays it to a board it reaches by wire.
//
//   BoardWifi wifi(session, board, mainBoard);
//   wifi.refresh();       // COMM_SYS_WIFI_INFO, twice
//   wifi.disconnect();    // COMM_SYS_WIFI_DISCONNECT {"uid"}, four frames
//   wifi.connectTo(row, password);   // COMM_SYS_WIFI_CONNECT to this board, twice
//   wifi.networks()       // the last answer's list (an answer replaces it)

#include "models/communications/commands/system/system_commands.h"

#include <QObject>

#include <memory>

class KnxDevice;
class Session;

class BoardWifi : public QObject
{
    Q_OBJECT
public:
    BoardWifi(Session &session, std::shared_ptr<KnxDevice> board, std::shared_ptr<KnxDevice> mainBoard,
              QObject *parent = nullptr);

    const std::shared_ptr<KnxDevice> &board() const { return m_board; }
    const std::shared_ptr<KnxDevice> &mainBoard() const { return m_mainBoard; }
    bool answered() const { return m_answered; }
    bool connected() const { return m_info.connected; }
    QString mac() const { return m_info.mac; }
    QString ssid() const { return m_info.ssid; }
    QString password() const { return m_info.pass; }
    const WifiItemList &networks() const { return m_info.list; }

    void refresh();
    void disconnect();
    // Joins the network of a row of the last answer, as the main board's
    // Wi-Fi tab does (its command goes to this board only); false, nothing
    // sent, for a row that is not there or a secured network's password of
    // fewer than 8 characters. An open network gets no password.
    bool connectTo(int row, const QString &password);
    // An answer of a board: taken only when it is this board's (by uid).
    void take(const COMM_SYS_WIFI_INFO &info, const QString &boardUid);

signals:
    void changed();

private:
    Session &m_session;
    std::shared_ptr<KnxDevice> m_board;
    std::shared_ptr<KnxDevice> m_mainBoard;
    COMM_SYS_WIFI_INFO m_info;
    bool m_answered = false;
};
