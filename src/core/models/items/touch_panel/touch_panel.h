#pragma once
// The wall touch panel item of an administrator's client: the panel's access
// configuration, its liveness (find messages), its address and the TCP port
// its database is served on. The panel itself runs this client in
// touch-panel mode.

#include "models/item.h"
#include "models/items/touch_panel/touch_panel_config.h"

#include <QByteArray>
#include <QHostAddress>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <optional>

class COMM_TP_FIND;
class KnxDevice;
class QTcpServer;
class QTcpSocket;
class QTimer;

struct TouchPanelState
{
    bool isOnline = false;  // a find message came within the last five liveness ticks
    int silentTicks = 30;   // liveness ticks since the last find message, at most 30
    QHostAddress ip = QHostAddress(QHostAddress::Broadcast); // learnt from find messages
};

class TouchPanel : public Item, public TouchPanelState
{
public:
    static constexpr int FirstPort = 2714; // the setting "tpFirstPort" may move it (0: any free port)
    static constexpr int LivenessPeriodMs = 5000;
    static constexpr int ServerDelayMs = 2000;
    static constexpr int OnlineTicks = 5;
    static constexpr int MaxSilentTicks = 30;

    // Reads the access configuration from the options (a failure is
    // printed, defaults stay), and arms the 2-second start of its server and
    // liveness timer (the database waits until the panel asks for it). Never throws. Its port and the broadcast setting come
    // from the session once it is in a building (see takePort).
    explicit TouchPanel(const Item *plain);
    // A replaced object closes its server and stops its timers: a successor
    // built by the next synchronisation takes a new port and snapshot.
    ~TouchPanel() override;

    // A map whose "fromTP" is true and whose "ip" is an address: the panel is
    // alive at that address and is answered with sendTPFind. Every map
    // refreshes the views. Only the touch-panel manager passes a find here,
    // and only one that deciphered under this panel's key.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    // The signed-in account limited to this panel's building and carrying
    // the panel's configuration, as JSON text. Throws when nobody is signed
    // in or the building is not loaded.
    QString generateTPDatabase() const;

    // COMM_TP_FIND {uid of the item's board, fromMaster true, forceUpdate
    // false, version of the building, port}; throws without board or building.
    COMM_TP_FIND tpFindCommand() const;
    // Sends tpFindCommand(), enciphered under the panel's key, to the
    // panel's address over the session's board link, only while the server
    // would serve that address (mayServe); nothing while a server on any
    // free port is not bound yet, nor without a session.
    void sendTPFind() const;
    // The account's token ("/TouchPanel") and a sync request
    // ("/TouchPanelSync") through the session's brokers, sealed under the
    // panel's key.
    // Errors are printed, never raised.
    void sendToken() const;
    void sendSyncCommand() const;

    // Saves `config` on the server (the edit form, POST to the edit path +
    // "/" + id). On "ok": the sync request to the panel, the account saved
    // and synchronised (which rebuilds this item), then done(Synced); a
    // synchronisation that fails or has not ended within SyncBoundMs gives
    // done(SavedUnsynced): the server holds the change and the panel follows
    // once synchronised. Any other reply: done(NotSaved), nothing sent to the
    // panel. `done` runs once. The bound runs on the account's session's clock.
    enum class SaveOutcome { Synced, SavedUnsynced, NotSaved };
    static void saveConfiguration(const std::shared_ptr<TouchPanel> &panel, std::function<void(SaveOutcome)> done);
    static constexpr int SyncBoundMs = 30000;

    // Asks the session for the dialog (TouchPanelManager::dialogWanted) only
    // for the building's administrators and never on a panel itself;
    // otherwise nothing.
    void onClick() override;
    bool mayOpenDialog() const;

    // The pairing key the administrator made with the code the panel
    // showed; empty while the panel is not paired (it is then served
    // nothing: no find answer, database, token or sync request).
    QByteArray panelKey() const;
    bool paired() const { return !panelKey().isEmpty(); }
    // Pairs (again) with the code shown on the panel: the key derived from
    // it replaces any earlier one. False, with the reason, for a code that
    // is not TouchPanel code digits, a panel without a usable board key, or
    // an account that cannot keep the key.
    bool pair(const QString &typedCode, QString &why);
    // Whether the panel has spoken under the present pairing key: one of
    // its finds opened under it. Until then a typed code may be a wrong
    // one, or no panel may be running at all. Kept with the pairings, so a
    // rebuilt item still knows it.
    bool pairingConfirmed() const;
    // A find of the panel opened under the present key (the touch-panel
    // manager, which opened it, says so; a board's report cannot).
    void confirmPairing();

    // Once the item is in a building of an account a session holds: takes
    // the next server port of the session and, while the panel has not been
    // heard, the broadcast setting as its address. The start, a find and the
    // server do it; false while there is no session.
    bool takePort();

    // Takes the snapshot of the account as it is now, through the session's
    // panel databases (written once per change of the account for all its
    // panels); false when it cannot.
    bool prepareConfiguration();
    // Whether the snapshot taken is that of the account as it is now (no
    // change of the account since; without a session, any snapshot).
    bool databaseCurrent() const;
    // Opens the server on the bind address setting at `port` when the
    // building is administered (not as support staff) and it is not open.
    // False when nothing listens afterwards.
    bool prepareSocketForTouchPanel();
    // What the 2-second start does: the port, the server and the liveness
    // timer. No database: that is written when the panel comes for it.
    void start();
    // One liveness step (the item's 5 s timer and the open dialog run it).
    void tick();
    // Whether a connection from this address may have the database: the
    // address of the last authenticated find, while the panel is online.
    bool mayServe(const QHostAddress &peer) const;
    bool listening() const;
    bool timerActive() const;

    TouchPanelConfig config;
    int port = 0; // TCP port of the panel's database server (0: not taken yet, or any free port not bound yet)
    std::optional<QByteArray> database; // the last snapshot taken, served while current (plain, in memory only)

    TouchPanelState &fields() { return *this; }
    const TouchPanelState &fields() const { return *this; }

private:
    // The signed-in account and this panel's building; throws when either is
    // missing (nothing could be served).
    std::pair<std::shared_ptr<User>, std::shared_ptr<Building>> servedAccount() const;
    void serve(QTcpSocket *connection);
    QHostAddress broadcastAddress() const;

    std::unique_ptr<QTimer> m_startTimer;
    std::unique_ptr<QTimer> m_livenessTimer;
    std::unique_ptr<QTcpServer> m_server;
    bool m_portTaken = false;
    std::uint64_t m_databaseRevision = 0; // the panel databases' revision `database` was taken at
};
