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

ToolkitTheme themeGenerator(Brightness brightness, const std::optional<QString> &locale)
{
    const QString code = locale ? *locale : AppLocalizations::code(getDefaultLocale());
    return ToolkitTheme{brightness, fontFamilyFor(code)};
}

const ToolkitTheme &lightTheme()
{
    static const ToolkitTheme theme = themeGenerator(Brightness::light);
    return theme;
}

const ToolkitTheme &darkTheme()
{
    static const ToolkitTheme theme = themeGenerator(Brightness::dark);
    return theme;
}

} // namespace themes
