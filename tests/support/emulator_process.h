#pragma once
// What the emulator fixtures (BoardEmulatorProcess, CloudEmulatorProcess) share:
// one Python emulator run as a child process with Debian's interpreter, a
// private temporary folder, its JSON log lines read from stdout, bounded waits
// that keep the event loop running, control messages on stdin and a SIGTERM stop.
// Each fixture builds its own arguments and reads its own ready line.

#include "constants/json.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class EmulatorProcess
{
public:
    EmulatorProcess(const EmulatorProcess &) = delete;
    EmulatorProcess &operator=(const EmulatorProcess &) = delete;

    // Sends SIGTERM and waits; returns true when the emulator stopped cleanly.
    bool stop(int timeoutMs = 5000);

    QString errorString() const { return m_error; }

    // Every log line read so far (reads whatever the emulator has written first).
    const std::vector<Json> &log();

    // Waits at most timeoutMs for a log line, at index `from` or later, that
    // pred accepts.
    std::optional<Json> waitForLog(const std::function<bool(const Json &)> &pred,
                                   int timeoutMs = 5000, std::size_t from = 0);
    // Sends one control message (see the emulator's README.md) and waits for
    // its answer line ({"event":"control","ok":...}). The bound is generous:
    // on a loaded machine the emulator may still be streaming a large reply.
    std::optional<Json> control(const Json &message, int timeoutMs = 30000);

protected:
    EmulatorProcess();
    ~EmulatorProcess(); // SIGTERM, a bounded wait, then kill

    // False, with errorString() set, when the emulator is already running, host
    // is not a 127.x.y.z address or there is no private folder.
    bool canStart(const QString &host);
    // Clears the log and the error, runs /usr/bin/python3 script args and waits
    // for the ready line; on failure sets errorString(), stops the emulator and
    // returns nothing.
    std::optional<Json> launch(const QString &script, const QStringList &args, int readyTimeoutMs);
    // Sets errorString(), stops the emulator and returns false.
    bool fail(const QString &error);

    // The private folder; it lives as long as this object.
    QString dirPath() const { return m_dir.path(); }
    QString dirFilePath(const QString &name) const { return m_dir.filePath(name); }

    QString m_error;

private:
    void readAvailable();

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_pending;
    std::vector<Json> m_log;
};
