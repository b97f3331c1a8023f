// Dimmers, fans, amplifiers, the switched light's dialog and its schedules:
// texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Sensor and key pages of the light and fan dialogs
    {"sensorStatus", "وضعیت سنسور", "Sensor status", "حالة المستشعر", L},
    {"sensorConnected", "متصل به سنسور", "Sensor connected", "متصل بالمستشعر", L},
    {"noSensor", "بدون سنسور", "No sensor", "لا يوجد مستشعر", L},
    {"selectSensor", "انتخاب سنسور", "Select sensor", "اختيار المستشعر", L},
    // The Persian level titles begin with a space, as the board's own app writes them.
    {"absenceBrightness", " شدت روشنایی در زمان عدم حضور", "light intensity at the time of absence",
     "شدة السطوع أثناء الغياب", L},
    {"presenceBrightness", " شدت روشنایی در زمان حضور", "light intensity at the time of presence",
     "شدة السطوع في وقت الحضور", L},
    {"lightWarning", "اخطار", "Warning", "تحذير", L},
    {"selectSensorFirst", "لطفا ابتدا سنسور را انتخاب کنید", "Please select a sensor first",
     "يُرجى تحديد المستشعر أولاً", L},
    {"activateSensorFirst", "لطفا ابتدا وضعیت سنسور را به حالت فعال تغییر دهید",
     "Please change the sensor state to active first", "يُرجى تغيير حالة المستشعر إلى نشط أولاً", L},
    {"noKey", "بدون کلید", "No key", "لا يوجد مفتاح", L},
    {"selectKey", "انتخاب کلید", "Select Key", "اختر المفتاح", L},
    {"programs", "برنامه ها", "Programs", "البرامج", L},
    {"scheduleContinue", "ادامه", "Continue", "يكمل", L},

    // Programs page and schedule view of the switched light (Persian everywhere)
    {"addProgram", "افزودن برنامه", "Add program", nullptr, P},
    // Followed by the program's position, counted from 1.
    {"programNumber", "برنامه ", "Program ", nullptr, P},
    {"deleteProgramQuestion", "آیا از حذف برنامه اطمینان دارید؟", "Delete this program?", nullptr, P},
    {"noProgramChosen", "هیچ برنامه ای انتخاب نشده", "No program chosen", nullptr, P},
    {"programRepeat", "تکرار", "Repeat", nullptr, P},
    {"programActive", "فعال", "Active", nullptr, P},
    {"programInactive", "غیر فعال", "Inactive", nullptr, P},

    // Schedule dialogs (Persian everywhere)
    {"scheduleCancel", "انصراف", "Cancel", nullptr, P},
    {"scheduleNext", "بعدی", "Next", nullptr, P},
    {"scheduleFirstState", "زمان بندی ", "Scheduling ", nullptr, P},
    {"scheduleSecondState", "حالت دوم ", "Second state ", nullptr, P},
    {"scheduleState", "وضعیت", "State", nullptr, P},
    {"scheduleOff", "خاموش", "Off", nullptr, P},
    {"scheduleOn", "روشن", "On", nullptr, P},
    {"scheduleSensorLong", "متصل به سنسور", "Sensor", nullptr, P},
    {"scheduleSensorShort", "سنسور", "Sensor", nullptr, P},
    {"scheduleKeyLong", "کلید تبدیل", "Key", nullptr, P},
    {"scheduleKeyShort", "کلید", "Key", nullptr, P},
    {"scheduleCut", "قطع", "Cut", nullptr, P},
    {"scheduleConnected", "متصل", "Connected", nullptr, P},
    {"scheduleFirstTime", "زمان اول ", "First time ", nullptr, P},
    {"scheduleSecondTime", "زمان دوم ", "Second time ", nullptr, P},
    {"scheduleHour", "ساعت", "Hour", nullptr, P},
    {"scheduleSpecialTimes", "زمان های خاص", "Special times", nullptr, P},
    {"scheduleDawnPrayer", "اذان صبح", "Dawn prayer", nullptr, P},
    {"scheduleSunrise", "طلوع آفتاب", "Sunrise", nullptr, P},
    {"scheduleNoonPrayer", "اذان ظهر", "Noon prayer", nullptr, P},
    {"scheduleSunset", "غروب آفتاب", "Sunset", nullptr, P},
    {"scheduleEveningPrayer", "اذان مغرب", "Evening prayer", nullptr, P},
    {"scheduleAt", "هنگام", "At", nullptr, P},
    {"scheduleBefore", "قبل از", "Before", nullptr, P},
    {"scheduleAfter", "بعداز", "After", nullptr, P},
    {"scheduleSummaryAfter", "بعد از", "After", nullptr, P}, // in the summary line, spelt apart
    {"scheduleMinutes", "دقیقه", "Minutes", nullptr, P},
    {"scheduleSaveOrContinue", "آیا همین مرحله را ذخیره می کنید یا ادامه می دهید؟",
     "Save this step or continue?", nullptr, P},
    {"scheduleSave", "ذخیره", "Save", nullptr, P},
};
} // namespace

AppLocalizationsChunk appLocalizationsDimmer() { return appLocalizationsChunk(kRows); }
