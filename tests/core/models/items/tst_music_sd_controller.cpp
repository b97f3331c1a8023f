// The SD-card storage against the board emulator over loopback UDP: what
// each operation asks of the board (commands and the command files
// "/deleteFiles" and "/moveFiles", to the byte), the clipboard that outlives
// folder changes, selection, and going back from a folder to the card's root.
// The controller is the session's own, as the views get it.

#include "models/building.h"
#include "models/items/music_player/controllers/music_sd_controller.h"
#include "models/items/music_player/controllers/music_storage.h"
#include "models/items/music_player/music_player.h"
#include "models/user.h"
#include "services/managers/service_file_explorer.h"
#include "services/managers/service_manager.h"
#include "classes/storage_manager.h"
#include "models/items/music_player/controllers/music_device_controller.h"
#include "support/emulated_home.h"
#include "support/mp3_fixtures.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kBuilding = 8;
constexpr int kBoard = 14;
constexpr int kZone = 51;

// MusicDeviceController needs a folder picker to be constructed. This one opens nothing, so no
// dialog can hold up the test.
class NoPicker : public FolderPicker
{
public:
    void open() override {}
};

QString text(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

// Tests follow one pattern: start the home, open a folder, note the length of the emulator's log,
// act on the controller, then look only at what the log gained since. Commands show up there as
// incoming frames and command files as stored transfers. The controller and its clipboard belong
// to the session, so they last for one test and start fresh in the next.
class TestMusicSdController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void requests_data();
    void requests();
    void backFromMusicListsTheRoot();
    void clipboardOutlivesFolders();
    void selection();
    void emptyNamesSendNothing();
    void refusedNamesSendNothing();
    void pasteQueuesLocalSongs();
    void theSessionKeepsOneController();

private:
    bool startHome();
    // Looked up again on each call rather than kept, so no member outlives the home that cleanup()
    // resets.
    std::shared_ptr<MusicPlayer> zone()
    {
        return std::dynamic_pointer_cast<MusicPlayer>(m_home->building()->findItem(kZone));
    }
    // Lists the folder and waits for the listing.
    bool open(MusicSdController &sd, const QString &folder);
    // Returns an empty Song when the open folder has no entry of that name, so a wrong name shows
    // up in the check that follows, not here.
    Song entry(const QString &name) const;
    // What reached the emulator after `from`: frames in of `type` (their
    // bodies) or, for a board path, the texts stored there.
    std::vector<Json> framesIn(std::size_t from, const QString &type);
    QStringList stored(std::size_t from, const QString &path);

    std::unique_ptr<TestSession> m_session;
    std::unique_ptr<EmulatedHome> m_home;
    // Not owned. Null until startHome() asks the storage for it, and set back to null before the
    // session goes.
    MusicSdController *m_sd = nullptr; // the session's
};

// Leaves the home unstarted: each test calls startHome() itself, which lets
// theSessionKeepsOneController() look at the storage before any controller exists.
void TestMusicSdController::init()
{
    m_session = std::make_unique<TestSession>();
    m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
}

void TestMusicSdController::cleanup()
{
    m_sd = nullptr;
    m_home.reset();
    m_session.reset();
}

// Brings up the emulator with its card, adds the matching zone to the app and links them, and only
// then asks for the controller, since making it sends the first listing request. Returns true once
// the root listing has arrived, so tests start with a filled root folder.
bool TestMusicSdController::startHome()
{
    const Json items = Json::array({Json{{"id", kZone}, {"kind", "music_player"}, {"options", Json{{"port", 1}}}}});
    // Objects are folders and numbers are files. Folder A mixes a subfolder, two MP3 files, a WAV
    // file and a text file to tell the selection rules apart; B is empty, so whatever is listed
    // there later was put there by the test. A's five entries are also more than the page size of
    // 2.
    const Json sd{{"A", Json{{"Old", Json::object()}, {"a.mp3", 10}, {"b.mp3", 20}, {"c.wav", 30}, {"notes.txt", 1}}},
                  {"B", Json::object()},
                  {"Music", Json{{"Pop", Json::object()}, {"song.mp3", 5}}}};
    if (!m_home->start(items, Json::object(), Json{{"sd", sd}, {"pageSize", 2}})) {
        qWarning().noquote() << m_home->error();
        return false;
    }
    m_home->addItem(ItemTypes::MUSIC_PLAYER, kZone, 1, std::nullopt, QStringLiteral("Living"));
    if (!m_home->link())
        return false;
    // The first call makes the controller; later calls for this zone return the same one.
    m_sd = &m_session->musicStorage().sd(zone());
    // The controller lists the root at once.
    return QTest::qWaitFor([&] { return zone()->sdListing && zone()->sdListingPath == MusicSdController::root(); },
                           15000);
}

