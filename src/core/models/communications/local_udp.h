#pragma once
// The board link on the local network: one UDP socket that sends command
// frames to the boards and receives everything they send. A board whose
// address is known gets one datagram; a board without one gets the frame at
// the multicast group, the board's access-point address, the broadcast
// address and the multicast group again.
// Every received datagram is dispatched by its command type: session
// replies and touch-panel messages leave as signals (the session connects
// the reply handlers), file-data frames go to the transfer data path, and
// everything else to the router of the board that sent it: of the boards at
// the sender's address, the one whose key opens the frame to a JSON object
// (two buildings' boards may share an address).
//
// Addresses and ports are settings (AppConfig "board..." keys). The pauses
// (3 s before a re-bind, 10 s before the one retry of a failed bind) run on
// the session's clock.

#include "constants/json.h"
#include "models/communications/communication.h"
#include "models/communications/identity_source.h"

#include <QHostAddress>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountServices;
class AppConfig;
class QUdpSocket;

class LocalUDP : public Communication
{
    Q_OBJECT
public:
    static constexpr int kRebindPauseMs = 3000;
    static constexpr int kBindRetryMs = 10000;

    // The boards a frame may come from are the session's account's; the
    // pauses run on its clock.
    LocalUDP(AppConfig &settings, AccountServices &session, QObject *parent = nullptr);
    ~LocalUDP() override;

    // Starts listening; once bound, sends the empty COMM_NULL frame (0, 0, 0)
    // to the broadcast address (errors of this probe are ignored).
    void initReceiver();
    // (Re)binds: an existing socket is closed and a new one bound after a
    // 3-second pause. Overlapping calls end with exactly one bound socket.
    void startListening();
    // Closes the socket; a pending re-bind or retry and the searches we sent are dropped.
    void stopListening() override;

    // The command's frame (enciphered when the command says so) to the board;
    // every failure ends the send silently.
    void send(const Command &command, KnxDevice &board) override;
    // To the board's address, or the four fallback addresses when it has none.
    bool sendDirectly(const QByteArray &bytes, KnxDevice &board) override;
    // A network's password goes to the board's own unicast address only,
    // never to a broadcast or multicast one, and enciphered under the
    // board's key when the board is one of the account's buildings (a board
    // found on the network speaks it in clear). A found board's record has
    // no address yet: it gets the frame at those discovery addresses that
    // are unicast (its access point), and only its answer from there is
    // taken (see takeFoundBoardAnswer). False: not sent.
    bool sendSecret(const Command &command, KnxDevice &board);
    // The answer to a Wi-Fi connect sent to a found board's record: only
    // from an address it went to, within the search window, once, naming
    // the record's uid, read under the record's key (or in clear). False
    // when no such connect waits for it.
    bool takeFoundBoardAnswer(const QByteArray &bytes, const ReceivedCommand &received,
                              const QHostAddress &sender);
    // A plain frame of the command to an address, without a board. Throws
    // std::runtime_error without a bound socket or when the send fails.
    void sendCommandToIp(const Command &command, const QHostAddress &address);
    // The bytes as they are to an address. Throws like sendCommandToIp.
    void sendToIp(const QByteArray &bytes, const QHostAddress &address);

    // The receiver's work for one datagram (also used by benchmarks). Errors
    // are printed and the datagram is dropped. A plain frame counts only for
    // the types boards send in clear (Communication::takesPlainFrame).
    void handleDatagram(const QByteArray &bytes, const QHostAddress &sender);

    // The searches we sent (a board search, an identity query): what, to
    // whom, when. Their answers come in clear, so only an answer of the same
    // kind, from the address asked (anybody for the broadcast and multicast
    // addresses) and within the window, counts as one. Every datagram that
    // leaves is noted here; tests may note one without sending it.
    static constexpr int kSearchAnswerWindowMs = 5000;
    void noteSearch(CommandTypes what, const QHostAddress &to);
    bool answersOurSearch(CommandTypes answer, const QHostAddress &sender);
    // A login of ours to one board (noted by send): its answer, and only
    // the first one within the window, may move that board's address.
    static constexpr int kLoginAnswerWindowMs = 5000;
    void noteRequest(CommandTypes what, const QHostAddress &to, const QString &boardUid);
    // Whether a login answer of that board from sender answers a login of
    // ours still waiting; it then waits no more.
    bool takeLoginAnswer(const QString &boardUid, const QHostAddress &sender);
    // Whether that sender's answer was taken already (within the window).
    bool answeredAlready(const QString &boardUid, const QHostAddress &sender) const;

