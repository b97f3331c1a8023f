/*
 * Pins down the bytes of the frames exchanged with a board, for JSON messages and for file data. A
 * frame starts with a cipher flag and two bytes for the type; what follows is a JSON body or a
 * binary file header with data, enciphered when the flag is 1. Messages are built by
 * prepareMessage and read by messageParser, file chunks are built by the upload functions and read
 * by readDataFrame. Several expected values are fixed hex strings, so a mistake made alike in
 * writing and reading still shows.
 */
#include "classes/cipher.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/communication.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// These 32 hex digits stand for 16 bytes, the key size of AES-128. The data rows also use a key
// given as 16 plain characters.
const QString kKey = QStringLiteral("00112233445566778899aabbccddeeff");

QByteArray frameOf(std::initializer_list<int> head, const QByteArray &payload = {})
{
    QByteArray f;
    for (int b : head)
        f.append(char(b));
    return f + payload;
}

// The pattern repeats every 251 bytes, which does not divide 1024, so neighbouring chunks differ:
// byte 1024 is 20, not 0. Data taken from a wrong offset is therefore noticed.
QByteArray sample(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char(i % 251);
    return data;
}

// Encodes to JSON null, the one way these tests get a frame without a payload out of
// prepareMessage.
class NullBody : public Command
{
public:
    CommandTypes commandType() const override { return CommandTypes::COMM_BR_UPDATE_ITEM; }
    Json toJson() const override { return nullptr; }
};

} // namespace

class TestCommunication : public QObject
{
    Q_OBJECT
private Q_SLOTS:

    void receivedCommandType_data();
    void receivedCommandType();
    void shortFrameHasNoType();
    void prepareMessage();
    void framesUnderAKeptCipher_data();
    void framesUnderAKeptCipher();
    void messageParser_data();
    void messageParser();
    void undecipherableFlaggedFrame();
    void malformedPlainUtf8Throws();
    void dataRequest();
    void uploadChunkCount_data();
    void uploadChunkCount();
    void uploadWindowOf2050Bytes();
    void uploadWindowOf3Chunks();
    void encipheredUploadChunk();
    void readDataFrame_data();
    void readDataFrame();
    void unreadableDataFrames_data();
    void unreadableDataFrames();
};

void TestCommunication::receivedCommandType_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("type");
    QTest::newRow("wps set") << frameOf({1, 4, 20}) << int(CommandTypes::COMM_AUDIO_BT_WPS_SET);
    // A number pair that stands for no known type gives COMM_NULL and no error.
    QTest::newRow("gap 1/25") << frameOf({0, 1, 25}) << int(CommandTypes::COMM_NULL);
    QTest::newRow("0/0") << frameOf({0, 0, 0}, "{}") << int(CommandTypes::COMM_NULL);
    QTest::newRow("tp find") << frameOf({0, 7, 1}) << int(CommandTypes::COMM_TP_FIND);
    QTest::newRow("update item") << frameOf({1, 2, 2}, "xyz") << int(CommandTypes::COMM_BR_UPDATE_ITEM);
}

void TestCommunication::receivedCommandType()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, type);
    const ReceivedCommand received = Communication::commandParser(frame);
    QCOMPARE(int(received.commandType()), type);
    QCOMPARE(received.frame, frame);
    QVERIFY(received.frame.constData() == frame.constData()); // shared, not copied
    QCOMPARE(received.r, -1);
}

void TestCommunication::shortFrameHasNoType()
{
    // The type sits in bytes 1 and 2, so even a frame of two bytes is one short.
    for (const QByteArray &frame : {QByteArray(), frameOf({1}), frameOf({1, 2})})
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, Communication::commandParser(frame).commandType());
}

void TestCommunication::prepareMessage()
{
    // A body that encodes as "null" has no payload at all.
    const QByteArray empty = Communication::prepareMessage(NullBody(), 7, kKey, true);
    // The cipher flag stays 1 although there is nothing to encipher; the frame is just the three
    // head bytes.
    QCOMPARE(empty, frameOf({1, 2, 2}));
    QCOMPARE(Communication::prepareMessage(NullBody(), 7, QString(), false), frameOf({0, 2, 2}));

    COMM_BR_SEND_TELEGRAM telegram;
    telegram.packets.push_back(Json{{"id", 12}, {"com", 2}, {"st", 1}});
    const QByteArray body = R"({"r":-1,"tick":0,"packets":[{"id":12,"com":2,"st":1}],"user":7})";
    QCOMPARE(Communication::prepareMessage(telegram, 7, QString(), false), frameOf({0, 2, 1}, body));
    // Reference: AES-128-ECB/PKCS7 of the same body by an independent implementation.
    QCOMPARE(Communication::prepareMessage(telegram, 7, kKey, true).toHex(),
             QByteArray("010201362b301dd3e3553418f23a53ddaaa5136e26dbb649ae93d3373f107220f08329f3"
                        "0248cc442a19f51548f675b57b2bee544ae06f70eeca9212a386fda3f26ead"));
    // When enciphering is asked for without a key, the call throws; it does not fall back to a
    // plain frame.
    QVERIFY_THROWS_EXCEPTION(CipherError, Communication::prepareMessage(telegram, 7, QString(), true));
}

