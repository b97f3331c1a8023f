/*
 * Checks how the route stack changes when the client moves between pages, and which signals report
 * it. Data rows give a stack, a route and the stack expected after navigate(), which either pushes
 * the route or replaces everything. Further tests follow the arguments, going back with pop(), and
 * route names that are not known, which must leave the stack untouched and emit no change.
 */
#include "classes/navigator.h"
#include "constants/routes.h"

#include <QSignalSpy>
#include <QTest>

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void theRoutesInOrder()
    {
        // The list is compared in order, so inserting or moving a route fails here too. A new
        // Navigator already holds "/" and is never seen empty.
        QCOMPARE(routes::all(), QStringList({"/", "/dashboard", "/building", "/update", "/checkPhone",
                                             "/guestWaiting", "/guestExpired", "/tpRegistration",
                                             "/buildingManager", "/musicPlayer"}));
        Navigator nav;
        QCOMPARE(nav.stack(), QStringList({"/"}));
        QCOMPARE(nav.current(), QString("/"));
    }

    // From a stack, navigate() to a route gives the stack after.
    void navigateRule_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("pushed");
        // In these rows only one move pushes: "/building" while "/dashboard" is on top. The others
        // leave the new route as the only entry.
        QTest::newRow("splash to list replaces") << QStringList{"/"} << "/dashboard"
                                                 << QStringList{"/dashboard"} << false;
        QTest::newRow("building over the list is pushed")
            << QStringList{"/dashboard"} << "/building" << QStringList{"/dashboard", "/building"} << true;
        QTest::newRow("building from elsewhere replaces")
            << QStringList{"/"} << "/building" << QStringList{"/building"} << false;
        QTest::newRow("list from the building replaces all")
            << QStringList{"/dashboard", "/building"} << "/dashboard" << QStringList{"/dashboard"} << false;
        QTest::newRow("update replaces a deep stack")
            << QStringList{"/dashboard", "/building"} << "/update" << QStringList{"/update"} << false;
        QTest::newRow("retry of the splash replaces") << QStringList{"/"} << "/" << QStringList{"/"} << false;
        // The top of the stack decides, not what lies below it: "/dashboard" is in this stack, but
        // "/building" is on top, so the result is a replacement.
        QTest::newRow("building over building replaces")
            << QStringList{"/dashboard", "/building"} << "/building" << QStringList{"/building"} << false;
    }
    void navigateRule()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, route);
        QFETCH(QStringList, after);
        QFETCH(bool, pushed);
        Navigator nav;
        // Builds the starting stack from the bottom up: the first route replaces the initial "/",
        // the rest are pushed without going through the rule under test.
        nav.replaceAll(before.first());
        for (int i = 1; i < before.size(); ++i)
            nav.push(before[i]);
        // The spies are attached after the setup, so they count only what navigate() itself emits.
        QSignalSpy replacedSpy(&nav, &Navigator::replacedAll);
        QSignalSpy pushedSpy(&nav, &Navigator::pushed);
        QVERIFY(nav.navigate(route, {{"k", 1}}));
        QCOMPARE(nav.stack(), after);
        // Exactly one of the two signals is emitted per move, so a listener never has to handle
        // both for the same step.
        QCOMPARE(pushedSpy.count(), pushed ? 1 : 0);
        QCOMPARE(replacedSpy.count(), pushed ? 0 : 1);
        QCOMPARE(nav.arguments().value("k").toInt(), 1);
    }

    void argumentsAndPop()
    {
        Navigator nav;
        QSignalSpy changed(&nav, &Navigator::stackChanged);
        QVERIFY(nav.navigate("/", {{"guest", "link-1"}}));
        QCOMPARE(nav.arguments().value("guest").toString(), QString("link-1"));
        QVERIFY(!nav.pop()); // nothing below
        nav.navigate("/dashboard");
        nav.navigate("/building");
        // Created after the moves and just before the pop, to catch that single signal. Its
        // argument is the route that is now on top, not the one that was removed.
        QSignalSpy popped(&nav, &Navigator::popped);
        QVERIFY(nav.pop());
        QCOMPARE(popped.count(), 1);
        QCOMPARE(popped.first().first().toString(), QString("/dashboard"));
        QCOMPARE(nav.stack(), QStringList({"/dashboard"}));
        // Three navigations and one successful pop make four changes. The refused pop on the
        // single-entry stack adds none.
        QCOMPARE(changed.count(), 4);
    }

    void unknownRoutesChangeNothing()
    {
        Navigator nav;
        nav.navigate("/dashboard");
        QSignalSpy changed(&nav, &Navigator::stackChanged);
        // The expected warning has to be announced before the call, and the test fails if it does
        // not appear. The second case shows that a route needs its leading slash.
        QTest::ignoreMessage(QtWarningMsg, "navigator: no route named /nowhere");
        QVERIFY(!nav.navigate("/nowhere"));
        QTest::ignoreMessage(QtWarningMsg, "navigator: no route named dashboard");
        QVERIFY(!nav.push("dashboard"));
        QCOMPARE(nav.stack(), QStringList({"/dashboard"}));
        QCOMPARE(changed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNavigator)
#include "tst_navigator.moc"
