/*
 * Checks how dotted version strings are ordered. Each table row holds two texts and the expected
 * answer; the test builds an AppVersion from each text and asks whether the first is bigger. The
 * comparison is strict, so equal versions give false, and parts count as numbers from left to
 * right.
 */
#include "models/app_version.h"

#include <QTest>

class TestAppVersion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void biggerThan_data();
    void biggerThan();
};

void TestAppVersion::biggerThan_data()
{
    QTest::addColumn<QString>("mine");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("bigger");
    QTest::newRow("last part") << "9.6.8" << "9.6.7" << true;
    QTest::newRow("middle part") << "9.6.8" << "9.5.9" << true;
    QTest::newRow("equal") << "9.6.8" << "9.6.8" << false;
    // As text, "9" sorts after "1", so a plain string comparison would get this row and the next
    // one the wrong way round.
    QTest::newRow("numeric not text order") << "9.6.8" << "10.0.0" << false;
    QTest::newRow("two digits beat one") << "10.0.0" << "9.9.9" << true;
    QTest::newRow("prefix of the other") << "9.6" << "9.6.1" << false;
    // Shapes the callers do not pass: never fail, a missing or bad part is 0.
    QTest::newRow("other shorter, extra part") << "9.6.1" << "9.6" << true;
    QTest::newRow("other shorter, extra zero") << "9.6.0" << "9.6" << false;
    QTest::newRow("never-run version") << "9.6.8" << "" << true;
    QTest::newRow("empty mine") << "" << "0.0.0" << false;
    QTest::newRow("text part is zero") << "9.x.1" << "9.0.0" << true;
    QTest::newRow("against text part") << "9.1.0" << "9.beta.5" << true;
    QTest::newRow("server start value") << "9.6.8" << "0.0.0" << true;
}

void TestAppVersion::biggerThan()
{
    QFETCH(QString, mine);
    QFETCH(QString, other);
    QFETCH(bool, bigger);
    QCOMPARE(AppVersion(mine).biggerThan(AppVersion(other)), bigger);
}

QTEST_GUILESS_MAIN(TestAppVersion)
#include "tst_app_version.moc"
