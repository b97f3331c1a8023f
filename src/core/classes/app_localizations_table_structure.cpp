// The building-structure editor (floors, regions, items) and the cameras:
// the camera tab, its dialogs and the camera views. The editor and the
// camera tab speak Persian in every language. Rows as in
// app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// The last value of a row: whether its Persian text is kept in every language. This table defines
// just this one constant, so a row that should follow the language needs a second one with the
// value false, as the sibling tables have. Because both sit in the unnamed namespace, this
// constant and kRows can carry the same names as those in another table file without clashing at
// link time.
constexpr bool P = true; // Persian in every language

// A row is the key, the Persian, the English and the Arabic text, then the flag; position alone
// tells the languages apart, so two swapped texts still compile. Blanks at the edges belong to the
// text, because some rows are pieces to be joined: "Edit " + "Region" + "s" reads "Edit Regions",
// and cameraEnterSuffix starts with a blank so that it can follow a field's name. Trimming them
// would run the words together. Rows with equal wording, such as structureChooseRegion and
// cameraRegionEmpty, keep separate keys, so one can be reworded without the other.
const AppLocalizationsRow kRows[] = {
    // The editor page and its tabs
    {"structureEditPrefix", "ویرایش ", "Edit ", "تعديل ", P},
    {"structureEditSuffix", " ها", "s", "ات", P},
    {"structureFloor", "طبقه", "Floor", "طابق", P},
    {"structureRegion", "ناحیه", "Region", "منطقة", P},
    {"structureItem", "آیتم", "Item", "عنصر", P},
    {"structureFloors", "طبقه ها", "Floors", "الطوابق", P},
    {"structureAddRegion", "افزودن ناحیه", "Add region", "إضافة منطقة", P},

    // Floor dialog
    {"structureEditFloor", "ویرایش طبقه", "Edit floor", "تعديل الطابق", P},
    {"structureFloorName", "نام طبقه", "Floor name", "اسم الطابق", P},
    {"structureFloorNameEmpty", "نام طبقه را وارد کنید", "Enter the floor name", "أدخل اسم الطابق", P},
    {"structureSaveFloor", "ذخیره طبقه", "Save floor", "حفظ الطابق", P},
    {"structurePickPlan", "انتخاب نقشه", "Choose plan", "اختر المخطط", P},
    {"structurePlanPicked", "نقشه انتخاب شده: ", "Chosen plan: ", "المخطط المختار: ", P},
    {"structurePlanNotPicture", "فایل نقشه باید تصویر باشد", "The plan file must be a picture",
     "يجب أن يكون ملف المخطط صورة", P},
    {"structurePlanTooLarge", "حداکثر حجم فایل نقشه 8 مگابایت است", "The plan file may be at most 8 MB",
     "الحد الأقصى لحجم ملف المخطط 8 ميغابايت", P},
    {"structurePlanMissing", "فایل نقشه پیدا نشد", "The plan file was not found", "لم يتم العثور على ملف المخطط", P},

    // Regions
    {"structureDeleteRegionQuestion", "آیا از حذف این ناحیه اطمینان دارید؟",
     "Are you sure you want to delete this region?", "هل أنت متأكد من حذف هذه المنطقة؟", P},
    {"structureRegionHasItems",
     "در این ناحیه تعدادی آیتم وجود دارد، ابتدا آیتم ها را به ناحیه های دیگر انتقال دهید سپس این ناحیه را حذف نمایید.",
     "This region holds items; move them to other regions first, then delete the region.",
     "توجد عناصر في هذه المنطقة؛ انقلها إلى مناطق أخرى أولاً ثم احذف المنطقة.", P},
    {"structureEditRegion", "ویرایش ناحیه", "Edit region", "تعديل المنطقة", P},
    {"structureRegionName", "نام ناحیه", "Region name", "اسم المنطقة", P},
    {"structureRegionNameEmpty", "نام ناحیه را وارد کنید", "Enter the region name", "أدخل اسم المنطقة", P},
    {"structureSaveRegion", "ذخیره ناحیه", "Save region", "حفظ المنطقة", P},

    // Items
    {"structureEditItem", "ویرایش آیتم", "Edit item", "تعديل العنصر", P},
    {"structureItemName", "نام آیتم", "Item name", "اسم العنصر", P},
    {"structureItemNameEmpty", "نام آیتم را وارد کنید", "Enter the item name", "أدخل اسم العنصر", P},
    {"structureSelectRegion", "انتخاب ناحیه", "Select region", "اختر المنطقة", P},
    {"structureChooseRegion", "ناحیه را انتخاب کنید", "Choose the region", "اختر المنطقة", P},
    {"structureLog", "لاگ :", "Log:", "السجل:", P},
    {"structureLogOn", "فعال", "Active", "مفعل", P},
    {"structureSaveItem", "ذخیره آیتم", "Save item", "حفظ العنصر", P},

    // Camera tab
    {"cameraTabTitle", "دوربین", "Camera", "كاميرا", P},
    {"cameraLinkAdd", "افزودن دوربین", "Add camera", "إضافة كاميرا", P},
    {"cameraRemoveDevice", "حذف دستگاه", "Remove device", "حذف الجهاز", P},
    {"cameraRemoveLinkQuestion", "آیا از حذف دوربین اطمینان دارید؟", "Are you sure you want to remove the camera?",
     "هل أنت متأكد من حذف الكاميرا؟", P},
    {"cameraRemoveLinkTitle", "حذف دوربین", "Remove camera", "حذف الكاميرا", P},
    {"cameraRemoveLinkDone", "دوربین با موفقیت حذف شد", "The camera was removed", "تم حذف الكاميرا بنجاح", P},
    {"cameraRemoveDeviceQuestion", "آیا از حذف دستگاه و دوربین های زیر مجموعه آن اطمینان دارید؟",
     "Are you sure you want to remove the device and its cameras?", "هل أنت متأكد من حذف الجهاز وكاميراته؟", P},
    {"cameraDone", "با موفقیت انجام شد", "Done", "تم بنجاح", P},
    {"cameraNoCameras", "دوربینی ثبت نشده است", "No cameras yet", "لا توجد كاميرات بعد", P},

    // Add camera dialog
    {"cameraAddDevice", "افزودن دستگاه", "Add device", "إضافة جهاز", P},
    {"cameraType", "انتخاب نوع دستگاه", "Device type", "نوع الجهاز", P},
    {"cameraTypeEmpty", "نوع دستگاه را انتخاب کنید", "Choose the device type", "اختر نوع الجهاز", P},
    {"cameraName", "نام دستگاه", "Device name", "اسم الجهاز", P},
    {"cameraNameEmpty", "نام دستگاه را وارد کنید", "Enter the device name", "أدخل اسم الجهاز", P},
    {"cameraIp", "آدرس آی پی", "IP address", "عنوان IP", P},
    {"cameraIpInvalid", "آدرس آی پی را صحیح وارد کنید", "Enter a valid IP address", "أدخل عنوان IP صحيحاً", P},
    {"cameraPort", "پورت", "Port", "المنفذ", P},
    {"cameraPortInvalid", "آدرس پورت را صحیح وارد کنید", "Enter a valid port", "أدخل منفذاً صحيحاً", P},
    {"cameraUsername", "نام کاربری", "User name", "اسم المستخدم", P},
    {"cameraUsernameEmpty", "نام کاربری را وارد کنید", "Enter the user name", "أدخل اسم المستخدم", P},
    {"cameraPassword", "کلمه عبور", "Password", "كلمة المرور", P},
    {"cameraPasswordEmpty", "کلمه عبور را وارد کنید", "Enter the password", "أدخل كلمة المرور", P},
    {"cameraSaveDevice", "ذخیره دستگاه", "Save device", "حفظ الجهاز", P},

    // Add-to-region dialog
    {"cameraEnterSuffix", " را وارد کنید", " is required", " مطلوب", P},
    {"cameraRegionEmpty", "ناحیه را انتخاب کنید", "Choose the region", "اختر المنطقة", P},
    {"cameraSaveLink", "ذخیره دوربین", "Save camera", "حفظ الكاميرا", P},

    // Camera views
    {"cameraHd", "HD", "HD", "HD", P},
};
} // namespace

// The rows have internal linkage, so this function is their one way out of the file. A new row
// needs no change here, since the array takes its length from the initialiser. kRows has static
// storage and outlives the call, so a chunk may go on referring to it. Limits named in the texts
// are wording alone: if the 8 MB of structurePlanTooLarge changes, its three texts have to be
// edited by hand.
AppLocalizationsChunk appLocalizationsStructure() { return appLocalizationsChunk(kRows); }
