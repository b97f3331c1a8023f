// Programs: the list, the new-program steps, the editor and the selectors of
// a trigger, condition or action kind. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Keeps the wording of the program screens as constant rows and hands the whole set out as one
// chunk through the function at the end. A row carries its key, the Persian, English and Arabic
// texts in that order, and a flag; every row here passes L, so no text is pinned to Persian. The
// run states and the wait in front of an action have twins under programDesc keys in
// app_localizations_table_programs.cpp, with the same words, so a rewording in one table leaves
// the other as it was.
constexpr bool L = false; // follows the language

// The columns are positional, so two swapped texts still compile and show up in the wrong
// language. A placeholder must stand in each text given: with the name Night, programSaved reads
// "Program Night saved successfully". programDelayAfter ends in a blank in all three languages
// because the action's text follows directly: 0:05:00 gives "After 0:05:00 " and then the action.
// conditionSelectorTail opens with a blank in Persian but not in English, so code that joins it to
// conditionSelectorIf or conditionSelectorAnd cannot count on one. The rows with nullptr for
// Arabic all belong to the selectors.
const AppLocalizationsRow kRows[] = {
    {"programsTitle", "برنامه ها", "Programs", "البرامج", L},
    {"programsEnterName", "نام را وارد کنید", "Enter the name", "أدخل الاسم", L},
    {"programsDeleteAsk", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},
    // After a save: %1 the program's name
    {"programSaved", "برنامه %1 با موفقیت ذخیره شد", "Program %1 saved successfully", "تم حفظ البرنامج %1 بنجاح", L},
    // A trigger, condition or action of a kind this client cannot edit
    {"programRecordNotEditable", "این مورد در اینجا قابل ویرایش نیست", "This entry cannot be edited here",
     "لا يمكن تعديل هذا العنصر هنا", L},
    {"programSaveFailed", "برنامه %1 ذخیره نشد", "Program %1 was not saved", "لم يتم حفظ البرنامج %1", L},

    // The run states
    {"programStatusReady", "برنامه آماده اجرا می باشد", "Program is ready to run", "البرنامج جاهز للتشغيل", L},
    {"programStatusJustRun", "برنامه به تازگی اجرا شده و پس از زمان مشخص شده دوباره قابل اجراست",
     "Program has just been run and can be run again after the specified time",
     "تم تشغيل البرنامج للتو ويمكن تشغيله مرة أخرى بعد الوقت المحدد", L},
    {"programStatusNotToday", "برنامه طبق زمان بندی امروز اجرا نخواهد شد",
     "Program will not run according to today's schedule", "لن يتم تشغيل البرنامج وفقًا لجدول اليوم", L},
    {"programStatusInactive", "برنامه غیر فعال می باشد", "Program is inactive", "البرنامج غير نشط", L},

    // The editor
    {"programRename", "تغییر نام", "Rename", "تغيير الاسم", L},
    {"programSectionRepeat", "تکرار", "Repeat", "تكرار", L},
    {"programSectionIf", "اگر", "If", " لو", L},
    {"programSectionConditions", "شرایط", "Conditions", "شرط", L},
    {"programSectionThen", "آنگاه", "Then", "ثم", L},
    {"programAdd", "افزودن", "Add", "يضيف", L},
    {"programEdit", "ویرایش", "Edit", "يحرر", L},
    {"programDone", "تایید", "Done", "تم", L},
    // A wait in front of an action, %1 as h:mm:ss.
    {"programDelayAfter", "بعد از %1 ", "After %1 ", "بعد %1 ", L},
    {"programRepeatOnce", "فقط یک بار در روز اجرا شود", "Run only once a day", "تشغيل مرة واحدة فقط في اليوم", L},
    {"programRepeatAfterTimeout", "پس از گذشت زمان مشخص دوباره اجرا شود",
     "Run again after the specified time", "تشغيل مرة أخرى بعد الوقت المحدد", L},
    {"programRepeatAlways", "هر بار که شرایط برقرار شد اجرا شود", "Run every time the conditions are met",
     "تشغيل في كل مرة تتحقق فيها الشروط", L},
    {"programRepeatInterval", "در بازه زمانی به صورت دوره ای اجرا شود", "Run periodically within the time range",
     "تشغيل دوري ضمن النطاق الزمني", L},
    {"programRepeatUnknown", "نامشخص", "Unknown", "غير معروف", L},

    // The selectors
    {"conditionSelectorIf", "اگر", "If", " لو", L},
    {"conditionSelectorAnd", "و", "and", "و", L},
    {"conditionSelectorTail", " یکی از شرایط زیر اتفاق افتاد", "one of the following conditions occurred", nullptr, L},
    {"actionSelectorTitle", "آنگاه یکی از فرامین زیر اجرا شود", "Then execute one of the following commands", nullptr,
     L},
    {"programKindTime", "زمان", "Time", nullptr, L},
    {"programKindPresence", "حضور یا عدم حضور", "Presence or Absence", nullptr, L},
    {"programKindKey", "کلید", "Key", "مفتاح", L},
    {"programKindInput", "ورودی", "Input", nullptr, L},
    {"programKindItem", "تغییر وضعیت آیتم", "Item status change", nullptr, L},
    {"programKindSecurity", "امنیتی", "Security", "حماية", L},
    {"programKindTempHum", "دما و رطوبت", "Temp and Hum", "الحرارة والرطوبة", L},
    {"programKindRemoteKey", "فشردن دکمه ریموت", "Remote key press", nullptr, L},
    {"programKindLux", "تغییر شدت روشنایی", "Brightness change", nullptr, L},
    {"programKindMultiMeter", "مولتی متر", "Multi Meter", nullptr, L},
    {"programKindFire", "اعلان حریق", "Fire Detection", nullptr, L},
    {"programKindUnknown", "نامشخص", "Unknown", "غير معروف", L},
    {"programActionScenario", "اجرای سناریو", "Scenario executation", nullptr, L},
    {"programActionSms", "ارسال پیامک", "Send SMS", nullptr, L},
    {"programActionCall", "تماس", "Call", "نداء", L},
    {"programActionMusic", "موسیقی", "Music", "موسيقى", L},
    {"programActionVolume", "تنظیم صدا", "Set Volume", nullptr, L},
    {"programActionRemote", "اجرای کد ریموت", "Remote code execution", nullptr, L},
};
} // namespace

// Passes the array itself, whose length comes from its initializer, so a new row needs no count
// changed anywhere. The rows have static lifetime and outlast any chunk made from them. The array
// is local to this source file, which lets other tables use the name kRows too; this function is
// the way to it from outside.
AppLocalizationsChunk appLocalizationsProgramViews() { return appLocalizationsChunk(kRows); }
