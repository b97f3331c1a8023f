/*
 * Lets the settings view read and change logout visibility and language, passing the session's
 * store to ApplicationSettingsRules and emitting changed() after each change.
 */
#include "qml/application_settings_controller.h"

#include "qml/loc.h"
#include "qml/view_session.h"
#include "services/session.h"
#include "widgets/application_settings_rules.h"

bool ApplicationSettingsController::showLogout() const
{
    return ApplicationSettingsRules::showLogout(viewSession().store());
}

bool ApplicationSettingsController::toggleShowLogout()
{
    const bool value = ApplicationSettingsRules::toggleShowLogout(viewSession().store());
    emit changed();
    return value;
}

bool ApplicationSettingsController::chooseLanguage(const QString &code)
{
    const bool chosen = switchLanguage(code);
    // Emitted even when chosen is false, so bindings read the language again however the choice
    // ended.
    emit changed();
    return chosen;
}

bool ApplicationSettingsController::switchLanguage(const QString &code)
{
    return ApplicationSettingsRules::chooseLanguage(
        viewSession().store(), code, [](const QString &language) { return Loc::instance()->setLanguage(language); });
}
