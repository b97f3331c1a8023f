/*
 * Builds small audio files byte by byte and checks what a Song makes of them: its kind, its name,
 * its tags, its raw bytes and its size. The helpers at the top assemble an MP3 from silent frames,
 * an optional version 2.3 tag in front and an optional version 1 tag behind, so a test row is
 * simply a concatenation of those parts. The tag rows are written in turn to one file in the
 * shared temporary folder, opened with Song::localFile and then parsed. SD card entries and parent
 * paths need no file, as they are worked out from the strings alone.
 */
#include "models/music_manager/song.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A few silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes each).
QByteArray mpegFrames(int count = 4)
{
    // The four bytes set below are the frame header; the other 413 stay zero, which makes the
    // frame silent. The default of four frames gives 1668 bytes.
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += frame;
    return out;
}

// Cuts or zero-pads the text to exactly the given length. Cutting first keeps the padding count
// from going negative: "One" at 30 becomes 3 letters and 27 zeros.
QByteArray fixed(const QByteArray &text, int length)
{
    QByteArray out = text.left(length);
    out.append(QByteArray(length - out.size(), '\0'));
    return out;
}

// The 128-byte version 1 tag at the end of a file.
QByteArray id3v1(const QByteArray &title, const QByteArray &artist)
{
    // The fields must add up to 128 bytes, since a reader finds this tag by counting back from the
    // end: 3 + 30 + 30 + 30 + 4 + 30 + 1.
    return "TAG" + fixed(title, 30) + fixed(artist, 30) + fixed("album", 30) + fixed("2024", 4)
        + fixed({}, 30) + QByteArray(1, char(12));
}

// Most significant byte first, by shifts of 24, 16, 8 and 0: 417 (0x1A1) becomes 00 00 01 A1.
QByteArray bigEndian32(quint32 v)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return out;
}

// The size covers the content without the ten header bytes (id, size, two flag bytes). In version
// 2.3 it is a plain 32-bit number, unlike the sync-safe size of the whole tag.
QByteArray v23Frame(const char *id, const QByteArray &content)
{
    return QByteArray(id) + bigEndian32(quint32(content.size())) + QByteArray(2, '\0') + content;
}

// A version 2.3 tag at the start of a file; an empty title or artist leaves
// the frame out.
QByteArray id3v2(const QByteArray &title, const QByteArray &artist, const QByteArray &picture = {})
{
    // Each text frame's content starts with a zero byte, which marks the text as Latin-1. "Two"
    // and "Band Two" give frames of 14 and 19 bytes, so the tag size is 33.
    QByteArray frames;
    if (!title.isEmpty())
        frames += v23Frame("TIT2", '\0' + title);
    if (!artist.isEmpty())
        frames += v23Frame("TPE1", '\0' + artist);
    if (!picture.isEmpty())
        frames += v23Frame("APIC", QByteArray(1, '\0') + "image/png" + '\0' + char(3) + '\0' + picture);
    const quint32 n = quint32(frames.size());
    QByteArray size(4, '\0'); // sync-safe: seven bits a byte
    for (int i = 0; i < 4; ++i)
        size[i] = char((n >> (21 - 7 * i)) & 0x7F);
    return QByteArray("ID3") + char(3) + char(0) + char(0) + size + frames;
}

// A tiny made-up picture (the bytes are only carried, not decoded).
QByteArray pictureBytes() { return QByteArray("\x89PNG\r\n\x1a\nmade-for-this-test", 26); }
} // namespace

class TestSong : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sdFileType_data();
    void sdFileType();
    void parentPath_data();
    void parentPath();
    void tags_data();
    void tags();
    void missingFileKeepsTheSong();
    void localFileNameAndKind();
    void dataAndSize();

private:
    // Shared by the tests that write files and removed with the test object. The tag rows reuse
    // one file name in it, so each row has to truncate what the last one left.
    QTemporaryDir m_dir;
};

void TestSong::sdFileType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("type");
    QTest::newRow("mp3 upper case") << "Track.MP3" << false << int(SongFileType::mp3_sd);
    QTest::newRow("wav anywhere in the name") << "a.wav.txt" << false << int(SongFileType::wav_pcm_sd);
    QTest::newRow("mp3 before wav") << "x.mp3.wav" << false << int(SongFileType::mp3_sd);
    // The folder flag outranks the name, so the ending is not looked at here.
    QTest::newRow("folder named like a song") << "old.mp3" << true << int(SongFileType::folder_sd);
    QTest::newRow("other file") << "notes.txt" << false << int(SongFileType::OtherFile);
    QTest::newRow("empty name") << "" << false << int(SongFileType::OtherFile);
}

void TestSong::sdFileType()
{
    QFETCH(QString, name);
    QFETCH(bool, folder);
    QFETCH(int, type);
    Song s;
    s.name = name;
    s.folder = folder;
    s.prepareSdEntry();
    QCOMPARE(int(s.fileType), type);
}

