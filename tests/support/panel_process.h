#pragma once
// The application itself as a wall panel in a child process of the test: a
// profile and a data folder of its own, registered by a board (the board
// emulator) as a board registers a panel, ended with the test. What it
// prints is kept for the failure messages, with how it ended.

#include "constants/json.h"

#include <QByteArray>
#include <QHostAddress>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

class BoardEmulatorProcess;

// A file's JSON object; an empty object when it is missing or holds none.
Json readJsonFile(const QString &path);
bool writeJsonFile(const QString &path, const Json &j);

// A UDP port free on both loopback addresses (0 when none was found): the
// administrator's client and the panel bind the same port on their own
// addresses.
quint16 freeUdpPortOnBoth(const QHostAddress &first, const QHostAddress &second);

// A process of the test's own, ended with it (terminated, then killed).
class ChildProcess
{
public:
    ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;
    ~ChildProcess() { stop(); }

    QProcess process;
    QByteArray output; // its standard output
    QByteArray errors; // its standard error

    QByteArray printed() const { return output + errors; }
    // For a failure message: how it ended, or, still running, where each
    // of its threads waits (a main thread idle in its event loop waits in
    // poll; one waiting on a lock is stuck), then all it printed.
    QByteArray report() const;
    // The first line of its standard output, once printed (bounded).
    QString firstLine(int timeoutMs = 15000);
    void stop();
};

class PanelProcess : public ChildProcess
{
public:
    // The application at `binary`, in panel mode from the start, with the
    // profile and data folder given, ending by itself after quitAfterMs.
    bool start(const QString &binary, const QString &profile, const QString &dataDir, int quitAfterMs,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
    // Has the board send registerPanel (its control command) every 2 s, as
    // the demo does, until the panel has written identityFile: a panel takes
    // the command only while its registration page is open. False, with
    // `failure` set, when the board refuses the command, the panel ends or
    // two minutes pass.
    bool registerWith(BoardEmulatorProcess &board, const Json &registerPanel, const QString &identityFile,
                      QByteArray &failure);
};
