// The music of this computer: which files of a folder tree become songs
// (non-empty ".mp3"s in any case, with their tag titles; empty, other and
// unreadable files left out), a scan started again before the first ended
// lists each song once, the stored folder list is written only when the
// person changes it, pressing a song plays from it to the end, and the
// selection's modes. The standard folders follow the settings; a folder
// that is not there is passed over without a word, one that cannot be
// listed is reported.

#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/json.h"
#include "models/items/music_player/controllers/music_device_controller.h"
#include "models/items/music_player/music_player.h"
#include "support/mp3_fixtures.h"
#include "support/test_session.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kKey = QStringLiteral("deviceFolders");

class ScriptedPicker : public FolderPicker
{
public:
    void open() override { ++opened; }
    int opened = 0;
};

QStringList names(const MusicDeviceController &c)
{
    QStringList out;
    for (const DeviceSong &s : c.songs())
        out << s.song.name;
    return out;
}
} // namespace

class TestMusicDeviceController : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void scanTakesNonEmptyMp3sWithTheirTitles();
    void aSecondScanStopsTheFirst();
    void storedFoldersOnlyAfterAChange();
    void unusableStoredListSearchesNothing();
    void pressPlaysFromTheSongToTheEnd_data();
    void pressPlaysFromTheSongToTheEnd();
    void selectionModes();
    void artistsOncePerName();
    void standardFoldersFollowTheSettings();
    void absentFolderIsQuietUnlistableOneIsNot();

private:
    bool scanned(MusicDeviceController &c) { return QTest::qWaitFor([&] { return !c.scanning(); }, 10000); }
    // A controller on folders `folders` (stored as the person's list).
    std::unique_ptr<MusicDeviceController> make(const QStringList &folders);

    QTemporaryDir m_dir;
    QString m_tree;
    QString m_three;
    ScriptedPicker m_picker;
};

void TestMusicDeviceController::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tree = m_dir.filePath(QStringLiteral("tree"));
    QVERIFY(writeMp3(m_tree + "/a/tagged.mp3", "Tagged Title", "Singer"));
    QVERIFY(writeMp3(m_tree + "/untagged.mp3"));
    QVERIFY(writeMp3(m_tree + "/b/c/LOUD.MP3", "Upper Case"));
    QVERIFY(writeBytes(m_tree + "/empty.mp3", {}));
    QVERIFY(writeBytes(m_tree + "/notes.txt", "not a song"));
    QVERIFY(writeMp3(m_tree + "/b/song.mp3.txt"));
    // A link to a file that is not there cannot be read.
    QVERIFY(QFile::link(m_tree + "/missing-target.mp3", m_tree + "/broken.mp3"));

    m_three = m_dir.filePath(QStringLiteral("three"));
    QVERIFY(writeMp3(m_three + "/1.mp3", "One", "A"));
    QVERIFY(writeMp3(m_three + "/2.mp3", "Two", "B"));
    QVERIFY(writeMp3(m_three + "/3.mp3", "Three", "A"));
}

void TestMusicDeviceController::init() { currentSession().store().remove(kKey); }

std::unique_ptr<MusicDeviceController> TestMusicDeviceController::make(const QStringList &folders)
{
    Json list = Json::array();
    for (const QString &f : folders)
        list.push_back(f.toStdString());
    currentSession().store().writeString(kKey, json::toQString(json::dump(list)));
    auto c = std::make_unique<MusicDeviceController>(currentSession(), m_picker, QStringList{});
    c->onLoaded();
    return c;
}

void TestMusicDeviceController::scanTakesNonEmptyMp3sWithTheirTitles()
{
    auto c = make({m_tree});
    QVERIFY(scanned(*c));
    QStringList found = names(*c);
    found.sort();
    QCOMPARE(found, (QStringList{"Tagged Title", "Upper Case", "untagged.mp3"}));
    for (const DeviceSong &s : c->songs()) {
        QCOMPARE(s.song.fileType, SongFileType::mp3);
        QVERIFY(s.song.path.startsWith(m_tree));
        QVERIFY(!s.selected);
        QCOMPARE(s.song.artist, s.song.name == "Tagged Title" ? QString("Singer") : QString());
    }
}