bool TestMusicSdController::open(MusicSdController &sd, const QString &folder)
{
    // The spy is connected before the request goes out, so the completion cannot be missed.
    QSignalSpy listed(m_session->replies().serviceFileExplorer.get(), &ServiceFileExplorer::listingCompleted);
    sd.scanPath(folder);
    // Both conditions are needed. When a folder is opened again sdFolder already matches, and only
    // the spy shows that a new listing came; when another listing completes first, only sdFolder
    // shows that it was the wrong one.
    return QTest::qWaitFor([&] { return !listed.isEmpty() && zone()->sdFolder == folder; }, 15000);
}

Song TestMusicSdController::entry(const QString &name) const
{
    for (const Song &s : m_sd->entries())
        if (s.name == name)
            return s;
    return {};
}

// The log is copied once, so the size and the indexes agree even if lines are added meanwhile.
// With from set to the log's length before an action, frames of earlier steps are left out.
std::vector<Json> TestMusicSdController::framesIn(std::size_t from, const QString &type)
{
    std::vector<Json> out;
    const std::vector<Json> log = m_home->log();
    for (std::size_t i = from; i < log.size(); ++i)
        if (text(log[i], "event") == QLatin1String("frame") && text(log[i], "dir") == QLatin1String("in")
            && text(log[i], "type") == type)
            out.push_back(log[i]["body"]);
    return out;
}

// Gives the stored text itself, which lets requests() compare a command file character by
// character.
QStringList TestMusicSdController::stored(std::size_t from, const QString &path)
{
    QStringList out;
    const std::vector<Json> log = m_home->log();
    for (std::size_t i = from; i < log.size(); ++i)
        if (text(log[i], "event") == QLatin1String("transfer") && text(log[i], "action") == QLatin1String("stored")
            && text(log[i], "path") == path)
            out << text(log[i], "text");
    return out;
}

// The expected texts are compared as whole strings, so key order, spacing and trailing slashes all
// count. A type starting with a slash names a command file; any other is a frame type.
void TestMusicSdController::requests_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("type");     // a command's type, or the command file's path
    QTest::addColumn<QString>("expected"); // its body as JSON text, keys in order ("user" as %1)
    QTest::newRow("rename folder") << "rename" << "COMM_FTP_RENAME"
                                   << R"({"path":"/1:/A/","old_name":"/1:/A/Old","new_name":"/1:/A/New","r":-1,"tick":0,"user":%1})";
    QTest::newRow("new folder") << "newFolder" << "COMM_FTP_NEW_FOLDER"
                                << R"({"path":"/1:/A/Made/","r":-1,"tick":0,"user":%1})";
    QTest::newRow("delete folder") << "deleteFolder" << "COMM_FTP_DELETE_FOLDER"
                                   << R"({"path":"/1:/A/Old","dir":"/1:/A/Old","r":-1,"tick":0,"user":%1})";
    QTest::newRow("delete files") << "deleteFiles" << "/deleteFiles"
                                  << R"({"path":"/1:/A/","files":["a.mp3","c.wav"],"r":-1,"tick":0,"user":%1})";
    // The source folder is A, where the files were cut, and the destination is B, the folder open
    // at the paste.
    QTest::newRow("cut and paste") << "move" << "/moveFiles"
                                   << R"({"dest":"/1:/B/","src":"/1:/A/","path":"","files":["a.mp3","c.wav"],"r":-1,"tick":0,"user":%1})";
    QTest::newRow("list") << "scan" << "COMM_FTP_SCAN_PATH" << R"({"path":"/1:/A/Old","r":-1,"tick":0,"user":%1})";
}

