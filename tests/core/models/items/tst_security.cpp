// The alarm panel: its telegrams and their key order, arming and zone rules,
// status messages, the password check with its lock-out, the dialog tabs by
// role, the recovery steps, key-fob learning and the timing texts.

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/building.h"
#include "models/items/security/security.h"
#include "models/items/security/security_rules.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "services/security_cloud.h"
#include "services/auth.h"
#include "logger/logger_controller.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/printed_lines.h"
#include "support/kind_fixture.h"
#include "support/test_dirs.h"
#include "classes/storage_manager.h"
#include "core/models/communications/link_fixture.h"
#include "models/item_factory.h"
#include "services/managers/remote_management.h"
#include "services/managers/authentication_management.h"
#include "models/ftp/ftp_data.h"
#include "support/fake_clock.h"
#include "support/new_start.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <QTest>

#include <optional>
#include <tuple>
#include "support/test_session.h"

namespace {

// The expected telegrams spell these ids out as literals ("id":30 for the panel, 20 and 21 for the
// zones), so a changed constant needs the same change in the expected texts.
constexpr int kPanel = 30;
constexpr int kZoneA = 20; // presence sensor on output 7
constexpr int kZoneB = 21; // presence sensor on output 9
constexpr int kOther = 101;
// "1234" enciphered under the key made from "09121234567" (AES-128-ECB,
// PKCS7, Base64), as the server stores it.
const char *const kStored = "o4d/3RoWgVWjSwB5Hs4RDw==";

// The parse result is dereferenced without a check, so only well-formed JSON literals may be
// passed.
Json parse(const char *text) { return *json::parse(std::string(text)); }

using namespace security_rules;

// Where the client itself let `secret` out as a number of its own: a line it
// printed (its log and console go through the message handler) or an entry
// of its in-memory log. "" when nowhere.
QString _leak(const LoggerController &logger, const PrintedLines &printed, const QString &secret)
{
    // The lookarounds keep a secret from matching inside a longer number: 1234 is found in "code
    // 1234" but not in 12345 or in the mobile 09121234567. The secret goes into the pattern
    // unescaped, so it has to be plain digits.
    const QRegularExpression number(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(secret));
    for (const QString &line : printed.lines())
        if (number.match(line).hasMatch())
            return QStringLiteral("printed: ") + line;
    // The in-memory log is searched as well as the printed lines, because an entry could be kept
    // there without having been printed.
    for (const Log &entry : logger.logs)
        if (number.match(entry.text).hasMatch())
            return QStringLiteral("logged: ") + entry.text;
    // Callers test the result with isEmpty() and print it as the failure message, so a hit returns
    // the offending line rather than a flag.
    return {};
}

} // namespace

// One panel in one fixture building serves the table-driven cases. init() wipes its state before
// each row, so rows do not depend on each other. The last four cases drop that fixture and build
// their own home against an emulator, which is why panel() cannot be used in them or in a case
// placed after them.
class TestSecurity : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, with init() before each data row.
    // Cases that use panel() must therefore stay above recoveryThroughCloud(), the first one to
    // reset the shared fixture.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void derivedVector();
    void telegrams_data();
    void telegrams();
    void statusMessages_data();
    void statusMessages();
    void zoneToggle_data();
    void zoneToggle();
    void zoneFaults_data();
    void zoneFaults();
    void password_data();
    void password();
    void lockout_data();
    void lockout();
    void lockoutSurvivesRestart_data();
    void lockoutSurvivesRestart();
    void constantTime_data();
    void constantTime();
    void candidatesAndPages_data();
    void candidatesAndPages();
    void recovery_data();
    void recovery();
    void keyFobs_data();
    void keyFobs();
    void learningSession_data();
    void learningSession();
    void timingTexts_data();
    void timingTexts();
    void generatedOptions();
    // Against the cloud emulator (the demo home: panel 119, owner 1001, member 1002).
    void recoveryThroughCloud();
    void usersThroughCloud();
    // Against the board emulator: a fob learned from the board's captures.
    void keyFobLearningAgainstTheBoard();
    // Against the board emulator: the item database carries the deciphered
    // passwords to the board and leaves no copy of them behind.
    void itemDatabaseLeavesNoCopy();

private:
    // The item is looked up again on each call and cast to a reference, so an item of another
    // class throws std::bad_cast instead of giving null. It needs a filled m_f.
    Security &panel() { return dynamic_cast<Security &>(*m_f->building->findItem(kPanel)); }
    AlarmLockout &alarmLockout() { return *m_lockout; }
    // Title and message are joined with a bar so that one string describes a snackbar, as in
    // "Warning|This remote has already been added".
    QStringList shown() const
    {
        QStringList out;
        for (const Snackbar::Shown &s : m_session->snackbar().shown())
            out << s.title + QLatin1Char('|') + s.message;
        return out;
    }

    std::unique_ptr<Session> m_session;
    std::optional<ScopedDataDir> m_dir; // the lock-out lives in the settings store
    std::optional<KindFixture> m_f;
    // The lock-out on a clock of the test's, in the session's store.
    FakeClock m_time;
    // The lock-out follows m_time when a test moves it and writes into the session's store, so
    // both have to exist before it and outlive it. Keep it declared after them.
    std::optional<AlarmLockout> m_lockout;
};

// Builds the shared home once: two zones, the panel, and two members of whom the signed-in one is
// the alarm administrator. The session comes first because the lock-out takes its store.
void TestSecurity::initTestCase()
{
    m_session = newStart();
    // Zone warnings, timing texts and the proposed fob name are compared in English. The arming
    // messages and the default fob name are expected in Persian even with this setting.
    m_session->setLanguage(Language::en);
    m_dir.emplace();
    m_lockout.emplace(m_time, m_session->store());
    m_f.emplace(7);
    // kStored only deciphers under this number. It has to be set before the member row further
    // down copies it, since that row is where the password check finds the mobile.
    m_f->user->mobile = QStringLiteral("09121234567");
    auto other = std::make_shared<User>();
    other->id = kOther;
    other->mobile = QStringLiteral("09350000000");
    // The building's members are rows of their own: the signed-in user holds
    // the building, so holding that user here would keep both alive forever.
    auto me = std::make_shared<User>();
    me->id = m_f->user->id;
    me->mobile = m_f->user->mobile;
    // decryptedPassword() gets the building and a user id, so a user has to be in this list for a
    // password to come out. Id 555, used in several cases as a stranger, is left out on purpose.
    m_f->building->users = {me, other};
    // The ports 7 and 9 matter later: the board names faulty zones by port, not by item id, and
    // generateOptions() writes the ports out beside the ids.
    m_f->addItem(ItemTypes::PIR_SENSOR, kZoneA, 7, std::nullopt, QStringLiteral("Hall"));
    m_f->addItem(ItemTypes::PIR_SENSOR, kZoneB, 9, std::nullopt, QStringLiteral("Yard"));
    // Zone 21 carries no status, which the toggle cases expect to count as out. These configured
    // zones show up when the board has reported none, but they do not count as zones that are in
    // when arming.
    const Json options = {
        {"sensors", Json::array({{{"sensor_id", kZoneA}, {"status", 1}}, {{"sensor_id", kZoneB}}})},
        {"users", Json::array({{{"user_id", KindFixture::kUser}, {"is_admin", 1}, {"password", kStored}},
                               {{"user_id", kOther}, {"is_admin", 0}, {"password", "AAAA"}}})}};
    m_f->addItem(ItemTypes::Security, kPanel, 0, options, QStringLiteral("Alarm"));
}

