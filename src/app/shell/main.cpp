// The process entry: brings the client up in its fixed order (StartUp), then
// lives in the one event loop.
//
// Options:
//   --config FILE      lay a settings profile (addresses, ports, folders) over the defaults
//   --data-dir DIR     keep the settings store and caches in DIR
//   --screenshot FILE  save the window as PNG once the first page has settled
//   --quit-after MS    end the process MS milliseconds after start (demo, headless runs)
//   --guest LINK       start as the guest of this link id (the route parameter "guest" of "/")
//   --touch-panel      run as a wall touch panel from now on (kept in the settings store): the
//                      registration page until a board registers it, then its building

#include "classes/lifecycle_manager/io_life_cycle.h"
#include "classes/lifecycle_manager/start_up.h"
#include "classes/navigator.h"
#include "constants/routes.h"
#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "classes/desktop.h"
#include "constants/app_config.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "shell/qml_error_policy.h"
#include "toolkit/render_settle.h"
#include "shell/app_setup.h"
#include "shell/desktop_notifier.h"
#include "shell/window_notifier.h"
#include "shell/screen_saver_wake_lock.h"
#include "settings/guest_requests.h"
#include "shell/page_warm_up.h"
#include "shell/router.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"
#include "models/items/touch_panel/touch_panel.h"
#include "services/touch_panel_manager.h"
#include "widgets/dialog_requests.h"
#include "services/transport_wiring.h"
#include "services/session.h"
#include "views/splash_sign_in.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDebug>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_toolkitPlugin)

namespace {
// The one session the program shows, made at the start of main.
Session *s_shown = nullptr;
} // namespace

Session &viewSession() { return *s_shown; }

namespace {

// Saves the window once the first frame is on screen and nothing is loading
// or animating any more, checking after every frame and at a short interval
// (a settled scene draws no further frames).
void screenshotWhenSettled(QQuickWindow *window, const QString &file)
{
    auto *poll = new QTimer(window);
    poll->setInterval(50);
    auto tryGrab = [window, file, poll] {
        if (!poll->isActive() || !rendersettle::isSettled(window))
            return;
        poll->stop();
        const QImage image = window->grabWindow();
        if (image.isNull() || !image.save(file, "PNG"))
            qWarning().noquote() << "screenshot: cannot write" << file;
        else
            std::printf("screenshot: %s (%dx%d)\n", qPrintable(file), image.width(), image.height());
        std::fflush(stdout);
    };
    QObject::connect(poll, &QTimer::timeout, window, tryGrab);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [poll, tryGrab] {
        if (!poll->property("armed").toBool()) {
            poll->setProperty("armed", true);
            poll->start();
        }
        tryGrab();
    }, Qt::QueuedConnection);
}

// Links go to the person's browser, folders to the file browser.
class SystemDesktop final : public Desktop
{
public:
    bool openUrl(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    bool openFolder(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Quorvel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUORVEL_VERSION));
    // Everything of the account lives in here and ends with it, before the
    // application object goes.
    Session session;
    s_shown = &session;

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Quorvel building-automation client"));
    cli.addHelpOption();
    cli.addVersionOption();
    const QCommandLineOption configOpt(QStringLiteral("config"),
                                       QStringLiteral("Settings profile (JSON) laid over the defaults."),
                                       QStringLiteral("file"));
    const QCommandLineOption dataDirOpt(QStringLiteral("data-dir"),
                                        QStringLiteral("Folder of the settings store and caches."),
                                        QStringLiteral("dir"));
    const QCommandLineOption screenshotOpt(QStringLiteral("screenshot"),
                                           QStringLiteral("Save the window as PNG once it has settled."),
                                           QStringLiteral("file"));
    const QCommandLineOption quitAfterOpt(QStringLiteral("quit-after"),
                                          QStringLiteral("Quit after this many milliseconds."),
                                          QStringLiteral("ms"));
    const QCommandLineOption guestOpt(QStringLiteral("guest"),
                                      QStringLiteral("Sign in as the guest of this link id."),
                                      QStringLiteral("link"));
    const QCommandLineOption touchPanelOpt(QStringLiteral("touch-panel"),
                                           QStringLiteral("Run as a wall touch panel from now on."));
    cli.addOptions({configOpt, dataDirOpt, screenshotOpt, quitAfterOpt, guestOpt, touchPanelOpt});
    cli.process(app);

    if (cli.isSet(configOpt) && !session.settings().loadProfile(cli.value(configOpt)))
        return 2;
    if (cli.isSet(dataDirOpt))
        session.settings().dataDir = cli.value(dataDirOpt);
    int quitAfter = -1;
    if (cli.isSet(quitAfterOpt)) {
        bool ok = false;
        quitAfter = cli.value(quitAfterOpt).toInt(&ok);
        if (!ok || quitAfter < 0) {
            std::fprintf(stderr, "--quit-after needs a number of milliseconds\n");
            return 2;
        }
    }

