// The computer's own position through QtPositioning, played by its NMEA-log
// source reading a file the test writes: a log with a fix gives that place;
// a log without one, and a machine without any source, say there is none.

#include "widgets/dialogs/building_settings/geo_position_source.h"

#include <QFile>
#include <QNmeaPositionInfoSource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One NMEA sentence with its checksum (the XOR of the characters between
// "$" and "*").
QByteArray sentence(const QByteArray &body)
{
    // XOR needs no order or carry: for the body "AB", 0x41 ^ 0x42 gives 3.
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    // The checksum has two upper-case hex digits, so a small sum is padded: 3 becomes "03" and the
    // sentence for "AB" ends in "*03" and a line break.
    return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

} // namespace

class TestGeoPositionSource : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void positionFromLog_data();
    void positionFromLog();
    void noSource();
};

void TestGeoPositionSource::positionFromLog_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // NMEA packs degrees and minutes together: 3542.000 is 35 degrees and 42 minutes, 35 + 42/60 =
    // 35.7, and 05124.000 is 51 + 24/60 = 51.4.
    const QByteArray fix = sentence("GPGGA,123519,3542.000,N,05124.000,E,1,08,0.9,545.4,M,46.9,M,,")
                           + sentence("GPRMC,123519,A,3542.000,N,05124.000,E,000.0,000.0,170324,,,A")
                           + sentence("GPGGA,123520,3542.000,N,05124.000,E,1,08,0.9,545.4,M,46.9,M,,")
                           + sentence("GPRMC,123520,A,3542.000,N,05124.000,E,000.0,000.0,170324,,,A");
    QTest::newRow("a fix in Tehran") << fix << true << 35.7 << 51.4;
    // The letter S makes the latitude negative, and 15112.000 is 151 + 12/60 = 151.2. These logs
    // hold RMC sentences alone, without GGA.
    const QByteArray south = sentence("GPRMC,080000,A,3352.000,S,15112.000,E,000.0,000.0,170324,,,A")
                             + sentence("GPRMC,080001,A,3352.000,S,15112.000,E,000.0,000.0,170324,,,A");
    QTest::newRow("south and east") << south << true << -(33 + 52.0 / 60) << 151.2;
    // Status V marks the sentence as having no valid position, so a well-formed log can still end
    // in a failure.
    QTest::newRow("no fix") << sentence("GPRMC,080000,V,,,,,,,170324,,,N") << false << 0.0 << 0.0;
    QTest::newRow("empty log") << QByteArray() << false << 0.0 << 0.0;
}

void TestGeoPositionSource::positionFromLog()
{
    QFETCH(QByteArray, log);
    QFETCH(bool, found);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto *file = new QFile(dir.filePath(QStringLiteral("position.nmea")));
    QVERIFY(file->open(QIODevice::WriteOnly));
    QCOMPARE(file->write(log), log.size());
    file->close();
    // Opened again after the close, so the written bytes are flushed and reading starts at the
    // beginning.
    QVERIFY(file->open(QIODevice::ReadOnly));

    auto *nmea = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    // The position source does not own its device, so the file is made its child and lives exactly
    // as long as it needs to.
    file->setParent(nmea);
    nmea->setDevice(file);
    GeoPositionSource source(nmea, nullptr, 2000);
    // Both spies listen before the request, so even an answer given at once is counted.
    QSignalSpy foundSpy(&source, &PositionSource::found);
    QSignalSpy failedSpy(&source, &PositionSource::failed);
    source.requestPosition();
    // Either signal ends the wait; the two counts below then prove that one came and the other did
    // not.
    QTRY_VERIFY_WITH_TIMEOUT(foundSpy.count() + failedSpy.count() > 0, 20000);
    QCOMPARE(foundSpy.count(), found ? 1 : 0);
    QCOMPARE(failedSpy.count(), found ? 0 : 1);
    if (found) {
        const auto p = foundSpy.first().first().value<GeoPosition>();
        // Compared with a tolerance, as turning minutes into degrees rounds in floating point.
        QVERIFY(qAbs(p.latitude - latitude) < 1e-6);
        QVERIFY(qAbs(p.longitude - longitude) < 1e-6);
    } else {
        QCOMPARE(failedSpy.first().first().value<PositionSource::Failure>(), PositionSource::Failure::Unavailable);
    }
}

void TestGeoPositionSource::noSource()
{
    GeoPositionSource source(nullptr);
    QSignalSpy failedSpy(&source, &PositionSource::failed);
    source.requestPosition();
    // Waiting for the count accepts a failure reported during the request as well as one reported
    // later from the event loop.
    QTRY_COMPARE(failedSpy.count(), 1);
    QCOMPARE(failedSpy.first().first().value<PositionSource::Failure>(), PositionSource::Failure::Unavailable);
}

QTEST_GUILESS_MAIN(TestGeoPositionSource)
#include "tst_geo_position_source.moc"
