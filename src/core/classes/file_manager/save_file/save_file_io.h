#pragma once
// Writes a file into a folder, keeping an existing file unless asked to
// replace it. The name may come from the server: only its last path part is
// used, and the written path is checked to stay directly inside the folder.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SaveFileIO
{
public:
    // Where the 4 random characters of a changed name come from (empty:
    // PublicFunction::getRandomString).
    explicit SaveFileIO(std::function<QString()> random = {}) : m_random(std::move(random)) {}
    virtual ~SaveFileIO() = default;

    // The name under which the bytes were written (without the folder), or
    // none on any failure (also without a folder). Without
    // overWrite an existing name is changed ("report - x7Qa.pdf", or
    // "README" + 4 characters for a name without extension) until it names
    // no existing file.
    virtual std::optional<QString> save(const QByteArray &bytes, const QString &fileName,
                                        const QString &folder, bool overWrite);

    // The last path part of a name, with control characters and ":" removed;
    // "" when nothing usable remains ("", ".", "..").
    static QString safeFileName(const QString &name);
    // folder + "/" + the safe name when that stays directly inside folder; "" otherwise.
    static QString pathInside(const QString &folder, const QString &fileName);
    // The name with 4 random characters added before its extension.
    static QString changedName(const QString &fileName, const QString &random);

private:
    QString nextRandom() const;
    std::function<QString()> m_random;
};

namespace save_file {
// The one way to obtain a file saver.
std::unique_ptr<SaveFileIO> createClient();
} // namespace save_file
