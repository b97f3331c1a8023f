// Scenes: the scene list, the edit dialog and scene mode on the building
// page. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // The list and the edit dialog
    {"scenesTitle", "سناریوها", "Scenarios", "سيناريوهات", L},
    {"sceneEdit", "ویرایش", "Edit", "يحرر", L},
    {"sceneDelete", "حذف", "Delete", "يمسح", L},
    {"sceneDeleteQuestion", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},

    // Scene mode on the building page
    {"sceneSave", "ذخیره", "Save", "حفظ", L},
    {"sceneNameTitle", "نام سناریو", "Scene name", "اسم السيناريو", L},
    {"sceneSaveFailed", "ذخیره سناریو انجام نشد؛ ضبط سناریو ادامه دارد", "The scene was not saved; recording goes on",
     "لم يتم حفظ السيناريو؛ التسجيل مستمر", L},
    {"sceneSaveFailedTitle", "سناریو ذخیره نشد", "Scene not saved", "لم يتم حفظ السيناريو", L},
    // The bar while a scene is recorded: what goes on, and its two buttons
    {"sceneRecordingHint", "ضبط سناریو: ✓ ذخیره، × لغو", "Recording a scene: ✓ saves, × cancels",
     "تسجيل سيناريو: ✓ للحفظ، × للإلغاء", L},
    {"sceneRemoveStep", "حذف از سناریو", "Remove from scene", "إزالة من السيناريو", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsScenes() { return appLocalizationsChunk(kRows); }