void TestCommunication::framesUnderAKeptCipher_data()
{
    QTest::addColumn<int>("packets"); // bodies of several lengths, padded differently
    // The bodies are 39, 63, 88 and 163 bytes long, which means 9, 1, 8 and 13 bytes of padding.
    for (int n : {0, 1, 2, 5})
        QTest::newRow(qPrintable(QStringLiteral("%1 packets").arg(n))) << n;
}

void TestCommunication::framesUnderAKeptCipher()
{
    // A board's kept cipher writes and reads the same bytes as one made
    // from its key text for each frame, frame after frame.
    QFETCH(int, packets);
    const Cipher kept(kKey);
    // The rounds reuse one Cipher and, where there are packets, flip their "st" values. Anything
    // the cipher carried over from one frame to the next would make it differ from the freshly
    // made one.
    for (int round = 0; round < 3; ++round) {
        COMM_BR_SEND_TELEGRAM telegram;
        for (int i = 0; i < packets; ++i)
            telegram.packets.push_back(Json{{"id", 12 + i}, {"com", 2}, {"st", (round + i) % 2}});
        const QByteArray frame = Communication::prepareMessage(telegram, 7, &kept);
        QCOMPARE(frame, Communication::prepareMessage(telegram, 7, kKey, true));
        QCOMPARE(Communication::messageParser(frame, kept), Communication::messageParser(frame, kKey));
        // Rules out that the comparison above passed because both readings came back empty.
        QVERIFY(Communication::messageParser(frame, kept).startsWith(QStringLiteral("{\"r\":-1")));
        // A null cipher pointer asks for a plain frame, like false in the overload that takes a
        // key text.
        QCOMPARE(Communication::prepareMessage(telegram, 7, nullptr),
                 Communication::prepareMessage(telegram, 7, QString(), false));
    }
    COMM_BR_SEND_TELEGRAM known;
    known.packets.push_back(Json{{"id", 12}, {"com", 2}, {"st", 1}});
    QCOMPARE(Communication::prepareMessage(known, 7, &kept).toHex(),
             QByteArray("010201362b301dd3e3553418f23a53ddaaa5136e26dbb649ae93d3373f107220f08329f3"
                        "0248cc442a19f51548f675b57b2bee544ae06f70eeca9212a386fda3f26ead"));
    QCOMPARE(Communication::prepareMessage(NullBody(), 7, &kept), frameOf({1, 2, 2}));
}

void TestCommunication::messageParser_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // The nested object shows that the text runs to the last closing brace; stopping at the first
    // would cut it short.
    const QByteArray object = R"({"a":{"b":1}})";
    QTest::newRow("spaces, object, zeros")
        << frameOf({0, 2, 2}, "  " + object + QByteArray(4, '\0')) << QString() << QString::fromUtf8(object);
    // Without an opening brace the result is empty: a message body has to be an object, and a bare
    // array is not taken.
    QTest::newRow("no brace") << frameOf({0, 2, 2}, "[1,2]  ") << QString() << QString();
    QTest::newRow("no payload") << frameOf({0, 6, 3}) << QString() << QString();
    QTest::newRow("too short") << frameOf({0}) << QString() << QString();
    QTest::newRow("utf-8 text") << frameOf({0, 1, 2}, R"({"name":"خانه"})") << QString()
                                << QStringLiteral(R"({"name":"خانه"})");
    // The object is 13 bytes, so three bytes of padding follow it after deciphering and must not
    // end up in the text.
    QTest::newRow("enciphered, padding cut")
        << frameOf({1, 2, 2}, Cipher(kKey).encrypt(object)) << kKey << QString::fromUtf8(object);
    QTest::newRow("enciphered, text key")
        << frameOf({1, 2, 2}, Cipher("0123456789abcdef").encrypt(object)) << "0123456789abcdef"
        << QString::fromUtf8(object);
}

