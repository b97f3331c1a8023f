// The once-a-minute support-staff access countdown over the signed-in user's
// buildings: minutes count down, a building reached only as support staff is
// dropped at the end, saved, and the building list opened.

#include "classes/lifecycle_manager/start_up.h"
#include "classes/navigator.h"
#include "classes/storage_manager.h"
#include "models/building.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QTest>

#include <memory>
#include "support/test_session.h"

// One building: its minutes left, whether I am active support staff of it,
// whether I am among its users.
struct Row
{
    int id;
    int minutes;
    bool staff;
    bool member;
};
Q_DECLARE_METATYPE(Row)

namespace {
constexpr int kMe = 3001;


std::shared_ptr<User> signIn(const QList<Row> &rows)
{
    auto me = std::make_shared<User>();
    me->id = kMe;
    me->mobile = QStringLiteral("09120000001");
    for (const Row &r : rows) {
        auto b = std::make_shared<Building>(QStringLiteral("b%1").arg(r.id), r.id);
        b->employeeMinutes = r.minutes; // as the building list does with the server's reply
        if (r.member) {
            auto u = std::make_shared<User>();
            u->id = kMe;
            b->users.push_back(u);
        }
        if (r.staff) {
            Employee e;
            e.building_id = r.id;
            e.employee_id = kMe;
            e.active = true;
            me->employees.push_back(e);
        }
        me->buildings.push_back(b);
    }
    currentSession().auth().setUser(me);
    return me;
}

QList<int> ids(const User &u)
{
    QList<int> out;
    for (const auto &b : u.buildings)
        out << b->id;
    return out;
}
} // namespace

class TestStaffCountdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_session = std::make_unique<TestSession>(std::make_unique<FakeClock>());
        m_dir = std::make_unique<ScopedDataDir>();
        m_session->store().init();
    }
    void cleanup()
    {
        m_session.reset();
        m_dir.reset();
    }

    void noUserDoesNothing()
    {
        m_session->auth().setUser(nullptr);
        m_session->countDownSupportStaff();
        QCOMPARE(m_session->navigator().current(), QStringLiteral("/"));
    }

    void passes_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QList<int>>("minutesAfterPass"); // -1: dropped on that pass
        QTest::newRow("staff, 3 minutes") << Row{7, 3, true, false} << QList<int>{2, 1, -1};
        QTest::newRow("staff and member, 0") << Row{7, 0, true, true} << QList<int>{0, 0, 0};
        QTest::newRow("not staff, 1") << Row{7, 1, false, false} << QList<int>{1, 1};
    }
    void passes()
    {
        QFETCH(Row, row);
        QFETCH(QList<int>, minutesAfterPass);
        auto me = signIn({row});
        auto building = me->buildings.front();
        for (int expected : minutesAfterPass) {
            m_session->countDownSupportStaff();
            if (expected < 0) {
                QVERIFY(me->buildings.empty());
                QCOMPARE(m_session->navigator().current(), QStringLiteral("/dashboard"));
                QVERIFY(!m_session->store().readString(QStringLiteral("user")).isEmpty());
                return;
            }
            QCOMPARE(ids(*me), QList<int>{row.id});
            QCOMPARE(int(building->employeeMinutes), expected);
            QCOMPARE(m_session->navigator().current(), QStringLiteral("/"));
        }
    }

    // Restored at start (or opened straight into the building page), a building
    // has not had its minutes read yet: its 0 means "unknown" and it stays.
    void unreadMinutesNeverDrop()
    {
        auto me = signIn({{1, 0, true, false}, {2, 1, true, false}});
        for (const auto &b : me->buildings)
            b->employeeMinutes = EmployeeMinutes{}; // never read from the server
        for (int pass = 0; pass < 3; ++pass)
            m_session->countDownSupportStaff();
        QCOMPARE(ids(*me), (QList<int>{1, 2}));
        QCOMPARE(m_session->navigator().current(), QStringLiteral("/"));
        QVERIFY(m_session->store().readString(QStringLiteral("user")).isEmpty()); // nothing saved

        // Once the list has read 1 minute, the next pass ends the access.
        me->buildings.back()->employeeMinutes = 1;
        m_session->countDownSupportStaff();
        QCOMPARE(ids(*me), QList<int>{1});
        QCOMPARE(m_session->navigator().current(), QStringLiteral("/dashboard"));
    }

    void twoDroppedInOnePass()
    {
        auto me = signIn({{1, 1, true, false}, {2, 5, true, false}, {3, 0, true, false},
                          {4, 0, true, true}});
        m_session->countDownSupportStaff();
        QCOMPARE(ids(*me), (QList<int>{2, 4}));
        QCOMPARE(int(me->buildings.front()->employeeMinutes), 4);
        QCOMPARE(m_session->navigator().stack(), QStringList{QStringLiteral("/dashboard")});
    }

    void startUpTimerRunsThePass()
    {
        auto me = signIn({{1, 2, true, false}});
        StartUp s(m_session->settings(), m_session->store(), m_session->notifier());
        connect(&s, &StartUp::supportStaffDue, m_session.get(), &Session::countDownSupportStaff);
        QVERIFY(QMetaObject::invokeMethod(s.supportStaffTimer(), "timeout")); // a minute passed
        QCOMPARE(int(me->buildings.front()->employeeMinutes), 1);
    }

private:
    std::unique_ptr<Session> m_session; // a new start for each test
    std::unique_ptr<ScopedDataDir> m_dir;
};

QTEST_GUILESS_MAIN(TestStaffCountdown)
#include "tst_staff_countdown.moc"
