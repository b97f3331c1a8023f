// Draws every tile and every dialog of the views, in Persian, English and
// Arabic, dark and light, into PNG files with one index page, so a person
// can look at all of them side by side:
//
//   quorvel_gallery OUTDIR [--languages fa,en,ar] [--themes dark,light]
//
// Tiles and item dialogs come from the kind table alone (a kind that gains a
// view appears here without a word), each shown for the demo home's item of
// that kind; the other dialogs are every module type named "...Dialog".
// Nothing is sent anywhere: the boards' transport is a sink.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/building_remotes.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "qml/dialog_host.h"
#include "qml/kind_views.h"
#include "services/auth.h"
#include "support/render_check.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <set>

namespace {

struct Entry
{
    QString group;   // "Tiles", "Item dialogs", "Dialogs"
    QString name;    // what the index calls it
    QString source;  // the QML document that shows it
    QSize size;
};

struct Shot
{
    QString file;  // relative to OUTDIR; "" when it failed
    QString error;
};

QString html(const QString &text) { return text.toHtmlEscaped(); }

// A QML value for a sample property: the demo item of a kind, or the JSON
// value itself (JSON is valid QML for texts, numbers, lists and maps).
QString qmlValue(const QJsonValue &value, const std::shared_ptr<Building> &home)
{
    const QString text = value.toString();
    if (value.isString() && text.startsWith(QLatin1String("$item:"))) {
        const std::optional<ItemTypes> kind = KindViews::kindOf(text.mid(6));
        for (const std::shared_ptr<Item> &item : home->items)
            if (item && kind && item->kind() == kind)
                return QStringLiteral("ItemObjects.forItem(%1, %2)").arg(home->id).arg(item->id);
        return QStringLiteral("null");
    }
    // "$session:REMOTE": an editor session over the demo home's library remote,
    // begun, for the dialogs that edit a remote the editor already holds.
    if (value.isString() && text.startsWith(QLatin1String("$session:")))
        return QStringLiteral("RemoteEditorSession { buildingId: %1; remoteId: \"%2\"; "
                              "Component.onCompleted: begin() }")
            .arg(home->id)
            .arg(text.mid(9));
    QJsonDocument doc = value.isObject() ? QJsonDocument(value.toObject())
                        : value.isArray() ? QJsonDocument(value.toArray())
                                          : QJsonDocument(QJsonArray{value});
    QString json = QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
    if (!value.isObject() && !value.isArray())
        json = json.mid(1, json.size() - 2); // the single value out of its list
    return value.isObject() ? QStringLiteral("(") + json + QStringLiteral(")") : json;
}

std::shared_ptr<User> demoAccount(QString *why)
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        *why = file.errorString();
        return nullptr;
    }
    try {
        return User::fromJson(Json::parse(file.readAll().toStdString()));
    } catch (const std::exception &e) {
        *why = QString::fromUtf8(e.what());
        return nullptr;
    }
}

