// The program views' rules that need no board: the list's order (numbers as
// numbers, other ids after them), the editor's and selectors' sizes and
// columns, fresh records of every kind, and the plain record dialog's fields
// keeping each field's type.

#include "constants/json.h"
#include "scenario/program_views.h"
#include "support/fake_clock.h"
#include "support/test_session.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// Checks the static ordering and size rules of the program views, then the two classes that
// produce or edit records as JSON text. Table-driven tests cover the ordering and the fresh
// records, with a _data function supplying the rows for the test of the same name. The record
// tests parse the text they get back, so they check the types of values as well as the values.
class TestProgramViews : public QObject
{
    Q_OBJECT
private slots:
    void order_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("before");
        // Compared as text, 1000 would come first because '1' sorts before '9'; this row and the
        // next fail if ids are not read as numbers.
        QTest::newRow("999 before 1000") << "999" << "1000" << true;
        QTest::newRow("1000 after 999") << "1000" << "999" << false;
        QTest::newRow("number before text") << "1700000000" << "abc" << true;
        QTest::newRow("text after number") << "abc" << "5" << false;
        QTest::newRow("texts as text") << "abc" << "abd" << true;
        // Equal ids must give false both ways round, as a sort requires of its comparison.
        QTest::newRow("same") << "7" << "7" << false;
    }
    void order()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, before);
        QCOMPARE(ProgramList::listedBefore(a, b), before);
    }

    void sizes()
    {
        QCOMPARE(ProgramEditor::dialogSize(QSizeF(1200, 900)), QSizeF(450, 800));
        QCOMPARE(ProgramEditor::dialogSize(QSizeF(400, 600)), QSizeF(400, 600));
        QCOMPARE(ProgramKindCards::dialogSize(QSizeF(1000, 1000)), QSizeF(400, 800));
        // The third column appears at exactly 400, which is also the width the dialog gets in the
        // line above.
        QCOMPARE(ProgramKindCards::columnsFor(399), 2);
        QCOMPARE(ProgramKindCards::columnsFor(400), 3);
    }

    void freshRecords_data()
    {
        QTest::addColumn<bool>("actions");
        QTest::addColumn<int>("type");
        // Conditions 2, 4 and 11 have no row. Numbers such as 1 and 3 occur in both groups, so the
        // actions flag has to go with the type.
        for (int t : {1, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14})
            QTest::addRow("condition %d", t) << false << t;
        for (int t = 1; t <= 8; ++t)
            QTest::addRow("action %d", t) << true << t;
    }
    void freshRecords()
    {
        QFETCH(bool, actions);
        QFETCH(int, type);
        TestSession session(std::make_unique<FakeClock>());
        ProgramKindCards cards(session);
        cards.setActions(actions);
        const std::optional<Json> j = json::parse(cards.create(type));
        QVERIFY(j && j->is_object());
        // The default of -1 matches no row, so a record without a type fails the comparison here.
        QCOMPARE(j->value("type", -1), type);
        // Two choices make two records, not one shared.
        QCOMPARE(cards.create(type), cards.create(type));
        QVERIFY(cards.create(99).isEmpty());
    }

    void recordFieldsKeepTheirTypes()
    {
        ProgramRecordFields fields;
        QSignalSpy changed(&fields, &ProgramRecordFields::jsonChanged);
        fields.setJson(QStringLiteral(R"({"type":5,"id":0,"st":true,"ksTime":0,"name":"x"})"));
        QCOMPARE(fields.count(), 3); // the kind and the text are not offered
        // The record holds an integer, so 104.4 must be stored as the integer 104; likewise the 0
        // given to st must become false and not a number.
        fields.setValue(QStringLiteral("id"), 104.4);
        fields.setValue(QStringLiteral("st"), 0);
        fields.setValue(QStringLiteral("type"), 9);
        fields.setValue(QStringLiteral("unknown"), 1);
        const std::optional<Json> j = json::parse(fields.json());
        QVERIFY(j);
        QVERIFY(j->at("id").is_number_integer());
        QCOMPARE(j->at("id").get<int>(), 104);
        QVERIFY(j->at("st").is_boolean());
        QCOMPARE(j->at("st").get<bool>(), false);
        QCOMPARE(j->at("type").get<int>(), 5);
        QVERIFY(!j->contains("unknown"));
        // Five calls follow the creation of the spy, but only setJson and the writes to id and st
        // change anything; the writes to type and to an unknown key must stay silent.
        QCOMPARE(changed.count(), 3);
    }
};

QTEST_MAIN(TestProgramViews)
#include "tst_program_views.moc"
