// Music players, the music page and the online catalogue: texts. Rows as in
// app_localizations_table.cpp. Where the catalogue has no Arabic text of its
// own the Arabic interface shows the English one.

#include "classes/app_localizations_table.h"

namespace {
const AppLocalizationsRow kRows[] = {
    // The favourites list the catalogue puts before the user's playlists.
    {"musicFavouritesList", "مورد علاقه های من", "My Favorites", nullptr, false},
};
} // namespace

AppLocalizationsChunk appLocalizationsMusic() { return appLocalizationsChunk(kRows); }
