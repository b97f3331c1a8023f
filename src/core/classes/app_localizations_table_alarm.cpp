// The alarm panel: password pad and recovery, panel dialog, zones, log,
// settings, key fobs and users. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// AppLocalizations::text() tests this flag before the language, so a P row answers from its
// Persian column even in English or Arabic. The three P rows here repeat the Persian text in the
// English column, which is therefore never shown; changing one to L would need a real English text
// first.
constexpr bool P = true;  // Persian in every language
// An L row answers from the column of the language asked for. None of the rows below has an Arabic
// text, so Arabic gets the English one: "alarmSettings" gives "Security settings" in both.
constexpr bool L = false; // follows the language

// The columns are key, Persian, English, Arabic and the P or L flag. A key must be unique across
// all chunks, not just here, since the index keeps the first row it meets and only warns about the
// next. Translations must keep the same markers: "alarmStepOf" filled with arg(2).arg(5) reads "2
// of 5", and a column without %2 would lose the second number. Texts are decoded as UTF-8, so the
// file must stay in that encoding.
const AppLocalizationsRow kRows[] = {
    // Access and password pad
    {"alarmSelect", "دزدگیر مورد نظر را انتخاب کنید", "Select the security", nullptr, L},
    {"alarmEnterPassword", "رمز امنیتی را وارد کنید", "Enter Security Password", nullptr, L},
    {"alarmChangePassword", "تغییر کلمه عبور", "Change Password", nullptr, L},
    {"alarmWrongPassword", "کلمه عبور صحیح نمی باشد", "Password is not correct", nullptr, L},
    // The lock-out after repeated wrong entries; %1 the seconds left.
    {"alarmLockedOut", "تلاش های ناموفق زیاد؛ %1 ثانیه صبر کنید", "Too many wrong entries; wait %1 seconds",
     nullptr, L},

    // Recovery
    {"alarmRecoverTitle", "بازیابی کلمه عبور", "Recover Password", nullptr, L},
    {"alarmStepOf", "%1 از %2", "%1 of %2", nullptr, L},
    {"alarmEnterSentCode", "کد ارسال شده را وارد کنید", "Enter sent code", nullptr, L},
    {"alarmEnterNewPassword", "کلمه عبور جدید را وارد کنید", "Enter new password", nullptr, L},
    {"alarmEnterNewPasswordAgain", "کلمه عبور جدید را مجددا وارد کنید", "Enter new password again", nullptr, L},
    {"alarmPasswordsDiffer", "کلمه های عبور یکسان نیستند", "The passwords do not match", nullptr, L},

    // Panel dialog
    {"alarmActivated", "فعال است", "Activated", nullptr, L},
    {"alarmDeactivated", "غیر فعال است", "Deactivated", nullptr, L},
    {"alarmActivation", "فعال سازی", "Activation", nullptr, L},
    {"alarmDeactivation", "غیر فعال سازی", "Deactivation", nullptr, L},
    {"alarmZones", "ناحیه های امنیتی", "Security Zones", nullptr, L},
    {"alarmOneZoneActive", "حداقل یکی از ناحیه های امنیتی باید فعال باشد",
     "At least one security zone must be active", nullptr, L},
    {"alarmLog", "لاگ سیستم امنیتی", "لاگ سیستم امنیتی", nullptr, P},
    {"alarmLogHint", "برای مشاهده جزئیات لطفا لاگ یک روز را انتخاب نمایید",
     "برای مشاهده جزئیات لطفا لاگ یک روز را انتخاب نمایید", nullptr, P},

    // Settings
    {"alarmSettings", "تنظیمات امنیتی", "Security settings", nullptr, L},
    {"alarmAfter", "بعد از", "After", nullptr, L},
    {"alarmImmediately", "بلافاصله", "immediately", nullptr, L},
    {"alarmBeActivated", "فعال شود", "be activated", nullptr, L},
    {"alarmBeOff", "قطع باشد", "be Off", nullptr, L},
    {"alarmNeverOff", "هرگز قطع نشود", "Alarm never off", nullptr, L},
    {"alarmActiveAfter", "پس از چه زمانی فعال شود", "Active after", nullptr, L},
    {"alarmDisableAfter", "پس از چه زمانی قطع شود", "Alarm disable after", nullptr, L},
    {"alarmSecond", "ثانیه", "Second", nullptr, L},
    {"alarmMinute", "دقیقه", "Minute", nullptr, L},

    // Key fobs
    {"alarmRemotes", "ریموت ها", "Remotes", nullptr, L},
    {"alarmAdd", "افزودن", "Add", nullptr, L},
    {"alarmRemoveRemote", "آیا از حذف ریموت اطمینان دارید؟", "Are you sure you want to remove the remote?",
     nullptr, L},
    {"alarmAddRemote", "افزودن ریموت", "Add Remote", nullptr, L},
    {"alarmPressEnableKey", "کلید مد نظر برای فعال سازی امنیتی را فشار دهید",
     "Press the desired key for security activation", nullptr, L},
    {"alarmPressDisableKey", "حال کلید مد نظر برای غیر فعال سازی امنیتی را فشار دهید",
     "Now press the desired key for security deactivation", nullptr, L},
    {"alarmConfirmRemote", "برای تایید نهایی ثبت را انتخاب کنید", "touch ok button for final confirmation", nullptr,
     L},
    {"alarmRemoteName", "نام ریموت را وارد کنید", "Enter remote name", nullptr, L},
    {"alarmRemote", "ریموت", "Remote", nullptr, L},
    {"alarmRemoteKnown", "این ریموت قبلا اضافه شده است", "This remote has already been added", nullptr, L},
    {"alarmKeyKnown", "این کلید قبلا اضافه شده است", "This key has already been added", nullptr, L},
    {"alarmSameRemote", "دو کلید حتما باید از یک ریموت باشند", "Two keys must be from the same remote", nullptr, L},

    // Users
    {"alarmUsers", "کاربران", "Users", nullptr, L},
    {"alarmSelectRecipient", "انتخاب دریافت کننده تماس", "Select call recipient", nullptr, L},
    {"alarmSelectUser", "انتخاب کاربر", "select user", nullptr, L},
    {"alarmNewUserPassword", "رمز امنیتی کاربر جدید را وارد کنید", "رمز امنیتی کاربر جدید را وارد کنید", nullptr,
     P},
    {"alarmDeleteUser", "آیا از حذف کاربر مطمئن هستید؟", "Are you sure you want to delete the user?", nullptr, L},
};
} // namespace

// The array is passed by reference, so its length is taken from its type and a new row needs no
// count changed. The chunk only points at kRows, which has static storage and so stays valid for
// the index that keeps pointers to its rows. These texts are found because appLocalizationsTable()
// lists this function.
AppLocalizationsChunk appLocalizationsAlarm() { return appLocalizationsChunk(kRows); }
