// The ticket conversation page's controller: day badges around the bubbles,
// the answer row of a building without a ticket, answers with attachments,
// the push that reloads, and attachments saved in the downloads folder without
// replacing earlier downloads.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/app_localizations.h"
#include "classes/file_manager/file_manager.h"
#include "classes/snackbar.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/fake_desktop.h"
#include "support/cloud_session.h"
#include "support/fake_clock.h"
#include "views/ticket/ticket_conversation_page_controller.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include "support/test_session.h"

namespace {
const QString kToday = QStringLiteral("امروز");
const QString kYesterday = QStringLiteral("دیروز");
const QString kNew = QStringLiteral("جدید");

QDateTime at(int day, int hour) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0)); }

// Each test's own session, whose clock says it is noon on the 5th.
std::unique_ptr<Session> s_session;

void freshSession() { s_session = std::make_unique<TestSession>(std::make_unique<FakeClock>(at(5, 12).toMSecsSinceEpoch())); }

TicketConversationPageController &ctl() { return TicketConversationPageController::of(*s_session); }

TicketConversation message(qint64 id, const QString &text, const QDateTime &when)
{
    TicketConversation m;
    m.id = id;
    m.ticket_id = 7;
    m.user_id = 1;
    m.message = text;
    m.created_at = when;
    return m;
}

// Bottom first: "B:" bubbles by text, "D:" badges by day.
QStringList shown()
{
    QStringList out;
    for (const TicketEntry &e : ctl().entries)
        out << (e.kind == TicketEntry::Kind::Bubble ? "B:" : "D:") + e.text;
    return out;
}

int requests(CloudEmulatorProcess &emu, const char *endpoint)
{
    int n = 0;
    for (const Json &line : emu.requestLog())
        if (line.value("endpoint", Json()).is_string() && line["endpoint"] == endpoint)
            ++n;
    return n;
}

const TicketEntry *firstBubble(const QString &text)
{
    for (const TicketEntry &e : ctl().entries)
        if (e.kind == TicketEntry::Kind::Bubble && e.text == text)
            return &e;
    return nullptr;
}
} // namespace

class TestTicketConversationPage : public QObject
{
    Q_OBJECT
private slots:
    void init() { freshSession(); }
    void cleanup() { s_session.reset(); }

    void dateBadges_data()
    {
        QTest::addColumn<QList<QDateTime>>("times"); // newest first, as the server sends
        QTest::addColumn<bool>("lastPage");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("single message: no badge") << QList<QDateTime>{at(5, 9)} << true << QStringList{"B:m0"};
        QTest::newRow("one page, one day: badge above the oldest")
            << QList<QDateTime>{at(5, 10), at(5, 9)} << true << QStringList{"B:m0", "B:m1", "D:" + kToday};
        QTest::newRow("older page to come: day groups")
            << QList<QDateTime>{at(5, 10), at(5, 9), at(4, 9)} << false
            << QStringList{"B:m0", "B:m1", "D:" + kToday, "B:m2"};
        QTest::newRow("one page, two days: each group its badge")
            << QList<QDateTime>{at(5, 10), at(4, 9)} << true
            << QStringList{"B:m0", "D:" + kToday, "B:m1", "D:" + kYesterday};
        QTest::newRow("persian date") << QList<QDateTime>{at(5, 10), at(1, 9), at(1, 8)} << true
                                      << QStringList{"B:m0", "D:" + kToday, "B:m1", "B:m2", "D:1402/12/11"};
    }
    void dateBadges()
    {
        QFETCH(QList<QDateTime>, times);
        QFETCH(bool, lastPage);
        QFETCH(QStringList, expected);
        std::vector<TicketConversation> page;
        for (int i = 0; i < times.size(); ++i)
            page.push_back(message(i + 1, "m" + QString::number(i), times[i]));
        ctl().parseConversationData(page, false, lastPage);
        QCOMPARE(shown(), expected);
        QCOMPARE(ctl().ticket->id, 7);
    }

    // The first answer of the day gets a "new" badge above it; the next does not.
    void answersOfTheDay()
    {
        ctl().parseConversationData({message(1, "old", at(3, 9))}, false, true);
        ctl().parseConversationData({message(2, "first", at(5, 11))}, true);
        ctl().parseConversationData({message(3, "second", at(5, 11))}, true);
        QCOMPARE(shown(), (QStringList{"B:second", "B:first", "D:" + kNew, "B:old"}));
        QCOMPARE(ctl().ticket->conversations.front().message, QString("second"));
    }

