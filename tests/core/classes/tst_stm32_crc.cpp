/*
 * Checks the STM32CRC checksum against fixed results, against chosen entries of its two lookup
 * tables, and against a bit-by-bit calculation written out in the last test. Longer inputs come
 * from counting(), and crcOf() gives the checksum of one whole update on a new object. The tests
 * also fix how updates combine: each update fills its own last word with zeros, so the place where
 * input is split can change the result.
 */
#include "classes/stm32_crc.h"

#include <QTest>

class TestStm32Crc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void knownValues_data();
    void knownValues();
    void resetRestarts();
    void splitUpdates_data();
    void splitUpdates();
    void nibbleTable_data();
    void nibbleTable();
    void byteTable_data();
    void byteTable();
    void everyLengthAgreesWithBitSteps();
};

namespace {
// The bytes run from 0 to 255 and start again, so byte 256 is 0 and byte 1023 is 255.
QByteArray counting(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i & 0xFF);
    return bytes;
}

std::uint32_t crcOf(const QByteArray &bytes)
{
    STM32CRC crc;
    crc.update(bytes);
    return crc.value();
}
} // namespace

void TestStm32Crc::knownValues_data()
{
    // Reference values from a plain bit-by-bit implementation of the same CRC.
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("nothing") << QByteArray() << quint32(0xFFFFFFFFu);
    QTest::newRow("four zero bytes") << QByteArray(4, '\0') << quint32(0xC704DD7Bu);
    QTest::newRow("abc, one zero-filled word") << QByteArray("abc") << quint32(0xE1208697u);
    QTest::newRow("123456789") << QByteArray("123456789") << quint32(0xAFF19057u);
    QTest::newRow("1024-byte frame") << counting(1024) << quint32(0x8ADA4578u);
}

void TestStm32Crc::knownValues()
{
    QFETCH(QByteArray, input);
    QFETCH(quint32, expected);
    QCOMPARE(quint32(crcOf(input)), expected);
}

void TestStm32Crc::resetRestarts()
{
    // The value after reset() is not proof enough, so four zero bytes follow; they must give the
    // same result as on a new object.
    STM32CRC crc;
    QCOMPARE(quint32(crc.value()), quint32(0xFFFFFFFFu));
    crc.update(QByteArray("abc"));
    QVERIFY(crc.value() != 0xFFFFFFFFu);
    crc.reset();
    QCOMPARE(quint32(crc.value()), quint32(0xFFFFFFFFu));
    crc.update(QByteArray(4, '\0'));
    QCOMPARE(quint32(crc.value()), quint32(0xC704DD7Bu));
}

void TestStm32Crc::splitUpdates_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<bool>("sameAsWhole");
    // A split at a multiple of four keeps the word borders. At 1023 the first part ends in the
    // word FC FD FE 00 and the second is FF 00 00 00, where the whole input has the single word FC
    // FD FE FF.
    QTest::newRow("at 0") << 0 << true;
    QTest::newRow("at 4") << 4 << true;
    QTest::newRow("at 1020") << 1020 << true;
    QTest::newRow("at 1") << 1 << false;
    QTest::newRow("at 6") << 6 << false;
    QTest::newRow("at 1023") << 1023 << false;
}

void TestStm32Crc::splitUpdates()
{
    QFETCH(int, split);
    QFETCH(bool, sameAsWhole);
    const QByteArray input = counting(1024);
    STM32CRC crc;
    crc.update(input.left(split));
    crc.update(input.mid(split));
    // The equality itself is compared with the flag, so a row marked false fails if the two
    // results agree.
    QCOMPARE(crc.value() == crcOf(input), sameAsWhole);
}

void TestStm32Crc::nibbleTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("expected");
    // Entry 2 is entry 1 shifted left by one bit, and entry 15 is the exclusive or of entries 1,
    // 2, 4 and 8.
    QTest::newRow("0") << 0 << quint32(0);
    QTest::newRow("1") << 1 << quint32(0x04C11DB7u);
    QTest::newRow("2") << 2 << quint32(0x09823B6Eu);
    QTest::newRow("8") << 8 << quint32(0x2608EDB8u);
    QTest::newRow("15") << 15 << quint32(0x384FBDBDu);
}

void TestStm32Crc::nibbleTable()
{
    QFETCH(int, index);
    QFETCH(quint32, expected);
    QCOMPARE(quint32(STM32CRC::table()[index]), expected);
}

void TestStm32Crc::byteTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("0") << 0 << quint32(0);
    QTest::newRow("1") << 1 << quint32(0x04C11DB7u);
    QTest::newRow("0x80") << 0x80 << quint32(0x690CE0EEu);
    QTest::newRow("255") << 255 << quint32(0xB1F740B4u);
}

void TestStm32Crc::byteTable()
{
    QFETCH(int, index);
    QFETCH(quint32, expected);
    QCOMPARE(quint32(STM32CRC::byteTable()[index]), expected);
}

// The table-driven checksum against the definition itself (one shift step
// per bit, the last word zero-filled), for every length up to a chunk and a
// word: partial last words included.
void TestStm32Crc::everyLengthAgreesWithBitSteps()
{
    const QByteArray input = counting(1031);
    const auto bitSteps = [](const QByteArray &bytes) {
        std::uint32_t reg = 0xFFFFFFFFu;
        for (qsizetype pos = 0; pos < bytes.size(); pos += 4) {
            // The first byte goes into the lowest bits, so "abc" becomes 0x00636261; bytes past
            // the end stay zero.
            std::uint32_t word = 0;
            for (int i = 0; i < 4 && pos + i < bytes.size(); ++i)
                word |= std::uint32_t(std::uint8_t(bytes[pos + i])) << (8 * i);
            reg ^= word;
            for (int bit = 0; bit < 32; ++bit)
                reg = (reg & 0x80000000u) ? (reg << 1) ^ STM32CRC::kPolynomial : (reg << 1);
        }
        return reg;
    };
    for (qsizetype size = 0; size <= input.size(); ++size) {
        const QByteArray part = input.left(size);
        // A plain comparison with QFAIL names the first length that differs.
        if (crcOf(part) != bitSteps(part))
            QFAIL(qPrintable(QStringLiteral("differs at length %1").arg(size)));
    }
}

QTEST_GUILESS_MAIN(TestStm32Crc)
#include "tst_stm32_crc.moc"
