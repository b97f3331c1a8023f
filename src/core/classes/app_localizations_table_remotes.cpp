// Infrared and radio remotes: the remote list, remote tiles, the key pad and
// key learning. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Supplies the texts for listing remotes, pressing their keys and teaching a key its code, as rows
// handed out together by one function. All rows follow the language. Some wording also exists
// under other keys, such as remoteListNew here and remoteNewRemote in the editor's table, so
// changing one does not change the other.
constexpr bool L = false; // follows the language

// remoteActionsFor has no placeholder but ends in a blank in Persian and English, leaving room for
// a name after it: "Actions for " and TV give "Actions for TV". Trimming that blank would join the
// two words. The learning texts come in pairs, remoteCodeNotDefined with remoteCodeDefined and
// remoteLearn with remoteLearnAgain, so reword both halves alike.
const AppLocalizationsRow kRows[] = {
    // Remote tiles and the remote list
    {"remoteNoName", "بدون نام", "No name", nullptr, L},
    {"remoteSelectTransmitter", "ریموت را انتخاب کنید", "Select remote", nullptr, L},
    {"remoteListNew", "ریموت جدید", "New remote", nullptr, L},
    {"remoteListRefresh", "بروزرسانی", "Refresh", "تحديث", L},
    {"remoteListAdd", "افزودن ریموت", "Add a remote", nullptr, L},
    {"remoteListAddLater", "افزودن این نوع ریموت هنوز در دسترس نیست", "Adding this kind of remote is not available yet", nullptr, L},
    {"remoteActionsFor", "اقدامات ", "Actions for ", nullptr, L},
    {"remoteActionDelete", "حذف", "Delete", "يمسح", L},
    {"remoteActionEdit", "ویرایش", "Edit", "يحرر", L},
    {"remoteDeleteQuestion", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},

    // Key pad
    {"remoteNotConnected", "ریموت به دستگاهی متصل نمی باشد", "The remote is not connected to a device", nullptr, L},
    {"remoteSelectDevice", "انتخاب دستگاه", "Select the device", nullptr, L},
    {"remoteNotSelected", "انتخاب نشده", "Not selected", nullptr, L},
    {"remoteKeyOn", "روشن", "on", "على", L},
    {"remoteKeyOff", "خاموش", "off", "ايقاف", L},
    {"remoteKeyOpen", "باز کردن", "open", nullptr, L},
    {"remoteKeyClose", "بستن", "close", nullptr, L},
    {"remoteKeyActivate", "فعال کردن", "Activate", nullptr, L},
    {"remoteKeyDeactivate", "غیر فعال کردن", "Deactivate", nullptr, L},

    // Key learning
    {"remoteEditButton", "ویرایش دستور کلید", "Edit Button Command", nullptr, L},
    {"remotePressKey", "دکمه ریموت را فشار دهید", "press remote key", nullptr, L},
    {"remoteCancel", "انصراف", "Cancel", "يلغي", L},
    {"remoteCodeNotDefined", "کد دستوری تعریف نشده است", "Code not defined", nullptr, L},
    {"remoteCodeDefined", "کد دستوری تعریف شده است", "Code defined", nullptr, L},
    {"remoteTestCode", "تست کد دستوری", "Test code", nullptr, L},
    {"remoteLearn", "لرن کردن", "Learn", nullptr, L},
    {"remoteLearnAgain", "لرن کردن مجدد", "Learn again", nullptr, L},
    {"remoteDeleteCode", "حذف کد", "Delete code", nullptr, L},
};
} // namespace

// Gives other source files their access to the rows, since the array's unnamed namespace hides it
// from them.
AppLocalizationsChunk appLocalizationsRemotes() { return appLocalizationsChunk(kRows); }
