#pragma once
// Made-up MP3 files for the tests: a few silent MPEG frames, with a version
// 2.3 tag in front when a title or an artist is given.
//
//   writeMp3(dir.filePath("a.mp3"), "Title", "Artist");   // tagged
//   writeMp3(dir.filePath("b.mp3"));                      // untagged
//   writeMp3(dir.filePath("c.mp3"), "T", "A", 4, pngBytes(8, 8, 0xff0000));  // with a cover

#include <QByteArray>
#include <QString>

// `picture` (encoded bytes, a PNG say) goes into the tag as the front cover.
QByteArray mp3Bytes(const QByteArray &title = {}, const QByteArray &artist = {}, int frames = 4,
                    const QByteArray &picture = {});
// Writes the file (making its folder); false when it could not.
bool writeMp3(const QString &path, const QByteArray &title = {}, const QByteArray &artist = {}, int frames = 4,
              const QByteArray &picture = {});
// A small PNG of one colour, made here.
QByteArray pngBytes(int width, int height, unsigned rgb);
// Writes raw bytes (an empty file, say) the same way.
bool writeBytes(const QString &path, const QByteArray &bytes);
