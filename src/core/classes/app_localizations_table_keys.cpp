// Board keys and keyboard navigation: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
const AppLocalizationsRow kRows[] = {
    // A board of the building whose key cannot be built takes no command.
    {"boardKeyUnusable", "کلید رمز برد نامعتبر است", "Board key unusable", "مفتاح اللوحة غير صالح", false},
};
} // namespace

AppLocalizationsChunk appLocalizationsKeys() { return appLocalizationsChunk(kRows); }
