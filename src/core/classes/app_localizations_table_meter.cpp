// Meters, the voltage manager and the GSM module: texts. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Gives the meter dialogs, the voltage manager and the GSM module their texts, from units and
// limits to warnings and operator names. Each row is a key with a Persian, an English and an
// optional Arabic text, closed by one of these two flags. The function at the end passes the table
// on as a chunk. Only gsmWaitTitle and gsmProcessing use P, so the notice shown while a command is
// processed stays Persian while the rest of the module follows the language.
constexpr bool P = true;  // Persian in every language
// L does not promise an Arabic text: many rows below pair it with nullptr. The flag says whether
// the language counts, and the null says only that the row has no Arabic wording of its own.
constexpr bool L = false; // follows the language

// Columns are filled by position, so a row without Arabic still needs its nullptr to keep the flag
// in the fifth place. rangeOutputEnabledWithDelay takes a finished duration text as %1, unit
// included: "5 seconds" gives "Output enabled with 5 seconds delay". rangeOutputEnabled has no
// placeholder and suits an output without a delay. meterDc and meterAc repeat the same letters in
// all three columns, so these signs look the same in every language.
const AppLocalizationsRow kRows[] = {
    // Multimeter configuration
    {"multimeterSettings", "تنظیمات مولتی متر", "Multimeter settings", nullptr, L},
    {"meterMeasurementUnit", "واحد اندازه گیری", "Measurement unit", nullptr, L},
    {"meterCurrent", "جریان", "Current", nullptr, L},
    {"meterVoltage", "ولتاژ", "Voltage", nullptr, L},
    {"meterPower", "توان", "Power", nullptr, L},
    {"meterMeasurementType", "نوع اندازه گیری", "Measurement type", nullptr, L},
    {"meterDc", "DC", "DC", "DC", L},
    {"meterAc", "AC", "AC", "AC", L},
    {"meterConversionRatio", "نسبت تبدیل", "Conversion ratio", nullptr, L},
    {"meterMaximumDisplay", " رنج نمایش", "Maximum display", nullptr, L},
    {"meterNoNumber", "عدد معتبری وارد نشده است", "Enter a number first", nullptr, L},

    // Distance meter
    {"rangeDistance", "فاصله", "Distance", nullptr, L},
    {"rangeCentimeter", "سانتی متر", "centimeter", nullptr, L},
    {"rangeAutoSpacing", "تعیین فاصله خودکار", "Auto spacing", nullptr, L},
    {"rangeOutputDisabled", "خروجی غیر فعال", "Output disabled", nullptr, L},
    {"rangeOutputEnabled", "خروجی فعال", "Output enabled", nullptr, L},
    // %1: the delay as a duration text
    {"rangeOutputEnabledWithDelay", "خروجی با تاخیر %1 فعال", "Output enabled with %1 delay", nullptr, L},
    {"rangeMinimum", "حداقل", "minimum", nullptr, L},
    {"rangeMaximum", "حداکثر", "maximum", nullptr, L},

    // Lux meter
    {"luxCalibrationTitle", "میزان کالیبر روشنایی را وارد کنید", "Enter the amount of brightness caliber", nullptr, L},
    {"meterWarning", "اخطار", "Warning", "تحذير", L},
    {"luxCalibrationAdminsOnly", "فقط مدیران ساختمان می توانند حسگر نور را کالیبره کنند",
     "Only the building's administrators can calibrate the light sensor",
     "يمكن لمسؤولي المبنى فقط معايرة حساس الضوء", L},

    // Voltage manager
    {"powerManagerTitle", "مدیریت ولتاژ", "Power Manager", "إدارة الجهد الكهربائي", L},
    {"powerHighLimit", "حد بالای ولتاژ", "High voltage limit", "حد الجهد العالي", L},
    {"powerLowLimit", "حد پایین ولتاژ", "Low voltage limit", "حد الجهد المنخفض", L},
    {"powerBackupSource", "منبع پشتیبان", "Backup Source", "مصدر النسخ الاحتياطي", L},
    {"powerMainSource", "منبع اصلی", "Main Source", "المصدر الرئيسي", L},

    // GSM module
    {"gsmDeviceNumber", "شماره دستگاه", "Device number", nullptr, L},
    {"gsmUseSimInternet", "استفاده از اینترنت سیم کارت", "Use Sim card internet", nullptr, L},
    {"gsmInternetOffWarning",
     "فعال سازی مجدد در صورت نبود اینترنت، فقط از طریق پیامک امکان پذیر می باشد. ادامه می دهید؟",
     "Reactivation is possible only through SMS if there is no internet. Do you continue?", nullptr, L},
    {"gsmMessagingOnly", "فقط مدیران ساختمان و کاربران دارای دسترسی پیامک می توانند از این گزینه استفاده کنند",
     "Only the building's administrators and members allowed to send messages can use this",
     "يمكن فقط لمسؤولي المبنى والأعضاء المسموح لهم بإرسال الرسائل استخدام هذا", L},
    {"gsmRunUssd", "اجرای کد USSD", "Run USSD", nullptr, L},
    {"gsmChargeInquiry", "استعلام شارژ", "Charge Inquiry", nullptr, L},
    {"gsmEnterUssd", "دستور مورد نظر را وارد کنید", "Enter USSD command", nullptr, L},
    {"gsmSureToDelete", "آیا از حذف اطمینان دارید؟", "Are you sure to delete?", "هل انت متأكد من الحذف؟", L},
    {"gsmWaitTitle", "لطفا شکیبا باشید", "Please wait", nullptr, P},
    {"gsmProcessing", "دستگاه در حال پردازش دستور می باشد", "The device is processing the command", nullptr, P},
    {"gsmSaveFailedTitle", "خطا", "Error", "خطأ", L},
    {"gsmNumberNotSaved", "شماره ذخیره نشد؛ شماره قبلی باقی ماند",
     "The number was not saved; the old number stays", "لم يتم حفظ الرقم؛ بقي الرقم السابق", L},
    {"operatorIrancell", "ایرانسل", "Irancell", nullptr, L},
    {"operatorMci", "همراه اول", "Mci", nullptr, L},
    {"operatorRightel", "رایتل", "Rightel", nullptr, L},
};
} // namespace

// The rows can be reached from outside this source only through this function, since kRows has
// internal linkage. No count is passed beside the array, so rows can be added or removed above
// without touching this line.
AppLocalizationsChunk appLocalizationsMeter() { return appLocalizationsChunk(kRows); }
