// The thermostat chart's rows: keyed by their time, so choosing another
// thermostat (another log) reaches the chart as the row signals it needs
// (Qt's model tester stops at the first inconsistent one), never a reset;
// a time logged twice keeps both rows.

#include "constants/json.h"
#include "items/climate_actions.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {
// Replaces one thermostat log by another in a single model and checks both the rows that result
// and the exact signals sent on the way. followsTheLog_data() gives the two logs as JSON text,
// which rowsOf() turns into keyed rows. followsTheLog() fills the model with the first log, starts
// listening, sets the second, then compares rows and signals as joined text.
KeyedListModel::Rows rowsOf(const QString &text)
{
    const Json list = *json::parse(text);
    return ThermostatLogRows::rowsOf(std::vector<Json>(list.begin(), list.end()));
}
} // namespace

class TestThermostatLogRows : public QObject
{
    Q_OBJECT
private slots:
    void followsTheLog_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown"); // key:temp/hum of each row
        // The trailing underscore keeps the name apart from Qt's signals macro. The numbers in
        // each entry are the first and last row, both included.
        QTest::addColumn<QStringList>("signals_");

        const QString two = R"([{"t":100,"temp":20,"hum":40},{"t":200,"temp":22,"hum":40}])";
        QTest::newRow("same log") << two << two << "100:20/40 200:22/40" << QStringList{};
        QTest::newRow("a later row") << two << R"([{"t":100,"temp":20,"hum":40},{"t":200,"temp":22,"hum":40},
                                                  {"t":300,"temp":24,"hum":40}])"
                                     << "100:20/40 200:22/40 300:24/40" << QStringList{"insert 2-2"};
        // The time 200 is in both logs, so its row keeps its key and only its values change: one
        // change of row 1, no removal.
        QTest::newRow("a value read again") << two << R"([{"t":100,"temp":20,"hum":40},{"t":200,"temp":23,"hum":40}])"
                                            << "100:20/40 200:23/40" << QStringList{"change 1-1"};
        // No time is shared, so both old rows go before the new one enters the emptied list at 0.
        QTest::newRow("another history") << two << R"([{"t":500,"temp":18,"hum":60}])" << "500:18/60"
                                         << QStringList{"remove 0-1", "insert 0-0"};
        QTest::newRow("to none") << two << "[]" << "" << QStringList{"remove 0-1"};
        // The second row logged at 100 gets the key 100#2, so the keys stay unique.
        QTest::newRow("a time twice") << "[]" << R"([{"t":100,"temp":20,"hum":40},{"t":100,"temp":25,"hum":40}])"
                                      << "100:20/40 100#2:25/40" << QStringList{"insert 0-1"};
    }

    void followsTheLog()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        QFETCH(QStringList, signals_);
        ThermostatLogRows rows;
        QVERIFY(rows.setRows(rowsOf(before)));
        // The tester and the handlers below are attached after the first fill, so the log holds
        // only what the second setRows() sends.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList log;
        connect(&rows, &QAbstractItemModel::rowsInserted, this,
                [&log](const QModelIndex &, int a, int b) { log << QStringLiteral("insert %1-%2").arg(a).arg(b); });
        connect(&rows, &QAbstractItemModel::rowsRemoved, this,
                [&log](const QModelIndex &, int a, int b) { log << QStringLiteral("remove %1-%2").arg(a).arg(b); });
        // No table row expects a move or a reset; they are logged so that either one fails the
        // comparison.
        connect(&rows, &QAbstractItemModel::rowsMoved, this, [&log] { log << QStringLiteral("move"); });
        connect(&rows, &QAbstractItemModel::dataChanged, this,
                [&log](const QModelIndex &a, const QModelIndex &b) { log << QStringLiteral("change %1-%2").arg(a.row()).arg(b.row()); });
        connect(&rows, &QAbstractItemModel::modelReset, this, [&log] { log << QStringLiteral("reset"); });

        QVERIFY(rows.setRows(rowsOf(after)));

        QStringList got;
        for (int i = 0; i < rows.count(); ++i)
            got << QStringLiteral("%1:%2/%3")
                       .arg(rows.keyAt(i), rows.value(i, QStringLiteral("temp")).toString(),
                            rows.value(i, QStringLiteral("hum")).toString());
        QCOMPARE(got.join(QLatin1Char(' ')), shown);
        // Joined, the order counts too: "remove 0-1;insert 0-0" is not the same as the reverse.
        QCOMPARE(log.join(QLatin1Char(';')), signals_.join(QLatin1Char(';')));
        // The handlers write to log, which is destroyed before rows, so they are cut off while
        // both exist.
        disconnect(&rows, nullptr, this, nullptr);
    }
};

// Supplies main() for this test class alone.
QTEST_MAIN(TestThermostatLogRows)
#include "tst_thermostat_log_rows.moc"