// Runs before each data row and puts back whatever the previous row changed in the panel, the
// snackbars, the lock-out, the user and the clock.
void TestSecurity::init()
{
    if (!m_f)
        return; // the cloud cases sign in on their own
    m_f->clearSent();
    // A fresh state means "not reported yet". Without it the first report of a row would be
    // compared with the status left by the row before and could raise a message that the row does
    // not expect.
    panel().fields() = SecurityState{};
    m_session->snackbar().clearShown();
    // Failures are kept in the settings store, so without this the wrong entries of one row would
    // count towards the lock in the next.
    alarmLockout().clear();
    m_f->user->employees.clear();
    // The lock-out rows add their advances to this starting time, so each row begins from the same
    // instant.
    m_time.setNow(1000);
}

// Tears down in reverse order of need: the lock-out goes while the session that owns its store is
// still there, and the session goes last.
void TestSecurity::cleanupTestCase()
{
    m_f.reset();
    m_lockout.reset();
    m_dir.reset();
    m_session.reset();
}

// Fixes the deciphering to one known pair, so a change to the key derivation or the cipher mode
// fails here before it shows up as refused passwords elsewhere.
void TestSecurity::derivedVector()
{
    SecurityUser u;
    u.userId = KindFixture::kUser;
    u.password = QString::fromLatin1(kStored);
    QCOMPARE(u.decryptedPassword(*m_f->building), std::optional<QString>(QStringLiteral("1234")));
    // Under another member's key the same text is no password.
    u.userId = kOther;
    // Deciphering under a wrong key may fail or may give some other text if the padding happens to
    // look valid. The check therefore asks only that the result is not 1234, and does not insist
    // on nullopt.
    QVERIFY(u.decryptedPassword(*m_f->building) != std::optional<QString>(QStringLiteral("1234")));
    // A member who left gives none.
    u.userId = 555;
    QCOMPARE(u.decryptedPassword(*m_f->building), std::nullopt);
}

// Each row applies a report, runs one action and lists the exact telegrams and snackbars that
// follow. The telegrams are compared as text, so key order and number formatting count as well as
// the values.
void TestSecurity::telegrams_data()
{
    QTest::addColumn<QString>("report"); // applied first
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("snackbars");
    const QString state = R"({"status":0,"enableDelay":30,"alarmOff":300,"guardTime":5,"alarm":false,"delayCounter":2,)"
                          R"("zones":[{"id":20,"status":1},{"id":21,"status":0}]})";
    // The state is sent back just as it was reported, with id and com in front. No field is left
    // out, not even the running delayCounter.
    QTest::newRow("set keeps the key order") << state << "set"
        << QStringList{R"({"id":30,"com":4,"status":0,"enableDelay":30,"alarmOff":300,"guardTime":5,"alarm":false,"delayCounter":2,"zones":[{"id":20,"status":1},{"id":21,"status":0}]})"}
        << QStringList{};
    // Arming changes only the status from 0 to 1 in the telegram. It is allowed because zone 20 is
    // reported as in; zone 21 may stay out.
    QTest::newRow("arm with a zone in") << state << "arm"
        << QStringList{R"({"id":30,"com":4,"status":1,"enableDelay":30,"alarmOff":300,"guardTime":5,"alarm":false,"delayCounter":2,"zones":[{"id":20,"status":1},{"id":21,"status":0}]})"}
        << QStringList{};
    // The options have zone 20 in, yet arming is refused: the rule goes by the zones the board
    // reported, and an empty report has none.
    QTest::newRow("arm with no zone reported sends nothing") << "{}" << "arm" << QStringList{}
        << QStringList{QStringLiteral("هشدار|ابتدا یکی از ناحیه های امنیتی را فعال کنید")};
    QTest::newRow("arm with every zone out sends nothing")
        << R"({"status":0,"zones":[{"id":20,"status":0}]})" << "arm" << QStringList{}
        << QStringList{QStringLiteral("هشدار|ابتدا یکی از ناحیه های امنیتی را فعال کنید")};
    // Disarming skips the zone rule. With nothing reported it still sends a complete telegram,
    // with zero delays and an empty zone list.
    QTest::newRow("disarm always sends") << "{}" << "disarm"
        << QStringList{R"({"id":30,"com":4,"status":0,"enableDelay":0,"alarmOff":0,"guardTime":0,"alarm":false,"delayCounter":0,"zones":[]})"}
        << QStringList{};
    QTest::newRow("state request") << "{}" << "state" << QStringList{R"({"id":30,"com":7})"} << QStringList{};
    QTest::newRow("learn on") << "{}" << "learn" << QStringList{R"({"id":30,"learn":1,"com":21,"sensor":0})"}
                              << QStringList{};
    // Two telegrams in a fixed order: first the fob, then learning off. Saving a fob is thus also
    // what ends the learning mode on the board.
    QTest::newRow("save a fob then stop learning") << "{}" << "save"
        << QStringList{R"({"id":30,"com":13,"code":555,"name":"Gate","enableKey":1,"disableKey":2})",
                       R"({"id":30,"learn":0,"com":21,"sensor":0})"}
        << QStringList{};
    // A deletion names the fob by its code and both keys. The fob's name is not sent, although the
    // object passed in has one.
    QTest::newRow("delete a fob") << "{}" << "delete"
        << QStringList{R"({"id":30,"com":15,"code":555,"enableKey":1,"disableKey":2})"} << QStringList{};
    QTest::newRow("fobs") << "{}" << "fobs" << QStringList{R"({"id":30,"com":14})"} << QStringList{};
}

void TestSecurity::telegrams()
{
    QFETCH(QString, report);
    QFETCH(QString, action);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, snackbars);
    // Applying the report may raise a snackbar of its own, so the list is cleared afterwards and
    // only the messages of the action are compared.
    panel().onUpdateItem(*json::parse(report.toStdString()));
    m_session->snackbar().clearShown();
    SecurityRemote fob;
    fob.code = 555;
    fob.name = QStringLiteral("Gate");
    fob.enableKey = 1;
    fob.disableKey = 2;
    // Read after the report and before the action. In the arm rows the telegram asks for status 1
    // while the panel's own status has to stay where the report left it.
    const int before = panel().status;
    if (action == "set")
        panel().set();
    else if (action == "arm")
        panel().setActivation(1);
    else if (action == "disarm")
        panel().setActivation(0);
    else if (action == "state")
        panel().stateRequest();
    else if (action == "learn")
        panel().enableLearn(1);
    else if (action == "save")
        panel().setRemote(fob);
    else if (action == "delete")
        panel().removeRemote(fob);
    else if (action == "fobs")
        panel().getRemotes();
    QStringList got;
    for (const std::string &p : m_f->sentPackets())
        got << QString::fromStdString(p);
    QCOMPARE(got, sent);
    QCOMPARE(shown(), snackbars);
    // The panel's state moves only with the board's reports.
    QCOMPARE(panel().status, before);
}

