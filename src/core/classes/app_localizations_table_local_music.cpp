// Music of this computer: its folders, songs and artists, and the queue that
// copies songs to a zone's SD card; the names a board's card may take.
// Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
// Supplies the wording for browsing this computer's songs, for uploading them to a card and for
// refusing a name on that card. Each row puts a key beside its Persian, English and Arabic texts
// and ends with this flag. All the rows here use L and carry an Arabic text, so no line stays
// Persian for other readers. The rows reach the rest of the program through the one function at
// the end.
constexpr bool L = false; // follows the language

// %1 is the song an upload message speaks of, and its place changes with the language, so keep it
// in all three texts when rewording. localUploadBadName also needs %2 for the reason, and the
// boardName rows are full sentences that fit there: "The name a:b cannot be used: A name cannot
// contain :". The doubled backslash in boardNameSeparator is one backslash on screen. The 64 of
// boardNameTooLong is plain text in each language, with Persian digits in the Persian one, so a
// new limit means three edits.
const AppLocalizationsRow kRows[] = {
    // The tabs
    {"localNoSong", "آهنگی وجود ندارد", "There is no song", "لا توجد أغنية", L},
    {"localDefaultFolders", "پیشفرض", "Default", "افتراضي", L},
    {"localAddFolder", "افزودن", "Add", "يضيف", L},
    {"localFavourites", "مورد علاقه های من", "My Favorites", "مفضلاتي", L},
    {"localSongsTab", "آهنگ ها", "Songs", "الأغاني", L},
    {"localArtistsTab", "خواننده ها", "Artists", "الفنانون", L},
    {"localFoldersTab", "پوشه ها", "Folders", "المجلدات", L},
    {"localFavouritesTab", "علاقه مندی ها", "Favourites", "المفضلة", L},
    {"localSelectAll", "انتخاب همه", "Select all", "تحديد الكل", L},
    {"localUpload", "آپلود", "Upload", "رفع", L},
    {"localPlay", "پخش", "Play", "تشغيل", L},
    {"localChooseFolder", "انتخاب پوشه", "Choose a folder", "اختر مجلدا", L},
    {"localScanning", "در حال جستجوی آهنگ ها", "Looking for songs", "جارٍ البحث عن الأغاني", L},

    // The upload list
    {"localUploadList", "لیست آپلود", "Upload list", "قائمة الرفع", L},
    {"localStopAll", "توقف همه", "Stop all", "إيقاف الكل", L},
    {"localUploading", "در حال آپلود", "Uploading", "جارٍ الرفع", L},
    {"localUploadFailed", "آپلود %1 انجام نشد", "%1 was not uploaded", "لم يتم رفع %1", L},
    {"localUploadExists", "%1 از قبل روی کارت حافظه هست و آپلود نشد", "%1 is already on the card and was not uploaded",
     "%1 موجود على البطاقة ولم يتم رفعه", L},
    {"localUploadBusy", "انتقال دیگری به همان مقصد %1 در جریان است؛ آپلود نشد",
     "Another transfer to the same place as %1 is under way; it was not uploaded",
     "نقل آخر إلى نفس مكان %1 قيد التنفيذ؛ لم يتم رفعه", L},
    {"localUploadUnreadable", "فایل %1 خوانده نشد و آپلود نشد", "%1 could not be read and was not uploaded",
     "تعذرت قراءة %1 ولم يتم رفعه", L},
    {"localUploadNoBoard", "برد این زون پیدا نشد؛ %1 آپلود نشد", "The zone's board was not found; %1 was not uploaded",
     "لم يتم العثور على لوحة المنطقة؛ لم يتم رفع %1", L},
    {"localUploadBadName", "نام %1 پذیرفته نیست: %2", "The name %1 cannot be used: %2", "لا يمكن استخدام الاسم %1: %2", L},

    // Names on a board's card
    {"boardNameEmpty", "نام خالی است", "The name is empty", "الاسم فارغ", L},
    {"boardNameSeparator", "نام نباید / یا \\ داشته باشد", "A name cannot contain / or \\", "لا يمكن أن يحتوي الاسم على / أو \\", L},
    {"boardNameDrive", "نام نباید : داشته باشد", "A name cannot contain :", "لا يمكن أن يحتوي الاسم على :", L},
    {"boardNameParent", "نام نباید .. داشته باشد", "A name cannot contain ..", "لا يمكن أن يحتوي الاسم على ..", L},
    {"boardNameControl", "نام حروف کنترلی دارد", "The name contains control characters", "يحتوي الاسم على أحرف تحكم", L},
    {"boardNameTooLong", "نام بیش از ۶۴ حرف است", "A name cannot be longer than 64 characters",
     "لا يمكن أن يتجاوز الاسم 64 حرفا", L},
};
} // namespace

// Passes the array without a row count, so a new row needs no change here.
AppLocalizationsChunk appLocalizationsLocalMusic() { return appLocalizationsChunk(kRows); }
