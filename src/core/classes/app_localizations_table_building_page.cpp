// The building page and its region tiles: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

// While the area has no rows, the function answers an empty chunk; give it
// rows like this:
//   namespace { constexpr bool P = true, L = false;
//   const AppLocalizationsRow kRows[] = { {"key", "fa", "en", nullptr, L}, }; }
//   AppLocalizationsChunk appLocalizationsBuildingPage() { return appLocalizationsChunk(kRows); }
AppLocalizationsChunk appLocalizationsBuildingPage()
{
    return {nullptr, 0};
}
