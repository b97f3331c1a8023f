// The remote-code database: adding an infrared remote or an air conditioner,
// the brand tester and the air-conditioner brand editor and learner. Rows as
// in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Supplies the wording for adding remotes, testing a brand's codes and teaching an air
// conditioner's codes step by step. Each row pairs a key with its texts and a flag that either
// follows the chosen language or pins the row to Persian, and one function turns the array into a
// chunk. Several texts refer to an earlier step or to the label of a button, so related rows have
// to be reworded together. Some texts are repeated under other keys in the two remote tables, and
// each copy is edited on its own.
constexpr bool L = false; // follows the language
// Used by three rows: rcTestTitle, rcOf and rcDeleteButtonAsk. Their English text is filled in but
// not shown while the flag is P. Changing one to L takes more than the flag: rcOf has a blank on
// both sides in Persian and none in its English "of", so text joined around it would run together.
constexpr bool P = true;  // Persian in every language

// rcPowerOffHint speaks of the selected mode and fan, so it makes sense only after rcSelectMode
// and rcSelectFan, and rcPowerOnHint follows it. In rcSetTemperature %1 is the degree: 16 gives
// "Set temperature to 16". rcLearnerIntro takes its starting temperature the same way, but the
// upper end, 32, is written out in both texts of rcRaiseSlowly and must be changed there by hand.
// rcLearnerIntro names the button labelled by rcStart, and the Persian rcLowerOneDegree quotes
// rcUnderstand word for word, so a new label means changing those sentences too.
const AppLocalizationsRow kRemoteCodeRows[] = {
    // Adding an infrared remote
    {"rcAddIRRemote", "افزودن ریموت IR", "Add IR Remote", nullptr, L},
    {"rcAddRawRemote", "افزودن ریموت خام", "Add raw remote", nullptr, L},
    {"rcCopyExisting", "کپی از ریموت های موجود", "Copy from existing remotes", nullptr, L},
    {"rcAddAirConditioner", "افزودن کولر گازی جدید", "Add new air conditioner", nullptr, L},
    {"rcSelectBelow", "یا انتخاب از ریموت های زیر", "or select from below remotes", nullptr, L},
    {"rcSelectBrand", "انتخاب برند", "Select brand", nullptr, L},
    {"rcAddBrand", "افزودن برند", "Add brand", nullptr, L},
    {"rcEnterBrandName", "نام برند را وارد کنید", "Enter brand name", nullptr, L},
    {"rcNotSaved", "تغییرات ذخیره نشد", "The change was not saved", nullptr, L},

    // Brand tester
    {"rcTestTitle", "تست  ", "test", nullptr, P},
    {"rcOf", " از ", "of", nullptr, P},
    {"rcAdd", "افزودن", "Add", "يضيف", L},
    {"rcNoFrames", "ریموتی برای این برند تعریف نشده", "Remote not defined for this brand", nullptr, L},
    {"rcEdit", "ویرایش", "Edit", "يحرر", L},
    {"rcActiveAccess", "دسترسی فعال", "Active access", nullptr, L},
    {"rcDisabledAccess", "دسترسی غیرفعال", "Disabled access", nullptr, L},
    {"rcPowerNotFound", "پاور یافت نشد", "Power not found", nullptr, L},
    {"rcWorked", "عمل کرد", "Worked", nullptr, L},
    {"rcNotWorked", "عمل نکرد", "Not Worked", nullptr, L},
    {"rcSelectRemote", "ریموت را انتخاب کنید", "Select remote", nullptr, L},
    {"rcEnterRemoteName", "نام ریموت را وارد کنید", "Enter remote name", "أدخل الاسم البعيد", L},
    {"rcSorry", "متاسفیم", "Sorry", nullptr, L},
    {"rcNotInPatterns", "ریموت شما در الگوهای ما یافت نشد", "Remote not found in our patterns", nullptr, L},
    {"rcButtonsNotLoaded", "دکمه های این ریموت دریافت نشد، دوباره تلاش کنید",
     "The buttons of this remote could not be loaded; try again", nullptr, L},

    // Adding an air-conditioner remote
    {"rcSelectMode", "مد را انتخاب کنید", "Select mode", nullptr, L},
    {"rcSelectFan", "سرعت فن را انتخاب کنید", "Select fan speed", nullptr, L},
    {"rcPowerOffHint", "دما را روی حداقل و مد و فن را روی حالت انتخاب شده قرار دهید سپس کولر را خاموش کنید",
     "Set the temperature to the minimum and the mode and the fan to the selected mode, then turn off the cooler",
     nullptr, L},
    {"rcPowerOnHint", "کولر را روشن کنید", "Turn on the air conditioner", nullptr, L},
    {"rcSetTemperature", "دما را روی %1 تنظیم کنید", "Set temperature to %1", nullptr, L},
    {"rcWizardDone", "تنظیم ریموت کولر گازی به اتمام رسید.",
     "Setting the remote control of the air conditioner has been completed.", nullptr, L},
    {"rcWarning", "اخطار", "Warning", "تحذير", L},
    {"rcFormatMismatch", "فرمت اطلاعات دکمه فشرده شده با بقیه دکمه های ریموت همخوانی ندارد",
     "The information format of the pressed button does not match the rest of the remote buttons", nullptr, L},

    // Air-conditioner brand editor and learner
    {"rcACEditor", "ویرایشگر کولر گازی", "AC Editor", nullptr, L},
    {"rcSave", "ذخیره", "Save", nullptr, L},
    {"rcTurnOffRemote", "خاموش کردن ریموت", "Turn off the remote", nullptr, L},
    {"rcRotate", "چرخش", "Rotate", nullptr, L},
    {"rcSwingOff", "خاموش", "off", "ايقاف", L},
    {"rcSwingOn", "روشن", "on", "على", L},
    {"rcDeleteButtonAsk", "آیا از حذف دکمه اطمینان دارید؟", "Delete the button?", nullptr, P},
    {"rcDeleteAsk", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},
    {"rcLearnTemperature", "لرن کردن دما", "Learn temperature", nullptr, L},
    {"rcSetModeTo", "مد را روی %1 تنظیم کنید", "set mode to %1", nullptr, L},
    {"rcSetFanTo", "فن را روی %1 تنظیم کنید", "set fan to %1", nullptr, L},
    {"rcLearnerIntro", "دما را روی %1 تنظیم کنید و خاموش کنید. سپس دکمه شروع را لمس نمایید",
     "Set the temperature to %1 and turn off. Then touch the start button", nullptr, L},
    {"rcTurnOnCooler", "حال کولر را روشن کنید", "Now turn on the cooler", nullptr, L},
    {"rcRaiseSlowly", "دما را به آرامی بالا ببرید تا به عدد 32 برسید",
     "Raise the temperature slowly until it reaches 32", nullptr, L},
    {"rcStart", "شروع", "Start", nullptr, L},
    {"rcStartAgain", "شروع مجدد", "Start again", nullptr, L},
    {"rcFinished", "اتمام", "Finished", nullptr, L},
    {"rcReceiveError", "خطا در دریافت دیتا", "Error in receiving data", nullptr, L},
    {"rcLowerOneDegree", "لطفا دما را 1 درجه کاهش دهید و روی متوجه شدم کلیک کنید",
     "Please lower the temperature by 1 degree and click I understand", nullptr, L},
    {"rcUnderstand", "متوجه شدم", "Understand", nullptr, L},
};
} // namespace

// The array has a name of its own here, not the kRows of the neighbouring tables, so a body copied
// from one of them would not compile. The rows stay in place for the whole run, so the chunk may
// refer to them.
AppLocalizationsChunk appLocalizationsRemoteCodes() { return appLocalizationsChunk(kRemoteCodeRows); }
