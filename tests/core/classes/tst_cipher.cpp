/*
 * Checks the Cipher class against known AES values, key rules, both padding schemes and bad input.
 * Text goes in through a key string, becomes UTF-8, is enciphered in 16-byte blocks and comes out
 * as bytes or Base64; deciphering runs the same way back but leaves the padding in place, so the
 * expected results here include it. Failures split two ways: the byte and deciphering calls throw
 * CipherError, while the string enciphering calls log a warning and return an empty string. Every
 * test builds its own ciphers, so the tests share no state and need no order.
 */
#include "classes/cipher.h"

#include <QRegularExpression>
#include <QTest>

class TestCipher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aes128KnownBlock();
    void keyFromText_data();
    void keyFromText();
    void nonHexKeyThrows_data();
    void nonHexKeyThrows();
    void knownCiphertexts_data();
    void knownCiphertexts();
    void pkcs7Lengths_data();
    void pkcs7Lengths();
    void emptyTextIsOneBlock();
    void zeroPaddingBlocks_data();
    void zeroPaddingBlocks();
    void unusableKeyLength_data();
    void unusableKeyLength();
    void partialBlocksThrow_data();
    void partialBlocksThrow();
    void notBase64Throws_data();
    void notBase64Throws();
    void malformedUtf8BecomesReplacement();
    void wrongKeyDoesNotThrow();
    void keptCipherGivesTheSameBytes_data();
    void keptCipherGivesTheSameBytes();
};

namespace {
// Written as 32 hex digits, which Cipher reads as a 16-byte AES-128 key.
const QString kHexKey = QStringLiteral("000102030405060708090a0b0c0d0e0f");

// The padding characters PKCS7 leaves behind after deciphering.
QString pkcs7Tail(int utf8Size)
{
    // Between 1 and 16, never 0: 17 bytes give 15, while 16 bytes give a whole extra block of 16.
    // The size must be in UTF-8 bytes, not characters.
    const int pad = 16 - utf8Size % 16;
    return QString(pad, QChar(pad));
}
} // namespace

void TestCipher::aes128KnownBlock()
{
    // FIPS-197 appendix C.1.
    const Cipher cipher(kHexKey);
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray out = cipher.encrypt(plain);
    QCOMPARE(out.size(), 32); // a whole block of PKCS7 padding follows
    QCOMPARE(out.left(16).toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
    QCOMPARE(cipher.decryptBytes(out), plain + QByteArray(16, '\x10'));
    // The first block deciphers without the padding block that followed it, so decryptBytes
    // neither needs nor checks padding.
    QCOMPARE(cipher.decryptBytes(out.left(16)), plain);
}

void TestCipher::keyFromText_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QByteArray>("key");
    // Exactly 32 characters are read as hex digits; other lengths are taken as UTF-8 bytes, which
    // must number 16, 24 or 32.
    QTest::newRow("32 hex digits -> AES-128")
        << kHexKey << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    QTest::newRow("upper-case hex")
        << QStringLiteral("00112233445566778899AABBCCDDEEFF")
        << QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QTest::newRow("16 characters as UTF-8")
        << QStringLiteral("MDkxMjM0NTY3ODk=") << QByteArray("MDkxMjM0NTY3ODk=");
    QTest::newRow("8 Persian letters, 16 bytes")
        << QStringLiteral("سلامدنیا") << QStringLiteral("سلامدنیا").toUtf8();
    // The last letter takes two bytes, so this is a 32-byte AES-256 key. Counting bytes instead of
    // characters would wrongly send it down the hex path.
    QTest::newRow("31 characters, 32 bytes")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123é")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123é").toUtf8();
}

void TestCipher::keyFromText()
{
    QFETCH(QString, keyText);
    QFETCH(QByteArray, key);
    QCOMPARE(Cipher(keyText).key(), key);
    // An empty string from keyProblem means the key can be used.
    QCOMPARE(Cipher::keyProblem(keyText), QString());
}

