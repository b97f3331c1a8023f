// Programs: the dialogs of each action kind and the music-step editor with
// its source pickers. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Holds what the editors of a program's actions say: calls and messages, alarm commands, remote
// keys and the music step. Each row joins a key to its Persian, English and optional Arabic text,
// and its flag settles whether the interface language counts. The function at the end hands the
// rows on as one chunk. P marks all the musicStep rows and actionRemoteNoCode, so the music-step
// editor stays Persian even though its rows have English texts.
constexpr bool P = true;  // Persian in every language
// Some rows with this flag have nullptr for Arabic, such as actionSendTo and actionSecurityEnable,
// so following the language does not mean that all three texts exist.
constexpr bool L = false; // follows the language

// The Persian labels of musicStepOffline, musicStepOnline and musicStepInput end in a colon and a
// space, so a value can be put straight after them; their English texts have neither.
// actionRemoteWarning follows the language while actionRemoteNoCode is fixed to Persian, so shown
// together in an English interface they would read as an English title over a Persian message.
const AppLocalizationsRow kRows[] = {
    {"actionUnknown", "نامشخص", "Unknown", "مجهول", L},
    {"actionNoRegions", "این ساختمان منطقه ای ندارد", "This building has no regions", "لا توجد مناطق في هذا المبنى", L},
    {"actionNoItems", "در این منطقه آیتم قابل روشن و خاموش شدن نیست",
     "There is no item to switch in this region", "لا يوجد عنصر للتبديل في هذه المنطقة", L},

    // Call and SMS
    {"actionContactWith", "تماس با :", "Contact with", nullptr, L},
    {"actionWithSim", "با سیم کارت :", "Whit SimCard", nullptr, L},
    {"actionSelectUser", "انتخاب کاربر", "select user", "اختيار المستخدم", L},
    {"actionSendTo", "ارسال به", "Send to", nullptr, L},

    // Security
    {"actionSelectSecurity", "دزدگیر مورد نظر را انتخاب کنید", "Select the security", "اختر المنبه المطلوب", L},
    {"actionSecurityEnable", "امنیتی فعال شود", "Security be activated", nullptr, L},
    {"actionSecurityDisable", "امنیتی غیر فعال شود", "Security be deactivated", nullptr, L},
    {"actionSecurityAlarm", "آژیر امنیتی فعال شود", "Security horn be activated", nullptr, L},
    {"actionSecurityPassword", "رمز امنیتی را وارد کنید", "Enter Security Password", "أدخل كلمة المرور الأمنية", L},
    {"actionNoSecurity", "این ساختمان دزدگیر ندارد؛ این فرمان اجرا نخواهد شد",
     "This building has no alarm panel; this command will not run",
     "لا يوجد جهاز إنذار في هذا المبنى؛ لن يتم تنفيذ هذا الأمر", L},
    {"actionNoPlayers", "این ساختمان پخش کننده موسیقی ندارد", "This building has no music player",
     "لا يوجد مشغل موسيقى في هذا المبنى", L},

    // Remote
    {"actionRemoteLongPress", "در حالت فشردن طولانی انتخاب شده", "selected in long press mode", nullptr, L},
    {"actionRemoteShortPress", "در حالت فشردن کوتاه انتخاب شده", "selected in short press mode", nullptr, L},
    {"actionRemoteWarning", "اخطار", "Warning", "تحذير", L},
    {"actionRemoteNoCode", "دکمه انتخاب شده کد ندارد", "the chosen key has no code", nullptr, P},
    {"actionRemoteBack", "بازگشت", "Back", "رجوع", L},
    {"actionRemoteDelete", "حذف", "Delete", "يمسح", L},

    // The music-step editor and its pickers
    {"musicStepTitle", "فرمان پخش صوت", "audio play command", nullptr, P},
    {"musicStepVolumeTitle", "تنظیم صدا", "set volume", nullptr, P},
    {"musicStepPlayState", "حالت پخش", "play state", nullptr, P},
    {"musicStepPlay", "پخش", "play", nullptr, P},
    {"musicStepStop", "توقف", "stop", nullptr, P},
    {"musicStepOffline", "سورس آفلاین : ", "offline source", nullptr, P},
    {"musicStepOnline", "پلی لیست آنلاین : ", "online playlist", nullptr, P},
    {"musicStepInput", "ورودی : ", "input", nullptr, P},
    {"musicStepSettings", "تنظیمات صدا و پخش", "sound and play settings", nullptr, P},
    {"musicStepSelectInput", "ورودی مورد نظر را انتخاب کنید", "select the input you want", nullptr, P},
    {"musicStepSelectPlaylist", "انتخاب پلی لیست", "select playlist", nullptr, P},
    {"musicStepPublic", "عمومی", "public", nullptr, P},
    {"musicStepPersonal", "شخصی", "personal", nullptr, P},
    {"musicStepSelectFolder", "انتخاب پوشه", "select folder", nullptr, P},
};
} // namespace

// New action texts need only a row in kRows, because the array is passed whole and no size is
// written here.
AppLocalizationsChunk appLocalizationsProgramActions() { return appLocalizationsChunk(kRows); }
