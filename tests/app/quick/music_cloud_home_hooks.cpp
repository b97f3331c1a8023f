// For the Qt Quick tests of the music page against both emulators, reached
// from QML as `musicCloudHome`: the demo account signed in on a fresh cloud
// emulator (its catalogue included), and the board emulator playing every
// board of the account (tests/data/board_description.json), each from its own
// loopback address, so that building 1's music player 112 on board 12 plays
// what the page asks and reports it back over real UDP. The cloud can be
// told to fail calls, and the session's delayed work of chosen delays is
// held until the test runs it (time injected).

#include "quick_test_hooks.h"
#include "support/board_emulator_process.h"
#include "support/cloud_session.h"
#include "support/loopback_link.h"
#include "support/steered_clock.h"
#include "support/test_session.h"

#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/ftp/ftp_data.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/transport_wiring.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

// Stands for the multicast group, where the boards answer a login.
const QString kGroup = QStringLiteral("127.0.0.3");
constexpr int kBuilding = 1;
constexpr int kZone = 112;

class MusicCloudHome : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MusicCloudHome() override { stop(); }

    Q_INVOKABLE int buildingId() const { return kBuilding; }
    Q_INVOKABLE int itemId() const { return kZone; }
    Q_INVOKABLE QString error() const { return m_error; }

    // Both emulators, the sign-in and the board link; the boards are asked
    // to log in (boardsReady() tells when they answered).
    Q_INVOKABLE bool start()
    {
        stop();
        m_cloud = std::make_unique<CloudSession>(currentSession());
        if (!m_cloud->start() || !m_cloud->signIn())
            return fail(QStringLiteral("cloud: ") + m_cloud->emulator.errorString());
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("board description missing"));
        const std::optional<Json> description = json::parse(file.readAll().toStdString());
        m_board = std::make_unique<BoardEmulatorProcess>();
        if (!description || !m_board->start(*description, {QStringLiteral("--group"), kGroup}, kGroup))
            return fail(QStringLiteral("board: ") + m_board->errorString());
        Session &session = currentSession();
        loopbackBoardLink(session.settings(), m_board->port(), kGroup);
        services::wireTransports(session);
        session.links().setSink({});
        session.links().initReceiver();
        for (const std::shared_ptr<KnxDevice> &d : boards())
            d->sendLogin();
        return true;
    }
    Q_INVOKABLE void stop()
    {
        SteeredClock::of(currentSession()).hold(SteeredClock::Hold::None);
        if (!m_cloud)
            return;
        Session &session = currentSession();
        session.links().stopListening();
        for (const std::shared_ptr<KnxDevice> &d : boards())
            d->timerDisconnectStop();
        session.transfers().forgetAll();
        session.auth().setUser(nullptr);
        m_board.reset();
        m_cloud.reset();
    }
    // The link listens and the zone's board answered its login.
    Q_INVOKABLE bool boardsReady()
    {
        const std::shared_ptr<MusicPlayer> zone = player();
        const std::shared_ptr<KnxDevice> board = zone ? zone->getDevice() : nullptr;
        return currentSession().links().localUDP().isBound() && board && board->networkConnected();
    }
    // The next `times` calls of the path (and the paths below it) fail: a
    // reply that is no JSON, as a broken gateway gives.
    Q_INVOKABLE bool failCalls(const QString &path, int times)
    {
        return m_cloud && m_cloud->emulator.control(Json{{"cmd", "override"}, {"path", path.toStdString()},
                                                          {"prefix", true}, {"status", 502},
                                                          {"text", "Bad Gateway"}, {"times", times}});
    }
    Q_INVOKABLE int requests(const QString &path) { return m_cloud ? m_cloud->requestCount(path) : -1; }
    Q_INVOKABLE QString lastQuery(const QString &path)
    {
        const std::optional<Json> line = m_cloud ? m_cloud->lastRequest(path) : std::nullopt;
        return line ? QString::fromStdString(line->value("rawQuery", std::string())) : QString();
    }
    // From now on the session's delayed work armed with this delay waits
    // until runHeld(); heldCount() says how much waits.
    Q_INVOKABLE void holdDelay(int delayMs)
    {
        SteeredClock::of(currentSession()).hold(SteeredClock::Hold::All, {delayMs});
    }
    Q_INVOKABLE int heldCount(int delayMs) { return SteeredClock::of(currentSession()).count(delayMs); }
    Q_INVOKABLE void runHeld(int delayMs) { SteeredClock::of(currentSession()).runDue(delayMs); }
    // The zone's song as it last reported it.
    Q_INVOKABLE QString songName()
    {
        const std::shared_ptr<MusicPlayer> zone = player();
        return zone ? zone->songName : QString();
    }
    // The board's log lines that name the text ("COMM_AUDIO", say), the last ones.
    Q_INVOKABLE QString boardLog(const QString &naming = {})
    {
        QString text;
        if (m_board)
            for (const Json &line : m_board->log()) {
                const QString one = QString::fromStdString(json::dump(line));
                if (one.contains(naming))
                    text += one + QLatin1Char('\n');
            }
        return text.right(4000);
    }

private:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }
    std::shared_ptr<MusicPlayer> player() const
    {
        const std::shared_ptr<Building> b = m_cloud ? CloudSession::building(kBuilding) : nullptr;
        return b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(kZone)) : nullptr;
    }
    std::vector<std::shared_ptr<KnxDevice>> boards() const
    {
        const std::shared_ptr<Building> b = m_cloud ? CloudSession::building(kBuilding) : nullptr;
        return b ? b->devices : std::vector<std::shared_ptr<KnxDevice>>();
    }

    std::unique_ptr<CloudSession> m_cloud;
    std::unique_ptr<BoardEmulatorProcess> m_board;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("musicCloudHome"), new MusicCloudHome(engine));
});

} // namespace

#include "music_cloud_home_hooks.moc"
