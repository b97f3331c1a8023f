/*
 * Launches the emulator script with a private data folder, then takes both servers' addresses and
 * the guest number from its ready line. A start counts as successful only once the certificate
 * file can be read too, since the TLS configuration is built from it. After that the queries and
 * waits filter the log lines the base class collects by their "event" value, while the overrides
 * go out as JSON commands whose answer must say ok.
 */
#include "support/cloud_emulator_process.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString cloudEmulatorScript()
{
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tools/cloud_emulator/emulate.py");
}

// Throws a Json exception when the server, its host or its port is missing or of the wrong type,
// so it must be called inside the try block of start().
QUrl serverUrl(const Json &servers, const char *name)
{
    const Json &server = servers.at(name);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromStdString(server.at("host").get<std::string>()));
    url.setPort(server.at("port").get<int>());
    return url;
}

// Before a successful start the URL is empty and so not valid; the text is then "" and not a stray
// ":-1".
QString hostText(const QUrl &url)
{
    return url.isValid() ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port()) : QString();
}

} // namespace

QString CloudEmulatorProcess::defaultAccountFixture()
{
    const QString shared = QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json");
    if (QFileInfo::exists(shared))
        return shared;
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tools/cloud_emulator/sample_account.json");
}

QString CloudEmulatorProcess::mainHost() const { return hostText(m_mainUrl); }
QString CloudEmulatorProcess::secondHost() const { return hostText(m_secondUrl); }
QString CloudEmulatorProcess::caCertificatePath() const { return dirFilePath(QStringLiteral("ca.pem")); }
QString CloudEmulatorProcess::dataDir() const { return dirFilePath(QStringLiteral("data")); }

// Reads the file anew at each call and gives an empty list when there is no readable certificate,
// which start() uses as its check.
QList<QSslCertificate> CloudEmulatorProcess::caCertificates() const
{
    return QSslCertificate::fromPath(caCertificatePath(), QSsl::Pem);
}

QSslConfiguration CloudEmulatorProcess::sslConfiguration() const
{
    // Works on a copy of the default configuration: the authorities already in it stay, and the
    // process-wide default is not changed.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(caCertificates());
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

bool CloudEmulatorProcess::start(const QString &accountFixture, const QStringList &extraArgs,
                                 const QString &host, int readyTimeoutMs)
{
    if (!canStart(host))
        return false;
    // A fresh data folder for every start, so a restart of this object starts clean.
    QDir(dataDir()).removeRecursively();

    // Cleared before the launch, so a failed one does not leave the addresses of an earlier run
    // behind.
    m_mainUrl.clear();
    m_secondUrl.clear();
    const QString fixture = accountFixture.isEmpty() ? defaultAccountFixture() : accountFixture;
    QStringList args{QStringLiteral("--listen"), host + QStringLiteral(":0"),
                     QStringLiteral("--data"), dataDir(),
                     QStringLiteral("--account"), fixture,
                     QStringLiteral("--ca-cert"), caCertificatePath(),
                     QStringLiteral("--control-stdin")};
    args += extraArgs;
    const auto ready = launch(cloudEmulatorScript(), args, readyTimeoutMs);
    if (!ready)
        return false;
    try {
        const Json &servers = ready->at("servers");
        m_mainUrl = serverUrl(servers, "main");
        m_secondUrl = serverUrl(servers, "second");
        // Unlike the servers, this key may be absent; the number is then empty and the start still
        // succeeds.
        m_guestMobile = QString::fromStdString(ready->value("guestMobile", std::string()));
    } catch (const Json::exception &e) {
        return fail(QStringLiteral("unreadable ready line: %1").arg(QString::fromUtf8(e.what())));
    }
    if (caCertificates().isEmpty())
        return fail(QStringLiteral("no test authority certificate in %1").arg(caCertificatePath()));
    return true;
}

// Parameters are stored as lists, because a name can occur more than once: {"query": {"id": ["7",
// "8"]}} gives "7" for "id". The query is searched before the form, and an empty list or a first
// value that is not a string moves the search on. The contains() checks must come first, as [] on
// a const Json object requires the key to exist.
QString CloudEmulatorProcess::requestParameter(const Json &request, const char *name)
{
    for (const char *part : {"query", "form"}) {
        if (!request.contains(part) || !request[part].is_object() || !request[part].contains(name))
            continue;
        const Json &values = request[part][name];
        if (values.is_array() && !values.empty() && values[0].is_string())
            return QString::fromStdString(values[0].get<std::string>());
    }
    return {};
}

// Returns copies of the request lines alone, so a position in this list is not a position in log()
// and does not fit as the `from` of a wait.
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
        // An empty number switches this filter off, so codes for all numbers are returned.
        if (!wanted.empty() && line.value("mobile", "") != wanted)
            continue;
        codes << QString::fromStdString(line.value("code", ""));
    }
    return codes;
}

std::optional<Json> CloudEmulatorProcess::waitForRequest(const QString &path, int timeoutMs, std::size_t from)
{
    const std::string p = path.toStdString();
    return waitForLog(
        [&](const Json &line) { return line.value("event", "") == "request" && line.value("path", "") == p; },
        timeoutMs, from);
}

// Here an empty number is no wildcard, unlike in signInCodes(): it matches only lines whose
// "mobile" is empty or absent. On a timeout the result is nullopt, while a matching line without a
// code gives an empty string.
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
    // The key is left out, not sent empty, when the override is not narrowed to one server.
    if (!server.isEmpty())
        message["server"] = server.toStdString();
    const auto answer = control(message);
    // No answer, or an answer without "ok", counts as a refusal.
    return answer && answer->value("ok", false);
}

bool CloudEmulatorProcess::clearOverrides()
{
    const auto answer = control(Json{{"cmd", "clearOverrides"}});
    return answer && answer->value("ok", false);
}
