// For the music-of-this-computer Qt Quick Tests, reached from QML as
// `localMusicFixture`: a folder of three tagged songs ("One" by A with a
// cover in its tags, "Two" by B, "Three" by A) made for the run and searched as the person's only
// folder, and building 41 on a board emulator on loopback with the music
// player 61 (port 1), whose board never answers a transfer's start, so that
// queued uploads stay in the queue while the test looks at them (a song
// streamed to the zone needs no start: the board fetches it and plays it).

#include "music_home_fixture.h"
#include "quick_test_hooks.h"
#include "support/mp3_fixtures.h"
#include "support/test_session.h"

#include "constants/json.h"
#include "models/building.h"
#include "models/knx_device.h"
#include "models/items/music_player/controllers/music_device_controller.h"
#include "models/items/music_player/music_player.h"
#include "models/items/music_player/controllers/music_storage.h"
#include "toolkit/view_session.h"
#include "classes/storage_manager.h"
#include "services/session.h"

#include <QCryptographicHash>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {

class LocalMusicFixture : public MusicHomeFixture
{
    Q_OBJECT
    static constexpr unsigned kCoverRgb = 0x2080c0;

public:
    explicit LocalMusicFixture(QObject *parent)
        : MusicHomeFixture(
              {.building = 41, .board = 43, .zones = {{.id = 61, .port = 1, .name = QStringLiteral("Living")}}}, parent)
    {
    }

    // Makes the folder and has the session's local music search it afresh.
    Q_INVOKABLE bool prepareSongs()
    {
        if (!m_dir.isValid())
            return false;
        const QString folder = m_dir.filePath(QStringLiteral("songs"));
        // "One" carries a cover in its tags; the others carry none.
        if (!writeMp3(folder + "/1.mp3", "One", "A", 40, pngBytes(24, 24, kCoverRgb))
            || !writeMp3(folder + "/2.mp3", "Two", "B")
            || !writeMp3(folder + "/3.mp3", "Three", "A"))
            return false;
        viewSession().store().writeString(QStringLiteral("deviceFolders"), QStringLiteral("[\"%1\"]").arg(folder));
        controller().stopAll();
        controller().onLoaded();
        return true;
    }
    Q_INVOKABLE QString songsFolder() const { return m_dir.filePath(QStringLiteral("songs")); }
    // The colour of the cover in the tags of "One" (0xRRGGBB).
    Q_INVOKABLE int coverRgb() const { return int(kCoverRgb); }
    // The SHA-256 (hex) of a song file of the folder.
    Q_INVOKABLE QString digestOf(const QString &fileName) const
    {
        QFile f(m_dir.filePath(QStringLiteral("songs/") + fileName));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
    // The SHA-256 of each song the board fetched from this computer, in order.
    Q_INVOKABLE QStringList fetchedSongs()
    {
        QStringList digests;
        for (const QString &line : boardLog().split(QLatin1Char('\n'))) {
            const std::optional<Json> e = json::parse(line.toStdString());
            if (e && e->is_object() && e->value("event", "") == "music" && e->value("action", "") == "fetched")
                digests << QString::fromStdString(e->value("sha256", ""));
        }
        return digests;
    }
    // The zones' board reached over the local network.
    Q_INVOKABLE void setBoardLocal()
    {
        const std::shared_ptr<KnxDevice> board = home() ? home()->building()->getDevice() : nullptr;
        if (!board)
            return;
        board->setServerConnected(true);
        board->setNetworkConnected(true);
    }
    Q_INVOKABLE QUrl otherFolder()
    {
        const QString folder = m_dir.filePath(QStringLiteral("more"));
        writeMp3(folder + "/4.mp3", "Four", "C");
        return QUrl::fromLocalFile(folder);
    }
    Q_INVOKABLE QString storedFolders() const
    {
        return viewSession().store().readString(QStringLiteral("deviceFolders"));
    }
    Q_INVOKABLE QStringList playingQueue() const
    {
        QStringList names;
        for (const Song &s : controller().playingQueue())
            names << s.name;
        return names;
    }
    Q_INVOKABLE int enqueueSelected(const QString &folder) { return controller().enqueueSelected(folder); }
    // The storage the zone shows: 0 catalogue, 1 this computer, 2 SD card; -1 no zone.
    Q_INVOKABLE int storage(int itemId) const
    {
        const std::shared_ptr<MusicPlayer> p = player(itemId);
        return p ? int(p->storage) : -1;
    }

    // The board takes no song: uploads wait for it.
    Q_INVOKABLE bool startBoard()
    {
        return MusicHomeFixture::startBoard()
            && home()->control(Json{{"cmd", "drop"}, {"rule", Json{{"dir", "in"}, {"type", "COMM_FTP_START"}, {"times", 0}}}});
    }
    void tearDown() override
    {
        controller().stopAll();
        MusicHomeFixture::tearDown();
    }

private:
    static MusicDeviceController &controller() { return viewSession().musicStorage().device(); }

    QTemporaryDir m_dir;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    // No test searches the person's own folders: the list is empty until a
    // test makes its own.
    if (!viewSession().store().containsKey(QStringLiteral("deviceFolders")))
        viewSession().store().writeString(QStringLiteral("deviceFolders"), QStringLiteral("[]"));
    auto *fixture = new LocalMusicFixture(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("localMusicFixture"), fixture);
});

} // namespace

#include "local_music_hooks.moc"
