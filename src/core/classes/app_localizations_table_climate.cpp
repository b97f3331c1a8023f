// Thermostats and their history chart, thermostatic controllers, evaporative
// coolers and touch-key panels: texts. Rows as in app_localizations_table.cpp.
// A text these kinds have in English and Persian only shows in English in the
// Arabic interface (nullptr below).

#include "classes/app_localizations_table.h"

namespace {
// L does not promise a text in each language. Many rows below combine it with nullptr for Arabic:
// "thControlAuto" shows "کنترل خودکار" in Persian and "Auto Control" in both English and Arabic.
// In the sibling tables nullptr stands beside P instead, where Persian is shown everywhere, so the
// flag and the Arabic column must be read together.
constexpr bool L = false; // follows the language

// The thermostat rows all have Arabic, the controller and cooler rows have none, and among the
// touch-key rows only "touchKeyUnknown" has it. An Arabic panel therefore mixes one Arabic caption
// with English ones. To translate a row, replace its nullptr and leave L alone. "thermostatDegree"
// starts without a space, so the gap in "-2 degrees" has to come from the code that joins number
// and unit.
const AppLocalizationsRow kRows[] = {
    // Thermostat dialog and chart
    {"thermostatTempCalibration", "کالیبر دما", "Temperature calibration", "معايرة الحرارة", L},
    {"thermostatHumCalibration", "کالیبر رطوبت", "Humidity calibration", "معايرة الرطوبة", L},
    // Follows an offset: "-2 degrees".
    {"thermostatDegree", "درجه", "degrees", "درجة", L},
    {"thermostatPercent", "درصد", "percent", "بالمئة", L},
    {"thermostatChooseRegion", "ناحیه مورد نظر را انتخاب کنید", "Select the region", "اختر المنطقة", L},
    {"thermostatSettings", "تنظیمات", "Settings", "الإعدادات", L},
    {"thermostatInvalid", "خوانش سنسور معتبر نیست", "The sensor reading is not valid", "قراءة المستشعر غير صالحة",
     L},
    {"thermostatOtherThermostat", "ترموستات دیگر", "Another thermostat", "منظم حرارة آخر", L},
    {"thermostatChartTemperature", "دما", "Temperature", "الحرارة", L},
    {"thermostatChartHumidity", "رطوبت", "Humidity", "الرطوبة", L},
    {"thermostatChartNoData", "داده‌ای ثبت نشده است", "No data", "لا توجد بيانات", L},
    {"thermostatChartShowAll", "نمایش همه بازه", "Show the whole history", "عرض السجل كاملاً", L},

    // Thermostatic controller
    {"thControlAuto", "کنترل خودکار", "Auto Control", nullptr, L},
    {"thControlActive", "فعال", "active", nullptr, L},
    {"thControlInactive", "غیر فعال", "Deactive", nullptr, L},
    {"thControlLimit", "حد تغییر", "Limit of change", nullptr, L},
    {"thControlOutput", "وضعیت خروجی", "Output status", nullptr, L},
    {"thControlOn", "روشن", "on", nullptr, L},
    {"thControlOff", "خاموش", "off", nullptr, L},
    {"thControlMinimum", "حداقل", "minimum", nullptr, L},
    {"thControlMaximum", "حداکثر", "maximum", nullptr, L},
    {"thControlDesiredHumidity", "رطوبت مطلوب", "desired humidity", nullptr, L},
    {"thControlDesiredTemperature", "دمای مطلوب", "desired temperature", nullptr, L},

    // Evaporative cooler
    {"wacAutoOn", "روشن شدن خودکار", "Auto on", nullptr, L},
    {"wacPumpOn", "پمپ روشن", "Pump On", nullptr, L},
    {"wacPumpOff", "پمپ خاموش", "Pump Off", nullptr, L},
    {"wacHighSpeed", "سرعت زیاد", "High speed", nullptr, L},
    {"wacSlowSpeed", "سرعت کم", "Slow speed", nullptr, L},

    // Touch-key panel: key captions
    {"touchKeyNoAction", "بدون عملکرد", "No action", nullptr, L},
    {"touchKeyUnknown", "نامشخص", "Unknown", "مجهول", L},
    {"touchKeyScenario", "سناریو", "scenario", nullptr, L},
    {"touchKeyIncrease", "افزایش", "Increase", nullptr, L},
    {"touchKeyDecrease", "کاهش", "Decrease", nullptr, L},
    {"touchKeyRed", "قرمز", "red", nullptr, L},
    {"touchKeyGreen", "سبز", "green", nullptr, L},
    {"touchKeyBlue", "آبی", "blue", nullptr, L},
    {"touchKeyPump", "پمپ", "Pump", nullptr, L},
    {"touchKeySpeed", "سرعت", "Speed", nullptr, L},
    {"touchKeyClose", "بستن", "close", nullptr, L},
    {"touchKeyStop", "توقف", "stop", nullptr, L},
    {"touchKeyOpen", "باز کردن", "open", nullptr, L},
    // Touch-key panel dialog
    {"touchKeySelectScenario", "سناریو مورد نظر را انتخاب کنید", "select the scenario", nullptr, L},
    {"touchKeyStatusPage", "وضعیت کلید", "Key status", nullptr, L},
    {"touchKeyLogoColor", "رنگ لوگو", "Logo color", nullptr, L},
    {"touchKeyOnColor", "رنگ حالت روشن", "on color", nullptr, L},
    {"touchKeyOffColor", "رنگ حالت خاموش", "off color", nullptr, L},
    {"touchKeyNightBrightness", "روشنایی کلید در هنگام شب", "Key night brightness", nullptr, L},
    {"touchKeyLogoNightBrightness", "روشنایی لوگو در هنگام شب", "Logo night brightness", nullptr, L},
    {"touchKeyBrightnessTitle", "شدت نور کلید", "key brightness", nullptr, L},
    {"touchKeyLogoBrightnessTitle", "شدت نور لوگو", "Logo brightness", nullptr, L},
    {"touchKeySaveAll", "ذخیره برای همه کلیدها", "Save for all keys", nullptr, L},
    {"touchKeySaveRegion", "ذخیره برای همه کلیدها در همین ناحیه", "Save for all keys in this region", nullptr, L},
};
} // namespace

// Hands over the rows of all four kinds of device as one chunk; the section comments in the table
// have no effect at run time. Keys therefore share one space, and the prefixes keep similar
// entries apart: "thControlOn" and "touchKeyOnColor" are unrelated rows, and "touchKeyUnknown"
// repeats the texts of "settingsUnknown" under its own key. Give a new row the prefix of its kind.
AppLocalizationsChunk appLocalizationsClimate() { return appLocalizationsChunk(kRows); }
