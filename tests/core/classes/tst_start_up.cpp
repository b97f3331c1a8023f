/*
 * Checks the start-up sequence and the lifecycle texts. The tests that need a StartUp build their
 * own over the settings, store and notifier of the session made in init(). They may replace steps
 * through setStep() before run(), then read status() and ran() to see how each step ended. Timer
 * work is triggered by invoking the timeout signal directly, so no test waits for real time to
 * pass.
 */
#include "classes/lifecycle_manager/io_life_cycle.h"
#include "classes/lifecycle_manager/start_up.h"
#include "classes/notifier.h"
#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "support/test_dirs.h"
#include "support/new_start.h"

#include <QFileInfo>
#include <QTest>

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // newStart() finishes before the assignment destroys the previous test's session, so the
        // two overlap for a moment.
        m_session = newStart(); // a fresh store and server version, a recording notifier
    }

    void stepsRunInTheFixedOrder()
    {
        // The names are spelled out here instead of using the StartUp constants, so a renamed or
        // moved step fails this test.
        const QStringList expected = {
            "uiErrorHandler", "uiBinding",         "updateCheckTimer", "httpSettings",
            "settingsStore",  "notifications",     "touchPanelManager", "rootView",
            "systemOverlay",  "supportStaffCountdownTimer"};
        QCOMPARE(StartUp::stepNames(), expected);

        StartUp startUp(m_session->settings(), m_session->store(), m_session->notifier());
        QStringList calls;
        // With every step replaced, run() does none of the built-in work and just records names.
        // The name is captured by value because each function outlives its loop turn; calls is
        // captured by reference and must outlive run().
        for (const QString &name : expected)
            QVERIFY(startUp.setStep(name, [&calls, name] {
                calls.append(name);
                return true;
            }));
        QVERIFY(startUp.run());
        QCOMPARE(calls, expected);
        QCOMPARE(startUp.ran(), expected);
        for (const QString &name : expected)
            QCOMPARE(startUp.status(name), StartUp::Status::Done);
    }

    void coreStepsAndStepsNotYetBuilt()
    {
        // The folder must exist before run(), whose settings store step works in it; being
        // declared first, it is also destroyed after startUp.
        ScopedDataDir dir;
        StartUp startUp(m_session->settings(), m_session->store(), m_session->notifier());
        QVERIFY(startUp.run());

        // The user-interface steps belong to the application and the touch-panel
        // manager does not exist yet: each of them is a no-op, reported as such.
        for (const QString &name : {StartUp::UiErrorHandler, StartUp::UiBinding,
                                    StartUp::TouchPanelManager, StartUp::RootView})
            QCOMPARE(startUp.status(name), StartUp::Status::NotBuilt);
        for (const QString &name : {StartUp::UpdateCheckTimer, StartUp::HttpSettings,
                                    StartUp::SettingsStore, StartUp::Notifications,
                                    StartUp::SystemOverlay, StartUp::SupportStaffTimer})
            QCOMPARE(startUp.status(name), StartUp::Status::Done);
        // A step that reports NotBuilt still counts as having run, so ran() holds the full list of
        // names.
        QCOMPARE(startUp.ran(), StartUp::stepNames());

        // The update check fires once, 5 seconds after the start, while the support-staff timer
        // repeats every 60000 ms, which is one minute.
        QVERIFY(startUp.updateCheckTimer()->isActive());
        QVERIFY(startUp.updateCheckTimer()->isSingleShot());
        QCOMPARE(startUp.updateCheckTimer()->interval(), 5000);
        QVERIFY(startUp.supportStaffTimer()->isActive());
        QVERIFY(!startUp.supportStaffTimer()->isSingleShot());
        QCOMPARE(startUp.supportStaffTimer()->interval(), 60000);

        QVERIFY(m_session->notifier().isSetUp());
        QCOMPARE(m_session->notifier().appName(), QString("Quorvel"));
        QCOMPARE(m_session->notifier().shortcutPolicy(), QString("requireCreate"));
        QVERIFY(m_session->notifier().shown().isEmpty());

        // The store is open on the private folder and writable.
        QVERIFY(m_session->store().writeString("isDark", "true"));
        QCOMPARE(QFileInfo(m_session->store().filePath()).absolutePath(),
                 QFileInfo(dir.path()).absoluteFilePath());

        // The timers' work is a no-op until the REST client and the session
        // exist: firing them changes nothing.
        QVERIFY(QMetaObject::invokeMethod(startUp.updateCheckTimer(), "timeout"));
        QVERIFY(QMetaObject::invokeMethod(startUp.supportStaffTimer(), "timeout"));
        QCOMPARE(m_session->statics().serverVersion().version, QString("0.0.0"));
        QCOMPARE(Statics::appVersion().version, QString("9.6.8"));
    }

    void timersRunTheirWork()
    {
        // run() is not called here: the timers exist as soon as StartUp is built, and their
        // timeouts reach its signals without it.
        StartUp startUp(m_session->settings(), m_session->store(), m_session->notifier());
        int updates = 0, countdowns = 0;
        connect(&startUp, &StartUp::updateCheckDue, this, [&] { ++updates; });
        connect(&startUp, &StartUp::supportStaffDue, this, [&] { ++countdowns; });
        // QTimer's timeout is a private signal that outside code cannot emit, so it is invoked by
        // name through the meta-object.
        QVERIFY(QMetaObject::invokeMethod(startUp.updateCheckTimer(), "timeout"));
        QVERIFY(QMetaObject::invokeMethod(startUp.supportStaffTimer(), "timeout"));
        QVERIFY(QMetaObject::invokeMethod(startUp.supportStaffTimer(), "timeout"));
        QCOMPARE(updates, 1);
        QCOMPARE(countdowns, 2);
    }

    void aFailedStepStopsTheRest()
    {
        ScopedDataDir dir;
        StartUp startUp(m_session->settings(), m_session->store(), m_session->notifier());
        // rootView is the eighth of the ten steps, so seven run before it with their built-in work
        // and the last two must be skipped.
        startUp.setStep(StartUp::RootView, [] { return false; });
        // The expected message has to be announced before run(); Qt Test fails the test if it does
        // not arrive.
        QTest::ignoreMessage(QtWarningMsg, "start-up: step rootView failed; stopping");
        QVERIFY(!startUp.run());
        QCOMPARE(startUp.status(StartUp::RootView), StartUp::Status::Failed);
        QCOMPARE(startUp.status(StartUp::SystemOverlay), StartUp::Status::Skipped);
        QCOMPARE(startUp.status(StartUp::SupportStaffTimer), StartUp::Status::Skipped);
        QVERIFY(!startUp.supportStaffTimer()->isActive());
        // The failed step is itself listed in ran(), but the skipped ones after it are not.
        QCOMPARE(startUp.ran().last(), StartUp::RootView);
    }

    void runsOnceAndRejectsUnknownSteps()
    {
        StartUp startUp(m_session->settings(), m_session->store(), m_session->notifier());
        int calls = 0;
        for (const QString &name : StartUp::stepNames())
            startUp.setStep(name, [&calls] {
                ++calls;
                return true;
            });
        QTest::ignoreMessage(QtWarningMsg, "start-up: no step named nosuch");
        QVERIFY(!startUp.setStep("nosuch", [] { return true; }));
        QVERIFY(startUp.run());
        QTest::ignoreMessage(QtWarningMsg, "start-up: already ran");
        QVERIFY(!startUp.run());
        // Ten calls means one per step: neither the rejected name nor the refused second run added
        // any.
        QCOMPARE(calls, 10);
    }

    void lifecycleTexts_data()
    {
        QTest::addColumn<Qt::ApplicationState>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("active") << Qt::ApplicationActive << "app in resumed";
        QTest::newRow("inactive") << Qt::ApplicationInactive << "app in inactive";
        QTest::newRow("suspended") << Qt::ApplicationSuspended << "app in paused";
        QTest::newRow("hidden prints nothing") << Qt::ApplicationHidden << "";
    }
    void lifecycleTexts()
    {
        QFETCH(Qt::ApplicationState, state);
        QFETCH(QString, text);
        QCOMPARE(lifecycle::stateText(state), text);
        // The detached text takes no application state, so this check is the same for each row of
        // the table.
        QCOMPARE(lifecycle::detachedText(), QString("app in detached"));
    }

private:
    std::unique_ptr<Session> m_session;
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_start_up.moc"
