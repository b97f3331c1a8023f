// The keyed list model: a new row set becomes the fewest signals that turn
// the old rows into it (checked by Qt's model tester, which stops the test
// at the first inconsistent signal), an unchanged row signals nothing, a
// changed one names only its changed roles, and a set that repeats a key is
// refused without touching what is shown.

#include "widgets/keyed_list_model.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// "a1 b2x": rows keyed a and b; the digit is role "v", the optional letter
// after it role "w" (x when absent).
KeyedListModel::Rows rowsOf(const QString &spec)
{
    // "b2y" gives the key "b" with the values 2 and "y"; "b2" gives 2 and "x". Keys and numbers
    // are one character each, and an empty text gives no rows.
    KeyedListModel::Rows rows;
    for (const QString &word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        rows.append({word.left(1), {word.mid(1, 1).toInt(), word.size() > 2 ? word.mid(2, 1) : QStringLiteral("x")}});
    return rows;
}

// The reverse of rowsOf(), reading through index() and data() as a view does, so it checks what
// the model hands out and not its inner rows. An "x" is left out, so a text must not spell it:
// "a1x" would come back as "a1".
QString specOf(const KeyedListModel &model)
{
    QStringList words;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex at = model.index(i);
        const QString w = at.data(KeyedListModel::roleOf(1)).toString();
        words << at.data(KeyedListModel::KeyRole).toString() + at.data(KeyedListModel::roleOf(0)).toString()
                     + (w == QLatin1String("x") ? QString() : w);
    }
    return words.join(QLatin1Char(' '));
}

// Every signal of a model that changes what is shown, as text.
struct SignalLog
{
    QStringList lines;
    QList<QMetaObject::Connection> connections;
    // The connections have the model as their context and would outlive the log, while their
    // lambdas write into it. Cutting them here matters in randomTransitions(), where one model
    // sees a new log every round.
    ~SignalLog()
    {
        for (const auto &c : connections)
            QObject::disconnect(c);
    }
    explicit SignalLog(QAbstractItemModel *model)
    {
        connections << QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                         [this](const QModelIndex &, int first, int last) {
                             lines << QStringLiteral("insert %1-%2").arg(first).arg(last);
                         });
        connections << QObject::connect(model, &QAbstractItemModel::rowsRemoved, model,
                         [this](const QModelIndex &, int first, int last) {
                             lines << QStringLiteral("remove %1-%2").arg(first).arg(last);
                         });
        // The target is given as Qt gives it, in row numbers from before the move: the row goes in
        // front of that one. Moving the first of four rows to the end is therefore "move 0-0>4".
        connections << QObject::connect(model, &QAbstractItemModel::rowsMoved, model,
                         [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                             lines << QStringLiteral("move %1-%2>%3").arg(first).arg(last).arg(to);
                         });
        // Role numbers are turned into their names, so a line like "change 1-1 v" shows exactly
        // which roles were announced. Qt takes an empty role list to mean that everything may have
        // changed; here it would show as a line without names.
        connections << QObject::connect(model, &QAbstractItemModel::dataChanged, model,
                         [this, model](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                             QStringList names;
                             for (int r : roles)
                                 names << QString::fromUtf8(model->roleNames().value(r));
                             lines << QStringLiteral("change %1-%2 %3").arg(from.row()).arg(to.row()).arg(names.join(","));
                         });
        // Resets and layout changes are logged too, so a model that replaced everything at once
        // could not pass for one that sent precise signals.
        connections << QObject::connect(model, &QAbstractItemModel::modelReset, model, [this] { lines << QStringLiteral("reset"); });
        connections << QObject::connect(model, &QAbstractItemModel::layoutChanged, model, [this] { lines << QStringLiteral("layout"); });
    }
};

} // namespace

// Makes Row known to Qt's meta-type system, which the table in refusedSets_data() needs to carry
// lists of rows as a column.
Q_DECLARE_METATYPE(KeyedListModel::Row)

