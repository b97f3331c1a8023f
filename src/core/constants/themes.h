#pragma once
// The toolkit-level theme: a brightness and the font family of the language.
// The family names are logical; the application maps them to its bundled font.

#include <QString>

class StorageManager;

namespace themes {

enum class Brightness { dark, light };

struct ToolkitTheme
{
    Brightness brightness = Brightness::dark;
    QString fontFamily;

    bool operator==(const ToolkitTheme &) const = default;
};

// "IranYekanEnglish" for English ("en", "en_US", ...), "IranYekan" for every
// other language.
QString fontFamilyFor(const QString &locale);

// The theme for a brightness and a locale, or the language at start as
// `store` holds it (getDefaultLocale).
ToolkitTheme themeGenerator(Brightness brightness, const QString &locale);
ToolkitTheme themeGenerator(Brightness brightness, const StorageManager &store);

// The generator's results with the language `store` holds now.
ToolkitTheme lightTheme(const StorageManager &store);
ToolkitTheme darkTheme(const StorageManager &store);

} // namespace themes
