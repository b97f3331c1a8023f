/*
 * Runs a Python emulator as a child process and turns its stdout into a list of JSON log lines. A
 * fixture calls canStart() and then launch(), which returns once the ready line is logged. Every
 * wait goes through waitForLog(), which pulls new output in with readAvailable(); control() writes
 * to stdin and waits for its answer the same way.
 */
#include "support/emulator_process.h"

#include <QHostAddress>
#include <QTest>

namespace {

// Debian's interpreter: the emulators rely on its python3-cryptography package.
const QString kPython = QStringLiteral("/usr/bin/python3");

bool isLoopbackV4(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv4Protocol
        && address.isLoopback();
}

} // namespace

EmulatorProcess::EmulatorProcess()
{
    // Keeps stderr out of the JSON lines on stdout and leaves it for launch()'s error text.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

EmulatorProcess::~EmulatorProcess()
{
    stop();
}

bool EmulatorProcess::canStart(const QString &host)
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
    return true;
}

std::optional<Json> EmulatorProcess::launch(const QString &script, const QStringList &args,
                                            int readyTimeoutMs)
{
    // Emptied before the start, because a ready line left from an earlier run would satisfy the
    // wait below.
    m_log.clear();
    m_pending.clear();
    m_error.clear();
    m_process.start(kPython, QStringList{script} + args);
    if (!m_process.waitForStarted(readyTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(kPython, m_process.errorString());
        return std::nullopt;
    }

    // This wait gets the full timeout again, so a launch can take up to twice readyTimeoutMs.
    auto ready = waitForLog([](const Json &line) { return line.value("event", "") == "ready"; },
                            readyTimeoutMs);
    if (!ready) {
        fail(QStringLiteral("no ready line: %1")
                 .arg(QString::fromUtf8(m_process.readAllStandardError()).trimmed()));
        return std::nullopt;
    }
    return ready;
}

bool EmulatorProcess::fail(const QString &error)
{
    m_error = error;
    stop();
    return false;
}

bool EmulatorProcess::stop(int timeoutMs)
{
    // A process that has already ended is judged by how it ended: a crash or a non-zero exit code
    // gives false.
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_process.terminate(); // SIGTERM: the emulator closes its sockets and exits 0
    if (!m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
        readAvailable();
        return false;
    }
    // Read after the end, so lines written during shutdown still reach the log.
    readAvailable();
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void EmulatorProcess::readAvailable()
{
    // Output arrives in arbitrary chunks, so an unfinished line waits here for its newline. After
    // `{"a":1}`, a newline and `{"b"`, the first object is logged and `{"b"` stays pending.
    m_pending += m_process.readAllStandardOutput();
    qsizetype newline;
    while ((newline = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(newline);
        m_pending.remove(0, newline + 1);
        // Only objects are kept, so predicates can look up keys without checking the type; other
        // output is dropped.
        if (auto parsed = json::parse(line.toStdString()); parsed && parsed->is_object())
            m_log.push_back(std::move(*parsed));
    }
}

const std::vector<Json> &EmulatorProcess::log()
{
    readAvailable();
    return m_log;
}

std::optional<Json> EmulatorProcess::waitForLog(const std::function<bool(const Json &)> &pred,
                                                int timeoutMs, std::size_t from)
{
    std::optional<Json> found;
    // Kept across scans, so each line is offered to pred once, however often the wait looks.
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

std::optional<Json> EmulatorProcess::control(const Json &message, int timeoutMs)
{
    // log() reads first, so lines already written fall before the mark. With 12 lines logged, the
    // search starts at index 12 and passes over earlier answers.
    const std::size_t mark = log().size();
    m_process.write(QByteArray::fromStdString(json::dump(message)) + '\n');
    return waitForLog([](const Json &line) { return line.value("event", "") == "control"; }, timeoutMs,
                      mark);
}
