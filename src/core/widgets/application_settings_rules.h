#pragma once
// The application settings dialog without its view: the language choice and
// the advanced form's show-logout switch. Nothing is kept here; every value
// is read from the settings store given when asked.
//
//   ApplicationSettingsRules::showLogout(store)          // "showLogout", absent: true
//   ApplicationSettingsRules::toggleShowLogout(store)    // writes the opposite, "true"/"false"
//   ApplicationSettingsRules::chooseLanguage(store, "en", [](const QString &c) { return views.switchTo(c); })

#include "constants/themes.h"

#include <QString>

#include <functional>

class StorageManager;

namespace ApplicationSettingsRules {

// The stored "showLogout" read as a boolean: "false" is false, "true", a
// missing key or any other text is true.
bool showLogout(const StorageManager &store);
// Writes "false" when the current value is true, "true" when it is false, and
// returns the value now stored (the old one when the write failed).
bool toggleShowLogout(StorageManager &store);

// Picking a language, in this order: "locale" is written with the code, the
// running views switch to the language (`switchLanguage`), and the light
// toolkit theme is generated again for it. False, and nothing written, for a
// code the text table has no language for.
bool chooseLanguage(StorageManager &store, const QString &code,
                    const std::function<bool(const QString &code)> &switchLanguage);

// The light theme of the language chosen last (it is read from the store,
// where the choice was written). The client runs dark, so nothing shows it yet.
themes::ToolkitTheme installedLightTheme(const StorageManager &store);

} // namespace ApplicationSettingsRules
