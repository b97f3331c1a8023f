// The building page and its region tiles: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Marks "connectToModem" and "enterScenarioName", which stay Persian in an English or Arabic
// interface. Both carry nullptr for Arabic, so switching either to L without adding an Arabic text
// leaves that language without its own wording.
constexpr bool P = true;  // Persian in every language
// Rows marked L need all three texts filled in to read properly in each language, as they are
// here.
constexpr bool L = false; // follows the language

// The link rows each hold a whole sentence, not fragments to be joined, so word order can differ
// freely between languages. "linkBlocked" and "linkNone" keep two cases apart: a device that
// refuses the user and one that cannot be reached. A row may run over two lines, as "featureLater"
// does; only the commas separate columns.
const AppLocalizationsRow kRows[] = {
    // App bar and region content
    {"back", "بازگشت", "Back", "العودة", L},
    {"selectFloor", "طبقه مورد نظر را انتخاب کنید", "Select Floor", "اختر الطابق", L},
    {"buildingStatus", "وضعیت ساختمان", "Building Status", "حالة المبنى", L},
    {"connectToModem", "اتصال به مودم", "Connect to the modem", nullptr, P},
    {"enterScenarioName", "نام سناریو را وارد کنید", "Enter the scene name", nullptr, P},
    {"help", "راهنما", "Help", "مساعدة", L},
    {"regionNotPlaced", "این ناحیه هنوز روی نقشه جای نگرفته است", "This region has not been placed on the plan yet", "لم توضع هذه المنطقة على المخطط بعد", L},
    {"helpNoPage", "برای این بخش هنوز صفحه راهنمایی وجود ندارد", "There is no help page for this yet", "لا توجد صفحة مساعدة لهذا بعد", L},
    {"helpNotOpened", "صفحه راهنما باز نشد", "The help page could not be opened", "تعذر فتح صفحة المساعدة", L},
    {"refresh", "بروزرسانی", "Refresh", "تحديث", L},
    {"leaveRecording", "خروج از ضبط سناریو", "Leave scene recording", "الخروج من تسجيل المشهد", L},

    // What the board link badge says when pointed at or tapped
    {"linkLocal", "دستگاه از شبکه محلی (وای فای) در دسترس است", "The device is reached on the local network (Wi-Fi)", "يتم الوصول إلى الجهاز عبر الشبكة المحلية (Wi-Fi)", L},
    {"linkInternet", "دستگاه از طریق اینترنت در دسترس است", "The device is reached through the Internet", "يتم الوصول إلى الجهاز عبر الإنترنت", L},
    {"linkMobile", "دستگاه از طریق شبکه موبایل در دسترس است", "The device is reached through the mobile network", "يتم الوصول إلى الجهاز عبر شبكة الهاتف المحمول", L},
    {"linkWire", "دستگاه با سیم از طریق دستگاه اصلی در دسترس است", "The device is reached by wire through the main device", "يتم الوصول إلى الجهاز سلكياً عبر الجهاز الرئيسي", L},
    {"linkBlocked", "دستگاه این کاربر را نمی پذیرد", "The device refuses this user", "الجهاز يرفض هذا المستخدم", L},
    {"linkNone", "دستگاه در دسترس نیست", "The device is not reachable", "لا يمكن الوصول إلى الجهاز", L},
    {"linkKeyUnusable", "کلید دستگاه قابل استفاده نیست", "The device's key cannot be used", "مفتاح الجهاز غير قابل للاستخدام", L},

    // Parts of the page that arrive in later versions say so
    {"quickAccessBar", "دسترسی سریع", "Quick access", "وصول سريع", L},
    {"featureLater", "این بخش به زودی اضافه می شود", "This part is coming soon",
     "هذا الجزء قادم قريبا", L},
};
} // namespace

// kRows has static storage duration, so its rows and their string literals stay valid after this
// function returns. Moving the array into the function as an ordinary local would end that.
AppLocalizationsChunk appLocalizationsBuildingPage() { return appLocalizationsChunk(kRows); }
