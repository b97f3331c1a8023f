// The building's item lists the pickers and selectors show (ItemObjects):
// a rename the server agreed to, an item added or removed when the account
// is kept again, each reaches an open list as the one row signal it needs
// (Qt's model tester stops at the first inconsistent one), never a reset;
// a change to an item outside the list signals nothing.

#include "models/building.h"
#include "models/item.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "widgets/choice_list_model.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include <algorithm>

class TestItemChoiceLists : public QObject
{
    Q_OBJECT
private slots:
    void followsTheAccount_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("signals_");

        QTest::newRow("renamed") << "rename 61 Wine cellar" << "60:Hall 61:Wine cellar" << QStringList{"change 1-1"};
        QTest::newRow("added") << "add 62 Attic" << "60:Hall 61:Cellar 62:Attic" << QStringList{"insert 2-2"};
        QTest::newRow("removed") << "remove 60" << "61:Cellar" << QStringList{"remove 0-0"};
        QTest::newRow("another kind renamed") << "rename 70 Lobby" << "60:Hall 61:Cellar" << QStringList{};
    }

    void followsTheAccount()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        QFETCH(QStringList, signals_);
        KindFixture f(7);
        f.addItem(ItemTypes::Thermostat, 60, 1, std::nullopt, QStringLiteral("Hall"));
        f.addItem(ItemTypes::Thermostat, 61, 2, std::nullopt, QStringLiteral("Cellar"));
        f.addItem(ItemTypes::SW_LIGHT, 70, 3, std::nullopt, QStringLiteral("Hall lamp"));
        ChoiceListModel *list = ViewParts::of(f.session()).items().thermostats(7);
        QVERIFY(list);
        QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList log;
        QObject listening; // the list outlives this row; its links do not
        connect(list, &QAbstractItemModel::rowsInserted, &listening,
                [&log](const QModelIndex &, int a, int b) { log << QStringLiteral("insert %1-%2").arg(a).arg(b); });
        connect(list, &QAbstractItemModel::rowsRemoved, &listening,
                [&log](const QModelIndex &, int a, int b) { log << QStringLiteral("remove %1-%2").arg(a).arg(b); });
        connect(list, &QAbstractItemModel::dataChanged, &listening,
                [&log](const QModelIndex &a, const QModelIndex &b) { log << QStringLiteral("change %1-%2").arg(a.row()).arg(b.row()); });
        connect(list, &QAbstractItemModel::modelReset, &listening, [&log] { log << QStringLiteral("reset"); });

        const QStringList words = change.split(QLatin1Char(' '));
        const int id = words.at(1).toInt();
        const QString name = words.mid(2).join(QLatin1Char(' '));
        if (words.first() == QLatin1String("rename")) {
            const std::shared_ptr<Item> item = f.building->findItem(id);
            QVERIFY(item);
            item->setName(name);
            item->setTitle(name);
        } else if (words.first() == QLatin1String("add")) {
            f.addItem(ItemTypes::Thermostat, id, 4, std::nullopt, name);
        } else {
            auto &items = f.building->items;
            items.erase(std::remove_if(items.begin(), items.end(), [id](const auto &i) { return i && i->id == id; }),
                        items.end());
        }
        f.session().saveAccount();

        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->keyAt(i) + QLatin1Char(':') + list->labelOf(list->keyAt(i));
        QCOMPARE(rows.join(QLatin1Char(' ')), shown);
        QCOMPARE(log.join(QLatin1Char(';')), signals_.join(QLatin1Char(';')));
    }
};

QTEST_MAIN(TestItemChoiceLists)
#include "tst_item_choice_lists.moc"
