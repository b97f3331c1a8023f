#pragma once
// The ID3 tags of a song file of this computer, as the tag reader (TagLib,
// in a module of its own) finds them. The module is loaded by the first read:
// few sessions ever read a local song, and TagLib loaded with the program
// cost every start its pages.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct SongTagSet
{
    QString title;
    QString artist;
};

struct SongTags
{
    // The tag sets found, version 1 before version 2 (empty ones left out).
    QList<SongTagSet> sets;
    // The first picture of the version 2 tags.
    QByteArray picture;
};

namespace songtags {

// The tags of the MP3 file at `path`; nothing when the file cannot be read as
// one or the tag reader cannot be loaded (both reported as warnings).
std::optional<SongTags> read(const QString &path);

// The module's entry, looked up by name: whether `path` reads as an MP3 file,
// its tags then in `tags`.
using ReadFunction = bool (*)(const QString &path, SongTags *tags);
inline constexpr char kReadFunction[] = "quorvel_read_song_tags";

} // namespace songtags
