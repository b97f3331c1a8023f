// The catalogue's search tab, playlists tab and the playlist dialogs: texts.
// Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // The search tab
    {"catalogueSearchHint", "جستجو", "Search", "بحث", L},
    {"catalogueSearchSongs", "آهنگ ها", "Songs", "أغاني", L},
    {"catalogueSearchArtists", "هنرمندان", "Artists", "فنانين", L},
    {"catalogueSearchAlbums", "آلبوم ها", "Albums", "الألبومات", L},
    {"catalogueSearchPlaylists", "پلی لیست ها", "Playlists", "قوائم التشغيل", L},
    {"catalogueNothingFound", "چیزی پیدا نشد", "Nothing found", "لم يتم العثور على شيء", L},
    // A list of the tabs that came back empty
    {"catalogueNoArtists", "هنرمندی نیست", "No artists", "لا يوجد فنانون", L},
    {"catalogueNoPlaylists", "پلی لیستی نیست", "No playlists", "لا توجد قوائم تشغيل", L},

    // The playlists tab
    {"cataloguePlaylistsAdd", "افزودن", "Add", "يضيف", L},
    {"cataloguePlaylistsBest", "بهترین ها", "Best", "الأفضل", L},
    {"cataloguePlaylistsMine", "لیست های من", "My Lists", "قوائمي", L},
    {"cataloguePlaylistsDeleteQuestion", "آیا از حذف پلی لیست اطمینان دارید؟", "Are you sure to delete the playlist?",
     "هل أنت متأكد من حذف قائمة التشغيل؟", L},

    // Making or changing a playlist
    {"playlistEditTitle", "افزودن پلی لیست", "Add playlist", "Add playlist", L},
    {"playlistEditName", "نام پلی لیست", "Playlist name", "Playlist name", L},
    {"playlistEditNameMissing", "نام پلی لیست را وارد کنید", "Enter the playlist name", "Enter the playlist name", L},
    {"playlistEditPublic", "عمومی", "General", "General", L},
    {"playlistEditSave", "ذخیره پلی لیست", "Save playlist", "Save playlist", L},
    {"playlistEditFailed", "پلی لیست ذخیره نشد", "The playlist was not saved", "لم يتم حفظ قائمة التشغيل", L},

    // A song into the user's playlists: the title around the song's name
    {"songPlaylistsTitleBefore", "افزودن ", "Add ", "أضف ", L},
    {"songPlaylistsTitleAfter", " به پلی لیست", " to playlist", " إلى قائمة التشغيل", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsCatalogueLists() { return appLocalizationsChunk(kRows); }
