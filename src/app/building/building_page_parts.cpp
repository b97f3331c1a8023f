/*
 * Turns the file names handed down in Shell into qrc URLs for QML. handDown() must run before the
 * lookups, which read the shared static Shell each time.
 */
#include "building/building_page_parts.h"

#include <QQmlEngine>

namespace {
QString moduleFile(const QString &file)
{
    return file.isEmpty() ? QString() : QStringLiteral("qrc:/Quorvel/") + file;
}
} // namespace

BuildingPageParts::Shell &BuildingPageParts::shell()
{
    static Shell handed;
    return handed;
}

void BuildingPageParts::handDown(Shell handed) { shell() = std::move(handed); }

BuildingPageParts *BuildingPageParts::create(QQmlEngine *, QJSEngine *)
{
    return new BuildingPageParts; // owned by the engine
}

QString BuildingPageParts::quickAccessBarFile() { return moduleFile(shell().quickAccessBar); }

QString BuildingPageParts::supportPage(int buildingId)
{
    const Shell &handed = shell();
    // Without a callback, or when it returns false, the caller gets an empty string.
    if (!handed.openSupport || !handed.openSupport(buildingId))
        return {};
    return moduleFile(handed.supportPage);
}
