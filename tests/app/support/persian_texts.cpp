/*
 * Finds Persian text left on screen where another language should show. strayPersian() collects
 * the visible texts below an item, removes the pieces that may stay Persian, and reports a text if
 * Persian letters remain. The allowed pieces are those kept() finds in the English translations,
 * plus the caller's own.
 */
#include "support/persian_texts.h"

#include "classes/app_localizations.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

namespace persiantexts {

namespace {
const QRegularExpression &persianLetter()
{
    // These are Arabic script ranges, so Arabic text counts as well as Persian.
    static const QRegularExpression re(QStringLiteral("[\\x{0600}-\\x{06FF}\\x{FB50}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]"));
    return re;
}
} // namespace

bool hasPersian(const QString &text) { return text.contains(persianLetter()); }

QStringList kept()
{
    static const QStringList texts = [] {
        QStringList found;
        for (const QString &key : AppLocalizations::keys()) {
            const QString en = AppLocalizations::text(key.toLatin1().constData(), Language::en);
            // Placeholders are filled in on screen, so the text is cut there: "X %1 Y" gives "X"
            // and "Y", and only pieces with Persian letters are kept.
            if (hasPersian(en))
                for (const QString &part : en.split(QRegularExpression(QStringLiteral("%\\d+"))))
                    if (hasPersian(part.trimmed()))
                        found << part.trimmed();
        }
        std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        return found;
    }();
    return texts;
}

void visibleTexts(QQuickItem *item, QList<std::pair<QString, QQuickItem *>> &out)
{
    // Opacity isn't inherited as a value, so stopping here is what leaves out the children of a
    // fully transparent item.
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return;
    const QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString && !text.toString().isEmpty())
        out.append({text.toString(), item});
    const QVariant placeholder = item->property("placeholderText");
    if (placeholder.typeId() == QMetaType::QString && !placeholder.toString().isEmpty())
        out.append({placeholder.toString(), item});
    for (QQuickItem *child : item->childItems())
        visibleTexts(child, out);
}

QString pathOf(QQuickItem *item)
{
    QStringList names;
    for (QQuickItem *at = item; at; at = at->parentItem())
        if (!at->objectName().isEmpty())
            names.prepend(at->objectName());
    return names.join(QLatin1Char('/'));
}

QStringList strayPersian(QQuickItem *root, const QStringList &alsoKept)
{
    QStringList keptTexts = kept() + alsoKept;
    // Longest first, across both lists: if "AB" were removed from "ABC" before "ABC" itself, the
    // leftover "C" would be reported.
    std::sort(keptTexts.begin(), keptTexts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QList<std::pair<QString, QQuickItem *>> texts;
    visibleTexts(root, texts);
    QStringList problems;
    for (const auto &[text, item] : texts) {
        if (!hasPersian(text))
            continue;
        QString rest = text;
        for (const QString &k : keptTexts)
            if (!k.isEmpty())
                rest.remove(k);
        if (hasPersian(rest))
            problems << QStringLiteral("%1: \"%2\"").arg(pathOf(item), text);
    }
    return problems;
}

} // namespace persiantexts