    // The page lists the entries by key: a bubble by its message, a badge by
    // the bubble under it. A reload that brings the same messages changes
    // no row; an answer is rows inserted at the bottom; a message the server
    // lists twice still shows twice.
    void entryRowsKeepTheirKeys()
    {
        const std::vector<TicketConversation> page{message(3, "c", at(5, 10)), message(2, "b", at(4, 10)),
                                                   message(1, "a", at(4, 9))};
        ctl().parseConversationData(page, false, true);
        auto keys = [] {
            QStringList k;
            for (const auto &row : TicketConversationPageController::entryRows(ctl().entries))
                k << row.key;
            return k;
        };
        QCOMPARE(shown(), (QStringList{"B:c", "D:" + kToday, "B:b", "B:a", "D:" + kYesterday}));
        QCOMPARE(keys(), (QStringList{"m3", "dm3", "m2", "m1", "dm1"}));

        KeyedListModel list({"kind", "text", "time", "own", "name", "files"});
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QVERIFY(list.setRows(TicketConversationPageController::entryRows(ctl().entries)));
        QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);

        // Page 1 read again: the same rows.
        ctl().entries.clear();
        ctl().groupDate.clear();
        ctl().parseConversationData(page, false, true);
        QVERIFY(list.setRows(TicketConversationPageController::entryRows(ctl().entries)));
        QCOMPARE(inserted.size() + removed.size() + changed.size(), 0);

        // The first answer of the day: its bubble and the "new" badge, inserted.
        ctl().parseConversationData({message(4, "d", at(5, 11))}, true);
        QVERIFY(list.setRows(TicketConversationPageController::entryRows(ctl().entries)));
        QCOMPARE(keys().mid(0, 2), (QStringList{"m4", "dm4"}));
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(removed.size() + changed.size(), 0);

        // The next page repeats the oldest message of this one.
        freshSession();
        ctl().parseConversationData({message(5, "e", at(5, 10)), message(4, "d", at(5, 9))}, false, false);
        ctl().parseConversationData({message(4, "d", at(5, 9)), message(3, "c", at(5, 8))}, false, true);
        const QStringList repeated = keys();
        QCOMPARE(repeated.count(QStringLiteral("m4")), 1);
        QVERIFY(repeated.contains(QStringLiteral("m4#2")));
        QVERIFY(list.setRows(TicketConversationPageController::entryRows(ctl().entries)));
        QCOMPARE(list.count(), int(ctl().entries.size()));
    }

    void conversationAgainstCloud();

private:
    QTemporaryDir m_dir;
};

