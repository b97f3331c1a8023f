/*
 * Holds the picker's languages and reduces a locale name to a current language code.
 */
#include "constants/locales.h"

namespace constants {

const QList<LocaleOption> &supportedLocales()
{
    static const QList<LocaleOption> list = {
        {QStringLiteral("English"), QStringLiteral("en")},
        {QStringLiteral("فارسی"), QStringLiteral("fa")},
    };
    return list;
}

QString languageCode(const QString &locale)
{
    // Cuts at "_" first, then at "-": "zh-Hant_TW" gives "zh-Hant", then "zh". The table match is
    // case-sensitive, and a code not in it is returned as cut.
    QString code = locale.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    static const struct { const char *from; const char *to; } deprecated[] = {
        {"in", "id"}, {"iw", "he"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"},
    };
    for (const auto &d : deprecated) {
        if (code == QLatin1String(d.from))
            return QString::fromLatin1(d.to);
    }
    return code;
}

} // namespace constants
