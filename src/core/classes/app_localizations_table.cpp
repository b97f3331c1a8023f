// Every user-visible text of the client. One row per key: key, Persian,
// English, Arabic (nullptr when there is no Arabic translation yet), and
// whether the text stays Persian in every language. Keep rows grouped by the
// view that shows them; new views add their rows at the end. Other areas
// keep their rows in app_localizations_table_<area>.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language
} // namespace

namespace {
const AppLocalizationsRow kRows[] = {
    // Common words
    {"call", "تماس", "Call", "نداء", L},
    {"key", "کلید", "Key", "مفتاح", L},
    {"name", "نام", "name", nullptr, L},
    {"ok", "تایید", "Ok", "نعم", L},
    {"cancel", "انصراف", "Cancel", "يلغي", L},

    // Application settings dialog and the language picker
    {"settings", "تنظیمات", "Settings", "إعدادات", L},
    {"advancedSettings", "تنظیمات پیشرفته", "Advanced Settings", nullptr, L},
    {"language", "زبان", "Language", "لغة", L},
    // The name of the language the client speaks right now.
    {"languageName", "فارسی", "English", "العربیة", L},
    {"selectLanguage", "زبان مورد نظر را انتخاب کنید", "Select Language", "اختر اللغة", L},
    {"showLogout", "نمایش خروج از حساب کاربری", "Show Logout", nullptr, L},

    // Splash page
    {"appName", "Quorvel", "Quorvel", nullptr, P},
    {"version", "نسخه", "Version", "الإصدار", L},
    {"retry", "تلاش مجدد", "Retry", "أعد المحاولة", L},

    // Forced update page
    {"versionNotSupported",
     "این نسخه از نرم افزار توسط Quorvel پشتیبانی نمی شود. لطفا نسبت به بروزرسانی نرم افزار اقدام نمایید",
     "This version of the software is no longer supported by Quorvel. Please update the software",
     nullptr, P},
    {"goToDownloadPage", "انتقال به صفحه دانلود", "Go to the download page", nullptr, P},
    {"useWebApplication", "استفاده از وب اپلیکیشن", "Use the web application", nullptr, P},

    // Guest pages
    {"waitForAdminConfirmation", "لطفا تا تایید مدیر شکیبا باشید ...",
     "Please wait for the administrator's confirmation ...", nullptr, P},
    {"accountExpired", "حساب کاربری شما منقضی شده است.", "Your account has expired.", nullptr, P},
    {"scanLoginCodeAgain", "لطفا کد ورود را مجددا اسکن نمایید", "Please scan the login code again",
     nullptr, P},

    // Phone sign-in page
    {"mobileNumber", "شماره موبایل", "Mobile number", nullptr, P},
    {"mobileNumberHint", "09xxxxxxxxx", "09xxxxxxxxx", nullptr, P},
    {"continue", "ادامه", "Continue", nullptr, P},
    {"change", "تغییر", "Change", nullptr, P},
    {"fullName", "نام و نام خانوادگی", "First and last name", nullptr, P},
    {"enterSmsCode", "کد تایید پیامک شده را وارد کنید", "Enter the code sent by SMS", nullptr, P},
    // %1: the shortened e-mail address of the account.
    {"codeAlsoSentToEmail", "همچنین کد تایید به ایمیل %1 نیز ارسال شد",
     "Also verification code sent to %1", " تم أيضًا إرسال رمز التحقق إلى %1", L},

    // Building list
    {"dashboard", "داشبورد", "Dashboard", "لوحة القيادة", L},
    {"menu", "منو", "Menu", nullptr, L},
    {"noBuildingDefined", "برای شما هیچ ساختمانی تعریف نشده ", "No building is defined for you",
     nullptr, P},
    {"pleaseContactSupport", "لطفا با پشتیبانی تماس بگیرید", "Please contact support", nullptr, P},
    {"contactSupport", "ارتباط با پشتیبانی", "Contact support", nullptr, P},
    {"identifier", "شناسه", "Identifier", nullptr, L},
    {"manager", "مدیر", "Manager", nullptr, L},
    {"unknown", "نامشخص", "Unknown", nullptr, L},
    {"serial", "سریال", "Serial", nullptr, L},
    {"status", "وضعیت", "Status", nullptr, L},
    {"warning", "اخطار", "Warning", nullptr, L},
    {"noBuildingAccess", "شما اجازه دسترسی به ساختمان را ندارید. لطفا با پشتیبانی تماس بگیرید",
     "You may not access this building. Please contact support", nullptr, L},
};

} // namespace

AppLocalizationsChunk appLocalizationsShell()
{
    return appLocalizationsChunk(kRows);
}

AppLocalizationsTable appLocalizationsTable()
{
    static const AppLocalizationsChunk chunks[] = {
        appLocalizationsShell(),    appLocalizationsShellPages(), appLocalizationsSession(),
        appLocalizationsDialogs(),  appLocalizationsLighting(),   appLocalizationsBuildingPage(),
        appLocalizationsBluetooth(),
        appLocalizationsPickers(),  appLocalizationsTickets(),
        appLocalizationsMessages(),
        appLocalizationsOutlet(),
        appLocalizationsMeter(),
        appLocalizationsDimmer(),
        appLocalizationsRegion(),
        appLocalizationsColour(),
        appLocalizationsKeys(),
        appLocalizationsDrawer(),
        appLocalizationsPixel(),
        appLocalizationsAlarm(),
        appLocalizationsClimate(),
        appLocalizationsTouchPanel(),
        appLocalizationsRemotes(),
        appLocalizationsAirConditioner(),
        appLocalizationsRemoteEditor(),
        appLocalizationsRemoteCodes(),
        appLocalizationsRepeat(),
        appLocalizationsPrograms(),
        appLocalizationsProgramViews(),
        appLocalizationsProgramConditions(),
        appLocalizationsScenes(),
        appLocalizationsMusic(),
        appLocalizationsMusicPage(),
        appLocalizationsMusicCatalogue(),
        appLocalizationsProgramActions(),
        appLocalizationsZoneSound(),
        appLocalizationsLocalMusic(),
        appLocalizationsMusicPlaying(),
        appLocalizationsBuildingSettings(),
        appLocalizationsMainBoard(),
        appLocalizationsBoards(),
        appLocalizationsStructure(),
        appLocalizationsMusicSd(),
        appLocalizationsCatalogueLists(),
        appLocalizationsCatalogueDialogs(),
    };
    return {chunks, sizeof(chunks) / sizeof(chunks[0])};
}
