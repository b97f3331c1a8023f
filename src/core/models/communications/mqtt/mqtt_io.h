#pragma once
// A broker client on the event loop: MQTT 3.1 over TLS (QSslSocket) that
// trusts only the certificates of the trust-store file and checks the host
// name, keep-alive 120 s, clean session, a last will, automatic reconnection
// (subscriptions renewed) with a back-off up to "mqttMaxRetrySeconds", a
// 5-second connection timeout and a new random client id at every connect.
//
// The client owns its socket, so it acknowledges what it reads at once:
// brokers publish our own commands back to us (we subscribe to the topics we
// publish on), and a broker that keeps Nagle's algorithm on would otherwise
// hold the board's reply until our delayed acknowledgement of that echo.
// Names are resolved without blocking the loop; nothing runs on other threads.

#include "constants/json.h"
#include "models/communications/mqtt/mqtt_base.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class QSslSocket;
struct MqttPacket;

class MQTTIo : public MQTTBase
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveSeconds = 120;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kFirstRetrySeconds = 1;
    static constexpr const char *kWillTopic = "willtopic";
    static constexpr const char *kWillMessage = "My Will message";

    // From a broker entry: "address" (text), "port" (integer), "name" (text),
    // "username" and "password" (texts, "" for none); a missing key takes its
    // default (the first built-in broker's host, 7516, "Brennow", "", "").
    // Throws JsonReadError for a present value of another type.
    static std::unique_ptr<MQTTIo> createClient(const Json &entry,
                                                QObject *parent = nullptr);

    MQTTIo(const QString &address, int port, const QString &name,
           const QString &username, const QString &password, QObject *parent = nullptr);
    // Drops the link without a DISCONNECT, so the broker publishes the will.
    ~MQTTIo() override;

    QString name() const override { return m_name; }
    bool isConnected() const override { return m_state == State::Connected; }
    void connectToBroker() override;
    void disconnectFromBroker() override;
    void setSubscriptions(const QStringList &topics) override;
    QStringList subscriptions() const override { return m_topics; }
    void publish(const QString &topic, const QByteArray &payload) override;

    QString address() const { return m_address; }
    int port() const { return m_port; }
    QString username() const { return m_username; }
    bool hasPassword() const { return !m_password.isEmpty(); }
    // The client id of the current (or last) connection; automatic
    // reconnections keep it, connectToBroker() makes a new one.
    QString clientId() const { return m_clientId; }
    // The trust-store file in use: the setting "mqttTrustStore", relative
    // paths taken from the application's folder.
    static QString trustStorePath();

    // An automatic reconnection is planned, and the wait before the next one.
    bool reconnectPending() const { return m_state == State::WaitingToRetry; }
    int retryDelaySeconds() const { return m_retryDelaySeconds; }
    // A PINGREQ went out and its PINGRESP has not come yet.
    bool awaitingPingResponse() const { return m_pingOutstanding; }

    // What the timers do when they fire; tests call them to skip the wait.
    void connectTimedOut();
    void keepAliveDue();
    void retryDue();

private:
    enum class State { Idle, Connecting, Connected, WaitingToRetry };

    void open();
    // Runs f as the handler of one of our socket's signals.
    template<typename F>
    void inSocketSignal(F f);
    void closeSocket();
    void attemptFailed(const QString &reason);
    void linkLost(const QString &cause);
    void scheduleRetry();
    void onEncrypted(QSslSocket *socket);
    void onReadyRead(QSslSocket *socket);
    void onSocketError(QSslSocket *socket);
    void onSocketClosed(QSslSocket *socket);
    // Handles one packet; false when the stream is broken (already reported).
    bool handlePacket(const MqttPacket &packet);
    void protocolError(const QString &what);
    void send(const QByteArray &packet);
    quint16 nextPacketId();
    void subscribeAll(const QStringList &topics, bool unsubscribeFirst);
    void acknowledgePromptly();
    void armKeepAlive();

    QString m_address;
    int m_port = 0;
    QString m_name;
    QString m_username;
    QString m_password;

    State m_state = State::Idle;
    QPointer<QSslSocket> m_socket;
    // How deep we are in handlers of our sockets' signals. A listener of ours
    // may delete this client there; a socket is then never deleted under its
    // own feet. Shared, so a handler can still count down after this is gone.
    std::shared_ptr<int> m_socketCalls = std::make_shared<int>(0);
    QByteArray m_inbox;
    bool m_established = false; // this client id was connected once
    bool m_pingOutstanding = false;
    int m_retryDelaySeconds = kFirstRetrySeconds;
    int m_maxRetrySeconds = kFirstRetrySeconds;
    quint16 m_lastPacketId = 0;
    QString m_clientId;
    QStringList m_topics;
    QStringList m_sslErrors;
    QHash<quint16, QString> m_pendingSubscriptions; // SUBSCRIBE packet id -> topic

    // Like Paho: a PINGREQ goes out when nothing was sent or nothing was
    // received for a keep-alive interval, and the link is lost when its
    // PINGRESP does not come within another.
    QElapsedTimer m_lastSent;
    QElapsedTimer m_lastReceived;
    QElapsedTimer m_pingSent;
    QTimer m_connectTimer;
    QTimer m_keepAliveTimer;
    QTimer m_retryTimer;
};
