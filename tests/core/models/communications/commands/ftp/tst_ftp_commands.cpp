/*
 * Pins the exact JSON text of the FTP commands and what their readers accept. One table builds
 * commands, serialises them for user 7 and compares body, command type and encryption flag. The
 * other sends JSON text through a named reader in kReaders and compares the object read, turned
 * back into text, with an empty result standing for a refused read. Since text is compared and not
 * parsed values, key order and number form are part of what is fixed.
 */
#include "models/communications/commands/ftp/ftp_commands.h"

#include <QTest>

#include <functional>
#include <map>

namespace {
QByteArray dumpOf(const Json &j) { return QByteArray::fromStdString(json::dump(j)); }

// Adds one row for bodies(). The command is serialised here, while the table is being filled, so
// bodies() only compares finished values. The order of the << operands has to match the
// addColumn() calls in bodies_data(): body, expected, type, expectedType, encrypted.
void row(const char *name, const Command &c, CommandTypes type, const char *expected)
{
    QTest::newRow(name) << dumpOf(c.toJsonFor(7)) << QByteArray(expected) << int(c.commandType())
                        << int(type) << c.encrypted();
}

// The body of a scan command carries only path, r, tick and user, so a round trip through
// toJsonFor() would hide append, done and the list. This lists them by hand and adds
// completesListing(), which lets the rows check how a page's done value is judged.
Json scanSummary(const COMM_FTP_SCAN_PATH &c)
{
    Json s = Json::object();
    s["path"] = c.path.toStdString();
    s["append"] = c.append;
    s["done"] = c.done;
    s["r"] = c.r;
    s["tick"] = c.tick;
    s["completes"] = c.completesListing();
    Json list = Json::array();
    for (const SongListingEntry &e : c.list)
        list.push_back(e.toJson());
    s["list"] = list;
    return s;
}

// Each reader turned back into text: its own body where that carries every
// field read, a summary where it does not.
const std::map<QByteArray, std::function<Json(const Json &)>> kReaders = {
    {"start", [](const Json &j) { return COMM_FTP_START::fromJson(j).toJsonFor(7); }},
    {"done", [](const Json &j) { return COMM_FTP_DONE::fromJson(j).toJsonFor(7); }},
    {"failed", [](const Json &j) { return COMM_FTP_FAILED::fromJson(j).toJsonFor(7); }},
    {"scan", [](const Json &j) { return scanSummary(COMM_FTP_SCAN_PATH::fromJson(j)); }},
    {"newFolder", [](const Json &j) { return COMM_FTP_NEW_FOLDER::fromJson(j).toJsonFor(7); }},
    {"rename", [](const Json &j) { return COMM_FTP_RENAME::fromJson(j).toJsonFor(7); }},
    {"deleteFolder", [](const Json &j) { return COMM_FTP_DELETE_FOLDER::fromJson(j).toJsonFor(7); }},
};

// The text of a listing entry in which no field was given: numbers 0, texts empty, flags false.
// Entries are written back with all thirteen keys, however few the input had.
const char *kEmptyEntry = R"({"id":0,"name":"","enName":"","artist":"","artist_id":0,)"
                          R"("selected":false,"size":0,"folder":false,"path":"","isPlaying":false,)"
                          R"("index":0,"uploadPercent":0,"progress":0})";
} // namespace

class TestFtpCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodies_data();
    void bodies();
    void readers_data();
    void readers();
    void commandFiles();
};