// A message belongs to a change between the two named states, 0 and 1, and not to a report as
// such. The rows walk through first, repeated, partial, refused and unnamed states.
void TestSecurity::statusMessages_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("alarmOff");
    // Per report: 1 when the panel took it and told its dialog, 0 when refused.
    QTest::addColumn<QList<int>>("told");
    const QString on = QStringLiteral("Home|سیستم امنیتی فعال شد");
    const QString off = QStringLiteral("Home|سیستم امنیتی غیر فعال شد");
    QTest::newRow("first report says nothing") << QStringList{R"({"status":1})"} << QStringList{} << 1 << 0
                                               << QList<int>{1};
    QTest::newRow("armed then disarmed") << QStringList{R"({"status":1})", R"({"status":0})"} << QStringList{off} << 0
                                         << 0 << QList<int>{1, 1};
    QTest::newRow("disarmed then armed") << QStringList{R"({"status":0})", R"({"status":1})"} << QStringList{on} << 1
                                         << 0 << QList<int>{1, 1};
    QTest::newRow("same state again") << QStringList{R"({"status":1})", R"({"status":1})"} << QStringList{} << 1 << 0
                                      << QList<int>{1, 1};
    // Reports are merged into the state: the second one has no status, so status stays 0, while
    // alarmOff becomes 60. The dialog is still told, as the report was taken.
    QTest::newRow("no status") << QStringList{R"({"status":0})", R"({"alarmOff":60})"} << QStringList{} << 0 << 60
                               << QList<int>{1, 1};
    // The zones value is a string, so the second report is refused as a whole: status stays 0 and
    // alarmOff stays 60 even though both new values were valid by themselves.
    QTest::newRow("malformed report changes nothing")
        << QStringList{R"({"status":0,"alarmOff":60})", R"({"status":1,"alarmOff":120,"zones":"x"})"} << QStringList{}
        << 0 << 60 << QList<int>{1, 0};
    // The status goes 1, 2, 0. The last step is no disarming message, because the state just
    // before it was 2 and not 1.
    QTest::newRow("a state the panel never names says nothing")
        << QStringList{R"({"status":1})", R"({"status":2})", R"({"status":0})"} << QStringList{} << 0 << 0
        << QList<int>{1, 1, 1};
}

void TestSecurity::statusMessages()
{
    QFETCH(QStringList, reports);
    QFETCH(QStringList, messages);
    QFETCH(int, status);
    QFETCH(int, alarmOff);
    QFETCH(QList<int>, told);
    int changed = 0;
    // The receiver object limits the connection to this row. The panel lives on into later rows,
    // and without the receiver its signal would call a lambda that refers to a counter already
    // gone.
    QObject view;
    QObject::connect(&panel(), &Security::stateReported, &view, [&changed] { ++changed; });
    QList<int> got;
    for (const QString &r : reports) {
        // The signal is delivered during onUpdateItem(), so the difference in the counter tells
        // whether this one report was taken (1) or refused (0).
        const int before = changed;
        panel().onUpdateItem(*json::parse(r.toStdString()));
        got << changed - before;
    }
    QCOMPARE(shown(), messages);
    QCOMPARE(panel().status, status);
    QCOMPARE(panel().alarmOff, alarmOff);
    QCOMPARE(got, told);
}

// Toggling sends the complete state with one zone flipped, unless that would leave no zone in;
// then nothing is sent and a warning appears.
void TestSecurity::zoneToggle_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("warned");
    const QString head = R"({"id":30,"com":4,"status":0,"enableDelay":0,"alarmOff":0,"guardTime":0,"alarm":false,"delayCounter":0,)";
    QTest::newRow("two in: one goes out") << R"({"status":0,"zones":[{"id":20,"status":1},{"id":21,"status":1}]})" << kZoneA
        << QStringList{head + R"("zones":[{"id":20,"status":0},{"id":21,"status":1}]})"} << false;
    // Zone 20 is the single zone with status 1, so switching it out would leave none. The row
    // expects the warning and no telegram.
    QTest::newRow("the last one in stays") << R"({"status":0,"zones":[{"id":20,"status":1},{"id":21,"status":0}]})" << kZoneA
        << QStringList{} << true;
    QTest::newRow("an out zone comes in") << R"({"status":0,"zones":[{"id":20,"status":1},{"id":21,"status":0}]})" << kZoneB
        << QStringList{head + R"("zones":[{"id":20,"status":1},{"id":21,"status":1}]})"} << false;
    // No zones reported: rows come from the options, the count from the board's list (none).
    QTest::newRow("configured zone in, none reported") << R"({"status":0})" << kZoneA << QStringList{} << true;
    // Zone 21 has no status in the options and so goes from out to in. Bringing a zone in needs no
    // other active zone, and the telegram then carries both configured rows as the zone list.
    QTest::newRow("configured zone out, none reported") << R"({"status":0})" << kZoneB
        << QStringList{head + R"("zones":[{"id":20,"status":1},{"id":21,"status":1}]})"} << false;
    // Id 99 is in no list, so the call does nothing at all, without even the warning.
    QTest::newRow("unknown zone") << R"({"status":0,"zones":[{"id":20,"status":1}]})" << 99 << QStringList{} << false;
}

void TestSecurity::zoneToggle()
{
    QFETCH(QString, report);
    QFETCH(int, zone);
    QFETCH(QStringList, sent);
    QFETCH(bool, warned);
    panel().onUpdateItem(*json::parse(report.toStdString()));
    panel().toggleZone(zone);
    QStringList got;
    for (const std::string &p : m_f->sentPackets())
        got << QString::fromStdString(p);
    QCOMPARE(got, sent);
    QCOMPARE(shown().contains(QStringLiteral("Warning|At least one security zone must be active")), warned);
}

// Faults arrive as a list of ports and end up as marks on the shown zones. Each row gives its
// reports in order and the marks left after the last one.
void TestSecurity::zoneFaults_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QList<bool>>("faults"); // per shown zone: 20 (port 7), 21 (port 9)
    const QString zones = R"({"status":0,"zones":[{"id":20,"status":1},{"id":21,"status":0}]})";
    QTest::newRow("no fault list") << QStringList{zones} << QList<bool>{false, false};
    QTest::newRow("the first zone's port")
        << QStringList{R"({"zones":[{"id":20,"status":1},{"id":21,"status":0}],"faults":[7]})"}
        << QList<bool>{true, false};
    // The ports are listed as 9, 7 while the zones are in the order 20, 21, so the marks have to
    // be matched by port and not by position.
    QTest::newRow("both ports") << QStringList{R"({"zones":[{"id":20,"status":1},{"id":21,"status":0}],"faults":[9,7]})"}
                                << QList<bool>{true, true};
    QTest::newRow("a port of no zone") << QStringList{R"({"zones":[{"id":20,"status":1},{"id":21,"status":0}],"faults":[3]})"}
                                       << QList<bool>{false, false};
    // The second report has no zones of its own. Its port 9 is matched against the zone list kept
    // from the first report and marks zone 21.
    QTest::newRow("faults alone mark the zones reported before") << QStringList{zones, R"({"faults":[9]})"}
                                                                 << QList<bool>{false, true};
    QTest::newRow("a new zone list clears the marks")
        << QStringList{R"({"zones":[{"id":20,"status":1},{"id":21,"status":0}],"faults":[7]})", zones}
        << QList<bool>{false, false};
    // Port 7 is a valid entry, but the text "9" beside it makes the whole report refused, so zone
    // 20 is not marked either.
    QTest::newRow("a fault that is no integer refuses the report")
        << QStringList{zones, R"({"faults":[7,"9"]})"} << QList<bool>{false, false};
}

