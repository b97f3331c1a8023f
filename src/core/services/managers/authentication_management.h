#pragma once
// The session with every bridge board of the signed-in user: logins and
// keep-alives on the local network and through the brokers, the boards'
// addresses and link flags, the item database and broker settings uploads when
// a board's copy is out of date, and the few system replies a dialog waits for.
//
// Every handler swallows its failures: a malformed reply or an unknown board
// leaves the state as it was. The replies a dialog waits for reach every open
// dialog through the signals below, connected with the dialog as context.

#include "constants/json.h"
#include "models/communications/identity_source.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Building;
class KnxDevice;
class MQTTBase;
class ReceivedCommand;
class Session;

class AuthenticationManagement : public QObject
{
    Q_OBJECT
public:
    // The account, the links, the log and the server's broker settings are
    // the session's.
    explicit AuthenticationManagement(Session &session);
    ~AuthenticationManagement() override = default;

    // ----- Local replies -----
    // The system replies of a board, from the router (no sender) and from the
    // local transport (LOGIN, EXTEND_CONNECTION and PING, with the sender).
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply,
                               const std::optional<QHostAddress> &sender = std::nullopt);
    // A board's identity, sent in clear: tells music players their address,
    // when the source allows it (IdentitySource); otherwise it is printed and
    // changes nothing.
    virtual void handleGetInfoCommand(const Json &reply, const IdentitySource &source);
    // A board asks to be logged in again.
    virtual void handleReconnectCommand(KnxDevice &board);
    // An answer to a board search: goes to boardFound.
    virtual void handleSearchBoardCommand(const Json &reply);

    void handleLoginCommand(const Json &reply, const QHostAddress &sender);
    void handlePingCommand(KnxDevice &board, const Json &reply, const QHostAddress &sender);
    void handleExtendConnectionCommand(KnxDevice &board, const Json &reply);
    void handleNetDevices(KnxDevice &board, const Json &reply);

    // ----- Broker replies (the deciphered JSON text of the reply) -----
    void handleMqttLogin(KnxDevice &board, const QString &text, MQTTBase *client);
    void handleMqttPing(KnxDevice &board, const QString &text, MQTTBase *client);
    void handleMqttReconnect(KnxDevice &board, const QString &text);
    void handleMqttExtendConnection(KnxDevice &board, const QString &text);
    // A refusal notice: the board is shown blocked only when the notice
    // (deciphered under its key) is an object naming this user ("user" or "id")
    // with a tick newer than the board's last broker keep-alive.
    void handleMqttNotValid(KnxDevice &board, const QString &text);

    // ----- Uploads -----
    // Compares the board's database version with the server's and uploads or
    // synchronises as needed (main board, or any board of a building without one).
    void checkVersion(int boardDv, KnxDevice &board);
    // Uploads the building's item database (or a package's default database).
    void updateDevice(KnxDevice &board);
    // Uploads the server's broker settings when the board's are older; offered
    // at most once per run. onDone runs when the transfer has ended.
    void sendServerConfig(int boardSv, KnxDevice &board, std::function<void()> onDone = {});

    // The board files.
    static QString dbFilePath();
    static QString defaultDbFilePath();
    static QString serverConfigFilePath();

signals:
    // A board answered a search (its whole reply).
    void boardFound(const Json &reply);
    // A board accepted the local login.
    void loggedIn(const QString &boardUid);
    // A board has received the item database.
    void databaseUpdated(const QString &boardUid);
    // A board's COMM_SYS_GET_TIME and COMM_SYS_SET_LOCATION replies.
    void timeReported(const QString &boardUid, const Json &reply);
    void locationSet(const QString &boardUid, const Json &reply);

private:
    // The signed-in user's board with this uid (the shared handle), or null.
    std::shared_ptr<KnxDevice> findBoard(const QString &uid) const;
    // Whether an identity reply naming this board may move an address.
    bool mayMoveAddress(const QString &boardId, const IdentitySource &source) const;

    Session &m_session;
};
