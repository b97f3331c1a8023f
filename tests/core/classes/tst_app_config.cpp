// The settings profile: what it may lay over the defaults, and what makes the
// whole profile refused with the offending key named.

#include "constants/app_config.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestAppConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { AppConfig::instance().reset(); }
    void profile_data();
    void profile();
};

void TestAppConfig::profile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("fault"); // empty: taken
    QTest::newRow("known keys") << QByteArray(R"({"boardPort": 40000, "boardLinkLoopbackOnly": true})") << "";
    QTest::newRow("misspelt guard") << QByteArray(R"({"boardPort": 40000, "boardLinkLoopbakOnly": true})")
                                    << R"(no setting is called "boardLinkLoopbakOnly")";
    QTest::newRow("text for a number") << QByteArray(R"({"boardPort": "40000"})") << R"("boardPort" must be a number)";
    QTest::newRow("number for a flag") << QByteArray(R"({"boardLinkLoopbackOnly": 1})")
                                       << R"("boardLinkLoopbackOnly" must be true or false)";
    QTest::newRow("object for a list") << QByteArray(R"({"brokers": {}})") << R"("brokers" must be a list)";
    QTest::newRow("not an object") << QByteArray("[1]") << "is not a JSON object";
}

void TestAppConfig::profile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("profile.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    AppConfig &config = AppConfig::instance();
    const int portBefore = config.integer("boardPort");
    QString error;
    if (!fault.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(fault)));
    const bool taken = config.loadProfile(path, &error);
    QCOMPARE(taken, fault.isEmpty());
    if (taken) {
        QCOMPARE(config.integer("boardPort"), 40000);
        QVERIFY(config.boolean("boardLinkLoopbackOnly"));
    } else {
        QVERIFY2(error.contains(fault), qPrintable(error));
        QCOMPARE(config.integer("boardPort"), portBefore); // nothing of it taken
    }
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_app_config.moc"