void TestSecurity::zoneFaults()
{
    QFETCH(QStringList, reports);
    QFETCH(QList<bool>, faults);
    for (const QString &r : reports)
        panel().onUpdateItem(*json::parse(r.toStdString()));
    QList<bool> got;
    QList<int> ids;
    for (const SecurityZone &z : panel().shownZones()) {
        ids << z.id;
        got << z.fault;
    }
    // The order of the zones is checked first, since the list of marks only makes sense when its
    // positions match 20 and 21.
    QCOMPARE(ids, (QList<int>{kZoneA, kZoneB}));
    QCOMPARE(got, faults);
    // A fault never reaches the board in the panel's state.
    panel().set();
    // The marks are the client's own note on each zone. A search for "fault" anywhere in the
    // packet covers both a per-zone field and a "faults" list.
    for (const std::string &p : m_f->sentPackets())
        QVERIFY(p.find("fault") == std::string::npos);
}

// employee and listed decide who is typing: a listed user has the fixture user's id, an unlisted
// one has 555, which is neither in the alarm options nor among the members.
void TestSecurity::password_data()
{
    QTest::addColumn<bool>("employee");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::newRow("right") << false << true << "1234" << int(PasswordCheck::Accepted);
    QTest::newRow("wrong last digit") << false << true << "1235" << int(PasswordCheck::Wrong);
    QTest::newRow("longer") << false << true << "12345" << int(PasswordCheck::Wrong);
    QTest::newRow("empty") << false << true << "" << int(PasswordCheck::Wrong);
    // The typed text is the administrator's real password, yet the result is NoAccess: a user
    // without a password to compare against is turned away whatever is typed.
    QTest::newRow("not an alarm user") << false << false << "1234" << int(PasswordCheck::NoAccess);
    // Id 555 has no entry of its own here. As an active employee of the building it is measured
    // against the administrator's password instead.
    QTest::newRow("employee types the administrator's") << true << false << "1234" << int(PasswordCheck::Accepted);
}

void TestSecurity::password()
{
    QFETCH(bool, employee);
    QFETCH(bool, listed);
    QFETCH(QString, typed);
    QFETCH(int, result);
    User who;
    who.id = listed ? KindFixture::kUser : 555;
    // The employee row ties the user to this building by id and is marked active; without it the
    // same user would be the stranger of the NoAccess row.
    if (employee) {
        Employee e;
        e.building_id = m_f->building->id;
        e.employee_id = who.id;
        e.active = true;
        who.employees.push_back(e);
    }
    // Capturing has to start before the check, or lines printed during it would be missed.
    const PrintedLines printed;
    QCOMPARE(int(checkPassword(alarmLockout(), panel(), *m_f->building, who, typed)), result);
    // Only Wrong counts as a failure. Accepted and NoAccess leave the counter at 0, so a user with
    // no access cannot lock the panel for others. The leak search below skips an empty entry,
    // because an empty pattern would match almost any line.
    QCOMPARE(alarmLockout().failures(kPanel), result == int(PasswordCheck::Wrong) ? 1 : 0);
    // Neither what was typed nor the stored password is printed or logged.
    for (const QString &secret : {typed, QStringLiteral("1234")})
        if (!secret.isEmpty())
            QVERIFY2(_leak(m_session->logger(), printed, secret).isEmpty(),
                     qPrintable(_leak(m_session->logger(), printed, secret)));
}

void TestSecurity::lockout_data()
{
    // Each step: advance the clock by ms, then type. Expected: result and the
    // wait left afterwards.
    QTest::addColumn<QList<int>>("advance");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<QList<int>>("waits");
    // Short names keep the expected sequences below readable as one letter per entry.
    const int W = int(PasswordCheck::Wrong), A = int(PasswordCheck::Accepted), L = int(PasswordCheck::Locked);
    QTest::newRow("four wrong cost nothing, the fifth locks 30 s")
        << QList<int>{0, 0, 0, 0, 0} << QStringList{"1", "2", "3", "4", "5"} << QList<int>{W, W, W, W, W}
        << QList<int>{0, 0, 0, 0, 30000};
    // 29999 ms into a 30000 ms wait leaves 1 ms. The right password gives Locked rather than
    // Accepted, and the attempt does not lengthen the wait.
    QTest::newRow("locked: even the right one is not looked at")
        << QList<int>{0, 0, 0, 0, 0, 29999} << QStringList{"1", "2", "3", "4", "5", "1234"}
        << QList<int>{W, W, W, W, W, L} << QList<int>{0, 0, 0, 0, 30000, 1};
    // The count survives the wait: the sixth failure comes exactly when the 30 s are over and
    // gives 60 s, and the seventh, 60 s later, gives 120 s.
    QTest::newRow("after the wait, wrong again doubles")
        << QList<int>{0, 0, 0, 0, 0, 30000, 60000} << QStringList{"1", "2", "3", "4", "5", "6", "7"}
        << QList<int>{W, W, W, W, W, W, W} << QList<int>{0, 0, 0, 0, 30000, 60000, 120000};
    // Acceptance resets the count, so the "9" typed afterwards is a first failure again and costs
    // no wait.
    QTest::newRow("right after the wait clears it")
        << QList<int>{0, 0, 0, 0, 0, 30000, 0} << QStringList{"1", "2", "3", "4", "5", "1234", "9"}
        << QList<int>{W, W, W, W, W, A, W} << QList<int>{0, 0, 0, 0, 30000, 0, 0};
}

void TestSecurity::lockout()
{
    QFETCH(QList<int>, advance);
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, results);
    QFETCH(QList<int>, waits);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // The clock moves before the entry is typed, so an advance equal to the wait means that
        // the lock has just ended when the check runs.
        m_time.setNow(m_time.nowMs() + advance[i]);
        QCOMPARE(int(checkPassword(alarmLockout(), panel(), *m_f->building, *m_f->user, typed[i])), results[i]);
        QCOMPARE(alarmLockout().waitLeft(kPanel), qint64(waits[i]));
    }
    // Per panel: another panel is not locked.
    QCOMPARE(alarmLockout().waitLeft(kPanel + 1), qint64(0));
    // The doubling stops at 15 minutes.
    QCOMPARE(AlarmLockout::waitAfter(4), qint64(0));
    // Five failures give 30 s and each further one doubles it, so nine give 30000 × 16 = 480000
    // ms.
    QCOMPARE(AlarmLockout::waitAfter(5), qint64(30000));
    QCOMPARE(AlarmLockout::waitAfter(9), qint64(480000));
    // Ten failures would double to 960000 ms, which is over the limit, so 900000 ms is returned.
    QCOMPARE(AlarmLockout::waitAfter(10), qint64(900000));
    // A very large count must stay at the limit as well; a doubling that overflowed could come out
    // small or negative.
    QCOMPARE(AlarmLockout::waitAfter(1000), qint64(900000));
}

void TestSecurity::lockoutSurvivesRestart_data()
{
    // Typed before the client restarts, the clock moved (ms) while it was
    // down, the wait the new run finds; then one more entry, its result and
    // the wait after it.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("advance");
    QTest::addColumn<int>("waitFound");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("waitLater");
    const QStringList fiveWrong{"1", "2", "3", "4", "5"};
    const int W = int(PasswordCheck::Wrong), L = int(PasswordCheck::Locked);
    // 10 of the 30 seconds passed while the client was down, so 20000 ms remain. The right
    // password is Locked, and the wait is unchanged afterwards.
    QTest::newRow("locked: the rest of the wait, even for the right one")
        << fiveWrong << 10000 << 20000 << "1234" << L << 20000;
    // The wait has run out but the five failures are still on record, so the next wrong entry is
    // the sixth and costs 60000 ms instead of nothing.
    QTest::newRow("wait over while down: the count goes on and doubles")
        << fiveWrong << 30000 << 0 << "6" << W << 60000;
    QTest::newRow("four wrong: the first after the restart locks")
        << QStringList{"1", "2", "3", "4"} << 0 << 0 << "5" << W << 30000;
    // The accepted entry also clears the stored count. After the restart the "5" is a first
    // failure and no wait follows.
    QTest::newRow("the right one before the restart cleared it")
        << QStringList{"1", "2", "3", "4", "1234"} << 0 << 0 << "5" << W << 0;
    // A clock set back an hour cannot stretch the wait beyond what was earned.
    QTest::newRow("clock set back an hour") << fiveWrong << -3600000 << 30000 << "1234" << L << 30000;
}

