#pragma once
// A broker client on Eclipse Paho's asynchronous C client: MQTT 3.1 over TLS
// that trusts only the certificates of the trust-store file, keep-alive 120 s,
// clean session, a last will, automatic reconnection (subscriptions renewed),
// a 5-second connection timeout and a new random client id at every connect.
//
// Paho calls back on its own threads. Every callback only copies its data and
// posts it to this object's thread (the event loop); state is touched there
// alone, and nothing calls Paho from inside a Paho callback.

#include "constants/json.h"
#include "models/communications/mqtt/mqtt_base.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class MQTTIo : public MQTTBase
{
    Q_OBJECT
public:
    static constexpr int kKeepAliveSeconds = 120;
    static constexpr int kConnectTimeoutMs = 5000;

    // From a broker entry: "address" (text), "port" (integer), "name" (text),
    // "username" and "password" (texts, "" for none); a missing key takes its
    // default (the first built-in broker's host, 7516, "Brennow", "", "").
    // Throws JsonReadError for a present value of another type.
    static std::unique_ptr<MQTTIo> createClient(const Json &entry,
                                                QObject *parent = nullptr);

    MQTTIo(const QString &address, int port, const QString &name,
           const QString &username, const QString &password, QObject *parent = nullptr);
    ~MQTTIo() override;

    QString name() const override { return m_name; }
    bool isConnected() const override { return m_connected; }
    void connectToBroker() override;
    void disconnectFromBroker() override;
    void setSubscriptions(const QStringList &topics) override;
    QStringList subscriptions() const override { return m_topics; }
    void publish(const QString &topic, const QByteArray &payload) override;

    QString address() const { return m_address; }
    int port() const { return m_port; }
    QString username() const { return m_username; }
    bool hasPassword() const { return !m_password.isEmpty(); }
    // The client id of the current (or last) connection.
    QString clientId() const { return m_clientId; }
    // The trust-store file in use: the setting "mqttTrustStore", relative
    // paths taken from the application's folder.
    static QString trustStorePath();

    // Called on the event loop with what a Paho thread posted.
    void onPahoConnected(quint64 handleId, bool reconnected);
    void onPahoConnectFailed(quint64 handleId, const QString &reason);
    void onPahoConnectionLost(quint64 handleId, const QString &cause);
    void onPahoMessage(quint64 handleId, const QString &topic, const QByteArray &payload);

private:
    void destroyHandle();
    void subscribeAll(const QStringList &topics, bool unsubscribeFirst);

    QString m_address;
    int m_port = 0;
    QString m_name;
    QString m_username;
    QString m_password;

    void *m_handle = nullptr;   // MQTTAsync
    quint64 m_handleId = 0;     // registry key of the current handle; 0: none
    bool m_connected = false;
    bool m_established = false; // the current handle connected once
    QString m_clientId;
    QStringList m_topics;
    // Kept alive for the whole connection: Paho may read them while reconnecting.
    QByteArray m_uri, m_clientIdUtf8, m_user, m_pass, m_trustStore;
};