void TestTicketConversationPage::conversationAgainstCloud()
{
    CloudSession session(*s_session);
    QVERIFY2(session.start(), qPrintable(session.emulator.errorString()));
    QVERIFY(session.signIn());
    QVERIFY(m_dir.isValid());
    currentSession().settings().downloadsDir = m_dir.path() + "/downloads";
    auto desktop = std::make_unique<FakeDesktop>();
    const QStringList &openedFolders = desktop->folders;
    s_session->setDesktop(std::move(desktop));
    auto &emu = session.emulator;
    QVERIFY(emu.control(Json{{"cmd", "clock"}, {"now", "2024-03-04 10:00:00"}}));

    std::shared_ptr<Building> home = currentSession().auth().user()->buildings.front();
    QCOMPARE(home->id, 1);
    int changes = 0;
    auto counter = connect(&ctl(), &TicketConversationPageController::changed, [&] { ++changes; });

    // A building without a ticket shows its (empty) conversation with the answer row.
    ctl().setBuilding(home);
    QVERIFY(!ctl().showsConversation());
    QTRY_VERIFY_WITH_TIMEOUT(ctl().ticketChecked, 10000);
    QCOMPARE(ctl().ticket->id, 0);
    QVERIFY(ctl().entries.empty());
    QVERIFY(ctl().showsConversation());
    QCOMPARE(currentSession().auth().user()->crmId, currentSession().auth().user()->id);

    // An empty answer is refused with a warning and sends nothing.
    currentSession().snackbar().clearShown();
    ctl().ticketAnswer();
    QCOMPARE(currentSession().snackbar().shown().size(), 1);
    QCOMPARE(currentSession().snackbar().shown().first().title, QString("توجه"));
    QCOMPARE(currentSession().snackbar().shown().first().message, QString("متن پاسخ به تیکت الزامی است"));
    QVERIFY(!ctl().sending);

    // Files of 8 MiB or more are refused when picked.
    const QString small = m_dir.path() + "/notes.txt";
    const QString big = m_dir.path() + "/huge.bin";
    {
        QFile f(small);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("attached notes");
        QFile g(big);
        QVERIFY(g.open(QIODevice::WriteOnly));
        QVERIFY(g.resize(Ticket::kMaxAttachmentBytes));
    }
    currentSession().snackbar().clearShown();
    ctl().pickFiles({small, big});
    QCOMPARE(int(ctl().pickedFiles.size()), 1);
    QCOMPARE(currentSession().snackbar().shown().first().title, QString("huge.bin"));

    // Blank lines alone are no answer.
    currentSession().snackbar().clearShown();
    ctl().answerText = " \n\n";
    ctl().ticketAnswer();
    QCOMPARE(currentSession().snackbar().shown().size(), 1);
    QVERIFY(!ctl().sending);

    // The first answer opens the ticket; a line break after it is not sent.
    ctl().answerText = "Hello support\n";
    ctl().ticketAnswer();
    QVERIFY(ctl().sending);
    QTRY_VERIFY_WITH_TIMEOUT(!ctl().sending, 10000);
    QVERIFY(ctl().ticket->id > 0);
    QVERIFY(ctl().answerText.isEmpty());
    QVERIFY(ctl().pickedFiles.empty());
    QCOMPARE(shown(), (QStringList{"B:Hello support", "D:" + kNew}));
    QVERIFY(ctl().entries.front().own);
    QCOMPARE(int(ctl().entries.front().files.size()), 1);
    const qint64 ticketId = ctl().ticket->id;

    // Support answers the next day; the push of that message reloads page 1.
    QVERIFY(emu.control(Json{{"cmd", "clock"}, {"now", "2024-03-05 09:30:00"}}));
    QVERIFY(emu.control(Json{{"cmd", "staffAnswer"}, {"ticket_id", ticketId}, {"message", "How can we help?"},
                             {"user_name", "Support"}}));
    const int fetches = requests(emu, "getConversation");
    ctl().onTicketMessage("user/x", QString("{\"ticket_id\":%1,\"user_id\":9000}").arg(ticketId + 1));
    ctl().onTicketMessage("user/x", "null");
    QVERIFY(!ctl().loading); // another ticket, or nothing: ignored, no fetch started
    QCOMPARE(requests(emu, "getConversation"), fetches);
    ctl().onTicketMessage("user/x", QString("{\"ticket_id\":%1,\"user_id\":9000}").arg(ticketId));
    QTRY_COMPARE_WITH_TIMEOUT(shown(), (QStringList{"B:How can we help?", "D:" + kToday, "B:Hello support",
                                                    "D:" + kYesterday}),
                              10000);
    const TicketEntry *staff = firstBubble("How can we help?");
    QVERIFY(!staff->own);
    QCOMPARE(staff->name, QString("Support"));
    QCOMPARE(staff->time, QString("09:30:00"));
    QVERIFY(firstBubble("Hello support")->own);

    // The attachment goes to the downloads folder under its title, and a
    // second download keeps the first file.
    const TicketEntryFile file = firstBubble("Hello support")->files.front();
    QCOMPARE(file.title, QString("notes.txt"));
    currentSession().snackbar().clearShown();
    ctl().downloadFile(file.conversationId, file.id);
    QVERIFY(firstBubble("Hello support")->files.front().downloading);
    QTRY_VERIFY_WITH_TIMEOUT(!firstBubble("Hello support")->files.front().downloading, 10000);
    const QString downloads = m_dir.path() + "/downloads";
    QFile saved(downloads + "/notes.txt");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("attached notes"));
    QCOMPARE(currentSession().snackbar().shown().first().title, QString("دانلود"));
    QCOMPARE(currentSession().snackbar().shown().first().message, QString("فایل با موفقیت دانلود شد"));
    QCOMPARE(openedFolders, QStringList{downloads});

    ctl().downloadFile(file.conversationId, file.id);
    QTRY_COMPARE_WITH_TIMEOUT(QDir(downloads).entryList(QDir::Files).size(), 2, 10000);
    QVERIFY(QDir(downloads).entryList(QDir::Files).filter(QRegularExpression("^notes - [A-Za-z0-9]{4}\\.txt$")).size() == 1);

    // Opening the page again for the same building reloads page 1 only.
    const int ticketCalls = requests(emu, "tickets");
    const int pageCalls = requests(emu, "getConversation");
    ctl().setBuilding(home);
    QTRY_COMPARE_WITH_TIMEOUT(requests(emu, "getConversation"), pageCalls + 1, 10000);
    QCOMPARE(requests(emu, "tickets"), ticketCalls);
    QVERIFY(changes > 0);
    disconnect(counter);
}

QTEST_GUILESS_MAIN(TestTicketConversationPage)
#include "tst_ticket_conversation_page.moc"