QStringList moduleDialogs()
{
    std::set<QString> names;
    QDirIterator it(QStringLiteral(":/Quorvel"), {QStringLiteral("*Dialog.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names.insert(QFileInfo(it.next()).completeBaseName());
    return QStringList(names.begin(), names.end());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QUORVEL_LOOPBACK_ONLY", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // charts need a widgets application

    QStringList args = app.arguments().mid(1);
    QStringList languages{QStringLiteral("fa"), QStringLiteral("en"), QStringLiteral("ar")};
    QStringList themes{QStringLiteral("dark"), QStringLiteral("light")};
    QString outDir;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--languages") && i + 1 < args.size())
            languages = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--themes") && i + 1 < args.size())
            themes = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (outDir.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            outDir = args[i];
        else {
            std::fprintf(stderr, "usage: quorvel_gallery OUTDIR [--languages fa,en,ar] [--themes dark,light]\n");
            return 2;
        }
    }
    if (outDir.isEmpty() || !QDir().mkpath(outDir)) {
        std::fprintf(stderr, "quorvel_gallery: no output folder to write into\n");
        return 2;
    }

    CommunicationManager::instance().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    // Nor to the cloud (a dialog asking for a newer remote library): a closed
    // loopback port, never a name that must be looked up.
    AppConfig::instance().set("mainServer", "https://127.0.0.1:9");
    AppConfig::instance().set("secondServer", "https://127.0.0.1:9");
    QString why;
    const std::shared_ptr<User> user = demoAccount(&why);
    if (!user || user->buildings.empty() || !user->buildings.front()) {
        std::fprintf(stderr, "quorvel_gallery: the demo account does not read: %s\n", qPrintable(why));
        return 1;
    }
    Auth::instance().setUser(user);
    const std::shared_ptr<Building> home = user->buildings.front();

    QJsonObject samples;
    {
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/app/gallery/samples.json"));
        if (file.open(QIODevice::ReadOnly))
            samples = QJsonDocument::fromJson(file.readAll()).object();
    }
    // The account's server messages: the drawer's inbox row shows only with some.
    for (const QJsonValue &record : samples.value(QStringLiteral("messages")).toArray()) {
        try {
            user->messages.push_back(ServerMessage::fromJson(
                Json::parse(QJsonDocument(record.toObject()).toJson(QJsonDocument::Compact).toStdString())));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "quorvel_gallery: a sample message does not read: %s\n", e.what());
            return 1;
        }
    }

    QTemporaryDir scratch;
    QList<Entry> entries;
    auto document = [&](const QString &name, const QString &text) {
        const QString path = scratch.filePath(name + QStringLiteral(".qml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        return QUrl::fromLocalFile(path).toString();
    };

    std::set<QString> kindDialogs;
    for (const KindView &row : KindViews::rows()) {
        std::shared_ptr<Item> sample;
        for (const std::shared_ptr<Item> &item : home->items)
            if (item && item->kind() == row.kind) {
                sample = item;
                break;
            }
        const QString kind = itemTypesName(row.kind);
        if (!sample)
            continue;
        // The kind's sample state: a board report for the demo item ("state:KIND").
        if (const QJsonObject state = samples.value(QStringLiteral("state:") + kind).toObject(); !state.isEmpty())
            if (const std::optional<Json> report =
                    json::parse(QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString()))
                sample->onUpdateItem(*report);
        const QString object = QStringLiteral("ItemObjects.forItem(%1, %2)").arg(home->id).arg(sample->id);
        if (!row.tile.isEmpty()) {
            entries.append({QStringLiteral("Tiles"), kind + QStringLiteral(" (") + row.tile + QStringLiteral(")"),
                            document(QStringLiteral("tile_") + kind,
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                                    "    ItemMainView { anchors.centerIn: parent; "
                                                    "width: Metrics.tileSize; height: Metrics.tileSize; item: %1 }\n}\n")
                                         .arg(object)),
                            QSize(200, 200)});
        }
        if (!row.dialog.isEmpty()) {
            kindDialogs.insert(row.dialog);
            entries.append({QStringLiteral("Item dialogs"), kind + QStringLiteral(" (") + row.dialog + QStringLiteral(")"),
                            document(QStringLiteral("dialog_") + kind,
                                     // Opened the way a long press opens it: by the host, over its tile.
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                                                    "    Component.onCompleted: DialogHost.open(\"%1\", {item: %2}, root)\n}\n")
                                         .arg(row.dialog, object)),
                            QSize(900, 650)});
        }
    }
    // Dialogs whose type name does not end in "Dialog": the code database's
    // air-conditioner brand editor and learner.
    QStringList dialogTypes = moduleDialogs();
    dialogTypes << QStringLiteral("IRACBrandEditor") << QStringLiteral("IRACBrandLearner");
    for (const QString &type : dialogTypes) {
        if (kindDialogs.count(type))
            continue;
        QString body;
        const QJsonObject props = samples.value(type).toObject();
        for (auto it = props.begin(); it != props.end(); ++it)
            body += QStringLiteral("    %1: %2\n").arg(it.key(), qmlValue(it.value(), home));
        entries.append({QStringLiteral("Dialogs"), type,
                        document(QStringLiteral("shared_") + type,
                                 QStringLiteral("import QtQml\nimport Quorvel\n%1 {\n%2}\n").arg(type, body)),
                        QSize(900, 650)});
    }

    // The demo home's remote library (the cloud keeps it apart from the
    // account): its remotes' tiles, full and as thumbnails, and the dialogs
    // of a remote.
    {
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        std::optional<Json> account = file.open(QIODevice::ReadOnly) ? json::parse(file.readAll().toStdString())
                                                                      : std::nullopt;
        const std::string key = std::to_string(home->id);
        if (account && account->contains("remoteLibraries") && (*account)["remoteLibraries"].contains(key)
            && (*account)["remoteLibraries"][key].is_array())
            home->remotes.remotes = (*account)["remoteLibraries"][key].get<std::vector<Json>>();
    }
    if (home->remotes.remotes) {
        for (const Json &remote : *home->remotes.remotes) {
            const QString id = BuildingRemotes::remoteId(remote);
            for (const bool thumbnail : {false, true})
                entries.append({QStringLiteral("Remote views"),
                                QStringLiteral("RemoteTile %1%2").arg(id, thumbnail ? QStringLiteral(" (thumbnail)") : QString()),
                                document(QStringLiteral("remote_tile_%1_%2").arg(id).arg(int(thumbnail)),
                                         QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                                        "    RemoteTile { anchors.centerIn: parent; width: Metrics.tileSize; "
                                                        "height: Metrics.tileSize; thumbnail: %1; "
                                                        "remote: Remotes.remotesOf(ItemObjects.forItem(%2, "
                                                        "Remotes.transmitterId(%2, \"%3\"))).filter(function(r) "
                                                        "{ return r.id === \"%3\" })[0] }\n}\n")
                                             .arg(thumbnail ? QStringLiteral("true") : QStringLiteral("false"))
                                             .arg(home->id)
                                             .arg(id)),
                                QSize(200, 200)});
            // An air conditioner's remote opens its control rather than a key pad.
            const bool airConditioner = remote.value("viewType", 0) == urremote::kAirConditionerView;
            const QString dialog = airConditioner ? QStringLiteral("ACDialog") : QStringLiteral("IRRemoteDialog");
            entries.append({QStringLiteral("Remote views"), QStringLiteral("%1 %2").arg(dialog, id),
                            document(QStringLiteral("remote_pad_%1").arg(id),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                                                    "    Component.onCompleted: DialogHost.open(\"%3\", "
                                                    "{buildingId: %1, remoteId: \"%2\", transmitter: "
                                                    "ItemObjects.forItem(%1, Remotes.transmitterId(%1, \"%2\"))}, root)\n}\n")
                                         .arg(home->id)
                                         .arg(id)
                                         .arg(dialog)),
                            QSize(900, 650)});
        }
    }

    // The region's own views: a group tile of the demo home, and the colour
    // selector of a region (no "...Dialog" type of its own).
    if (!home->itemGroups.empty() && home->itemGroups.front()) {
        const auto &group = home->itemGroups.front();
        entries.append({QStringLiteral("Region views"), QStringLiteral("GroupView"),
                        document(QStringLiteral("region_group"),
                                 QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                                "    GroupView { anchors.centerIn: parent; width: Metrics.tileSize; "
                                                "height: Metrics.tileSize * 1.25; buildingId: %1; groupId: %2; "
                                                "name: \"%3\" }\n}\n")
                                     .arg(home->id)
                                     .arg(group->id)
                                     .arg(group->name)),
                        QSize(200, 220)});
        entries.append({QStringLiteral("Region views"), QStringLiteral("RegionColorSelector"),
                        document(QStringLiteral("region_colour"),
                                 QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                                                "    Component.onCompleted: DialogHost.open(\"RegionColorSelector\", "
                                                "{buildingId: %1, regionId: %2}, root)\n}\n")
                                     .arg(home->id)
                                     .arg(group->region_id)),
                        QSize(900, 650)});
    }

    // The drawer of the building list (opened) and the quick-access bar of the
    // demo home, at the bottom in portrait and at the side in landscape.
    entries.append({QStringLiteral("Building views"), QStringLiteral("SideMenu"),
                    document(QStringLiteral("building_side_menu"),
                             QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                            "    SideMenu { Component.onCompleted: open() }\n}\n")),
                    QSize(600, 800)});
    entries.append({QStringLiteral("Building views"), QStringLiteral("FlowMenu (portrait)"),
                    document(QStringLiteral("building_flow_menu_bottom"),
                             QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                            "    LayoutMirroring.enabled: Loc.isRtl\n"
                                            "    LayoutMirroring.childrenInherit: true\n"
                                            "    FlowMenu { anchors.bottom: parent.bottom; width: parent.width; "
                                            "buildingId: %1 }\n}\n")
                                 .arg(home->id)),
                    QSize(500, 200)});
    entries.append({QStringLiteral("Building views"), QStringLiteral("FlowMenu (landscape)"),
                    document(QStringLiteral("building_flow_menu_side"),
                             QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                            "    FlowMenu { height: parent.height; vertical: true; buildingId: %1 }\n}\n")
                                 .arg(home->id)),
                    QSize(300, 500)});

    // One render engine for the whole run; each shot replaces the last view.
    RenderCheck rc;
    QList<QList<Shot>> shots;
    int failures = 0;
    for (const Entry &entry : entries) {
        QList<Shot> row;
        for (const QString &theme : themes) {
            for (const QString &language : languages) {
                QString file = QStringLiteral("%1_%2_%3.png")
                                   .arg(QString(entry.name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]+")),
                                                                    QStringLiteral("_")),
                                        language, theme);
                // The render waits for a dialog the view opened to finish its opening fade.
                if (rc.render(entry.source, entry.size, language, theme == QLatin1String("dark"))
                    && rc.image().save(QDir(outDir).filePath(file), "PNG")) {
                    row.append({file, {}});
                } else {
                    ++failures;
                    row.append({{}, rc.error()});
                    std::fprintf(stderr, "gallery: %s (%s, %s): %s\n", qPrintable(entry.name), qPrintable(language),
                                 qPrintable(theme), qPrintable(rc.error()));
                }
            }
        }
        shots.append(row);
    }

    QString page = QStringLiteral("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Quorvel gallery</title>\n"
                                  "<style>body{font-family:sans-serif;background:#888}td{vertical-align:top;padding:4px}"
                                  "img{max-width:360px;border:1px solid #444}.err{color:#800;max-width:360px}</style>"
                                  "</head><body>\n<h1>Quorvel gallery</h1>\n");
    QString group;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].group != group) {
            if (!group.isEmpty())
                page += QStringLiteral("</table>\n");
            group = entries[i].group;
            page += QStringLiteral("<h2>%1</h2>\n<table>\n<tr><th></th>").arg(html(group));
            for (const QString &theme : themes)
                for (const QString &language : languages)
                    page += QStringLiteral("<th>%1 %2</th>").arg(html(language), html(theme));
            page += QStringLiteral("</tr>\n");
        }
        page += QStringLiteral("<tr><td>%1</td>").arg(html(entries[i].name));
        for (const Shot &shot : shots[i])
            page += shot.file.isEmpty() ? QStringLiteral("<td class=\"err\">%1</td>").arg(html(shot.error))
                                        : QStringLiteral("<td><img src=\"%1\" loading=\"lazy\"></td>").arg(html(shot.file));
        page += QStringLiteral("</tr>\n");
    }
    if (!group.isEmpty())
        page += QStringLiteral("</table>\n");
    page += QStringLiteral("</body></html>\n");
    QSaveFile index(QDir(outDir).filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly) || index.write(page.toUtf8()) < 0 || !index.commit()) {
        std::fprintf(stderr, "quorvel_gallery: cannot write the index page\n");
        return 1;
    }
    Auth::instance().setUser(nullptr);
    CommunicationManager::instance().setSink({});
    std::printf("gallery: %lld views, %d failed renders, %s\n", qlonglong(entries.size()), failures,
                qPrintable(QDir(outDir).absoluteFilePath(QStringLiteral("index.html"))));
    return failures == 0 ? 0 : 1;
}
