#include "classes/reachability.h"

#include "constants/app_config.h"

#include <QDebug>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
std::shared_ptr<Reachability> &current()
{
    static std::shared_ptr<Reachability> r;
    return r;
}
} // namespace

Reachability &Reachability::instance()
{
    if (!current())
        current() = std::make_shared<TcpReachability>();
    return *current();
}

void Reachability::setInstance(std::shared_ptr<Reachability> reachability)
{
    current() = std::move(reachability);
}

void TcpReachability::check(Done done)
{
    const QUrl url(AppConfig::instance().mainServer);
    const QString host = url.host();
    const int port = url.port(url.scheme() == QLatin1String("http") ? 80 : 443);
    // The loopback-only safety net of the test runs covers this probe too.
    const bool loopbackOnly = AppConfig::instance().boardLinkLoopbackOnly;
    const bool loopbackHost = QHostAddress(host).isLoopback() || host == QLatin1String("localhost");
    if (host.isEmpty() || (loopbackOnly && !loopbackHost)) {
        qWarning() << "reachability: main server host not usable:" << host;
        QTimer::singleShot(0, [done] {
            if (done)
                done(false);
        });
        return;
    }

    auto *socket = new QTcpSocket;
    auto *timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Whichever comes first answers; the socket then goes away with the timer.
    auto finish = [socket, done](bool ok) {
        if (socket->property("answered").toBool())
            return;
        socket->setProperty("answered", true);
        socket->abort();
        socket->deleteLater();
        if (done)
            done(ok);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [finish] { finish(true); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [finish] { finish(false); });
    QObject::connect(timer, &QTimer::timeout, socket, [finish] { finish(false); });
    timer->start(m_timeoutMs);
    socket->connectToHost(host, quint16(port));
}

void checkConnectedToInternet(Reachability::Done done)
{
    Reachability::instance().check(std::move(done));
}
