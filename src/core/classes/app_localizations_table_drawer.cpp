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

    // What the dialogs that arrive in later versions will hold
    {"laterDevices",
     "فهرست بردهای این ساختمان با وضعیت اتصال، همگام سازی و وای فای هر برد به زودی اینجا خواهد بود",
     "The boards of this building, with each board's link, synchronisation and Wi-Fi, will be here soon",
     "ستكون لوحات هذا المبنى مع اتصال كل لوحة ومزامنتها والواي فاي هنا قريبا", L},
    {"laterScenarios", "اجرا، ضبط، ویرایش و حذف سناریوها به زودی اینجا خواهد بود",
     "Running, recording, editing and deleting scenes will be here soon",
     "سيكون تشغيل المشاهد وتسجيلها وتعديلها وحذفها هنا قريبا", L},
    {"laterSecurity", "فعال و غیرفعال کردن دزدگیر و زون های آن به زودی اینجا خواهد بود",
     "Arming and disarming the alarm and its zones will be here soon",
     "سيكون تفعيل الإنذار وإلغاء تفعيله ومناطقه هنا قريبا", L},
    {"laterMusic", "پخش موسیقی در فضاهای صوتی این ساختمان به زودی اینجا خواهد بود",
     "Playing music in this building's audio zones will be here soon",
     "سيكون تشغيل الموسيقى في مناطق الصوت لهذا المبنى هنا قريبا", L},
    {"laterSettings", "تنظیمات ساختمان: مشخصات، کاربران، وای فای، ساعت و موقعیت به زودی اینجا خواهد بود",
     "The building settings (details, users, Wi-Fi, clock and location) will be here soon",
     "ستكون إعدادات المبنى (التفاصيل والمستخدمون والواي فاي والساعة والموقع) هنا قريبا", L},
    {"laterGuest", "سطوح دسترسی مهمان ها و لینک های ورود آنها به زودی اینجا خواهد بود",
     "Guest access levels and their sign-in links will be here soon",
     "ستكون مستويات وصول الضيوف وروابط دخولهم هنا قريبا", L},
    {"laterRemotes", "ریموت های مادون قرمز و رادیویی این ساختمان به زودی اینجا خواهد بود",
     "This building's infrared and radio remotes will be here soon",
     "ستكون أجهزة التحكم عن بعد بالأشعة تحت الحمراء والراديو لهذا المبنى هنا قريبا", L},
    {"laterAddDevice", "یافتن بردها در شبکه محلی و افزودن آنها به زودی اینجا خواهد بود",
     "Finding boards on the local network and adding them will be here soon",
     "سيكون العثور على اللوحات في الشبكة المحلية وإضافتها هنا قريبا", L},
    {"laterPackageManager", "رزرو و راه اندازی پکیج های نصب به زودی اینجا خواهد بود",
     "Reserving and setting up installer packages will be here soon",
     "سيكون حجز حزم التثبيت وإعدادها هنا قريبا", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsDrawer() { return appLocalizationsChunk(kRows); }
