/*
 * Turns the JSON rows of a music catalogue server into songs, playlists, albums and artists, and
 * builds the address of each file they name below one base address. A row is taken whole or not at
 * all: a required key that cannot be read throws inside the reader, which catches it and returns
 * nothing. A path that is refused is milder, since it only leaves that address empty and the
 * record stands. The functions share no state, so they can be called in any order. Each record
 * also keeps the row it was read from.
 */
#include "models/music_manager/catalogue_records.h"

#include <QUrl>

namespace {

// A segment that names a file or folder inside its parent: no empty part
// and no step up or in place, whichever slash separates them.
bool catalogueSegmentOk(const QString &segment)
{
    // A backslash is a folder sign on some servers: never part of a name.
    if (segment.isEmpty() || segment.contains(QLatin1Char('\\')))
        return false;
    // A slash may be part of a name, so "AC/DC" passes and is later encoded as one segment. The
    // parts are still checked singly, because "x/../y" would climb if a server decoded the slash.
    for (const QString &part : segment.split(QLatin1Char('/')))
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// A count the server sends as integer text (a bare integer passes too);
// missing or null is "0". Throws on anything else.
int catalogueCount(const Json &j, const char *key)
{
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return 0;
    if (it->is_number_integer())
        return it->get<int>();
    if (!it->is_string())
        throw JsonReadError(std::string(key) + " is no integer text");
    bool ok = false;
    // Surrounding blanks are allowed, so " 12 " gives 12. Empty text, "1.5" or a number too large
    // for an int clears ok and throws.
    const int value = QString::fromStdString(it->get<std::string>()).trimmed().toInt(&ok);
    if (!ok)
        throw JsonReadError(std::string(key) + " is no integer text");
    return value;
}

// Tells whether the key holds anything but null. The value itself is not looked at, so 0 or false
// counts as present too.
bool cataloguePresent(const Json &j, const char *key)
{
    const auto it = j.find(key);
    return it != j.end() && !it->is_null();
}

} // namespace

QString musicSortTypeName(MusicSortType sort)
{
    switch (sort) {
    case MusicSortType::top: return QStringLiteral("top");
    case MusicSortType::newest: return QStringLiteral("newest");
    case MusicSortType::popular: return QStringLiteral("popular");
    case MusicSortType::mine: return QStringLiteral("mine");
    case MusicSortType::userStyle: return QStringLiteral("userStyle");
    case MusicSortType::exclusive: return QStringLiteral("exclusive");
    }
    // Reached only by a value that no case names, which then reads as "top".
    return QStringLiteral("top");
}

namespace catalogue {

// Places serverPath under the folders in names: base, {"Artist"} and "rock/a.mp3" give
// base/Artist/rock/a.mp3. An address already inside the base drops names and goes through the same
// segment checks. An empty serverPath splits into one empty segment, so the result is empty.
QString fileUrl(const QString &base, const QStringList &names, const QString &serverPath)
{
    QString path = serverPath;
    // The closing slash makes the prefix test stop at a folder border: without it a base ending in
    // "music" would also match an address under "music2".
    QString root = base;
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    // A full address is taken only inside the base, where it names the file
    // by itself.
    if (!base.isEmpty() && path.startsWith(root))
        return fileUrl(base, path.mid(root.size()).split(QLatin1Char('/')));
    // What is left here must be relative, so a path from the root or an address outside the base
    // gives no URL.
    if (path.startsWith(QLatin1Char('/')) || path.contains(QLatin1String("://")))
        return {};
    return fileUrl(base, names + path.split(QLatin1Char('/')));
}

// Joins the segments below base, each percent-encoded on its own. One bad segment empties the
// whole result, so no partly built address is returned.
QString fileUrl(const QString &base, const QStringList &segments)
{
    if (base.isEmpty() || segments.isEmpty())
        return {};
    QString url = base;
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    for (int i = 0; i < segments.size(); ++i) {
        if (!catalogueSegmentOk(segments[i]))
            return {};
        if (i > 0)
            url += QLatin1Char('/');
        // Only the unreserved characters stay as they are.
        url += QString::fromLatin1(QUrl::toPercentEncoding(segments[i]));
    }
    return url;
}

// An empty value means there is no special cover.
QString specialUrl(const QString &base, const QString &value)
{
    return value.isEmpty() ? QString() : fileUrl(base, {QStringLiteral("specials")}, value);
}

std::optional<Song> songFrom(const Json &j, const QString &base)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        Song s;
        // The row's "id" is text and becomes uuid, while the numeric id comes from "index".
        s.uuid = json::reqString(j, "id");
        s.id = json::reqInt(j, "index");
        s.enName = json::reqString(j, "title");
        const QString faTitle = json::optString(j, "fa_title");
        s.name = faTitle.isEmpty() ? s.enName : faTitle;
        s.artist = json::reqString(j, "artist_name");
        s.artistId = json::reqInt(j, "artist_id");
        s.size = json::reqInt64(j, "file_size");
        s.imageSize = json::reqInt(j, "image_size");
        // Read as a number, not a flag: anything above 0 counts as liked.
        s.likedByUser = json::reqDouble(j, "is_liked_by_user") > 0;
        s.path = fileUrl(base, {s.artist}, json::reqString(j, "path"));
        s.cover = fileUrl(base, {s.artist}, json::reqString(j, "cover"));
        s.specialCover = specialUrl(base, json::reqString(j, "special_cover"));
        // Missing or null categories leave the list empty, but a value that is no list, or one
        // malformed entry, drops the whole song.
        const auto categories = j.find("categories");
        if (categories != j.end() && !categories->is_null()) {
            if (!categories->is_array())
                return std::nullopt;
            for (const Json &c : *categories) {
                if (!c.is_object())
                    return std::nullopt;
                s.categories.push_back(
                    {json::reqInt(c, "id"), json::reqString(c, "name"), json::reqString(c, "fa_name")});
            }
        }
        s.fileType = SongFileType::mp3_server;
        s.row = j;
        return s;
    } catch (const JsonReadError &) {
        return std::nullopt;
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

std::optional<Playlist> playlistFrom(const Json &j, const QString &base)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        Playlist p;
        p.id = json::reqInt(j, "id");
        p.name = json::optString(j, "name");
        p.cover = fileUrl(base, {QStringLiteral("playlists")}, json::optString(j, "cover", QStringLiteral("default.jpg")));
        p.specialCover = specialUrl(base, json::reqString(j, "special_cover"));
        p.userId = json::optInt(j, "user_id");
        p.userName = json::optString(j, "user_name");
        const auto pub = j.find("public");
        // Only the number 1 makes it public; a JSON true or the text "1" does not compare equal to
        // it.
        p.isPublic = pub != j.end() && *pub == 1;
        p.followed = cataloguePresent(j, "followed_by_user");
        // The counts are not stored. The calls stay for their throw, which drops a row whose count
        // is malformed.
        catalogueCount(j, "likes");
        catalogueCount(j, "play_count");
        p.inPlaylist = catalogueCount(j, "in_playlist") > 0;
        p.row = j;
        return p;
    } catch (const JsonReadError &) {
        return std::nullopt;
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

std::optional<Album> albumFrom(const Json &j, const QString &base)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        Album a;
        a.id = json::reqInt(j, "id");
        a.name = json::reqString(j, "name");
        a.faName = json::reqString(j, "fa_name");
        a.artistName = json::reqString(j, "artist_name");
        a.artistId = json::reqInt(j, "artist_id");
        // Album covers lie in the folder of the artist, so the artist name must be read first.
        a.cover = fileUrl(base, {a.artistName}, json::reqString(j, "cover"));
        catalogueCount(j, "likes");
        catalogueCount(j, "play_count");
        a.row = j;
        return a;
    } catch (const JsonReadError &) {
        return std::nullopt;
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

std::optional<Artist> artistFrom(const Json &j, const QString &base)
{
    if (!j.is_object())
        return std::nullopt;
    try {
        Artist a;
        a.id = json::reqInt(j, "id");
        a.name = json::reqString(j, "name");
        a.faName = json::reqString(j, "fa_name");
        // An artist's own name is the folder here, so an empty name leaves the cover empty.
        a.cover = fileUrl(base, {a.name}, json::reqString(j, "cover"));
        a.specialCover = specialUrl(base, json::reqString(j, "special_cover"));
        a.followed = cataloguePresent(j, "followed_by_user");
        catalogueCount(j, "likes");
        catalogueCount(j, "play_count");
        a.row = j;
        return a;
    } catch (const JsonReadError &) {
        return std::nullopt;
    } catch (const Json::exception &) {
        return std::nullopt;
    }
}

// Builds a playlist that comes from no server row, with id 0. Its row holds the bare file name,
// from which playlistFrom would build the same cover address.
Playlist favouritesList(const QString &base, const QString &name)
{
    Playlist p;
    p.id = 0;
    p.name = name;
    p.cover = fileUrl(base, {QStringLiteral("playlists"), QStringLiteral("favorite.jpg")});
    // Shaped like a server row, so a dialog given it reads it like any other.
    p.row = Json{{"id", 0},          {"name", name.toStdString()}, {"cover", "favorite.jpg"},
                 {"special_cover", ""}, {"user_id", 0},            {"user_name", ""},
                 {"public", 0}};
    return p;
}

} // namespace catalogue
