/*
 * Turns the file transfer and SD-card commands into JSON bodies and reads the board's messages
 * back into the same classes. Each toJson sets its own keys and then calls writeCommon for the
 * shared ones; each command's fromJson constructs the object from its own keys and then calls
 * readCommon. Transfer messages and folder changes require their keys, while listings fall back to
 * defaults. Several constructors take their arguments in another order than the members and JSON
 * keys, so check the order before editing a call.
 */
#include "models/communications/commands/ftp/ftp_commands.h"

#include <utility>

namespace {
Json stringList(const QStringList &values)
{
    // Starts as an array so that an empty list is written as [] and not null.
    Json j = Json::array();
    for (const QString &v : values)
        j.push_back(v.toStdString());
    return j;
}

// tag and key, then r, tick and user: the body of every transfer control message.
Json tagKeyBody(int tag, int key)
{
    // Only tag and key are set here; the callers add the rest with writeCommon.
    Json j = Json::object();
    j["tag"] = tag;
    j["key"] = key;
    return j;
}
} // namespace

SongListingEntry SongListingEntry::fromJson(const Json &j)
{
    SongListingEntry e;
    e.id = json::optInt(j, "id");
    e.name = json::optString(j, "name");
    e.enName = json::optString(j, "enName");
    e.artist = json::optString(j, "artist");
    // This key has an underscore, unlike the camel-case "enName" or "isPlaying"; toJson must use
    // the same spelling.
    e.artistId = json::optInt(j, "artist_id");
    e.selected = json::optBool(j, "selected");
    // Read as 64 bits, so sizes above 2147483647 bytes fit here, unlike the int size of
    // COMM_FTP_START.
    e.size = json::optInt64(j, "size");
    e.folder = json::optBool(j, "folder");
    e.path = json::optString(j, "path");
    e.isPlaying = json::optBool(j, "isPlaying");
    e.index = json::optInt(j, "index");
    e.uploadPercent = json::optInt(j, "uploadPercent");
    e.progress = json::optInt(j, "progress");
    return e;
}

Json SongListingEntry::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name.toStdString();
    j["enName"] = enName.toStdString();
    j["artist"] = artist.toStdString();
    j["artist_id"] = artistId;
    j["selected"] = selected;
    j["size"] = size;
    j["folder"] = folder;
    j["path"] = path.toStdString();
    j["isPlaying"] = isPlaying;
    j["index"] = index;
    j["uploadPercent"] = uploadPercent;
    j["progress"] = progress;
    return j;
}

// ---- COMM_FTP_START

COMM_FTP_START::COMM_FTP_START(int key_, const QString &path_, int rw_, int size_, bool replace_,
                               bool crc_, int buff_, int tag_, std::optional<int> r,
                               std::optional<int> tick)
    : Command(r, tick), buff(buff_), size(size_), tag(tag_), rw(rw_), key(key_),
      replace(replace_), path(path_), crc(crc_)
{
}

COMM_FTP_START COMM_FTP_START::fromJson(const Json &j)
{
    // The arguments follow the constructor: key, path, rw, size, replace, crc, buff, tag. Swapping
    // two of the integers would still compile. r and tick are left to readCommon.
    COMM_FTP_START c(json::reqInt(j, "key"), json::reqString(j, "path"), json::reqInt(j, "rw"),
                     json::reqInt(j, "size"), json::reqBool(j, "replace"),
                     json::reqBool(j, "crc"), json::reqInt(j, "buff"), json::reqInt(j, "tag"));
    c.readCommon(j);
    return c;
}

Json COMM_FTP_START::toJson() const
{
    Json j = Json::object();
    j["buff"] = buff;
    j["size"] = size;
    j["tag"] = tag;
    j["rw"] = rw;
    j["key"] = key;
    j["replace"] = replace;
    j["path"] = path.toStdString();
    j["crc"] = crc;
    writeCommon(j);
    return j;
}

// ---- COMM_FTP_DONE / CANCEL / FAILED

