#include "models/communications/mqtt/mqtt_io.h"

#include "constants/app_config.h"

#include <MQTTAsync.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace {

// Paho keeps a plain pointer as callback context. It gets a number instead;
// the number leads to the client only while the client keeps that handle, so a
// late callback of a destroyed handle or client finds nothing and is dropped.
std::mutex g_registryMutex;
std::unordered_map<quint64, MQTTIo *> g_registry;
std::atomic<quint64> g_nextHandleId{1};
std::atomic<quint64> g_nextDelivery{1};

void *contextOf(quint64 id) { return reinterpret_cast<void *>(static_cast<std::uintptr_t>(id)); }
quint64 idOf(void *context) { return static_cast<quint64>(reinterpret_cast<std::uintptr_t>(context)); }

// Hands f to the event loop of the client registered under id. Runs on a Paho thread.
template<typename F>
void post(quint64 id, F f)
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto it = g_registry.find(id);
    if (it == g_registry.end())
        return;
    MQTTIo *io = it->second;
    // Queued: the call runs later on io's thread; were io deleted first, Qt
    // discards the posted call with it.
    QMetaObject::invokeMethod(io, [io, f = std::move(f)]() { f(io); }, Qt::QueuedConnection);
}

void onConnected(void *context, char *)
{
    const quint64 id = idOf(context);
    post(id, [id](MQTTIo *io) { io->onPahoConnected(id, false); });
}

void onConnectFailure(void *context, MQTTAsync_failureData *response)
{
    const quint64 id = idOf(context);
    QString reason = QStringLiteral("error %1").arg(response ? response->code : 0);
    if (response && response->message)
        reason += QStringLiteral(": ") + QString::fromUtf8(response->message);
    post(id, [id, reason](MQTTIo *io) { io->onPahoConnectFailed(id, reason); });
}

void onConnectionLost(void *context, char *cause)
{
    const quint64 id = idOf(context);
    const QString text = cause ? QString::fromUtf8(cause) : QString();
    post(id, [id, text](MQTTIo *io) { io->onPahoConnectionLost(id, text); });
}

int onMessageArrived(void *context, char *topicName, int topicLen, MQTTAsync_message *message)
{
    const quint64 id = idOf(context);
    const QString topic = topicLen > 0 ? QString::fromUtf8(topicName, topicLen)
                                       : QString::fromUtf8(topicName);
    const QByteArray payload(static_cast<const char *>(message->payload), message->payloadlen);
    MQTTAsync_freeMessage(&message);
    MQTTAsync_free(topicName);
    post(id, [id, topic, payload](MQTTIo *io) { io->onPahoMessage(id, topic, payload); });
    return 1;
}

void initPahoOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Tracing could print the connect packet with its credentials: keep it off.
        qunsetenv("MQTT_C_CLIENT_TRACE");
        qunsetenv("MQTT_C_CLIENT_TRACE_LEVEL");
        MQTTAsync_setTraceCallback(nullptr);
        MQTTAsync_init_options init = MQTTAsync_init_options_initializer;
        init.do_openssl_init = 0; // OpenSSL initialises itself; Qt uses it too
        MQTTAsync_global_init(&init);
    });
}

QString textOr(const Json &entry, const char *key, const QString &fallback)
{
    return entry.contains(key) ? json::optString(entry, key, fallback) : fallback;
}

} // namespace

std::unique_ptr<MQTTIo> MQTTIo::createClient(const Json &entry, QObject *parent)
{
    // A missing address is the first built-in broker's host.
    const Json brokers = AppConfig::instance().value("brokers");
    QString defaultHost;
    if (brokers.is_array() && !brokers.empty() && brokers[0].is_object()
        && brokers[0].contains("address") && brokers[0]["address"].is_string())
        defaultHost = QString::fromStdString(brokers[0]["address"].get<std::string>());
    const QString address = textOr(entry, "address", defaultHost);
    const int port = json::optInt(entry, "port", 7516);
    const QString name = textOr(entry, "name", QStringLiteral("Brennow"));
    const QString username = textOr(entry, "username", QString());
    const QString password = textOr(entry, "password", QString());
    return std::make_unique<MQTTIo>(address, port, name, username, password, parent);
}

