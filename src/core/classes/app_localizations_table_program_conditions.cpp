// Programs: the dialogs of each trigger and condition kind (time and its
// picker, hold time, key, input, item, thermostat, light level, multimeter,
// fire detector, presence, remote key, alarm panel). Rows as in
// app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Words the dialogs in which a program's triggers and conditions are chosen, from times and
// measured values to presence, remote keys and the alarm panel. Each row is a key, its Persian,
// English and optional Arabic texts, and a flag; the function at the end returns them as one
// chunk. Several rows are fragments meant to stand beside a value, so their spaces and
// placeholders are part of the text. Only L is named here because just two rows, both for the fire
// detector, use the opposite value and write it as true.
constexpr bool L = false; // follows the language

// condAnd has a space on each side, so 10 and 20 joined by it read "10 and 20"; trimming it would
// run the words together. condFireInRegion keeps its outer spaces for the same reason. The two
// condFire rows repeat the Persian text in the English column, so even the English text is
// Persian. condHoldFor takes the duration as %1, "5 minutes" giving "and will not change status
// within 5 minutes", while condHoldNone has no placeholder. condRangeError objects only to a
// second time below the first, so by its wording 08:00 to 08:00 is allowed.
const AppLocalizationsRow kRows[] = {
    // Shared
    {"condNothingToChoose", "موردی برای انتخاب در این ساختمان وجود ندارد", "There is nothing to choose in this building",
     "لا يوجد شيء للاختيار في هذا المبنى", L},
    {"condCompareLess", "کمتر از", "less than", nullptr, L},
    {"condCompareMore", "بیشتر از", "more than", nullptr, L},
    {"condCompareBetween", "بین", "between", nullptr, L},
    {"condAnd", " و ", " and ", " و ", L},
    {"condSelectItem", "انتخاب آیتم", "Select Item", nullptr, L},

    // Hold time; %1 is the duration.
    {"condHoldNone", "و در مدت تعیین شده تغییر وضعیت ندهد", "and does not change the status within the specified time",
     nullptr, L},
    {"condHoldFor", "و در مدت %1 تغییر وضعیت ندهد", "and will not change status within %1", nullptr, L},

    // Time and its picker
    {"condTimeTitle", "زمان", "Time", nullptr, L},
    {"condFrom", "از", "from", nullptr, L},
    {"condTo", "تا", "to", nullptr, L},
    {"condSelectTime", "انتخاب زمان", "Select Time", "حدد الوقت", L},
    {"condClock", "ساعت", "Clock", "الساعة", L},
    {"condSpecialTimes", "زمان های خاص", "Special Times", nullptr, L},
    {"condMinute", "دقیقه", "Minute", "دقيقة", L},
    {"condDirectionAt", "هنگام", "during", nullptr, L},
    {"condDirectionAfter", "بعد از", "After", "بعد", L},
    {"condDirectionBefore", "قبل از", "before", nullptr, L},
    {"condRangeError", "مقدار زمان دوم نباید از زمان اول کمتر باشد",
     "The second time value should not be less than the first time", nullptr, L},
    {"condWarning", "اخطار", "Warning", "تحذير", L},
    {"condNoLocation", "جهت استفاده از زمان های خاص ابتدا باید موقعیت مکانی دستگاه را از منوی تنظیمات ثبت نمایید",
     "In order to use specific times, you must first register the location of the device from the settings menu",
     nullptr, L},

    // Key, input, item
    {"condInputTitle", "وضعیت ورودی", "Input status", nullptr, L},

    // Thermostat
    {"condTempHumTitle", "دما و رطوبت", "Temp and Hum", "الحرارة والرطوبة", L},
    {"condTemperature", "دما", "temperature", nullptr, L},
    {"condHumidity", "رطوبت", "humidity", nullptr, L},
    {"condSelectThermostat", "انتخاب ترموستات", "select thermostat", nullptr, L},

    // Light level, multimeter, fire detector
    {"condBrightnessTitle", "تغییر شدت روشنایی", "Brightness change", nullptr, L},
    {"condSelectLuxMeter", "انتخاب لوکس متر", "Select LuxMeter", nullptr, L},
    {"condMultiMeterTitle", "مولتی متر", "Multi Meter", nullptr, L},
    {"condUnitAmpere", "آمپر", "amper", nullptr, L},
    {"condUnitVolt", "ولت", "volt", nullptr, L},
    {"condUnitWatt", "وات", "watt", nullptr, L},
    {"condFireTitle", "انتخاب سنسور اعلان حریق", "انتخاب سنسور اعلان حریق", nullptr, true},
    {"condFireInRegion", " در ناحیه ", " در ناحیه ", nullptr, true},

    // Presence
    {"condPresenceTitle", "حضور یا عدم حضور", "Presence or Absence", nullptr, L},
    {"condPresence", "حضور", "presence", nullptr, L},
    {"condAbsence", "عدم حضور", "absence", nullptr, L},
    {"condInTheseRegions", "در این ناحیه ها", "In these regions", nullptr, L},

    // Remote key
    {"condRemoteTitle", "ریموت", "Remote", "بعيد", L},
    {"condPressRemoteKey", "دکمه ریموت را فشار دهید", "press remote key", nullptr, L},
    {"condRemoteReceived", "کد ریموت دریافت شده است", "remote code received", nullptr, L},
    {"condRemoveCode", "حذف کد", "Remove code", nullptr, L},
    {"condOk", "تایید", "Ok", "نعم", L},

    // Alarm panel
    {"condSecurityTitle", "وضعیت امنیتی", "Security status", nullptr, L},
    {"condSelectSecurity", "دزدگیر مورد نظر را انتخاب کنید", "Select the security", "اختر المنبه المطلوب", L},
    {"condSecurityOn", "اگر امنیتی فعال شد", "If security is activated", nullptr, L},
    {"condSecurityOff", "اگر امنیتی غیر فعال شد", "If security is deactivated", nullptr, L},
    {"condSecurityAlarm", "اگر آژیر امنیتی فعال شد", "If the security horn is activated", nullptr, L},
    {"condSecurityPassword", "رمز امنیتی را وارد کنید", "Enter Security Password", "أدخل كلمة المرور الأمنية", L},
};
} // namespace

// Some texts, such as condSelectSecurity and condSecurityPassword, also stand in the program
// actions table under keys of their own, so a new wording must be made in both tables to keep the
// dialogs alike.
AppLocalizationsChunk appLocalizationsProgramConditions() { return appLocalizationsChunk(kRows); }