void TestCommunication::messageParser()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QCOMPARE(Communication::messageParser(frame, key), text);
}

void TestCommunication::undecipherableFlaggedFrame()
{
    const QByteArray frame = frameOf({1, 2, 2}, Cipher(kKey).encrypt("{}"));
    // The expected warning has to be announced before the call, and the test fails if it does not
    // appear. First the key is missing; then the payload is 7 bytes, which is no whole cipher
    // block. Both give a warning and an empty text instead of an exception.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^decryption error: .+"));
    QCOMPARE(Communication::messageParser(frame, QString()), QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^decryption error: .+"));
    QCOMPARE(Communication::messageParser(frameOf({1, 2, 2}, "{\"x\":1}"), kKey), QString());
}

void TestCommunication::malformedPlainUtf8Throws()
{
    // The bytes ff and fe cannot occur in UTF-8. In a plain frame this throws, unlike the failed
    // deciphering in the test before.
    QVERIFY_THROWS_EXCEPTION(FrameError,
                             Communication::messageParser(frameOf({0, 2, 2}, "{\"a\":\"\xff\xfe\"}"), QString()));
}

void TestCommunication::dataRequest()
{
    // Numbers are written low byte first: 0x11223344 becomes 44332211, and the offset 2048, or
    // 0x800, becomes 00080000. With the four head bytes the request is 16 bytes long.
    QCOMPARE(Communication::buildDataRequest(0x11223344, 7, 2048).toHex(),
             QByteArray("00030200" "44332211" "07000000" "00080000"));
}

void TestCommunication::uploadChunkCount_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("count");
    // The count is the number of 1024-byte chunks left after the offset, a partial one included,
    // but at most the window. 2050 bytes make 1024 + 1024 + 2, so 3 of the 8 allowed; at offset
    // 9216 of 10000 the last 784 bytes make one.
    QTest::newRow("2050 window 8") << 2050 << 0 << 8 << 3;
    QTest::newRow("10000 window 3") << 10000 << 0 << 3 << 3;
    QTest::newRow("last partial") << 10000 << 9216 << 3 << 1;
    QTest::newRow("exactly one") << 1024 << 0 << 8 << 1;
    QTest::newRow("at end") << 1024 << 1024 << 8 << 0;
    QTest::newRow("beyond end") << 1024 << 4096 << 8 << 0;
    QTest::newRow("window 0") << 1024 << 0 << 0 << 0;
    QTest::newRow("empty file") << 0 << 0 << 8 << 0;
}

void TestCommunication::uploadChunkCount()
{
    QFETCH(int, length);
    QFETCH(int, offset);
    QFETCH(int, window);
    QFETCH(int, count);
    QCOMPARE(Communication::uploadChunkCount(length, offset, window), count);
    // uploadWindow has to build exactly as many chunks as uploadChunkCount promises, down to an
    // empty list at or past the end.
    QCOMPARE(Communication::uploadWindow(sample(length), offset, 1, window, true, false, {}).size(), count);
}

void TestCommunication::uploadWindowOf2050Bytes()
{
    const QByteArray data = sample(2050);
    const auto chunks = Communication::uploadWindow(data, 0, 0x11223344, 8, true, false, {});
    QCOMPARE(chunks.size(), 3);
    // 16 bytes of header, 1024 of data and 4 of checksum.
    QCOMPARE(chunks[0].size(), 16 + 1024 + 4);
    QCOMPARE(chunks[1].size(), 16 + 1024 + 4);
    QCOMPARE(chunks[1].mid(16, 1024), data.mid(1024, 1024));
    // Last chunk: 2 data bytes, n = 4, two zero bytes of fill, CRC-32 (reference values).
    QCOMPARE(chunks[2].toHex(), QByteArray("00030201" "44332211" "04000000" "00080000"
                                           "28290000" "8b32dd01"));

    const auto plain = Communication::uploadWindow(data, 0, 0x11223344, 8, false, false, {});
    // Leaving out the checksum drops the last four bytes and nothing else; the fill up to four
    // data bytes stays, giving 16 + 4 = 20.
    QCOMPARE(plain[2], chunks[2].left(20));
    const FileDataFrame header = Communication::readDataFrame(plain[1], {});
    QCOMPARE(header.kind, 1);
    QCOMPARE(header.key, 1024u);    // bytes 8..11 of an upload chunk hold n
    QCOMPARE(header.offset, 1024u);
}