COMM_FTP_DONE::COMM_FTP_DONE(std::optional<int> r, int tag_, int key_, std::optional<int> tick)
    : Command(r, tick), tag(tag_), key(key_)
{
}

COMM_FTP_DONE COMM_FTP_DONE::fromJson(const Json &j)
{
    // The constructor takes r first, so nullopt holds its place. Without it the call would still
    // compile but shift the values: tag 5 and key 9 would become r 5, tag 9 and key 0.
    COMM_FTP_DONE c(std::nullopt, json::reqInt(j, "tag"), json::reqInt(j, "key"));
    c.readCommon(j);
    return c;
}

Json COMM_FTP_DONE::toJson() const
{
    Json j = tagKeyBody(tag, key);
    writeCommon(j);
    return j;
}

Json COMM_FTP_CANCEL::toJson() const
{
    // Both numbers are 0 until the caller sets them, and are written even then.
    Json j = tagKeyBody(tag, key);
    writeCommon(j);
    return j;
}

COMM_FTP_FAILED::COMM_FTP_FAILED(std::optional<int> r, int tag_, int key_, std::optional<int> tick)
    : Command(r, tick), tag(tag_), key(key_)
{
}

COMM_FTP_FAILED COMM_FTP_FAILED::fromJson(const Json &j)
{
    // As in COMM_FTP_DONE, nullopt keeps tag from landing in r.
    COMM_FTP_FAILED c(std::nullopt, json::reqInt(j, "tag"), json::reqInt(j, "key"));
    c.readCommon(j);
    return c;
}

Json COMM_FTP_FAILED::toJson() const
{
    Json j = tagKeyBody(tag, key);
    writeCommon(j);
    return j;
}

// ---- COMM_FTP_SCAN_PATH

COMM_FTP_SCAN_PATH::COMM_FTP_SCAN_PATH(const QString &path_, int append_, int done_,
                                       const QList<SongListingEntry> &list_,
                                       std::optional<int> r, std::optional<int> tick)
    : Command(r, tick), path(path_), append(append_), done(done_), list(list_)
{
}

COMM_FTP_SCAN_PATH COMM_FTP_SCAN_PATH::fromJson(const Json &j)
{
    QList<SongListingEntry> entries;
    if (j.is_object()) {
        auto it = j.find("list");
        // A missing or null list gives a page without entries; a list of any other type fails the
        // read.
        if (it != j.end() && !it->is_null()) {
            if (!it->is_array())
                throw JsonReadError("\"list\" is not a list");
            for (const Json &entry : *it) {
                // Skipped nulls make the result shorter than the board's list: [a, null, b] gives
                // two entries. An entry that cannot be read throws and fails the whole page.
                if (!entry.is_null())
                    entries.append(SongListingEntry::fromJson(entry));
            }
        }
    }
    // The defaults make a body with only "list" a complete listing: append 0 starts anew and done
    // -1 satisfies completesListing. A middle page has append 1 and done 0, which satisfies
    // continuesListing only.
    COMM_FTP_SCAN_PATH c(json::optString(j, "path"), json::optInt(j, "append", 0),
                         json::optInt(j, "done", -1), entries);
    c.readCommon(j);
    return c;
}

Json COMM_FTP_SCAN_PATH::toJson() const
{
    Json j = Json::object();
    // Only the path is sent. append, done and list describe an answer, so writing a page that was
    // read does not reproduce it.
    j["path"] = path.toStdString();
    writeCommon(j);
    return j;
}

// ---- COMM_FTP_DELETE_FILES

COMM_FTP_DELETE_FILES::COMM_FTP_DELETE_FILES(const QStringList &files_, const QString &path_)
    : path(path_), files(files_)
{
}

Json COMM_FTP_DELETE_FILES::toJson() const
{
    Json j = Json::object();
    // Written as given: the closing "/" must already be there, since nothing here adds it.
    j["path"] = path.toStdString();
    j["files"] = stringList(files);
    writeCommon(j);
    return j;
}

