// Wall touch panels: the registration page and the administrator's panel
// dialog. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
// Each row of this table carries this flag, so the registration page and the dialog change with
// the language, unlike the structure editor's texts.
constexpr bool L = false; // follows the language

// The fourth value is the Arabic text, and nullptr there means the row brings none of its own, as
// in tpSave. That differs from tpTitle, which repeats the English words as its Arabic text on
// purpose of the table's data. The length of the pairing code is written out in tpPairingHint and
// tpPairingRefused, in all three languages and with Persian digits in the Persian ones, so a code
// of another length means editing six texts.
const AppLocalizationsRow kRows[] = {
    // Registration page
    {"tpTitle", "تاچ پنل", "Touch Panel", "Touch Panel", L},
    {"tpDeviceId", "شناسه دستگاه", "Device ID", "معرف الجهاز", L},
    {"tpDeviceType", "نوع دستگاه", "Device Type", "Device Type", L},
    {"tpVersion", "نسخه", "Version", "روشتة", L},
    {"tpWaitingForData", "منتظر دریافت اطلاعات", "waiting for data", "waiting for data", L},
    {"tpPairingCode", "کد جفت‌سازی", "Pairing code", "رمز الاقتران", L},
    {"tpPairingCodeHelp", "این کد را در پنجره تاچ پنل در برنامه مدیر ساختمان وارد کنید تا این پنل جفت شود.",
     "Type this code into this panel's dialog in the building administrator's app to pair the panel.",
     "أدخل هذا الرمز في نافذة هذه اللوحة في تطبيق مدير المبنى لإقران اللوحة.", L},

    // The administrator's dialog
    {"tpAccessTitle", "دسترسی تاچ پنل", "Touch panel access", nullptr, L},
    {"tpSave", "ذخیره", "Save", nullptr, L},
    {"tpScenarioAccess", "دسترسی سناریوها", "Scene access", nullptr, L},
    {"tpScenarioEnable", "فعال", "Enabled", nullptr, L},
    {"tpScenarioDisable", "غیر فعال", "Disabled", nullptr, L},
    {"tpScenarioReadOnly", "فقط مشاهده", "View only", nullptr, L},
    {"tpSettings", "تنظیمات", "Settings", "إعدادات", L},
    {"tpSecurity", "امنیتی", "Security", "حماية", L},
    {"tpRegions", "ناحیه ها", "Regions", nullptr, L},
    {"tpSelectAll", "انتخاب همه", "Select all", nullptr, L},
    {"tpDeleteAll", "حذف همه", "Clear all", nullptr, L},
    {"tpSaved", "تغییرات با موفقیت ذخیره شد", "The changes were saved", nullptr, L},
    {"tpSavedPanelFollows", "تغییرات ذخیره شد؛ پنل پس از همگام سازی آن ها را می گیرد", "The changes were saved; the panel will follow once synchronized", "تم حفظ التغييرات؛ ستتبعها اللوحة بعد التزامن", L},
    {"tpSaveFailed", "ذخیره انجام نشد؛ دوباره تلاش کنید", "The changes were not saved; try again", "لم يتم الحفظ؛ حاول مرة أخرى", L},
    {"tpPairingHint", "کد ۱۲ رقمی روی صفحه پنل", "The 12-digit code shown on the panel", "الرمز المكون من 12 رقمًا على اللوحة", L},
    {"tpPair", "جفت کردن", "Pair", "اقتران", L},
    {"tpPaired", "جفت شده", "Paired", "مقترن", L},
    {"tpNotPaired", "جفت نشده", "Not paired", "غير مقترن", L},
    {"tpWaitingForPanel", "در انتظار پنل", "Waiting for the panel", "في انتظار اللوحة", L},
    {"tpPairingRefused", "پنل جفت نشد؛ کد ۱۲ رقمی را بررسی کنید", "The panel was not paired: check the 12-digit code", "لم يتم الاقتران: تحقق من الرمز المكون من 12 رقمًا", L},
};
} // namespace

// The array is passed whole, so rows can be added or moved above without touching this line;
// callers outside the file reach them through this function alone.
AppLocalizationsChunk appLocalizationsTouchPanel() { return appLocalizationsChunk(kRows); }
