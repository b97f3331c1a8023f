/*
 * Fills a temporary folder with certificates, password files and a configuration, runs mosquitto
 * on them and polls the ports until each listener accepts. start does the preparation and hands
 * over to restart, which only launches and waits, so a later restart uses the same files and
 * ports. stop ends the process but leaves the folder in place for that. The reason for a failed
 * tool run or launch is kept in m_error, and output joins what the process printed with its log
 * file.
 */
#include "support/mosquitto_process.h"

#include "constants/app_config.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <pwd.h>
#include <unistd.h>
#include "services/session.h"
#include "support/test_session.h"

namespace {

// Full paths, so the PATH of whoever runs the test has no say in which programs are used.
const QString kMosquitto = QStringLiteral("/usr/sbin/mosquitto");
const QString kPasswd = QStringLiteral("/usr/bin/mosquitto_passwd");
const QString kOpenssl = QStringLiteral("/usr/bin/openssl");
const QString kLoopback = QStringLiteral("127.0.0.1");

// The lowest port the kernel hands out for outgoing connections and port 0.
quint16 ephemeralFloor()
{
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        bool ok = false;
        // The file holds two numbers separated by a tab, such as "32768 60999"; simplified turns
        // the tab into a space, and the first section is the lower bound.
        const int low = QString::fromLatin1(range.readAll()).simplified().section(QLatin1Char(' '), 0, 0).toInt(&ok);
        // A bound of 12000 or less is ignored, which keeps the range drawn from in
        // freeLoopbackPort positive and more than 2000 ports wide.
        if (ok && low > 12000 && low <= 65535)
            return quint16(low);
    }
    return 32768;
}

// The broker is stopped and started again on the same ports, so they are
// drawn below the ephemeral range: while the broker is down, a client's
// outgoing connection or another test's port 0 could otherwise take one,
// and the broker would not come back.
quint16 freeLoopbackPort()
{
    const quint16 floor = ephemeralFloor();
    for (int attempt = 0; attempt < 200; ++attempt) {
        // The upper end is exclusive: with a floor of 32768 the draw gives 10000 to 32767.
        const auto port = quint16(10000 + QRandomGenerator::global()->bounded(int(floor) - 10000));
        QTcpServer server;
        // Listening proves the port free at this moment only. The server closes on return, so
        // nothing holds the port until mosquitto binds it.
        if (server.listen(QHostAddress(kLoopback), port))
            return port;
    }
    // Zero means that 200 draws found no free port.
    return 0;
}

bool accepts(quint16 port)
{
    // A bare TCP connection is enough to see that the listener is bound; no TLS handshake or MQTT
    // login is tried. The wait is at most 200 ms for each probe.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(kLoopback), port);
    const bool ok = socket.waitForConnected(200);
    socket.abort();
    return ok;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncating matters when start is called again after a stop: a shorter configuration must not
    // keep the tail of the earlier one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool ok = file.write(bytes) == bytes.size();
    file.close();
    return ok;
}

} // namespace

MosquittoProcess::MosquittoProcess()
{
    // Error output joins standard output, so the single readAll in output gets both.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

// Stopping comes first, then the members go in reverse order of declaration: the process object
// before the folder, so the broker's files outlast it.
MosquittoProcess::~MosquittoProcess() { stop(); }

QList<MosquittoProcess::Listener> MosquittoProcess::builtInListeners()
{
    QList<Listener> list;
    const Json brokers = currentSession().settings().brokers;
    if (!brokers.is_array())
        return list;
    for (const Json &b : brokers) {
        // The port stays 0 here, which makes start pick a free one.
        Listener l;
        l.name = json::optString(b, "name");
        l.username = json::optString(b, "username");
        l.password = json::optString(b, "password");
        list << l;
    }
    return list;
}

QString MosquittoProcess::caCertificatePath() const { return m_dir.filePath("ca.pem"); }
QString MosquittoProcess::foreignCaCertificatePath() const { return m_dir.filePath("foreign-ca.pem"); }
QString MosquittoProcess::serverCertificatePath() const { return m_dir.filePath("server.pem"); }
QString MosquittoProcess::serverKeyPath() const { return m_dir.filePath("server.key"); }

bool MosquittoProcess::runTool(const QString &program, const QStringList &args)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    // The certificate commands use bare names such as "ca.pem"; this is what puts them in the
    // private folder.
    tool.setWorkingDirectory(m_dir.path());
    tool.start(program, args);
    // Fails on a program that cannot start, one still running after 30 seconds, a crash or a
    // nonzero exit code. A tool that is still running is killed when its QProcess goes out of
    // scope.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        m_error = QStringLiteral("%1 failed: %2")
                      .arg(program, QString::fromUtf8(tool.readAll()).trimmed());
        return false;
    }
    return true;
}

