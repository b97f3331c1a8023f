/*
 * Tests the JSON bodies of the audio commands in both directions, and the choices made while such
 * a command is prepared. Outgoing commands are dumped for user 7 and compared byte for byte,
 * together with their command type and encryption flag. Incoming bodies pass through a table of
 * named readers, whose results are turned back into text, with empty text standing for a refused
 * body. The remaining tests cover cutting a long song list around the chosen song, the step of the
 * play mode button, and the size of a local file that is to be streamed.
 */
#include "models/communications/commands/audio/audio_commands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

namespace {
// The dump keeps the order of the keys, so a body with the right values in another order fails the
// comparison.
QByteArray dumpOf(const Json &j) { return QByteArray::fromStdString(json::dump(j)); }

// Adds one row to the table of bodies(). The command is dumped at once, so the caller may change
// or drop it afterwards. The values must follow the order of the columns declared in bodies_data.
// The expected text may point into a temporary byte array of the caller, which is why it is copied
// here.
void row(const char *name, const Command &c, CommandTypes type, const char *expected)
{
    QTest::newRow(name) << dumpOf(c.toJsonFor(7)) << QByteArray(expected) << int(c.commandType())
                        << int(type) << c.encrypted();
}

// The tail every play body ends with when only the song fields were set.
QByteArray playBody(const char *songPart, const char *tail)
{
    return QByteArray(songPart) + tail;
}

// Starts from an explicit array so that an empty list is dumped as [] and not as null.
Json intList(const QList<int> &values)
{
    Json j = Json::array();
    for (int v : values)
        j.push_back(v);
    return j;
}

// Makes the fields of a read info body visible as JSON. toJsonFor cannot serve here, because the
// request it writes has nothing but port, r, tick and user, so whatever was read from the board
// would go unchecked.
Json infoSummary(const COMM_AUDIO_GET_INFO &c)
{
    Json s = Json::object();
    s["port"] = c.port;
    s["source"] = c.source;
    s["position"] = c.position;
    s["path"] = c.path.toStdString();
    s["name"] = c.name.toStdString();
    s["cover"] = c.cover.toStdString();
    s["id"] = c.id;
    s["onlineSongId"] = c.onlineSongId;
    s["playState"] = c.playState;
    s["playMode"] = c.playMode;
    s["shuffle"] = c.shuffle;
    // An absent volume stays distinguishable from one with default levels: it is shown as null.
    s["volume"] = c.volume ? c.volume->toJson() : Json(nullptr);
    s["hasBT"] = c.hasBT;
    s["ssp"] = c.ssp;
    s["syncedPlayers"] = intList(c.syncedPlayers);
    s["syncSupportItems"] = intList(c.syncSupportItems);
    s["syncedItem"] = c.syncedItem;
    s["sync"] = c.sync;
    s["r"] = c.r;
    s["tick"] = c.tick;
    // playing and mode are not keys of the body but are worked out from it, so the rows check
    // these two methods as well. A mode that cannot be determined is shown as -1.
    s["playing"] = c.isPlaying();
    s["mode"] = c.mode() ? int(*c.mode()) : -1;
    return s;
}

// Each entry reads a body and gives back something that can be dumped. Four of them write the
// command again for user 7, so those rows check reading and writing in one go; info goes through
// infoSummary.
const std::map<QByteArray, std::function<Json(const Json &)>> kReaders = {
    {"play", [](const Json &j) { return COMM_AUDIO_PLAY::fromJson(j).toJsonFor(7); }},
    {"info", [](const Json &j) { return infoSummary(COMM_AUDIO_GET_INFO::fromJson(j)); }},
    {"progress", [](const Json &j) { return COMM_AUDIO_PROGRESS::fromJson(j).toJsonFor(7); }},
    {"next", [](const Json &j) { return COMM_AUDIO_NEXT::fromJson(j).toJsonFor(7); }},
    {"playMode", [](const Json &j) { return COMM_AUDIO_PLAY_MODE::fromJson(j).toJsonFor(7); }},
};

// The opening part of a play body with no song set; it includes the opening brace, and kPlayTail
// closes it. The keys between the two are spelled out in each row.
const char *kNoSong = R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[],)";
const char *kPlayTail = R"("r":-1,"tick":0,"user":7})";
} // namespace

