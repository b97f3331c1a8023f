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
};

namespace {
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
    QCOMPARE(crc.value() == crcOf(input), sameAsWhole);
}

void TestStm32Crc::nibbleTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<quint32>("expected");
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

QTEST_GUILESS_MAIN(TestStm32Crc)
#include "tst_stm32_crc.moc"
