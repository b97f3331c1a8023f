// The SD-card storage of the music page and the music step's folder
// dialog. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Provides the texts for working with files and folders on a player's card: moving, renaming,
// deleting, refreshing and the notice for a busy transfer. All rows use this flag and have an
// Arabic text, so none falls back on another language.
constexpr bool L = false; // follows the language

// musicSdDeleteQuestion is a whole sentence without a placeholder, so it cannot name the file or
// folder concerned.
const AppLocalizationsRow kRows[] = {
    {"musicSdBack", "بازگشت", "Back", "رجوع", L},
    {"musicSdRename", "تغییر نام", "Rename", "إعادة تسمية", L},
    {"musicSdDelete", "حذف", "Delete", "حذف", L},
    {"musicSdDeleteQuestion", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},
    {"musicSdFolderName", "نام پوشه را وارد نمایید", "Enter the folder name", "أدخل اسم المجلد", L},
    {"musicSdRefresh", "بارگذاری دوباره", "Refresh", "تحديث", L},
    {"musicSdCut", "برش", "Cut", "قص", L},
    {"musicSdSelectAll", "انتخاب همه", "Select all", "تحديد الكل", L},
    {"musicSdPaste", "چسباندن", "Paste", "لصق", L},
    {"musicSdNewFolder", "پوشه جدید", "New folder", "مجلد جديد", L},
    {"musicSdClearSelection", "لغو انتخاب", "Clear selection", "إلغاء التحديد", L},
    {"musicSdEmpty", "این پوشه خالی است", "This folder is empty", "هذا المجلد فارغ", L},
    {"musicSdBusy", "فایل دیگری در حال ارسال به دستگاه است؛ دوباره امتحان کنید",
     "Another file is on its way to the board; try again", "ملف آخر في طريقه إلى الجهاز؛ حاول مرة أخرى", L},
};
} // namespace

// The chunk is made from an array with static storage, so its rows stay valid after the return.
AppLocalizationsChunk appLocalizationsMusicSd() { return appLocalizationsChunk(kRows); }