// Apart from localStreamSize, each test has a _data slot that fills its table, and Qt Test runs
// the test once per row of it.
class TestAudioCommands : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bodies_data();
    void bodies();
    void readers_data();
    void readers();
    void listWindow_data();
    void listWindow();
    void playModeButton_data();
    void playModeButton();
    void localStreamSize();
};

void TestAudioCommands::bodies_data()
{
    // These five columns are filled by row(), not directly in this method, so a change here needs
    // the same change there.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<bool>("encrypted");
    using C = CommandTypes;
    using F = AudioSongFile::Type;

    // Even an empty play command writes its full set of keys, with source 1 as the one default
    // that is not zero or empty. Port 2 is the constructor's argument.
    row("play empty", COMM_AUDIO_PLAY(2), C::COMM_AUDIO_PLAY,
        playBody(kNoSong, R"("port":2,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,)"
                          R"("size":0,"path":"","cover":"","name":"","source":1,"dir":"","buff":0,)"
                          R"("tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,)"
                          R"("bitPerSample":0,"udpPort":0,"serverFolder":"",)")
            + kPlayTail);

    // List, length, index and play mode are set by the caller and must survive initWithSongFile,
    // which fills in what belongs to the song.
    COMM_AUDIO_PLAY sd(1);
    sd.listArray = {11, 12, 13};
    sd.length = 3;
    sd.index = 1;
    sd.playMode = 2;
    AudioSongFile sdSong;
    sdSong.type = F::mp3_sd;
    // The file name is not sent for a card song: "name" stays empty in the expected body. "dir" is
    // the path up to and including the last slash, so "/1:/Music/a.mp3" gives "/1:/Music/".
    sdSong.name = "a.mp3";
    sdSong.path = "/1:/Music/a.mp3";
    sdSong.size = 5000;
    sd.initWithSongFile(sdSong);
    row("play sd song", sd, C::COMM_AUDIO_PLAY,
        QByteArray(R"({"id":0,"onlineSongId":0,"listId":0,"listType":0,"listArray":[11,12,13],)"
                   R"("port":1,"key":0,"length":3,"shuffle":0,"playMode":2,"index":1,"size":5000,)"
                   R"("path":"/1:/Music/a.mp3","cover":"","name":"","source":1,"dir":"/1:/Music/",)"
                   R"("buff":0,"tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,)"
                   R"("bitPerSample":0,"udpPort":0,"serverFolder":"",)")
            + kPlayTail);

    // A catalogue song also runs its list through the window cut. Three ids are few enough to stay
    // complete, and "length" remains 0 because the caller did not set it.
    COMM_AUDIO_PLAY online(1);
    online.listArray = {5, 6, 7};
    online.shuffle = 1;
    AudioSongFile onlineSong;
    onlineSong.type = F::mp3_server;
    // The song's id is sent twice, as "id" and as "onlineSongId". In the same way imageSize 300
    // arrives under another name, "tagSize", and the album type as the number 3.
    onlineSong.id = 6;
    onlineSong.name = "Song";
    onlineSong.path = "https://music.example/6.mp3";
    onlineSong.cover = "https://music.example/6.jpg";
    onlineSong.size = 9000;
    onlineSong.imageSize = 300;
    onlineSong.listId = 4;
    onlineSong.listType = SongListType::album;
    online.initWithSongFile(onlineSong);
    row("play catalogue song", online, C::COMM_AUDIO_PLAY,
        QByteArray(R"({"id":6,"onlineSongId":6,"listId":4,"listType":3,"listArray":[5,6,7],)"
                   R"("port":1,"key":0,"length":0,"shuffle":1,"playMode":0,"index":0,"size":9000,)"
                   R"("path":"https://music.example/6.mp3","cover":"https://music.example/6.jpg",)"
                   R"("name":"Song","source":5,"dir":"","buff":0,"tag":0,"fileSize":0,"tagSize":300,)"
                   R"("channels":0,"sampleRate":0,"bitPerSample":0,"udpPort":0,"serverFolder":"",)")
            + kPlayTail);

    // A live stream has no path or size to send. What the board gets is the sample format and the
    // UDP port, with source 6.
    COMM_AUDIO_PLAY stream(3);
    AudioSongFile streamSong;
    streamSong.type = F::wav_stream;
    streamSong.sampleRate = 44100;
    streamSong.bitPerSample = 16;
    streamSong.channels = 2;
    streamSong.udpPort = 5005;
    stream.initWithSongFile(streamSong);
    row("play live wav stream", stream, C::COMM_AUDIO_PLAY,
        playBody(kNoSong, R"("port":3,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,)"
                          R"("size":0,"path":"","cover":"","name":"","source":6,"dir":"","buff":0,)"
                          R"("tag":0,"fileSize":0,"tagSize":0,"channels":2,"sampleRate":44100,)"
                          R"("bitPerSample":16,"udpPort":5005,"serverFolder":"",)")
            + kPlayTail);

    // For this type the folder on the server takes the place of the path, and the source is 7.
    COMM_AUDIO_PLAY wavOnline(1);
    AudioSongFile wavOnlineSong;
    wavOnlineSong.type = F::wav_online;
    wavOnlineSong.serverFolder = "folder-1";
    wavOnline.initWithSongFile(wavOnlineSong);
    row("play online wav", wavOnline, C::COMM_AUDIO_PLAY,
        playBody(kNoSong, R"("port":1,"key":0,"length":0,"shuffle":0,"playMode":0,"index":0,)"
                          R"("size":0,"path":"","cover":"","name":"","source":7,"dir":"","buff":0,)"
                          R"("tag":0,"fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,)"
                          R"("bitPerSample":0,"udpPort":0,"serverFolder":"folder-1",)")
            + kPlayTail);

    row("pause", COMM_AUDIO_PAUSE(2), C::COMM_AUDIO_PAUSE, R"({"port":2,"r":-1,"tick":0,"user":7})");
    // The body of resume carries an "id" of 0, which pause does not have.
    row("resume", COMM_AUDIO_RESUME(2), C::COMM_AUDIO_RESUME,
        R"({"id":0,"port":2,"r":-1,"tick":0,"user":7})");
    // The position comes first in the constructor and the port second, the same order as in the
    // body.
    row("seek", COMM_AUDIO_SEEK(500, 2), C::COMM_AUDIO_SEEK,
        R"({"position":500,"port":2,"r":-1,"tick":0,"user":7})");
    // The arguments are id, port and source. The position is not given and goes out as 1, not 0.
    row("progress", COMM_AUDIO_PROGRESS(44, 2, 5), C::COMM_AUDIO_PROGRESS,
        R"({"source":5,"position":1,"path":"","id":44,"port":2,"r":-1,"tick":0,"user":7})");
    // Only master and input are changed, so the row also pins the defaults: 8 for treble and bass,
    // 100 for the four channels. The levels lie directly in the body and not in a "volume" map as
    // in the info that is read.
    VolumeLevels volume;
    volume.master = 40;
    volume.input = 1;
    row("set options", COMM_AUDIO_SET_OPTIONS(2, volume), C::COMM_AUDIO_SET_OPTIONS,
        R"({"treble":8,"bass":8,"input":1,"master":40,"ch1":100,"ch2":100,"ch3":100,"ch4":100,)"
        R"("port":2,"r":-1,"tick":0,"user":7})");
    row("get info", COMM_AUDIO_GET_INFO(2), C::COMM_AUDIO_GET_INFO,
        R"({"port":2,"r":-1,"tick":0,"user":7})");
    // Next and previous share one command type; the first argument, 1 or 0, gives the direction.
    row("next", COMM_AUDIO_NEXT(1, 2), C::COMM_AUDIO_NEXT,
        R"({"next":1,"port":2,"r":-1,"tick":0,"user":7})");
    row("previous", COMM_AUDIO_NEXT(0, 2), C::COMM_AUDIO_NEXT,
        R"({"next":0,"port":2,"r":-1,"tick":0,"user":7})");
    // Mind the argument order: play mode, port, shuffle. The body has shuffle before the port.
    row("play mode", COMM_AUDIO_PLAY_MODE(2, 1, 0), C::COMM_AUDIO_PLAY_MODE,
        R"({"playMode":2,"shuffle":0,"port":1,"r":-1,"tick":0,"user":7})");
    row("bt modify device", COMM_AUDIO_BT_MODIFY_DEVICE(1, "AA:BB:CC:DD:EE:FF", 3),
        C::COMM_AUDIO_BT_MODIFY_DEVICE,
        R"({"port":1,"address":"AA:BB:CC:DD:EE:FF","source":3,"r":-1,"tick":0,"user":7})");
    row("bt remove device", COMM_AUDIO_BT_REMOVE_DEVICE(1, "AA:BB:CC:DD:EE:FF"),
        C::COMM_AUDIO_BT_REMOVE_DEVICE,
        R"({"port":1,"address":"AA:BB:CC:DD:EE:FF","r":-1,"tick":0,"user":7})");
    row("bt change pin", COMM_AUDIO_BT_CHANGE_PIN(1, "1234", 1), C::COMM_AUDIO_BT_CHANGE_PIN,
        R"({"port":1,"pin":"1234","secure":1,"r":-1,"tick":0,"user":7})");
    row("bt change name", COMM_AUDIO_BT_CHANGE_NAME(1, "Hall"), C::COMM_AUDIO_BT_CHANGE_NAME,
        R"({"port":1,"name":"Hall","r":-1,"tick":0,"user":7})");
    // "r" stands between "sync" and the player list in this body, unlike in its neighbours.
    // Switching off still sends the list, as [].
    row("sync", COMM_AUDIO_SYNC(1, true, {10, 11}), C::COMM_AUDIO_SYNC,
        R"({"port":1,"sync":true,"r":-1,"syncedPlayers":[10,11],"tick":0,"user":7})");
    row("sync off", COMM_AUDIO_SYNC(1, false, {}), C::COMM_AUDIO_SYNC,
        R"({"port":1,"sync":false,"r":-1,"syncedPlayers":[],"tick":0,"user":7})");
    // The one audio request that carries r 0.
    row("download",
        COMM_AUDIO_DOWNLOAD(77, "https://music.example/77.mp3",
                            COMM_AUDIO_DOWNLOAD::songName("Artist", "Title"), 1),
        C::COMM_AUDIO_DOWNLOAD,
        R"({"id":77,"url":"https://music.example/77.mp3","name":"Artist - Title","port":1,)"
        R"("r":0,"tick":0,"user":7})");
    // Accepting repeats the code that is being confirmed, while rejecting needs just the port and
    // sends code 0.
    row("bt key accepted", COMM_AUDIO_BT_KEY_RESPONSE::accepted(123456, 2),
        C::COMM_AUDIO_BT_KEY_RESPONSE,
        R"({"code":123456,"accept":1,"port":2,"r":-1,"tick":0,"user":7})");
    row("bt key rejected", COMM_AUDIO_BT_KEY_RESPONSE::rejected(2), C::COMM_AUDIO_BT_KEY_RESPONSE,
        R"({"code":0,"accept":0,"port":2,"r":-1,"tick":0,"user":7})");
}