void TestSong::parentPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("parent");
    QTest::newRow("folder") << "/1:/Music/Pop" << "/1:/Music";
    QTest::newRow("trailing slash") << "/1:/Music/" << "/1:";
    QTest::newRow("root") << "/1:" << "";
    QTest::newRow("empty") << "" << "";
    // One trailing slash goes first, leaving "/1:/Music/", and the cut at the last remaining slash
    // then gives "/1:/Music".
    QTest::newRow("only one slash dropped") << "/1:/Music//" << "/1:/Music";
}

void TestSong::parentPath()
{
    QFETCH(QString, path);
    QFETCH(QString, parent);
    QCOMPARE(Song::parentPath(path), parent);
}

void TestSong::tags_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QByteArray>("picture");
    const QByteArray audio = mpegFrames();
    QTest::newRow("no tags") << audio << "song.mp3" << "" << QByteArray();
    QTest::newRow("v1 only") << audio + id3v1("One", "Band One") << "One" << "Band One" << QByteArray();
    QTest::newRow("v2 only") << id3v2("Two", "Band Two") + audio << "Two" << "Band Two" << QByteArray();
    QTest::newRow("v2 wins over v1") << id3v2("Two", "Band Two") + audio + id3v1("One", "Band One") << "Two"
                                     << "Band Two" << QByteArray();
    // Title and artist differ when the version 2 tag lacks them: a missing artist empties the one
    // from version 1, while a missing title leaves it standing, as the next row shows.
    QTest::newRow("v2 without artist clears v1's") << id3v2("Two", {}) + audio + id3v1("One", "Band One") << "Two"
                                                   << "" << QByteArray();
    QTest::newRow("v2 without title keeps v1's") << id3v2({}, "Band Two") + audio + id3v1("One", "Band One")
                                                 << "One" << "Band Two" << QByteArray();
    QTest::newRow("picture") << id3v2("Pic", "Band", pictureBytes()) + audio << "Pic" << "Band" << pictureBytes();
    QTest::newRow("unicode title") << id3v2({}, {}) + audio + id3v1("Caf\xe9", {}) << "Café" << ""
                                   << QByteArray();
    // Damaged: a header that claims far more than the file holds; the
    // frames that are whole are still read.
    QByteArray overlong = id3v2("Cut", "Band");
    // Byte 9 is the lowest byte of the tag size. The tag now claims 127 bytes of frames where 29
    // follow.
    overlong[9] = char(0x7F);
    QTest::newRow("tag longer than the file") << overlong << "Cut" << "Band" << QByteArray();
    QByteArray brokenFrame = id3v2("Broken", "Band");
    // Ten tag header bytes and four id bytes put the top byte of the frame size at index 14.
    // Reading stops at that frame, so the intact artist frame after it is not used either.
    brokenFrame[14] = char(0x7F); // the first frame's size runs past the tag
    QTest::newRow("frame size past the tag") << brokenFrame + audio << "song.mp3" << "" << QByteArray();
    QTest::newRow("not audio at all") << QByteArray("plain text, nothing else") << "song.mp3" << ""
                                      << QByteArray();
    QTest::newRow("empty file") << QByteArray() << "song.mp3" << "" << QByteArray();
}

void TestSong::tags()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(QString, artist);
    QFETCH(QByteArray, picture);
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("song.mp3"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    // Closing flushes the bytes to disk before the song reads the same path.
    out.close();

    Song s = Song::localFile(path);
    // Compares addresses: the parse works on the song itself and returns a reference to it, not a
    // copy.
    QCOMPARE(&s.withTagParse(), &s);
    QCOMPARE(s.name, name);
    QCOMPARE(s.artist, artist);
    QCOMPARE(s.attachedPicture, picture);
    QCOMPARE(s.path, path);
}

void TestSong::missingFileKeepsTheSong()
{
    // No test creates this file, so parsing has to leave the name and artist as they were.
    Song s = Song::localFile(m_dir.filePath(QStringLiteral("gone.mp3")));
    s.artist = QStringLiteral("kept");
    s.withTagParse();
    QCOMPARE(s.name, QStringLiteral("gone.mp3"));
    QCOMPARE(s.artist, QStringLiteral("kept"));
    QVERIFY(s.getData().isEmpty());
    QCOMPARE(s.getMusicSize(), qint64(0));
}

void TestSong::localFileNameAndKind()
{
    // The test creates no such files, so kind and name come from the path. The ending matches in
    // either case, and the name keeps its capitals.
    QCOMPARE(int(Song::localFile(QStringLiteral("/m/a.mp3")).fileType), int(SongFileType::mp3));
    QCOMPARE(int(Song::localFile(QStringLiteral("/m/B.WAV")).fileType), int(SongFileType::wav_pcm));
    QCOMPARE(Song::localFile(QStringLiteral("/m/B.WAV")).name, QStringLiteral("B.WAV"));
}

void TestSong::dataAndSize()
{
    const QString path = m_dir.filePath(QStringLiteral("bytes.mp3"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(mpegFrames(2));
    out.close();
    const Song s = Song::localFile(path);
    QCOMPARE(s.getData(), mpegFrames(2));
    // Two frames of 417 bytes.
    QCOMPARE(s.getMusicSize(), qint64(834));
}

QTEST_GUILESS_MAIN(TestSong)
#include "tst_song.moc"
