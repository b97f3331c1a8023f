// Zone sound: the volume sheet, the Bluetooth settings dialog and the
// synchronised-playing dialog. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language
constexpr bool E = true;  // the Persian text in every language

const AppLocalizationsRow kRows[] = {
    // The volume sheet (its slider labels are English everywhere)
    {"zoneSoundRegions", "ناحیه ها", "Regions", "المناطق", L},
    {"zoneSoundUnknown", "نامشخص", "Unknown", "مجهول", L},
    {"zoneSoundBass", "Bass", "Bass", "Bass", E},
    {"zoneSoundMain", "Main", "Main", "Main", E},
    {"zoneSoundTreble", "Treble", "Treble", "Treble", E},

    // Bluetooth settings
    {"zoneBluetoothTitle", "تنظیمات بلوتوث", "Bluetooth Settings", "إعدادات البلوتوث", L},
    {"zoneBluetoothPassword", "کلمه عبور", "Password", "كلمة المرور", L},
    {"zoneBluetoothDeviceName", "نام دستگاه", "Device Name", "اسم الجهاز", L},
    {"zoneBluetoothWithoutPin", "بدون رمز", "Without PIN", "بدون رمز", L},
    {"zoneBluetoothDevices", "لیست دستگاه های متصل شده", "List of connected devices", "قائمة الأجهزة المتصلة", L},
    {"zoneBluetoothNewPassword", "کلمه عبور جدید را وارد کنید", "Enter new password", "أدخل كلمة المرور الجديدة", L},
    {"zoneBluetoothNewName", "نام جدید را وارد کنید", "Enter the new name", nullptr, E},
    {"zoneBluetoothPinInvalid", "کلمه عبور باید شش رقم باشد", "The password must be six digits",
     "يجب أن تتكون كلمة المرور من ستة أرقام", L},
    {"zoneBluetoothSelectArea", "انتخاب ناحیه صوتی", "Select sound area", "حدد منطقة الصوت", L},
    {"zoneBluetoothDeleteQuestion", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},

    // Synchronised playing
    {"zoneSyncTitle", "تنظیمات پخش همزمان", "Simultaneous play settings", "إعدادات اللعب المتزامنة", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsZoneSound() { return appLocalizationsChunk(kRows); }
