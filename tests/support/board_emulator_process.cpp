/*
 * Turns a building description into a file, launches the emulator script on it and keeps the
 * address and port that its ready line reports. Waiting for a frame then means searching the log
 * lines the base class collects, so start() has to succeed before the address, the port or a wait
 * is of use.
 */
#include "support/board_emulator_process.h"

#include <QFile>

namespace {

QString boardEmulatorScript()
{
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tools/board_emulator/emulate.py");
}

} // namespace

bool BoardEmulatorProcess::start(const Json &description, const QStringList &extraArgs,
                                 const QString &host, int readyTimeoutMs)
{
    if (!canStart(host))
        return false;
    const QString descriptionPath = dirFilePath(QStringLiteral("building.json"));
    QFile file(descriptionPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write %1: %2").arg(descriptionPath, file.errorString());
        return false;
    }
    file.write(QByteArray::fromStdString(json::dump(description)));
    // Closing flushes the buffered bytes, so the child process finds the whole description when it
    // opens the file.
    file.close();

    // If the launch or the reading of its ready line fails, port() is 0 and not the port of an
    // earlier run.
    m_port = 0;
    QStringList args{QStringLiteral("--description"), descriptionPath,
                     QStringLiteral("--listen"), host + QStringLiteral(":0"),
                     QStringLiteral("--ping-interval"), QStringLiteral("0"),
                     QStringLiteral("--control-stdin")};
    args += extraArgs;
    const auto ready = launch(boardEmulatorScript(), args, readyTimeoutMs);
    if (!ready)
        return false;
    // at() and get() throw on a missing key or a wrong type; the catch turns that into the false
    // that callers check.
    try {
        const Json &listen = ready->at("listen").at(0);
        m_address = QHostAddress(QString::fromStdString(listen.at("host").get<std::string>()));
        m_port = listen.at("port").get<quint16>();
    } catch (const Json::exception &e) {
        return fail(QStringLiteral("unreadable ready line: %1").arg(QString::fromUtf8(e.what())));
    }
    return true;
}

std::optional<Json> BoardEmulatorProcess::waitForFrame(const QString &dir, const QString &type,
                                                       int timeoutMs, std::size_t from)
{
    const std::string d = dir.toStdString();
    const std::string t = type.toStdString();
    return waitForLog(
        [&](const Json &line) {
            // A line without one of these keys reads as "" there, so other events are passed over
            // and do not throw.
            return line.value("event", "") == "frame" && line.value("dir", "") == d
                && line.value("type", "") == t;
        },
        timeoutMs, from);
}
