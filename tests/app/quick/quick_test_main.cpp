// One runner for every Qt Quick Test file of the views (tests/app/**/tst_*.qml):
// each file is its own ctest test, run as `quorvel_quick_tests -input FILE`.
// The views see the same module, fonts and style as the application, on a
// private, empty settings folder.

#include "classes/storage_manager.h"
#include "shell/app_setup.h"
#include "quick_test_hooks.h"
#include "support/steered_clock.h"
#include "support/test_dirs.h"
#include "services/session.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <memory>
#include "support/test_session.h"

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_toolkitPlugin)

class QuickTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        m_dir = std::make_unique<ScopedDataDir>();
        currentSession().store().init();
        appsetup::prepare();
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        appsetup::configureEngine(engine);
        QuickTestHooks::runAll(engine);
    }

private:
    // The run's own settings and store, on a clock a test may pin.
    TestSession m_session{std::make_unique<SteeredClock>()};
    std::unique_ptr<ScopedDataDir> m_dir;
};

QUICK_TEST_MAIN_WITH_SETUP(quorvel_quick_tests, QuickTestSetup)

#include "quick_test_main.moc"
