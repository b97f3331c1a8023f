// The picture a song file carries in its tags, as the song cards and the
// play bar show it: read from the file's tags, decoded once and handed out
// under an address that names only its digest; no picture, a damaged tag or
// bytes that are no picture give no address (the views show their own).

#include "models/music_manager/song.h"
#include "toolkit/tag_pictures.h"
#include "support/mp3_fixtures.h"

#include <QTemporaryDir>
#include <QTest>

class TestTagPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fromTags_data();
    void fromTags();
    void sameBytesSameAddress();

private:
    QTemporaryDir m_dir;
};

void TestTagPictures::fromTags_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QSize>("size"); // invalid: no picture shown
    QTest::addColumn<unsigned>("rgb");

    const QByteArray red = pngBytes(24, 16, 0xd02020);
    QTest::newRow("picture") << mp3Bytes("T", "A", 4, red) << QSize(24, 16) << 0xd02020u;
    QTest::newRow("large picture kept smaller") << mp3Bytes("T", "A", 4, pngBytes(900, 600, 0x20a040))
                                                << QSize(512, 341) << 0x20a040u;
    QTest::newRow("tags without a picture") << mp3Bytes("T", "A") << QSize() << 0u;
    QTest::newRow("no tags") << mp3Bytes() << QSize() << 0u;
    // The first frame's size runs past the tag: the tag cannot be read.
    QByteArray damaged = mp3Bytes("T", "A", 4, red);
    damaged[14] = char(0x7F);
    QTest::newRow("damaged tag") << damaged << QSize() << 0u;
    QTest::newRow("picture frame holding no picture") << mp3Bytes("T", "A", 4, QByteArray("not a picture at all"))
                                                      << QSize() << 0u;
    QTest::newRow("picture cut short") << mp3Bytes("T", "A", 4, red.left(red.size() - 30)) << QSize() << 0u;
}

void TestTagPictures::fromTags()
{
    QFETCH(QByteArray, file);
    QFETCH(QSize, size);
    QFETCH(unsigned, rgb);
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("%1.mp3").arg(QTest::currentDataTag()));
    QVERIFY(writeBytes(path, file));

    Song song = Song::localFile(path);
    song.withTagParse();
    const QString address = tag_pictures::address(song.attachedPicture, nullptr);
    if (!size.isValid()) {
        QCOMPARE(address, QString());
        return;
    }
    const QString prefix = QStringLiteral("image://%1/").arg(QString::fromLatin1(tag_pictures::providerId));
    QVERIFY2(address.startsWith(prefix), qPrintable(address));
    // The address names no file, only the picture's digest.
    QVERIFY(!address.contains(m_dir.path()));

    TagPictureProvider provider;
    QSize given;
    const QImage image = provider.requestImage(address.mid(prefix.size()), &given, QSize());
    QCOMPARE(image.size(), size);
    QCOMPARE(given, size);
    QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2).rgb() & 0xFFFFFFu, rgb);
    // Asked for a smaller one, the view gets it.
    const QImage small = provider.requestImage(address.mid(prefix.size()), &given, QSize(8, 8));
    QVERIFY(small.width() <= 8 && small.height() <= 8);
}

void TestTagPictures::sameBytesSameAddress()
{
    const QByteArray blue = pngBytes(10, 10, 0x2040e0);
    const QString first = tag_pictures::address(blue, nullptr);
    QVERIFY(!first.isEmpty());
    QCOMPARE(tag_pictures::address(QByteArray(blue), nullptr), first);
    QVERIFY(tag_pictures::address(pngBytes(10, 10, 0x2040e1), nullptr) != first);
    TagPictureProvider provider;
    QVERIFY(provider.requestImage(QStringLiteral("0123456789abcdef"), nullptr, QSize()).isNull());
}

QTEST_MAIN(TestTagPictures)
#include "tst_tag_pictures.moc"
