/*
 * Runs one broker connection as a state machine on the Qt event loop. connectToBroker leads
 * through startAttempt and openTo to a libmosquitto handle, whose socket notifiers and keep-alive
 * timer then drive the library. The library's callbacks just queue events or keep notes;
 * handleEvents works through the queue once the library call has returned, changes the state and
 * emits the signals. Failures end in attemptFailed or linkLost, and both plan a retry that leads
 * back to startAttempt. m_link is shared by all these paths and freed in closeLink alone, so code
 * that has emitted a signal must check it again before going on.
 */
#include "models/communications/mqtt/mqtt_io.h"

#include "classes/clock.h"
#include "constants/app_config.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QUuid>

#include <mosquitto.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

// The library's own set-up, once per process; it is never undone.
void initLibrary()
{
    // The initialiser of a function-local static runs on the first call and is skipped later, so
    // each client may call this from its constructor.
    static const int done = mosquitto_lib_init();
    Q_UNUSED(done);
}

// libmosquitto names the peer by the address it connects to; the name the
// certificate must carry (and SNI) is the configured host, kept on the context.
void sendConfiguredName(const SSL *constSsl, int where, int)
{
    // OpenSSL calls this at many points of a connection. The name has to be in place before the
    // ClientHello is built, so the start of the handshake is the moment to set it.
    if (!(where & SSL_CB_HANDSHAKE_START))
        return;
    SSL *ssl = const_cast<SSL *>(constSsl);
    // The app data is the client's m_tls, stored by openTo. Passing nullptr below removes a name
    // already set on the connection.
    const auto *peer = static_cast<const MQTTIo::TlsPeer *>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
    // An address is not a server name (RFC 6066).
    if (!peer || !QHostAddress(QString::fromLatin1(peer->name)).isNull())
        SSL_set_tlsext_host_name(ssl, nullptr);
    else
        SSL_set_tlsext_host_name(ssl, peer->name.constData());
}

// Keeps OpenSSL's verdict; notes why a chain was refused, for the message.
int noteVerifyFault(int ok, X509_STORE_CTX *chain)
{
    if (!ok) {
        const auto *ssl = static_cast<const SSL *>(
            X509_STORE_CTX_get_ex_data(chain, SSL_get_ex_data_X509_STORE_CTX_idx()));
        auto *peer = ssl ? static_cast<MQTTIo::TlsPeer *>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)))
                         : nullptr;
        // The first fault is kept and later ones are ignored, so failureText names what was found
        // first.
        if (peer && peer->verifyError == X509_V_OK)
            peer->verifyError = X509_STORE_CTX_get_error(chain);
    }
    // Handing back ok unchanged leaves a refusal a refusal; a fixed 1 here would accept every
    // chain.
    return ok;
}

// A failed system call that libmosquitto's handshake reports as "try again"
// (it retries on SSL_ERROR_SYSCALL): without this a refused connection would
// keep the socket readable and the loop busy until the connect timeout.
bool hardSocketError(int e)
{
    // The codes left out are ordinary on a non-blocking socket: the operation is unfinished or was
    // interrupted, and the next notifier event carries on. Zero means no call failed.
    return e != 0 && e != EAGAIN && e != EWOULDBLOCK && e != EINTR && e != EINPROGRESS;
}

struct SslCtxFree
{
    void operator()(SSL_CTX *c) const { SSL_CTX_free(c); }
};

} // namespace

// ----- Back-off -----

int RetryBackOff::nextDelayMs(double unit)
{
    // With first 1000, max 5000 and 3 failures the step goes 1000, 2000, 4000, 8000 and is cut to
    // 5000; a unit of 0.5 then takes off 0.5 * 0.2 * 5000 = 500, which gives 4500 ms. The loop
    // stops once max is reached, so a long run of failures cannot overflow the step.
    qint64 step = m_firstMs;
    for (int i = 0; i < m_failures && step < m_maxMs; ++i)
        step *= 2;
    step = qMin<qint64>(step, m_maxMs);
    // Counted after the step is worked out, so the first wait of a series is the undoubled first
    // step.
    ++m_failures;
    const double cut = qBound(0.0, unit, 1.0) * kJitter * double(step);
    return int(qMax<qint64>(1, step - qint64(cut)));
}