void TestMusicDeviceController::aSecondScanStopsTheFirst()
{
    auto c = make({m_tree, m_three});
    QSignalSpy grew(c.get(), &MusicDeviceController::songsChanged);
    c->getAllMusics(); // before the first slice of the first scan
    QVERIFY(scanned(*c));
    QCOMPARE(int(c->songs().size()), 6);
    // And once more while the scan is halfway: a slice has run.
    c->getAllMusics();
    QVERIFY(QTest::qWaitFor([&] { return !c->songs().empty(); }, 5000));
    c->getAllMusics();
    QVERIFY(scanned(*c));
    QCOMPARE(int(c->songs().size()), 6);
    QSet<QString> keys;
    for (const DeviceSong &s : c->songs())
        keys.insert(s.key);
    QCOMPARE(keys.size(), 6);
}

void TestMusicDeviceController::storedFoldersOnlyAfterAChange()
{
    StorageManager &store = currentSession().store();
    auto stored = [&store] { return json::parse(store.readString(kKey)).value_or(Json()); };
    MusicDeviceController c(currentSession(), m_picker, QStringList{m_three, m_tree});
    c.onLoaded();
    QCOMPARE(c.folders(), (QStringList{m_three, m_tree}));
    QVERIFY(scanned(c));
    QVERIFY(!store.containsKey(kKey));

    // Cancelling the picker changes nothing.
    const int opened = m_picker.opened;
    c.addFolder();
    QCOMPARE(m_picker.opened, opened + 1);
    emit m_picker.cancelled();
    QVERIFY(!store.containsKey(kKey));
    // A folder picked without addFolder having asked is not taken.
    emit m_picker.picked(m_three);
    QCOMPARE(c.folders().size(), 2);

    // The same folder twice is listed twice, and so are its songs.
    c.addFolder();
    emit m_picker.picked(m_three);
    QCOMPARE(c.folders(), (QStringList{m_three, m_tree, m_three}));
    QVERIFY(stored() == Json::array({m_three.toStdString(), m_tree.toStdString(), m_three.toStdString()}));
    QVERIFY(scanned(c));
    QCOMPARE(int(c.songs().size()), 9);

    c.deleteFolder(1);
    QVERIFY(stored() == Json::array({m_three.toStdString(), m_three.toStdString()}));
    QVERIFY(scanned(c));
    QCOMPARE(int(c.songs().size()), 6);

    store.remove(kKey);
    c.defaultFolders();
    QVERIFY(stored() == Json::array({m_three.toStdString(), m_tree.toStdString()}));
}

void TestMusicDeviceController::unusableStoredListSearchesNothing()
{
    for (const QString &text : {QStringLiteral("not json"), QStringLiteral("{\"a\":1}"), QStringLiteral("[1,2]")}) {
        currentSession().store().writeString(kKey, text);
        MusicDeviceController c(currentSession(), m_picker, QStringList{m_three});
        c.onLoaded();
        QVERIFY(c.folders().isEmpty());
        QVERIFY(scanned(c));
        QVERIFY(c.songs().empty());
        QCOMPARE(currentSession().store().readString(kKey), text); // left as it was
    }
}

void TestMusicDeviceController::pressPlaysFromTheSongToTheEnd_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QStringList>("queue");
    QTest::newRow("second of three") << 1 << QStringList{"Two", "Three"};
    QTest::newRow("last") << 2 << QStringList{"Three"};
    QTest::newRow("first") << 0 << QStringList{"One", "Two", "Three"};
}