bool MosquittoProcess::makeCertificates()
{
    // Made at the first start and then kept, so a client that trusts ca.pem still accepts the
    // broker after a later start. Names set after that no longer reach the certificate.
    if (m_certificatesMade)
        return true;
    // Shared by the authorities and the server: a new P-256 key, left unencrypted by -nodes so
    // that nothing asks for a passphrase.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Makes a self-signed authority as name.key and name.pem. The CA and keyCertSign extensions
    // let a verifying client accept it as an issuer.
    auto makeCa = [&](const QString &name, const QString &subject) {
        return runTool(kOpenssl, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                                     + QStringList{QStringLiteral("-keyout"), name + ".key",
                                                   QStringLiteral("-out"), name + ".pem",
                                                   QStringLiteral("-days"), QStringLiteral("2"),
                                                   QStringLiteral("-subj"), subject,
                                                   QStringLiteral("-addext"),
                                                   QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                                   QStringLiteral("-addext"),
                                                   QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
    };
    if (!makeCa(QStringLiteral("ca"), QStringLiteral("/CN=Quorvel Test Broker Authority"))
        || !makeCa(QStringLiteral("foreign-ca"), QStringLiteral("/CN=Unrelated Test Authority")))
        return false;
    // The extensions are given to the signing step in a file, since the request below carries
    // none. The subjectAltName is what a client compares with the host it connected to.
    if (!writeFile(m_dir.filePath("server.ext"),
                   "basicConstraints=CA:FALSE\n"
                   "keyUsage=critical,digitalSignature,keyAgreement\n"
                   "extendedKeyUsage=serverAuth\n"
                   "subjectAltName=" + m_serverNames.toUtf8() + "\n")) {
        m_error = QStringLiteral("cannot write the certificate extensions");
        return false;
    }
    // Two steps: a key with a signing request, then the certificate signed by the first authority.
    // The foreign authority signs nothing here, so a client trusting only that one finds no chain
    // to server.pem.
    if (!runTool(kOpenssl, QStringList{QStringLiteral("req")} + ec
                               + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                             QStringLiteral("-out"), QStringLiteral("server.csr"),
                                             QStringLiteral("-subj"), QStringLiteral("/CN=") + m_commonName})
        || !runTool(kOpenssl, {QStringLiteral("x509"), QStringLiteral("-req"),
                               QStringLiteral("-in"), QStringLiteral("server.csr"),
                               QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                               QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                               QStringLiteral("-CAcreateserial"),
                               QStringLiteral("-out"), QStringLiteral("server.pem"),
                               QStringLiteral("-days"), QStringLiteral("2"),
                               QStringLiteral("-extfile"), QStringLiteral("server.ext")}))
        return false;
    // The authority's key has done its work; it does not outlive the signing.
    QFile::remove(m_dir.filePath("ca.key"));
    QFile::remove(m_dir.filePath("foreign-ca.key"));
    // Set only after all steps have succeeded, so a failed attempt is made afresh at the next
    // start.
    m_certificatesMade = true;
    return true;
}

bool MosquittoProcess::writeConfig()
{
    QByteArray conf;
    conf += "# Written by the test fixture: loopback TLS listeners only.\n";
    // Makes the login settings below belong to the listener they follow; otherwise one listener's
    // password file and anonymous rule would not be separate from the others'.
    conf += "per_listener_settings true\n";
    // Retained messages and client sessions live in memory only and are gone after a restart.
    conf += "persistence false\n";
    conf += "log_dest file " + m_dir.filePath("mosquitto.log").toUtf8() + "\n";
    conf += "log_type error\nlog_type warning\nlog_type notice\nlog_type information\n";
    conf += "connection_messages true\n";
    if (m_tcpNoDelay)
        conf += "set_tcp_nodelay true\n";
    // Run as whoever runs the test, so the private folder stays readable.
    if (const passwd *pw = getpwuid(getuid()))
        conf += "user " + QByteArray(pw->pw_name) + "\n";
    for (int i = 0; i < m_listeners.size(); ++i) {
        const Listener &l = m_listeners[i];
        conf += "\n# " + l.name.toUtf8() + "\n";
        conf += "listener " + QByteArray::number(l.port) + " 127.0.0.1\n";
        conf += "protocol mqtt\n";
        conf += "cafile " + caCertificatePath().toUtf8() + "\n";
        conf += "certfile " + m_dir.filePath("server.pem").toUtf8() + "\n";
        conf += "keyfile " + m_dir.filePath("server.key").toUtf8() + "\n";
        // TLS proves only the broker's identity; clients identify themselves by name and password,
        // or not at all on an anonymous listener.
        conf += "require_certificate false\n";
        if (l.username.isEmpty()) {
            conf += "allow_anonymous true\n";
            continue;
        }
        conf += "allow_anonymous false\n";
        // Named by position, so listeners with the same name or user do not share a file: the
        // third listener gets passwords-2.
        const QString pwFile = m_dir.filePath(QStringLiteral("passwords-%1").arg(i));
        // Written in clear, then hashed in place: the password never reaches a command line.
        if (!writeFile(pwFile, l.username.toUtf8() + ":" + l.password.toUtf8() + "\n")
            || !runTool(kPasswd, {QStringLiteral("-U"), pwFile}))
            return false;
        conf += "password_file " + pwFile.toUtf8() + "\n";
    }
    if (!writeFile(m_dir.filePath("mosquitto.conf"), conf)) {
        m_error = QStringLiteral("cannot write mosquitto.conf");
        return false;
    }
    return true;
}

bool MosquittoProcess::start(const QList<Listener> &listeners, int readyTimeoutMs)
{
    if (isRunning()) {
        m_error = QStringLiteral("mosquitto is already running");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    m_listeners = listeners;
    // Ports must be settled before writeConfig, which writes them out. A port given by the caller
    // is kept, so passing listeners() again keeps the old ports, while zeros draw new ones.
    for (Listener &l : m_listeners)
        if (l.port == 0)
            l.port = freeLoopbackPort();
    if (!makeCertificates() || !writeConfig())
        return false;
    return restart(readyTimeoutMs);
}

bool MosquittoProcess::restart(int readyTimeoutMs)
{
    if (isRunning()) {
        m_error = QStringLiteral("mosquitto is already running");
        return false;
    }
    // Clears only what was read from the process; the log file is not touched here.
    m_output.clear();
    QDeadlineTimer deadline(readyTimeoutMs);
    // A port held for a moment by someone else makes mosquitto exit at once;
    // it is started again until the deadline.
    while (!deadline.hasExpired()) {
        // Launches on the first pass and again on any later pass that finds the broker gone.
        if (!isRunning()) {
            m_process.start(kMosquitto, {QStringLiteral("-c"), m_dir.filePath("mosquitto.conf")});
            // A program that cannot be launched at all ends the attempt at once; only a broker
            // that started and then exited is tried again.
            if (!m_process.waitForStarted(readyTimeoutMs)) {
                m_error = QStringLiteral("cannot start mosquitto: %1").arg(m_process.errorString());
                return false;
            }
        }
        bool all = true;
        // The && stops probing after the first listener that refuses, so a pass costs at most one
        // failed connection.
        for (const Listener &l : std::as_const(m_listeners))
            all = all && accepts(l.port);
        if (all)
            return true;
        // Serves as the pause between probes and lets QProcess notice that the broker has exited,
        // which the check below relies on.
        m_process.waitForReadyRead(50);
        output();
        if (!isRunning())
            QThread::msleep(100);
        // Lets timers and sockets of this thread run on while the caller is blocked here.
        QCoreApplication::processEvents();
    }
    // The message is put together before stop, so it shows the output up to the timeout.
    m_error = QStringLiteral("mosquitto did not come up: %1").arg(output().trimmed());
    stop();
    return false;
}

bool MosquittoProcess::stop(int timeoutMs)
{
    if (!isRunning())
        return true;
    m_process.terminate();
    if (m_process.waitForFinished(timeoutMs)) {
        output();
        return true;
    }
    // The broker ignored SIGTERM for the whole timeout. The result is false even if the kill ends
    // it, which tells a test that the shutdown was not an orderly one.
    m_process.kill();
    m_process.waitForFinished(timeoutMs);
    return false;
}

QString MosquittoProcess::output()
{
    // Reading empties the pipe, so the text is gathered in m_output. The log is read whole each
    // time and joined only to the returned copy; storing it too would repeat its lines at every
    // call.
    m_output += QString::fromUtf8(m_process.readAll());
    QFile log(m_dir.filePath("mosquitto.log"));
    if (!log.open(QIODevice::ReadOnly))
        return m_output;
    return m_output + QString::fromUtf8(log.readAll());
}

Json MosquittoProcess::brokerEntries() const
{
    Json list = Json::array();
    // The ports are those settled by start; before the first start the array is empty.
    for (const Listener &l : m_listeners)
        list.push_back(Json{{"name", l.name.toStdString()},
                            {"address", kLoopback.toStdString()},
                            {"port", l.port},
                            {"username", l.username.toStdString()},
                            {"password", l.password.toStdString()}});
    return list;
}
