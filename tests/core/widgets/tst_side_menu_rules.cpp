// The drawer's rows by account: a touch panel shows only what a wall panel
// may do, a guest neither synchronises nor manages boards, the package
// manager is for the roles that install, and the stored "showLogout" hides
// the logout row only when it reads false.

#include "widgets/side_menu_rules.h"

#include <QStringList>
#include <QTest>

using namespace SideMenuRules;

namespace {
// Joins the row names with spaces, so one string comparison checks which rows there are, their
// order and that none comes twice. With no rows it gives an empty string.
QString names(const Facts &f)
{
    QStringList out;
    for (const Row r : rows(f))
        out << rowName(r);
    return out.join(QLatin1Char(' '));
}
} // namespace

class TestSideMenuRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each data row streams its values in the order of the addColumn calls, and rowsByAccount()
    // fetches them by column name. A new column therefore needs a value in every row at the same
    // place and a QFETCH of the same type.
    void rowsByAccount_data()
    {
        QTest::addColumn<bool>("touchPanel");
        QTest::addColumn<bool>("guest");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("messages");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("showLogout");
        QTest::addColumn<QString>("rows");

        // The base case: no flag set and a role without extras. The rows below change a flag or
        // the role from here, so a difference in their lists shows what that input does.
        QTest::newRow("person") << false << false << "agent" << false << false << true
                                << "name email mobile synchronize addDevice version settings logout";
        QTest::newRow("admin role: package manager")
            << false << false << "admin" << false << false << true
            << "name email mobile synchronize addDevice packageManager version settings logout";
        // The role text has to match as a whole: "employee_devices" gains packageManager between
        // addDevice and version, while "employee" in the next case does not, so a test on the
        // common beginning would fail here.
        QTest::newRow("installer role: package manager")
            << false << false << "employee_devices" << false << false << true
            << "name email mobile synchronize addDevice packageManager version settings logout";
        QTest::newRow("employee role: no package manager")
            << false << false << "employee" << false << false << true
            << "name email mobile synchronize addDevice version settings logout";
        // Both optional rows have fixed places: downloadVersion comes right after version, and
        // inbox stands between settings and logout.
        QTest::newRow("with messages and a newer version")
            << false << false << "agent" << true << true << true
            << "name email mobile synchronize addDevice version downloadVersion settings inbox logout";
        QTest::newRow("logout hidden") << false << false << "agent" << false << false << false
                                       << "name email mobile synchronize addDevice version settings";
        // The panel outranks both other inputs: the admin role adds no packageManager, and logout
        // stays away although showLogout is true.
        QTest::newRow("touch panel") << true << false << "admin" << false << false << true
                                     << "name synchronize version settings";
        QTest::newRow("touch panel with messages") << true << false << "agent" << true << false << true
                                                   << "name synchronize version settings inbox";
        QTest::newRow("guest") << false << true << "guest" << false << false << true
                               << "name version settings logout";
        // The guest flag wins over the role: admin brings back neither synchronize, addDevice nor
        // packageManager. Messages still add inbox.
        QTest::newRow("guest with messages, admin role") << false << true << "admin" << true << false << true
                                                         << "name version settings inbox logout";
        QTest::newRow("guest, logout hidden") << false << true << "guest" << false << false << false
                                              << "name version settings";
    }
    // The fetched string called rows hides the function rows() inside this method, so the rules
    // are reached through names().
    void rowsByAccount()
    {
        QFETCH(bool, touchPanel);
        QFETCH(bool, guest);
        QFETCH(QString, role);
        QFETCH(bool, messages);
        QFETCH(bool, newer);
        QFETCH(bool, showLogout);
        QFETCH(QString, rows);
        Facts f;
        f.touchPanel = touchPanel;
        f.guest = guest;
        f.role = role;
        f.hasMessages = messages;
        f.newerVersion = newer;
        f.showLogout = showLogout;
        QCOMPARE(names(f), rows);
    }

    void emailRow_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("verified");
        QTest::addColumn<int>("state");
        QTest::newRow("none") << "" << 0 << int(EmailState::Register);
        // An empty address decides first: with verified at 1 the state is still Register, not
        // Address.
        QTest::newRow("none, verified flag set") << "" << 1 << int(EmailState::Register);
        QTest::newRow("not verified") << "a@example.com" << 0 << int(EmailState::Confirm);
        // Only the value 1 counts as verified. A 2 gives Confirm, so a plain "not zero" test would
        // be wrong.
        QTest::newRow("odd flag") << "a@example.com" << 2 << int(EmailState::Confirm);
        QTest::newRow("verified") << "a@example.com" << 1 << int(EmailState::Address);
    }
    void emailRow()
    {
        QFETCH(QString, email);
        QFETCH(int, verified);
        QFETCH(int, state);
        QCOMPARE(int(emailState(email, verified)), state);
    }
};

QTEST_GUILESS_MAIN(TestSideMenuRules)
#include "tst_side_menu_rules.moc"
