/*
 * Checks a paged list that collects models and counts pages. addMoreModels() appends a page, hands
 * each model to the optional callback and moves the page number on; an empty page marks the list
 * as finished instead. reset() returns to the starting state.
 */
#include "models/paginate_model.h"

#include <QTest>

namespace {
struct Song
{
    int id = 0;
};
} // namespace

class TestPaginateModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void pages();
    void resetStartsOver();
};

void TestPaginateModel::startState()
{
    PaginateModel<Song> model;
    QVERIFY(model.models.isEmpty());
    QVERIFY(model.views.isEmpty());
    QCOMPARE(model.page, 1);
    QCOMPARE(model.finished, false);
    QVERIFY(model.type() == std::type_index(typeid(Song)));
    // The type follows the template argument, so lists of different models can be told apart.
    QVERIFY(model.type() != PaginateModel<int>().type());
}

void TestPaginateModel::pages()
{
    PaginateModel<Song> model;
    QList<Song> page;
    for (int i = 1; i <= 20; ++i)
        page.append(Song{i});
    QList<int> seen;
    model.addMoreModels(page, [&](const Song &s) { seen.append(s.id); });
    QCOMPARE(model.page, 2);
    QCOMPARE(model.models.size(), 20);
    QCOMPARE(seen.size(), 20);
    QCOMPARE(seen.first(), 1);
    QCOMPARE(seen.last(), 20);
    QCOMPARE(model.finished, false);

    seen.clear();
    // A page of one model moves the counter just as the page of 20 did, and a short page does not
    // finish the list.
    model.addMoreModels({Song{21}}, [&](const Song &s) { seen.append(s.id); });
    QCOMPARE(model.page, 3);
    QCOMPARE(model.models.size(), 21);
    QCOMPARE(model.models.last().id, 21);
    QCOMPARE(seen, QList<int>{21});

    // An empty page ends the list without moving the counter or calling back.
    seen.clear();
    model.addMoreModels({}, [&](const Song &s) { seen.append(s.id); });
    QCOMPARE(model.finished, true);
    QCOMPARE(model.page, 3);
    QCOMPARE(model.models.size(), 21);
    QVERIFY(seen.isEmpty());

    // Without a callback the page is still taken.
    PaginateModel<Song> quiet;
    quiet.addMoreModels({Song{1}});
    QCOMPARE(quiet.page, 2);
}

void TestPaginateModel::resetStartsOver()
{
    PaginateModel<Song> model;
    model.addMoreModels({Song{1}, Song{2}});
    // Fills views by hand, so that reset() has to clear it as well.
    model.views.append(QVariant(1));
    // The empty page sets finished, which reset() must take back.
    model.addMoreModels({});
    model.reset();
    QVERIFY(model.models.isEmpty());
    QVERIFY(model.views.isEmpty());
    QCOMPARE(model.page, 1);
    QCOMPARE(model.finished, false);
}

QTEST_GUILESS_MAIN(TestPaginateModel)
#include "tst_paginate_model.moc"
