// Now playing: the play bar and the now-playing dialog. Rows as in
// app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // The card of a zone that follows another; the zone's name comes after it.
    {"musicPlayingSyncedIn", "پخش همزمان در", "Simultaneous play in", "التشغيل المتزامن فی", L},
    // Hints of the dialog's buttons
    {"musicPlayingPrevious", "قبلی", "Previous", "السابق", L},
    {"musicPlayingNext", "بعدی", "Next", "التالي", L},
    {"musicPlayingPlayPause", "پخش / توقف", "Play / pause", "تشغيل / إيقاف مؤقت", L},
    {"musicPlayingMode", "حالت پخش", "Play mode", "وضع التشغيل", L},
    {"musicPlayingDownload", "دانلود روی دستگاه", "Download to the player", "تنزيل إلى المشغل", L},
    {"musicPlayingLike", "پسندیدن", "Like", "إعجاب", L},
    {"musicPlayingAddToPlaylist", "افزودن به پلی لیست", "Add to playlist", "أضف إلى قائمة التشغيل", L},
    {"musicPlayingSoundSettings", "تنظیمات صدا", "Sound settings", "إعدادات الصوت", L},
    {"musicPlayingNothing", "در حال پخش نیست", "Nothing playing", "لا شيء قيد التشغيل", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsMusicPlaying() { return appLocalizationsChunk(kRows); }