    // The splash page reads the guest link from its route's parameters.
    if (cli.isSet(guestOpt))
        session.navigator().replaceAll(QStringLiteral("/"),
                                      {{QStringLiteral("guest"), cli.value(guestOpt)}});

    std::unique_ptr<QmlErrorPolicy> errors;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Notifications go to the desktop's notification service, else into the window.
    session.setNotifier(std::make_unique<DesktopNotifier>(session, QDBusConnection::sessionBus(),
                                                          std::make_unique<WindowNotifier>(session.snackbar())));
    session.setDesktop(std::make_unique<SystemDesktop>());
    session.setWakeLock(std::make_unique<ScreenSaverWakeLock>());
    StartUp startUp(session.settings(), session.store(), session.notifier());
    QObject::connect(&startUp, &StartUp::updateCheckDue, &session, [&session] { session.statics().checkForUpdate(session.reachability()); });
    QObject::connect(&startUp, &StartUp::supportStaffDue, &session, &Session::countDownSupportStaff);
    const auto failed = [&errors] { return errors && errors->failed(); };

    // 1. The handler of UI errors (see QmlErrorPolicy for what ends the process).
    startUp.setStep(StartUp::UiErrorHandler, [&] {
        errors = std::make_unique<QmlErrorPolicy>();
        return true;
    });
    // 2. The UI binding: fonts, style and the engine, handing its errors to the handler.
    startUp.setStep(StartUp::UiBinding, [&] {
        appsetup::prepare();
        engine = std::make_unique<QQmlApplicationEngine>();
        appsetup::configureEngine(engine.get());
        errors->attach(engine.get(), true);
        QmlErrorPolicy *policy = errors.get();
        QObject::connect(engine.get(), &QQmlApplicationEngine::objectCreationFailed, policy,
                         [policy](const QUrl &url) {
                             QQmlError e;
                             e.setUrl(url);
                             e.setDescription(QStringLiteral("the root view could not be created"));
                             policy->reportCreationFailure({e});
                         });
        return true;
    });
    // 7. The touch-panel manager (announcements, the master's answers, registration).
    startUp.setStep(StartUp::TouchPanelManager, [&cli, &touchPanelOpt, &session] {
        // The session reads the stored mode when it restores (after the root view).
        if (cli.isSet(touchPanelOpt) && !session.store().writeString(QStringLiteral("isTP"), QStringLiteral("true")))
            return false;
        QObject::connect(&session.touchPanels().install(), &TouchPanelManager::dialogWanted, &session,
                         [&session](const TouchPanel &panel) { DialogRequests::of(session).openItemDialog(panel); });
        return true;
    });
    // 8. The root view.
    startUp.setStep(StartUp::RootView, [&] {
        // Signed out, the first page is the sign-in page: made straight away
        // rather than after a splash page that would give way to it at once.
        SplashSignIn::signInBeforeSplash(session);
        engine->load(QUrl(QStringLiteral("qrc:/Quorvel/views/Main.qml")));
        if (engine->rootObjects().isEmpty() || failed())
            return false;
        auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().first());
        if (!window) {
            qCritical() << "UI error: the root view is not a window";
            return false;
        }
        if (cli.isSet(screenshotOpt))
            screenshotWhenSettled(window, cli.value(screenshotOpt));
        return true;
    });

    // The lifecycle lines; hidden prints nothing.
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &app,
                     [](Qt::ApplicationState state) {
                         const QString text = lifecycle::stateText(state);
                         if (!text.isEmpty())
                             std::printf("%s\n", qPrintable(text));
                         std::fflush(stdout);
                     });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [] {
        std::printf("%s\n", qPrintable(lifecycle::detachedText()));
        std::fflush(stdout);
    });

    services::wireTransports(session);
    // An administrator is asked about a guest at the door.
    if (auto *mqtt = qobject_cast<MQTTServer *>(session.links().mqttServer()))
        GuestRequests::install(*mqtt, ViewParts::of(session));

    if (!startUp.run() || failed())
        return 1;
    // The building page's types (the page and the kinds' tiles) compile while
    // the dashboard is up, so that opening a building does not stop for them.
    std::unique_ptr<PageWarmUp> warmUp;
    if (auto *window = qobject_cast<QQuickWindow *>(engine->rootObjects().value(0)))
        warmUp = PageWarmUp::onDashboard(*engine, *window, session.navigator(),
                                         QUrl(ViewParts::of(session).router().pageUrl(routes::building)));
    if (quitAfter >= 0)
        QTimer::singleShot(quitAfter, &app, [] { QCoreApplication::exit(0); });
    return app.exec();
}