MQTTIo::MQTTIo(const QString &address, int port, const QString &name, const QString &username,
               const QString &password, QObject *parent)
    : MQTTBase(parent), m_address(address), m_port(port), m_name(name), m_username(username),
      m_password(password)
{
    initPahoOnce();
}

MQTTIo::~MQTTIo() { destroyHandle(); }

QString MQTTIo::trustStorePath()
{
    const QString path = AppConfig::instance().string("mqttTrustStore");
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

void MQTTIo::destroyHandle()
{
    if (m_handleId) {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_registry.erase(m_handleId);
        m_handleId = 0;
    }
    if (m_handle) {
        MQTTAsync handle = m_handle;
        MQTTAsync_destroy(&handle);
        m_handle = nullptr;
    }
    m_connected = false;
    m_established = false;
}

void MQTTIo::connectToBroker()
{
    // A new client id means a new Paho client: the old one goes first.
    destroyHandle();

    m_clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_clientIdUtf8 = m_clientId.toUtf8();
    m_uri = QStringLiteral("ssl://%1:%2").arg(m_address).arg(m_port).toUtf8();
    m_user = m_username.toUtf8();
    m_pass = m_password.toUtf8();
    m_trustStore = trustStorePath().toUtf8();

    MQTTAsync_createOptions createOptions = MQTTAsync_createOptions_initializer;
    createOptions.MQTTVersion = MQTTVERSION_3_1;
    MQTTAsync handle = nullptr;
    int rc = MQTTAsync_createWithOptions(&handle, m_uri.constData(), m_clientIdUtf8.constData(),
                                         MQTTCLIENT_PERSISTENCE_NONE, nullptr, &createOptions);
    if (rc != MQTTASYNC_SUCCESS) {
        const QString reason = QStringLiteral("cannot create client: %1")
                                   .arg(QString::fromUtf8(MQTTAsync_strerror(rc)));
        qWarning().noquote() << "broker" << m_name << reason;
        emit connectFailed(reason);
        return;
    }
    m_handle = handle;
    m_handleId = g_nextHandleId++;
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_registry[m_handleId] = this;
    }
    void *context = contextOf(m_handleId);
    MQTTAsync_setCallbacks(handle, context, onConnectionLost, onMessageArrived, nullptr);
    MQTTAsync_setConnected(handle, context, onConnected);

    MQTTAsync_willOptions will = MQTTAsync_willOptions_initializer;
    will.topicName = "willtopic";
    will.message = "My Will message";
    will.qos = 0;
    will.retained = 0;

    MQTTAsync_SSLOptions ssl = MQTTAsync_SSLOptions_initializer;
    ssl.trustStore = m_trustStore.constData();
    ssl.enableServerCertAuth = 1;
    ssl.verify = 1;                   // the certificate must name the host
    ssl.disableDefaultTrustStore = 1; // only the trust-store file's authorities

    MQTTAsync_connectOptions options = MQTTAsync_connectOptions_initializer;
    options.MQTTVersion = MQTTVERSION_3_1;
    options.keepAliveInterval = kKeepAliveSeconds;
    options.cleansession = 1;
    options.connectTimeout = kConnectTimeoutMs / 1000;
    options.automaticReconnect = 1;
    options.minRetryInterval = 1;
    options.maxRetryInterval = qMax(1, AppConfig::instance().integer("mqttMaxRetrySeconds"));
    options.will = &will;
    options.ssl = &ssl;
    if (!m_username.isEmpty()) {
        options.username = m_user.constData();
        options.password = m_pass.constData();
    }
    options.onFailure = onConnectFailure;
    options.context = context;

    rc = MQTTAsync_connect(handle, &options);
    if (rc != MQTTASYNC_SUCCESS) {
        const QString reason = QStringLiteral("cannot start connection: %1")
                                   .arg(QString::fromUtf8(MQTTAsync_strerror(rc)));
        qWarning().noquote() << "broker" << m_name << reason;
        destroyHandle();
        emit connectFailed(reason);
    }
}

