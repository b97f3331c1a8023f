// Colour lights and tunable-white lights: texts. Rows as in
// app_localizations_table.cpp. Their sensor and key pages use the light
// rows of the dimmer area.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    {"lightStatus", "وضعیت", "Status", "الحالة", L},
    {"lightOn", "روشن", "on", "على", L},
    {"lightOff", "خاموش", "off", "ايقاف", L},
    {"multipleColors", "چند رنگ", "multiple colors", "ألوان متعددة", L},
    {"singleColor", "تک رنگ", "single color", "لون واحد", L},
    // Followed directly by the count.
    {"numberOfColors", "تعداد رنگ", "number of colors", "عدد الألوان", L},
    {"selectDanceColorCount", "تعداد رنگ رقص نور را انتخاب کنید", "Select the number of dance light colors",
     "اختر عدد ألوان الرقص الخفيفة", L},
    {"setColorCountFirst", "لطفا ابتدا تعداد رنگ را تعیین کنید", "Please set the color count first",
     "يُرجى ضبط عدد الألوان أولاً", L},
    {"colourPickerMode", "تغییر نوع انتخاب رنگ", "Switch the colour picker", "تبديل منتقي اللون", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsColour() { return appLocalizationsChunk(kRows); }
