#pragma once
// A broker client on the event loop: MQTT 3.1 over TLS through libmosquitto,
// driven by socket notifiers and a timer of ours (no thread of its own). It
// trusts only the certificates of the trust-store file and checks the
// configured host name, keep-alive 120 s, clean session, a last will, a
// 5-second connection timeout and a new random client id at every connect.
// Every failed try and every lost link is retried with a growing back-off
// (subscriptions renewed); the wait only starts again from one second once a
// link has stayed up for a minute, so a broker that drops each link at once,
// or never answers, is not stormed.
//
// The client owns its socket, so it acknowledges what it reads at once:
// brokers publish our own commands back to us (we subscribe to the topics we
// publish on), and a broker that keeps Nagle's algorithm on would otherwise
// hold the board's reply until our delayed acknowledgement of that echo.
// Names are resolved without blocking the loop (the certificate must still
// name the configured host); nothing runs on other threads.

#include "constants/json.h"
#include "models/communications/mqtt/mqtt_base.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class AppConfig;
class Clock;
class QHostAddress;
class QSocketNotifier;
struct mosquitto;
struct mosquitto_message;

// The waits between tries: first, doubling up to max, each shortened by up
// to a fifth at random so that clients that lost the same broker do not come
// back in step. A link that stayed up for `stable` starts the series again.
class RetryBackOff
{
public:
    static constexpr double kJitter = 0.2;

    RetryBackOff(int firstMs, int maxMs, qint64 stableMs)
        : m_firstMs(firstMs), m_maxMs(maxMs), m_stableMs(stableMs) {}

    void setMaxMs(int maxMs) { m_maxMs = qMax(m_firstMs, maxMs); }
    // `unit` in [0, 1): 0 waits the whole step.
    int nextDelayMs(double unit);
    void linkUp(qint64 nowMs) { m_upSince = nowMs; }
    void linkDown(qint64 nowMs);
    void reset() { m_failures = 0; m_upSince = -1; }
    int failures() const { return m_failures; }

private:
    int m_firstMs;
    int m_maxMs;
    qint64 m_stableMs;
    int m_failures = 0;
    qint64 m_upSince = -1;
};

class MQTTIo : public MQTTBase
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveSeconds = 120;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kFirstRetryMs = 1000;
    // A link up this long ends the back-off series.
    static constexpr qint64 kStableLinkMs = 60000;
    // Board frames and push messages are a few KiB; a larger message is read
    // past and dropped, the link stays.
    static constexpr qsizetype kMaxMessageBytes = 8 * 1024 * 1024;
    static constexpr const char *kWillTopic = "willtopic";
    static constexpr const char *kWillMessage = "My Will message";

    // From a broker entry: "address" (text), "port" (integer), "name" (text),
    // "username" and "password" (texts, "" for none); a missing key takes its
    // default (the first built-in broker's host, 7516, "Brennow", "", "").
    // Throws JsonReadError for a present value of another type.
    // The built-in brokers, the trust store and the longest retry wait come
    // from `settings` (the session's, which outlive the client). The back-off
    // reads `clock` (the session's) and `random` (in [0, 1); none: the
    // process's generator).
    static std::unique_ptr<MQTTIo> createClient(const Json &entry, const AppConfig &settings, Clock &clock,
                                                std::function<double()> random = {},
                                                QObject *parent = nullptr);

    MQTTIo(const QString &address, int port, const QString &name, const QString &username,
           const QString &password, const AppConfig &settings, Clock &clock,
           std::function<double()> random = {}, QObject *parent = nullptr);
    // Drops the link without a DISCONNECT, so the broker publishes the will.
    ~MQTTIo() override;

    QString name() const override { return m_name; }
    bool isConnected() const override { return m_state == State::Connected; }
    bool isActive() const override { return m_state != State::Idle; }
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
    QString trustStorePath() const;

    // A new try is planned, and the wait before it.
    bool reconnectPending() const { return m_state == State::WaitingToRetry; }
    int retryDelayMs() const { return m_retryDelayMs; }

    // What the timers do when they fire; tests call them to skip the wait.
    void connectTimedOut();
    void retryDue();

private:
    enum class State { Idle, Connecting, Connected, WaitingToRetry };
    // What libmosquitto reported from inside one of its calls; handled once
    // the call is back, where a listener of ours may delete this client.
    struct Event
    {
        enum Kind { Connack, Message, Disconnected } kind;
        int code = 0;
        QString topic;
        QByteArray payload;
    };

    void startAttempt();
    void openTo(const QHostAddress &address);
    void closeLink();
    void attemptFailed(const QString &reason);
    void linkLost(const QString &cause);
    void planRetry();
    void onSocketActivity(bool writable);
    void handleEvents(struct mosquitto *link, int rc);
    void updateWriteInterest();
    QString failureText(int rc) const;
    void subscribeAll(const QStringList &topics, bool unsubscribeFirst);
    void acknowledgePromptly();

    static void onConnect(struct mosquitto *, void *self, int code);
    static void onDisconnect(struct mosquitto *, void *self, int code);
    static void onMessage(struct mosquitto *, void *self, const struct mosquitto_message *m);
    static void onSubscribe(struct mosquitto *, void *self, int mid, int count, const int *granted);
    static void onLog(struct mosquitto *, void *self, int level, const char *text);

    QString m_address;
    int m_port = 0;
    QString m_name;
    QString m_username;
    QString m_password;

    State m_state = State::Idle;
    struct mosquitto *m_link = nullptr;
public:
    // What one connection's TLS context reads and writes back (its app data).
    struct TlsPeer
    {
        QByteArray name; // the configured host, for the certificate check and SNI
        long verifyError = 0; // the first fault found in the broker's chain
    };

private:
    TlsPeer m_tls;
    std::unique_ptr<QSocketNotifier> m_readNotifier;
    std::unique_ptr<QSocketNotifier> m_writeNotifier;
    std::vector<Event> m_events;
    QString m_lastLibraryError;
    int m_lookupId = -1;
    quint64 m_attempt = 0; // tells a late name lookup from the current one
    bool m_established = false; // this client id was connected once
    int m_retryDelayMs = 0;
    quint64 m_oversize = 0; // messages dropped for their size
    RetryBackOff m_backOff{kFirstRetryMs, kFirstRetryMs, kStableLinkMs};
    QString m_clientId;
    QStringList m_topics;
    const AppConfig &m_settings;
    Clock &m_clock;
    std::function<double()> m_random;
    // The context of the armed retry: its end drops the retry.
    std::unique_ptr<QObject> m_retry;
    QTimer m_connectTimer;
    QTimer m_miscTimer; // keep-alive: libmosquitto decides when to ping
};
