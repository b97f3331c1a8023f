#pragma once
// Pairing requests of music boards. When a phone asks a board's music player
// to pair over Bluetooth, the board sends COMM_AUDIO_BT_KEY_REQUEST; the user
// approves it with the code the phone's user was given, or refuses it, and the
// answer goes back as COMM_AUDIO_BT_KEY_RESPONSE.
//
// A board has at most one request waiting: further requests are dropped until
// 5 s after its dialog went away. One view shows the requests: the presenter
// opened last among those still open (the root window claims `presenter` and
// listens to `requested`). Without a presenter nothing is shown and the board
// is not marked, so a later request may try again.

#include "constants/json.h"
#include "services/managers/reply_claim.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

class CommunicationManager;
class KnxDevice;
class Session;

// One request, waiting for its answer. Made by BluetoothRequests and handed
// to the presenter, which shows it; it deletes itself once finished.
class BluetoothKeyRequest : public QObject
{
    Q_OBJECT
    // The phone's user ("name").
    Q_PROPERTY(QString userName READ userName CONSTANT)
    // The name of the building's item with the request's "id" (the music
    // player); the id as text when the building has no such item.
    Q_PROPERTY(QString playerName READ playerName CONSTANT)
    Q_PROPERTY(int port READ port CONSTANT)
    Q_PROPERTY(QString boardUid READ boardUid CONSTANT)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)

public:
    // The code travels as an integer of at most this many digits.
    static constexpr int kCodeDigits = 6;

    QString userName() const { return m_userName; }
    QString playerName() const { return m_playerName; }
    int port() const { return m_port; }
    QString boardUid() const { return m_boardUid; }
    bool finished() const { return m_finished; }

    // Whether approve() takes this code: 1 to kCodeDigits ASCII digits.
    Q_INVOKABLE static bool isCode(const QString &code);
    // Sends "code" (the digits as an integer, leading zeros dropped), "accept"
    // 1 and the request's "port" to the board, then finishes. False, and
    // nothing happens, when the code is not one or finished already.
    Q_INVOKABLE bool approve(const QString &code);
    // Sends "code" 0, "accept" 0 and the "port", then finishes.
    Q_INVOKABLE void refuse();
    // The view went away without an answer: sends nothing, finishes.
    Q_INVOKABLE void dismiss();

signals:
    void finishedChanged();

private:
    friend class BluetoothRequests;
    BluetoothKeyRequest(CommunicationManager &links, std::weak_ptr<KnxDevice> board, QString boardUid,
                        QString userName, QString playerName, int port, QObject *parent);
    void answer(int code, int accept);
    void finish();

    CommunicationManager &m_links;
    std::weak_ptr<KnxDevice> m_board;
    QString m_boardUid;
    QString m_userName;
    QString m_playerName;
    int m_port = 0;
    bool m_finished = false;
};

class BluetoothRequests : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ReplyClaim *presenter READ presenterClaim CONSTANT)
public:
    // How long after a request dialog went away the board may ask again.
    static constexpr int kPauseMs = 5000;

    // Answers through the session's links.
    explicit BluetoothRequests(Session &session) : m_session(session) {}
    ~BluetoothRequests() override = default;

    ReplyClaim presenter;
    ReplyClaim *presenterClaim() { return &presenter; }

    // COMM_AUDIO_BT_KEY_REQUEST of board (its shared handle, for the re-arm
    // that may outlive it). Dropped while the board has a request waiting or
    // pausing, without a presenter, or when the body is not an object with an
    // integer "port". Never throws.
    virtual void handleRequest(const std::shared_ptr<KnxDevice> &board, const std::string &body);

signals:
    // Only the holder of `presenter` shows it.
    void requested(BluetoothKeyRequest *request);

private:
    Session &m_session;
};
