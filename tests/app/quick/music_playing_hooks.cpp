// For the play bar's and now-playing dialog's Qt Quick Tests, reached from
// QML as `musicPlayingFixture`: building 41 on a board emulator on loopback
// with music players 71 "Hall" (port 1) and 72 "Porch" (port 2); the board's
// SD card holds /1:/Music/a.mp3 and b.mp3, each ten minutes long. Commands
// and reports travel over real UDP.

#include "music_home_fixture.h"
#include "quick_test_hooks.h"
#include "support/cloud_session.h"
#include "support/test_session.h"

#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/command.h"
#include "models/communications/command_types.h"
#include "models/communications/communication_manager.h"
#include "models/items/music_player/music_player.h"
#include "models/scenario/scenario.h"

#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class MusicPlayingFixture : public MusicHomeFixture
{
    Q_OBJECT
public:
    explicit MusicPlayingFixture(QObject *parent)
        : MusicHomeFixture({.building = 41,
                            .board = 43,
                            .zones = {{.id = 71, .port = 1, .name = QStringLiteral("Hall"),
                                       .boardOptions = Json{{"songSeconds", 600}}},
                                      {.id = 72, .port = 2, .name = QStringLiteral("Porch"),
                                       .boardOptions = Json{{"songSeconds", 600}}}},
                            .files = Json{{"/1:/Music/a.mp3", Json{{"base64", "QUFBQQ=="}}},
                                          {"/1:/Music/b.mp3", Json{{"base64", "QkJCQg=="}}}}},
                           parent)
    {
    }

    // The board plays a song of its SD card in the zone.
    Q_INVOKABLE bool playSd(int itemId, const QString &path)
    {
        const std::shared_ptr<MusicPlayer> p = player(itemId);
        if (!p)
            return false;
        COMM_AUDIO_PLAY play(p->port());
        play.source = AudioSource::SdCard;
        play.path = path;
        play.dir = QStringLiteral("/1:/Music");
        p->sendCommand(play);
        return true;
    }
    // What the zone's last report would have said of its source and of the
    // zone it follows.
    Q_INVOKABLE bool setReported(int itemId, int source, int syncedItem)
    {
        const std::shared_ptr<MusicPlayer> p = player(itemId);
        if (!p)
            return false;
        p->source = source;
        p->syncedItem = syncedItem;
        emit p->stateChanged();
        return true;
    }
    // The building records a scene (a fresh one) or not.
    Q_INVOKABLE void setRecording(bool on)
    {
        if (!home())
            return;
        home()->building()->scenarioMode = on;
        home()->building()->currentScenario = Scenario(QStringLiteral("Evening"));
    }
    // The music steps of the scene being recorded, as JSON text.
    Q_INVOKABLE QStringList sceneSteps()
    {
        QStringList out;
        if (home())
            for (const ScenarioMusic &step : home()->building()->currentScenario.music)
                out << QString::fromStdString(json::dump(step.toJson(QString())));
        return out;
    }
};

// `musicCatalogueFixture`: the signed-in account of a fresh cloud emulator,
// whose building 1 has music player 112; what the zone sends is kept here,
// never sent.
class MusicCatalogueFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool startCloud()
    {
        m_sent.clear();
        currentSession().links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            m_sent << QString::fromStdString(json::dump(Json{{"type", commandTypeName(c.commandType()).toStdString()},
                                                            {"body", c.toJson()}}));
        });
        m_cloud = std::make_unique<CloudSession>(currentSession());
        return m_cloud->start() && m_cloud->signIn();
    }
    Q_INVOKABLE void stopCloud()
    {
        m_cloud.reset();
        currentSession().links().setSink({});
    }
    // The zone's board reported a catalogue song.
    Q_INVOKABLE bool playOnline(int onlineSongId, const QString &name)
    {
        const std::shared_ptr<Building> b = m_cloud ? CloudSession::building(1) : nullptr;
        const auto p = b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(112)) : nullptr;
        if (!p)
            return false;
        p->source = AudioSource::Catalogue;
        p->onlineSongId = onlineSongId;
        p->songName = name;
        p->isPlaying = true;
        emit p->onlineSongChanged();
        emit p->stateChanged();
        return true;
    }
    Q_INVOKABLE int cloudRequests(const QString &path) const { return m_cloud ? m_cloud->requestCount(path) : 0; }
    // What the zone sent, each {"type", "body"} as JSON text.
    Q_INVOKABLE QStringList sent() const { return m_sent; }

private:
    std::unique_ptr<CloudSession> m_cloud;
    QStringList m_sent;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new MusicPlayingFixture(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("musicPlayingFixture"), fixture);
    auto *catalogue = new MusicCatalogueFixture();
    catalogue->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("musicCatalogueFixture"), catalogue);
});

} // namespace

#include "music_playing_hooks.moc"