void TestCommunication::uploadWindowOf3Chunks()
{
    // 10000 bytes would need ten chunks, so here it is the window that ends the list.
    const auto chunks = Communication::uploadWindow(sample(10000), 0, 5, 3, false, false, {});
    QList<quint32> offsets;
    for (const QByteArray &chunk : chunks)
        offsets << Communication::readDataFrame(chunk, {}).offset;
    QCOMPARE(offsets, (QList<quint32>{0, 1024, 2048}));
}

void TestCommunication::encipheredUploadChunk()
{
    const QByteArray data = sample(2050);
    // The unenciphered chunk has 24 bytes. Its first three stay readable; the other 21, the kind
    // byte and the checksum among them, are padded to 32, which makes 35.
    const QByteArray chunk = Communication::buildUploadChunk(data, 2048, 0x11223344, true, true, kKey);
    QCOMPARE(chunk.toHex(), QByteArray("0103028ebcd844c62673ea20596fad0554aac3e468eb10dd4bc5f1"
                                       "74de83712adcce5b"));
    const FileDataFrame read = Communication::readDataFrame(chunk, kKey);
    QCOMPARE(read.kind, 1);
    QCOMPARE(read.tag, 0x11223344u);
    QCOMPARE(read.key, 4u);
    QCOMPARE(read.offset, 2048u);
    // Offset 2050 is the end of the data. uploadChunkCount answers 0 there, but asking for a chunk
    // with nothing in it throws.
    QVERIFY_THROWS_EXCEPTION(FrameError, Communication::buildUploadChunk(data, 2050, 1, true, false, {}));
}

void TestCommunication::readDataFrame_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<QByteArray>("data");
    // Holds tag 5, key 9 and offset 1024, low byte first, which are the values each row is checked
    // against.
    const QByteArray header = QByteArray::fromHex("00030200" "05000000" "09000000" "00040000");
    QTest::newRow("plain download") << header + "0123456789" << 0 << 1024u << QByteArray("0123456789");
    // Data ends at byte 1040, the 16 of the header plus 1024; the 76 bytes after that are ignored.
    QTest::newRow("cut at 1040") << header + sample(1100) << 0 << 1024u << sample(1024);
    QTest::newRow("header only") << header << 0 << 1024u << QByteArray();
    QByteArray request = header;
    // Byte 3 is the kind. With 1 in it, whatever follows the header is not returned as data.
    request[3] = 1;
    QTest::newRow("upload request") << request + "ignored" << 1 << 1024u << QByteArray();
    // Enciphered: deciphered padding stays behind the data (9 bytes of 0x09 here).
    const QByteArray cipherText = Cipher(kKey).encrypt(header.mid(3) + "0123456789");
    QTest::newRow("enciphered download") << frameOf({1, 3, 2}, cipherText) << 0 << 1024u
                                         << QByteArray("0123456789") + QByteArray(9, '\x09');
}

void TestCommunication::readDataFrame()
{
    QFETCH(QByteArray, frame);
    QFETCH(int, kind);
    QFETCH(quint32, offset);
    QFETCH(QByteArray, data);
    // The key is passed for the plain rows too; the frame's own flag decides whether it is used.
    const FileDataFrame read = Communication::readDataFrame(frame, kKey);
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.tag, 5u);
    QCOMPARE(read.key, 9u);
    QCOMPARE(read.offset, offset);
    QCOMPARE(read.data, data);
}

void TestCommunication::unreadableDataFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("key");
    // One byte short of the 16-byte header.
    QTest::newRow("15 bytes") << QByteArray::fromHex("000302000500000009000000000400") << kKey;
    QTest::newRow("2 bytes") << frameOf({0, 3}) << kKey;
    // 20 bytes cannot be split into 16-byte cipher blocks. The next row has 32, two whole blocks,
    // so that the key alone is at fault there.
    QTest::newRow("not whole blocks") << frameOf({1, 3, 2}, QByteArray(20, 'x')) << kKey;
    QTest::newRow("empty key") << frameOf({1, 3, 2}, QByteArray(32, 'x')) << QString();
    QTest::newRow("enciphered, no payload") << frameOf({1, 3, 2}) << kKey;
}

void TestCommunication::unreadableDataFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QString, key);
    // Deciphering failures also have to surface as FrameError here, so a caller has one exception
    // type to catch, where messageParser would warn and return an empty text.
    QVERIFY_THROWS_EXCEPTION(FrameError, Communication::readDataFrame(frame, key));
}

QTEST_GUILESS_MAIN(TestCommunication)
#include "tst_communication.moc"