QString COMM_FTP_DELETE_FILES::commandFilePath() { return QStringLiteral("/deleteFiles"); }

// ---- COMM_FTP_NEW_FOLDER

COMM_FTP_NEW_FOLDER::COMM_FTP_NEW_FOLDER(const QString &path_, std::optional<int> r,
                                         std::optional<int> tick)
    : Command(r, tick), path(path_)
{
}

COMM_FTP_NEW_FOLDER COMM_FTP_NEW_FOLDER::fromJson(const Json &j)
{
    // A body without "path" fails here, whereas COMM_FTP_SCAN_PATH reads a missing path as "".
    COMM_FTP_NEW_FOLDER c(json::reqString(j, "path"));
    c.readCommon(j);
    return c;
}

Json COMM_FTP_NEW_FOLDER::toJson() const
{
    Json j = Json::object();
    j["path"] = path.toStdString();
    writeCommon(j);
    return j;
}

// ---- COMM_FTP_RENAME

COMM_FTP_RENAME::COMM_FTP_RENAME(const QString &newName, const QString &oldName,
                                 const QString &path_, std::optional<int> r,
                                 std::optional<int> tick)
    : Command(r, tick), path(path_), old_name(oldName), new_name(newName)
{
}

COMM_FTP_RENAME COMM_FTP_RENAME::inFolder(const QString &folder, const QString &entry,
                                          const QString &newEntry)
{
    // The folder must come without a closing "/", or the slash is doubled. Renaming a.mp3 to b.mp3
    // in "/1:/music" gives path "/1:/music/", old_name "/1:/music/a.mp3" and new_name
    // "/1:/music/b.mp3".
    const QString prefix = folder + QLatin1Char('/');
    // The new name goes first. All three arguments are strings, so a swap would compile and
    // reverse the rename.
    return COMM_FTP_RENAME(prefix + newEntry, prefix + entry, prefix);
}

COMM_FTP_RENAME COMM_FTP_RENAME::fromJson(const Json &j)
{
    COMM_FTP_RENAME c(json::reqString(j, "new_name"), json::reqString(j, "old_name"),
                      json::reqString(j, "path"));
    c.readCommon(j);
    return c;
}

Json COMM_FTP_RENAME::toJson() const
{
    Json j = Json::object();
    j["path"] = path.toStdString();
    j["old_name"] = old_name.toStdString();
    j["new_name"] = new_name.toStdString();
    writeCommon(j);
    return j;
}

// ---- COMM_FTP_DELETE_FOLDER

COMM_FTP_DELETE_FOLDER::COMM_FTP_DELETE_FOLDER(const QString &dir_, const QString &path_,
                                               std::optional<int> r, std::optional<int> tick)
    : Command(r, tick), path(path_), dir(dir_)
{
}

COMM_FTP_DELETE_FOLDER COMM_FTP_DELETE_FOLDER::fromJson(const Json &j)
{
    // dir comes before path in the constructor, the reverse of the order in toJson.
    COMM_FTP_DELETE_FOLDER c(json::reqString(j, "dir"), json::reqString(j, "path"));
    c.readCommon(j);
    return c;
}

Json COMM_FTP_DELETE_FOLDER::toJson() const
{
    Json j = Json::object();
    j["path"] = path.toStdString();
    j["dir"] = dir.toStdString();
    writeCommon(j);
    return j;
}

// ---- COMM_FTP_MOVE_FILES

Json COMM_FTP_MOVE_FILES::toJson() const
{
    // Every key is written even when cut or paste has not filled it: unset texts go out as "" and
    // no files as [].
    Json j = Json::object();
    j["dest"] = dest.toStdString();
    j["src"] = src.toStdString();
    j["path"] = path.toStdString();
    j["files"] = stringList(files);
    writeCommon(j);
    return j;
}

QString COMM_FTP_MOVE_FILES::commandFilePath() { return QStringLiteral("/moveFiles"); }
