// The tag reader module (see models/music_manager/song_tags.h): the only code
// of the client that links TagLib.

#include "models/music_manager/song_tags.h"

#include <QFile>
#include <QtGlobal>

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

namespace {
// Taglib's strings are UTF-16 or Latin-1 inside; hand them over as UTF-8.
QString tagText(const TagLib::String &text)
{
    return QString::fromUtf8(text.toCString(true)).trimmed();
}

SongTagSet tagSet(const TagLib::Tag &tag)
{
    return {tagText(tag.title()), tagText(tag.artist())};
}
} // namespace

extern "C" Q_DECL_EXPORT bool quorvel_read_song_tags(const QString &path, SongTags *tags)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Properties (duration, bit rate) are not needed, and skipping them
    // keeps a damaged stream from being scanned end to end.
    TagLib::MPEG::File file(encoded.constData(), false);
    if (!file.isValid())
        return false;
    if (TagLib::ID3v1::Tag *v1 = file.ID3v1Tag(false); v1 && !v1->isEmpty())
        tags->sets.append(tagSet(*v1));
    if (TagLib::ID3v2::Tag *v2 = file.ID3v2Tag(false); v2 && !v2->isEmpty()) {
        tags->sets.append(tagSet(*v2));
        const TagLib::ID3v2::FrameList &pictures = v2->frameListMap()["APIC"];
        for (TagLib::ID3v2::Frame *frame : pictures) {
            if (auto *picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame)) {
                const TagLib::ByteVector bytes = picture->picture();
                if (!bytes.isEmpty()) {
                    tags->picture = QByteArray(bytes.data(), int(bytes.size()));
                    break;
                }
            }
        }
    }
    return true;
}
