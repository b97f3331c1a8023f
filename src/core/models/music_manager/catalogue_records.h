#pragma once
// The records of the online music catalogue (songs are `Song`), as one page
// of a list call gives them, and the addresses of their files and pictures.
//
// Every address is the music file base followed by path segments the server
// names (an artist's name, a file name). Each segment is percent-encoded on
// its own, "/", "?", "#" and "%" included, so a name can never leave its
// folder, add a query or cut the address; a segment that is empty, or that
// holds "." or ".." between its slashes, makes no address at all (the views
// then show their fallback picture).

#include "models/music_manager/song.h"

#include <QString>
#include <QStringList>

#include <optional>

// The catalogue's order and filter word, sent as "type" spelled as here.
enum class MusicSortType { top, newest, popular, mine, userStyle, exclusive };

// "top", "newest", ... as the request key "type" carries it.
QString musicSortTypeName(MusicSortType sort);

struct Playlist
{
    int id = 0;
    QString name;
    QString cover;
    int userId = 0; // 0 for the favourites list
    QString userName;
    bool isPublic = false;
    QString specialCover;
    bool followed = false;
    bool inPlaylist = false; // the song named in the request is in this list
    Json row;                // the reply row as the catalogue sent it (the dialogs read it)
};

struct Album
{
    int id = 0;
    QString name;
    QString faName;
    QString cover;
    QString artistName;
    int artistId = 0;
    Json row; // the reply row as the catalogue sent it
};

struct Artist
{
    int id = 0;
    QString name;
    QString faName;
    QString cover;
    QString specialCover;
    bool followed = false;
    Json row; // the reply row as the catalogue sent it
};

namespace catalogue {

// The file base followed by the segments, each encoded on its own; "" when
// the base is empty or a segment may not be one (see above). A server path
// ("a/b/c.mp3") follows them with its "/" kept between its folders, each
// folder encoded on its own; a path that leaves the base (an address of
// another place, a "/" first, "." or "..") or holds a backslash gives "".
QString fileUrl(const QString &base, const QStringList &segments);
QString fileUrl(const QString &base, const QStringList &segments, const QString &serverPath);
// The large picture: "" for "", else base + "specials/" + value.
QString specialUrl(const QString &base, const QString &value);

// One element of a reply array, or none when a required key is missing or a
// value has another type (the element is then dropped).
std::optional<Song> songFrom(const Json &j, const QString &base);
std::optional<Playlist> playlistFrom(const Json &j, const QString &base);
std::optional<Album> albumFrom(const Json &j, const QString &base);
std::optional<Artist> artistFrom(const Json &j, const QString &base);

// The favourites list (id 0) put before the playlists when the server says
// the user has one; `name` in the current language.
Playlist favouritesList(const QString &base, const QString &name);

} // namespace catalogue