void RetryBackOff::linkDown(qint64 nowMs)
{
    // A link up at 10000 and down at 70000 has lasted 60000 ms, which meets a limit of 60000 and
    // restarts the series. A shorter one leaves the count alone, so the waits keep growing. A
    // negative m_upSince means no link was up.
    if (m_upSince >= 0 && nowMs - m_upSince >= m_stableMs)
        m_failures = 0;
    m_upSince = -1;
}

// ----- Client -----

std::unique_ptr<MQTTIo> MQTTIo::createClient(const Json &entry, const AppConfig &settings, Clock &clock,
                                             std::function<double()> random, QObject *parent)
{
    // A missing address is the first built-in broker's host.
    const Json &brokers = settings.brokers;
    // Stays empty when the settings hold no usable first broker; the checks run left to right, so
    // brokers[0] is not touched on an empty list.
    QString defaultHost;
    if (brokers.is_array() && !brokers.empty() && brokers[0].is_object()
        && brokers[0].contains("address") && brokers[0]["address"].is_string())
        defaultHost = QString::fromStdString(brokers[0]["address"].get<std::string>());
    const QString address = textOr(entry, "address", defaultHost);
    const int port = json::optInt(entry, "port", 7516);
    const QString name = textOr(entry, "name", QStringLiteral("Brennow"));
    const QString username = textOr(entry, "username", QString());
    const QString password = textOr(entry, "password", QString());
    return std::make_unique<MQTTIo>(address, port, name, username, password, settings, clock, std::move(random),
                                    parent);
}

MQTTIo::MQTTIo(const QString &address, int port, const QString &name, const QString &username,
               const QString &password, const AppConfig &settings, Clock &clock, std::function<double()> random,
               QObject *parent)
    : MQTTBase(parent), m_address(address), m_port(port), m_name(name), m_username(username),
      m_password(password), m_settings(settings), m_clock(clock), m_random(std::move(random))
{
    // Has to come before the first mosquitto_new, which openTo calls.
    initLibrary();
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    m_connectTimer.setSingleShot(true);
    m_connectTimer.setInterval(kConnectTimeoutMs);
    connect(&m_connectTimer, &QTimer::timeout, this, &MQTTIo::connectTimedOut);
    // The library's keep-alive check: a ping may go up to 5 s late against
    // its 120, which costs less than waking every second.
    m_miscTimer.setInterval(5000);
    connect(&m_miscTimer, &QTimer::timeout, this, [this]() {
        // NO_CONN means the library has no socket any more. It is passed on as a lost connection
        // so that failureText gives the text for a closed link.
        if (struct mosquitto *link = m_link) {
            const int rc = mosquitto_loop_misc(link);
            handleEvents(link, rc == MOSQ_ERR_NO_CONN ? MOSQ_ERR_CONN_LOST : rc);
        }
    });
}

MQTTIo::~MQTTIo() { closeLink(); }

QString MQTTIo::trustStorePath() const
{
    const QString path = m_settings.mqttTrustStore;
    // An empty setting is returned as it is; joined to the folder below it would become the folder
    // itself.
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    return QDir(QCoreApplication::applicationDirPath()).filePath(path);
}

// ----- Connection -----

void MQTTIo::connectToBroker()
{
    // On an active client this starts afresh: the old link and a pending retry are dropped, and
    // the back-off begins again. m_topics stays as it was.
    closeLink();
    m_retry.reset();
    m_state = State::Idle;
    m_established = false;
    m_clientId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_backOff.reset();
    const qint64 maxSeconds = m_settings.mqttMaxRetrySeconds;
    // The limit is worked out in 64 bits and clamped before it is narrowed to int: 0 gives 1000
    // ms, 60 gives 60000 and 7200 gives 3600000.
    m_backOff.setMaxMs(int(std::clamp<qint64>(maxSeconds * 1000, kFirstRetryMs, 3'600'000)));
    startAttempt();
}

