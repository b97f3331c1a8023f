// The catalogue's album, artist and playlist dialogs: texts. Rows as in
// app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    {"catalogueAlbums", "آلبوم ها", "Albums", "الألبومات", L},
    // The one entry of the owner's menu on a song of the playlist.
    {"catalogueRemoveSong", "حذف", "Delete", "يمسح", L},
    {"catalogueRemoveFailed", "آهنگ از لیست پخش حذف نشد", "The song was not removed from the playlist",
     "لم تتم إزالة الأغنية من قائمة التشغيل", L},
    {"catalogueNoSongs", "آهنگی نیست", "No songs", "لا توجد أغاني", L},
    {"catalogueEditPlaylist", "ویرایش", "Edit", "يحرر", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsCatalogueDialogs() { return appLocalizationsChunk(kRows); }
