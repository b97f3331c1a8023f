#pragma once

#include "constants/json.h"
#include "models/communications/commands/system/system_commands.h"

#include <QObject>

class Building;
class KnxDevice;
class ReceivedCommand;
class Session;

// The boards' Wi-Fi module. Every open Wi-Fi view hears the replies through
// the signals below, connected with the view as context; each keeps to the
// board it shows.
class EspManager : public QObject
{
    Q_OBJECT
public:
    // Asks again through the session's links.
    explicit EspManager(Session &session) : m_session(session) {}
    ~EspManager() override = default;

    // Wi-Fi info (also the info response) goes to wifiInfo; a connect with
    // r 0 to connected; a disconnect or password change asks the same board
    // for its Wi-Fi state again. Never throws.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

signals:
    // A board's Wi-Fi state (one page of its networks): for the settings tab
    // and the board's Wi-Fi dialog.
    void wifiInfo(const COMM_SYS_WIFI_INFO &info, const QString &boardUid);
    // A board accepted the network it was told to join ("r" 0): for the
    // manual connection dialog while it waits.
    void connected(const QString &boardUid);

private:
    Session &m_session;
};
