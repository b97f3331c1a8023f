#include "qml/application_settings_controller.h"

#include "qml/loc.h"
#include "widgets/application_settings_rules.h"

bool ApplicationSettingsController::showLogout() const { return ApplicationSettingsRules::showLogout(); }

bool ApplicationSettingsController::toggleShowLogout()
{
    const bool value = ApplicationSettingsRules::toggleShowLogout();
    emit changed();
    return value;
}

bool ApplicationSettingsController::chooseLanguage(const QString &code)
{
    const bool chosen = switchLanguage(code);
    emit changed();
    return chosen;
}

bool ApplicationSettingsController::switchLanguage(const QString &code)
{
    return ApplicationSettingsRules::chooseLanguage(
        code, [](const QString &language) { return Loc::instance()->setLanguage(language); });
}