// Only the lock-out is rebuilt for the second run. The panel, building and user are the same
// objects as before, so a difference in the result can come only from what the store kept.
void TestSecurity::lockoutSurvivesRestart()
{
    QFETCH(QStringList, before);
    QFETCH(int, advance);
    QFETCH(int, waitFound);
    QFETCH(QString, typed);
    QFETCH(int, result);
    QFETCH(int, waitLater);
    for (const QString &t : before)
        checkPassword(alarmLockout(), panel(), *m_f->building, *m_f->user, t);

    // A new run: the store as its file holds it, a new lock-out handle.
    const std::unique_ptr<Session> run = newStart();
    run->store().init();
    // The new clock starts where the old one stopped, plus the time spent down. A negative advance
    // stands for a clock that was set back.
    const FakeClock later(m_time.nowMs() + advance);
    AlarmLockout fresh(later, run->store());
    // Read before anything is typed, so it shows what was restored from the store and not the
    // effect of a new entry.
    QCOMPARE(fresh.waitLeft(kPanel), qint64(waitFound));
    QCOMPARE(int(checkPassword(fresh, panel(), *m_f->building, *m_f->user, typed)), result);
    QCOMPARE(fresh.waitLeft(kPanel), qint64(waitLater));
    QCOMPARE(fresh.waitLeft(kPanel + 1), qint64(0));
}

// The rows cover what a comparison that does not stop at the first difference can get wrong, above
// all unequal lengths. The time taken is not measured.
void TestSecurity::constantTime_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << "1234" << "1234" << true;
    QTest::newRow("first differs") << "0234" << "1234" << false;
    QTest::newRow("prefix") << "123" << "1234" << false;
    QTest::newRow("both empty") << "" << "" << true;
    // If the shorter text were simply filled up with zeros, these two would compare equal. The
    // length has to take part in the result.
    QTest::newRow("padded with NUL") << QString("1234") + QChar(0) << "1234" << false;
    QTest::newRow("Persian digits are other digits") << QStringLiteral("۱۲۳۴") << "1234" << false;
}

void TestSecurity::constantTime()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(constantTimeEquals(a, b), equal);
    // Swapping the arguments catches a loop that runs over the length of just one of them: "123"
    // against "1234" would pass in one direction.
    QCOMPARE(constantTimeEquals(b, a), equal);
}

// candidates is the number of passwords the user may be measured against, pages the dialog tabs.
// The two are separate: a stranger has no candidate, yet the tab list for that role still holds
// "zones".
void TestSecurity::candidatesAndPages_data()
{
    QTest::addColumn<int>("userId");
    QTest::addColumn<bool>("employee");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("candidates");
    QTest::addColumn<QStringList>("pages");
    const QStringList all{"zones", "settings", "remotes", "users"};
    QTest::newRow("administrator, disarmed") << KindFixture::kUser << false << true << 0 << 1 << all;
    // Status -1 stands for a panel that has not reported. It is handled like a disarmed one, so
    // the administrator can reach the settings.
    QTest::newRow("administrator, not reported") << KindFixture::kUser << false << true << -1 << 1 << all;
    // While the panel is armed even the administrator is left with the zones tab.
    QTest::newRow("administrator, armed") << KindFixture::kUser << false << true << 1 << 1 << QStringList{"zones"};
    // An employee gets one candidate, the administrator's password, and the tabs without "users".
    QTest::newRow("employee") << 555 << true << false << 0 << 1 << QStringList{"zones", "settings", "remotes"};
    QTest::newRow("member") << kOther << false << false << 0 << 1 << QStringList{"zones"};
    QTest::newRow("not an alarm user") << 555 << false << false << 0 << 0 << QStringList{"zones"};
}

void TestSecurity::candidatesAndPages()
{
    QFETCH(int, userId);
    QFETCH(bool, employee);
    QFETCH(bool, admin);
    QFETCH(int, status);
    QFETCH(int, candidates);
    QFETCH(QStringList, pages);
    User who;
    who.id = userId;
    if (employee) {
        Employee e;
        e.building_id = m_f->building->id;
        e.employee_id = who.id;
        e.active = true;
        who.employees.push_back(e);
    }
    QCOMPARE(int(security_rules::candidates(*m_f->building, who).size()), candidates);
    // admin is passed in from the row and not worked out from the user, while the employee role is
    // asked of the building, which reads the row added above.
    QCOMPARE(security_rules::pages(admin, m_f->building->isEmployee(&who), status), pages);
}

// Three steps: the five-digit code, a new password of four digits, and the same again. The columns
// step and length describe what is expected after the last entry.
void TestSecurity::recovery_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("outcomes");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("length");
    const int N = int(RecoverySteps::Entered::Next), M = int(RecoverySteps::Entered::Mismatch),
              S = int(RecoverySteps::Entered::Submit);
    QTest::newRow("code, password, same again") << QStringList{"12345", "4321", "4321"} << QList<int>{N, N, S} << 3 << 4;
    // A differing confirmation returns to step 2, where a new password is typed. The code is kept,
    // so the user does not need another one.
    QTest::newRow("differing confirmation goes back") << QStringList{"12345", "4321", "4322"} << QList<int>{N, N, M} << 2 << 4;
    // After the mismatch the first password is dropped: 5555 typed twice is submitted, together
    // with the code 12345 from the very first entry.
    QTest::newRow("then agreeing") << QStringList{"12345", "4321", "4322", "5555", "5555"}
                                   << QList<int>{N, N, M, N, S} << 3 << 4;
    QTest::newRow("first step takes five digits") << QStringList{} << QList<int>{} << 1 << 5;
}

void TestSecurity::recovery()
{
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, outcomes);
    QFETCH(int, step);
    QFETCH(int, length);
    RecoverySteps steps;
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(int(steps.enter(entries[i])), outcomes[i]);
    QCOMPARE(steps.step, step);
    QCOMPARE(steps.length(), length);
    // Code and password are complete only at Submit, so they are compared only in rows that end
    // there.
    if (!outcomes.isEmpty() && outcomes.last() == int(RecoverySteps::Entered::Submit)) {
        QCOMPARE(steps.code, entries.first());
        QCOMPARE(steps.password, entries.last());
    }
}