// Each text is 32 characters long, so it is held to the hex rule even where its UTF-8 bytes would
// make a valid AES-256 key. QByteArray::fromHex skips characters that are not hex digits, so
// without a check a mistyped key would quietly become a different one.
void TestCipher::nonHexKeyThrows_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::newRow("g at the end") << QStringLiteral("000102030405060708090a0b0c0d0e0g");
    QTest::newRow("a space") << QStringLiteral("00010203040506070809 a0b0c0d0e0f");
    QTest::newRow("32 letters") << QStringLiteral("abcdefghijklmnopqrstuvwxyz012345");
    QTest::newRow("32 Persian letters") << QString(32, QChar(0x0633));
    // The account key text of a 22-byte mobile number: 32 Base64 characters.
    QTest::newRow("Base64 of 22 bytes") << QString::fromLatin1(QByteArray("0912000000100000000001").toBase64());
}

void TestCipher::nonHexKeyThrows()
{
    QFETCH(QString, keyText);
    // The braces matter: Cipher(keyText) as a statement would declare a variable named keyText
    // instead of building a cipher from it.
    QVERIFY_THROWS_EXCEPTION(CipherError, Cipher{keyText});
    const QString problem = Cipher::keyProblem(keyText); // said, never thrown
    QVERIFY(!problem.isEmpty());
    // The message must not quote the key, so that showing or logging it does not reveal the key.
    QVERIFY(!problem.contains(keyText));
}

void TestCipher::knownCiphertexts_data()
{
    // Expected values from an independent AES implementation (Python cryptography).
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pkcs7");
    QTest::addColumn<QString>("zeroPadded");
    // The text is exactly 16 bytes, so PKCS7 adds a second block and zero padding adds nothing;
    // both results begin with the same block.
    QTest::newRow("AES-128, hex key, one full block")
        << QStringLiteral("00112233445566778899AABBCCDDEEFF") << QStringLiteral("{\"id\":1,\"com\":2}")
        << QStringLiteral("KKjumj2WMky1f2xwDL0gxABlfqFAZVpEeCdHcF1CL60=")
        << QStringLiteral("KKjumj2WMky1f2xwDL0gxA==");
    // Eight two-byte letters and a space make 17 bytes, hence two blocks under either padding. The
    // results differ only in the second block.
    QTest::newRow("AES-128, account-style key, Persian")
        << QStringLiteral("MDkxMjM0NTY3ODk=") << QStringLiteral("سلام دنیا")
        << QStringLiteral("IhfwXFPLuo4ZhVqH2OiSOcNLk7TSPlEGUyFn/PiBd7I=")
        << QStringLiteral("IhfwXFPLuo4ZhVqH2OiSOSaT7J+i0JXaMrJFbdwl9Go=");
    // With nothing to pad, zero padding yields no block at all, while PKCS7 still yields one.
    QTest::newRow("AES-128, empty text")
        << QStringLiteral("MDkxMjM0NTY3ODk=") << QString()
        << QStringLiteral("ek5HuiJGbybVpcNGEG2CZg==") << QString();
    QTest::newRow("AES-192")
        << QStringLiteral("abcdefghijklmnopqrstuvwx") << QStringLiteral("hello")
        << QStringLiteral("daGg/npNQROBjfRcEArepg==") << QStringLiteral("c3bfEHxKnJ4qydJU2xPc1Q==");
    QTest::newRow("AES-256")
        << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123é") << QStringLiteral("0123456789abcdef")
        << QStringLiteral("b+KkEABJvUvVDEu4uFZKEIeCQiACUthC88kwlp2YARo=")
        << QStringLiteral("b+KkEABJvUvVDEu4uFZKEA==");
}

void TestCipher::knownCiphertexts()
{
    QFETCH(QString, keyText);
    QFETCH(QString, text);
    QFETCH(QString, pkcs7);
    QFETCH(QString, zeroPadded);
    const Cipher cipher(keyText);
    const int utf8Size = int(text.toUtf8().size());

    QCOMPARE(cipher.encryptString(text), pkcs7);
    QCOMPARE(QString::fromLatin1(cipher.encrypt(text.toUtf8()).toBase64()), pkcs7);
    // Deciphering keeps the padding; the caller strips it.
    QCOMPARE(cipher.decryptBase64(pkcs7), text + pkcs7Tail(utf8Size));

    QCOMPARE(cipher.encryptStringWithZeroPadding(text), zeroPadded);
    // The outer remainder turns a full 16 into 0: 16 bytes need no zeros, 17 need 15, and empty
    // text needs none.
    const int zeros = (16 - utf8Size % 16) % 16;
    QCOMPARE(cipher.decryptBase64(zeroPadded), text + QString(zeros, QChar(0)));
}

