#include "models/communications/mqtt/mqtt_io.h"

#include "constants/app_config.h"
#include "models/communications/mqtt/mqtt_packet.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QUuid>

#include <stdexcept>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

// Serial numbers of deliveries, unique in the process (one event loop).
quint64 g_nextDelivery = 1;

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
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &MQTTIo::connectTimedOut);
    m_keepAliveTimer.setSingleShot(true);
    m_keepAliveTimer.setInterval(kKeepAliveSeconds * 1000);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &MQTTIo::keepAliveDue);
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MQTTIo::retryDue);
}

MQTTIo::~MQTTIo() { closeSocket(); }

QString MQTTIo::trustStorePath()
{
    const QString path = AppConfig::instance().string("mqttTrustStore");
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

// ----- Connection -----

void MQTTIo::connectToBroker()
{
    closeSocket();
    m_retryTimer.stop();
    m_state = State::Idle;
    m_established = false;
    m_clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_maxRetrySeconds =
        qMax(kFirstRetrySeconds, AppConfig::instance().integer("mqttMaxRetrySeconds"));
    m_retryDelaySeconds = kFirstRetrySeconds;
    open();
}

template<typename F>
void MQTTIo::inSocketSignal(F f)
{
    const std::shared_ptr<int> calls = m_socketCalls; // outlives this
    ++*calls;
    f();
    --*calls;
}

void MQTTIo::open()
{
    closeSocket();
    m_state = State::Connecting;
    if (!QSslSocket::supportsSsl()) {
        attemptFailed(QStringLiteral("TLS is not available"));
        return;
    }
    if (m_port <= 0 || m_port > 65535) {
        attemptFailed(QStringLiteral("%1 is not a port").arg(m_port));
        return;
    }
    const QString storePath = trustStorePath();
    const QList<QSslCertificate> authorities =
        QSslCertificate::fromPath(storePath, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (authorities.isEmpty()) {
        attemptFailed(QStringLiteral("the trust store \"%1\" holds no certificate").arg(storePath));
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Only these authorities: this also keeps the system's roots out.
    tls.setCaCertificates(authorities);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);

    auto *socket = new QSslSocket(this);
    socket->setSslConfiguration(tls);
    m_socket = socket;
    connect(socket, &QSslSocket::encrypted, this,
            [this, socket]() { inSocketSignal([this, socket] { onEncrypted(socket); }); });
    connect(socket, &QSslSocket::readyRead, this,
            [this, socket]() { inSocketSignal([this, socket] { onReadyRead(socket); }); });
    connect(socket, &QSslSocket::sslErrors, this,
            [this, socket](const QList<QSslError> &errors) {
                if (socket != m_socket)
                    return;
                for (const QSslError &e : errors)
                    m_sslErrors << e.errorString();
            });
    connect(socket, &QAbstractSocket::errorOccurred, this,
            [this, socket](QAbstractSocket::SocketError) {
                inSocketSignal([this, socket] { onSocketError(socket); });
            });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket]() {
        inSocketSignal([this, socket] { onSocketClosed(socket); });
    });
    m_connectTimer.start();
    // The name is resolved without blocking, and the certificate must name it.
    socket->connectToHostEncrypted(m_address, quint16(m_port));
}

void MQTTIo::closeSocket()
{
    m_connectTimer.stop();
    m_keepAliveTimer.stop();
    m_inbox.clear();
    m_pingOutstanding = false;
    m_sslErrors.clear();
    m_pendingSubscriptions.clear();
    if (QSslSocket *s = m_socket.data()) {
        m_socket = nullptr;
        s->disconnect(this);
        s->abort();
        if (*m_socketCalls > 0) {
            // Inside one of its signals: it goes when the loop is back, not with us.
            s->setParent(nullptr);
            s->deleteLater();
        } else {
            delete s;
        }
    }
}

void MQTTIo::attemptFailed(const QString &reason)
{
    closeSocket();
    if (m_established) {
        qInfo().noquote() << "broker" << m_name << "reconnection failed:" << reason;
        scheduleRetry();
        return;
    }
    // A first connection is not retried.
    m_state = State::Idle;
    emit connectFailed(reason);
}

void MQTTIo::linkLost(const QString &cause)
{
    closeSocket();
    m_retryDelaySeconds = kFirstRetrySeconds;
    scheduleRetry();
    emit connectionLost(cause);
}

void MQTTIo::scheduleRetry()
{
    m_state = State::WaitingToRetry;
    m_retryTimer.start(m_retryDelaySeconds * 1000);
}

void MQTTIo::retryDue()
{
    if (m_state != State::WaitingToRetry)
        return;
    m_retryTimer.stop();
    m_retryDelaySeconds = qMin(m_retryDelaySeconds * 2, m_maxRetrySeconds);
    open();
}

void MQTTIo::connectTimedOut()
{
    if (m_state != State::Connecting)
        return;
    attemptFailed(QStringLiteral("no connection within %1 ms").arg(kConnectTimeoutMs));
}

