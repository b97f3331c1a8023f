// The building page and its region tiles: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // App bar and region content
    {"back", "بازگشت", "Back", "العودة", L},
    {"selectFloor", "طبقه مورد نظر را انتخاب کنید", "Select Floor", "اختر الطابق", L},
    {"buildingStatus", "وضعیت ساختمان", "Building Status", "حالة المبنى", L},
    {"connectToModem", "اتصال به مودم", "Connect to the modem", nullptr, P},
    {"enterScenarioName", "نام سناریو را وارد کنید", "Enter the scene name", nullptr, P},
    {"help", "راهنما", "Help", "مساعدة", L},
    {"refresh", "بروزرسانی", "Refresh", "تحديث", L},
    {"leaveRecording", "خروج از ضبط سناریو", "Leave scene recording", "الخروج من تسجيل المشهد", L},

    // Parts of the page that arrive in later versions say so
    {"quickAccessBar", "دسترسی سریع", "Quick access", "وصول سريع", L},
    {"quickAccessBarLater",
     "سناریوها، برنامه ها، دزدگیر، موسیقی و تنظیمات به زودی اینجا خواهند بود",
     "Scenes, programs, alarm, music and settings will be here soon",
     "المشاهد والبرامج والإنذار والموسيقى والإعدادات ستكون هنا قريبا", L},
    {"regionDialogLater", "کنترل همه چراغ ها و گروه های این فضا به زودی اینجا خواهد بود",
     "Switching all lights and groups of this region will be here soon",
     "التحكم في جميع أضواء ومجموعات هذه المنطقة سيكون هنا قريبا", L},
    {"featureLater", "این بخش به زودی اضافه می شود", "This part is coming soon",
     "هذا الجزء قادم قريبا", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsBuildingPage() { return appLocalizationsChunk(kRows); }