void TestMusicSdController::requests()
{
    QFETCH(QString, operation);
    QFETCH(QString, type);
    QFETCH(QString, expected);
    QVERIFY(startHome());
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    // Taken after folder A is listed; otherwise the "list" row would find the request for A
    // instead of the one for Old.
    const std::size_t mark = m_home->log().size();
    // A long press on an MP3 starts the selection and a plain press then adds to it. The WAV file
    // cannot start one but can join. Leaving out b.mp3, which lies between them, shows that just
    // the chosen names are sent.
    const auto selectTwo = [&] {
        QVERIFY(m_sd->onLongPressed(entry(QStringLiteral("a.mp3"))));
        QVERIFY(m_sd->onPressed(entry(QStringLiteral("c.wav"))));
        QCOMPARE(m_sd->selectedCount(), 2);
    };
    if (operation == QLatin1String("rename")) {
        // An empty result means there is no message to show; a refused name returns a text.
        QCOMPARE(m_sd->renameFolder(entry(QStringLiteral("Old")), QStringLiteral("New")), QString());
    } else if (operation == QLatin1String("newFolder")) {
        QCOMPARE(m_sd->makeFolder(QStringLiteral("Made")), QString());
    } else if (operation == QLatin1String("deleteFolder")) {
        m_sd->deleteFolder(entry(QStringLiteral("Old")));
    } else if (operation == QLatin1String("deleteFiles")) {
        selectTwo();
        QVERIFY(m_sd->deleteSelected());
        QCOMPARE(m_sd->selectedCount(), 2); // until the next listing
    } else if (operation == QLatin1String("move")) {
        selectTwo();
        // The cut must come before the next folder opens, because a completed listing ends the
        // selection; the clipboard stays.
        m_sd->cut();
        QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
        QVERIFY(m_sd->canPaste(false));
        QVERIFY(m_sd->paste());
        // A paste uses the clipboard up, so it cannot be repeated.
        QVERIFY(!m_sd->canPaste(false));
    } else {
        // The "list" row: a press on a folder outside selection mode opens it.
        QVERIFY(m_sd->onPressed(entry(QStringLiteral("Old"))));
    }
    // The account id is known only at run time, so it takes the place of %1 in the expected text.
    const QString user = QString::number(m_session->signedInAccount()->id);
    const QString want = expected.arg(user);
    QString got;
    // A command file reaches the board as a file transfer, not as a frame of its own type, so it
    // is looked for among the stored files.
    if (type.startsWith(QLatin1Char('/'))) {
        QVERIFY(QTest::qWaitFor([&] { return !stored(mark, type).isEmpty(); }, 15000));
        got = stored(mark, type).constFirst();
    } else {
        QVERIFY(QTest::qWaitFor([&] { return !framesIn(mark, type).empty(); }, 15000));
        got = QString::fromStdString(framesIn(mark, type).front().dump());
    }
    QCOMPARE(got, want);
    // The board did it: the folder listed afterwards shows the change.
    if (operation == QLatin1String("move")) {
        QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
        // B was empty on the card, so two entries are the two files moved.
        QCOMPARE(m_sd->entries().size(), 2);
    }
}

void TestMusicSdController::backFromMusicListsTheRoot()
{
    QVERIFY(startHome());
    // The root has nothing above it to go back to.
    QVERIFY(!m_sd->backButtonEnable());
    QVERIFY(m_sd->onPressed(entry(QStringLiteral("Music"))));
    // The press gives no listing to wait on directly, so the zone's folder is watched until it
    // changes.
    QTRY_COMPARE_WITH_TIMEOUT(zone()->sdFolder, QStringLiteral("/1:/Music"), 15000);
    QVERIFY(m_sd->backButtonEnable());
    // Folders first, then files in the board's order.
    QStringList names;
    for (const Song &s : m_sd->entries())
        names << s.name;
    QCOMPARE(names, (QStringList{"Pop", "song.mp3"}));
    const std::size_t mark = m_home->log().size();
    m_sd->returnBackPressed();
    QTRY_COMPARE_WITH_TIMEOUT(zone()->sdFolder, QStringLiteral("/1:"), 15000);
    // The root is asked for as "/1:", without a trailing slash.
    QCOMPARE(text(framesIn(mark, QStringLiteral("COMM_FTP_SCAN_PATH")).at(0), "path"), QStringLiteral("/1:"));
    QVERIFY(!m_sd->backButtonEnable());
    // The three folders of the card: A, B and Music.
    QCOMPARE(m_sd->entries().size(), 3);
}

