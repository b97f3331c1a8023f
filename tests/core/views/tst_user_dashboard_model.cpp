// The building list's logic: grid columns by window width, who may open a
// building, choosing one, and the support-staff access-time replies.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/navigator.h"
#include "classes/storage_manager.h"
#include "constants/json.h"
#include "constants/routes.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/account_stand_in.h"
#include "support/test_dirs.h"
#include "views/dashboard/user_dashboard_model.h"
#include "support/route_recorder.h"
#include "widgets/message_dialog_state.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include "support/test_session.h"

namespace {
// Gives null when the account file can't be opened or its text doesn't parse, so the check in
// init() ends the test before a missing user reaches auth().
std::shared_ptr<User> sampleUser()
{
    QFile f(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    auto j = json::parse(QString::fromUtf8(f.readAll()));
    return j ? User::fromJson(*j) : nullptr;
}

std::unique_ptr<Session> s_session;
// Points into the clock that s_session owns. It is good from init() until cleanup() resets the
// session, and each init() sets it anew.
FakeClock *s_time = nullptr; // its clock: delayed work waits for the test

Auth &auth() { return s_session->auth(); }

// Walks the signed-in user's own list and shares ownership of the entry found. A null result means
// the building is gone, which is how accessTimeReplies() sees that a reply dropped it.
std::shared_ptr<Building> building(int id)
{
    for (const auto &b : auth().user()->buildings)
        if (b && b->id == id)
            return b;
    return nullptr;
}

// Building 2 without the signed-in user in its user list.
void dropMeFromOffice()
{
    auto office = building(2);
    const int me = auth().user()->id;
    // Null entries stay in the list, as the test on u comes before its id is read. Building 2
    // itself stays in the user's list, so it is still shown but no longer counts the user as one
    // of its own.
    office->users.erase(std::remove_if(office->users.begin(), office->users.end(),
                                       [me](const auto &u) { return u && u->id == me; }),
                        office->users.end());
}
} // namespace

class TestUserDashboardModel : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        auto clock = std::make_unique<FakeClock>();
        // Taken before the move below: afterwards the local pointer is null and the session owns
        // the clock.
        s_time = clock.get();
        s_session = std::make_unique<TestSession>(std::move(clock));
        m_dir = std::make_unique<ScopedDataDir>();
        currentSession().store().init();
        auto user = sampleUser();
        QVERIFY(user);
        auth().setUser(user);
        m_routes.clear();
        m_routeRecorder = std::make_unique<RouteRecorder>(m_routes, auth());
        // This first route must not show up in m_routes, since accessTimeReplies() expects that
        // list to be empty when a reply reroutes nothing.
        s_session->navigator().replaceAll(routes::dashboard);
    }
    void cleanup()
    {
        m_dir.reset();
        s_session.reset();
    }

    // Each limit is tried from both sides: 599 is a one-column list and 600 a two-column grid, 999
    // still has two columns and 1000 three, and 1400 keeps three while 1401 has four.
    void columns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<bool>("list");
        QTest::newRow("599") << 599.0 << 1 << true;
        QTest::newRow("600") << 600.0 << 2 << false;
        QTest::newRow("999") << 999.0 << 2 << false;
        QTest::newRow("1000") << 1000.0 << 3 << false;
        QTest::newRow("1400") << 1400.0 << 3 << false;
        QTest::newRow("1401") << 1401.0 << 4 << false;
    }
    void columns()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(bool, list);
        QCOMPARE(UserDashboardModel::widthCalculator(width), columns);
        QCOMPARE(UserDashboardModel::usesList(width), list);
    }

    void rows()
    {
        const auto rows = UserDashboardModel::getBuildings(*s_session);
        QCOMPARE(int(rows.size()), 2);
        QCOMPARE(rows[0].id, 1);
        QCOMPARE(rows[0].manager, QString("Sample Owner"));
        QCOMPARE(rows[0].serial, QString("QVDEMO000011"));
        QVERIFY(rows[0].hasDevice);
        QVERIFY(!rows[0].showStatus);
        QVERIFY(rows[1].showStatus); // "preparing"
        QVERIFY(rows[0].canOpen && rows[1].canOpen);
    }

    // A building the user is neither a user nor active staff of cannot be opened.
    void accessWarning()
    {
        dropMeFromOffice();
        // Set to 0 first, so that the refused choice below can be seen to leave the selection
        // alone.
        auth().selectedBuildingId = 0;
        QVERIFY(!UserDashboardModel::getBuildings(*s_session)[1].canOpen);
        QVERIFY(!UserDashboardModel::chooseBuilding(*s_session, 2));
        QCOMPARE(auth().selectedBuildingId, 0);
        QCOMPARE(s_session->navigator().current(), routes::dashboard);

        // Active support staff may open it.
        auth().user()->employees.push_back(Employee{2, auth().user()->id, true});
        QVERIFY(UserDashboardModel::chooseBuilding(*s_session, 2));
        QCOMPARE(auth().selectedBuildingId, 2);
        // The building is pushed on top of the dashboard instead of replacing it, so going back
        // leads to the list.
        QCOMPARE(s_session->navigator().stack(), (QStringList{routes::dashboard, routes::building}));
    }

    // Only an "ok" reply can drop the building, and then only when its minutes are 0 or absent.
    // "refused" also carries 0 minutes but keeps it, and a text in place of the number makes the
    // reply unusable, so nothing is dropped.
    void accessTimeReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<int>("minutes");
        QTest::newRow("ended") << R"({"msg":"ok","minutes":0})" << false << 0;
        QTest::newRow("30 left") << R"({"msg":"ok","minutes":30})" << true << 30;
        QTest::newRow("no minutes") << R"({"msg":"ok"})" << false << 0;
        QTest::newRow("refused") << R"({"msg":"no","minutes":0})" << true << 0;
        QTest::newRow("malformed") << R"({"msg":"ok","minutes":"x"})" << true << 0;
        QTest::newRow("not json") << "" << true << 0;
    }
    void accessTimeReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, kept);
        QFETCH(int, minutes);
        // Needed before the reply: a user listed in the building keeps it whatever the minutes
        // say, as the last check shows for building 1.
        dropMeFromOffice();
        DashboardPageController::handleEmployeeAccessReply(*s_session, 2, reply);
        QCOMPARE(bool(building(2)), kept);
        if (kept)
            QCOMPARE(building(2)->employeeMinutes, minutes);
        QCOMPARE(m_routes, kept ? QStringList() : QStringList{routes::dashboard});
        // A user of the building is never dropped.
        DashboardPageController::handleEmployeeAccessReply(*s_session, 1, R"({"msg":"ok","minutes":0})");
        QVERIFY(building(1));
    }

    void messagesOpenOnceAfterTwoSeconds()
    {
        auth().useStandIn(takesSync([](std::function<void()>) {}));
        auto &messages = auth().user()->messages;
        messages.clear();
        ServerMessage m;
        m.hide = false;
        messages.push_back(m);
        // No board is reachable from a test: the logins go nowhere.
        for (const auto &b : auth().user()->buildings)
            b->device_id = 0;

        FakeClock &time = *s_time;
        // Without this, delays() would also list the earlier waits and could not be compared with
        // the single 2000 ms step.
        time.drop(); // what signing in armed
        int opened = 0;
        QObject page;
        DashboardPageController::initState(*s_session, &page, [&] { ++opened; });
        QCOMPARE(time.delays(), QList<int>{2000});
        QVERIFY(time.runNext());
        QCOMPARE(opened, 1);

        // A page closed within the 2 s opens nothing: its step went with it.
        {
            QObject closed;
            DashboardPageController::initState(*s_session, &closed, [&] { ++opened; });
            QCOMPARE(time.delays(), QList<int>{2000});
        }
        QVERIFY(!time.runNext());
        QCOMPARE(opened, 1);

        // Closed once: never again in this session.
        MessageDialogMemory::of(*s_session).closedOnce = true;
        DashboardPageController::initState(*s_session, &page, [&] { ++opened; });
        // The step is still armed and still runs; closedOnce only keeps it from opening the
        // messages, so opened stays at 1.
        QVERIFY(time.runNext());
        QCOMPARE(opened, 1);
    }

private:
    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
    QStringList m_routes;
    // Holds on to m_routes, so it is declared after that list and is destroyed before it.
    std::unique_ptr<RouteRecorder> m_routeRecorder;
};

QTEST_GUILESS_MAIN(TestUserDashboardModel)
#include "tst_user_dashboard_model.moc"
