#pragma once
// Runs the cloud emulator (tools/cloud_emulator) as a child process: a stand-in
// for the maker's two REST servers, HTTPS on loopback, that a test reaches with
// real requests.
//
// The emulator picks two free ports itself (main server and second server)
// and reports them in its ready line, so tests run in parallel without port
// clashes. It makes a fresh test authority at every start; its certificate is
// written to this object's private folder, and sslConfiguration() gives a
// configuration that trusts it (peer verification stays on). Its data folder
// is private too, seeded from an account fixture. Every request it serves is
// logged as a JSON line with secrets masked; the sign-in codes it "sends by SMS"
// are log lines as well. All waits are bounded and keep the event loop running.

#include "support/emulator_process.h"

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstddef>
#include <optional>
#include <vector>

// stop(), errorString(), log(), waitForLog() and control() come from EmulatorProcess;
// the destructor stops the emulator (SIGTERM, a bounded wait, then kill).
class CloudEmulatorProcess : public EmulatorProcess
{
public:
    // The shared account fixture tests/data/account.json when it exists, else
    // the emulator's own tools/cloud_emulator/sample_account.json.
    static QString defaultAccountFixture();

    // Starts the emulator on host (a 127.x.y.z address) with a fresh data
    // folder seeded from accountFixture (empty: defaultAccountFixture()) and
    // waits for its ready line. The emulator gets "--control-stdin" and
    // extraArgs (e.g. "--sms-code", "12345"). Returns false, with
    // errorString() set, when it did not become ready.
    bool start(const QString &accountFixture = {}, const QStringList &extraArgs = {},
               const QString &host = QStringLiteral("127.0.0.1"), int readyTimeoutMs = 15000);

    // "https://127.0.0.1:PORT" of the main server and of the second server
    // (tickets, CRM data, help), and the same as "127.0.0.1:PORT" host texts.
    QUrl mainUrl() const { return m_mainUrl; }
    QUrl secondUrl() const { return m_secondUrl; }
    QString mainHost() const;
    QString secondHost() const;

    // The test authority's certificate (PEM file) and a default configuration
    // with it added to the trusted authorities.
    QString caCertificatePath() const;
    QList<QSslCertificate> caCertificates() const;
    QSslConfiguration sslConfiguration() const;

    QString dataDir() const;
    // The placeholder mobile number whose key enciphers guest tokens.
    QString guestMobile() const { return m_guestMobile; }

    // The request lines read so far ({"event":"request", "server", "method",
    // "path", "endpoint", "query", "headers", "bearer", "status", ...}).
    std::vector<Json> requestLog();
    // The first value of a parameter of such a line, from its query or its
    // form; "" when it has none.
    static QString requestParameter(const Json &request, const char *name);
    // The sign-in codes printed so far, oldest first; for one number when given.
    QStringList signInCodes(const QString &mobile = {});

    // The first request line for this path (e.g. "/api/synchronization").
    std::optional<Json> waitForRequest(const QString &path, int timeoutMs = 5000, std::size_t from = 0);
    // The next sign-in code printed for the number, from log index `from` on.
    std::optional<QString> waitForSignInCode(const QString &mobile, int timeoutMs = 5000,
                                             std::size_t from = 0);

    // Answers the next `times` calls of path (0 = until cleared) with this
    // status and JSON body; server "main" or "second" narrows it to one server.
    // Returns true when the emulator accepted it.
    bool override(const QString &path, int status, const Json &body = Json::object(), int times = 1,
                  const QString &server = {});
    bool clearOverrides();

private:
    QUrl m_mainUrl;
    QUrl m_secondUrl;
    QString m_guestMobile;
};