void TestSecurity::keyFobs_data()
{
    // Captures as code:key; the known fob is 700 with keys 1 and 2.
    QTest::addColumn<QStringList>("captures");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<int>("step");
    using C = KeyFobLearning::Capture;
    // Either number being 0 makes a capture void: "0:5" has no code and "800:0" no key. Key 5 then
    // becomes the arming key and key 6 the disarming key, and in the last step a code 0 is ignored
    // again.
    QTest::newRow("code 0 ignored in every step")
        << QStringList{"0:5", "800:0", "800:5", "0:6", "800:6", "0:5"}
        << QList<int>{int(C::Ignored), int(C::Ignored), int(C::EnableTaken), int(C::Ignored), int(C::DisableTaken), int(C::Ignored)}
        << int(KeyFobLearning::Step::Finish);
    QTest::newRow("known fob") << QStringList{"700:9"} << QList<int>{int(C::RemoteKnown)} << int(KeyFobLearning::Step::Enable);
    // A fob that is already stored is refused in the second step as well, and the step stays at
    // Disable so that the learning can go on.
    QTest::newRow("known fob while waiting for the second key") << QStringList{"800:5", "700:1"}
        << QList<int>{int(C::EnableTaken), int(C::RemoteKnown)} << int(KeyFobLearning::Step::Disable);
    // Key 2 belongs to fob 700, yet it is refused for fob 800 too: keys are compared across the
    // stored fobs regardless of the code.
    QTest::newRow("known key of another fob") << QStringList{"800:2"} << QList<int>{int(C::KeyKnown)}
                                               << int(KeyFobLearning::Step::Enable);
    QTest::newRow("arming key again") << QStringList{"800:5", "800:5"} << QList<int>{int(C::EnableTaken), int(C::KeyKnown)}
                                      << int(KeyFobLearning::Step::Disable);
    // The first key ties the learning to code 800. A key from 900 is reported as another fob and
    // does not replace what was taken.
    QTest::newRow("two fobs in one learning") << QStringList{"800:5", "900:6"}
        << QList<int>{int(C::EnableTaken), int(C::OtherRemote)} << int(KeyFobLearning::Step::Disable);
    // Once both keys are taken nothing more is stored. Pressing 5 or 6 on the same fob only shakes
    // the matching key; another fob or a third key is ignored.
    QTest::newRow("finish: shakes, other fob ignored") << QStringList{"800:5", "800:6", "800:5", "800:6", "900:5", "800:7"}
        << QList<int>{int(C::EnableTaken), int(C::DisableTaken), int(C::ShakeEnable), int(C::ShakeDisable), int(C::Ignored), int(C::Ignored)}
        << int(KeyFobLearning::Step::Finish);
}

void TestSecurity::keyFobs()
{
    QFETCH(QStringList, captures);
    QFETCH(QList<int>, results);
    QFETCH(int, step);
    SecurityRemote known;
    known.code = 700;
    known.enableKey = 1;
    known.disableKey = 2;
    KeyFobLearning learning;
    for (qsizetype i = 0; i < captures.size(); ++i) {
        const QStringList parts = captures[i].split(u':');
        // The stored fobs are handed in with each capture, so a check uses the list as it is at
        // that moment.
        QCOMPARE(int(learning.capture(parts[0].toInt(), parts[1].toInt(), {known})), results[i]);
    }
    QCOMPARE(int(learning.step), step);
}

// Whichever way the dialog ends, learning on has to be followed by exactly one learning off; a
// board left learning would go on taking key presses. Only "ok" with both keys saves a fob in
// between.
void TestSecurity::learningSession_data()
{
    // How the learning dialog ends, and what reaches the panel's board.
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("sent");
    const QString on = R"({"id":30,"learn":1,"com":21,"sensor":0})";
    const QString off = R"({"id":30,"learn":0,"com":21,"sensor":0})";
    const QString save = R"({"id":30,"com":13,"code":800,"name":"Remote 2","enableKey":5,"disableKey":6})";
    QTest::newRow("ok with a name") << "ok" << QStringList{on, save, off};
    QTest::newRow("cancel") << "cancel" << QStringList{on, off};
    QTest::newRow("closed otherwise") << "close" << QStringList{on, off};
    // finish() refuses while a key is missing and sends nothing. The learning off in this row
    // comes from the session being destroyed.
    QTest::newRow("ok before both keys, then closed") << "early" << QStringList{on, off};
}

void TestSecurity::learningSession()
{
    QFETCH(QString, end);
    QFETCH(QStringList, sent);
    // The reported fob has no name, so the panel gives it a default one. With this one stored fob
    // the next proposal is "Remote 2".
    panel().onUpdateItem(parse(R"({"remotes":[{"index":1,"code":700,"enableKey":1,"disableKey":2}]})"));
    QCOMPARE(panel().remotes.front().name, QStringLiteral("ریموت 1"));
    {
        // Constructing the session sends learning on, and leaving this block sends learning off if
        // that has not happened yet. The block is needed so that the packets are read after the
        // destructor has run.
        RemoteLearningSession session(std::dynamic_pointer_cast<Security>(m_f->building->findItem(kPanel)));
        QCOMPARE(int(session.capture(700, 9)), int(KeyFobLearning::Capture::RemoteKnown));
        QCOMPARE(shown(), QStringList{QStringLiteral("Warning|This remote has already been added")});
        // The "early" row skips both captures, so that finish() is called with nothing learned.
        if (end != "early") {
            session.capture(800, 5);
            session.capture(800, 6);
        }
        QCOMPARE(session.proposedName(), QStringLiteral("Remote 2"));
        if (end == "ok" || end == "early")
            QCOMPARE(session.finish(session.proposedName()), end == "ok");
        else if (end == "cancel")
            session.stop();
    }
    QStringList got;
    for (const std::string &p : m_f->sentPackets())
        got << QString::fromStdString(p);
    // For "ok" and "cancel" learning was already off before the destructor ran; a second off
    // telegram would show up here.
    QCOMPARE(got, sent);
}

// The texts are compared to the character, including the leading space that some of them have.
void TestSecurity::timingTexts_data()
{
    QTest::addColumn<bool>("delay");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("immediately") << true << 0 << " immediately be activated";
    QTest::newRow("30 s") << true << 30 << " After 30 Second be activated";
    QTest::newRow("2 min") << true << 120 << " After 2 Minute be activated";
    QTest::newRow("never off") << false << 0 << "Alarm never off";
    QTest::newRow("5 min") << false << 300 << " After 5 Minute be Off";
    // 90 s is not a whole number of minutes and comes out as 1 minute and 30 seconds, so a value
    // that the lists do not offer still reads correctly.
    QTest::newRow("not offered: 90 s") << false << 90 << " After 1 Minute and 30 Second be Off";
}

void TestSecurity::timingTexts()
{
    QFETCH(bool, delay);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(delay ? delayText(seconds, Language::en) : durationText(seconds, Language::en), text);
    QCOMPARE(int(delayChoices(Language::en).size()), 7);
    // The choice's value is in minutes, whereas durationText() takes seconds: the entry with value
    // 5 corresponds to the 300 s of the "5 min" row.
    QCOMPARE(durationChoices(Language::en).at(4).value, 5);
    QCOMPARE(durationChoices(Language::en).at(4).name, QStringLiteral("5 Minute"));
}

void TestSecurity::generatedOptions()
{
    // The other member's stored text cannot be deciphered: its "pass" is
    // null, and nothing of it is kept on the item.
    const std::optional<Json> options = panel().generateOptions();
    // Stops the case before the value is dereferenced in the next comparison.
    QVERIFY(options);
    // The zones are written with the ports of their sensor items, the users with their mobiles and
    // deciphered passwords, and "admin" names the user marked is_admin. This is the form meant for
    // the board, unlike the stored options.
    QCOMPARE(json::dump(*options),
             std::string(R"({"sensors":[{"id":20,"port":7},{"id":21,"port":9}],"users":[{"id":100,"mobile":"09121234567","pass":"1234"},{"id":101,"mobile":"09350000000","pass":null}],"admin":100})"));
}

