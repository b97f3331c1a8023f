#include "toolkit/app_fonts.h"

#include <QDebug>
#include <QFontDatabase>
#include <QHash>

namespace appfonts {
namespace {

QHash<QString, QString> &families()
{
    static QHash<QString, QString> map;
    return map;
}

QString add(const QString &resource)
{
    const int id = QFontDatabase::addApplicationFont(resource);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
        qWarning().noquote() << "fonts: cannot load" << resource;
        return QString();
    }
    return names.first();
}

} // namespace

void load()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QString text = add(QStringLiteral(":/quorvel/fonts/Vazirmatn-Regular.ttf"));
    add(QStringLiteral(":/quorvel/fonts/Vazirmatn-Bold.ttf"));
    const QString segments = add(QStringLiteral(":/quorvel/fonts/DSEG7Classic-Regular.ttf"));
    add(QStringLiteral(":/quorvel/fonts/DSEG7Classic-Bold.ttf"));
    if (!text.isEmpty()) {
        families().insert(QStringLiteral("IranYekan"), text);
        families().insert(QStringLiteral("IranYekanEnglish"), text);
    }
    if (!segments.isEmpty())
        families().insert(QStringLiteral("SevenSegment"), segments);
}

QString family(const QString &logicalName)
{
    load();
    return families().value(logicalName, logicalName);
}

} // namespace appfonts
