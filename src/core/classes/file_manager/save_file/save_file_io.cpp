/*
 * Turns a requested name and some bytes into one file directly inside a folder. The name is
 * reduced to a plain last part, joined to the folder and checked; with overwriting off, it is then
 * varied until it names no existing file. Each refusal returns no name instead of throwing, so the
 * caller must look at the result and use the returned name, which may differ from the requested
 * one.
 */
#include "classes/file_manager/save_file/save_file_io.h"

#include "classes/file_manager/file_manager.h"
#include "classes/public_function.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Enough attempts that a free name is found in practice; a folder that fills
// them all gets no file rather than a replaced one.
constexpr int kMaxNameAttempts = 1000;
} // namespace

QString SaveFileIO::nextRandom() const { return m_random ? m_random() : PublicFunction::getRandomString(); }

QString SaveFileIO::safeFileName(const QString &name)
{
    QString base = name;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = base.section(QLatin1Char('/'), -1);
    QString clean;
    for (const QChar c : base)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f && c != QLatin1Char(':'))
            clean += c;
    clean = clean.trimmed();
    // Checked after the stripping and trimming, because ".:." only becomes ".." once its colon is
    // gone.
    if (clean == QLatin1String(".") || clean == QLatin1String(".."))
        return {};
    return clean;
}

QString SaveFileIO::pathInside(const QString &folder, const QString &fileName)
{
    const QString name = safeFileName(fileName);
    if (name.isEmpty() || folder.isEmpty())
        return {};
    // Both paths are made absolute and cleaned so that the plain text comparison below works for a
    // relative folder or one containing "..".
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
    if (QFileInfo(path).absolutePath() != root)
        return {};
    return path;
}

QString SaveFileIO::changedName(const QString &fileName, const QString &random)
{
    // Only the last dot counts: "archive.tar.gz" with "x7Qa" gives "archive.tar - x7Qa.gz". A
    // leading dot starts no extension, so ".profile" becomes ".profilex7Qa".
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 1)
        return fileName + random;
    return fileName.left(dot) + QStringLiteral(" - ") + random + fileName.mid(dot);
}

std::optional<QString> SaveFileIO::save(const QByteArray &bytes, const QString &fileName, const QString &folder,
                                        bool overWrite)
{
    if (folder.isEmpty()) { // where it would go is the caller's to say
        qWarning().noquote() << "file not saved: no folder given for" << fileName;
        return std::nullopt;
    }
    const QString &dir = folder;
    QString name = safeFileName(fileName);
    QString path = pathInside(dir, name);
    if (path.isEmpty()) {
        qWarning().noquote() << "file not saved: the name" << fileName << "is not a plain file name";
        return std::nullopt;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        qWarning().noquote() << "file not saved: cannot create" << QFileInfo(path).absolutePath();
        return std::nullopt;
    }
    if (!overWrite) {
        const QString original = name;
        int attempts = 0;
        while (QFileInfo::exists(path)) {
            if (++attempts > kMaxNameAttempts) {
                qWarning().noquote() << "file not saved: no free name for" << original;
                return std::nullopt;
            }
            // Built from the original each time, so failed attempts don't pile up suffixes.
            name = changedName(original, nextRandom());
            path = pathInside(dir, name);
            if (path.isEmpty())
                return std::nullopt;
        }
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place on commit. A failed open or short
    // write skips the commit, leaving an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        qWarning().noquote() << "file not saved:" << path << file.errorString();
        return std::nullopt;
    }
    return name;
}

namespace save_file {
std::unique_ptr<SaveFileIO> createClient() { return std::make_unique<SaveFileIO>(); }
} // namespace save_file