namespace {

// Turns a cloud call with a callback into a plain result by running the event loop until it
// answers. No answer within 15 s also comes back as false.
bool _call(const std::function<void(security_cloud::Done)> &call)
{
    std::optional<bool> result;
    call([&result](bool ok) { result = ok; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 15000))
        return false;
    return *result;
}

// Looks the panel up anew on each call, so it reads what the account holds now and not an object
// from before a change. The bracketed texts let a failed comparison show at which point the lookup
// ended.
QString _passwordOf(int userId)
{
    const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119);
    const std::shared_ptr<Building> building = CloudSession::building(1);
    if (!panel || !building)
        return QStringLiteral("<no panel>");
    // The user list is built from the panel's options, so it has to be filled before it is read.
    panel->fillOptions();
    for (const SecurityUser &u : panel->users)
        if (u.userId == userId)
            return u.decryptedPassword(*building).value_or(QStringLiteral("<none>"));
    return QStringLiteral("<not listed>");
}

// Packs the role into the sign of the id, so one comparison checks members, order and call
// recipient: {-1001, 1002} means that 1001 is the recipient. A missing panel gives an empty list.
QList<int> _userIds()
{
    QList<int> ids;
    if (const std::shared_ptr<Security> panel = security_cloud::findPanel(currentSession().auth(), 1, 119)) {
        panel->fillOptions();
        for (const SecurityUser &u : panel->users)
            ids << u.userId * (u.isAdmin == 1 ? -1 : 1); // the call recipient negative
    }
    return ids;
}

} // namespace

void TestSecurity::recoveryThroughCloud()
{
    m_f.reset(); // the cloud session signs in its own account
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Fixes the starting password, so that the later checks prove a change or the lack of one.
    QCOMPARE(_passwordOf(1001), QStringLiteral("1234"));

    const PrintedLines printed;
    // The position in the log is taken before the request, so the search below cannot pick up an
    // older message with a code.
    const std::size_t from = cloud.emulator.log().size();
    QVERIFY(_call([&](security_cloud::Done d) { security_cloud::requestVerification(cloud.session(), 1, 119, std::move(d)); }));
    const std::optional<Json> sms = cloud.emulator.waitForLog(
        [](const Json &l) { return l.value("event", "") == "sms" && l.contains("code"); }, 5000, from);
    QVERIFY(sms);
    const QString code = QString::fromStdString((*sms)["code"].get<std::string>());
    // Five digits is also what the first step of RecoverySteps accepts, so the code can be typed
    // in the dialog.
    QCOMPARE(code.size(), 5);

    // A wrong code changes nothing.
    const QString wrong = code == QLatin1String("00000") ? QStringLiteral("11111") : QStringLiteral("00000");
    // The wrong code is chosen to differ from the real one even if that happens to be 00000. The
    // refusal is followed by a fresh read to show that the password is untouched, and the real
    // code still works after it.
    QVERIFY(!_call([&](security_cloud::Done d) { security_cloud::changePassword(cloud.session(), 1, 119, wrong, "4321", std::move(d)); }));
    QCOMPARE(_passwordOf(1001), QStringLiteral("1234"));
    QVERIFY(_call([&](security_cloud::Done d) { security_cloud::changePassword(cloud.session(), 1, 119, code, "4321", std::move(d)); }));
    // The synchronised account carries the new password.
    QCOMPARE(_passwordOf(1001), QStringLiteral("4321"));
    // The client printed and logged neither the new password nor the codes,
    // the refused one included (a refusal prints a line of its own).
    for (const QString &secret : {QStringLiteral("4321"), code, wrong})
        QVERIFY2(_leak(cloud.session().logger(), printed, secret).isEmpty(),
                 qPrintable(_leak(cloud.session().logger(), printed, secret)));
}

void TestSecurity::usersThroughCloud()
{
    m_f.reset();
    CloudSession cloud;
    QVERIFY2(cloud.start(), qPrintable(cloud.emulator.errorString()));
    QVERIFY(cloud.signIn());
    // Member 1002 is deleted and added again below, so the order of these calls matters: each list
    // is the starting point of the next step.
    QCOMPARE(_userIds(), (QList<int>{-1001, 1002}));
    const PrintedLines printed;
    // The call recipient cannot go; a guest cannot come.
    QVERIFY(!_call([&](security_cloud::Done d) { security_cloud::deleteUser(cloud.session(), 119, 1001, std::move(d)); }));
    QVERIFY(!_call([&](security_cloud::Done d) { security_cloud::addUser(cloud.session(), 119, 1003, "2468", std::move(d)); }));
    QVERIFY(_call([&](security_cloud::Done d) { security_cloud::deleteUser(cloud.session(), 119, 1002, std::move(d)); }));
    QCOMPARE(_userIds(), (QList<int>{-1001}));
    QVERIFY(_call([&](security_cloud::Done d) { security_cloud::addUser(cloud.session(), 119, 1002, "2468", std::move(d)); }));
    QCOMPARE(_userIds(), (QList<int>{-1001, 1002}));
    // The password read back is the one given when the member was added again, so the entry is a
    // new one and not the old one restored.
    QCOMPARE(_passwordOf(1002), QStringLiteral("2468"));
    QVERIFY(_call([&](security_cloud::Done d) { security_cloud::setAdmin(cloud.session(), 119, 1002, std::move(d)); }));
    // Making 1002 the recipient takes the role from 1001 in the same step; both signs change, and
    // there is still exactly one recipient.
    QCOMPARE(_userIds(), (QList<int>{1001, -1002}));
    // The new members' passwords, refused and taken, went to the cloud only.
    QVERIFY2(_leak(cloud.session().logger(), printed, QStringLiteral("2468")).isEmpty(),
             qPrintable(_leak(cloud.session().logger(), printed, QStringLiteral("2468"))));
}

