#pragma once
// The Wi-Fi of a building's main board as its settings tab shows it: the
// joined network, the module's own name, the stored default network and the
// networks the board sees. Every request goes twice, on the local link and
// through the brokers, so that the board hears it whichever way it is
// reached; its answers (from either way) are read alike. Only the main
// board's answers count; a page marked "append" extends the list.
//
// The stored password the board reports is kept for the default-network
// editor only; nothing here prints or shows it.

#include "models/communications/command.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class Building;
class COMM_SYS_WIFI_INFO;
class KnxDevice;
class Session;

namespace wifi_signal {
// The lowest signal a row shows; weaker reports are raised to it.
constexpr int kFloor = -100;
// The report as a row keeps it: -100 .. 0 dBm.
int kept(int dBm);
// The indicator's lit bars, 0 .. 4, over -100 .. 0 dBm.
int bars(int dBm);
} // namespace wifi_signal

class WifiTab : public QObject
{
    Q_OBJECT
public:
    // The request goes at once (nothing without a main board).
    WifiTab(Session &session, std::shared_ptr<Building> building, QObject *parent = nullptr);

    bool connected() const { return m_connected; }
    // "" while the board has not answered (the view shows its placeholders).
    QString mac() const { return m_mac; }
    QString joinedNetwork() const { return m_ssid; }
    bool answered() const { return m_answered; }
    // The default network handed to the default-network editor.
    QString ssid() const { return m_ssid; }
    QString password() const { return m_password; }
    const std::vector<WifiItem> &networks() const { return m_networks; }
    std::shared_ptr<KnxDevice> mainBoard() const;
    // Disconnect is offered while the board is joined and reached locally.
    bool canDisconnect() const;

    // Asks the main board again; false without one.
    bool refresh();
    // Tells the main board to leave its network; false without one.
    bool disconnect();
    // Joins network `row`: a secured one needs a password of 8 or more
    // characters, an open one goes with an empty password whatever is given.
    // False (nothing sent) otherwise.
    bool connectTo(int row, const QString &password);
    static bool passwordAccepted(bool secured, const QString &password);

    // An answer of `boardUid` (what EspManager hands on).
    void take(const COMM_SYS_WIFI_INFO &info, const QString &boardUid);

signals:
    void changed();

private:
    void sendTwice(const Command &local, const Command &internet, KnxDevice &board);

    Session &m_session;
    std::weak_ptr<Building> m_building;
    bool m_answered = false;
    bool m_connected = false;
    QString m_mac;
    QString m_ssid;
    QString m_password;
    std::vector<WifiItem> m_networks;
};