void TestCipher::pkcs7Lengths_data()
{
    QTest::addColumn<int>("plainSize");
    QTest::addColumn<int>("cipherSize");
    QTest::newRow("0") << 0 << 16;
    QTest::newRow("1") << 1 << 16;
    QTest::newRow("15") << 15 << 16;
    QTest::newRow("16") << 16 << 32;
    QTest::newRow("17") << 17 << 32;
    // 65 full blocks and one of padding, to cover input far longer than a few blocks.
    QTest::newRow("1040") << 1040 << 1056;
}

void TestCipher::pkcs7Lengths()
{
    QFETCH(int, plainSize);
    QFETCH(int, cipherSize);
    const Cipher cipher(kHexKey);
    QByteArray plain(plainSize, Qt::Uninitialized);
    // The values wrap at 256 and are not valid UTF-8 in general, so the round trip is compared as
    // bytes, not as text.
    for (int i = 0; i < plainSize; ++i)
        plain[i] = char(i * 7);
    const QByteArray out = cipher.encrypt(plain);
    QCOMPARE(out.size(), cipherSize);
    const int pad = cipherSize - plainSize;
    QCOMPARE(cipher.decryptBytes(out), plain + QByteArray(pad, char(pad)));
}

void TestCipher::emptyTextIsOneBlock()
{
    const Cipher cipher(QStringLiteral("MDkxMjM0NTY3ODk="));
    const QString out = cipher.encryptString(QString());
    // One block of 16 bytes is 24 characters in Base64: six groups of four, the last one padded.
    QCOMPARE(out.size(), 24);
    QCOMPARE(cipher.decryptBase64(out), QString(16, QChar(16)));
}

// Blocks are counted in UTF-8 bytes. Nine Persian letters are 18 bytes and need two blocks, though
// nine characters would seem to fit in one.
void TestCipher::zeroPaddingBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("blocks");
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("16 ASCII") << QStringLiteral("0123456789abcdef") << 1;
    QTest::newRow("17 ASCII") << QStringLiteral("0123456789abcdefg") << 2;
    QTest::newRow("8 Persian letters, 16 bytes") << QStringLiteral("سلامدنیا") << 1;
    QTest::newRow("9 Persian letters, 18 bytes") << QStringLiteral("سلامدنیاب") << 2;
}

void TestCipher::zeroPaddingBlocks()
{
    QFETCH(QString, text);
    QFETCH(int, blocks);
    const Cipher cipher(kHexKey);
    const QString out = cipher.encryptStringWithZeroPadding(text);
    QCOMPARE(QByteArray::fromBase64(out.toLatin1()).size(), blocks * 16);
    // From 0 to 15; the 18-byte row gives 32 - 18 = 14.
    const int zeros = blocks * 16 - int(text.toUtf8().size());
    QCOMPARE(cipher.decryptBase64(out), text + QString(zeros, QChar(0)));
}

// None of these is 32 characters long, so the constructor takes them as UTF-8 and does not throw,
// unlike a bad hex key.
void TestCipher::unusableKeyLength_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::newRow("5 bytes") << QStringLiteral("abcde");
    QTest::newRow("empty") << QString();
    QTest::newRow("33 bytes") << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456");
}

void TestCipher::unusableKeyLength()
{
    QFETCH(QString, keyText);
    QVERIFY(!Cipher::keyProblem(keyText).isEmpty());
    const Cipher cipher(keyText); // the key is only checked when used
    const QRegularExpression warning(QStringLiteral("^Cipher: cannot encipher"));
    // Must come before the call that warns, and covers one message only, so it is set again for
    // the second call. The test fails if the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(cipher.encryptString(QStringLiteral("text")), QString());
    QTest::ignoreMessage(QtWarningMsg, warning);
    QCOMPARE(cipher.encryptStringWithZeroPadding(QStringLiteral("text")), QString());

    // A whole block, so the length of the data cannot be the reason for the exceptions below.
    const QByteArray block(16, 'x');
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.encrypt(block));
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decrypt(block));
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decryptBytes(block));
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decryptBase64(QString::fromLatin1(block.toBase64())));
}

void TestCipher::partialBlocksThrow_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("1") << 1;
    QTest::newRow("15") << 15;
    QTest::newRow("17") << 17;
    QTest::newRow("1039") << 1039;
}