void TestMusicSdController::clipboardOutlivesFolders()
{
    QVERIFY(startHome());
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    QVERIFY(!m_sd->canPaste(false));
    // The argument says whether songs of this computer are selected; with the clipboard empty it
    // decides alone.
    QVERIFY(m_sd->canPaste(true)); // songs of this computer alone show it
    QVERIFY(m_sd->onLongPressed(entry(QStringLiteral("b.mp3"))));
    // During a selection the buttons swap: cut and delete appear, new folder and select all go
    // away.
    QVERIFY(m_sd->canCut() && m_sd->canDelete() && !m_sd->canMakeFolder() && !m_sd->canSelectAll());
    m_sd->cut();
    QVERIFY(!m_sd->selectionMode());
    // The source is kept with a trailing slash and the files as bare names, the form the move file
    // is written in.
    QCOMPARE(m_sd->clipboard().src, QStringLiteral("/1:/A/"));
    QCOMPARE(m_sd->clipboard().files, QStringList{"b.mp3"});
    QVERIFY(!m_sd->paste());

    // A paste in the folder the names came from moves nothing and writes nothing.
    const std::size_t mark = m_home->log().size();
    // The refused paste still emptied the clipboard, which is why b.mp3 has to be cut again below.
    QVERIFY(m_sd->clipboard().files.isEmpty());
    // Gives a wrongly written file time to arrive before its absence is checked.
    QTest::qWait(300);
    QVERIFY(stored(mark, QStringLiteral("/moveFiles")).isEmpty());

    // Cut again, walk two folders, paste in the last one.
    QVERIFY(m_sd->onLongPressed(entry(QStringLiteral("b.mp3"))));
    m_sd->cut();
    QVERIFY(open(*m_sd, QStringLiteral("/1:/Music")));
    QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
    // Two completed listings have passed since the cut and the name is still held.
    QCOMPARE(m_sd->clipboard().files, QStringList{"b.mp3"});
    QVERIFY(m_sd->canPaste(false));
    // The target is the open folder with a slash added.
    QCOMPARE(m_sd->pasteTarget(), QStringLiteral("/1:/B/"));
    QVERIFY(m_sd->paste());
    QVERIFY(m_sd->clipboard().files.isEmpty());
    QVERIFY(m_sd->clipboard().src.isEmpty());
    // The earlier mark still serves, since nothing had been written to the file up to this paste.
    QVERIFY(QTest::qWaitFor([&] { return !stored(mark, QStringLiteral("/moveFiles")).isEmpty(); }, 15000));
    QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
    // If the file had not arrived, entry() would return an empty Song and the paths would differ.
    QCOMPARE(entry(QStringLiteral("b.mp3")).path, QStringLiteral("/1:/B/b.mp3"));
}

void TestMusicSdController::selection()
{
    QVERIFY(startHome());
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    // A long press on a WAV file or a text file does nothing; select all takes
    // the songs, never folders or other files.
    QVERIFY(!m_sd->onLongPressed(entry(QStringLiteral("c.wav"))));
    QVERIFY(!m_sd->selectionMode());
    QVERIFY(m_sd->canSelectAll());
    m_sd->selectAll();
    QVERIFY(m_sd->selectionMode());
    QStringList names;
    // c.wav is among them although it could not start the selection by a long press; Old and
    // notes.txt are left out.
    for (const Song &s : m_sd->selectedSongs())
        names << s.name;
    QCOMPARE(names, (QStringList{"a.mp3", "b.mp3", "c.wav"}));
    // In selection mode a folder does not open; unselecting the last one ends it.
    const std::size_t mark = m_home->log().size();
    QVERIFY(!m_sd->onPressed(entry(QStringLiteral("Old"))));
    // Each press on a selected song takes it out again, so after the third nothing is left and the
    // mode ends by itself.
    for (const QString &n : names)
        QVERIFY(m_sd->onPressed(entry(n)));
    QVERIFY(!m_sd->selectionMode());
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_SCAN_PATH")).empty());
    // A completed listing ends selection.
    m_sd->selectAll();
    // Opening the folder that is already open lists it anew, and that is enough to end the
    // selection.
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    QVERIFY(!m_sd->selectionMode());
    QCOMPARE(m_sd->selectedCount(), 0);
    // Outside selection a song plays on the zone.
    const std::size_t played = m_home->log().size();
    QVERIFY(m_sd->onPressed(entry(QStringLiteral("b.mp3"))));
    QVERIFY(QTest::qWaitFor([&] { return !framesIn(played, QStringLiteral("COMM_AUDIO_PLAY")).empty(); }, 15000));
    QCOMPARE(text(framesIn(played, QStringLiteral("COMM_AUDIO_PLAY")).at(0), "path"), QStringLiteral("/1:/A/b.mp3"));
}

void TestMusicSdController::emptyNamesSendNothing()
{
    QVERIFY(startHome());
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    const std::size_t mark = m_home->log().size();
    // An empty name is no error: the result is an empty text, the same as for an accepted name, so
    // only the log can show that nothing was sent.
    QCOMPARE(m_sd->makeFolder(QString()), QString());
    QCOMPARE(m_sd->renameFolder(entry(QStringLiteral("Old")), QString()), QString());
    QTest::qWait(300);
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_NEW_FOLDER")).empty());
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_RENAME")).empty());
}

