#pragma once
// The wall-panel side of the touch-panel arrangement, and the part of the
// administrator's side that receives the panels' calls.
//
// A panel announces itself every 5 s with a find sealed under its pairing
// key; the administrator's client answers with the port of the panel's
// database server, sealed the same way. Only an answer that opens under this
// installation's pairing key switches it into panel mode or starts a
// download; the database arrives sealed, is opened and checked before it
// replaces the copy kept (sealed, owner-only) in "tpDB", and signs the panel
// in. On an administrator's client a find is handed to the touch-panel item
// whose pairing key opens it.
//
// Pairing: while the registration page is open the panel shows a one-time
// code; the administrator types it in the panel's dialog, and both ends
// derive the pairing key from the board key, the panel's uid and the code.
// The key is kept in the settings store, enciphered under the identity key.

#include "constants/json.h"
#include "models/items/touch_panel/panel_databases.h"
#include "models/items/touch_panel/touch_panel_link.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/touch_panel_registration.h"
#include "services/auth.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

class QTcpSocket;
class QFile;
class Session;

class TouchPanelManager : public QObject, public PanelIdentity, public TouchPanelLink
{
    Q_OBJECT
public:
    static constexpr int PingPeriodMs = 5000;
    static constexpr int DownloadDelayMs = 1000;

    // Takes a database's account as the signed-in one; true when it did.
    using SignIn = std::function<bool(const QString &text)>;

    // The session's part (its settings, store, clock and account service);
    // an empty signIn is the account service's panel sign-in.
    explicit TouchPanelManager(Session &session, SignIn signIn = {}, QObject *parent = nullptr);

    // Builds the identity and connects the manager to the account service,
    // the reply handlers, the board link (datagramWanted) and the brokers
    // (the start-up's step 7).
    TouchPanelManager &install();

    // ----- The administrator's panel items (TouchPanelLink) -----
    int takeServerPort() override;
    // By datagramWanted (the board link once installed).
    void sendFindAnswer(const QByteArray &frame, const QHostAddress &to) override;
    // By messageWanted (the brokers once installed).
    void publish(const QString &topic, const QByteArray &bytes, KnxDevice *board) override;
    // Emits dialogWanted.
    void askDialog(const TouchPanel &panel) override;
    // On the session's clock and in its store.
    tp_seal::Counters &sealCounters() override { return m_counters; }
    // Dropped whenever the signed-in account is replaced or saved.
    PanelDatabases &panelDatabases() override { return m_databases; }
    const QObject *lifetime() const override { return this; }
    // The port the next panel's server takes; -1 until the first one read the
    // setting (tests start each case from a known value).
    int nextServerPort() const { return m_nextPort; }
    void setNextServerPort(int port) { m_nextPort = port; }

    TouchPanelRegistration registration;
    QHostAddress broadcastAddress;
    bool downloading = false;

    bool identityExists() const override;
    bool readRegistration(QString &uid) override;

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

    // ----- Pairing -----
    // The code shown on the registration page ("" before the page opened
    // and once an answer opened under the key derived from it).
    QString pairingCode() const { return m_pairingCode; }
    // The key of everything exchanged with the administrator; empty while
    // this installation has never shown a code for its identity.
    QByteArray pairingKey();
    // Draws a fresh code and replaces the stored key by the one derived
    // from it (the page does this when it opens and no code is pending).
    void startPairing();
    // A broker client (re)subscribed: after a lost link a panel may have
    // missed a sync request, so it synchronises.
    void brokerSubscribed(const void *client);

    // Fetches the sealed database from address:port into "tpDB" and signs
    // the panel in with it. Nothing while a download runs.
    void downloadDatabase(const QHostAddress &address, int port);
    QString databasePath() const;
    // The link of the registration's QR code (the settings' maker site).
    QString qrLink() const;
    // The stored database, opened under the pairing key (none when absent
    // or not ours).
    std::optional<QByteArray> readDatabase();

signals:
    // Bytes for the board link to send to one address (an announcement, a
    // registration answer); a receiver that cannot send throws.
    void datagramWanted(const QByteArray &bytes, const QHostAddress &to);
    // A sealed message for a topic of a panel's board (a token, a sync
    // request) for the session's broker server.
    void messageWanted(const QString &topic, const QByteArray &bytes, KnxDevice *board);
    void registrationChanged();   // the identity changed (the page redraws)
    void downloadFinished(bool ok);
    void modeChanged();           // this installation became a panel
    // An administrator tapped a panel item whose dialog it may open.
    void dialogWanted(const TouchPanel &panel);

private:
    // Sends on the session's board link (made by the first datagram); throws
    // when it cannot.
    void sendOnBoardLink(const QByteArray &bytes, const QHostAddress &to);
    // Publishes on the session's broker server, when it has one.
    void publishOnBroker(const QString &topic, const QByteArray &bytes, KnxDevice *board);
    void enterPanelMode();
    void finishDownload(QTcpSocket *socket, QFile *file, bool ok);
    void updateTouchPanelItem(const QByteArray &frame, const QHostAddress &sender);
    void storePairing();

    Session &m_session;
    const SignIn m_signIn;
    tp_seal::Counters m_counters;
    PanelDatabases m_databases;
    QTimer m_ping;
    bool m_registrationOpen = false;
    QString m_pairingCode;
    QByteArray m_pairingKey;
    QString m_keyUid; // the identity m_pairingKey belongs to
    QString m_keyPk;
    std::set<const void *> m_brokerClients;
    int m_nextPort = -1;
};
