#include "constants/themes.h"

#include "classes/app_localizations.h"
#include "constants/locales.h"

namespace themes {

QString fontFamilyFor(const QString &locale)
{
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

const ToolkitTheme &lightTheme(const StorageManager &store)
{
    static const ToolkitTheme theme = themeGenerator(Brightness::light, store);
    return theme;
}

const ToolkitTheme &darkTheme(const StorageManager &store)
{
    static const ToolkitTheme theme = themeGenerator(Brightness::dark, store);
    return theme;
}

} // namespace themes
