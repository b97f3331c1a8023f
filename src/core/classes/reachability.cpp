/*
 * Finds out whether the main server takes a TCP connection within the timeout. check() draws host
 * and port from the setting and turns away hosts it may not use. Otherwise connection, socket
 * error and timer race, and the shared finish lambda passes on the first result.
 */
#include "classes/reachability.h"

#include "constants/app_config.h"

#include <QDebug>
#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

void TcpReachability::check(Done done)
{
    const QUrl url(m_settings.mainServer);
    const QString host = url.host();
    // A port written in the URL wins; without one, http gives 80 and any other scheme 443.
    const int port = url.port(url.scheme() == QLatin1String("http") ? 80 : 443);
    // The loopback-only safety net of the test runs covers this probe too.
    const bool loopbackOnly = m_settings.boardLinkLoopbackOnly;
    const bool loopbackHost = QHostAddress(host).isLoopback() || host == QLatin1String("localhost");
    if (host.isEmpty() || (loopbackOnly && !loopbackHost)) {
        qWarning() << "reachability: main server host not usable:" << host;
        // Deferred so that done does not run before check() has returned.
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
        // Marked before abort(), so a signal raised while closing finds the question answered.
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