// The body is compared before the type, so a wrong command usually shows up with its readable text
// first. The last check demands encryption for each command in the table.
void TestAudioCommands::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expected);
    QFETCH(int, type);
    QFETCH(int, expectedType);
    QFETCH(bool, encrypted);
    QCOMPARE(body, expected);
    QCOMPARE(type, expectedType);
    QVERIFY(encrypted);
}

void TestAudioCommands::readers_data()
{
    // The name selects an entry of kReaders. An expected text that is empty is unambiguous,
    // because a successful read gives at least a pair of braces.
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected"); // empty: the read fails

    // Without "port" and "tick": port 1, tick 0; "%20" becomes a blank.
    QTest::newRow("play body")
        << QByteArray("play")
        << QByteArray(R"({"id":3,"shuffle":1,"playMode":1,"name":"My%20Song","listArray":[1,2],"r":0})")
        << (QByteArray(R"({"id":3,"onlineSongId":0,"listId":0,"listType":0,"listArray":[1,2],)"
                       R"("port":1,"key":0,"length":0,"shuffle":1,"playMode":1,"index":0,"size":0,)"
                       R"("path":"","cover":"","name":"My Song","source":1,"dir":"","buff":0,"tag":0,)"
                       R"("fileSize":0,"tagSize":0,"channels":0,"sampleRate":0,"bitPerSample":0,)"
                       R"("udpPort":0,"serverFolder":"","r":0,"tick":0,"user":7})"));
    // One entry of the wrong type refuses the whole body; the valid 1 before it is not kept.
    QTest::newRow("play listArray with text")
        << QByteArray("play") << QByteArray(R"({"listArray":[1,"2"]})") << QByteArray();
    QTest::newRow("play listArray not a list")
        << QByteArray("play") << QByteArray(R"({"listArray":"1,2"})") << QByteArray();
    QTest::newRow("play port as text")
        << QByteArray("play") << QByteArray(R"({"port":"1"})") << QByteArray();

    // With an empty body the reader falls back to defaults, among them source 1, position 1 and
    // syncedItem -1. playMode 1 without shuffle is shown as mode 1.
    QTest::newRow("info empty")
        << QByteArray("info") << QByteArray("{}")
        << QByteArray(R"({"port":1,"source":1,"position":1,"path":"","name":"","cover":"","id":0,)"
                      R"("onlineSongId":0,"playState":0,"playMode":1,"shuffle":0,"volume":null,)"
                      R"("hasBT":false,"ssp":0,"syncedPlayers":[],"syncSupportItems":[],)"
                      R"("syncedItem":-1,"sync":false,"r":-1,"tick":0,"playing":false,"mode":1})");
    // playMode is 1 as in the row above, but shuffle 1 takes precedence and the mode becomes 3.
    // playState 2 counts as playing, where 0 did not. The sourceIp is larger than a signed 32-bit
    // number can hold, so the row also shows that such a value is accepted.
    QTest::newRow("info full")
        << QByteArray("info")
        << QByteArray(R"({"source":5,"position":300,"path":"/p","name":"A%20B","cover":"c","id":9,)"
                      R"("onlineSongId":9,"sourceIp":3232235777,"playState":2,"playMode":1,"shuffle":1,)"
                      R"("port":2,"volume":{"input":2,"master":35,"bass":7,"treble":6,"ch1":90,)"
                      R"("ch2":80,"ch3":70,"ch4":60},"r":0,"tick":4,"hasBT":true,"ssp":1,)"
                      R"("syncedPlayers":[31,32],"syncSupportItems":[31,32,33],"syncedItem":30,"sync":true})")
        << QByteArray(R"({"port":2,"source":5,"position":300,"path":"/p","name":"A B","cover":"c",)"
                      R"("id":9,"onlineSongId":9,"playState":2,"playMode":1,"shuffle":1,)"
                      R"("volume":{"input":2,"master":35,"bass":7,"treble":6,"ch1":90,"ch2":80,)"
                      R"("ch3":70,"ch4":60},"hasBT":true,"ssp":1,"syncedPlayers":[31,32],)"
                      R"("syncSupportItems":[31,32,33],"syncedItem":30,"sync":true,"r":0,"tick":4,)"
                      R"("playing":true,"mode":3})");
    // sourceIp is missing from the summary, but its type is still checked on reading: dotted text
    // is refused where the number above was accepted.
    QTest::newRow("info sourceIp as text")
        << QByteArray("info") << QByteArray(R"({"sourceIp":"192.0.2.1"})") << QByteArray();
    // A volume may be left out completely, but if it is there it must be complete. Here "ch4" is
    // absent.
    QTest::newRow("info volume missing a key")
        << QByteArray("info")
        << QByteArray(R"({"volume":{"input":0,"master":31,"bass":8,"treble":8,"ch1":1,"ch2":1,"ch3":1}})")
        << QByteArray();
    QTest::newRow("info hasBT as number")
        << QByteArray("info") << QByteArray(R"({"hasBT":1})") << QByteArray();

    // A progress body that is read has zeros for source, position and port, whereas a progress
    // command made by its constructor starts at position 1.
    QTest::newRow("progress empty") // a progress body without "tick" reads tick -1
        << QByteArray("progress") << QByteArray("{}")
        << QByteArray(R"({"source":0,"position":0,"path":"","id":0,"port":0,"r":-1,"tick":-1,"user":7})");
    QTest::newRow("progress")
        << QByteArray("progress")
        << QByteArray(R"({"source":1,"position":512,"path":"/1:/a.mp3","id":4,"port":2,"r":0,"tick":8})")
        << QByteArray(R"({"source":1,"position":512,"path":"/1:/a.mp3","id":4,"port":2,"r":0,"tick":8,"user":7})");
    // A fraction is not rounded to a whole number but refused.
    QTest::newRow("progress position as real")
        << QByteArray("progress") << QByteArray(R"({"position":0.5})") << QByteArray();

    // "r" and "tick" may be absent and become -1 and 0.
    QTest::newRow("next") << QByteArray("next") << QByteArray(R"({"next":0,"port":2})")
                          << QByteArray(R"({"next":0,"port":2,"r":-1,"tick":0,"user":7})");
    // Here the port is required, while the play and info readers fall back to port 1.
    QTest::newRow("next without port") << QByteArray("next") << QByteArray(R"({"next":1})")
                                       << QByteArray();
    QTest::newRow("play mode")
        << QByteArray("playMode") << QByteArray(R"({"playMode":1,"shuffle":0,"port":1,"r":0})")
        << QByteArray(R"({"playMode":1,"shuffle":0,"port":1,"r":0,"tick":0,"user":7})");
    QTest::newRow("play mode without shuffle")
        << QByteArray("playMode") << QByteArray(R"({"playMode":1,"port":1})") << QByteArray();
}

