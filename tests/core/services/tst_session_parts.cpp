// What a session owns for the shell: its snackbar tells its own listeners
// only, and a session links and folders go to only through the desktop it
// was given.

#include "classes/desktop.h"
#include "classes/snackbar.h"
#include "classes/url_opener.h"
#include "services/session.h"
#include "support/fake_clock.h"
#include "support/fake_desktop.h"

#include <QSignalSpy>
#include <QTest>
#include "support/test_session.h"

// Checks that what a session owns stays within that session. One slot shows a message in the first
// of two sessions and expects the second's signal and list to stay empty; the other moves one
// session from no desktop to a fake one and back to none, using the fake's record of links and
// folders as evidence.
class TestSessionParts : public QObject
{
    Q_OBJECT
private slots:
    void snackbarTellsItsOwnSessionsListeners()
    {
        TestSession first(std::make_unique<FakeClock>());
        TestSession second(std::make_unique<FakeClock>());
        QSignalSpy heardFirst(&first.snackbar(), &Snackbar::messageShown);
        QSignalSpy heardSecond(&second.snackbar(), &Snackbar::messageShown);

        first.snackbar().show(QStringLiteral("Title"), QStringLiteral("Message"));

        QCOMPARE(heardFirst.size(), 1);
        // The signal carries a third value, 0, although show() was given only two texts.
        QCOMPARE(heardFirst.first(), (QList<QVariant>{QStringLiteral("Title"), QStringLiteral("Message"), 0}));
        QCOMPARE(first.snackbar().shown().size(), 1);
        QCOMPARE(heardSecond.size(), 0);
        QVERIFY(second.snackbar().shown().isEmpty());
    }

    void linksGoOnlyToTheDesktopGiven()
    {
        TestSession session(std::make_unique<FakeClock>());
        const QUrl page(QStringLiteral("https://example.com/page"));
        QVERIFY(!UrlOpener::open(session.desktop(), page)); // none given: nothing opens

        auto given = std::make_unique<FakeDesktop>();
        // Ownership moves into the session on the next line, so this plain pointer is read only
        // before the desktop is replaced below.
        FakeDesktop *desktop = given.get();
        session.setDesktop(std::move(given));
        QVERIFY(UrlOpener::open(session.desktop(), page));
        QVERIFY(session.desktop().openFolder(QStringLiteral("/tmp/downloads")));
        QCOMPARE(desktop->urls, QList<QUrl>{page});
        QCOMPARE(desktop->folders, QStringList{QStringLiteral("/tmp/downloads")});

        session.setDesktop(nullptr);
        QVERIFY(!UrlOpener::open(session.desktop(), page));
    }
};

QTEST_GUILESS_MAIN(TestSessionParts)
#include "tst_session_parts.moc"
