// The throttle of refusal lines: a few lines per source and window, the
// count of those left out on the next line, each source on its own, and a
// bounded number of sources however many senders there are.

#include "classes/log_throttle.h"

#include "constants/json.h"

#include <QTest>

class TestLogThrottle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linesPerWindow_data();
    void linesPerWindow();
    void sourcesAreCountedApart();
    void manySourcesShareOneAllowance();
    void unusableInputNamesTheHandlerNotTheInput();
};

void TestLogThrottle::linesPerWindow_data()
{
    QTest::addColumn<int>("offered");  // lines offered in one window
    QTest::addColumn<int>("admitted");
    QTest::addColumn<int>("leftOut"); // reported on the first line of the next window
    QTest::newRow("fewer than the share") << 2 << 2 << 0;
    QTest::newRow("the share") << LogThrottle::kLinesPerWindow << LogThrottle::kLinesPerWindow << 0;
    QTest::newRow("a flood") << 100000 << LogThrottle::kLinesPerWindow
                             << 100000 - LogThrottle::kLinesPerWindow;
}

void TestLogThrottle::linesPerWindow()
{
    QFETCH(int, offered);
    QFETCH(int, admitted);
    QFETCH(int, leftOut);
    qint64 now = 5000;
    LogThrottle throttle([&now] { return now; });
    int got = 0;
    for (int i = 0; i < offered; ++i) {
        qint64 count = -1;
        if (throttle.admit(QStringLiteral("127.0.0.9"), &count)) {
            ++got;
            QCOMPARE(count, qint64(0));
        }
        now += i % 2; // time moves, but not past the window
        if (now - 5000 >= LogThrottle::kWindowMs - 1)
            now = 5000 + LogThrottle::kWindowMs - 1;
    }
    QCOMPARE(got, admitted);
    now = 5000 + LogThrottle::kWindowMs;
    qint64 count = -1;
    QVERIFY(throttle.admit(QStringLiteral("127.0.0.9"), &count));
    QCOMPARE(count, qint64(leftOut));
}

void TestLogThrottle::sourcesAreCountedApart()
{
    qint64 now = 0;
    LogThrottle throttle([&now] { return now; });
    for (int i = 0; i < 10; ++i)
        throttle.admit(QStringLiteral("a"));
    QVERIFY(!throttle.admit(QStringLiteral("a")));
    QVERIFY(throttle.admit(QStringLiteral("b")));
}

void TestLogThrottle::manySourcesShareOneAllowance()
{
    qint64 now = 0;
    LogThrottle throttle([&now] { return now; });
    int admitted = 0;
    for (int i = 0; i < 10 * LogThrottle::kMaxSources; ++i)
        admitted += throttle.admit(QString::number(i)) ? 1 : 0;
    // Every tracked source had its first line; the rest shared one allowance.
    QCOMPARE(admitted, LogThrottle::kMaxSources + LogThrottle::kLinesPerWindow);
    // A window later the quiet ones are forgotten and new senders are heard.
    now += LogThrottle::kWindowMs;
    QVERIFY(throttle.admit(QStringLiteral("new sender")));
}

// A reply of the wrong shape is said once per handler and window, with the
// reason but not the text it stopped at.
void TestLogThrottle::unusableInputNamesTheHandlerNotTheInput()
{
    static QStringList printed;
    printed.clear();
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &line) { printed.append(line); });
    LogThrottle throttle;
    for (int i = 0; i < 10; ++i) {
        try {
            [[maybe_unused]] const Json never = Json::parse(std::string("{\"pk\":\"s3cr3tKey")); // an unterminated text: the reader quotes it
        } catch (const std::exception &e) {
            throttle.failed("handleLoginCommand", e);
        }
    }
    qInstallMessageHandler(previous);
    QCOMPARE(printed.size(), LogThrottle::kLinesPerWindow);
    for (const QString &line : printed) {
        QVERIFY2(line.startsWith(QLatin1String("handleLoginCommand: input not used (")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("s3cr3t")), qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestLogThrottle)
#include "tst_log_throttle.moc"