void TestAudioCommands::readers()
{
    QFETCH(QByteArray, reader);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const auto body = json::parse(input.toStdString());
    // The input must at least be valid JSON, so that an empty result means a refused body and not
    // a typing error in the table.
    QVERIFY(body);
    QByteArray actual;
    try {
        // The name is looked up with at(), which throws for an unknown one. That exception is not
        // caught below, so a wrong name fails the test and cannot pass as a refused body.
        actual = dumpOf(kReaders.at(reader)(*body));
    } catch (const JsonReadError &) {
        // A failed read is turned into the empty text that the table uses for it.
        actual.clear();
    }
    QCOMPARE(actual, expected);
}

void TestAudioCommands::listWindow_data()
{
    // first and last are positions in the full list, both included in the window.
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("songPosition"); // -1: the song is not in the list
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // The window reaches from 24 songs before the chosen one to 23 after it, cut off at the ends
    // of the list. At 10 the start would be -14 and becomes 0, and the end is 10 + 23 = 33.
    QTest::newRow("song at 10 of 100") << 100 << 10 << 0 << 33;
    // The start is 90 - 24 = 66. The end would be 113 and is held at the last position, 99.
    QTest::newRow("song at 90 of 100") << 100 << 90 << 66 << 99;
    // Nothing is cut off here: 50 - 24 = 26 and 50 + 23 = 73, which gives the full window of 48
    // songs.
    QTest::newRow("song at 50 of 100") << 100 << 50 << 26 << 73;
    // The result is that of position -1: the end is -1 + 23 = 22, so the first 23 songs are kept.
    QTest::newRow("song absent") << 100 << -1 << 0 << 22;
    QTest::newRow("short list, song absent") << 5 << -1 << 0 << 4;
    // A last position of -1 makes the expected size -1 - 0 + 1 = 0.
    QTest::newRow("empty list") << 0 << -1 << 0 << -1;
}

