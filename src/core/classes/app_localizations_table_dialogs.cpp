// Dialog and tile frames, simple dialogs and pickers: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

// While the area has no rows, the function answers an empty chunk; give it
// rows like this:
//   namespace { constexpr bool P = true, L = false;
//   const AppLocalizationsRow kRows[] = { {"key", "fa", "en", nullptr, L}, }; }
//   AppLocalizationsChunk appLocalizationsDialogs() { return appLocalizationsChunk(kRows); }
AppLocalizationsChunk appLocalizationsDialogs()
{
    return {nullptr, 0};
}