void TestCipher::partialBlocksThrow()
{
    QFETCH(int, size);
    const Cipher cipher(kHexKey);
    const QByteArray bytes(size, 'x');
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decrypt(bytes));
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decryptBytes(bytes));
    // The Base64 here is well formed; what fails is the size of the bytes it decodes to.
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decryptBase64(QString::fromLatin1(bytes.toBase64())));
}

// Each row is the valid ciphertext of an empty text under the same key with one character changed,
// so only that character can cause the failure.
void TestCipher::notBase64Throws_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("punctuation") << QStringLiteral("ek5H*iJGbybVpcNGEG2CZg==");
    QTest::newRow("non-ASCII") << QStringLiteral("ek5HuiJGbybVpcNGEG2CZgé=");
    QTest::newRow("bad padding") << QStringLiteral("ek5HuiJGbybVpcNGEG2CZg=A");
}

void TestCipher::notBase64Throws()
{
    QFETCH(QString, text);
    const Cipher cipher(QStringLiteral("MDkxMjM0NTY3ODk="));
    QVERIFY_THROWS_EXCEPTION(CipherError, cipher.decryptBase64(text));
}

void TestCipher::malformedUtf8BecomesReplacement()
{
    const Cipher cipher(kHexKey);
    // The literal is split because the e of "end" is a hex digit and would otherwise be read as
    // part of the \xfe escape. The bytes number 7, so 9 padding characters follow.
    const QByteArray plain("ok\xff\xfe" "end");
    const QString text = cipher.decrypt(cipher.encrypt(plain));
    QCOMPARE(text.left(2), QStringLiteral("ok"));
    QVERIFY(text.contains(QChar::ReplacementCharacter));
    QVERIFY(text.contains(QStringLiteral("end") + pkcs7Tail(int(plain.size()))));
}

// Deciphering has no check that the key was right: it returns unreadable text, and a caller has to
// notice that from the content.
void TestCipher::wrongKeyDoesNotThrow()
{
    const QString out = Cipher(kHexKey).encryptString(QStringLiteral("{\"a\":1}"));
    const Cipher other(QStringLiteral("ffeeddccbbaa99887766554433221100"));
    QString garbled;
    QVERIFY_THROWS_NO_EXCEPTION(garbled = other.decryptBase64(out));
    QVERIFY(!garbled.startsWith(QStringLiteral("{\"a\":1}")));
}

void TestCipher::keptCipherGivesTheSameBytes_data()
{
    QTest::addColumn<QString>("keyText");
    QTest::newRow("AES-128, hex key") << kHexKey;
    QTest::newRow("AES-192") << QStringLiteral("0123456789abcdefghijklmn");
    QTest::newRow("AES-128, text key") << QStringLiteral("0123456789abcdef");
}

void TestCipher::keptCipherGivesTheSameBytes()
{
    // One cipher used over and over (a board's), both ways in turn, copied,
    // and after a call that failed, gives what a fresh one gives each time.
    QFETCH(QString, keyText);
    const Cipher kept(keyText);
    for (int round = 0; round < 3; ++round) {
        for (int size : {0, 1, 15, 16, 17, 100}) {
            QByteArray plain(size, '\0');
            // The round shifts the letters, so except for size 0 each round enciphers different
            // data and a result left over from an earlier round would show.
            for (int i = 0; i < size; ++i)
                plain[i] = char('a' + (i * 7 + round) % 26);
            const QByteArray fresh = Cipher(keyText).encrypt(plain);
            QCOMPARE(kept.encrypt(plain), fresh);
            QCOMPARE(kept.decryptBytes(fresh), Cipher(keyText).decryptBytes(fresh));
            const Cipher copy = kept;
            QCOMPARE(copy.encrypt(plain), fresh);
            // encryptBlocks works in place and adds no padding, so the PKCS7 bytes are appended by
            // hand: size 100 gets 12 bytes of value 12, making 112.
            QByteArray inPlace = plain + QByteArray(16 - size % 16, char(16 - size % 16));
            kept.encryptBlocks(inPlace.data(), inPlace.size());
            QCOMPARE(inPlace, fresh);
            kept.decryptBlocks(inPlace.data(), inPlace.size());
            QCOMPARE(inPlace.left(size), plain);
        }
        // Placed at the end of the round so that the next round runs on a cipher that has just
        // failed.
        QVERIFY_THROWS_EXCEPTION(CipherError, kept.decryptBytes(QByteArray(17, 'x')));
    }
}

QTEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
