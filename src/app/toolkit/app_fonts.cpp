#include "toolkit/app_fonts.h"

#include <QDebug>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QHash>
#include <QResource>

namespace appfonts {
namespace {

QHash<QString, QString> &families()
{
    static QHash<QString, QString> map;
    return map;
}

QString add(const QString &resource)
{
    // A font the resources hold as it is goes to the font database where the
    // program's image has it: FreeType then reads only the tables it needs,
    // from pages shared with the file, where a font added by name is read
    // into the heap once for the database and once more for each face.
    const QResource stored(resource);
    int id = -1;
    if (stored.isValid() && stored.compressionAlgorithm() == QResource::NoCompression && stored.size() > 0)
        id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size())));
    else
        id = QFontDatabase::addApplicationFont(resource);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) {
        qWarning().noquote() << "fonts: cannot load" << resource;
        return QString();
    }
    return names.first();
}

// The seven-segment faces only a few dialogs show: added the first time a
// view asks for their family.
void loadSegments()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QString segments = add(QStringLiteral(":/quorvel/fonts/DSEG7Classic-Regular.ttf"));
    add(QStringLiteral(":/quorvel/fonts/DSEG7Classic-Bold.ttf"));
    if (!segments.isEmpty())
        families().insert(QStringLiteral("SevenSegment"), segments);
    // A window lays every text it shows out again at its first frame after
    // the font database changed, not before: a frame asked for now does that
    // on what is shown, where it would otherwise fall on the page opening
    // next, all of whose texts are new anyway.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(window))
            quick->update();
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
    if (!text.isEmpty()) {
        families().insert(QStringLiteral("IranYekan"), text);
        families().insert(QStringLiteral("IranYekanEnglish"), text);
    }
}

QString family(const QString &logicalName)
{
    load();
    if (logicalName == QLatin1String("SevenSegment"))
        loadSegments();
    return families().value(logicalName, logicalName);
}

} // namespace appfonts
