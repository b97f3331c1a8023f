#pragma once
// Runs the board emulator (tools/board_emulator) as a child process: a stand-in
// bridge board on a loopback address that a test talks to over real UDP.
//
// The emulator picks a free port itself (it is started on port 0 and reports
// the port in its ready line), so tests run in parallel without port clashes.
// Its JSON log lines (one per frame received or sent, plus transfer and control
// events) are collected here for the test to assert on. All waits are bounded
// and keep the event loop running, so client code under test keeps working.

#include "support/emulator_process.h"

#include <QHostAddress>
#include <QStringList>

#include <cstddef>
#include <optional>

// stop(), errorString(), log(), waitForLog() and control() come from EmulatorProcess;
// the destructor stops the emulator (SIGTERM, a bounded wait, then kill).
class BoardEmulatorProcess : public EmulatorProcess
{
public:
    // Writes the building description to a private temporary folder, starts the
    // emulator on host (a 127.x.y.z address) and waits for its ready line.
    // The emulator gets "--ping-interval 0 --control-stdin" before extraArgs
    // (a later option wins, so extraArgs may set its own ping interval).
    // Returns false, with errorString() set, when it did not become ready.
    bool start(const Json &description, const QStringList &extraArgs = {},
               const QString &host = QStringLiteral("127.0.0.1"), int readyTimeoutMs = 15000);

    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }
    // A private folder that lives as long as this object (e.g. for --files-dir).
    QString workDir() const { return dirPath(); }

    // The first frame line with this direction ("in" or "out") and type name.
    std::optional<Json> waitForFrame(const QString &dir, const QString &type,
                                     int timeoutMs = 5000, std::size_t from = 0);

private:
    QHostAddress m_address;
    quint16 m_port = 0;
};
