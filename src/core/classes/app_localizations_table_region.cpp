// The region dialog, its group tiles, the region colour selector and the item
// selectors: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool P = true;  // Persian in every language
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Region dialog: bar buttons and rename
    {"regionColor", "رنگ ناحیه", "Region color", "لون المنطقة", L},
    {"renameRegion", "تغییر نام ناحیه", "Rename the region", "إعادة تسمية المنطقة", L},
    {"allLightsOff", "خاموش کردن همه چراغ ها", "All lights off", "إطفاء جميع الأضواء", L},
    {"allLightsOn", "روشن کردن همه چراغ ها", "All lights on", "تشغيل جميع الأضواء", L},
    {"enterRegionName", "نام جدید ناحیه را وارد کنید", "Enter the region's new name", nullptr, P},
    {"regionPleaseWait", "لطفا شکیبا باشید", "Please wait", nullptr, P},
    {"connectingToServer", "در حال برقراری ارتباط با سرور", "Connecting to the server", nullptr, P},
    {"regionChangesDone", "تغییرات با موفقیت انجام شد", "The changes were made", nullptr, P},
    {"selectMusicInput", "ورودی مورد نظر را انتخاب کنید", "Select the input", nullptr, P},

    // Region colour selector and item picture selector (Arabic shows English)
    {"selectRegionColor", "انتخاب رنگ ناحیه", "Select region color", nullptr, L},
    {"resetChoice", "بازنشانی", "reset", nullptr, L},
    {"selectItemIcon", "انتخاب تصویر آیتم", "Select item icon", nullptr, L},
    {"noCandidates", "موردی برای انتخاب وجود ندارد", "Nothing to choose from", "لا يوجد ما يمكن اختياره", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsRegion() { return appLocalizationsChunk(kRows); }
