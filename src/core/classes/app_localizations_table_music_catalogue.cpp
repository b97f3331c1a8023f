// The online catalogue's tabs and cards: home, songs, artists, the sort
// picker and the follow button. Rows as in app_localizations_table.cpp.

#include "classes/app_localizations_table.h"

namespace {
constexpr bool L = false; // follows the language

const AppLocalizationsRow kRows[] = {
    // Home tab
    {"catalogueNewSongs", "آهنگ های جدید", "New Songs", "أغاني جديدة", L},
    {"catalogueSeeAll", "مشاهده همه", "See all", "رؤية الكل", L},
    {"cataloguePlaylists", "پلی لیست ها", "Playlists", "قوائم التشغيل", L},
    {"catalogueArtists", "هنرمندان", "Artists", "فنانين", L},

    // Songs and artists tabs
    {"catalogueSongs", "آهنگ ها", "Songs", "أغاني", L},
    {"catalogueSortBy", "مرتب سازی بر اساس", "Sort by", "فرز حسب", L},
    {"catalogueSortTop", "بهترین ها", "Best", "الأفضل", L},
    {"catalogueSortNewest", "جدید ترین ها", "Newest ones", "الأحدث", L},
    {"catalogueSortPopular", "محبوب ترین ها", "Most popular", "الأكثر شعبية", L},
    {"catalogueSortMine", "من", "Mine", "الخاص بي", L},
    {"catalogueSortUserStyle", "لیست های من", "My Lists", "قوائمي", L},
    {"catalogueSortExclusive", "اختصاصی", "Exclusive", "خاص", L},

    // Follow button
    {"catalogueFollow", "دنبال کردن", "Follow", "تابع", L},
    {"catalogueFollowing", "دنبال می کنید", "Following", "متابعة", L},
};
} // namespace

AppLocalizationsChunk appLocalizationsMusicCatalogue() { return appLocalizationsChunk(kRows); }
