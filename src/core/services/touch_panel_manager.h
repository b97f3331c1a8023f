#pragma once
// The wall-panel side of the touch-panel arrangement, and the part of the
// administrator's side that receives the panels' calls.
//
// A panel announces itself every 5 s with a find sealed under its board key;
// the administrator's client answers with the port of the panel's database
// server, sealed the same way. Only an answer that opens under this
// installation's own registered key switches it into panel mode or starts a
// download; the database arrives sealed, is kept sealed and owner-only in
// "tpDB", and is opened only to sign the panel in. On an administrator's
// client a find is handed to the touch-panel item whose key opens it.

#include "constants/json.h"
#include "models/touch_panel_registration.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class QTcpSocket;
class QFile;

class TouchPanelManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int PingPeriodMs = 5000;
    static constexpr int DownloadDelayMs = 1000;

    // The process's manager (made by the start-up, step 7).
    static TouchPanelManager &instance();
    // Makes it, reads the broadcast address setting, builds the identity and
    // connects it to the session, the local transport and the brokers.
    static TouchPanelManager &install();

    TouchPanelRegistration registration;
    QHostAddress broadcastAddress;
    bool downloading = false;

    // (Re)starts the 5-second announcements.
    void touchPanelPingStart();
    void stopPing();
    bool pinging() const { return m_ping.isActive(); }
    // One announcement (what each tick sends); nothing during a download.
    void ping();

    // A received COMM_TP_FIND frame and its sender.
    void handleTPFind(const QByteArray &frame, const QHostAddress &sender);
    // A registration command from a board: to the registration page's
    // handler while the page is open, else dropped.
    void handleRegistrationCommand(const Json &message, const QHostAddress &sender);
    // The registration page opens (true) and closes (false); while it is
    // open the board's commands are answered.
    void setRegistrationOpen(bool open);
    bool registrationOpen() const { return m_registrationOpen; }

    // Fetches the sealed database from address:port into "tpDB" and signs
    // the panel in with it. Nothing while a download runs.
    void downloadDatabase(const QHostAddress &address, int port);
    static QString databasePath();
    // The stored database, opened under the registered key (none when
    // absent or not ours).
    std::optional<QByteArray> readDatabase() const;

    // ----- Replaceable for tests -----
    using DatagramSender = std::function<void(const QByteArray &bytes, const QHostAddress &to)>;
    DatagramSender sendDatagram;     // default: the local transport's send to an address
    using Scheduler = std::function<void(int delayMs, std::function<void()> action)>;
    Scheduler schedule;              // default: a timer on the event loop
    std::function<bool(const QString &text)> signIn; // default: Auth::authTouchPanel

signals:
    void registrationChanged();   // the identity changed (the page redraws)
    void downloadFinished(bool ok);
    void modeChanged();           // this installation became a panel

private:
    explicit TouchPanelManager(QObject *parent = nullptr);
    void enterPanelMode();
    void finishDownload(QTcpSocket *socket, QFile *file, bool ok);
    void updateTouchPanelItem(const QByteArray &frame, const QHostAddress &sender);

    QTimer m_ping;
    bool m_registrationOpen = false;
};