void TestFtpCommands::bodies_data()
{
    // The column types must match what row() streams in, which is why the command types are passed
    // as int and the texts as QByteArray.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<bool>("encrypted");

    using C = CommandTypes;
    // A write of 100 bytes sends size 101 (the data plus one).
    row("start write", COMM_FTP_START(5, "/0:/rawRemote", 1, 100 + 1, true, true), C::COMM_FTP_START,
        R"({"buff":0,"size":101,"tag":0,"rw":1,"key":5,"replace":true,"path":"/0:/rawRemote",)"
        R"("crc":true,"r":-1,"tick":0,"user":7})");
    // The last two arguments are left out here, and the body shows their defaults: replace is
    // false and crc is true.
    row("start read", COMM_FTP_START(6, "/0:/bt_config.txt", 0, 0), C::COMM_FTP_START,
        R"({"buff":0,"size":0,"tag":0,"rw":0,"key":6,"replace":false,"path":"/0:/bt_config.txt",)"
        R"("crc":true,"r":-1,"tick":0,"user":7})");
    // The completion the client sends after a read: key 0 and the board's tag.
    row("done after read", COMM_FTP_DONE(0, 33), C::COMM_FTP_DONE,
        R"({"tag":33,"key":0,"r":0,"tick":0,"user":7})");
    // Set field by field. The r that nobody sets stays -1, unlike in the completion above, which
    // reports 0.
    COMM_FTP_CANCEL cancel;
    cancel.tag = 33;
    cancel.key = 5;
    row("cancel", cancel, C::COMM_FTP_CANCEL, R"({"tag":33,"key":5,"r":-1,"tick":0,"user":7})");
    // The result comes first in this constructor: 2 lands in r, 33 in tag and 5 in key. Three
    // different numbers are used so that swapped arguments would show.
    row("failed", COMM_FTP_FAILED(2, 33, 5), C::COMM_FTP_FAILED,
        R"({"tag":33,"key":5,"r":2,"tick":0,"user":7})");
    row("scan path", COMM_FTP_SCAN_PATH("/1:/Music"), C::COMM_FTP_SCAN_PATH,
        R"({"path":"/1:/Music","r":-1,"tick":0,"user":7})");
    // Deleting scene 7 goes as a command.
    row("delete scene", COMM_FTP_DELETE_FILES({"7"}, "/0:/Scenes/"), C::COMM_FTP_DELETE_FILES,
        R"({"path":"/0:/Scenes/","files":["7"],"r":-1,"tick":0,"user":7})");
    // The names stay relative to path and keep their list order; path goes out as given, with its
    // trailing slash.
    row("delete sd files", COMM_FTP_DELETE_FILES({"a.mp3", "b.wav"}, "/1:/Music/"),
        C::COMM_FTP_DELETE_FILES,
        R"({"path":"/1:/Music/","files":["a.mp3","b.wav"],"r":-1,"tick":0,"user":7})");
    row("new folder", COMM_FTP_NEW_FOLDER("/1:/Music/Pop/"), C::COMM_FTP_NEW_FOLDER,
        R"({"path":"/1:/Music/Pop/","r":-1,"tick":0,"user":7})");
    // Renaming a.mp3 to b.mp3 in /1:/Music: the names are full paths.
    row("rename", COMM_FTP_RENAME::inFolder("/1:/Music", "a.mp3", "b.mp3"), C::COMM_FTP_RENAME,
        R"({"path":"/1:/Music/","old_name":"/1:/Music/a.mp3","new_name":"/1:/Music/b.mp3",)"
        R"("r":-1,"tick":0,"user":7})");
    // path and dir are separate keys even when they hold the same folder, and the reader below
    // refuses a dir that is not text.
    row("delete folder", COMM_FTP_DELETE_FOLDER("/1:/Old", "/1:/Old"), C::COMM_FTP_DELETE_FOLDER,
        R"({"path":"/1:/Old","dir":"/1:/Old","r":-1,"tick":0,"user":7})");
    // A command with nothing filled in still sends all its keys, with empty texts and an empty
    // list.
    row("move files empty", COMM_FTP_MOVE_FILES(), C::COMM_FTP_MOVE_FILES,
        R"({"dest":"","src":"","path":"","files":[],"r":-1,"tick":0,"user":7})");
    COMM_FTP_MOVE_FILES move;
    move.src = "/1:/A/";
    move.files = QStringList{"x.mp3", "y.mp3"};
    move.dest = "/1:/B/";
    // Only src, dest and files are set, so path stays empty; it is not derived from the other two.
    row("move files", move, C::COMM_FTP_MOVE_FILES,
        R"({"dest":"/1:/B/","src":"/1:/A/","path":"","files":["x.mp3","y.mp3"],"r":-1,"tick":0,)"
        R"("user":7})");
}

