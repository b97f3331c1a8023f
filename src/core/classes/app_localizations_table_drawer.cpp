// The drawer of the building list, the quick-access bar and the main menu of
// a building: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Drawer rows
    {"sideMenuLogout", "خروج از حساب کاربری", "Logout", "تسجيل خروج", L},
    {"sideMenuSynchronize", "همگام سازی", "Synchronize", "التزامن", L},
    {"sideMenuSynchronized", "همگام سازی انجام شد", "Synchronization finished", "اكتمل التزامن", L},
    {"sideMenuSyncFailed", "همگام سازی انجام نشد", "Synchronization did not finish", "لم يكتمل التزامن", L},
    {"sideMenuAddDevice", "افزودن دستگاه", "Add Device", "اضف جهاز", L},
    {"sideMenuPackageManager", "مدیریت پکیج", "Package manager", "Package manager", L},
    {"sideMenuVersion", "نسخه", "Version", "الإصدار", L},
    // Followed directly by the server's version (the Persian text ends in its space).
    {"sideMenuDownloadVersion", "دانلود نسخه ", "Download Version", "تنزيل النسخة", L},
    {"sideMenuInbox", "صندوق پیام", "Inbox", "صندوق الرسائل", L},
    {"sideMenuTouchPanel", "تاچ پنل", "Touch Panel", "Touch Panel", L},
    {"sideMenuRegisterEmail", "ثبت ایمیل", "Register Email", "سجل البريد الالكتروني", L},
    {"sideMenuConfirmEmail", "تایید ایمیل", "Confirm Email", "تأكيد البريد الإلكتروني", L},
    {"sideMenuEnterYourEmail", "ایمیل خود را وارد کنید", "Enter Your Email", "أدخل بريدك الإلكتروني", L},
    {"sideMenuChangeUserName", "تغییر نام کاربری", "change user name", "غير اسم المستخدم", L},
    {"sideMenuEmailCode", "کد ارسال شده به ایمیل را وارد نمایید", "Enter the code sent to your e-mail",
     nullptr, P},

    // Quick-access bar and main menu
    {"flowMenuMainMenu", "منوی اصلی", "Main menu", "القائمة الرئيسية", L},
    {"flowMenuDevices", "دستگاه ها", "Devices", "الأجهزة", L},
    {"flowMenuPrograms", "برنامه ها", "Programs", "البرامج", L},
    {"flowMenuScenarios", "سناریوها", "Scenarios", "سيناريوهات", L},
    {"flowMenuSecurity", "امنیتی", "Security", "حماية", L},
    {"flowMenuMusic", "موسیقی", "Music", "موسيقى", L},
    {"flowMenuPowerManager", "مدیریت ولتاژ", "Power Manager", "إدارة الجهد الكهربائي", L},
    {"flowMenuTempHum", "دما و رطوبت", "Temp and Hum", "الحرارة والرطوبة", L},
    {"flowMenuSettings", "تنظیمات", "Settings", "إعدادات", L},
    {"flowMenuGuest", "مهمان", "Guest", "ضيف", L},
    {"flowMenuLogs", "گزارشات", "Logs", "السجلات", L},
    {"flowMenuRemotes", "ریموت ها", "Remotes", "أجهزة التحكم عن بعد", L},

};
} // namespace

AppLocalizationsChunk appLocalizationsDrawer() { return appLocalizationsChunk(kRows); }