void TestAudioCommands::listWindow()
{
    QFETCH(int, length);
    QFETCH(int, songPosition);
    QFETCH(int, first);
    QFETCH(int, last);
    QList<int> ids;
    for (int i = 0; i < length; ++i)
        ids.append(1000 + i);
    // The ids in the list begin at 1000, so id 1 is certain not to be among them.
    const int songId = songPosition < 0 ? 1 : 1000 + songPosition;
    const QList<int> window = COMM_AUDIO_PLAY::cutListWindow(ids, songId);
    QCOMPARE(window.size(), last - first + 1);
    // first() and last() must not be called on an empty list.
    if (!window.isEmpty()) {
        QCOMPARE(window.first(), 1000 + first);
        QCOMPARE(window.last(), 1000 + last);
    }

    // The same cut happens while a catalogue song is prepared.
    if (songPosition >= 0) {
        COMM_AUDIO_PLAY play(1);
        play.listArray = ids;
        AudioSongFile song;
        song.type = AudioSongFile::Type::mp3_server;
        song.id = songId;
        // The type has to be a catalogue one and the list must be set beforehand, since preparing
        // the song is what replaces listArray by its window.
        play.initWithSongFile(song);
        QCOMPARE(play.listArray, window);
    }
}

void TestAudioCommands::playModeButton_data()
{
    // The current mode travels as an int and is cast back in the test. The other two columns are
    // what the request must carry after one press.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("playMode");
    QTest::addColumn<int>("shuffle");
    QTest::newRow("repeat_all") << int(PlayModeType::repeat_all) << 1 << 0;
    QTest::newRow("repeat_one") << int(PlayModeType::repeat_one) << 2 << 0;
    // From list the button moves to shuffle, which is sent as shuffle 1 with playMode 0. The press
    // after that clears shuffle again.
    QTest::newRow("list") << int(PlayModeType::list) << 0 << 1;
    QTest::newRow("shuffle") << int(PlayModeType::shuffle) << 0 << 0;
}

