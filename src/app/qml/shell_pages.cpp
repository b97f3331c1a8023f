/*
 * Gives QML one process-wide object for signing in, opening two web pages and switching the
 * language, each handed on to the class that does the work. Both page addresses are read from the
 * current session at the call, so a changed setting counts from the next one.
 */
#include "qml/shell_pages.h"

#include "views/splash_sign_in.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "qml/application_settings_controller.h"
#include "services/session.h"

#include <QQmlEngine>
#include <QUrl>

ShellPages *ShellPages::instance()
{
    static ShellPages *s = new ShellPages(); // lives until the process ends
    return s;
}

ShellPages *ShellPages::create(QQmlEngine *, QJSEngine *)
{
    ShellPages *s = instance();
    QQmlEngine::setObjectOwnership(s, QQmlEngine::CppOwnership);
    return s;
}

void ShellPages::signIn(const QVariantMap &routeArguments) { SplashSignIn::authenticate(routeArguments); }

bool ShellPages::openDownloadPage()
{
    return UrlOpener::open(QUrl(Session::current().settings().downloadPage));
}

bool ShellPages::openWebApplication()
{
    return UrlOpener::open(QUrl(Session::current().settings().webApplication));
}

bool ShellPages::chooseLanguage(const QString &code) { return ApplicationSettingsController::switchLanguage(code); }