void MQTTIo::startAttempt()
{
    closeLink();
    m_state = State::Connecting;
    // A new number makes the answer to any earlier lookup stale; the lambda below compares its
    // captured copy with m_attempt.
    const quint64 attempt = ++m_attempt;
    // Started before the name lookup, so the one timeout covers resolving, TCP, TLS and the
    // broker's answer to the connect request. closeLink or an accepted connection stops it.
    m_connectTimer.start();
    if (m_port <= 0 || m_port > 65535) {
        attemptFailed(QStringLiteral("%1 is not a port").arg(m_port));
        return;
    }
    // An address written as digits needs no lookup and goes straight on, within this call.
    const QHostAddress literal(m_address);
    if (!literal.isNull()) {
        openTo(literal);
        return;
    }
    // The name is resolved without blocking the loop.
    m_lookupId = QHostInfo::lookupHost(m_address, this, [this, attempt](const QHostInfo &info) {
        if (attempt != m_attempt || m_state != State::Connecting)
            return;
        // The lookup is over, so its id is forgotten before closeLink could try to abort it.
        m_lookupId = -1;
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            attemptFailed(QStringLiteral("cannot resolve %1: %2").arg(m_address, info.errorString()));
            return;
        }
        // IPv4 first: the brokers' listeners are IPv4, as Qt's own sockets prefer.
        const QList<QHostAddress> found = info.addresses();
        const auto v4 = std::find_if(found.cbegin(), found.cend(), [](const QHostAddress &a) {
            return a.protocol() == QAbstractSocket::IPv4Protocol;
        });
        openTo(v4 != found.cend() ? *v4 : found.constFirst());
    });
}

void MQTTIo::openTo(const QHostAddress &address)
{
    // Read again at each attempt, so a replaced trust-store file takes effect at the next retry.
    const QString storePath = trustStorePath();
    // FixedString keeps characters such as * or [ in the path from being taken as a search
    // pattern.
    const QList<QSslCertificate> authorities =
        QSslCertificate::fromPath(storePath, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    if (authorities.isEmpty()) {
        attemptFailed(QStringLiteral("the trust store \"%1\" holds no certificate").arg(storePath));
        return;
    }
    // Holds our own reference and drops it on every return below; the library keeps another once
    // it has been given the context.
    std::unique_ptr<SSL_CTX, SslCtxFree> tls(SSL_CTX_new(TLS_client_method()));
    if (!tls) {
        attemptFailed(QStringLiteral("TLS is not available"));
        return;
    }
    SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION);
    // Only these authorities: the system's roots are never loaded.
    X509_STORE *store = SSL_CTX_get_cert_store(tls.get());
    for (const QSslCertificate &c : authorities) {
        // DER carries the certificate from Qt to OpenSSL. d2i_X509 moves the pointer it is given,
        // hence the separate p. The store takes its own reference, so x is freed here.
        const QByteArray der = c.toDer();
        const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
        if (X509 *x = d2i_X509(nullptr, &p, long(der.size()))) {
            X509_STORE_add_cert(store, x);
            X509_free(x);
        }
    }
    SSL_CTX_set_verify(tls.get(), SSL_VERIFY_PEER, noteVerifyFault);
    // Uses the configured address, not the resolved one, since the certificate is checked against
    // what the user set. Assigning a new value also clears the verify fault of the previous
    // attempt.
    m_tls = TlsPeer{m_address.toUtf8(), X509_V_OK};
    X509_VERIFY_PARAM *check = SSL_CTX_get0_param(tls.get());
    // Host names and IP addresses are matched against different certificate entries, so each needs
    // its own call. The flag lets a wildcard stand for a whole label but not for part of one.
    if (QHostAddress(m_address).isNull()) {
        X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(check, m_tls.name.constData(), size_t(m_tls.name.size()));
    } else {
        X509_VERIFY_PARAM_set1_ip_asc(check, m_tls.name.constData());
    }
    // The context keeps a bare pointer into this client. The destructor calls closeLink first, so
    // the link ends before m_tls does.
    SSL_CTX_set_app_data(tls.get(), &m_tls);
    SSL_CTX_set_info_callback(tls.get(), sendConfiguredName);

    const QByteArray id = m_clientId.toUtf8();
    // The last argument comes back as `self` in the static callbacks, which cast it to MQTTIo.
    struct mosquitto *link = mosquitto_new(id.constData(), true, this);
    if (!link) {
        attemptFailed(QStringLiteral("cannot make a broker client"));
        return;
    }
    // Stored at once, so that attemptFailed, through closeLink, frees the handle if a later step
    // fails.
    m_link = link;
    mosquitto_int_option(link, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V31);
    // Our own small packets go out at once, whatever is still unacknowledged.
    mosquitto_int_option(link, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_void_option(link, MOSQ_OPT_SSL_CTX, tls.get()); // takes its own reference
    // With 0 the library does not put its own TLS settings on top of this context, so the
    // verification set up above stands.
    mosquitto_int_option(link, MOSQ_OPT_SSL_CTX_WITH_DEFAULTS, 0);
    mosquitto_connect_callback_set(link, &MQTTIo::onConnect);
    mosquitto_disconnect_callback_set(link, &MQTTIo::onDisconnect);
    mosquitto_message_callback_set(link, &MQTTIo::onMessage);
    mosquitto_subscribe_callback_set(link, &MQTTIo::onSubscribe);
    mosquitto_log_callback_set(link, &MQTTIo::onLog);
    // The will, the user name and the password travel in the CONNECT packet, so they must be set
    // before the connection is opened.
    mosquitto_will_set(link, kWillTopic, int(qstrlen(kWillMessage)), kWillMessage, 0, false);
    if (!m_username.isEmpty()) {
        const QByteArray user = m_username.toUtf8();
        const QByteArray password = m_password.toUtf8();
        mosquitto_username_pw_set(link, user.constData(), password.constData());
    }
    // Error text from an earlier link must not turn up in this one's failure messages.
    m_lastLibraryError.clear();
    const QByteArray host = address.toString().toLatin1();
    // Cleared first so that an old value is not taken for this call's, and copied right after the
    // call, before another one can change it.
    errno = 0;
    const int rc = mosquitto_connect_async(link, host.constData(), m_port, kKeepAliveSeconds);
    const int error = errno;
    const int socket = mosquitto_socket(link);
    // CONN_PENDING is no failure here: the socket is non-blocking and the notifiers see the
    // connection through.
    if ((rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_CONN_PENDING) || socket < 0) {
        attemptFailed(failureText(rc));
        return;
    }
    if (hardSocketError(error)) {
        attemptFailed(QStringLiteral("cannot reach the broker: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(error))));
        return;
    }
    m_readNotifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    m_writeNotifier = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Write);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this,
            [this]() { onSocketActivity(false); });
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this,
            [this]() { onSocketActivity(true); });
    // Writable first: the TCP connection is made, then the handshake starts.
    m_writeNotifier->setEnabled(true);
    m_miscTimer.start();
}

