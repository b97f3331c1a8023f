// Building settings: the settings dialog's general and users tabs, the
// create-user dialog and the guest dialogs. Rows as in
// app_localizations_table.cpp; "cancel", "pleaseWait" and "doneSuccessfully"
// are common rows.

#include "classes/app_localizations_table.h"

namespace {
// Only the L flag is defined because each row below follows the interface language and has its own
// Persian, English and Arabic text. A row meant to stay Persian everywhere would need the opposite
// flag, true, which the sibling tables define as P. Adding such a row without that constant does
// not compile, since P is not visible from the other source files.
constexpr bool L = false; // follows the language

// "%1" marks the place of a value filled in at run time, and each translation must keep it. In
// "guestSettingsTitle" it leads in English but ends the Persian and Arabic texts: the value
// "Guest" gives "Guest settings", while Persian puts the name after "تنظیمات". Long texts are
// split into adjacent literals, which the compiler joins with nothing between them, so the space
// closing "backup " in "supportCancelQuestion" is needed to avoid "backupaccess". A comma dropped
// between two columns would join two languages into one text in the same way.
const AppLocalizationsRow kRows[] = {
    // General tab
    {"settingsDetails", "مشخصات", "Details", "تفاصيل", L},
    {"supportAccessDisabled", "دسترسی پشتیبانی غیر فعال است", "Support access is disabled", "تم تعطيل الوصول إلى الدعم", L},
    {"supportAccessActive", "دسترسی پشتیبانی به مدت %1 فعال می باشد", "Support access is active for %1",
     "الوصول إلى الدعم نشط لمدة %1", L},
    {"supportRenew", "تمدید", "Renew", "لتوسيع", L},
    {"supportActivation", "فعال سازی", "Activation", "التنشيط", L},
    {"settingsBuildingId", "شناسه ساختمان", "Building ID", "معرف المبنى", L},
    {"settingsBuildingName", "نام ساختمان", "Building Name", "اسم المبنى", L},
    {"settingsDeviceModel", "مدل دستگاه", "Device Model", "طراز الجهاز", L},
    {"settingsDeviceId", "شناسه دستگاه", "Device ID", "معرف الجهاز", L},
    {"settingsSoftwareVersion", "نسخه نرم افزار دستگاه", "Device Software Version", "إصدار برنامج الجهاز", L},
    {"settingsDeviceIp", "آی پی دستگاه", "Device IP", "IP الجهاز", L},
    {"settingsDatabaseVersion", "نسخه پایگاه داده", "Database Version", "نسخة قاعدة البيانات", L},
    {"settingsUsersVersion", "نسخه کاربران", "Users Version", "إصدار المستخدمين", L},
    {"settingsUnknown", "نامشخص", "Unknown", "مجهول", L},
    {"enterBuildingName", "نام ساختمان را وارد کنید", "Enter Building Name", "أدخل اسم المبنى", L},
    {"supportActivationQuestion", "در صورت فعال سازی، پشتیبان به تمامی امکانات ساختمان شما دسترسی خواهد داشت",
     "If activated, the support will have access to all the facilities of your building",
     "في حالة تفعيله، سيتمكن الدعم من الوصول إلى جميع مرافق المبنى الخاص بك", L},
    {"supportCancelQuestion",
     "درصورتی که همزمان به سیستم متصل باشید و دستگاه شما به اینترنت متصل باشد دسترسی پشتیبان بطور کامل لغو می گردد.",
     "If you are connected to the system at the same time and your device is connected to the Internet, backup "
     "access will be completely canceled.",
     "إذا كنت متصلاً بالنظام في نفس الوقت وكان جهازك متصلاً بالإنترنت، فسيتم إلغاء الوصول الاحتياطي بالكامل.", L},
    {"structureEditorOpen", "ویرایش ساختار ساختمان", "Edit the building's structure", "تعديل هيكل المبنى", L},
    {"restartQuestion", "آیا از راه اندازی مجدد دستگاه اطمینان دارید؟", "Are you sure you want to restart the device?",
     "هل أنت متأكد أنك تريد إعادة تشغيل الجهاز؟", L},

    // Users tab
    {"usersTitle", "کاربران", "Users", "المستخدمين", L},
    {"changeAdmin", "تغییر مدیریت", "Change Admin", "إدارة التغيير", L},
    {"usersNotAdminNotice",
     "در حال حاضر مدیریت ساختمان در اختیار کاربر دیگری می باشد. اگر شما مدیر ساختمان هستید از طریق تماس با مدیر فعلی، نسبت به دریافت مدیریت ساختمان اقدام بفرمایید",
     "At the moment, the building management is in the hands of another user. If you are the building manager, "
     "contact the current manager to get the building management.",
     "في الوقت الحالي، إدارة المبنى في يد مستخدم آخر. إذا كنت مدير المبنى، فاتصل بالمدير الحالي للحصول على إدارة المبنى.", L},
    {"usersAdmin", "مدیر", "Admin", "المدير", L},
    {"usersYou", "شما", "You", "انت", L},
    {"deleteUserQuestion", "آیا از حذف کاربر مطمئن هستید؟", "Are you sure you want to delete the user?",
     "هل أنت متأكد أنك تريد حذف المستخدم؟", L},
    {"codeSentToNewAdmin", "کد تایید ارسال شده برای مدیر جدید", "Verification code sent to new administrator",
     "تم إرسال رمز التحقق إلى المسؤول الجديد", L},
    {"codeSentToOldAdmin", "کد تایید ارسال شده برای مدیر قبلی", "Verification code sent to old administrator",
     "تم إرسال رمز التحقق إلى المسؤول القدیم", L},
    {"enterNewAdminName", "نام مدیر جدید را وارد کنید", "Enter the name of the new administrator",
     "أدخل اسم المسؤول الجديد", L},

    // Create-user dialog
    {"setUserAccess", "تعیین سطح دسترسی", "Set user access", "تعيين مستوى الوصول", L},
    {"addUser", "افزودن کاربر", "Add user", "إضافة مستخدم", L},
    {"accessName", "نام سطح دسترسی", "Access name", "اسم مستوى الوصول", L},
    {"userName", "نام کاربری", "User name", "اسم المستخدم", L},
    {"sceneProgramAccess", "دسترسی به سناریو ها و برنامه ها", "Access to Scenarios and Programs",
     "الوصول إلى السيناريوهات والبرامج", L},
    {"smsAccess", "دسترسی به پیام کوتاه", "Access to SMS", "الوصول إلى الرسائل القصيرة", L},
    {"userAddedSuccessfully", "کاربر با موفقیت افزوده شد", "User added successfully", "تمت إضافة المستخدم بنجاح", L},
    {"userWarning", "اخطار", "Warning", "تحذير", L},
    {"userExists", "کاربر قبلا در سیستم ثبت شده بود", "User exists", "تم تسجيل المستخدم بالفعل في النظام", L},

    // Guests
    {"guestTitle", "مهمان", "Guest", "ضيف", L},
    {"scanImageBelow", "عکس زیر را اسکن کنید", "Scan the image below", "امسح الصورة أدناه", L},
    {"activeSessions", "نشست های فعال", "active sessions", "الجلسات النشطة", L},
    {"deleteAll", "حذف همه", "delete all", "احذف الكل", L},
    {"linkShare", "اشتراک لینک", "link share", "مشاركة الرابط", L},
    {"copiedInMemory", "در حافظه کپی شد", "copied in memory", "منسوخ في الذاكرة", L},
    {"newCodeQuestion", "در صورت تایید، کد قبلی غیر فعال می شود. ادامه می دهید؟",
     "If confirmed, the previous code will be disabled. Do you continue?",
     "إذا تم التأكيد، سيتم تعطيل الرمز السابق. هل ستستمر؟", L},
    {"guestSettingsTitle", "تنظیمات %1", "%1 settings", "إعدادات %1", L},
    {"guestStatus", "وضعیت", "Status", "الحالة", L},
    {"guestActive", "فعال", "active", "نشط", L},
    {"guestDeactive", "غیر فعال", "Deactive", "غير نشط", L},
    {"guestAdminApproval", "تایید مدیر", "Admin Approval", "موافقة المسؤول", L},
    {"guestQrType", "نوع QR", "QR type", "نوع QR", L},
    {"guestStatic", "ثابت", "Static", "ثابت", L},
    {"guestDynamic", "پویا", "Dynamic", "ديناميكي", L},
    {"maxUserActivityTime", "حداکثر زمان فعالیت کاربر", "Maximum User Activity Time",
     "الحد الأقصى لوقت نشاط المستخدم", L},
    {"guestMinute", "دقیقه", "Minute", "دقيقة", L},
};
} // namespace

// The one name here that other source files can link to. The table and its flag sit in an unnamed
// namespace, so the sibling tables can all call theirs kRows and L without clashing at link time.
// The function's own name has no such protection and must stay unique across the program. Renaming
// a key in the table is not caught by the compiler, because keys are plain strings; code that
// looks up the old spelling has to be changed along with the row.
AppLocalizationsChunk appLocalizationsBuildingSettings() { return appLocalizationsChunk(kRows); }
