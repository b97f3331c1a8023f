/*
 * Runs child processes for tests, gathers what they print, and has a board register a panel that
 * runs in one. Output comes in through QProcess signals, so it grows only while an event loop or
 * one of the process's own waits is running. A panel is started before it is registered, because
 * the registration loop goes round only while the process runs.
 */
#include "support/panel_process.h"

#include "support/board_emulator_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUdpSocket>

Json readJsonFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Json::object();
    const std::optional<Json> j = json::parse(f.readAll().toStdString());
    return j && j->is_object() ? *j : Json::object();
}

bool writeJsonFile(const QString &path, const Json &j)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(QByteArray::fromStdString(json::dump(j))) > 0;
}

quint16 freeUdpPortOnBoth(const QHostAddress &first, const QHostAddress &second)
{
    for (int i = 0; i < 20; ++i) {
        QUdpSocket a;
        if (!a.bind(first, 0))
            continue;
        // Both sockets live inside the loop body, so a failed pair is released before the next
        // try, and a port that is found is released on return for the caller's processes to bind.
        QUdpSocket b;
        if (b.bind(second, a.localPort()))
            return a.localPort();
    }
    return 0;
}

ChildProcess::ChildProcess()
{
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [this] { output += process.readAllStandardOutput(); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [this] { errors += process.readAllStandardError(); });
}

QByteArray ChildProcess::report() const
{
    QByteArray out;
    if (process.state() != QProcess::NotRunning) {
        // Linux keeps a folder for each thread here: comm holds its name, wchan the kernel
        // function it sleeps in. A file that cannot be opened, as when the thread has just ended,
        // shows as "?".
        const QString tasks = QStringLiteral("/proc/%1/task").arg(process.processId());
        out = "still running, its threads waiting in:";
        for (const QString &t : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const auto read = [&](const char *name) {
                QFile f(tasks + QLatin1Char('/') + t + QLatin1Char('/') + QLatin1String(name));
                return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
            };
            out += ' ' + read("comm") + '=' + read("wchan");
        }
    } else if (process.exitStatus() == QProcess::CrashExit) {
        // After a crash on Unix, QProcess gives the signal's number as the exit code.
        out = "ended by signal " + QByteArray::number(process.exitCode());
    } else {
        out = "ended with exit code " + QByteArray::number(process.exitCode());
    }
    return out + "\nprinted:\n" + printed();
}

QString ChildProcess::firstLine(int timeoutMs)
{
    (void)QTest::qWaitFor([this] { return output.contains('\n') || process.state() == QProcess::NotRunning; },
                          timeoutMs);
    // Without a line break indexOf gives -1, and left(-1) of a QByteArray is empty, so a timeout
    // yields an empty string and not half a line.
    return QString::fromUtf8(output.left(output.indexOf('\n'))).trimmed();
}

void ChildProcess::stop()
{
    // Makes a second call harmless, such as the destructor's after a test has stopped the process
    // itself.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

bool PanelProcess::start(const QString &binary, const QString &profile, const QString &dataDir, int quitAfterMs,
                         const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.start(binary, {QStringLiteral("--config"), profile, QStringLiteral("--data-dir"), dataDir,
                           QStringLiteral("--touch-panel"), QStringLiteral("--quit-after"),
                           QString::number(quitAfterMs)});
    // True means only that the process was launched, not that the panel is ready for a command.
    return process.waitForStarted(10000);
}

bool PanelProcess::registerWith(BoardEmulatorProcess &board, const Json &registerPanel, const QString &identityFile,
                                QByteArray &failure)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 120000 && process.state() == QProcess::Running) {
        const std::optional<Json> answer = board.control(registerPanel);
        if (!answer || !answer->value("ok", false)) {
            failure = "the board did not take the command: "
                      + QByteArray::fromStdString(answer ? json::dump(*answer) : std::string("no answer"));
            return false;
        }
        // Waits for content, not mere existence, so a file just created and still empty does not
        // count. The wait runs the event loop, which also keeps the output collected.
        if (QTest::qWaitFor([&] { return QFileInfo(identityFile).size() > 0; }, 2000))
            return true;
    }
    failure = "no identity written: " + report();
    return false;
}