    bool isBound() const;
    // The bound socket's address and port (null / 0 when not bound).
    QHostAddress localAddress() const;
    quint16 localPort() const;
    // Set once a failed bind has been reported and a retry armed; never cleared.
    bool bindRetried() const { return m_bindRetried; }

    // The text of the snackbar.
    static QString bindErrorTitle();
    static QString bindErrorMessage();

signals:
    // A socket has been bound (tests wait for it).
    void bound();
    // The socket could not be bound; said once, when the one retry is armed
    // (the text of a snackbar).
    void bindFailed(const QString &title, const QString &message);

    // ----- What the boards said that is not a board's report -----
    // A board's identity (sent in clear) and where it came from.
    void identityReceived(const Json &reply, const IdentitySource &source);
    // LOGIN, EXTEND_CONNECTION and PING of a board, read under its key.
    void sessionReplyReceived(KnxDevice &board, const ReceivedCommand &command, const Json &reply,
                              const QHostAddress &sender);
    // A known board asks to be logged in again (at most once per
    // KnxDevice::kReconnectIntervalMs). The socket is being bound again when
    // this is said: a login sent now leaves once it is bound.
    void reconnectRequested(KnxDevice &board);
    // An answer to a board search of ours.
    void searchAnswered(const Json &reply);
    // The answer to a Wi-Fi request that went in clear.
    void wifiReplyReceived(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
    // A board registers this installation as a wall panel; a panel search
    // (the whole frame: it is sealed under a panel's key).
    void touchPanelRegistrationReceived(const Json &body, const QHostAddress &sender);
    void touchPanelFindReceived(const QByteArray &frame, const QHostAddress &sender);

private:
    bool sendSecretToFoundBoard(const Command &command, KnxDevice &board);
    // The frame to the board; a login is noted (its answer may move the
    // board), or held for the socket being bound again.
    void sendFrame(const QByteArray &frame, CommandTypes type, KnxDevice &board);
    void bindNow();
    void closeSocket();
    void readPending();
    // One datagram to address:boardPort; false after printing why when it did not go out.
    bool writeTo(const QByteArray &bytes, const QHostAddress &address, QString *error = nullptr);
    std::shared_ptr<KnxDevice> sendingBoard(const QHostAddress &sender) const;
    // Every board of the account at that address, in the account's order:
    // boards behind one router, or an installer's two buildings, may share one.
    std::vector<std::shared_ptr<KnxDevice>> boardsAt(const QHostAddress &sender) const;
    // Of the boards at the sender's address, the one whose key opens the
    // frame to a body that reads as a JSON object; its body goes to *body
    // and, decoded as the item reports read it, to *decoded when given.
    // Null (after printing why) when none does.
    std::shared_ptr<KnxDevice> boardReading(const QByteArray &frame, const QHostAddress &sender,
                                            QString *body, std::optional<Json> *decoded = nullptr) const;
    static Json decodeObject(const QString &text);

    AppConfig &m_settings;
    AccountServices &m_session;
    QUdpSocket *m_socket = nullptr;
    bool m_bindRetried = false;
    bool m_writing = false;      // errors raised now belong to one send, not to the socket
    quint64 m_generation = 0;    // bumped by every (re)start and stop; stale pauses do nothing
    bool m_bindPending = false;
    bool m_probeAfterBind = false;

    struct SentSearch
    {
        CommandTypes what;
        std::optional<QHostAddress> to; // none: anybody may answer
        qint64 atMs = 0;                // the session's clock (nowMs)
        QString board;                  // a login: the board it went to
        std::optional<QHostAddress> answeredBy; // a login: who answered it
    };
    std::deque<SentSearch> m_searches;

    struct FoundBoardConnect
    {
        std::weak_ptr<KnxDevice> board;
        QHostAddress to;
        qint64 atMs = 0;
    };
    std::deque<FoundBoardConnect> m_foundConnects;

    // Logins asked for while the socket is being bound again, one per board.
    struct HeldLogin
    {
        std::weak_ptr<KnxDevice> board;
        QByteArray frame;
    };
    std::vector<HeldLogin> m_loginsAfterBind;
};
