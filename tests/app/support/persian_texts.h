#pragma once
// What a person reads in a window, and which of it is Persian where the
// chosen language is not: the English walks ask both of every page and
// dialog they show.
//
//   const QStringList problems = persiantexts::strayPersian(window->contentItem());
//   QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QQuickItem;

namespace persiantexts {

// Whether a text holds a Persian (Arabic-script) letter.
bool hasPersian(const QString &text);
// The Persian texts English keeps: what the text table answers in Persian
// when asked for English (the phone sign-in, the prayer times...), longest
// first, since a short kept text may lie inside a longer one.
QStringList kept();
// The visible texts and placeholders at and under an item, with their items.
void visibleTexts(QQuickItem *item, QList<std::pair<QString, QQuickItem *>> &out);
// The named items from the window's root down to an item, joined by "/".
QString pathOf(QQuickItem *item);
// "path: \"text\"" of each visible text under `root` with Persian left once
// the kept texts and `alsoKept` (the account's own names) are taken out.
QStringList strayPersian(QQuickItem *root, const QStringList &alsoKept = {});

} // namespace persiantexts