// Can be called in any state and twice in a row, since each part copes with being gone already. It
// leaves m_state alone; the caller sets it next.
void MQTTIo::closeLink()
{
    m_connectTimer.stop();
    m_miscTimer.stop();
    if (m_lookupId >= 0) {
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
    }
    // The notifiers may be the ones whose signal runs now.
    for (auto *n : {m_readNotifier.release(), m_writeNotifier.release()}) {
        if (n) {
            // Switched off now because the deletion waits for the event loop, while the socket is
            // closed further down.
            n->setEnabled(false);
            n->disconnect(this);
            n->deleteLater();
        }
    }
    // Events still queued belong to the old link and must not be handled as the next one's.
    m_events.clear();
    if (struct mosquitto *link = m_link) {
        m_link = nullptr;
        // Closes the socket without a DISCONNECT: the broker publishes the will.
        mosquitto_destroy(link);
    }
}

// Callers must return straight after this, because the signal at the end may have deleted the
// client.
void MQTTIo::attemptFailed(const QString &reason)
{
    closeLink();
    // Once a link has been up, listeners have already had connectionLost, so further failed tries
    // are logged instead of announced by connectFailed.
    if (m_established)
        qInfo().noquote() << "broker" << m_name << "reconnection failed:" << reason;
    // Planned before the signal, so a listener that calls disconnectFromBroker cancels this retry
    // too.
    planRetry();
    if (!m_established)
        emit connectFailed(reason); // last: a listener may delete this client
}

void MQTTIo::linkLost(const QString &cause)
{
    closeLink();
    // Has to come before planRetry, as it may clear the failure count that sets the next wait.
    // After a link of 70 s the wait is back to between 801 and 1000 ms; after one of 10 s the
    // series goes on.
    m_backOff.linkDown(m_clock.monotonicMs());
    planRetry();
    emit connectionLost(cause);
}

void MQTTIo::planRetry()
{
    m_state = State::WaitingToRetry;
    m_retryDelayMs = m_backOff.nextDelayMs(m_random());
    // Replacing the context drops a retry still tied to the old one, so no more than one is
    // pending.
    m_retry = std::make_unique<QObject>();
    m_clock.after(m_retryDelayMs, m_retry.get(), [this] { retryDue(); });
}

