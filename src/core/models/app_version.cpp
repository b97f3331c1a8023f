/*
 * Splits both version texts at the dots and compares the parts as numbers from the left, so "9.10"
 * is higher than "9.9".
 */
#include "models/app_version.h"

#include <QStringList>

namespace {
qint64 _partAt(const QStringList &parts, qsizetype index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const qint64 value = parts.at(index).trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}
} // namespace

bool AppVersion::biggerThan(const AppVersion &other) const
{
    const QStringList mine = version.split(u'.');
    const QStringList theirs = other.version.split(u'.');
    // Stops at this version's last part: "9.6" against "9.6.1" finds no difference and gives
    // false.
    for (qsizetype i = 0; i < mine.size(); ++i) {
        const qint64 a = _partAt(mine, i);
        const qint64 b = _partAt(theirs, i);
        if (a != b)
            return a > b;
    }
    return false;
}
