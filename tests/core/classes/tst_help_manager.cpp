// Help pages: one page opens in the browser at once (without the account's
// token), several are offered as a list, none shows nothing.

#include <QtCore/qfloat16.h> // complete before QCOMPARE meets Json

#include "classes/help_manager.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "services/session.h"
#include "support/fake_desktop.h"
#include "support/cloud_session.h"

#include <QTest>

namespace {
// Turns the callback-style lookup into a plain call: the event loop runs until the second callback
// has set done, for at most ten seconds. The manager is taken by value, so it stays alive for the
// whole wait even when the caller passes a temporary. After a timeout a warning is printed and the
// starting value, Nothing, is returned.
HelpManager::Shown show(HelpManager help, const QString &tag, std::vector<HelpEntry> *offered)
{
    bool done = false;
    HelpManager::Shown shown = HelpManager::Shown::Nothing;
    // The two callbacks have separate duties: the first hands over the entries when there is a
    // choice to make, the second tells how the lookup ended. A caller whose vector is still empty
    // afterwards knows that no list was offered.
    help.showHelp(
        tag, [offered](const QString &, const std::vector<HelpEntry> &entries) { *offered = entries; },
        [&](HelpManager::Shown s) {
            shown = s;
            done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        qWarning("help list did not answer");
    return shown;
}
} // namespace

// Runs the help lookup against an emulated server with a signed-in session and a fake desktop that
// records addresses instead of opening them. The fixture is built once in initTestCase and shared
// by the tests, so each test that counts opened addresses clears the record first.
class TestHelpManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The emulator has to be running before the sign-in. A failed QVERIFY in initTestCase
        // makes Qt Test skip the test functions, so none of them runs without a session.
        QVERIFY2(m_session.start(), qPrintable(m_session.emulator.errorString()));
        QVERIFY(m_session.signIn());
        m_session.session().settings().helpPagesUrl = QStringLiteral("https://help.quorvel.invalid/pages/helps/");
        auto desktop = std::make_unique<FakeDesktop>();
        // The raw pointer is taken before the move, because afterwards the session owns the fake
        // and the local unique_ptr is empty.
        m_desktop = desktop.get();
        m_session.session().setDesktop(std::move(desktop));
        // One page name for each outcome: "dashboard" has a single entry, "general" has two, and
        // "music", asked for later, is left out on purpose.
        const auto helps = json::parse(QStringLiteral(
            R"({"dashboard": [{"title": "Buildings", "uuid": "abc"}],
                "general": [{"title": "One", "uuid": "u1"}, {"title": "Two", "uuid": "u2"}]})"));
        QVERIFY(helps);
        Json set = Json::object();
        set["cmd"] = "set";
        set["helps"] = *helps;
        const auto answer = m_session.emulator.control(set);
        // An answer without an "ok" key counts as a refusal, since the default is false.
        QVERIFY(answer && answer->value("ok", false));
    }
    void cleanupTestCase()
    {
        // Gives up the fake desktop held by the session, so m_desktop must not be used from here
        // on.
        m_session.session().setDesktop(nullptr);
        m_session.session().settings().reset();
    }

    void address()
    {
        // The uuid becomes the last path segment and the tag becomes the limitationTag query item.
        QCOMPARE(help().helpPageUrl("abc", "wifiTab").toString(),
                 QString("https://help.quorvel.invalid/pages/helps/abc?limitationTag=wifiTab"));
        // A uuid from the server stays one path segment.
        QCOMPARE(help().helpPageUrl("../x?y", "t").toEncoded(),
                 QByteArray("https://help.quorvel.invalid/pages/helps/..%2Fx%3Fy?limitationTag=t"));
    }

    void oneEntryOpensTheBrowser()
    {
        m_desktop->urls.clear();
        std::vector<HelpEntry> offered;
        QCOMPARE(show(help(), "dashboard", &offered), HelpManager::Shown::OpenedPage);
        QVERIFY(offered.empty());
        QCOMPARE(m_desktop->urls.size(), 1);
        // A plain link: nothing of the account travels with it.
        QCOMPARE(m_desktop->urls.first().toString(),
                 QString("https://help.quorvel.invalid/pages/helps/abc?limitationTag=dashboard"));
        // The emulator's record shows where the list was asked for: the request has to reach the
        // server it calls "second".
        const auto request = m_session.emulator.waitForRequest("/api/Helps/tagSearch");
        QVERIFY(request);
        QCOMPARE(QString::fromStdString((*request)["server"].get<std::string>()), QString("second"));
        QVERIFY((*request)["bearer"].get<bool>()); // the list itself is an account call
    }

    void severalEntriesAreOffered()
    {
        m_desktop->urls.clear();
        std::vector<HelpEntry> offered;
        QCOMPARE(show(help(), "general", &offered), HelpManager::Shown::ListOffered);
        QCOMPARE(int(offered.size()), 2);
        QCOMPARE(offered[1].title, QString("Two"));
        QVERIFY(m_desktop->urls.isEmpty());
        // Choosing from the list is a separate step: the caller passes the uuid of the chosen
        // entry together with the tag it first asked for.
        QVERIFY(help().openHelpPage(offered[1].uuid, "general"));
        QCOMPARE(m_desktop->urls.first().toString(),
                 QString("https://help.quorvel.invalid/pages/helps/u2?limitationTag=general"));
    }

    void noEntryShowsNothing()
    {
        m_desktop->urls.clear();
        std::vector<HelpEntry> offered;
        QCOMPARE(show(help(), "music", &offered), HelpManager::Shown::Nothing);
        QVERIFY(offered.empty());
        QVERIFY(m_desktop->urls.isEmpty());
        // Text that is not a list, here an object and then an empty body, gives no entries instead
        // of an exception.
        QVERIFY(HelpManager::parseList("{\"not\":\"a list\"}").empty());
        QVERIFY(HelpManager::parseList("").empty());
    }

    void failedLaunchIsReported()
    {
        // Makes the fake desktop refuse the launch, so openHelpPage has to return false and put
        // the complete address into the error text.
        m_desktop->answer = false;
        QString error;
        QVERIFY(!help().openHelpPage("abc", "dashboard", &error));
        QCOMPARE(error, QString("Could not launch https://help.quorvel.invalid/pages/helps/abc?limitationTag=dashboard"));
        // The fake is shared, so its willingness to open pages and its empty record are restored
        // for whatever runs next.
        m_desktop->answer = true;
        m_desktop->urls.clear();
    }

private:
    // On the test's session: its settings and its desktop.
    HelpManager help() { return HelpManager(m_session.session().settings(), m_session.session().desktop(), m_session.session()); }

    CloudSession m_session;
    // Not owned: it points to the desktop held by the session and is valid between initTestCase
    // and cleanupTestCase.
    FakeDesktop *m_desktop = nullptr;
};

QTEST_GUILESS_MAIN(TestHelpManager)
#include "tst_help_manager.moc"