void MQTTIo::retryDue()
{
    // The state may have moved on by the time this is called, and a try under way must not be
    // restarted.
    if (m_state != State::WaitingToRetry)
        return;
    // Drops the armed timer as well when this is called ahead of time, so the same retry does not
    // fire again.
    m_retry.reset();
    startAttempt();
}

void MQTTIo::connectTimedOut()
{
    if (m_state != State::Connecting)
        return;
    attemptFailed(QStringLiteral("no connection within %1 ms").arg(kConnectTimeoutMs));
}

void MQTTIo::disconnectFromBroker()
{
    // Unlike a lost link, a wanted disconnection forgets the topics, so there is nothing to renew
    // later.
    m_topics.clear();
    m_retry.reset();
    // Remembered because the state is overwritten before the signal; ending a mere attempt or a
    // wait for a retry emits nothing.
    const bool was = m_state == State::Connected;
    if (was && m_link) {
        // An orderly end: the broker discards the will. The packet goes out
        // at once and the library closes the socket after it.
        mosquitto_disconnect(m_link);
    }
    // Also throws away a Disconnected event that mosquitto_disconnect may just have queued; the
    // signal below reports the end instead.
    closeLink();
    m_state = State::Idle;
    if (was)
        emit connectionLost(QStringLiteral("disconnected"));
}

// ----- Socket events -----

void MQTTIo::onSocketActivity(bool writable)
{
    struct mosquitto *link = m_link;
    if (!link)
        return;
    // Checked before the library is called, so a failed TCP connection is reported with the
    // system's own reason.
    if (m_state == State::Connecting) {
        // A refused or unreachable peer shows as an error on the socket.
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(mosquitto_socket(link), SOL_SOCKET, SO_ERROR, &error, &size) == 0
            && error != 0) {
            attemptFailed(QStringLiteral("cannot reach the broker: %1")
                              .arg(QString::fromLocal8Bit(std::strerror(error))));
            return;
        }
    }
    int rc = MOSQ_ERR_SUCCESS;
    // While connecting, reading also drives the TLS handshake.
    if (!writable || m_state == State::Connecting) {
        // Goes round again while TLS holds decrypted bytes. The callbacks run in here do not emit
        // or close anything, so `link` stays valid throughout.
        for (;;) {
            errno = 0;
            rc = mosquitto_loop_read(link, 1);
            const int error = errno;
            // The library can report success although a system call failed, so during the
            // handshake errno is checked as well.
            if (rc == MOSQ_ERR_SUCCESS && m_state == State::Connecting && hardSocketError(error)) {
                attemptFailed(QStringLiteral("cannot reach the broker: %1")
                                  .arg(QString::fromLocal8Bit(std::strerror(error))));
                return;
            }
            if (rc != MOSQ_ERR_SUCCESS || mosquitto_socket(link) < 0)
                break;
            // What TLS already decrypted does not wake the notifier again.
            const auto *ssl = static_cast<const SSL *>(mosquitto_ssl_get(link));
            if (!ssl || SSL_pending(ssl) <= 0)
                break;
        }
        acknowledgePromptly();
    }
    // Written after reading, so replies that the read produced, handshake data among them, go out
    // in the same turn.
    if (rc == MOSQ_ERR_SUCCESS && mosquitto_socket(link) >= 0 && mosquitto_want_write(link)) {
        errno = 0;
        rc = mosquitto_loop_write(link, 1);
    }
    handleEvents(link, rc);
}

void MQTTIo::updateWriteInterest()
{
    // A socket is writable nearly all the time; a notifier left on with nothing to send would fire
    // without pause.
    if (m_link && m_writeNotifier)
        m_writeNotifier->setEnabled(mosquitto_want_write(m_link));
}