void TestAudioCommands::playModeButton()
{
    QFETCH(int, current);
    QFETCH(int, playMode);
    QFETCH(int, shuffle);
    // The button's request is built from the mode that is active now; the method itself moves one
    // step on. 3 is the port.
    const auto request = COMM_AUDIO_PLAY_MODE::forButton(static_cast<PlayModeType>(current), 3);
    QCOMPARE(request.playMode, playMode);
    QCOMPARE(request.shuffle, shuffle);
    QCOMPARE(request.port, 3);
    // What the board reports back for that request is the mode the button moved to.
    QCOMPARE(playModeFromBody(playMode, shuffle),
             std::optional(nextPlayMode(static_cast<PlayModeType>(current))));
    // "shuffle" 1 is shuffle whatever "playMode" says; an unknown code is no mode.
    QCOMPARE(playModeFromBody(1, 1), std::optional(PlayModeType::shuffle));
    // The unknown code 7 gives an empty optional and is not mapped to some default mode.
    QCOMPARE(playModeFromBody(7, 0), std::optional<PlayModeType>());
}

void TestAudioCommands::localStreamSize()
{
    // The folder and the file in it are deleted when dir goes out of scope, so it must live until
    // the end of the test.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("song.wav");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1234, 'x'));
    // Closing flushes the 1234 bytes to the disk; the size is looked up there later.
    file.close();

    AudioSongFile song;
    song.type = AudioSongFile::Type::wav_pcm;
    song.name = "song.wav";
    song.path = path;
    song.size = 99; // a local file's size comes from the disk, not the record
    song.channels = 2;
    song.sampleRate = 48000;
    song.bitPerSample = 24;
    COMM_AUDIO_PLAY play(1);
    play.key = 4321;
    play.initWithSongFile(song);
    QCOMPARE(play.source, AudioSource::LocalStream);
    QCOMPARE(play.size, qint64(1234));
    QCOMPARE(play.tagSize, 0);
    // The folder is sent with a slash at its end, which QTemporaryDir's path does not have.
    QCOMPARE(play.dir, dir.path() + "/");
    QCOMPARE(play.channels, 2);
    QCOMPARE(play.sampleRate, 48000);
    QCOMPARE(play.bitPerSample, 24);

    // A file that cannot be read is announced with size 0.
    song.type = AudioSongFile::Type::mp3;
    // The record is used again and still holds size 99 and two channels. Neither is sent: the size
    // is 0 for the missing file, and the channels stay 0 because an mp3 does not pass on the
    // sample format as the wav above does.
    song.path = dir.filePath("missing.mp3");
    COMM_AUDIO_PLAY missing(1);
    missing.initWithSongFile(song);
    QCOMPARE(missing.source, AudioSource::LocalStream);
    QCOMPARE(missing.size, qint64(0));
    QCOMPARE(missing.channels, 0);
}

// No GUI is needed, so this also runs without a display. The moc output included after it belongs
// to the class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAudioCommands)
#include "tst_audio_commands.moc"
