#pragma once
// The rows of the text table; read only by AppLocalizations.

#include <cstddef>

struct AppLocalizationsRow
{
    const char *key; // lowerCamelCase, after the text's meaning
    const char *fa;  // always present
    // Always present. On a row shown in Persian in every language it is only
    // the meaning, for translators, and is never shown.
    const char *en;
    const char *ar;  // nullptr: Arabic answers in English (or Persian, below)
    // The client shows this text in Persian whatever the language.
    bool persianEverywhere;
};

extern const AppLocalizationsRow kAppLocalizationsRows[];
extern const std::size_t kAppLocalizationsRowCount;
