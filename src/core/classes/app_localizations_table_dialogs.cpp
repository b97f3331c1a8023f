// Dialog and tile frames, simple dialogs and pickers: texts. Rows as in app_localizations_table.cpp.
// The common "ok" and "cancel" rows live in the main table.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Item dialog: rename through the cloud
    {"enterItemName", "نام آیتم را وارد کنید", "Enter item name", "أدخل اسم العنصر", L},
    {"enterGroupName", "نام گروه را وارد کنید", "Enter group name", "أدخل اسم المجموعة", L},
    {"pleaseWait", "لطفا شکیبا باشید", "Please Wait", "انتظر من فضلك", L},
    {"deviceDownloadingFromServer", "دستگاه در حال دریافت اطلاعات شما از سرور می باشد",
     "Device is downloading from server", "يتم تنزيل الجهاز من الخادم", L},
    {"doneSuccessfully", "با موفقیت انجام شد", "done successfully", "فعلت بنجاح", L},
    {"renameRefusedTitle", "خطا", "Error", "خطأ", L},
    {"renameRefused", "نام تغییر نکرد؛ نام قبلی باقی ماند", "The name was not changed; the old name stays",
     "لم يتغير الاسم؛ بقي الاسم السابق", L},

    // Rename dialog: its confirm button and its refusal stay Persian
    {"renameConfirm", "تایید", "Confirm", nullptr, P},
    {"inputErrorTitle", "خطا", "Error", nullptr, P},
    {"inputNotValid", "ورودی بصورت صحیح وارد نشده است", "The input is not valid", nullptr, P},
    // The eye beside a masked password or PIN (rename dialog, keypad)
    {"showSecret", "نمایش رمز", "Show password", "إظهار كلمة المرور", L},
    {"hideSecret", "پنهان کردن رمز", "Hide password", "إخفاء كلمة المرور", L},

    // Details dialog
    {"understand", "متوجه شدم", "Understand", "أدركت", L},

    // Time picker
    {"selectTime", "انتخاب زمان", "Select Time", "حدد الوقت", L},
    {"timeLabelMillisecond", "میلی ثانیه", "Millisecond", "ميلي ثانية", L},
    {"timeLabelSecond", "ثانیه", "Second", "ثانية", L},
    {"timeLabelMinute", "دقیقه", "Minute", "دقيقة", L},
    {"timeLabelHour", "ساعت", "Hour", "ساعة", L},
    {"timeLabelDay", "روز", "Day", "یوم", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsDialogs() { return appLocalizationsChunk(kRows); }