void TestMusicSdController::refusedNamesSendNothing()
{
    QVERIFY(startHome());
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    const std::size_t mark = m_home->log().size();
    // Each refused name returns a message. The first two try to leave the folder with "..", the
    // third is 65 characters long.
    QVERIFY(!m_sd->makeFolder(QStringLiteral("../x")).isEmpty());
    QVERIFY(!m_sd->renameFolder(entry(QStringLiteral("Old")), QStringLiteral("x/../../y")).isEmpty());
    QVERIFY(!m_sd->renameFolder(entry(QStringLiteral("Old")), QString(65, QLatin1Char('n'))).isEmpty());
    // The absence of a frame proves something only after it has had time to arrive.
    QTest::qWait(300);
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_NEW_FOLDER")).empty());
    QVERIFY(framesIn(mark, QStringLiteral("COMM_FTP_RENAME")).empty());
}

void TestMusicSdController::pasteQueuesLocalSongs()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"one.mp3", "two.mp3", "three.mp3"})
        QVERIFY(writeMp3(dir.filePath(QString::fromLatin1(name))));
    QVERIFY(startHome());
    // No remembered folders may add to the search: the count of three below holds only if the
    // temporary folder alone is searched.
    m_session->store().remove(QStringLiteral("deviceFolders"));
    // Declared before device, so it is destroyed after it.
    NoPicker picker;
    MusicDeviceController device(*m_session, picker, {dir.path()});
    device.setPlayer(zone());
    device.onLoaded();
    QTRY_VERIFY_WITH_TIMEOUT(!device.scanning(), 15000);
    QCOMPARE(int(device.songs().size()), 3);
    // Neither side has anything to paste yet: the clipboard is empty and no local song is
    // selected.
    QVERIFY(m_sd->canPaste(device.selectedCount() > 0) == false);
    // Two of the three, in the order of the list.
    QStringList chosen;
    // The order in which the search lists the files is not assumed; songs are picked by name and
    // chosen records the order found, which the queue and the transfers must follow.
    for (int i = 0; i < 3; ++i)
        if (device.songs()[std::size_t(i)].song.name != QLatin1String("two.mp3")) {
            device.setSelected(i, true);
            chosen << device.songs()[std::size_t(i)].song.name;
        }
    QVERIFY(m_sd->canPaste(device.selectedCount() > 0));
    QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
    // With the device controller passed in, the paste turns its selected songs into uploads to the
    // open folder and clears that selection.
    QVERIFY(m_sd->paste(&device));
    QCOMPARE(device.selectedCount(), 0);
    QVERIFY(!device.selectionMode());
    // Checked before control returns to the event loop, while both songs are still queued.
    QCOMPARE(int(device.uploadQueue().size()), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(device.uploadQueue()[std::size_t(i)].path, QStringLiteral("/1:/B/"));
        QCOMPARE(device.uploadQueue()[std::size_t(i)].song.name, chosen[i]);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!device.uploading(), 30000);
    QStringList arrived;
    for (const Json &line : m_home->log())
        if (text(line, "event") == QLatin1String("transfer") && text(line, "action") == QLatin1String("stored"))
            arrived << text(line, "path");
    // Just the last two stored files count; anything transferred earlier in the test is ignored.
    // They must have arrived in the order of the queue.
    QCOMPARE(arrived.mid(arrived.size() - 2),
             (QStringList{QStringLiteral("/1:/B/") + chosen[0], QStringLiteral("/1:/B/") + chosen[1]}));
    QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
    QCOMPARE(m_sd->entries().size(), 2);
}

void TestMusicSdController::theSessionKeepsOneController()
{
    MusicStorage &storage = m_session->musicStorage();
    // Looking does not create: madeSd() gives null until sd() has been called, which startHome()
    // does.
    QVERIFY(!storage.madeSd());
    QVERIFY(startHome());
    QCOMPARE(storage.madeSd(), m_sd);
    QVERIFY(open(*m_sd, QStringLiteral("/1:/A")));
    QVERIFY(m_sd->onLongPressed(entry(QStringLiteral("a.mp3"))));
    // Asked again, the same controller, its selection kept.
    QCOMPARE(&storage.sd(zone()), m_sd);
    QCOMPARE(m_sd->selectedCount(), 1);
    // The card's views never start a search of this computer's music.
    QVERIFY(!storage.madeDevice());
    // Listings reach it: the next one ends the selection.
    QVERIFY(open(*m_sd, QStringLiteral("/1:/B")));
    // The listing went through the session's replies and still reached the controller, since it
    // ended the selection made above.
    QVERIFY(!m_sd->selectionMode());
}

// The test needs an event loop for the network traffic but no GUI, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestMusicSdController)
#include "tst_music_sd_controller.moc"
