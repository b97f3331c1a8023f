#include "widgets/application_settings_rules.h"

#include "classes/app_localizations.h"
#include "classes/storage_manager.h"
#include "constants/locales.h"

#include <QDebug>

#include <optional>

namespace {
const QString kShowLogout = QStringLiteral("showLogout");
const QString kLocale = QStringLiteral("locale");

std::optional<themes::ToolkitTheme> &installed()
{
    static std::optional<themes::ToolkitTheme> theme;
    return theme;
}
} // namespace

namespace ApplicationSettingsRules {

bool showLogout() { return StorageManager::instance().readString(kShowLogout) != QLatin1String("false"); }

bool toggleShowLogout()
{
    const bool next = !showLogout();
    if (!StorageManager::instance().writeString(kShowLogout, next ? QStringLiteral("true") : QStringLiteral("false")))
        return !next;
    return next;
}

bool chooseLanguage(const QString &code, const std::function<bool(const QString &code)> &switchLanguage)
{
    const QString language = constants::languageCode(code);
    Language known = Language::fa;
    if (!AppLocalizations::fromCode(language, &known)) {
        qWarning().noquote() << "settings: no texts for language" << code;
        return false;
    }
    StorageManager::instance().writeString(kLocale, language);
    if (switchLanguage)
        switchLanguage(language);
    installed() = themes::themeGenerator(themes::Brightness::light, language);
    return true;
}

themes::ToolkitTheme installedLightTheme() { return installed().value_or(themes::lightTheme()); }

} // namespace ApplicationSettingsRules
