// The main board's Wi-Fi, clock and location tabs and the default-network
// dialog. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Holds the wording of the main board's settings tabs and of the dialog that joins a network by
// hand. A row is a key, its Persian, English and Arabic texts, and a flag that decides whether the
// text changes with the interface language. The function at the end hands the whole table out as
// one chunk.
constexpr bool L = false; // follows the language
// In this table the flag and the Arabic column go together: the rows marked P have nullptr for
// Arabic, and the rows marked L have an Arabic text. A row moved from P to L therefore needs an
// Arabic text to keep that pattern.
constexpr bool P = true;  // Persian in every language

// The open-network question is built from two rows around the network's name, so their edge spaces
// matter: "Are you sure to join the network ", then Home, then "?" gives "Are you sure to join the
// network Home?". The English text of boardWifiDefaultNetworkInfo is two literals that the
// compiler joins; a comma between them would push the second half into the Arabic column.
// boardLocationTitle and boardLocationStoredTitle read alike in Persian and English but differ in
// their flag, so merging them would change the language of one.
const AppLocalizationsRow kRows[] = {
    // Wi-Fi tab
    {"boardWifiTitle", "ارتباط", "Wifi", "روابط", L},
    {"boardWifiName", "نام شبکه", "Wifi name", "اسم الشبكة", L},
    {"boardWifiNotConnected", "متصل نیست", "Not connected", "غير متصل", L},
    {"boardWifiDefaultNetwork", "شبکه پیشفرض", "Default network", "الشبكة الافتراضية", L},
    {"boardWifiDefaultNetworkInfo",
     "اطلاعات شبکه پیشفرض به منظور اتصال خودکار دستگاه به شبکه مورد نظر ذخیره می شود و امکان ویرایش دارد",
     "Default network information is saved in order to automatically connect the device to the desired network "
     "and can be edited",
     "يتم حفظ معلومات الشبكة الافتراضية لتوصيل الجهاز تلقائيًا بالشبكة المطلوبة ويمكن تعديلها", L},
    {"boardWifiNetworksList", "لیست شبکه ها", "Networks List", "قائمة الشبكات", L},
    {"boardWifiDisconnectQuestion", "آیا از قطع اتصال وای فای اطمینان دارید؟",
     "Are you sure you're disconnecting from Wi-Fi?", "هل أنت متأكد من قطع الاتصال بشبكة Wi-Fi؟", L},
    {"boardWifiEnterPassword", "کلمه عبور مودم را وارد کنید", "Enter the modem password", "أدخل كلمة مرور المودم",
     L},
    // The open-network question: these two around the network's name.
    {"boardWifiJoinOpenBefore", "آیا از اتصال به شبکه ", "Are you sure to join the network ", nullptr, P},
    {"boardWifiJoinOpenAfter", " اطمینان دارید؟", "?", nullptr, P},
    {"boardWifiRefresh", "بروزرسانی", "Refresh", "تحديث", L},
    {"boardWifiDisconnect", "قطع اتصال", "Disconnect", "قطع الاتصال", L},
    {"boardWifiEdit", "ویرایش", "Edit", "يحرر", L},
    {"boardWifiNoBoard", "این ساختمان دستگاه اصلی ندارد", "This building has no main device",
     "لا يوجد جهاز رئيسي في هذا المبنى", L},

    // Default-network (manual connection) dialog
    {"boardWifiSsid", "نام مودم", "SSID", "اسم المودم", L},
    {"boardWifiPassword", "کلمه عبور", "Password", "كلمة المرور", L},
    {"boardWifiUseMainSettings", "استفاده از تنظیمات دستگاه اصلی", "Use main device settings",
     "استخدام إعدادات الجهاز الأصلية", L},
    {"boardWifiConfirm", "تایید", "Confirm", nullptr, P},
    {"boardWifiNoPasswordAfter", " بدون پسورد اطمینان دارید؟", "without a password?", nullptr, P},
    {"boardWifiSecurity", "امنیت", "Security", "الأمان", L},

    // Clock tab
    {"boardClockTitle", "ساعت", "Clock", "الساعة", L},
    {"boardClockSynchronize", "همگام سازی", "Synchronize", "التزامن", L},
    {"boardClockServerTime", "ساعت سرور", "Server time", "وقت الخادم", L},
    // Labels the server's clock while the computer's clock stands in for it.
    {"boardClockComputerTime", "ساعت این رایانه", "This computer's time", "وقت هذا الحاسوب", L},
    {"boardClockDeviceTime", "ساعت دستگاه", "Device time", "وقت الجهاز", L},
    {"boardClockDeviceUnavailable", "دستگاه در دسترس نیست", "Device is not available", "الجهاز غير متوفر", L},

    // Location tab
    {"boardLocationTitle", "موقعیت مکانی", "Location", "موقع", L},
    {"boardLocationStoredTitle", "موقعیت مکانی", "Location", nullptr, P},
    {"boardLocationStoredText", "با موفقیت ثبت شد", "Stored successfully", nullptr, P},
    {"boardLocationServiceOff", "سرویس موقعیت یاب خاموش است", "The location service is off",
     "خدمة تحديد الموقع متوقفة", L},
    {"boardLocationPermissionDenied", "اجازه دسترسی به موقعیت داده نشد", "Permission to use the location was denied",
     "تم رفض إذن استخدام الموقع", L},
    {"boardLocationUnavailable", "موقعیت این رایانه در دسترس نیست", "This computer's position is not available",
     "موقع هذا الكمبيوتر غير متوفر", L},
    {"boardLocationLatitude", "عرض جغرافیایی", "Latitude", "خط العرض", L},
    {"boardLocationLongitude", "طول جغرافیایی", "Longitude", "خط الطول", L},
    {"boardLocationStore", "ثبت", "Store", "حفظ", L},

    // The demo's and gallery's own host of the three tabs
    {"boardSettingsTitle", "تنظیمات دستگاه اصلی", "Main device settings", "إعدادات الجهاز الرئيسي", L},
};
} // namespace

// kRows has static storage, so its rows outlive this call and a chunk may refer to them for the
// whole run. The array is hidden in the unnamed namespace, which lets the other tables use the
// same name without a clash.
AppLocalizationsChunk appLocalizationsMainBoard() { return appLocalizationsChunk(kRows); }