void MQTTIo::disconnectFromBroker()
{
    m_topics.clear();
    if (!m_handle)
        return;
    const bool was = m_connected;
    MQTTAsync_disconnectOptions options = MQTTAsync_disconnectOptions_initializer;
    options.timeout = 0;
    MQTTAsync_disconnect(m_handle, &options); // errors ignored
    m_connected = false;
    if (was)
        emit connectionLost(QStringLiteral("disconnected"));
}

void MQTTIo::subscribeAll(const QStringList &topics, bool unsubscribeFirst)
{
    if (!m_handle)
        return;
    for (const QString &topic : topics) {
        const QByteArray t = topic.toUtf8();
        if (unsubscribeFirst) {
            MQTTAsync_responseOptions u = MQTTAsync_responseOptions_initializer;
            MQTTAsync_unsubscribe(m_handle, t.constData(), &u);
        }
        MQTTAsync_responseOptions s = MQTTAsync_responseOptions_initializer;
        const int rc = MQTTAsync_subscribe(m_handle, t.constData(), 0, &s);
        if (rc != MQTTASYNC_SUCCESS)
            qWarning().noquote() << "broker" << m_name << "cannot subscribe" << topic << ":"
                                 << MQTTAsync_strerror(rc);
    }
}

void MQTTIo::setSubscriptions(const QStringList &topics)
{
    // Topics no longer wanted go first.
    if (m_handle && m_connected) {
        for (const QString &old : std::as_const(m_topics)) {
            if (topics.contains(old))
                continue;
            const QByteArray t = old.toUtf8();
            MQTTAsync_responseOptions u = MQTTAsync_responseOptions_initializer;
            MQTTAsync_unsubscribe(m_handle, t.constData(), &u);
        }
    }
    m_topics = topics;
    if (m_connected)
        subscribeAll(m_topics, true);
}

void MQTTIo::publish(const QString &topic, const QByteArray &payload)
{
    if (!m_handle || !m_connected)
        throw std::runtime_error("broker " + m_name.toStdString() + " is not connected");
    const QByteArray t = topic.toUtf8();
    MQTTAsync_responseOptions options = MQTTAsync_responseOptions_initializer;
    const int rc = MQTTAsync_send(m_handle, t.constData(), int(payload.size()), payload.constData(),
                                  0, 0, &options);
    if (rc != MQTTASYNC_SUCCESS)
        throw std::runtime_error("broker " + m_name.toStdString() + " refused to publish: "
                                 + MQTTAsync_strerror(rc));
}

void MQTTIo::onPahoConnected(quint64 handleId, bool)
{
    if (handleId != m_handleId)
        return;
    const bool reconnected = m_established;
    m_established = true;
    m_connected = true;
    // With a clean session the broker forgot this client's topics: renew them.
    if (reconnected)
        subscribeAll(m_topics, false);
    emit connected(reconnected);
}

void MQTTIo::onPahoConnectFailed(quint64 handleId, const QString &reason)
{
    if (handleId != m_handleId)
        return;
    m_connected = false;
    emit connectFailed(reason);
}

void MQTTIo::onPahoConnectionLost(quint64 handleId, const QString &cause)
{
    if (handleId != m_handleId)
        return;
    m_connected = false;
    emit connectionLost(cause);
}

void MQTTIo::onPahoMessage(quint64 handleId, const QString &topic, const QByteArray &payload)
{
    if (handleId != m_handleId)
        return;
    emit messageReceived(topic, payload, g_nextDelivery++);
}
