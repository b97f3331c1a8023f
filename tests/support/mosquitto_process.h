#pragma once
// Runs a real MQTT broker (Debian's mosquitto) as a child process for tests and
// the demo: TLS listeners on 127.0.0.1, each standing for one of the client's
// brokers, each with its own password file, MQTT 3.1 allowed.
//
// The listeners' certificate comes from a test authority made at construction
// in a private temporary folder (openssl CLI); its private key lives only
// there. A second, unrelated authority is made as well, for checking that a
// client trusting only it refuses the broker. Ports are free loopback ports
// picked at the first start and kept across restarts, so a client can come
// back to the same broker. All waits are bounded and keep the event loop running.

#include "constants/json.h"

#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class MosquittoProcess
{
public:
    struct Listener
    {
        QString name;      // the broker entry's name ("Brennow", "Quorvel")
        QString username;  // "" allows anonymous clients on this listener
        QString password;
        quint16 port = 0;  // 0: a free port is picked
    };

    MosquittoProcess();
    ~MosquittoProcess(); // SIGTERM, a bounded wait, then kill

    MosquittoProcess(const MosquittoProcess &) = delete;
    MosquittoProcess &operator=(const MosquittoProcess &) = delete;

    // Before the first start. Mosquitto's own default leaves Nagle's
    // algorithm on for its clients; true writes "set_tcp_nodelay true".
    void setTcpNoDelay(bool on) { m_tcpNoDelay = on; }
    // Before the first start: the names in the listeners' certificate
    // (default subjectAltName "IP:127.0.0.1,DNS:localhost", common name 127.0.0.1).
    void setServerNames(const QString &subjectAltName, const QString &commonName)
    {
        m_serverNames = subjectAltName;
        m_commonName = commonName;
    }

    // The listeners of the client's built-in broker entries (the setting
    // "brokers"): their names and credentials, free ports.
    static QList<Listener> builtInListeners();

    // Writes the configuration and starts mosquitto; returns when every
    // listener accepts connections. False, with errorString(), otherwise.
    bool start(const QList<Listener> &listeners, int readyTimeoutMs = 15000);
    // Stops it by its process id (SIGTERM); true when it ended.
    bool stop(int timeoutMs = 5000);
    // Starts again with the same listeners and ports.
    bool restart(int readyTimeoutMs = 15000);
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }

    const QList<Listener> &listeners() const { return m_listeners; }
    // Broker entries {"name", "address" "127.0.0.1", "port", "username",
    // "password"} for the client's "brokers" setting, in listener order.
    Json brokerEntries() const;

    // The test authority's certificate (the client's trust store) and that of
    // the unrelated authority.
    QString caCertificatePath() const;
    QString foreignCaCertificatePath() const;
    // The listeners' certificate and key (for a stand-in broker of a test).
    QString serverCertificatePath() const;
    QString serverKeyPath() const;

    QString errorString() const { return m_error; }
    // What mosquitto printed so far.
    QString output();

private:
    bool makeCertificates();
    bool writeConfig();
    bool runTool(const QString &program, const QStringList &args);

    QTemporaryDir m_dir;
    QProcess m_process;
    QList<Listener> m_listeners;
    QString m_output;
    QString m_error;
    bool m_certificatesMade = false;
    bool m_tcpNoDelay = false;
    QString m_serverNames = QStringLiteral("IP:127.0.0.1,DNS:localhost");
    QString m_commonName = QStringLiteral("127.0.0.1");
};