void TestSecurity::keyFobLearningAgainstTheBoard()
{
    m_f.reset();
    namespace lf = link_fixture;
    BoardEmulatorProcess emulator;
    Json description = lf::emulatedBuilding();
    // The board starts with one fob, code 777 with keys 1 and 2. The table of presses below relies
    // on these numbers.
    description["boards"][0]["items"].push_back(
        Json{{"id", kPanel}, {"kind", "security"},
             {"state", Json{{"remotes", Json::array({Json{{"index", 1}, {"code", 777}, {"name", "Old"},
                                                           {"enableKey", 1}, {"disableKey", 2}}})}}}});
    QVERIFY2(emulator.start(description, {}, lf::kMainHost), qPrintable(emulator.errorString()));
    lf::configureLoopback(emulator.port());
    lf::Home h;
    QVERIFY(lf::signInToEmulator(h, emulator, lf::Listening::Probing));
    Item plain;
    plain.id = kPanel;
    plain.building_id = h.building->id;
    plain.device_id = h.main->id;
    std::shared_ptr<Item> built = ItemFactories::build(ItemTypes::Security, plain);
    auto panel = std::dynamic_pointer_cast<Security>(built);
    QVERIFY(panel);
    panel->setBuilding(h.building);
    h.building->items.push_back(panel);
    // A failing QVERIFY returns from the function at once, so the clean-up hangs on a guard. It is
    // declared after the home and the panel and thus runs while both still exist.
    const auto finish = qScopeGuard([&] {
        currentSession().links().stopListening();
        currentSession().replies().reset();
        lf::signOut();
        currentSession().settings().reset();
    });
    // The stored fob has to be known before learning starts; without it the presses of 777 and of
    // key 1 would be taken as new.
    panel->getRemotes();
    QVERIFY(QTest::qWaitFor([&] { return panel->remotes.size() == 1; }, 5000));

    using C = KeyFobLearning::Capture;
    std::vector<C> results;
    // Held in an optional so that the dialog's end can be brought about at a chosen point further
    // down and its effect watched.
    std::optional<RemoteLearningSession> session;
    session.emplace(panel);
    QVERIFY(emulator.waitForLog([](const Json &l) { return l.value("event", "") == "alarmLearn" && l.value("learn", -1) == 1; },
                                5000));
    RemoteManagement &remotes = *currentSession().replies().remoteManagement;
    QObject holder;
    // Each capture adds one result, ignored ones included, which lets the loop below wait for an
    // answer to every press. The holder object is the handle by which the listener is released
    // later.
    remotes.keyFobLearning.listen(&remotes, &RemoteManagement::captured, &holder,
                                  [&](int, int code, int key) { results.push_back(session->capture(code, key)); });
    // Key 1 is refused for 4321 because 777 uses it. Key 3 is then taken for arming, 5555 is
    // refused as a second fob, key 3 is refused as a repeat, and key 4 completes the pair.
    const std::vector<std::tuple<int, int, C>> presses{
        {777, 3, C::RemoteKnown}, {0, 3, C::Ignored},     {4321, 1, C::KeyKnown},     {4321, 3, C::EnableTaken},
        {5555, 4, C::OtherRemote}, {4321, 3, C::KeyKnown}, {4321, 4, C::DisableTaken},
    };
    for (const auto &[code, key, expected] : presses) {
        const std::size_t before = results.size();
        QVERIFY(emulator.control(Json{{"cmd", "captureRemote"}, {"code", code}, {"key", key}}));
        // The press travels through the board and back, and each result depends on the step
        // reached before it, so the next press waits for this one's answer.
        QVERIFY2(QTest::qWaitFor([&] { return results.size() > before; }, 5000), qPrintable(QString::number(code)));
        QCOMPARE(int(results.back()), int(expected));
    }
    QVERIFY(session->finish(QStringLiteral("Remote 2")));
    const std::optional<Json> saved = emulator.waitForFrame("in", "COMM_BR_SEND_TELEGRAM", 5000);
    QVERIFY(saved);
    QVERIFY(emulator.waitForLog([](const Json &l) { return l.value("event", "") == "alarmLearn" && l.value("learn", -1) == 0; },
                                5000));
    // The board keeps the fob and reports both.
    QVERIFY(QTest::qWaitFor([&] { return panel->remotes.size() == 2; }, 5000));
    QCOMPARE(panel->remotes.back().code, 4321);
    QCOMPARE(panel->remotes.back().enableKey, 3);
    QCOMPARE(panel->remotes.back().disableKey, 4);
    QCOMPARE(panel->remotes.back().name, QStringLiteral("Remote 2"));
    // Ending the dialog afterwards sends learning off no second time.
    const std::size_t mark = emulator.log().size();
    session.reset();
    // The listener calls into the session, which no longer exists, so it has to be released before
    // the event loop runs again in the wait below.
    remotes.keyFobLearning.release(&holder);
    // A telegram sent after it arrives after anything the ending sent.
    panel->getRemotes();
    // Telegrams arrive in the order they were sent. Once this one is in, a learning off sent by
    // the destructor would already be in the log, so the loop proves its absence without a fixed
    // delay.
    QVERIFY(emulator.waitForFrame("in", "COMM_BR_SEND_TELEGRAM", 5000, mark));
    for (std::size_t i = mark; i < emulator.log().size(); ++i)
        QVERIFY(emulator.log()[i].value("event", "") != "alarmLearn");
}

void TestSecurity::itemDatabaseLeavesNoCopy()
{
    m_f.reset();
    namespace lf = link_fixture;
    BoardEmulatorProcess emulator;
    // The board's files are placed in the emulator's work directory, so the uploaded database can
    // be read from disk afterwards.
    QVERIFY2(emulator.start(lf::emulatedBuilding(), {QStringLiteral("--files-dir"), emulator.workDir()}, lf::kMainHost),
             qPrintable(emulator.errorString()));
    lf::configureLoopback(emulator.port());
    lf::Home h;
    QVERIFY(lf::signInToEmulator(h, emulator, lf::Listening::Probing));
    // The member carries the mobile that kStored was enciphered under. Without it in the
    // building's list the password could not be deciphered for the board.
    auto member = std::make_shared<User>();
    member->id = h.user->id;
    member->mobile = QStringLiteral("09121234567");
    h.building->users = {member};
    Item plain;
    plain.id = kPanel;
    plain.building_id = h.building->id;
    plain.device_id = h.main->id;
    plain.options = Json{{"sensors", Json::array()},
                         {"users", Json::array({{{"user_id", h.user->id}, {"is_admin", 1}, {"password", kStored}}})}};
    plain.item_type_id = 519;
    auto panel = std::dynamic_pointer_cast<Security>(ItemFactories::build(ItemTypes::Security, plain));
    QVERIFY(panel);
    ItemType type;
    type.id = 519;
    type.name = QStringLiteral("Security");
    type.dt = 119;
    type.ot = 19;
    panel->setItemType(type);
    panel->setBuilding(h.building);
    // The database of this building holds the panel alone.
    h.building->items = {panel};
    // Kept as text to show at the end that building the database did not write the deciphered
    // password back into the item.
    const std::string optionsBefore = panel->options->dump();
    const auto finish = qScopeGuard([&] {
        currentSession().links().stopListening();
        currentSession().replies().reset();
        lf::signOut();
        currentSession().settings().reset();
    });

    // Queues the upload at once: the transfer is looked for right below without waiting.
    currentSession().replies().authenticationManagement->updateDevice(*h.main);
    // Holding a share of the transfer keeps it alive after the list has dropped it, so its buffer
    // can still be examined at the end.
    std::shared_ptr<FtpData> transfer;
    for (const auto &entry : currentSession().transfers().entries())
        if (entry && entry->path == AuthenticationManagement::dbFilePath())
            transfer = entry;
    QVERIFY(transfer);
    // Checked before the event loop runs, because the buffer is emptied when the upload finishes.
    // Without this check the empty buffer at the end would prove nothing.
    QVERIFY(transfer->data.contains("\"1234\""));
    QVERIFY(QTest::qWaitFor([&] { return h.main->dbUploaded; }, 10000));
    // The board has the password it needs.
    QFile stored(QDir(emulator.workDir()).filePath(lf::kMainUid + QStringLiteral("/0:/db.json")));
    // The quotes in the search make it match the password as a JSON string of its own and not the
    // digits inside the mobile number.
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll().contains("\"1234\""));
    // The client keeps it nowhere: the finished transfer's buffer is empty,
    // the list holds no entry, and the item holds the stored form only.
    QVERIFY(transfer->data.isEmpty());
    for (const auto &entry : currentSession().transfers().entries())
        QVERIFY(!entry || entry->path != AuthenticationManagement::dbFilePath());
    // The stored options must be identical to the text taken before the upload, with the password
    // still in its enciphered form.
    QCOMPARE(panel->options->dump(), optionsBefore);
}

// The guiless form runs the cases with a QCoreApplication, so no display is needed. The moc file
// is included because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSecurity)
#include "tst_security.moc"
