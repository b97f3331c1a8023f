#pragma once
// The text table in Persian (default and fallback), English and Arabic.

#include <QString>

enum class Language { fa, en, ar };

class AppLocalizations
{
public:
    // The language of the whole client right now.
    static Language current() { return s_current; }
    static void setCurrent(Language language) { s_current = language; }
    static QString code(Language language);
    // nullopt-like: false when the code is not "fa", "en" or "ar".
    static bool fromCode(const QString &code, Language *out);

    // The text of a key in the current (or given) language. A key without
    // an Arabic text answers in English (or Persian where the table says so);
    // an unknown key answers the key itself so a missing text shows, not crashes.
    static QString text(const char *key);
    static QString text(const char *key, Language language);

private:
    static inline Language s_current = Language::fa;
};
