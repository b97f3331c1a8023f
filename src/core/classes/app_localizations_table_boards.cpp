// The boards of a building, a board's Wi-Fi, finding boards and the
// installer's package tools: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// The last column of a row. With P the Persian text is shown whatever the interface language, so
// the English wording of "packageInquire" does not reach an English user. Each P row here has
// nullptr for Arabic; changing one to L therefore calls for an Arabic text too, or for accepting
// the fallback.
constexpr bool P = true;  // Persian in every language
// With L the interface language picks the column: "boardsRestart" gives "Restart" in English and
// "إعادة التشغيل" in Arabic.
constexpr bool L = false; // follows the language

// Columns are positional: key, Persian, English, Arabic, language flag. Some package rows repeat
// the English text in the Arabic column, so "packageSave" reads "Save" in an Arabic interface
// although it is marked L. "findBoardTitle" and "findBoardAdd" hold the same three texts under
// separate keys, so rewording one leaves the other as it was.
const AppLocalizationsRow kRows[] = {
    // Boards dialog
    {"boardsTitle", "دستگاه ها", "Devices", "الأجهزة", L},
    {"boardsMainDevice", "دستگاه اصلی", "Main Device", "الجهاز الرئيسي", L},
    {"boardsAddress", "آدرس", "Address", "عنوان", L},
    {"boardsSynchronize", "همگام سازی", "Synchronize", "التزامن", L},
    // The panel buttons' tips and what a press did.
    {"boardsWifiSettings", "تنظیمات وای فای", "Wi-Fi settings", "إعدادات Wi-Fi", L},
    {"boardsRestart", "راه اندازی مجدد", "Restart", "إعادة التشغيل", L},
    {"boardsIdentify", "شناسایی دستگاه", "Identify", "تعريف الجهاز", L},
    {"boardsUpload", "ارسال تنظیمات سرور", "Send server settings", "إرسال إعدادات الخادم", L},
    {"boardsInStep", "دستگاه همگام است", "The device is synchronized", "الجهاز متزامن", L},
    {"boardsExpand", "نمایش عملیات", "Show actions", "عرض الإجراءات", L},
    {"boardsSent", "فرمان به دستگاه ارسال شد", "The command was sent to the device", "تم إرسال الأمر إلى الجهاز", L},
    {"boardsNotSent", "فرمان ارسال نشد: راهی به دستگاه شناخته نیست", "Not sent: no way to the device is known", "لم يُرسل الأمر: لا يوجد طريق معروف إلى الجهاز", L},
    {"boardsAnswered", "وضعیت دستگاه ها به روز شد", "The devices' state was updated", "تم تحديث حالة الأجهزة", L},
    {"boardsNoAnswer", "دستگاه اصلی پاسخی نداد: ممکن است خاموش یا قطع باشد", "The main device did not answer: it may be off or disconnected", "لم يجب الجهاز الرئيسي: قد يكون مطفأ أو غير متصل", L},

    // A board's Wi-Fi
    {"deviceWifiDisconnect", "قطع ارتباط", "Disconnect", "قطع الاتصال", L},
    {"boardWifiNetworks", "لیست شبکه ها", "Networks List", "قائمة الشبكات", L},

    // Finding boards
    {"findBoardTitle", "افزودن دستگاه", "Add Device", "اضف جهاز", L},
    {"findBoardDeviceId", "شناسه دستگاه", "Device ID", "معرف الجهاز", L},
    {"findBoardAdd", "افزودن دستگاه", "Add Device", "اضف جهاز", L},

    // Package manager
    {"packageTitle", "مدیریت پکیج", "Package manager", "Package manager", L},
    {"packageSave", "ذخیره", "Save", "Save", L},
    {"packageDeviceId", "شناسه دستگاه", "Device ID", "معرف الجهاز", L},
    {"packageOnlyOnAndroid", "فقط در اندروید پشتیبانی می شود", "only supports on android", "only supports on android", L},
    {"packageEnterUid", "شناسه دستگاه را وارد کنید", "Enter uid", "Enter uid", L},
    {"packageSendToDevice", "ارسال به دستگاه", "Send to the board", nullptr, P},
    {"packageInquire", "استعلام", "Inquire", nullptr, P},
    {"packageAddedDevices", "دستگاه های اضافه شده", "Added devices", nullptr, P},

    // Package database uploader
    {"packageDbTitle", "ارسال دیتابیس پکیج", "Sending the package database", nullptr, P},
    {"packageDbPreparing", "آماده سازی دیتابیس", "Preparing the database", nullptr, P},
    {"packageDbConnecting", "اتصال به دستگاه", "Connecting to the board", nullptr, P},
    {"packageDbSending", "ارسال دیتابیس", "Sending the database", nullptr, P},
    {"packageDbCheckConnection", "لطفا از ارتباط دستگاه اطمینان حاصل فرمایید", "Please make sure the board is connected", nullptr, P},
};
} // namespace

// The call passes no count and the table has no end marker, so the length has to come from the
// array's type. Keep kRows a real array: a new row is then counted by itself, while a plain
// pointer would lose the size.
AppLocalizationsChunk appLocalizationsBoards() { return appLocalizationsChunk(kRows); }
