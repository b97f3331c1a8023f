#pragma once
// The toolkit-level theme: a brightness and the font family of the language.
// The family names are logical; the application maps them to its bundled font.

#include <QString>

#include <optional>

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

// The theme for a brightness and a locale (default: the language at start).
ToolkitTheme themeGenerator(Brightness brightness,
                            const std::optional<QString> &locale = std::nullopt);

// The generator's results with the language at start, made once at first use.
const ToolkitTheme &lightTheme();
const ToolkitTheme &darkTheme();

} // namespace themes
