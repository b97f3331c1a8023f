/*
 * Passes the settings dialog's reads and writes to ApplicationSettingsRules, on the store of the
 * session the views show, and emits changed() after a toggle or a language choice so that bindings
 * read again.
 */
#include "settings/application_settings_controller.h"

#include "toolkit/loc.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"
#include "services/session.h"
#include "widgets/application_settings_rules.h"

ApplicationSettingsController::ApplicationSettingsController(QObject *parent)
    : QObject(parent), m_loc(ViewParts::of(viewSession()).loc())
{
}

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
    const bool chosen = switchLanguage(m_loc, code);
    emit changed();
    return chosen;
}

bool ApplicationSettingsController::switchLanguage(Loc &loc, const QString &code)
{
    // The switch goes in as a callback, so the rules can run it in their own order with the store
    // write and see its result.
    return ApplicationSettingsRules::chooseLanguage(
        viewSession().store(), code, [&loc](const QString &language) { return loc.setLanguage(language); });
}
