/*
 * Carries the start pages' actions to the session: sign-in, opening a link in the browser and
 * switching the language. It keeps nothing but the session reference, and the link addresses are
 * read from the settings at each call.
 */
#include "shell/shell_pages.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include "views/splash_sign_in.h"
#include "classes/desktop.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "settings/application_settings_controller.h"
#include "services/session.h"

#include <QUrl>

// The engine owns the returned object, so nothing here deletes it.
ShellPages *ShellPages::create(QQmlEngine *, QJSEngine *) { return new ShellPages(viewSession()); }

void ShellPages::signIn(const QVariantMap &routeArguments) { SplashSignIn::authenticate(m_session, routeArguments); }

bool ShellPages::openDownloadPage()
{
    return UrlOpener::open(m_session.desktop(), QUrl(m_session.settings().downloadPage));
}

bool ShellPages::openWebApplication()
{
    return UrlOpener::open(m_session.desktop(), QUrl(m_session.settings().webApplication));
}

bool ShellPages::chooseLanguage(const QString &code)
{
    return ApplicationSettingsController::switchLanguage(ViewParts::of(m_session).loc(), code);
}