void MQTTIo::handleEvents(struct mosquitto *link, int rc)
{
    const bool closed = mosquitto_socket(link) < 0;
    if (closed) {
        // The library closed the socket: its number may soon be another's.
        for (auto *n : {m_readNotifier.get(), m_writeNotifier.get()})
            if (n)
                n->setEnabled(false);
    } else {
        updateWriteInterest();
    }
    // The loop walks a local list because a listener may end up in closeLink, which clears
    // m_events.
    std::vector<Event> events;
    events.swap(m_events);
    const QPointer<MQTTIo> self(this);
    // Queued events are handled before rc is looked at, so messages that came in just ahead of a
    // close are still delivered.
    for (Event &e : events) {
        // Tested before each event because a listener called for the last one may have deleted
        // this client or closed the link.
        if (!self || m_link != link)
            return;
        switch (e.kind) {
        case Event::Connack: {
            if (m_state != State::Connecting)
                break;
            // A refusal counts as a failed try, so it is retried with the back-off like any other
            // failure.
            if (e.code != 0) {
                attemptFailed(QStringLiteral("the broker refused the connection (%1)")
                                  .arg(QString::fromUtf8(mosquitto_connack_string(e.code))));
                return;
            }
            m_connectTimer.stop();
            // Set before the signal, so that a listener can publish or subscribe from its slot.
            m_state = State::Connected;
            // False for the first link after connectToBroker; nothing is subscribed here then, and
            // that is left to setSubscriptions.
            const bool reconnected = m_established;
            m_established = true;
            m_backOff.linkUp(m_clock.monotonicMs());
            // With a clean session the broker forgot this client's topics: renew them.
            if (reconnected)
                subscribeAll(m_topics, false);
            emit connected(reconnected);
            break;
        }
        case Event::Message:
            emit messageReceived(e.topic, e.payload, g_nextDelivery++);
            break;
        case Event::Disconnected: // the result of the call says why
            break;
        }
    }
    if (!self || m_link != link)
        return;
    // A closed socket counts as a loss even with a success code; it is then reported as
    // MOSQ_ERR_CONN_LOST.
    if (rc == MOSQ_ERR_SUCCESS && !closed)
        return;
    const QString why = failureText(rc == MOSQ_ERR_SUCCESS ? MOSQ_ERR_CONN_LOST : rc);
    // While connecting this is a failed try; once connected it is a lost link, which also tells
    // the back-off how long the link lasted.
    if (m_state == State::Connecting)
        attemptFailed(why);
    else if (m_state == State::Connected)
        linkLost(why);
}

QString MQTTIo::failureText(int rc) const
{
    // Copied first, because building the strings below may change errno.
    const int savedErrno = errno;
    const QString detail =
        m_lastLibraryError.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_lastLibraryError);
    switch (rc) {
    case MOSQ_ERR_TLS: {
        // Still X509_V_OK when the handshake failed for a reason other than the certificate; the
        // library's own text is added in that case.
        const long verify = m_tls.verifyError;
        if (verify == X509_V_ERR_HOSTNAME_MISMATCH || verify == X509_V_ERR_IP_ADDRESS_MISMATCH)
            return QStringLiteral("the broker's certificate does not name the host name %1")
                .arg(m_address);
        if (verify != X509_V_OK)
            return QStringLiteral("the broker's certificate is not trusted: %1")
                .arg(QString::fromUtf8(X509_verify_cert_error_string(verify)));
        return QStringLiteral("the TLS handshake failed") + detail;
    }
    case MOSQ_ERR_PROTOCOL:
    case MOSQ_ERR_MALFORMED_PACKET:
    case MOSQ_ERR_MALFORMED_UTF8:
    case MOSQ_ERR_DUPLICATE_PROPERTY:
        return QStringLiteral("malformed packet from the broker (%1); connection dropped")
            .arg(m_lastLibraryError.isEmpty() ? QString::fromUtf8(mosquitto_strerror(rc))
                                              : m_lastLibraryError);
    case MOSQ_ERR_KEEPALIVE:
        return QStringLiteral("no answer to the keep-alive within %1 s").arg(kKeepAliveSeconds);
    case MOSQ_ERR_ERRNO:
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    case MOSQ_ERR_CONN_LOST:
        return QStringLiteral("the broker closed the connection");
    default:
        return QString::fromUtf8(mosquitto_strerror(rc)) + detail;
    }
}

void MQTTIo::acknowledgePromptly()
{
#ifdef Q_OS_LINUX
    // Quick-ack mode ends by itself when we send; set it again after every read.
    if (!m_link)
        return;
    const int fd = mosquitto_socket(m_link);
    if (fd < 0)
        return;
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
}

// ----- What libmosquitto reports (from inside its calls) -----

void MQTTIo::onConnect(struct mosquitto *, void *self, int code)
{
    static_cast<MQTTIo *>(self)->m_events.push_back(Event{Event::Connack, code, {}, {}});
}

void MQTTIo::onDisconnect(struct mosquitto *, void *self, int code)
{
    static_cast<MQTTIo *>(self)->m_events.push_back(Event{Event::Disconnected, code, {}, {}});
}

