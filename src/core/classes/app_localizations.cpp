/*
 * Looks up texts by key and language. The first lookup builds a hash over all chunks of the table,
 * and later ones reuse it; text() then picks the column and falls back where a translation is
 * missing. Language codes are converted both ways here, which getDefaultLocale uses to turn the
 * stored setting into a Language.
 */
#include "classes/app_localizations.h"

#include "classes/app_localizations_table.h"
#include "classes/storage_manager.h"
#include "constants/locales.h"

#include <QByteArray>
#include <QDebug>
#include <QHash>
#include <QSet>


namespace {

const QHash<QByteArray, const AppLocalizationsRow *> &_index()
{
    // Built once, on first use. The hash holds pointers into the chunks' arrays, so those rows
    // must live as long as the process. For a duplicate key the first row in chunk order wins.
    static const QHash<QByteArray, const AppLocalizationsRow *> index = [] {
        QHash<QByteArray, const AppLocalizationsRow *> h;
        const AppLocalizationsTable table = appLocalizationsTable();
        for (std::size_t c = 0; c < table.count; ++c) {
            for (std::size_t i = 0; i < table.chunks[c].count; ++i) {
                const AppLocalizationsRow &row = table.chunks[c].rows[i];
                if (h.contains(row.key))
                    qWarning() << "AppLocalizations: key" << row.key << "is in the table twice";
                else
                    h.insert(QByteArray(row.key), &row);
            }
        }
        return h;
    }();
    return index;
}

const AppLocalizationsRow *_row(const char *key)
{
    if (!key)
        return nullptr;
    // fromRawData wraps the caller's characters without copying, which is enough because the
    // temporary key is needed only during the lookup.
    return _index().value(QByteArray::fromRawData(key, int(qstrlen(key))), nullptr);
}

} // namespace

QString AppLocalizations::code(Language language)
{
    switch (language) {
    case Language::en: return QStringLiteral("en");
    case Language::ar: return QStringLiteral("ar");
    case Language::fa: break;
    }
    return QStringLiteral("fa");
}

bool AppLocalizations::fromCode(const QString &code, Language *out)
{
    Language language;
    if (code == QLatin1String("fa"))
        language = Language::fa;
    else if (code == QLatin1String("en"))
        language = Language::en;
    else if (code == QLatin1String("ar"))
        language = Language::ar;
    else
        return false;
    if (out)
        *out = language;
    return true;
}

QString AppLocalizations::text(const char *key, Language language)
{
    const AppLocalizationsRow *row = _row(key);
    if (!row) {
        // Show the key so the gap is visible in the view, and say so once.
        static QSet<QByteArray> reported;
        // A null key is reported and answered as an empty name.
        const QByteArray name(key ? key : "");
        if (!reported.contains(name)) {
            reported.insert(name);
            qWarning("AppLocalizations: no text for key \"%s\"", name.constData());
        }
        return QString::fromUtf8(name);
    }
    // This must come before the switch, as such a row ignores the language: "retry" in English
    // gives "Retry", but "continue" gives the Persian text.
    if (row->persianEverywhere)
        return QString::fromUtf8(row->fa);
    switch (language) {
    case Language::en: return QString::fromUtf8(row->en);
    case Language::ar: return QString::fromUtf8(row->ar ? row->ar : row->en);
    case Language::fa: break;
    }
    return QString::fromUtf8(row->fa);
}

bool AppLocalizations::contains(const char *key)
{
    return _row(key) != nullptr;
}

// Walks the table and not the index, so a key that is in the table twice is listed twice.
QStringList AppLocalizations::keys()
{
    QStringList list;
    const AppLocalizationsTable table = appLocalizationsTable();
    for (std::size_t c = 0; c < table.count; ++c)
        for (std::size_t i = 0; i < table.chunks[c].count; ++i)
            list << QString::fromLatin1(table.chunks[c].rows[i].key);
    return list;
}

Language getDefaultLocale(const StorageManager &store)
{
    const QString key = QStringLiteral("locale");
    Language language = Language::fa;
    // The store reports a file it cannot read when it loads and then holds
    // no keys; a read of a loaded store cannot fail.
    if (!store.containsKey(key))
        return Language::fa;
    // A stored value that gives no known code ends in the same Persian default as an absent key.
    if (AppLocalizations::fromCode(constants::languageCode(store.readString(key)), &language))
        return language;
    return Language::fa;
}