void MQTTIo::keepAliveDue()
{
    if (m_state != State::Connected || !m_socket)
        return;
    if (m_pingOutstanding) {
        linkLost(QStringLiteral("no answer to the keep-alive within %1 s").arg(kKeepAliveSeconds));
        return;
    }
    m_pingOutstanding = true;
    m_pingSent.start();
    send(MqttPacket::pingRequest());
    m_socket->flush();
}

void MQTTIo::armKeepAlive()
{
    const qint64 interval = qint64(kKeepAliveSeconds) * 1000;
    const qint64 idle = m_pingOutstanding
                            ? m_pingSent.elapsed()
                            : qMax(m_lastSent.elapsed(), m_lastReceived.elapsed());
    m_keepAliveTimer.start(int(qBound<qint64>(0, interval - idle, interval)));
}

void MQTTIo::disconnectFromBroker()
{
    m_topics.clear();
    m_retryTimer.stop();
    const bool was = m_state == State::Connected;
    if (was && m_socket) {
        // An orderly end: the broker discards the will.
        send(MqttPacket::disconnect());
        QSslSocket *s = m_socket.data();
        m_socket = nullptr;
        s->disconnect(this);
        if (*m_socketCalls > 0)
            s->setParent(nullptr); // see closeSocket()
        connect(s, &QAbstractSocket::disconnected, s, &QObject::deleteLater);
        QTimer::singleShot(kConnectTimeoutMs, s, [s]() {
            s->abort();
            s->deleteLater();
        });
        s->disconnectFromHost();
    }
    closeSocket();
    m_state = State::Idle;
    if (was)
        emit connectionLost(QStringLiteral("disconnected"));
}

// ----- Socket events -----

void MQTTIo::onEncrypted(QSslSocket *socket)
{
    if (socket != m_socket || m_state != State::Connecting)
        return;
    // Our own small packets go out at once, whatever is still unacknowledged.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    acknowledgePromptly();
    MqttPacket::ConnectOptions options;
    options.clientId = m_clientId;
    options.keepAliveSeconds = kKeepAliveSeconds;
    options.cleanSession = true;
    options.willTopic = QString::fromLatin1(kWillTopic);
    options.willMessage = QByteArray(kWillMessage);
    options.withCredentials = !m_username.isEmpty();
    options.username = m_username;
    options.password = m_password;
    QByteArray packet;
    try {
        packet = MqttPacket::connect(options);
    } catch (const std::exception &e) {
        attemptFailed(QStringLiteral("cannot make the connect packet: %1").arg(e.what()));
        return;
    }
    send(packet);
    socket->flush();
}

void MQTTIo::onReadyRead(QSslSocket *socket)
{
    if (socket != m_socket)
        return;
    m_inbox += socket->readAll();
    acknowledgePromptly();
    m_lastReceived.start();
    if (m_state == State::Connected)
        armKeepAlive();
    // A listener may end the connection or delete this client.
    const QPointer<MQTTIo> self(this);
    while (self && socket == m_socket) {
        QString error;
        const std::optional<MqttPacket> packet = MqttPacket::take(m_inbox, error);
        if (!packet) {
            if (!error.isEmpty())
                protocolError(error);
            return;
        }
        if (!handlePacket(*packet))
            return;
    }
}

void MQTTIo::onSocketError(QSslSocket *socket)
{
    if (socket != m_socket)
        return;
    QString reason = socket->errorString();
    if (!m_sslErrors.isEmpty())
        reason += QStringLiteral(" (") + m_sslErrors.join(QStringLiteral("; ")) + QLatin1Char(')');
    if (m_state == State::Connecting)
        attemptFailed(reason);
    else if (m_state == State::Connected)
        linkLost(reason);
}

void MQTTIo::onSocketClosed(QSslSocket *socket)
{
    if (socket != m_socket)
        return;
    const QString reason = QStringLiteral("the broker closed the connection");
    if (m_state == State::Connecting)
        attemptFailed(reason);
    else if (m_state == State::Connected)
        linkLost(reason);
}

