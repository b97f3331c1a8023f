// Stand-ins for the status controls' tests, reached from QML as
// `statusFixture`: a signed-in user whose building 7 has a main board (3) and
// a further board (4) and whose building 8 has none; board links switched by
// the test and broker pings handled by the real session handler; every
// command caught by a sink. For the network picture, a small HTTP server on
// 127.0.0.1 serves one good picture, one damaged one and 404 for the rest.

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "toolkit/network_image_loader.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QBuffer>
#include <QDateTime>
#include <QHostAddress>
#include <QImage>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 7;
constexpr int kBareBuilding = 8;
constexpr int kMainBoard = 3;
constexpr int kFurtherBoard = 4;

// Serves GET requests on 127.0.0.1 until it is dropped.
class PictureServer : public QObject
{
public:
    PictureServer()
    {
        QImage image(8, 6, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QBuffer buffer(&m_png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    int requests = 0;

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_inbox[socket] += socket->readAll();
            if (!m_inbox[socket].contains("\r\n\r\n"))
                return;
            const QByteArray path = m_inbox[socket].split(' ').value(1);
            m_inbox.remove(socket);
            ++requests;
            QByteArray status = "200 OK";
            QByteArray body;
            if (path == "/ok.png")
                body = m_png;
            else if (path == "/broken.png")
                body = "not a picture at all";
            else
                status = "404 Not Found";
            const QByteArray date =
                QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss").toLatin1()
                + " GMT";
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nCache-Control: max-age=3600\r\nDate: "
                          + date + "\r\nLast-Modified: " + date + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QByteArray m_png;
    QHash<QTcpSocket *, QByteArray> m_inbox;
};

class StatusFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setUp()
    {
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
        m_user = std::make_shared<User>();
        m_user->id = 100;
        auto building = std::make_shared<Building>(QStringLiteral("Home"), kBuilding);
        building->device_id = kMainBoard;
        for (const auto &[id, uid] : {std::pair{kMainBoard, "QVTEST03"}, std::pair{kFurtherBoard, "QVTEST04"}}) {
            auto board = std::make_shared<KnxDevice>(0x1101 + id, id, QString::fromLatin1(uid));
            board->timerDisconnectStop(); // the test switches the links itself
            board->building = building;
            building->devices.push_back(board);
        }
        m_user->buildings.push_back(building);
        m_user->buildings.push_back(std::make_shared<Building>(QStringLiteral("Bare"), kBareBuilding));
        currentSession().auth().setUser(m_user);
    }

    // The board's three link flags; the board recomputes its mode and tells the views.
    Q_INVOKABLE void setLink(int boardId, bool local, bool broker, bool blocked = false)
    {
        if (KnxDevice *b = board(boardId)) {
            b->setUserBlocked(blocked);
            b->setNetworkConnected(local);
            b->setServerConnected(broker);
        }
    }

    // A broker ping of the board, handled by the session handler as it arrives;
    // each carries a later tick than the last, as a board's own pings do.
    Q_INVOKABLE void ping(int boardId, int connType, int signal)
    {
        KnxDevice *b = board(boardId);
        if (!b)
            return;
        const Json body{{"id", boardId}, {"dv", 0}, {"uv", 0}, {"sv", 0},
                        {"connType", connType}, {"signal", signal}, {"r", 0}, {"tick", ++m_tick}};
        currentSession().replies().authenticationManagement->handleMqttPing(
            *b, QString::fromStdString(body.dump()), nullptr);
    }

    Q_INVOKABLE int mode(int boardId)
    {
        KnxDevice *b = board(boardId);
        return b ? int(b->connectionMode()) : -1;
    }

    // ----- Network pictures -----

    Q_INVOKABLE QString startPictureServer()
    {
        m_pictures = std::make_unique<PictureServer>();
        return m_pictures->base();
    }
    Q_INVOKABLE void stopPictureServer() { m_pictures.reset(); }
    Q_INVOKABLE int pictureRequests() const { return m_pictures ? m_pictures->requests : -1; }
    // An address of 127.0.0.1 where nothing listens.
    Q_INVOKABLE QString deadAddress() const
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/ok.png").arg(port);
    }
    Q_INVOKABLE void forgetPicturesInMemory() { NetworkImageLoader::clearMemory(); }

private:
    KnxDevice *board(int boardId) const
    {
        if (!m_user || m_user->buildings.empty())
            return nullptr;
        for (const auto &d : m_user->buildings.front()->devices)
            if (d->id == boardId)
                return d.get();
        return nullptr;
    }

    std::shared_ptr<User> m_user;
    std::unique_ptr<PictureServer> m_pictures;
    qint64 m_tick = 0;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new StatusFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("statusFixture"), fixture);
});

} // namespace

#include "status_hooks.moc"