void TestFtpCommands::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QFETCH(int, type);
    QFETCH(int, expectedType);
    QFETCH(bool, encrypted);
    // A failed QCOMPARE leaves the function, so a wrong body hides a wrong type in the same row
    // until the body is right.
    QCOMPARE(body, expected);
    QCOMPARE(type, expectedType);
    // There is no expected column for this flag, because all the commands in the table have to be
    // encrypted.
    QVERIFY(encrypted);
}

// Expected texts end in user 7 although the inputs have no user: it comes from toJsonFor(7) when
// the object read is written out again. The scan rows go through scanSummary() and so have none.
void TestFtpCommands::readers_data()
{
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected"); // empty: the read fails

    QTest::newRow("start answer")
        << QByteArray("start")
        << QByteArray(R"({"buff":8,"size":2048,"tag":12,"rw":0,"key":6,"replace":false,)"
                      R"("path":"/0:/bt_config.txt","crc":true,"r":0,"tick":9})")
        << QByteArray(R"({"buff":8,"size":2048,"tag":12,"rw":0,"key":6,"replace":false,)"
                      R"("path":"/0:/bt_config.txt","crc":true,"r":0,"tick":9,"user":7})");
    // r and tick are optional and fall back to -1 and 0. A missing r is therefore not mistaken for
    // the 0 that a completion carries.
    QTest::newRow("start without r and tick")
        << QByteArray("start")
        << QByteArray(R"({"buff":8,"size":0,"tag":12,"rw":1,"key":6,"replace":true,"path":"/p","crc":true})")
        << QByteArray(R"({"buff":8,"size":0,"tag":12,"rw":1,"key":6,"replace":true,"path":"/p",)"
                      R"("crc":true,"r":-1,"tick":0,"user":7})");
    // tag is required, in contrast to r and tick: without it the whole read fails and no default
    // is put in.
    QTest::newRow("start without tag")
        << QByteArray("start")
        << QByteArray(R"({"buff":8,"size":0,"rw":1,"key":6,"replace":true,"path":"/p","crc":true})")
        << QByteArray();
    // Types are strict. The text "6" is not converted to the number 6.
    QTest::newRow("start key as text")
        << QByteArray("start")
        << QByteArray(R"({"buff":8,"size":0,"tag":1,"rw":1,"key":"6","replace":true,"path":"/p","crc":true})")
        << QByteArray();
    // The same strictness holds for flags: 1 does not pass as true.
    QTest::newRow("start replace as number")
        << QByteArray("start")
        << QByteArray(R"({"buff":8,"size":0,"tag":1,"rw":1,"key":6,"replace":1,"path":"/p","crc":true})")
        << QByteArray();
    QTest::newRow("done") << QByteArray("done") << QByteArray(R"({"tag":12,"key":5,"r":0})")
                          << QByteArray(R"({"tag":12,"key":5,"r":0,"tick":0,"user":7})");
    QTest::newRow("done without key") << QByteArray("done") << QByteArray(R"({"tag":12,"r":0})")
                                      << QByteArray();
    QTest::newRow("done tag as text") << QByteArray("done")
                                      << QByteArray(R"({"tag":"12","key":5})") << QByteArray();
    // Even here, where the command reports a failure, a missing r becomes -1 and the read
    // succeeds.
    QTest::newRow("failed") << QByteArray("failed") << QByteArray(R"({"tag":1,"key":2})")
                            << QByteArray(R"({"tag":1,"key":2,"r":-1,"tick":0,"user":7})");
    QTest::newRow("failed without tag") << QByteArray("failed") << QByteArray(R"({"key":2,"r":3})")
                                        << QByteArray();
    QTest::newRow("new folder") << QByteArray("newFolder") << QByteArray(R"({"path":"/1:/N/","r":0})")
                                << QByteArray(R"({"path":"/1:/N/","r":0,"tick":0,"user":7})");
    QTest::newRow("new folder without path") << QByteArray("newFolder") << QByteArray(R"({"r":0})")
                                             << QByteArray();
    QTest::newRow("rename")
        << QByteArray("rename")
        << QByteArray(R"({"path":"/1:/M/","old_name":"/1:/M/a","new_name":"/1:/M/b","r":0})")
        << QByteArray(R"({"path":"/1:/M/","old_name":"/1:/M/a","new_name":"/1:/M/b","r":0,"tick":0,"user":7})");
    QTest::newRow("rename without new name")
        << QByteArray("rename") << QByteArray(R"({"path":"/1:/M/","old_name":"/1:/M/a"})")
        << QByteArray();
    QTest::newRow("delete folder")
        << QByteArray("deleteFolder") << QByteArray(R"({"path":"/1:/O","dir":"/1:/O"})")
        << QByteArray(R"({"path":"/1:/O","dir":"/1:/O","r":-1,"tick":0,"user":7})");
    QTest::newRow("delete folder dir as number")
        << QByteArray("deleteFolder") << QByteArray(R"({"path":"/1:/O","dir":3})") << QByteArray();

    // A page without "done" counts as done -1 and completes the listing.
    QTest::newRow("scan page without done or list")
        << QByteArray("scan") << QByteArray("{}")
        << QByteArray(R"({"path":"","append":0,"done":-1,"r":-1,"tick":0,"completes":true,"list":[]})");
    // A null list reads as an empty one. With done 1 the listing is complete, as it is with -1;
    // the next row shows that 0 leaves it open.
    QTest::newRow("scan page done 1")
        << QByteArray("scan") << QByteArray(R"({"path":"/1:","done":1,"list":null,"r":0})")
        << QByteArray(R"({"path":"/1:","append":0,"done":1,"r":0,"tick":0,"completes":true,"list":[]})");
    // Three list elements go in and two entries come out: one with default values and a.mp3. The
    // empty object and the null therefore do not both become entries.
    QTest::newRow("scan page continuing")
        << QByteArray("scan")
        << QByteArray(R"({"path":"/1:/Music","append":1,"done":0,"list":[{},null,)"
                      R"({"id":3,"name":"a.mp3","folder":false,"size":1234,"path":"/1:/Music/a.mp3"}]})")
        << (QByteArray(R"({"path":"/1:/Music","append":1,"done":0,"r":-1,"tick":0,"completes":false,"list":[)")
            + kEmptyEntry
            + R"(,{"id":3,"name":"a.mp3","enName":"","artist":"","artist_id":0,"selected":false,)"
              R"("size":1234,"folder":false,"path":"/1:/Music/a.mp3","isPlaying":false,"index":0,)"
              R"("uploadPercent":0,"progress":0}]})");
    // Null and a missing list are accepted as empty, but an object in that place fails the read.
    QTest::newRow("scan list not a list")
        << QByteArray("scan") << QByteArray(R"({"list":{"id":1}})") << QByteArray();
    // One bad field in one entry fails the whole page; the entry is not skipped and its size is
    // not set to 0.
    QTest::newRow("scan entry size as text")
        << QByteArray("scan") << QByteArray(R"({"list":[{"size":"12"}]})") << QByteArray();
    QTest::newRow("scan entry folder as number")
        << QByteArray("scan") << QByteArray(R"({"list":[{"folder":1}]})") << QByteArray();
    QTest::newRow("scan done as text")
        << QByteArray("scan") << QByteArray(R"({"done":"1"})") << QByteArray();
}

void TestFtpCommands::readers()
{
    QFETCH(QByteArray, reader);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const auto body = json::parse(input.toStdString());
    // Input that does not parse fails the test here. Otherwise a typo in a row could pass for the
    // refused read that the row expects.
    QVERIFY(body);
    QByteArray actual;
    try {
        // at() throws std::out_of_range for a reader name that kReaders lacks. The handler below
        // does not catch that, so a misspelt name cannot pass as a failed read.
        actual = dumpOf(kReaders.at(reader)(*body));
    } catch (const JsonReadError &) {
        // Empty is free to mean failure, since a successful read dumps an object and gives at
        // least two braces.
        actual.clear();
    }
    QCOMPARE(actual, expected);
}

// Both paths come from static functions, so no command object is needed to ask for them.
void TestFtpCommands::commandFiles()
{
    QCOMPARE(COMM_FTP_DELETE_FILES::commandFilePath(), QString("/deleteFiles"));
    QCOMPARE(COMM_FTP_MOVE_FILES::commandFilePath(), QString("/moveFiles"));
}

QTEST_GUILESS_MAIN(TestFtpCommands)
#include "tst_ftp_commands.moc"