void MQTTIo::onMessage(struct mosquitto *, void *self, const struct mosquitto_message *m)
{
    auto *io = static_cast<MQTTIo *>(self);
    // A message of exactly the limit still passes. The logging test is zero for counts of 0, 1, 3
    // and 7, thus at the 1st, 2nd, 4th and 8th drop; with 2 dropped, 2 & 3 is 2 and the third goes
    // unlogged. A flood of large messages therefore does not flood the log.
    if (m->payloadlen > kMaxMessageBytes) {
        // Read past and dropped: a retained one would otherwise come back at every connect.
        if ((io->m_oversize & (io->m_oversize + 1)) == 0) // the 1st, 2nd, 4th, ...
            qWarning().noquote() << "broker" << io->m_name << "dropped a message of"
                                 << m->payloadlen << "bytes on" << QString::fromUtf8(m->topic)
                                 << "(" << io->m_oversize + 1 << "so far)";
        ++io->m_oversize;
        return;
    }
    // Topic and payload are copied, as the library frees its message once the callback returns.
    io->m_events.push_back(Event{Event::Message, 0, QString::fromUtf8(m->topic),
                                 QByteArray(static_cast<const char *>(m->payload), m->payloadlen)});
}

void MQTTIo::onSubscribe(struct mosquitto *, void *self, int, int count, const int *granted)
{
    // 0x80 is the failure code in the broker's answer, which holds one code per filter and no
    // names, so the log can name the broker but not the topic.
    for (int i = 0; i < count; ++i)
        if (granted[i] == 0x80)
            qWarning().noquote() << "broker" << static_cast<MQTTIo *>(self)->m_name
                                 << "refused a subscription";
}

void MQTTIo::onLog(struct mosquitto *, void *self, int level, const char *text)
{
    // The level is a bit mask. Just the latest error text is kept, for failureText to quote.
    if (level & MOSQ_LOG_ERR)
        static_cast<MQTTIo *>(self)->m_lastLibraryError = QString::fromUtf8(text);
}

// ----- Topics and publishing -----

void MQTTIo::subscribeAll(const QStringList &topics, bool unsubscribeFirst)
{
    if (!m_link)
        return;
    for (const QString &topic : topics) {
        // An empty filter would make the broker drop the connection.
        if (topic.isEmpty())
            continue;
        const QByteArray t = topic.toUtf8();
        if (unsubscribeFirst)
            mosquitto_unsubscribe(m_link, nullptr, t.constData());
        // A topic that cannot be subscribed is logged and the loop goes on, so one bad filter does
        // not cost the others. The 0 asks for QoS 0.
        const int rc = mosquitto_subscribe(m_link, nullptr, t.constData(), 0);
        if (rc != MOSQ_ERR_SUCCESS)
            qWarning().noquote() << "broker" << m_name << "cannot subscribe" << topic << ":"
                                 << mosquitto_strerror(rc);
    }
    updateWriteInterest();
}

void MQTTIo::setSubscriptions(const QStringList &topics)
{
    // Topics no longer wanted go first.
    if (m_state == State::Connected && m_link) {
        // Going from {a, b} to {b, c} unsubscribes a here; b and c are then each unsubscribed and
        // subscribed by subscribeAll.
        for (const QString &old : std::as_const(m_topics)) {
            if (old.isEmpty() || topics.contains(old))
                continue;
            mosquitto_unsubscribe(m_link, nullptr, old.toUtf8().constData());
        }
    }
    // Stored in every state, connected or not, since a reconnection renews the topics from this
    // list.
    m_topics = topics;
    if (m_state == State::Connected)
        subscribeAll(m_topics, true);
}

void MQTTIo::publish(const QString &topic, const QByteArray &payload)
{
    // Without a link the message is refused, not kept for later, so the caller has to deal with
    // the exception.
    if (m_state != State::Connected || !m_link)
        throw std::runtime_error("broker " + m_name.toStdString() + " is not connected");
    const QByteArray t = topic.toUtf8();
    // Written at once when the socket takes it; the rest when it is writable.
    const int rc = mosquitto_publish(m_link, nullptr, t.constData(), int(payload.size()),
                                     payload.constData(), 0, false);
    // Comes before the throw, so bytes already waiting in the library still get their writable
    // event.
    updateWriteInterest();
    if (rc != MOSQ_ERR_SUCCESS)
        throw std::runtime_error("broker " + m_name.toStdString() + " refused to publish: "
                                 + mosquitto_strerror(rc));
}
