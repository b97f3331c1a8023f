// A program's repetition rule: the repeat dialog with its two tabs, and the
// Persian calendar's date picker. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // The dialog and its tabs
    {"repeatDialogTitle", "نوع تکرار", "Repeat type", "نوع التكرار", L},
    {"repeatDialogInDayTab", "تکرار در طول روز", "Repeat during the day", "التكرار خلال اليوم", L},
    {"repeatDialogDaysTab", "بازه های تکرار", "Repeat intervals", "فترات التكرار", L},

    // Within a day
    {"repeatDialogInDayHint", "انتخاب نوع تکرار در هر روزی که شرایط و بازه تکرار فراهم باشد.",
     "Choosing the type of repetition on any day when the conditions and interval of repetition are available.",
     "اختيار نوع التكرار في أي يوم تتوفر فيه الشروط ومدة التكرار.", L},
    {"repeatDialogOnce", "در شبانه روز فقط یک بار اجرا شود", "Run only once a day", "التشغيل مرة واحدة فقط يوميًا",
     L},
    {"repeatDialogAlways", "در شبانه روز هر بار شرایط برآورده شدند اجرا شود",
     "Run every day and night every time the conditions are met",
     "قم بالتشغيل ليلًا ونهارًا في كل مرة يتم فيها استيفاء الشروط", L},
    // "from the last run" [the timeout] "have passed"; the spaces are the texts' own.
    {"repeatDialogSinceLastRun", "از آخرین اجرا حداقل ", "from the last run", "من الجولة الأخيرة", L},
    {"repeatDialogHavePassed", " گذشته باشد", "have passed", "لقد مرت", L},
    // "as" [the interval] "in between" "be executed"
    {"repeatDialogAs", "بصورت", "as", nullptr, L},
    {"repeatDialogInBetween", "در میان", "in between", nullptr, L},
    {"repeatDialogBeExecuted", "اجرا شود", "be executed", nullptr, L},
    {"repeatDialogWarning", "اخطار", "Warning", "تحذير", L},
    {"repeatDialogNeedsRange", "برای استفاده از تکرار دوره ای، باید شرط زمان بصورت بازه ای تعریف کرده باشید",
     "A periodic repetition needs a time condition given as a range", nullptr, P},

    // The days
    {"repeatDialogType", "نوع تکرار", "Repeat type", "نوع التكرار", L},
    {"repeatDialogNoRepeat", "بدون تکرار", "No repeat", nullptr, L},
    {"repeatDialogDaily", "روزانه", "Daily", "يوميًا", L},
    {"repeatDialogWeekDays", "روز هفته", "Week days", nullptr, L},
    {"repeatDialogDateList", "انتخاب تاریخ", "Select date", "اختر التاريخ", L},
    // A period of n days, with n - 1 in place of %1.
    {"repeatDialogEveryDays", "%1 روز در میان", "Every %1 days", "كل %1 من الأيام", L},
    {"repeatDialogStartFrom", "شروع از ", "Start from ", "البدء من", L},
    {"repeatDialogAddDate", "افزودن تاریخ", "add date", "إضافة تاريخ", L},

    // The date picker
    {"datePickerTitle", "انتخاب تاریخ", "Select date", "اختر التاريخ", L},
    {"datePickerYear", "سال", "Year", "السنة", L},
    {"datePickerMonth", "ماه", "Month", "الشهر", L},
    {"datePickerDay", "روز", "Day", "اليوم", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsRepeat() { return appLocalizationsChunk(kRows); }
