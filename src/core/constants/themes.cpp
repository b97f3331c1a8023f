/*
 * Builds toolkit themes from a brightness and a language; the overloads taking a store look up its
 * language on each call and keep nothing, so a theme made earlier does not follow a later language
 * change.
 */
#include "constants/themes.h"

#include "classes/app_localizations.h"
#include "constants/locales.h"

namespace themes {

QString fontFamilyFor(const QString &locale)
{
    // Compares the bare language code, so "en-GB" counts as English too.
    return constants::languageCode(locale) == QLatin1String("en")
               ? QStringLiteral("IranYekanEnglish")
               : QStringLiteral("IranYekan");
}

ToolkitTheme themeGenerator(Brightness brightness, const QString &locale)
{
    return ToolkitTheme{brightness, fontFamilyFor(locale)};
}

ToolkitTheme themeGenerator(Brightness brightness, const StorageManager &store)
{
    return themeGenerator(brightness, AppLocalizations::code(getDefaultLocale(store)));
}

ToolkitTheme lightTheme(const StorageManager &store) { return themeGenerator(Brightness::light, store); }

ToolkitTheme darkTheme(const StorageManager &store) { return themeGenerator(Brightness::dark, store); }

} // namespace themes