class TestKeyedListModel : public QObject
{
    Q_OBJECT
private slots:
    // The expected lines fix the order as well as the number of signals: removals from the back,
    // then moves, then insertions, and value changes last. Each line counts rows as they stand
    // when its turn comes.
    void transitions_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty to rows") << "" << "a1 b2 c3" << QStringList{"insert 0-2"};
        QTest::newRow("unchanged") << "a1 b2 c3" << "a1 b2 c3" << QStringList{};
        QTest::newRow("empty stays empty") << "" << "" << QStringList{};
        QTest::newRow("rows to empty") << "a1 b2 c3" << "" << QStringList{"remove 0-2"};
        QTest::newRow("last to front") << "a1 b2 c3 d4" << "d4 a1 b2 c3" << QStringList{"move 3-3>0"};
        QTest::newRow("first to end") << "a1 b2 c3 d4" << "b2 c3 d4 a1" << QStringList{"move 0-0>4"};
        // Going in front of row 2 puts a behind b. A target of 1 would be the place where a
        // already stands, which Qt does not accept as a move.
        QTest::newRow("swap neighbours") << "a1 b2 c3" << "b2 a1 c3" << QStringList{"move 0-0>2"};
        // From a b c, moving row 1 to the end gives a c b, and moving row 0 to the end gives c b
        // a. Only one row can stay, so two moves are the least possible.
        QTest::newRow("reverse") << "a1 b2 c3" << "c3 b2 a1" << QStringList{"move 1-1>3", "move 0-0>3"};
        QTest::newRow("remove middle") << "a1 b2 c3" << "a1 c3" << QStringList{"remove 1-1"};
        // Row 3 goes before row 1: removing from the back leaves the numbers of the earlier rows
        // valid.
        QTest::newRow("remove two apart") << "a1 b2 c3 d4 e5" << "a1 c3 e5"
                                          << QStringList{"remove 3-3", "remove 1-1"};
        QTest::newRow("insert front") << "a1 b2" << "z9 a1 b2" << QStringList{"insert 0-0"};
        QTest::newRow("insert run in middle") << "a1 b2" << "a1 y8 z9 b2" << QStringList{"insert 1-2"};
        QTest::newRow("insert at end") << "a1 b2" << "a1 b2 z9" << QStringList{"insert 2-2"};
        QTest::newRow("change one") << "a1 b2 c3" << "a1 b5 c3" << QStringList{"change 1-1 v"};
        QTest::newRow("change only the other role") << "a1 b2" << "a1y b2" << QStringList{"change 0-0 w"};
        QTest::newRow("change both roles") << "a1 b2" << "a1 b3y" << QStringList{"change 1-1 v,w"};
        QTest::newRow("all replaced") << "a1 b2" << "c3 d4" << QStringList{"remove 0-1", "insert 0-1"};
        // a b c d e loses c and then a, leaving b d e; e moves to the front for e b d; x goes in
        // at 1 for e x b d. Only b has a new value, and it now stands in row 2.
        QTest::newRow("remove, move, insert, change")
            << "a1 b2 c3 d4 e5" << "e5 x7 b9 d4"
            << QStringList{"remove 2-2", "remove 0-0", "move 2-2>0", "insert 1-1", "change 2-2 v"};
        // The change is announced at the row's new place, 0, because it comes after the move.
        QTest::newRow("moved and changed") << "a1 b2 c3" << "c7 a1 b2" << QStringList{"move 2-2>0", "change 0-0 v"};
    }

    void transitions()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, expected);
        KeyedListModel model({"v", "w"});
        // Follows every signal of the model from here on and aborts on an inconsistent one, so it
        // is attached before the first rows are set.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVERIFY(model.setRows(rowsOf(before)));
        QCOMPARE(specOf(model), before);
        // Attached after the first set, so only the signals of the transition itself are compared.
        SignalLog log(&model);
        QSignalSpy counted(&model, &KeyedListModel::countChanged);
        QVERIFY(model.setRows(rowsOf(after)));
        QCOMPARE(log.lines, expected);
        QCOMPARE(specOf(model), after);
        QCOMPARE(model.count(), int(rowsOf(after).size()));
        // countChanged comes once for a new size, however many insertions and removals led to it:
        // going from five rows to three takes two removals but one signal. Replacing two rows by
        // two others gives none.
        QCOMPARE(counted.size(), rowsOf(before).size() == rowsOf(after).size() ? 0 : 1);
    }

    // A set the model cannot show is refused whole; the rows stay.
    void refusedSets_data()
    {
        QTest::addColumn<KeyedListModel::Rows>("rows");
        QTest::newRow("repeated key") << rowsOf("a1 c3 a2");
        // An empty key counts like any other key, so it may not occur twice.
        QTest::newRow("repeated empty key") << KeyedListModel::Rows{{"", {1, "x"}}, {"", {2, "x"}}};
        // Every row needs one value for each role, here two. The good first row must not get in
        // either, since the set is refused whole.
        QTest::newRow("row too short") << KeyedListModel::Rows{{"a", {1, "x"}}, {"b", {2}}};
        QTest::newRow("row too long") << KeyedListModel::Rows{{"a", {1, "x", 3}}};
    }
    void refusedSets()
    {
        QFETCH(KeyedListModel::Rows, rows);
        KeyedListModel model({"v", "w"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVERIFY(model.setRows(rowsOf("a1 b2")));
        SignalLog log(&model);
        // Has to come before the call that warns. It also makes the warning part of the test: Qt
        // Test reports a failure if no message matches.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^list rows refused: ")));
        QVERIFY(!model.setRows(rows));
        QCOMPARE(log.lines, QStringList{});
        QCOMPARE(specOf(model), QStringLiteral("a1 b2"));
    }

    // A source that repeats an id still shows every row, each under its own key.
    void repeatedIdsMadeDistinct_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("renamed");
        QTest::newRow("all distinct") << QStringList{"a", "b"} << QStringList{"a", "b"} << 0;
        QTest::newRow("one repeat") << QStringList{"a", "b", "a"} << QStringList{"a", "b", "a#2"} << 1;
        QTest::newRow("three times") << QStringList{"a", "a", "a"} << QStringList{"a", "a#2", "a#3"} << 2;
        // Repeats try #2 first and go on counting while the result is taken: "a#2" exists already,
        // so the second "a" becomes "a#3".
        QTest::newRow("suffix already taken") << QStringList{"a#2", "a", "a"} << QStringList{"a#2", "a", "a#3"} << 1;
        // Keys are settled from front to back. The second "a" takes "a#2", so the row that really
        // had this key is now the repeat and gets a suffix of its own, "a#2#2"; that makes two
        // renamed rows.
        QTest::newRow("suffix comes later") << QStringList{"a", "a", "a#2"} << QStringList{"a", "a#2", "a#2#2"} << 2;
    }
    void repeatedIdsMadeDistinct()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QFETCH(int, renamed);
        KeyedListModel::Rows rows;
        for (const QString &k : keys)
            rows.append({k, {1, QStringLiteral("x")}});
        // Works on the rows in place and returns how many keys it changed; the first holder of a
        // key keeps it.
        QCOMPARE(KeyedListModel::makeKeysUnique(rows), renamed);
        QStringList got;
        for (const auto &r : rows)
            got << r.key;
        QCOMPARE(got, expected);
        KeyedListModel model({"v", "w"});
        // The result must be acceptable to setRows(), which refuses repeated keys.
        QVERIFY(model.setRows(rows));
        QCOMPARE(model.count(), int(keys.size()));
    }

    // One row's values changed in place: its roles that differ, nothing else.
    void setValues()
    {
        KeyedListModel model({"v", "w"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVERIFY(model.setRows(rowsOf("a1 b2 c3")));
        SignalLog log(&model);
        // Setting the values a row already has succeeds but signals nothing.
        QVERIFY(model.setValues(QStringLiteral("b"), {2, QStringLiteral("x")}));
        QCOMPARE(log.lines, QStringList{});
        QVERIFY(model.setValues(QStringLiteral("c"), {3, QStringLiteral("z")}));
        QCOMPARE(log.lines, QStringList{"change 2-2 w"});
        // An unknown key and a wrong number of values are both refused, and the last comparison
        // shows that neither attempt changed a row.
        QVERIFY(!model.setValues(QStringLiteral("q"), {1, QStringLiteral("x")}));
        QVERIFY(!model.setValues(QStringLiteral("a"), {1}));
        QCOMPARE(specOf(model), QStringLiteral("a1 b2 c3z"));
    }

    // What QML reads: the key and the named roles, and a row's value by name.
    void rolesAsQmlSeesThem()
    {
        KeyedListModel model({"v", "w"});
        QVERIFY(model.setRows(rowsOf("a1 b2y")));
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.value(KeyedListModel::KeyRole), QByteArray("key"));
        QCOMPARE(names.value(KeyedListModel::roleOf(0)), QByteArray("v"));
        QCOMPARE(names.value(KeyedListModel::roleOf(1)), QByteArray("w"));
        QCOMPARE(model.indexOf(QStringLiteral("b")), 1);
        QCOMPARE(model.indexOf(QStringLiteral("q")), -1);
        QCOMPARE(model.keyAt(0), QStringLiteral("a"));
        QCOMPARE(model.value(1, QStringLiteral("w")).toString(), QStringLiteral("y"));
        // A row past the end, an unknown role name and a role number beyond the two declared each
        // give an invalid value.
        QVERIFY(!model.value(2, QStringLiteral("w")).isValid());
        QVERIFY(!model.value(0, QStringLiteral("nothing")).isValid());
        QVERIFY(!model.index(0).data(KeyedListModel::roleOf(5)).isValid());
    }

    // Many random transitions: every one lands on its set, with no more
    // moves than rows that leave the longest run already in order.
    void randomTransitions()
    {
        KeyedListModel model({"v", "w"});
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // A fixed seed gives the same 400 transitions in every run, so a failure can be repeated.
        QRandomGenerator random(15);
        const QString letters = QStringLiteral("abcdefghijklmnop");
        for (int round = 0; round < 400; ++round) {
            // Each of the 16 letters is taken with a chance of two in three, so successive sets
            // share many keys and differ in others. With only three possible numbers, a kept row
            // often keeps its value too.
            QStringList pool;
            for (const QChar c : letters)
                if (random.bounded(3) != 0)
                    pool << QString(c);
            std::shuffle(pool.begin(), pool.end(), random);
            QStringList words;
            for (const QString &key : pool)
                words << key + QString::number(random.bounded(3));
            const QString spec = words.join(QLatin1Char(' '));
            // The rows kept, by their place in the new set, in today's order.
            std::vector<int> seq;
            // With a b c shown and c a b wanted, this gives 1 2 0. Rows that are about to be
            // removed are not found in the new set and are left out.
            for (int i = 0; i < model.count(); ++i)
                if (const int at = int(pool.indexOf(model.keyAt(i))); at >= 0)
                    seq.push_back(at);
            // run[i] is the length of the longest rising sequence that ends at i. For 1 2 0 the
            // values are 1, 2 and 1, so the longest is 2: a and b can stay, and one move of c is
            // enough.
            std::vector<int> run(seq.size(), 1);
            int longest = 0;
            for (std::size_t i = 0; i < seq.size(); ++i) {
                for (std::size_t j = 0; j < i; ++j)
                    if (seq[j] < seq[i])
                        run[i] = std::max(run[i], run[j] + 1);
                longest = std::max(longest, run[i]);
            }
            SignalLog log(&model);
            QVERIFY(model.setRows(rowsOf(spec)));
            QCOMPARE(specOf(model), spec);
            // A reset would also end with the right rows, so comparing the contents alone would
            // not notice it.
            QVERIFY(!log.lines.contains(QStringLiteral("reset")));
            QVERIFY(!log.lines.contains(QStringLiteral("layout")));
            const auto moves = std::count_if(log.lines.begin(), log.lines.end(),
                                             [](const QString &l) { return l.startsWith(QLatin1String("move")); });
            // Rows outside the longest rising sequence are the only ones that have to move. In the
            // first round the model is empty, so both numbers are 0 and no move is allowed.
            QVERIFY2(moves <= std::ptrdiff_t(seq.size()) - longest, qPrintable(log.lines.join(" / ")));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyedListModel)
#include "tst_keyed_list_model.moc"
