#include "support/cloud_emulator_process.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QTest>

namespace {

// Debian's interpreter: the emulator relies on its python3-cryptography package.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString emulatorScript()
{
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tools/cloud_emulator/emulate.py");
}

bool isLoopbackV4(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv4Protocol
        && address.isLoopback();
}

QUrl serverUrl(const Json &servers, const char *name)
{
    const Json &server = servers.at(name);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromStdString(server.at("host").get<std::string>()));
    url.setPort(server.at("port").get<int>());
    return url;
}

QString hostText(const QUrl &url)
{
    return url.isValid() ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : QString();
}

} // namespace

CloudEmulatorProcess::CloudEmulatorProcess()
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

CloudEmulatorProcess::~CloudEmulatorProcess()
{
    stop();
}

QString CloudEmulatorProcess::defaultAccountFixture()
{
    const QString shared = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json");
    if (QFileInfo::exists(shared))
        return shared;
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tools/cloud_emulator/sample_account.json");
}

QString CloudEmulatorProcess::mainHost() const { return hostText(m_mainUrl); }
QString CloudEmulatorProcess::secondHost() const { return hostText(m_secondUrl); }
QString CloudEmulatorProcess::caCertificatePath() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
QString CloudEmulatorProcess::dataDir() const { return m_dir.filePath(QStringLiteral("data")); }

QList<QSslCertificate> CloudEmulatorProcess::caCertificates() const
{
    return QSslCertificate::fromPath(caCertificatePath(), QSsl::Pem);
}

QSslConfiguration CloudEmulatorProcess::sslConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(caCertificates());
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

bool CloudEmulatorProcess::start(const QString &accountFixture, const QStringList &extraArgs,
                                 const QString &host, int readyTimeoutMs)
{
    if (m_process.state() != QProcess::NotRunning) {
        m_error = QStringLiteral("the emulator is already running");
        return false;
    }
    if (!isLoopbackV4(host)) {
        m_error = QStringLiteral("%1 is not a loopback address").arg(host);
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_dir.errorString());
        return false;
    }
    // A fresh data folder for every start, so a restart of this object starts clean.
    QDir(dataDir()).removeRecursively();

    m_log.clear();
    m_pending.clear();
    m_mainUrl.clear();
    m_secondUrl.clear();
    m_error.clear();
    const QString fixture = accountFixture.isEmpty() ? defaultAccountFixture() : accountFixture;
    QStringList args{emulatorScript(),
                     QStringLiteral("--listen"), host + QStringLiteral(":0"),
                     QStringLiteral("--data"), dataDir(),
                     QStringLiteral("--account"), fixture,
                     QStringLiteral("--ca-cert"), caCertificatePath(),
                     QStringLiteral("--control-stdin")};
    args += extraArgs;
    m_process.start(kPython, args);
    if (!m_process.waitForStarted(readyTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(kPython, m_process.errorString());
        return false;
    }

    const auto ready = waitForLog([](const Json &line) { return line.value("event", "") == "ready"; },
                                  readyTimeoutMs);
    if (!ready) {
        m_error = QStringLiteral("no ready line: %1")
                      .arg(QString::fromUtf8(m_process.readAllStandardError()).trimmed());
        stop();
        return false;
    }
    try {
        const Json &servers = ready->at("servers");
        m_mainUrl = serverUrl(servers, "main");
        m_secondUrl = serverUrl(servers, "second");
        m_guestMobile = QString::fromStdString(ready->value("guestMobile", std::string()));
    } catch (const Json::exception &e) {
        m_error = QStringLiteral("unreadable ready line: %1").arg(QString::fromUtf8(e.what()));
        stop();
        return false;
    }
    if (caCertificates().isEmpty()) {
        m_error = QStringLiteral("no test authority certificate in %1").arg(caCertificatePath());
        stop();
        return false;
    }
    return true;
}

bool CloudEmulatorProcess::stop(int timeoutMs)
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_process.terminate(); // SIGTERM: the emulator closes its listeners and exits 0
    if (!m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
        readAvailable();
        return false;
    }
    readAvailable();
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void CloudEmulatorProcess::readAvailable()
{
    m_pending += m_process.readAllStandardOutput();
    qsizetype newline;
    while ((newline = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(newline);
        m_pending.remove(0, newline + 1);
        if (auto parsed = json::parse(line.toStdString()); parsed && parsed->is_object())
            m_log.push_back(std::move(*parsed));
    }
}

const std::vector<Json> &CloudEmulatorProcess::log()
{
    readAvailable();
    return m_log;
}

std::vector<Json> CloudEmulatorProcess::requestLog()
{
    std::vector<Json> lines;
    for (const Json &line : log())
        if (line.value("event", "") == "request")
            lines.push_back(line);
    return lines;
}

QStringList CloudEmulatorProcess::signInCodes(const QString &mobile)
{
    QStringList codes;
    const std::string wanted = mobile.toStdString();
    for (const Json &line : log()) {
        if (line.value("event", "") != "sms")
            continue;
        if (!wanted.empty() && line.value("mobile", "") != wanted)
            continue;
        codes << QString::fromStdString(line.value("code", ""));
    }
    return codes;
}

std::optional<Json> CloudEmulatorProcess::waitForLog(const std::function<bool(const Json &)> &pred,
                                                     int timeoutMs, std::size_t from)
{
    std::optional<Json> found;
    std::size_t checked = from;
    auto scan = [&] {
        readAvailable();
        for (; checked < m_log.size(); ++checked) {
            if (pred(m_log[checked])) {
                found = m_log[checked];
                return true;
            }
        }
        return false;
    };
    // qWaitFor keeps the event loop running between looks, so the process's
    // output arrives and the code under test (and its network replies) keep running.
    if (!scan())
        (void)QTest::qWaitFor([&] { return scan() || m_process.state() == QProcess::NotRunning; }, timeoutMs);
    if (!found)
        scan(); // whatever arrived with the process's end
    return found;
}

std::optional<Json> CloudEmulatorProcess::waitForRequest(const QString &path, int timeoutMs, std::size_t from)
{
    const std::string p = path.toStdString();
    return waitForLog(
        [&](const Json &line) { return line.value("event", "") == "request" && line.value("path", "") == p; },
        timeoutMs, from);
}

std::optional<QString> CloudEmulatorProcess::waitForSignInCode(const QString &mobile, int timeoutMs,
                                                               std::size_t from)
{
    const std::string m = mobile.toStdString();
    const auto line = waitForLog(
        [&](const Json &l) { return l.value("event", "") == "sms" && l.value("mobile", "") == m; }, timeoutMs,
        from);
    if (!line)
        return std::nullopt;
    return QString::fromStdString(line->value("code", ""));
}

bool CloudEmulatorProcess::override(const QString &path, int status, const Json &body, int times,
                                    const QString &server)
{
    Json message{{"cmd", "override"}, {"path", path.toStdString()}, {"status", status},
                 {"body", body},      {"times", times}};
    if (!server.isEmpty())
        message["server"] = server.toStdString();
    const auto answer = control(message);
    return answer && answer->value("ok", false);
}

bool CloudEmulatorProcess::clearOverrides()
{
    const auto answer = control(Json{{"cmd", "clearOverrides"}});
    return answer && answer->value("ok", false);
}

std::optional<Json> CloudEmulatorProcess::control(const Json &message, int timeoutMs)
{
    const std::size_t mark = log().size();
    m_process.write(QByteArray::fromStdString(json::dump(message)) + '\n');
    return waitForLog([](const Json &line) { return line.value("event", "") == "control"; }, timeoutMs,
                      mark);
}
