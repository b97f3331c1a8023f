// Draws every page, tile and dialog of the views, in Persian, English and
// Arabic, dark and light, into PNG files with one index page, so a person
// can look at all of them side by side:
//
//   quorvel_gallery OUTDIR [--languages fa,en,ar] [--themes dark,light]
//                          [--only REGEX] [--docs DIR]
//
// Pages come from the route table, tiles and item dialogs from the kind
// table, the other dialogs from the table of dialogs (a page, kind or dialog
// that is added appears here without a word). Each item first takes the
// report its board gives in the demo building's board description, as the
// board emulator would send it, so that meters and the like show values. A
// dialog or page that turns pages (a page swiper or a tab bar) is drawn once
// per page. --only keeps the views whose name matches; --docs also writes the
// README's pictures (Persian, dark) into DIR.
//
// It draws as the window draws: with the scene graph's OpenGL renderer on a
// display (scripts/gallery gives it a virtual one). The software renderer
// leaves out shader effects (a switch's knob, a raised button's shadow...),
// so a run that would draw with it stops instead of showing what the window
// does not. The boards' transport is a sink. The views that show the online
// music catalogue draw it from the cloud emulator, started on loopback for
// them (see gallery_catalogue.h); nothing else is sent anywhere.

#include "classes/navigator.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "models/scenario/scenario.h"
#include "models/scenario/smart_scenario.h"
#include "models/building.h"
#include "models/building_remotes.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/user.h"
#include "models/user_catalogues.h"
#include "models/items/music_player/music_player.h"
#include "models/items/universal_remote/remotes/ur_remote.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/items/music_player/controllers/music_sd_controller.h"
#include "models/items/music_player/controllers/music_storage.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "toolkit/dialog_host.h"
#include "shell/dialog_types.h"
#include "items/kind_views.h"
#include "items/local_music_views.h"
#include "models/items/music_player/music_player.h"
#include "support/mp3_fixtures.h"
#include "classes/storage_manager.h"
#include "items/music_sd_views.h"
#include "items/remote_views.h"
#include "shell/router.h"
#include "toolkit/view_parts.h"
#include "services/auth.h"
#include "services/managers/service_file_explorer.h"
#include "services/managers/service_manager.h"
#include "services/session.h"
#include "services/touch_panel_manager.h"
#include "gallery/gallery_catalogue.h"
#include "support/render_check.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include "support/test_session.h"

namespace {

// Longer than the slowest page-turn animation of the views.
constexpr int kPageTurnMs = 450;
// What a catalogue view waits for at most, beyond its first settling.
constexpr int kCatalogueMs = 15000;
// The catalogue's song a zone plays in the now-playing views (one with its
// cover on the file host).
constexpr int kOnlineSong = 6;

// The sections of the index, in this order, each under one heading.
const QStringList kSections{QStringLiteral("Pages"),         QStringLiteral("Tiles"),
                            QStringLiteral("Item dialogs"),  QStringLiteral("Dialogs"),
                            QStringLiteral("Remote views"),  QStringLiteral("Region views"),
                            QStringLiteral("Building views"), QStringLiteral("Music catalogue"),
                            QStringLiteral("Music views")};

struct Entry
{
    QString group;  // one of kSections
    QString name;   // what the index calls it
    QString source; // the QML document that shows it
    QSize size;
    QString doc = {}; // the README's picture of it ("sign-in.png"); "" none
    // What the view needs set around it (e.g. the building the page shows).
    std::function<void()> before = {};
    std::function<void()> after = {};
    // It shows the online catalogue: drawn once its lists, dialogs and song
    // records have what the catalogue answered.
    bool catalogue = false;
};

struct Shot
{
    QString file; // relative to OUTDIR; "" when it failed
    QString error;
};

QString html(const QString &text) { return text.toHtmlEscaped(); }

QString fileName(const QString &name)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_]+"));
    return QString(name).replace(unsafe, QStringLiteral("_"));
}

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
    // "$qml:EXPRESSION": a QML expression, for values the views make themselves.
    if (value.isString() && text.startsWith(QLatin1String("$qml:")))
        return text.mid(5);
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

std::optional<Json> readJson(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *why = path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    std::optional<Json> json = json::parse(file.readAll().toStdString());
    if (!json)
        *why = path + QStringLiteral(": not JSON");
    return json;
}

