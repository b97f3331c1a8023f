// The log dialog's rows: the entries of one building and those shown with
// every building, oldest first, the time of day on the 24-hour clock, and an
// append that inserts only the new rows (the rows on screen stay), checked
// by Qt's model tester. The model stops listening when it goes.

#include "logger/logger_controller.h"
#include "toolkit/logger_dialog_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {
QDateTime at(int h, int m, int s) { return QDateTime(QDate(2024, 3, 5), QTime(h, m, s)); }

QStringList texts(const LoggerDialogModel &model)
{
    QStringList list;
    for (int i = 0; i < model.rowCount(); ++i)
        list << model.data(model.index(i), LoggerDialogModel::TextRole).toString();
    return list;
}
} // namespace

class TestLoggerDialogModel : public QObject
{
    Q_OBJECT
private slots:
    void rowsOfOneBuilding();
    void appendInsertsOnlyNewRows();
    void otherBuildingChangesNothing();
    void switchingBuildingResets();
    void listenerGoesWithTheModel();
};

void TestLoggerDialogModel::rowsOfOneBuilding()
{
    LoggerController log;
    log.add(Log(7, QStringLiteral("Ping"), at(9, 5, 7)));
    log.add(Log(8, QStringLiteral("MQTT Login"), at(10, 0, 0)));
    log.add(Log(7, QStringLiteral("MQTT Ping"), at(23, 59, 59)));
    LoggerDialogModel model(log);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBuildingId(7);
    QCOMPARE(texts(model), (QStringList{"Initialized", "Ping", "MQTT Ping"}));
    QCOMPARE(model.data(model.index(1), LoggerDialogModel::TimeRole).toString(), QStringLiteral("09:05:07"));
    QCOMPARE(model.data(model.index(2), LoggerDialogModel::TimeRole).toString(), QStringLiteral("23:59:59"));
    QCOMPARE(model.count(), 3);
    QCOMPARE(model.roleNames().value(LoggerDialogModel::TextRole), QByteArray("text"));
    QCOMPARE(model.roleNames().value(LoggerDialogModel::TimeRole), QByteArray("time"));
}

void TestLoggerDialogModel::appendInsertsOnlyNewRows()
{
    LoggerController log;
    LoggerDialogModel model(log);
    model.setBuildingId(7);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    log.add(Log(7, QStringLiteral("Ping"), at(1, 2, 3)));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(inserted.at(0).at(2).toInt(), 1);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(texts(model), (QStringList{"Initialized", "Ping"}));
}

void TestLoggerDialogModel::otherBuildingChangesNothing()
{
    LoggerController log;
    LoggerDialogModel model(log);
    model.setBuildingId(7);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    log.add(Log(8, QStringLiteral("Ping"), at(1, 2, 3)));
    QCOMPARE(inserted.count() + reset.count(), 0);
    QCOMPARE(model.rowCount(), 1);
    // An entry for every building (0) is shown in each.
    log.add(Log(0, QStringLiteral("Everyone"), at(1, 2, 4)));
    QCOMPARE(texts(model), (QStringList{"Initialized", "Everyone"}));
}

void TestLoggerDialogModel::switchingBuildingResets()
{
    LoggerController log;
    log.add(Log(8, QStringLiteral("Eight"), at(1, 0, 0)));
    LoggerDialogModel model(log);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setBuildingId(7);
    QCOMPARE(texts(model), QStringList{"Initialized"});
    model.setBuildingId(8);
    QCOMPARE(texts(model), (QStringList{"Initialized", "Eight"}));
    // Entries that are not a continuation of the rows shown (the list was
    // rebuilt) replace them as a whole.
    log.logs = {Log(8, QStringLiteral("Fresh"), at(2, 0, 0))};
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    log.update();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(texts(model), QStringList{"Fresh"});
}

void TestLoggerDialogModel::listenerGoesWithTheModel()
{
    LoggerController log;
    {
        LoggerDialogModel model(log);
        model.setBuildingId(7);
    }
    log.add(Log(7, QStringLiteral("After"), at(3, 0, 0))); // no listener left to call
    QCOMPARE(log.logs.size(), 2);
}

QTEST_MAIN(TestLoggerDialogModel)
#include "tst_logger_dialog_model.moc"
