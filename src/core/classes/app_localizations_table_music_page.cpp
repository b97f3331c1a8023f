// The music page's frame: its storages, its bar's commands and pickers, the
// tile's refusal on an unsynchronised wall panel, and the region dialog's
// music buttons. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language
constexpr bool P = true;  // Persian in every language

const AppLocalizationsRow kRows[] = {
    // Storages
    {"musicStorageServer", "سرور", "Server", "الخادم", L},
    {"musicStorageLocal", "حافظه من", "My Storage", "ذاكرتي", L},
    {"musicStorageSd", "کارت حافظه", "SD Card", "بطاقة الذاكرة", L},
    {"musicSelectStorage", "انتخاب حافظه", "Select Storage", "اختر الذاكرة", L},
    {"musicSelectPlayer", "انتخاب ناحیه صوتی", "Select sound area", "اختر منطقة الصوت", L},

    // The bar's commands
    {"musicPageRename", "تغییر نام", "Rename", "إعادة التسمية", L},
    {"musicPageVolume", "تنظیم صدا", "Volume setting", "ضبط الصوت", L},
    {"musicPageHelp", "راهنما", "Help", "مساعدة", L},
    {"musicPageBluetooth", "تنظیمات بلوتوث", "Bluetooth Settings", "إعدادات البلوتوث", L},
    {"musicPageMore", "بیشتر", "More", "المزيد", L},
    {"musicPageBack", "بازگشت", "Back", "رجوع", L},
    {"musicRenameTitle", "نام را وارد کنید", "Enter the name", "أدخل الاسم", L},
    {"musicPageTab", "زبانه", "Tab", "علامة التبويب", L},

    // A zone's tile on a wall panel that lost its administrator's account
    {"musicTapErrorTitle", "خطا", "Error", "خطأ", L},
    {"musicTapPanelNotSynced", "تاچ پنل با حساب مدیر همگام نیست",
     "The touch panel is not synchronised with the administrator's account", nullptr, P},

    // The region dialog's music buttons
    {"regionMusicVolume", "تنظیم صدا", "Volume setting", "ضبط الصوت", L},
    {"regionMusicInput", "ورودی", "Input", "الإدخال", L},
    {"regionSelectInput", "ورودی مورد نظر را انتخاب کنید", "Select the input", nullptr, P},
};
} // namespace

AppLocalizationsChunk appLocalizationsMusicPage() { return appLocalizationsChunk(kRows); }