std::shared_ptr<User> demoAccount(QString *why)
{
    const std::optional<Json> account = readJson(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"), why);
    if (!account)
        return nullptr;
    try {
        return User::fromJson(*account);
    } catch (const std::exception &e) {
        *why = QString::fromUtf8(e.what());
        return nullptr;
    }
}

// Every item of the building takes the report its board sends for it in the
// board description the demo and the tests run the board emulator with: the
// item's id and its state, one packet each.
int reportDescribedStates(const std::shared_ptr<Building> &home, QString *why)
{
    const std::optional<Json> description =
        readJson(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"), why);
    if (!description || !description->contains("boards"))
        return -1;
    int reported = 0;
    for (const Json &board : (*description)["boards"]) {
        if (board.value("buildingId", -1) != home->id || !board.contains("items"))
            continue;
        for (const Json &described : board["items"]) {
            Json packet = described.value("state", Json::object());
            if (!packet.is_object())
                continue;
            packet["id"] = described.value("id", -1);
            for (const std::shared_ptr<Item> &item : home->items)
                if (item && item->id == packet["id"]) {
                    item->onUpdateItem(packet);
                    ++reported;
                }
        }
    }
    return reported;
}

// The SD card of the demo home's music board as the board emulator plays it
// (the description's "sd" tree, the zones' demo songs in "/1:/Music"): the
// listing of `folder` reaches the board's players as the board's pages do.
void listDescribedSdFolder(const std::shared_ptr<Building> &home, const QString &folder, QString *why)
{
    const std::optional<Json> description =
        readJson(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"), why);
    if (!description || !description->contains("boards"))
        return;
    for (const Json &board : (*description)["boards"]) {
        if (board.value("buildingId", -1) != home->id || !board.contains("sd"))
            continue;
        Json tree = board["sd"];
        QStringList songs;
        for (const Json &item : board.value("items", Json::array()))
            if (item.value("kind", std::string()) == "music_player")
                for (const Json &title : item["options"].value("demoSongs", Json::array()))
                    songs << QStringLiteral("%1 %2.mp3")
                                 .arg(songs.size() + 1, 2, 10, QLatin1Char('0'))
                                 .arg(QString::fromStdString(title.get<std::string>()));
        const QStringList parts = folder.mid(4).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString &part : parts)
            tree = tree.value(part.toStdString(), Json::object());
        QList<SongListingEntry> list;
        for (auto it = tree.begin(); it != tree.end(); ++it) {
            SongListingEntry e;
            e.name = QString::fromStdString(it.key());
            e.folder = it->is_object();
            e.index = int(list.size());
            list.append(e);
        }
        if (folder == QLatin1String("/1:/Music"))
            for (const QString &name : songs.mid(0, 4)) {
                SongListingEntry e;
                e.name = name;
                e.index = int(list.size());
                list.append(e);
            }
        std::vector<MusicPlayer *> players;
        std::shared_ptr<KnxDevice> device;
        for (const std::shared_ptr<Item> &item : home->items)
            if (auto *player = dynamic_cast<MusicPlayer *>(item.get()); player && player->getDevice()
                && player->getDevice()->id == board.value("id", -1)) {
                players.push_back(player);
                device = player->getDevice();
            }
        if (device)
            currentSession().replies().serviceFileExplorer->scanPath(*device, COMM_FTP_SCAN_PATH(folder, 0, 1, list),
                                                                     players);
    }
}

// The demo home's programs as its main board lists them in the board
// description, so that the program views have a list to show.
void listDescribedPrograms(const std::shared_ptr<Building> &home, QString *why)
{
    const std::optional<Json> description =
        readJson(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/board_description.json"), why);
    if (!description || !description->contains("boards"))
        return;
    for (const Json &board : (*description)["boards"]) {
        if (board.value("buildingId", -1) != home->id || !board.contains("programs"))
            continue;
        for (const Json &entry : board["programs"]) {
            try {
                if (std::shared_ptr<SmartScenario> p = SmartScenario::fromJson(entry))
                    home->smartScenarios.push_back(std::move(p));
            } catch (const std::exception &e) {
                std::fprintf(stderr, "quorvel_gallery: a described program does not read: %s\n", e.what());
            }
        }
    }
}

// The renderer's name as the platform's OpenGL gives it ("llvmpipe (...)"),
// "" without OpenGL.
QString openGlRenderer()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

// The first page turner of a view, searched outwards in: a page swiper (a
// list of whole pages) or a tab bar; null when it has none.
QQuickItem *pageTurner(QQuickItem *root)
{
    QList<QQuickItem *> queue{root};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        if (!item || !item->isVisible())
            continue;
        const QString type = QString::fromLatin1(item->metaObject()->className());
        if ((type.startsWith(QLatin1String("PageSwiper")) || item->inherits("QQuickTabBar"))
            && item->property("count").toInt() > 1)
            return item;
        queue.append(item->childItems());
    }
    return nullptr;
}

// What a render shows: the newest dialog the view opened, else the view.
QQuickItem *shownContent(RenderCheck &rc)
{
    QObject *shown = rc.rootObject();
    const QList<QObject *> open = RenderCheck::views().dialogs().openDialogs();
    if (!open.isEmpty())
        shown = open.last();
    if (auto *item = qobject_cast<QQuickItem *>(shown))
        return item;
    return shown ? qvariant_cast<QQuickItem *>(shown->property("contentItem")) : nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QUORVEL_LOOPBACK_ONLY", "1");
    QGuiApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    QStringList languages{QStringLiteral("fa"), QStringLiteral("en"), QStringLiteral("ar")};
    QStringList themes{QStringLiteral("dark"), QStringLiteral("light")};
    QString outDir, docsDir;
    QRegularExpression only;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--languages") && i + 1 < args.size())
            languages = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--themes") && i + 1 < args.size())
            themes = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only.setPattern(args[++i]);
        else if (args[i] == QLatin1String("--docs") && i + 1 < args.size())
            docsDir = args[++i];
        else if (outDir.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            outDir = args[i];
        else {
            std::fprintf(stderr, "usage: quorvel_gallery OUTDIR [--languages fa,en,ar] [--themes dark,light] "
                                 "[--only REGEX] [--docs DIR]\n");
            return 2;
        }
    }
    if (!only.isValid()) {
        std::fprintf(stderr, "quorvel_gallery: --only: %s\n", qPrintable(only.errorString()));
        return 2;
    }
    if (outDir.isEmpty() || !QDir().mkpath(outDir) || (!docsDir.isEmpty() && !QDir().mkpath(docsDir))) {
        std::fprintf(stderr, "quorvel_gallery: no output folder to write into\n");
        return 2;
    }
    // The window draws with OpenGL on every desktop; a gallery drawn otherwise
    // would show what no window shows.
    const QString renderer = openGlRenderer();
    if (renderer.isEmpty()) {
        std::fprintf(stderr, "quorvel_gallery: no OpenGL on platform \"%s\": the pictures would not be the "
                             "window's (scripts/gallery runs it on a virtual display)\n",
                     qPrintable(QGuiApplication::platformName()));
        return 1;
    }

    currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    // Nor to the cloud (a dialog asking for a newer remote library): a closed
    // loopback port, never a name that must be looked up.
    currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
    currentSession().settings().secondServer = QStringLiteral("https://127.0.0.1:9");
    QString why;
    const std::shared_ptr<User> user = demoAccount(&why);
    if (!user || user->buildings.empty() || !user->buildings.front()) {
        std::fprintf(stderr, "quorvel_gallery: the demo account does not read: %s\n", qPrintable(why));
        return 1;
    }
    currentSession().auth().setUser(user);
    const std::shared_ptr<Building> home = user->buildings.front();
    if (reportDescribedStates(home, &why) <= 0) {
        std::fprintf(stderr, "quorvel_gallery: no board reports for the demo home: %s\n", qPrintable(why));
        return 1;
    }
    listDescribedPrograms(home, &why);
    listDescribedSdFolder(home, QStringLiteral("/1:"), &why);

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

    // Every page of the route table, for the demo account; the building page
    // shows the demo home, upright and lying.
    Router *router = &RenderCheck::views().router();
    for (const QString &route : router->routes()) {
        const QString page = router->pageName(route);
        const auto onRoute = [route] { currentSession().navigator().replaceAll(route, {}); };
        if (route == routes::building) {
            const int homeId = home->id;
            const auto showHome = [onRoute, homeId] {
                currentSession().auth().selectedBuildingId = homeId;
                onRoute();
            };
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (portrait)"), router->pageFile(route),
                            QSize(600, 960), QStringLiteral("building-portrait.png"), showHome, {}});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (landscape)"), router->pageFile(route),
                            QSize(1280, 800), QStringLiteral("building-landscape.png"), showHome, {}});
            // A tall wall panel's screen and a small laptop's: nothing may be
            // cut off at the edge or spill over a neighbour there either.
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (800x1280)"), router->pageFile(route),
                            QSize(800, 1280), {}, showHome, {}});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (1024x600)"), router->pageFile(route),
                            QSize(1024, 600), {}, showHome, {}});
            // Recording a scene: two lights hold a recorded step, so their
            // tiles are marked and carry the remove button.
            const std::weak_ptr<Building> recorded = home;
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (recording)"), router->pageFile(route),
                            QSize(600, 960), {},
                            [showHome, recorded] {
                                const std::shared_ptr<Building> b = recorded.lock();
                                if (!b)
                                    return;
                                b->scenarioMode = true;
                                b->currentScenario = Scenario();
                                b->currentScenario.id = QStringLiteral("15");
                                b->currentScenario.handlePackets({Json{{"id", 101}, {"com", 2}, {"st", 1}},
                                                                  Json{{"id", 129}, {"com", 2}, {"st", 1}}},
                                                                 *b);
                                showHome();
                            },
                            [recorded] {
                                const std::shared_ptr<Building> b = recorded.lock();
                                if (!b)
                                    return;
                                for (const int id : {101, 129})
                                    if (const std::shared_ptr<Item> item = b->findItem(id))
                                        b->currentScenario.removePackets(*item);
                                b->scenarioMode = false;
                                b->currentScenario = Scenario();
                            }});
            continue;
        }
        if (route == routes::musicPlayer) {
            // The demo home's last zone, its catalogue view: a wide window
            // (four command buttons, the bars side by side), a narrow one
            // (the "More" menu, the bars stacked) and the narrow one's menu open.
            const int homeId = home->id;
            const auto showMusic = [onRoute, homeId] {
                currentSession().auth().selectedBuildingId = homeId;
                onRoute();
            };
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (wide)"), router->pageFile(route),
                            QSize(1280, 800), {}, showMusic, {}, true});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (narrow)"), router->pageFile(route),
                            QSize(480, 900), {}, showMusic, {}, true});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (800x1280)"), router->pageFile(route),
                            QSize(800, 1280), {}, showMusic, {}, true});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (1024x600)"), router->pageFile(route),
                            QSize(1024, 600), {}, showMusic, {}, true});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (more menu)"),
                            document(QStringLiteral("music_page_menu"),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nMusicPlayerPage {\n    id: p\n"
                                                    "    Timer { running: true; interval: 1; "
                                                    "onTriggered: { p.moreMenu.enter = null; p.openMore() } }\n}\n")),
                            QSize(480, 900), {}, showMusic, {}, true});
            continue;
        }
        if (route == routes::buildingManager) {
            // The demo home's structure, one picture per tab.
            const int homeId = home->id;
            const auto showEditor = [onRoute, homeId] {
                currentSession().auth().selectedBuildingId = homeId;
                onRoute();
            };
            const QStringList tabs{QStringLiteral("floors"), QStringLiteral("regions"), QStringLiteral("items")};
            for (int tab = 0; tab < tabs.size(); ++tab)
                entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (") + tabs[tab] + QLatin1Char(')'),
                                document(QStringLiteral("structure_tab_") + tabs[tab],
                                         QStringLiteral("import QtQuick\nimport Quorvel\nBuildingManagerPage { tab: %1 }\n")
                                             .arg(tab)),
                                QSize(1000, 800), {}, showEditor, {}});
            continue;
        }
        if (route == routes::checkPhone) {
            // Shown to whoever is not signed in yet.
            entries.append({QStringLiteral("Pages"), page, router->pageFile(route), QSize(1280, 800),
                            QStringLiteral("sign-in.png"),
                            [onRoute] {
                                currentSession().auth().setUser(nullptr);
                                onRoute();
                            },
                            [user] { currentSession().auth().setUser(user); }});
            continue;
        }
        if (route == routes::tpRegistration) {
            // Waiting for a board, then with the identity a board gave it and
            // the one-time pairing code the administrator types.
            entries.append({QStringLiteral("Pages"), page, router->pageFile(route), QSize(1280, 800), {}, onRoute, {}});
            entries.append({QStringLiteral("Pages"), page + QStringLiteral(" (registered)"), router->pageFile(route),
                            QSize(1280, 800), {},
                            [onRoute] {
                                TouchPanelRegistration &reg = currentSession().touchPanels().registration;
                                reg.qrCode = QStringLiteral("GALLERY00001");
                                reg.uid = TouchPanelRegistration::Type + reg.qrCode;
                                reg.pk = TouchPanelRegistration::generatePK();
                                onRoute();
                            },
                            [] { currentSession().touchPanels().registration = TouchPanelRegistration(); }});
            continue;
        }
        const QString doc = route == routes::dashboard ? QStringLiteral("building-list.png") : QString();
        entries.append({QStringLiteral("Pages"), page, router->pageFile(route), QSize(1280, 800), doc, onRoute, {}});
    }

    std::set<QString> kindDialogs;
    for (const KindView &row : KindViews::rows()) {
        std::shared_ptr<Item> sample;
        for (const std::shared_ptr<Item> &item : home->items)
            if (item && item->kind() == row.kind) {
                sample = item;
                break;
            }
        const QString kind = itemTypesName(row.kind);
        if (!sample) {
            // Every view of the kind table is drawn: a kind with a tile or a
            // dialog needs its item in the demo home.
            if (!row.tile.isEmpty() || !row.dialog.isEmpty()) {
                std::fprintf(stderr, "quorvel_gallery: the demo home has no %s item to draw its views with\n",
                             qPrintable(kind));
                return 1;
            }
            continue;
        }
        // A livelier state than the described one for the kind's demo item
        // ("state:KIND": a board report), taken once the pages (which show
        // the building as its boards report it) are drawn.
        std::function<void()> livelier;
        if (const QJsonObject state = samples.value(QStringLiteral("state:") + kind).toObject(); !state.isEmpty())
            if (std::optional<Json> report =
                    json::parse(QJsonDocument(state).toJson(QJsonDocument::Compact).toStdString())) {
                (*report)["id"] = sample->id;
                livelier = [sample, packet = *report] { sample->onUpdateItem(packet); };
            }
        const QString object = QStringLiteral("ItemObjects.forItem(%1, %2)").arg(home->id).arg(sample->id);
        if (!row.tile.isEmpty()) {
            entries.append({QStringLiteral("Tiles"), kind + QStringLiteral(" (") + row.tile + QStringLiteral(")"),
                            document(QStringLiteral("tile_") + kind,
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                                    "    ItemMainView { anchors.centerIn: parent; "
                                                    "width: Metrics.tileSize; height: Metrics.tileSize; item: %1 }\n}\n")
                                         .arg(object)),
                            QSize(200, 200), {}, livelier});
        }
        if (!row.dialog.isEmpty()) {
            kindDialogs.insert(row.dialog);
            entries.append({QStringLiteral("Item dialogs"), kind + QStringLiteral(" (") + row.dialog + QStringLiteral(")"),
                            document(QStringLiteral("dialog_") + kind,
                                     // Opened the way a long press opens it: by the host, over its tile.
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                                                    "    Component { id: dialog; %1 {} }\n"
                                                    "    Component.onCompleted: DialogHost.show(dialog, root, {item: %2})\n}\n")
                                         .arg(row.dialog, object)),
                            QSize(900, 650), {}, livelier});
        }
    }
    // Every other dialog of the table, with the properties samples.json gives
    // it; those "catalogue" names show the online catalogue.
    QStringList catalogueDialogs;
    for (const QJsonValue &type : samples.value(QStringLiteral("catalogue")).toArray())
        catalogueDialogs << type.toString();
    for (const DialogType &dialog : DialogTypes::all()) {
        if (kindDialogs.count(dialog.type))
            continue;
        // "variants:TYPE": the dialog drawn once per state worth seeing, each
        // {"name", "props"}, in place of the one drawing of "TYPE".
        QList<std::pair<QString, QJsonObject>> drawings;
        for (const QJsonValue &variant : samples.value(QStringLiteral("variants:") + dialog.type).toArray())
            drawings.append({variant.toObject().value(QStringLiteral("name")).toString(),
                             variant.toObject().value(QStringLiteral("props")).toObject()});
        if (drawings.isEmpty())
            drawings.append({QString(), samples.value(dialog.type).toObject()});
        for (const auto &[variant, props] : drawings) {
            QString body;
            for (auto it = props.begin(); it != props.end(); ++it)
                body += QStringLiteral("    %1: %2\n").arg(it.key(), qmlValue(it.value(), home));
            const QString name =
                variant.isEmpty() ? dialog.type : dialog.type + QStringLiteral(" (") + variant + QStringLiteral(")");
            entries.append({QStringLiteral("Dialogs"), name,
                            document(QStringLiteral("shared_") + fileName(name),
                                     QStringLiteral("import QtQml\nimport Quorvel\n%1 {\n%2}\n").arg(dialog.type, body)),
                            QSize(900, 650), {}, {}, {}, catalogueDialogs.contains(dialog.type)});
        }
    }

    // The scene list as the main board's two pages fill it: the first page
    // ("append" 0) shows before the second ("append" 1, "done" 1) arrives.
    for (const int pages : {1, 2}) {
        const std::weak_ptr<Building> listed = home;
        const std::vector<Scenario> kept = home->scenarios;
        entries.append({QStringLiteral("Dialogs"),
                        pages == 1 ? QStringLiteral("ScenarioDialog (first page)") : QStringLiteral("ScenarioDialog (both pages)"),
                        document(QStringLiteral("shared_scene_pages_%1").arg(pages),
                                 QStringLiteral("import QtQml\nimport Quorvel\nScenarioDialog {\n    buildingId: %1\n}\n")
                                     .arg(home->id)),
                        QSize(900, 650), {},
                        [listed, pages] {
                            const std::shared_ptr<Building> b = listed.lock();
                            if (!b)
                                return;
                            const char *names[] = {"Evening", "Good night", "Welcome", "Cinema", "Away", "Morning"};
                            b->scenarios.clear();
                            for (int i = 0; i < 3 * pages; ++i) {
                                Scenario s{QString::fromUtf8(names[i])};
                                s.id = QString::number(1700000201 + i);
                                s.title = s.name;
                                b->scenarios.push_back(s);
                            }
                        },
                        [listed, kept] {
                            if (const std::shared_ptr<Building> b = listed.lock())
                                b->scenarios = kept;
                        }});
    }

    // The music of this computer: folders of songs made for the run (never
    // the person's own folders, some with pictures in their tags) are
    // searched; its tabs, a selection, and
    // three songs waiting to go to the demo player's card.
    QTemporaryDir localMusic;
    const QString nights = localMusic.filePath(QStringLiteral("Music/Nights"));
    const QString mornings = localMusic.filePath(QStringLiteral("Downloads/Music"));
    // Two carry a cover in their tags: their cards (and their artists') show it.
    writeMp3(nights + QStringLiteral("/01 moonlight.mp3"), "Moonlight", "Sara Nouri", 4, pngBytes(96, 96, 0x3a4f9e));
    writeMp3(nights + QStringLiteral("/02 quiet street.mp3"), "Quiet Street", "Sara Nouri");
    writeMp3(nights + QStringLiteral("/03 late train.mp3"), "Late Train", "The Harbour Band", 4,
             pngBytes(96, 96, 0xc8743a));
    writeMp3(mornings + QStringLiteral("/first light.mp3"), "First Light", "The Harbour Band");
    writeMp3(mornings + QStringLiteral("/voice memo.mp3"));
    writeMp3(mornings + QStringLiteral("/Old Tape.MP3"), "Old Tape", "Ali Rahimi");
    // Stored at once: a view drawn before (the upload list of the dialog
    // table) would otherwise search the person's standard folders.
    const QString localFolders = QStringLiteral("[\"%1\",\"%2\"]").arg(nights, mornings);
    currentSession().store().writeString(QStringLiteral("deviceFolders"), localFolders);
    currentSession().musicStorage().device();
    const auto localMusicReady = [localFolders] {
        currentSession().store().writeString(QStringLiteral("deviceFolders"), localFolders);
        MusicDeviceController &c = currentSession().musicStorage().device();
        c.stopAll();
        c.onLoaded();
        // A scan still going draws its progress; the picture then says so.
        if (!QTest::qWaitFor([&c] { return !c.scanning(); }, 10000))
            qWarning("gallery: the local music scan did not finish within 10 s");
        return &c;
    };
    int localPlayer = 0;
    for (const std::shared_ptr<Item> &item : home->items)
        if (item && item->kind() == ItemTypes::MUSIC_PLAYER) {
            localPlayer = item->id;
            break;
        }
    const QStringList localTabs{QStringLiteral("songs"), QStringLiteral("artists"), QStringLiteral("folders"),
                                QStringLiteral("favourites")};
    for (int tab = 0; tab < localTabs.size(); ++tab)
        entries.append({QStringLiteral("Building views"), QStringLiteral("MusicDeviceView (%1)").arg(localTabs[tab]),
                        document(QStringLiteral("local_music_%1").arg(tab),
                                 QStringLiteral("import QtQuick\nimport Quorvel\nMusicDeviceView {\n"
                                                "    buildingId: %1; itemId: %2; currentTab: %3\n}\n")
                                     .arg(home->id)
                                     .arg(localPlayer)
                                     .arg(tab)),
                        QSize(900, 650), {}, [localMusicReady] { localMusicReady(); }});
    entries.append({QStringLiteral("Building views"), QStringLiteral("MusicDeviceView (songs, two selected)"),
                    document(QStringLiteral("local_music_selected"),
                             QStringLiteral("import QtQuick\nimport Quorvel\nMusicDeviceView {\n"
                                            "    buildingId: %1; itemId: %2\n}\n")
                                 .arg(home->id)
                                 .arg(localPlayer)),
                    QSize(900, 650), {},
                    [localMusicReady] {
                        MusicDeviceController *c = localMusicReady();
                        c->setSelected(0, true);
                        c->setSelected(3, true);
                    },
                    [] { currentSession().musicStorage().device().clearSelection(); }});
    entries.append({QStringLiteral("Dialogs"), QStringLiteral("MusicUploadingDialog (three waiting)"),
                    document(QStringLiteral("local_music_uploads"),
                             QStringLiteral("import QtQml\nimport Quorvel\nMusicUploadingDialog {\n"
                                            "    buildingId: %1; itemId: %2\n}\n")
                                 .arg(home->id)
                                 .arg(localPlayer)),
                    QSize(900, 650), {},
                    [localMusicReady, localPlayer, home] {
                        MusicDeviceController *c = localMusicReady();
                        c->setPlayer(std::dynamic_pointer_cast<MusicPlayer>(home->findItem(localPlayer)));
                        for (int i : {0, 2, 3})
                            c->setSelected(i, true);
                        c->enqueueSelected(QStringLiteral("/1:/Music"));
                    },
                    [] { currentSession().musicStorage().device().stopAll(); }});
    // The SD storage of the demo music zone in a folder, and with its songs
    // selected (the folder dialog shows it; the plain drawing shows the root).
    for (const bool selecting : {false, true}) {
        const std::weak_ptr<Building> listed = home;
        const auto zone = [listed]() -> std::shared_ptr<MusicPlayer> {
            const std::shared_ptr<Building> b = listed.lock();
            return b ? std::dynamic_pointer_cast<MusicPlayer>(b->findItem(112)) : nullptr;
        };
        entries.append({QStringLiteral("Dialogs"),
                        selecting ? QStringLiteral("ScenarioMusicOfflineDialog (select mode)")
                                  : QStringLiteral("ScenarioMusicOfflineDialog (a folder)"),
                        document(QStringLiteral("shared_sd_folder_%1").arg(int(selecting)),
                                 QStringLiteral("import QtQml\nimport Quorvel\nScenarioMusicOfflineDialog {\n"
                                                "    buildingId: %1\n    playerId: 112\n}\n")
                                     .arg(home->id)),
                        QSize(900, 650), {},
                        [listed, zone, selecting] {
                            const std::shared_ptr<MusicPlayer> p = zone();
                            const std::shared_ptr<Building> b = listed.lock();
                            if (!p || !b)
                                return;
                            QString ignored;
                            MusicSdController &sd = currentSession().musicStorage().sd(p);
                            listDescribedSdFolder(b, QStringLiteral("/1:/Music"), &ignored);
                            if (selecting) {
                                sd.selectAll();
                                sd.onPressed(sd.entries().constLast()); // one left out
                            }
                        },
                        [listed, zone] {
                            const std::shared_ptr<MusicPlayer> p = zone();
                            const std::shared_ptr<Building> b = listed.lock();
                            if (!p || !b)
                                return;
                            QString ignored;
                            currentSession().musicStorage().sd(p).clearSelection();
                            listDescribedSdFolder(b, QStringLiteral("/1:"), &ignored);
                        }});
    }

    // The demo home's remote library (the cloud keeps it apart from the
    // account): its remotes' tiles, full and as thumbnails, and the dialogs
    // of a remote. The building page reads the building's own library when
    // it opens (none here), so each view is given it again before it draws.
    std::optional<std::vector<Json>> library;
    if (const std::optional<Json> account =
            readJson(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"), &why)) {
        const std::string key = std::to_string(home->id);
        if (account->contains("remoteLibraries") && (*account)["remoteLibraries"].contains(key)
            && (*account)["remoteLibraries"][key].is_array())
            library = (*account)["remoteLibraries"][key].get<std::vector<Json>>();
    }
    home->remotes.remotes = library;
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
            const QString dialog = RemoteViews::dialogFor(remote.value("viewType", 0));
            entries.append({QStringLiteral("Remote views"), QStringLiteral("%1 %2").arg(dialog, id),
                            document(QStringLiteral("remote_pad_%1").arg(id),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                                                    "    Component { id: dialog; %3 {} }\n"
                                                    "    Component.onCompleted: DialogHost.show(dialog, root, "
                                                    "{buildingId: %1, remoteId: \"%2\", transmitter: "
                                                    "ItemObjects.forItem(%1, Remotes.transmitterId(%1, \"%2\"))})\n}\n")
                                         .arg(home->id)
                                         .arg(id)
                                         .arg(dialog)),
                            QSize(900, 650)});
        }
    }

    // A group tile of the demo home.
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
    }

    // The catalogue's search results of each kind for a text, and the
    // playlists tab's two orders (the account's own lists are made when the
    // catalogue starts).
    {
        int zone = 0;
        for (const std::shared_ptr<Item> &item : home->items)
            if (item && item->kind() == ItemTypes::MUSIC_PLAYER) {
                zone = item->id;
                break;
            }
        const char *kinds[] = {"songs", "artists", "albums", "playlists"};
        const QString texts[] = {QStringLiteral("Song"), QStringLiteral("a"), QStringLiteral("Album"),
                                 QStringLiteral("Playlist")};
        for (int kind = 0; kind < 4; ++kind)
            entries.append({QStringLiteral("Music views"),
                            QStringLiteral("MusicSearchTab (%1)").arg(QLatin1String(kinds[kind])),
                            document(QStringLiteral("music_search_%1").arg(QLatin1String(kinds[kind])),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nRectangle {\n"
                                                    "    color: Theme.dialogBackground\n"
                                                    "    LayoutMirroring.enabled: Loc.isRtl\n"
                                                    "    LayoutMirroring.childrenInherit: true\n"
                                                    "    MusicSearchTab {\n        anchors.fill: parent\n"
                                                    "        buildingId: %1\n        itemId: %2\n"
                                                    "        Component.onCompleted: {\n"
                                                    "            search(\"%4\")\n"
                                                    "            searcher.setKind(%3)\n        }\n    }\n}\n")
                                         .arg(home->id)
                                         .arg(zone)
                                         .arg(kind)
                                         .arg(texts[kind])),
                            QSize(900, 650), {}, {}, {}, true});
        for (const bool own : {false, true})
            entries.append({QStringLiteral("Music views"),
                            QStringLiteral("ServerPlaylistsTab (%1)").arg(own ? QStringLiteral("my lists")
                                                                              : QStringLiteral("best")),
                            document(QStringLiteral("music_playlists_%1").arg(own ? 1 : 0),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nRectangle {\n"
                                                    "    color: Theme.dialogBackground\n"
                                                    "    LayoutMirroring.enabled: Loc.isRtl\n"
                                                    "    LayoutMirroring.childrenInherit: true\n"
                                                    "    ServerPlaylistsTab {\n        anchors.fill: parent\n"
                                                    "        buildingId: %1\n        itemId: %2\n"
                                                    "        Component.onCompleted: playlists.setMine(%3)\n"
                                                    "    }\n}\n")
                                         .arg(home->id)
                                         .arg(zone)
                                         .arg(own ? QStringLiteral("true") : QStringLiteral("false"))),
                            QSize(900, 650), {}, {}, {}, true});
    }

    // The drawer of the building list (opened), for the account and as a wall
    // panel shows it, and the quick-access bar of the demo home, at the bottom
    // in portrait and at the side in landscape.
    const QString drawer = document(QStringLiteral("building_side_menu"),
                                    QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n"
                                                   "    SideMenu { Component.onCompleted: open() }\n}\n"));
    entries.append({QStringLiteral("Building views"), QStringLiteral("SideMenu"), drawer, QSize(600, 800)});
    entries.append({QStringLiteral("Building views"), QStringLiteral("SideMenu (wall panel)"), drawer, QSize(600, 800),
                    {}, [] { currentSession().auth().isTP = true; }, [] { currentSession().auth().isTP = false; }});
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

    // The catalogue's cards as every catalogue screen draws them (covers
    // without an address show their fallback pictures), loaded and as
    // placeholders, and the follow button in its three states; wide and narrow.
    for (const auto &[width, label] : {std::pair{1000, "wide"}, std::pair{420, "narrow"}}) {
        entries.append({QStringLiteral("Music catalogue"), QStringLiteral("MusicCards (%1)").arg(QLatin1String(label)),
                        document(QStringLiteral("music_cards_%1").arg(QLatin1String(label)),
                                 QStringLiteral(
                                     "import QtQuick\nimport Quorvel\nRectangle {\n"
                                     "    color: Theme.dialogBackground\n"
                                     "    LayoutMirroring.enabled: Loc.isRtl\n"
                                     "    LayoutMirroring.childrenInherit: true\n"
                                     "    Flow {\n        anchors.fill: parent\n"
                                     "        MusicFirstCardWidget { title: \"Song 12\"; subTitle: \"Aria Blue\" }\n"
                                     "        MusicFirstCardWidget { title: \"Lila Noor\"; subTitle: \"لیلا نور\"; circle: true }\n"
                                     "        MusicFirstCardWidget { shimmer: true }\n"
                                     "        MusicFirstCardWidget { shimmer: true; circle: true }\n"
                                     "        MusicSecondCardWidget { title: \"Playlist 2\"; subTitle: \"Quorvel\" }\n"
                                     "        MusicSecondCardWidget { shimmer: true }\n"
                                     "        MusicThirdCardWidget { title: \"Album 3\"; subTitle: \"آلبوم 3\" }\n"
                                     "        MusicSpecialCardWidget { width: 350; title: \"Song 5\"; subTitle: \"Sea Sky\" }\n"
                                     "        MusicSpecialCardWidget { width: 350; shimmer: true }\n"
                                     "        MusicFollowingButtonWidget {}\n"
                                     "        MusicFollowingButtonWidget { following: true }\n"
                                     "        MusicFollowingButtonWidget { busy: true }\n"
                                     "    }\n}\n")),
                        QSize(width, 900)});
    }
    // The catalogue tabs with what the catalogue sends them.
    for (const QString &tab : {QStringLiteral("ServerHomeTab"), QStringLiteral("ServerMusicsTab"),
                               QStringLiteral("ServerArtistsTab")})
        for (const auto &[width, label] : {std::pair{1280, "wide"}, std::pair{420, "narrow"}})
            entries.append({QStringLiteral("Music catalogue"), QStringLiteral("%1 (%2)").arg(tab, QLatin1String(label)),
                            document(QStringLiteral("music_%1_%2").arg(tab, QLatin1String(label)),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nRectangle {\n"
                                                    "    color: Theme.dialogBackground\n"
                                                    "    LayoutMirroring.enabled: Loc.isRtl\n"
                                                    "    LayoutMirroring.childrenInherit: true\n"
                                                    "    %1 { anchors.fill: parent; buildingId: %2; itemId: 112; "
                                                    "autoPlay: false }\n}\n")
                                         .arg(tab)
                                         .arg(home->id)),
                            QSize(width, 800), {}, {}, {}, true});
    // What a music zone plays: the play bar, wide for each source and narrow,
    // and the now-playing dialog, for a song of the catalogue, one of this
    // computer (with the picture of its tags) and a Bluetooth source, and for
    // the catalogue's song as a tap on the bar opens it. The zone is given the
    // board's report of each; the catalogue's song is the one the catalogue
    // names (read when it starts).
    const auto onlineSong = std::make_shared<std::optional<Song>>();
    if (const auto zone = std::dynamic_pointer_cast<MusicPlayer>(home->findItem(112))) {
        const std::weak_ptr<MusicPlayer> weak = zone;
        const MusicPlayerState kept = zone->fields();
        struct Playing
        {
            const char *name;
            int source;
            const char *song;
            bool playing;
            int progress;
        };
        const Playing states[] = {{"online song", 5, "Rain on glass", true, 420},
                                  {"local song", 2, "Slow river.mp3", true, 150},
                                  {"Bluetooth", 3, "Phone", true, 0},
                                  {"SD card", 1, "Evening walk.mp3", false, 640}};
        // The song of this computer being streamed, with a cover in its tags.
        Song streamed = Song::localFile(localMusic.filePath(QStringLiteral("Slow river.mp3")));
        streamed.attachedPicture = pngBytes(120, 120, 0x2f8a6b);
        const auto report = [weak, onlineSong, streamed](const Playing &p) {
            return [weak, p, onlineSong, streamed] {
                if (const std::shared_ptr<MusicPlayer> z = weak.lock()) {
                    const Song *online = p.source == 5 && *onlineSong ? &**onlineSong : nullptr;
                    if (p.source == 2)
                        z->currentLocalSong = streamed;
                    z->source = p.source;
                    z->songName = online ? online->name : QString::fromUtf8(p.song);
                    z->isPlaying = p.playing;
                    z->progress = p.progress;
                    z->onlineSongId = online ? online->id : 0;
                    z->coverUrl = online ? online->cover : QString();
                    z->playMode = PlayModeType::shuffle;
                    z->volume.master = 52;
                    emit z->stateChanged();
                    emit z->onlineSongChanged();
                }
            };
        };
        const auto restore = [weak, kept] {
            if (const std::shared_ptr<MusicPlayer> z = weak.lock()) {
                z->fields() = kept;
                emit z->stateChanged();
            }
        };
        const auto playBar = [&](const QString &name, const QString &file, bool narrow, const Playing &p) {
            entries.append({QStringLiteral("Music views"), name,
                            document(file,
                                     QStringLiteral("import QtQuick\nimport Quorvel\nRectangle {\n"
                                                    "    color: Theme.buildingBackground\n"
                                                    "    MusicPlayBar { anchors.centerIn: parent; width: parent.width - %3; "
                                                    "buildingId: %1; itemId: 112; narrow: %2 }\n}\n")
                                         .arg(home->id)
                                         .arg(narrow ? QStringLiteral("true") : QStringLiteral("false"))
                                         .arg(narrow ? 0 : 40)),
                            QSize(narrow ? 360 : 600, 120), {}, report(p), restore, p.source == 5});
        };
        for (const bool narrow : {false, true})
            playBar(QStringLiteral("MusicPlayBar (%1)").arg(narrow ? QStringLiteral("narrow") : QStringLiteral("wide")),
                    QStringLiteral("music_play_bar_%1").arg(int(narrow)), narrow, states[0]);
        for (const Playing &p : states)
            if (p.source != 5)
                playBar(QStringLiteral("MusicPlayBar (%1)").arg(QString::fromUtf8(p.name)),
                        QStringLiteral("music_play_bar_source_%1").arg(p.source), false, p);
        for (const Playing &p : states)
            entries.append({QStringLiteral("Music views"),
                            QStringLiteral("MusicPlayingDialog (%1)").arg(QString::fromUtf8(p.name)),
                            document(QStringLiteral("music_playing_%1").arg(p.source),
                                     QStringLiteral("import QtQuick\nimport Quorvel\nItem {\n    id: root\n"
                                                    "    Component { id: dialog; MusicPlayingDialog {} }\n"
                                                    "    Component.onCompleted: DialogHost.show(dialog, root, "
                                                    "{buildingId: %1, itemId: 112})\n}\n")
                                         .arg(home->id)),
                            QSize(900, 650), {}, report(p), restore, p.source == 5});
        // The bar's own tap opens the dialog over it, as the person reaches it.
        entries.append({QStringLiteral("Music views"), QStringLiteral("MusicPlayingDialog (online song, from the bar)"),
                        document(QStringLiteral("music_playing_from_bar"),
                                 QStringLiteral("import QtQuick\nimport Quorvel\nRectangle {\n"
                                                "    color: Theme.buildingBackground\n"
                                                "    MusicPlayBar { id: bar; anchors.bottom: parent.bottom; width: parent.width; "
                                                "buildingId: %1; itemId: 112; narrow: true }\n"
                                                "    Component.onCompleted: bar.openDialog()\n}\n")
                                     .arg(home->id)),
                        QSize(900, 650), {}, report(states[0]), restore, true});
    }

    // One heading per section: the views in section order, in the order they
    // were found within each.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return kSections.indexOf(a.group) < kSections.indexOf(b.group);
    });
    if (!only.pattern().isEmpty())
        entries.removeIf([&](const Entry &e) { return !only.match(e.name).hasMatch(); });

    // The catalogue, when a view drawn shows it: its emulator started and the
    // session signed in to it once, before the first view.
    GalleryCatalogue catalogue(currentSession());
    QString catalogueError;
    if (std::any_of(entries.begin(), entries.end(), [](const Entry &e) { return e.catalogue; })) {
        if (!catalogue.start(user, &catalogueError))
            std::fprintf(stderr, "quorvel_gallery: no catalogue: %s\n", qPrintable(catalogueError));
        else if (!(*onlineSong = catalogue.song(kOnlineSong)))
            std::fprintf(stderr, "quorvel_gallery: the catalogue has no song %d\n", kOnlineSong);
    }

    // One render engine for the whole run; each shot replaces the last view.
    // A view that turns pages adds a shot per further page: shots[entry][column][page].
    RenderCheck rc;
    QList<QList<QList<Shot>>> shots;
    int failures = 0;
    bool checkedApi = false;
    for (const Entry &entry : entries) {
        QList<QList<Shot>> columns;
        for (const QString &theme : themes) {
            for (const QString &language : languages) {
                const QString base = QStringLiteral("%1_%2_%3").arg(fileName(entry.name), language, theme);
                QList<Shot> pages;
                const auto failed = [&](const QString &error) {
                    ++failures;
                    pages.append({{}, error});
                    std::fprintf(stderr, "gallery: %s (%s, %s): %s\n", qPrintable(entry.name), qPrintable(language),
                                 qPrintable(theme), qPrintable(error));
                };
                const auto save = [&](const QString &file) {
                    if (!rc.image().save(QDir(outDir).filePath(file), "PNG"))
                        return failed(QStringLiteral("cannot write ") + file);
                    pages.append({file, {}});
                    if (!docsDir.isEmpty() && !entry.doc.isEmpty() && pages.size() == 1
                        && language == QLatin1String("fa") && theme == QLatin1String("dark")
                        && !rc.image().save(QDir(docsDir).filePath(entry.doc), "PNG"))
                        failed(QStringLiteral("cannot write ") + entry.doc);
                };
                // A catalogue view is drawn once the catalogue's answers are in
                // and the covers they name have loaded.
                const auto catalogueSettled = [&]() -> bool {
                    if (!catalogue.started()) {
                        failed(QStringLiteral("no catalogue: ") + catalogueError);
                        return false;
                    }
                    QString what;
                    const bool answered = QTest::qWaitFor(
                        [&] {
                            return !GalleryCatalogue::waiting(rc.window(), &what)
                                   && !GalleryCatalogue::waiting(rc.window()->contentItem(), &what)
                                   && !GalleryCatalogue::waiting(rc.rootObject(), &what);
                        },
                        kCatalogueMs);
                    if (!answered) {
                        failed(QStringLiteral("the catalogue did not answer: ") + what);
                        return false;
                    }
                    if (!rc.settle()) {
                        failed(rc.error());
                        return false;
                    }
                    return true;
                };
                home->remotes.remotes = library;
                if (entry.catalogue)
                    catalogue.pointAtCatalogue();
                if (entry.before)
                    entry.before();
                // The render waits for a dialog the view opened to finish its opening fade.
                if (!rc.render(entry.source, entry.size, language, theme == QLatin1String("dark"))) {
                    failed(rc.error());
                } else if (!checkedApi
                           && rc.window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
                    std::fprintf(stderr, "quorvel_gallery: the views draw with the software renderer, which leaves "
                                         "out what the window draws\n");
                    return 1;
                } else {
                    checkedApi = true;
                    QQuickItem *turner = nullptr;
                    if (!entry.catalogue || catalogueSettled()) {
                        save(base + QStringLiteral(".png"));
                        turner = pageTurner(shownContent(rc));
                    }
                    const int count = turner ? turner->property("count").toInt() : 0;
                    for (int page = 1; page < count; ++page) {
                        turner->setProperty("currentIndex", page);
                        // A page turn slides, and tab marks and page dots
                        // follow it in animations nothing reports as running.
                        QTest::qWait(kPageTurnMs);
                        if (!rc.settle())
                            failed(rc.error());
                        else if (!entry.catalogue || catalogueSettled())
                            save(QStringLiteral("%1_page%2.png").arg(base).arg(page + 1));
                    }
                }
                if (entry.after)
                    entry.after();
                if (entry.catalogue)
                    catalogue.pointAway();
                columns.append(pages);
            }
        }
        shots.append(columns);
    }

    QString page = QStringLiteral("<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Quorvel gallery</title>\n"
                                  "<style>body{font-family:sans-serif;background:#888}td{vertical-align:top;padding:4px}"
                                  "img{max-width:360px;border:1px solid #444}.err{color:#800;max-width:360px}</style>"
                                  "</head><body>\n<h1>Quorvel gallery</h1>\n<p>Drawn with OpenGL: %1</p>\n<p>")
                       .arg(html(renderer));
    for (const QString &section : kSections)
        if (std::any_of(entries.begin(), entries.end(), [&](const Entry &e) { return e.group == section; }))
            page += QStringLiteral("<a href=\"#%1\">%2</a> ").arg(fileName(section), html(section));
    page += QStringLiteral("</p>\n");
    QString group;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].group != group) {
            if (!group.isEmpty())
                page += QStringLiteral("</table>\n");
            group = entries[i].group;
            page += QStringLiteral("<h2 id=\"%1\">%2</h2>\n<table>\n<tr><th></th>").arg(fileName(group), html(group));
            for (const QString &theme : themes)
                for (const QString &language : languages)
                    page += QStringLiteral("<th>%1 %2</th>").arg(html(language), html(theme));
            page += QStringLiteral("</tr>\n");
        }
        qsizetype pageCount = 1;
        for (const QList<Shot> &column : shots[i])
            pageCount = std::max(pageCount, column.size());
        for (qsizetype p = 0; p < pageCount; ++p) {
            page += QStringLiteral("<tr><td>%1%2</td>")
                        .arg(html(entries[i].name),
                             p == 0 ? QString() : QStringLiteral(", page %1").arg(p + 1));
            for (const QList<Shot> &column : shots[i]) {
                const Shot shot = p < column.size() ? column[p] : Shot{};
                page += shot.file.isEmpty()
                            ? QStringLiteral("<td class=\"err\">%1</td>").arg(html(shot.error))
                            : QStringLiteral("<td><img src=\"%1\" loading=\"lazy\"></td>").arg(html(shot.file));
            }
            page += QStringLiteral("</tr>\n");
        }
    }
    if (!group.isEmpty())
        page += QStringLiteral("</table>\n");
    page += QStringLiteral("</body></html>\n");
    QSaveFile index(QDir(outDir).filePath(QStringLiteral("index.html")));
    if (!index.open(QIODevice::WriteOnly) || index.write(page.toUtf8()) < 0 || !index.commit()) {
        std::fprintf(stderr, "quorvel_gallery: cannot write the index page\n");
        return 1;
    }
    currentSession().auth().setUser(nullptr);
    currentSession().links().setSink({});
    std::printf("gallery: %lld views drawn with OpenGL (%s), %d failed renders, %s\n", qlonglong(entries.size()),
                qPrintable(renderer), failures, qPrintable(QDir(outDir).absoluteFilePath(QStringLiteral("index.html"))));
    return failures == 0 ? 0 : 1;
}