void TestMusicDeviceController::pressPlaysFromTheSongToTheEnd()
{
    QFETCH(int, pressed);
    QFETCH(QStringList, queue);
    Item plain;
    plain.id = 5;
    plain.on = 1;
    auto player = std::make_shared<MusicPlayer>(&plain, 1u);
    auto c = make({m_three});
    c->updatePlayer(player);
    QVERIFY(scanned(*c));
    QCOMPARE(names(*c), (QStringList{"One", "Two", "Three"}));
    c->onSongPressed(pressed);
    QStringList played;
    for (const Song &s : c->playingQueue())
        played << s.name;
    QCOMPARE(played, queue);
    // The zone's now-playing list is the queue, numbered from 0.
    QCOMPARE(int(player->nowPlayingList.size()), queue.size());
    for (int i = 0; i < queue.size(); ++i) {
        QCOMPARE(player->nowPlayingList[std::size_t(i)].song.name, queue[i]);
        QCOMPARE(player->nowPlayingList[std::size_t(i)].song.index, i);
    }
}

void TestMusicDeviceController::selectionModes()
{
    auto c = make({m_three});
    QVERIFY(scanned(*c));
    c->onSongLongPressed(1);
    QVERIFY(c->selectionMode());
    QCOMPARE(c->selectedCount(), 1);
    c->onSongPressed(1); // the last selected one: the mode ends
    QVERIFY(!c->selectionMode());
    QCOMPARE(c->selectedCount(), 0);
    QVERIFY(c->playingQueue().isEmpty()); // nothing played

    c->selectAll();
    QCOMPARE(c->selectedCount(), 3);
    c->onSongPressed(0);
    QVERIFY(c->selectionMode());
    QCOMPARE(c->selectedSongs().size(), 2);
    QCOMPARE(c->selectedSongs().first().name, QStringLiteral("Two"));
    c->playSelected();
    QCOMPARE(c->playingQueue().size(), 2);
    QCOMPARE(c->selectedCount(), 2); // the selection stays
    c->clearSelection();
    QVERIFY(!c->selectionMode());
    QCOMPARE(c->selectedCount(), 0);

    // A rescan makes new, unselected songs.
    c->selectAll();
    c->getAllMusics();
    QVERIFY(scanned(*c));
    QCOMPARE(c->selectedCount(), 0);
    QVERIFY(!c->selectionMode());
}

void TestMusicDeviceController::artistsOncePerName()
{
    auto c = make({m_three, m_tree});
    QVERIFY(scanned(*c));
    const auto artists = c->artists();
    QStringList got;
    for (const DeviceArtist &a : artists)
        got << a.name + ":" + a.firstSong.name;
    QCOMPARE(got, (QStringList{"A:One", "B:Two", "Singer:Tagged Title"}));
}

QTEST_GUILESS_MAIN(TestMusicDeviceController)
#include "tst_music_device_controller.moc"

void TestMusicDeviceController::standardFoldersFollowTheSettings()
{
    AppConfig &settings = currentSession().settings();
    const AppConfig before = settings;
    settings.musicDir = m_three + QStringLiteral("/");
    settings.downloadsDir = m_dir.filePath(QStringLiteral("downloads"));
    const QStringList folders = MusicDeviceController::standardFolders(currentSession());
    settings.musicDir = before.musicDir;
    settings.downloadsDir = before.downloadsDir;
    QCOMPARE(folders, (QStringList{m_three, m_dir.filePath(QStringLiteral("downloads/Music"))}));

    // Until the person chooses, these are searched (and nothing is stored).
    MusicDeviceController c(currentSession(), m_picker, folders);
    c.onLoaded();
    QVERIFY(scanned(c));
    QCOMPARE(c.folders(), folders);
    QCOMPARE(int(c.songs().size()), 3);
    QVERIFY(!currentSession().store().containsKey(kKey));
}

void TestMusicDeviceController::absentFolderIsQuietUnlistableOneIsNot()
{
    // A file where a folder should be cannot be listed: that is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("local music: folder .* cannot be listed")));
    auto file = make({m_three + QStringLiteral("/1.mp3"), m_three});
    QVERIFY(scanned(*file));
    QCOMPARE(int(file->songs().size()), 3);

    // A standard folder the person never made holds no songs, and no fault.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("local music")));
    auto quiet = make({m_dir.filePath(QStringLiteral("never-made")), m_three});
    QVERIFY(scanned(*quiet));
    QCOMPARE(int(quiet->songs().size()), 3);
}
