// The remote editor, row settings and the layout picker, copying remotes,
// the radio presets and the air-conditioner remote editor. Rows as in
// app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Provides the labels, prompts and preset names used when a remote is put together or changed, as
// rows that one function returns as a chunk. Every row follows the language and none has a
// placeholder, so the texts are complete as they stand. The keys share the prefix remote with
// app_localizations_table_remotes.cpp, so check a new key against both tables.
constexpr bool L = false; // follows the language

// Six rows have an Arabic text; the others pass nullptr. remoteAcName is one of the six although
// its Arabic column holds the Latin word "name", so it counts as translated. remoteMissingCodes
// ends in a question and needs a choice to go on or stop, while remoteAddOneLayer only states a
// demand. remoteOrServer begins with "or" and reads properly only below other choices such as
// remoteAddRf or remoteCopyExisting.
const AppLocalizationsRow kRows[] = {
    // Remote editor
    {"remoteEditTitle", "ویرایش ریموت", "Edit remote", nullptr, L},
    {"remoteRenameRemote", "تغییر نام ریموت", "Rename remote", nullptr, L},
    {"remoteSelectRegion", "انتخاب ناحیه", "Select Region", nullptr, L},
    {"remoteLayers", "لایه ها", "Layers", nullptr, L},
    {"remoteAddRow", "افزودن سطر", "Add row", nullptr, L},
    {"remoteWarning", "اخطار", "Warning", "تحذير", L},
    {"remoteSelectIcon", "انتخاب آیکن", "Select icon", nullptr, L},
    {"remoteAddOneLayer", "حداقل یک لایه اضافه کنید", "Add at least one layer", nullptr, L},
    {"remoteMissingCodes", "برای برخی از دکمه ها کدی تعریف نشده. ادامه می دهید؟",
     "No code defined for some buttons. Continue?", nullptr, L},
    {"remoteAddLayer", "افزودن لایه", "Add layer", nullptr, L},
    {"remoteDeleteRow", "حذف سطر", "Delete row", nullptr, L},

    // Row settings and the layout picker
    {"remoteRowSettings", "تنظیمات سطر", "Row settings", nullptr, L},
    {"remoteRowArrangement", "نحوه چینش سطر ", "Row Arrangement", nullptr, L},
    {"remoteAlignRight", "راست", "right", nullptr, L},
    {"remoteAlignCenter", "وسط", "center", nullptr, L},
    {"remoteAlignBetween", "اطراف", "between", nullptr, L},
    {"remoteAlignLeft", "چپ", "left", nullptr, L},
    {"remoteSelectLayer", "انتخاب لایه", "Select layer", nullptr, L},

    // Copying remotes and the radio presets
    {"remoteCopySelect", "ریموت را انتخاب کنید", "Select remote", nullptr, L},
    {"remoteEnterName", "نام ریموت را وارد کنید", "Enter remote name", "أدخل الاسم البعيد", L},
    {"remoteAddRf", "افزودن ریموت RF", "Add RF Remote", nullptr, L},
    {"remoteAddRaw", "افزودن ریموت خام", "Add raw remote", nullptr, L},
    {"remoteCopyExisting", "کپی از ریموت های موجود", "Copy from existing remotes", nullptr, L},
    {"remoteOrServer", "یا انتخاب از ریموت های سرور", "or select from server remotes", nullptr, L},
    {"remoteNewRemote", "ریموت جدید", "New remote", nullptr, L},
    {"remotePresetParkingDoor", "درب پارکینگ", "parking door", nullptr, L},
    {"remotePresetVerticalCurtain", "پرده عمودی", "vertical curtain", nullptr, L},
    {"remotePresetHorizontalCurtain", "پرده افقی", "horizontal curtain", nullptr, L},
    {"remotePresetChandelier", "لوستر", "chandelier", nullptr, L},

    // Air-conditioner remote editor
    {"remoteAcEdit", "ویرایش", "Edit", "يحرر", L},
    {"remoteAcName", "نام", "name", "name", L},
    {"remoteAcRename", "تغییر نام", "Rename", "تغيير الاسم", L},
    {"remoteNoRegion", "بدون ناحیه", "No region", "بدون منطقة", L},
};
} // namespace

// Wraps the complete array, so a row added above is part of the chunk without any further step
// here.
AppLocalizationsChunk appLocalizationsRemoteEditor() { return appLocalizationsChunk(kRows); }
