#include "support/board_emulator_process.h"

#include <QFile>
#include <QTest>

namespace {

// Debian's interpreter: the emulator relies on its python3-cryptography package.
const QString kPython = QStringLiteral("/usr/bin/python3");

QString emulatorScript()
{
    return QStringLiteral(QUORVEL_SOURCE_DIR "/tools/board_emulator/emulate.py");
}

bool isLoopbackV4(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.protocol() == QAbstractSocket::IPv4Protocol
        && address.isLoopback();
}

} // namespace

BoardEmulatorProcess::BoardEmulatorProcess()
{
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

BoardEmulatorProcess::~BoardEmulatorProcess()
{
    stop();
}

bool BoardEmulatorProcess::start(const Json &description, const QStringList &extraArgs,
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
    const QString descriptionPath = m_dir.filePath(QStringLiteral("building.json"));
    QFile file(descriptionPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = QStringLiteral("cannot write %1: %2").arg(descriptionPath, file.errorString());
        return false;
    }
    file.write(QByteArray::fromStdString(json::dump(description)));
    file.close();

    m_log.clear();
    m_pending.clear();
    m_port = 0;
    m_error.clear();
    QStringList args{emulatorScript(),
                     QStringLiteral("--description"), descriptionPath,
                     QStringLiteral("--listen"), host + QStringLiteral(":0"),
                     QStringLiteral("--ping-interval"), QStringLiteral("0"),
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
        const Json &listen = ready->at("listen").at(0);
        m_address = QHostAddress(QString::fromStdString(listen.at("host").get<std::string>()));
        m_port = listen.at("port").get<quint16>();
    } catch (const Json::exception &e) {
        m_error = QStringLiteral("unreadable ready line: %1").arg(QString::fromUtf8(e.what()));
        stop();
        return false;
    }
    return true;
}

bool BoardEmulatorProcess::stop(int timeoutMs)
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    m_process.terminate(); // SIGTERM: the emulator closes its sockets and exits 0
    if (!m_process.waitForFinished(timeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(timeoutMs);
        readAvailable();
        return false;
    }
    readAvailable();
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

void BoardEmulatorProcess::readAvailable()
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

const std::vector<Json> &BoardEmulatorProcess::log()
{
    readAvailable();
    return m_log;
}

std::optional<Json> BoardEmulatorProcess::waitForLog(const std::function<bool(const Json &)> &pred,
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
    // output arrives and the code under test keeps running too.
    if (!scan())
        (void)QTest::qWaitFor([&] { return scan() || m_process.state() == QProcess::NotRunning; }, timeoutMs);
    if (!found)
        scan(); // whatever arrived with the process's end
    return found;
}

std::optional<Json> BoardEmulatorProcess::waitForFrame(const QString &dir, const QString &type,
                                                       int timeoutMs, std::size_t from)
{
    const std::string d = dir.toStdString();
    const std::string t = type.toStdString();
    return waitForLog(
        [&](const Json &line) {
            return line.value("event", "") == "frame" && line.value("dir", "") == d
                && line.value("type", "") == t;
        },
        timeoutMs, from);
}

std::optional<Json> BoardEmulatorProcess::control(const Json &message, int timeoutMs)
{
    const std::size_t mark = log().size();
    m_process.write(QByteArray::fromStdString(json::dump(message)) + '\n');
    return waitForLog([](const Json &line) { return line.value("event", "") == "control"; },
                      timeoutMs, mark);
}
