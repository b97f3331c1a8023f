#pragma once
// Made-up MP3 files for the tests: a few silent MPEG frames, with a version
// 2.3 tag in front when a title or an artist is given.
//
//   writeMp3(dir.filePath("a.mp3"), "Title", "Artist");   // tagged
//   writeMp3(dir.filePath("b.mp3"));                      // untagged

#include <QByteArray>
#include <QString>

QByteArray mp3Bytes(const QByteArray &title = {}, const QByteArray &artist = {}, int frames = 4);
// Writes the file (making its folder); false when it could not.
bool writeMp3(const QString &path, const QByteArray &title = {}, const QByteArray &artist = {}, int frames = 4);
// Writes raw bytes (an empty file, say) the same way.
bool writeBytes(const QString &path, const QByteArray &bytes);
