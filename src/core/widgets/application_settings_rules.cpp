/*
 * Reads and writes two keys of the settings store it is given, and keeps no state of its own. A
 * language choice is checked first, then stored, then passed to the callback.
 */
#include "widgets/application_settings_rules.h"

#include "classes/app_localizations.h"
#include "classes/storage_manager.h"
#include "constants/locales.h"

#include <QDebug>

#include <optional>

namespace {
const QString kShowLogout = QStringLiteral("showLogout");
const QString kLocale = QStringLiteral("locale");

} // namespace

namespace ApplicationSettingsRules {

bool showLogout(const StorageManager &store) { return store.readString(kShowLogout) != QLatin1String("false"); }

bool toggleShowLogout(StorageManager &store)
{
    const bool next = !showLogout(store);
    // An absent key reads as true, so the first toggle writes "false". If the write fails, the
    // value from before is returned and a switch bound to it stays put.
    if (!store.writeString(kShowLogout, next ? QStringLiteral("true") : QStringLiteral("false")))
        return !next;
    return next;
}

bool chooseLanguage(StorageManager &store, const QString &code,
                    const std::function<bool(const QString &code)> &switchLanguage)
{
    const QString language = constants::languageCode(code);
    Language known = Language::fa;
    if (!AppLocalizations::fromCode(language, &known)) {
        qWarning().noquote() << "settings: no texts for language" << code;
        return false;
    }
    // Written before the callback runs, so code that reads the locale during the switch finds the
    // new one.
    store.writeString(kLocale, language);
    if (switchLanguage)
        switchLanguage(language);
    return true;
}

themes::ToolkitTheme installedLightTheme(const StorageManager &store)
{
    return themes::lightTheme(store);
}

} // namespace ApplicationSettingsRules
