#pragma once
// The text table in Persian (default and fallback), English and Arabic.

#include <QString>
#include <QStringList>

enum class Language { fa, en, ar };

class AppLocalizations
{
public:
    // "fa", "en" or "ar".
    static QString code(Language language);
    // nullopt-like: false when the code is not "fa", "en" or "ar" (exactly);
    // *out is left unchanged then.
    static bool fromCode(const QString &code, Language *out);

    // The text of a key in a language (a session's: see AccountServices::text). A key without
    // an Arabic text answers in English (or Persian where the table says so);
    // an unknown key answers the key itself so a missing text shows, not crashes,
    // and is reported on the console once per key.
    // Texts with a blank to fill hold "%1" (use QString::arg).
    static QString text(const char *key, Language language);

    // Whether the table has the key; every key of the table, in table order.
    static bool contains(const char *key);
    static QStringList keys();
};

class StorageManager;

// The language at start: the key "locale" of `store` when it names a language
// of the text table ("fa", "en", "ar"); Persian when the key is absent or
// names another language (a store that cannot be read reports that itself
// and reads as empty).
Language getDefaultLocale(const StorageManager &store);