void MQTTIo::acknowledgePromptly()
{
#ifdef Q_OS_LINUX
    // Quick-ack mode ends by itself when we send; set it again after every read.
    if (!m_socket)
        return;
    const qintptr fd = m_socket->socketDescriptor();
    if (fd < 0)
        return;
    const int on = 1;
    ::setsockopt(int(fd), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

// ----- Packets -----

bool MQTTIo::handlePacket(const MqttPacket &p)
{
    const auto malformed = [this](const QString &what) {
        protocolError(what);
        return false;
    };
    const QString type = MqttPacket::typeName(p.type);
    if (m_state == State::Connecting) {
        if (p.type != MqttPacket::Connack)
            return malformed(QStringLiteral("%1 before CONNACK").arg(type));
        if (p.body.size() != 2)
            return malformed(QStringLiteral("CONNACK of %1 bytes").arg(p.body.size()));
        const quint8 code = quint8(p.body.at(1));
        if (code != 0) {
            attemptFailed(QStringLiteral("the broker %1").arg(MqttPacket::connackText(code)));
            return false;
        }
        m_connectTimer.stop();
        m_state = State::Connected;
        const bool reconnected = m_established;
        m_established = true;
        m_retryDelaySeconds = kFirstRetrySeconds;
        m_lastSent.start();
        m_lastReceived.start();
        armKeepAlive();
        // With a clean session the broker forgot this client's topics: renew them.
        if (reconnected)
            subscribeAll(m_topics, false);
        emit connected(reconnected); // last: a listener may delete this client
        return true;
    }
    if (m_state != State::Connected)
        return false;

    switch (p.type) {
    case MqttPacket::Publish: {
        QString error;
        const std::optional<MqttPacket::Message> m = MqttPacket::readPublish(p, error);
        if (!m)
            return malformed(error);
        // Our subscriptions ask for QoS 0; a broker that sends more still gets its answer.
        if (m->qos == 1)
            send(MqttPacket::acknowledge(MqttPacket::Puback, m->packetId));
        else if (m->qos == 2)
            send(MqttPacket::acknowledge(MqttPacket::Pubrec, m->packetId));
        emit messageReceived(m->topic, m->payload, g_nextDelivery++); // last
        return true;
    }
    case MqttPacket::Pubrel:
        if (p.body.size() != 2)
            return malformed(QStringLiteral("PUBREL of %1 bytes").arg(p.body.size()));
        send(MqttPacket::acknowledge(MqttPacket::Pubcomp, p.word()));
        return true;
    case MqttPacket::Suback: {
        if (p.body.size() < 3)
            return malformed(QStringLiteral("SUBACK of %1 bytes").arg(p.body.size()));
        const QString topic = m_pendingSubscriptions.take(p.word());
        for (qsizetype i = 2; i < p.body.size(); ++i)
            if (quint8(p.body.at(i)) == 0x80)
                qWarning().noquote() << "broker" << m_name << "refused the subscription" << topic;
        return true;
    }
    case MqttPacket::Unsuback:
        if (p.body.size() != 2)
            return malformed(QStringLiteral("UNSUBACK of %1 bytes").arg(p.body.size()));
        return true;
    case MqttPacket::Pingresp:
        if (!p.body.isEmpty())
            return malformed(QStringLiteral("PINGRESP of %1 bytes").arg(p.body.size()));
        m_pingOutstanding = false;
        return true;
    default:
        return malformed(QStringLiteral("unexpected %1").arg(type));
    }
}

void MQTTIo::protocolError(const QString &what)
{
    const QString cause =
        QStringLiteral("malformed packet from the broker (%1); connection dropped").arg(what);
    qWarning().noquote() << "broker" << m_name << cause;
    if (m_state == State::Connecting)
        attemptFailed(cause);
    else if (m_state == State::Connected)
        linkLost(cause);
}

void MQTTIo::send(const QByteArray &packet)
{
    if (!m_socket)
        return;
    m_socket->write(packet);
    m_lastSent.start();
    if (m_state == State::Connected)
        armKeepAlive();
}

quint16 MQTTIo::nextPacketId()
{
    if (++m_lastPacketId == 0)
        m_lastPacketId = 1;
    return m_lastPacketId;
}

// ----- Topics and publishing -----

void MQTTIo::subscribeAll(const QStringList &topics, bool unsubscribeFirst)
{
    for (const QString &topic : topics) {
        // An empty filter would make the broker drop the connection.
        if (topic.isEmpty())
            continue;
        try {
            if (unsubscribeFirst)
                send(MqttPacket::unsubscribe(nextPacketId(), topic));
            const quint16 id = nextPacketId();
            send(MqttPacket::subscribe(id, topic, 0));
            m_pendingSubscriptions.insert(id, topic);
        } catch (const std::exception &e) {
            qWarning().noquote() << "broker" << m_name << "cannot subscribe" << topic << ":"
                                 << e.what();
        }
    }
}

void MQTTIo::setSubscriptions(const QStringList &topics)
{
    // Topics no longer wanted go first.
    if (m_state == State::Connected) {
        for (const QString &old : std::as_const(m_topics)) {
            if (old.isEmpty() || topics.contains(old))
                continue;
            try {
                send(MqttPacket::unsubscribe(nextPacketId(), old));
            } catch (const std::exception &) {
                // a topic that could not be subscribed either
            }
        }
    }
    m_topics = topics;
    if (m_state == State::Connected)
        subscribeAll(m_topics, true);
}

void MQTTIo::publish(const QString &topic, const QByteArray &payload)
{
    if (m_state != State::Connected || !m_socket)
        throw std::runtime_error("broker " + m_name.toStdString() + " is not connected");
    QByteArray packet;
    try {
        packet = MqttPacket::publish(topic, payload);
    } catch (const std::exception &e) {
        throw std::runtime_error("broker " + m_name.toStdString() + " refused to publish: "
                                 + e.what());
    }
    send(packet);
    m_socket->flush();
}
