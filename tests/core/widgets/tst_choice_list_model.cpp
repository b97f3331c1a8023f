// A choice list (a picker's rows): each new list becomes row signals only
// (checked by Qt's model tester, which stops at the first inconsistent one),
// a relabelled choice changes its row in place, a repeated key shows once,
// and QML's list of maps reads and writes the same rows.

#include "widgets/choice_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// "a:Hall b:Roof": keys with their labels.
QList<ChoiceListModel::Choice> choicesOf(const QString &spec)
{
    // The first colon ends the key and the rest is the label, so "a:x:y" gives key a and label
    // x:y. Spaces separate choices, so a label cannot contain one. An empty spec gives an empty
    // list.
    QList<ChoiceListModel::Choice> out;
    for (const QString &word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.append({word.section(QLatin1Char(':'), 0, 0), word.section(QLatin1Char(':'), 1)});
    return out;
}

// The reverse of choicesOf(), read through index() and data() with roles, so it reports what a
// view would see and not what the model stores.
QString specOf(const ChoiceListModel &model)
{
    QStringList words;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex at = model.index(i);
        words << at.data(KeyedListModel::KeyRole).toString() + QLatin1Char(':')
                     + at.data(KeyedListModel::roleOf(ChoiceListModel::Label)).toString();
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

// updates() loads one list, starts listening, loads a second and compares the rows, the recorded
// signals and the revision; mapsFromQml() covers the map form and lookups by key.
class TestChoiceListModel : public QObject
{
    Q_OBJECT
private slots:
    void updates_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown");
        // The trailing underscore avoids Qt's signals macro. QFETCH finds a column by its
        // variable's name, so the two must match.
        QTest::addColumn<QStringList>("signals_");
        QTest::addColumn<bool>("changed");

        QTest::newRow("first list") << "" << "3:Ground 4:First" << "3:Ground 4:First" << QStringList{"insert 0-1"} << true;
        // An equal list must cause no row signal, no choicesChanged and no new revision.
        QTest::newRow("same list") << "3:Ground 4:First" << "3:Ground 4:First" << "3:Ground 4:First" << QStringList{}
                                   << false;
        QTest::newRow("renamed") << "3:Ground 4:First" << "3:Lobby 4:First" << "3:Lobby 4:First"
                                 << QStringList{"change 0-0"} << true;
        QTest::newRow("added") << "3:Ground" << "3:Ground 5:Roof" << "3:Ground 5:Roof" << QStringList{"insert 1-1"}
                               << true;
        QTest::newRow("removed") << "3:Ground 4:First 5:Roof" << "3:Ground 5:Roof" << "3:Ground 5:Roof"
                                 << QStringList{"remove 1-1"} << true;
        // Qt gives a move's target as the row it lands before, counted before the move. In a
        // two-row list, 2 therefore means the end: row 0 goes below row 1.
        QTest::newRow("moved") << "3:Ground 4:First" << "4:First 3:Ground" << "4:First 3:Ground"
                               << QStringList{"move 0-0>2"} << true;
        // The first label wins and "Again" is dropped, so three choices given insert only rows 0
        // to 1.
        QTest::newRow("repeated key shows once") << "" << "3:Ground 3:Again 4:First" << "3:Ground 4:First"
                                                 << QStringList{"insert 0-1"} << true;
        QTest::newRow("emptied") << "3:Ground" << "" << "" << QStringList{"remove 0-0"} << true;
    }

    void updates()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        QFETCH(QStringList, signals_);
        QFETCH(bool, changed);
        ChoiceListModel model;
        // Attached before the first list is set, so both updates run under its checks.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Also true for an empty list, as in the first row, so the result does not tell whether
        // anything changed.
        QVERIFY(model.setChoices(choicesOf(before)));
        // The log is connected only after the first list is in, so it holds the signals of the
        // second update alone.
        QStringList log;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&log](const QModelIndex &, int a, int b) { log << QStringLiteral("insert %1-%2").arg(a).arg(b); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&log](const QModelIndex &, int a, int b) { log << QStringLiteral("remove %1-%2").arg(a).arg(b); });
        connect(&model, &QAbstractItemModel::rowsMoved, this,
                [&log](const QModelIndex &, int a, int b, const QModelIndex &, int to) {
                    log << QStringLiteral("move %1-%2>%3").arg(a).arg(b).arg(to);
                });
        connect(&model, &QAbstractItemModel::dataChanged, this,
                [&log](const QModelIndex &a, const QModelIndex &b) { log << QStringLiteral("change %1-%2").arg(a.row()).arg(b.row()); });
        // No row expects a reset, so a model that rebuilds itself fails here even if its final
        // rows are right.
        connect(&model, &QAbstractItemModel::modelReset, this, [&log] { log << QStringLiteral("reset"); });
        QSignalSpy revised(&model, &ChoiceListModel::choicesChanged);
        const int revision = model.revision();
        QVERIFY(model.setChoices(choicesOf(after)));
        QCOMPARE(specOf(model), shown);
        QCOMPARE(log, signals_);
        QCOMPARE(revised.size(), changed ? 1 : 0);
        // The revision rises by exactly one per changed list, however many rows that list touched.
        QCOMPARE(model.revision(), revision + (changed ? 1 : 0));
    }

    void mapsFromQml()
    {
        ChoiceListModel model;
        // Keys may be numbers or strings, and the second map leaves out picture to cover a missing
        // value.
        QVERIFY(model.setChoiceMaps({QVariantMap{{"key", 2}, {"label", "Kitchen"}, {"picture", "Lamp"}},
                                     QVariantMap{{"key", "en"}, {"label", "English"}}}));
        QCOMPARE(model.keyAt(0), QStringLiteral("2")); // a number becomes its decimal
        QCOMPARE(model.value(0, "picture").toString(), QStringLiteral("Lamp"));
        QCOMPARE(model.labelOf("en"), QStringLiteral("English"));
        // An unknown key gives an empty label.
        QCOMPARE(model.labelOf("fa"), QString());
        QCOMPARE(model.choiceMaps().at(1).toMap().value("label").toString(), QStringLiteral("English"));
        // The value left out above reads back as empty text and does not take over the first row's
        // Lamp.
        QCOMPARE(model.choiceMaps().at(1).toMap().value("picture").toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestChoiceListModel)
#include "tst_choice_list_model.moc"
