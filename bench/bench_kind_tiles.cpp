// What each kind's tile content costs to make, one kind at a time: N tiles of
// the kind made as a region cell makes them (KindViews.tile(kind), created in
// place with item, x, y, width and height, parented in a shown window) until
// the frame that shows them is drawn. The item is the account fixture's first
// of the kind, given a typical board report first. A bare Item with one Image
// (what a one-picture tile amounts to) is the yardstick.
//
//   BM_KindTile/<KIND>   counters: cpu_us (processor time of the GUI thread
//                        per tile, median of the runs), wall_us (per tile,
//                        until the frame was swapped), objects (QObjects one
//                        tile is made of), bare_cpu_us (the bare tile's,
//                        measured in turn with the kind's, run by run) and
//                        x_bare (cpu_us over bare_cpu_us).
//   BM_KindTile/bare     the yardstick alone.
//   BM_KindTile/MUSIC_PLAYER_playing
//                        the music tile of a zone that plays (a play report
//                        with a song's name first; the idle one has none).
// The table splits cpu_us into making the tiles (make), polishing and
// synchronising them with the scene graph (sync) and drawing (draw).
//
//   QT_QPA_PLATFORM=offscreen bench_kind_tiles [--benchmark_filter=RGB]
// A table of every kind, dearest first, follows the run.
//   bench_kind_tiles --tile=FILE.qml:KIND ...   also measures a tile read from
//                                              a file (a variant to try
//                                              without building), with an
//                                              item of KIND (KIND_playing:
//                                              a zone that plays).
// BENCH_TILES=N makes N tiles per run (50), BENCH_RUNS=N runs (15);
// BENCH_CELL=S sizes them as in a region cell of side S (40, the building
// page's cells at 1280 x 800), the tile being that cell's content box.
// On a busy machine times swing by a third; instructions do not: run one
// kind under valgrind --tool=callgrind with BENCH_RUNS=1 and =5 and divide
// the difference of the two totals by 4 x BENCH_TILES.

#include "../tests/core/models/model_fixture.h"

#include "classes/storage_manager.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "shell/app_setup.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "items/kind_views.h"
#include "toolkit/pictures.h"
#include "building/regular_mode/region_cell.h"
#include "toolkit/view_parts.h"
#include "services/session.h"
#include "support/steered_clock.h"
#include "support/test_dirs.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>
#include "support/test_session.h"

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_toolkitPlugin)

namespace {

constexpr int kTileBenchBuildingId = 1;
int tileBenchRuns()
{
    static const int runs = qEnvironmentVariableIntValue("BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("BENCH_RUNS") : 15;
    return runs;
}

// A board report each kind's tile shows something typical for (the
// gallery's samples where it has one): lights on, climate units running,
// meters mid-scale.
const std::map<QString, const char *> &typicalReports()
{
    static const std::map<QString, const char *> reports = {
        {"SW_LIGHT", R"({"st": 1})"},
        {"DIM_LIGHT", R"({"st": 1, "br": 60})"},
        {"RGB_LIGHT", R"({"st": 1, "r": 76, "g": 175, "b": 80, "mode": 1, "cn": 3,
                          "colors": [{"r": 255, "g": 0, "b": 0}, {"r": 0, "g": 200, "b": 0}, {"r": 0, "g": 0, "b": 255}]})"},
        {"WAC", R"({"st": 1, "pump": 1, "speed": 1})"},
        {"Curtain", R"({"state": 0, "timer": 5000})"},
        {"TouchKeyToggle", R"({"onColor": {"r": 255, "g": 200, "b": 0}})"},
        {"Pixel", R"({"st": 1, "br": 80, "r": 255, "g": 140, "b": 0, "sensorState": 1, "effect": 2, "effectsCount": 8})"},
        {"Thermostat", R"({"temp": 23.4, "hum": 41.2, "valid": true, "tempCal": -1, "humCal": 3})"},
        {"AirConditioner", R"({"st": 1, "mode": 1, "speed": 2, "temp": 24, "minTemp": 22, "maxTemp": 26})"},
        {"FanCoil", R"({"st": 1, "mode": 0, "speed": 2, "temp": 23, "minTemp": 21, "maxTemp": 25})"},
        {"ThermostaticController", R"({"st": 1, "mode": 1, "speed": 1, "temp": 25, "minTemp": 23, "maxTemp": 27})"},
        {"THControl", R"({"st": 1, "isEnable": 1, "minValue": 23, "maxValue": 26, "env": 27.5, "tolerance": 0.6})"},
        {"LuxMeter", R"({"lux": 45, "offset": 0})"},
        {"MultiMeter", R"({"val": 12.35, "type": 0, "ac": 1, "range": 1, "max": 100, "max_display": 50})"},
    };
    return reports;
}

const QByteArray kBareTile = R"(
import QtQuick
import Quorvel
Item {
    property ItemObject item
    Image {
        anchors.fill: parent
        sourceSize.width: 2 * width
        sourceSize.height: 2 * height
        fillMode: Image.PreserveAspectFit
        source: Pictures.icon("LampOn", Theme.textColor)
    }
}
)";

double tileBenchCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

double tileBenchMedian(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct TileFigures
{
    double cpuUs = 0;
    double wallUs = 0;
    int objects = 0;
    double makeUs = 0, syncUs = 0, drawUs = 0;
    double bareCpuUs = 0; // the bare tile's, measured in turn with these
};

struct TileRig
{
    std::unique_ptr<ScopedDataDir> dir;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> bare;
    QQuickItem *field = nullptr;
    KindViews *views = nullptr;
    bool ok = false;
    QString error;
    int count = qEnvironmentVariableIntValue("BENCH_TILES") > 0 ? qEnvironmentVariableIntValue("BENCH_TILES") : 50;
    QRectF box;
    std::map<QString, TileFigures> figures;

    TileRig()
    {
        dir = std::make_unique<ScopedDataDir>();
        currentSession().store().init();
        appsetup::prepare();
        model_fixture::signIn(model_fixture::account());
        currentSession().auth().selectedBuildingId = kTileBenchBuildingId;
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});

        engine = std::make_unique<QQmlEngine>();
        appsetup::configureEngine(engine.get());
        Pictures::installProvider(engine.get());
        bare = std::make_unique<QQmlComponent>(engine.get());
        bare->setData(kBareTile, QUrl(QStringLiteral("qrc:/Quorvel/bench_bare_tile.qml")));
        if (!bare->isReady()) {
            error = bare->errorString();
            return;
        }
        // (The module's types are known once a document imported it.)
        views = engine->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
        if (!views) {
            error = QStringLiteral("no KindViews");
            return;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        field = new QQuickItem(window->contentItem());
        field->setSize(QSizeF(1280, 800));
        QQmlEngine::setContextForObject(field, engine->rootContext()); // the tiles' engine
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            error = QStringLiteral("no window");
            return;
        }
        const int cell = qEnvironmentVariableIntValue("BENCH_CELL") > 0 ? qEnvironmentVariableIntValue("BENCH_CELL") : 40;
        box = RegionCell::contentBox(cell, cell, true);
        ok = true;
    }

    // The first item of the kind, given its typical report.
    ItemObject *itemOf(ItemTypes kind)
    {
        const std::shared_ptr<Building> home = model_fixture::building(kTileBenchBuildingId);
        if (!home)
            return nullptr;
        for (const std::shared_ptr<Item> &item : home->items) {
            if (!item || item->kind() != kind)
                continue;
            const auto report = typicalReports().find(itemTypesName(kind));
            if (report != typicalReports().end())
                if (const std::optional<Json> j = json::parse(std::string(report->second)))
                    item->onUpdateItem(*j);
            return ViewParts::of(currentSession()).items().forItem(kTileBenchBuildingId, item->id);
        }
        return nullptr;
    }

    // Waits for the next frame; false when none came.
    // `phases`: processor time (us) to make, to the end of the
    // synchronisation, and to draw.
    bool nextFrame(const std::function<void()> &change, double *cpuUs = nullptr, double *wallUs = nullptr,
                   double *phases = nullptr)
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        bool drawn = false;
        double cpuEnd = 0;
        qint64 wallEnd = 0;
        QElapsedTimer t;
        const QMetaObject::Connection c = QObject::connect(window.get(), &QQuickWindow::frameSwapped, &loop, [&] {
            if (!drawn) {
                drawn = true;
                cpuEnd = tileBenchCpuUs();
                wallEnd = t.nsecsElapsed();
            }
            loop.quit();
        });
        double synced = 0;
        const QMetaObject::Connection s = QObject::connect(
            window.get(), &QQuickWindow::afterSynchronizing, &loop, [&] { if (!synced) synced = tileBenchCpuUs(); },
            Qt::DirectConnection);
        const double cpuStart = tileBenchCpuUs();
        t.start();
        change();
        const double made = tileBenchCpuUs();
        window->update();
        if (!drawn) {
            limit.start(10000);
            loop.exec();
        }
        QObject::disconnect(c);
        QObject::disconnect(s);
        if (phases) {
            phases[0] = made - cpuStart;
            phases[1] = synced - made;
            phases[2] = cpuEnd - synced;
        }
        if (cpuUs)
            *cpuUs = cpuEnd - cpuStart;
        if (wallUs)
            *wallUs = double(wallEnd) / 1e3;
        return drawn;
    }

    // Makes `count` tiles of the component for the item, as a region cell does.
    std::vector<QQuickItem *> make(QQmlComponent *component, ItemObject *item)
    {
        std::vector<QQuickItem *> made;
        made.reserve(std::size_t(count));
        const int perRow = int(1240 / 44);
        for (int i = 0; i < count; ++i) {
            const QRectF place = box.translated(20 + (i % perRow) * 44, 20 + (i / perRow) * 44);
            QQuickItem *quick = RegionCell::makeTile(*component, item, field, place);
            if (!quick)
                break;
            made.push_back(quick);
        }
        return made;
    }

    void clear(std::vector<QQuickItem *> &made)
    {
        nextFrame([&] {
            for (QQuickItem *i : made) {
                i->setParentItem(nullptr);
                i->deleteLater();
            }
        });
        made.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The garbage of one run is collected before the next: each kind
        // then starts from the same heap, whatever ran before it.
        engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The measured step: the tiles made and drawn (a function of its own, to
    // find it in a profile).
    Q_NEVER_INLINE bool measuredFrame(QQmlComponent *component, ItemObject *item, std::vector<QQuickItem *> &made,
                                      double *cpuUs, double *wallUs, double *phases)
    {
        return nextFrame([&] { made = make(component, item); }, cpuUs, wallUs, phases);
    }

    // Figures for one kind; with a `yardstick`, the bare tile is made and
    // drawn as well in every run, in turn with the kind's (first every other
    // run), and the kind's figure is taken over its.
    bool measure(const QString &name, QQmlComponent *component, ItemObject *item, benchmark::State &state,
                 QQmlComponent *yardstick = nullptr)
    {
        // A first round compiles what the component still needs and loads
        // its pictures: what every later tile of a page finds ready.
        std::vector<QQuickItem *> made;
        if (!nextFrame([&] { made = make(component, item); }) || int(made.size()) != count)
            return false;
        const int objects = int(made.front()->findChildren<QObject *>().size()) + 1;
        QTest::qWait(50);
        clear(made);
        std::vector<double> cpu, wall, phase[3], bareCpu;
        bool bareFirst = false;
        for (auto _ : state) {
            double c = 0, w = 0, p[3] = {};
            for (int turn = 0; turn < (yardstick ? 2 : 1); ++turn) {
                if (yardstick && (turn == 0) == bareFirst) {
                    double bc = 0, bw = 0, bp[3] = {};
                    if (!measuredFrame(yardstick, item, made, &bc, &bw, bp) || int(made.size()) != count)
                        return false;
                    bareCpu.push_back(bc / count);
                } else if (!measuredFrame(component, item, made, &c, &w, p) || int(made.size()) != count) {
                    return false;
                }
                clear(made);
            }
            bareFirst = !bareFirst;
            state.SetIterationTime(w / 1e6);
            cpu.push_back(c / count);
            wall.push_back(w / count);
            for (int i = 0; i < 3; ++i)
                phase[i].push_back(p[i] / count);
        }
        TileFigures f{tileBenchMedian(cpu), tileBenchMedian(wall), objects, tileBenchMedian(phase[0]),
                      tileBenchMedian(phase[1]), tileBenchMedian(phase[2]), tileBenchMedian(bareCpu)};
        figures[name] = f;
        state.counters["cpu_us"] = f.cpuUs;
        state.counters["wall_us"] = f.wallUs;
        state.counters["objects"] = f.objects;
        // Every row has the same counters (the CSV output takes its columns
        // from the first row, the bare tile's): the bare tile is its own
        // yardstick.
        const double bare = f.bareCpuUs > 0 ? f.bareCpuUs : f.cpuUs;
        state.counters["bare_cpu_us"] = bare;
        state.counters["x_bare"] = bare > 0 ? f.cpuUs / bare : 0;
        return true;
    }
};

TileRig &tileRig()
{
    static TileRig *r = new TileRig;
    return *r;
}

void runBare(benchmark::State &state)
{
    TileRig &r = tileRig();
    if (!r.ok) {
        state.SkipWithError(qPrintable(r.error));
        return;
    }
    // Any item will do: the bare tile does not read it.
    ItemObject *item = r.itemOf(ItemTypes::SW_LIGHT);
    if (!r.measure(QStringLiteral("bare"), r.bare.get(), item, state))
        state.SkipWithError("the bare tiles did not draw");
}

// A board's report that carries its command (group and command of a
// frame), as the music player's reports do.
void reportCommand(ItemObject *object, int group, int command, const char *body)
{
    const std::shared_ptr<Item> item = object ? object->item() : nullptr;
    if (!item)
        return;
    QByteArray frame(3, '\0');
    frame[1] = char(group);
    frame[2] = char(command);
    const ReceivedCommand received(frame);
    // For the zone (the board's output) the item is.
    Json report = Json::parse(body);
    report["port"] = item->on;
    item->onUpdateItem(report, &received);
}

// COMM_AUDIO_PLAY (group 4): the zone plays a song while its tiles are made;
// False when the report did not reach the item.
bool startPlaying(ItemObject *item)
{
    reportCommand(item, 4, 1, R"({"source":1,"name":"Rain on glass","path":"/1:/Music/rain.mp3","playMode":0})");
    return item->property("isPlaying").toBool();
}

// COMM_AUDIO_PAUSE: idle again for the rest.
void stopPlaying(ItemObject *item)
{
    reportCommand(item, 4, 2, "{}");
}

void runKind(benchmark::State &state, ItemTypes kind, bool playing = false)
{
    TileRig &r = tileRig();
    if (!r.ok) {
        state.SkipWithError(qPrintable(r.error));
        return;
    }
    const QString name = itemTypesName(kind);
    ItemObject *item = r.itemOf(kind);
    if (!item) {
        state.SkipWithError("the account fixture has no item of the kind");
        return;
    }
    QQmlComponent *component = r.views->tile(name);
    if (!component) {
        state.SkipWithError("the kind's tile does not compile");
        return;
    }
    if (playing && !startPlaying(item)) {
        state.SkipWithError("the play report did not reach the item");
        return;
    }
    if (!r.measure(playing ? name + QStringLiteral("_playing") : name, component, item, state, r.bare.get()))
        state.SkipWithError("the tiles did not draw");
    if (playing)
        stopPlaying(item);
}

void printTable()
{
    TileRig &r = tileRig();
    if (r.figures.empty())
        return;
    std::vector<std::pair<QString, TileFigures>> rows(r.figures.begin(), r.figures.end());
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.second.cpuUs > b.second.cpuUs; });
    // Each kind over the bare tile measured in turn with it; the bare row
    // over itself.
    const double bareUs = r.figures.count(QStringLiteral("bare")) ? r.figures[QStringLiteral("bare")].cpuUs : 0;
    std::printf("\nper tile (%d tiles of %.1f x %.1f per run, median of %d runs)\n", r.count, r.box.width(),
                r.box.height(), tileBenchRuns());
    std::printf("  %-28s %8s %8s %8s %8s %8s %8s %8s\n", "kind", "cpu_us", "bare_us", "x_bare", "make", "sync", "draw",
                "objects");
    for (const auto &[name, f] : rows) {
        const double yardstick = f.bareCpuUs > 0 ? f.bareCpuUs : bareUs;
        std::printf("  %-28s %8.1f %8.1f %8.2f %8.1f %8.1f %8.1f %8d\n", qPrintable(name), f.cpuUs, yardstick,
                    yardstick > 0 ? f.cpuUs / yardstick : 0.0, f.makeUs, f.syncUs, f.drawUs, f.objects);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORVEL_LOOPBACK_ONLY", "1");
    QGuiApplication app(argc, argv);
    // The run's session: real time, but the stores' delayed steps (server
    // checks) never run here.
    TestSession run(std::make_unique<SteeredClock>());
    SteeredClock::of(run).hold(SteeredClock::Hold::Dropped);
    std::vector<char *> args;
    std::vector<QByteArray> tiles;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]).startsWith("--tile="))
            tiles.emplace_back(argv[i]);
        else
            args.push_back(argv[i]);
    }
    int benchArgc = int(args.size());
    benchmark::Initialize(&benchArgc, args.data());
    if (benchmark::ReportUnrecognizedArguments(benchArgc, args.data()))
        return 1;
    // The yardstick first, then every kind with a tile of its own, in the
    // kind table's order.
    benchmark::RegisterBenchmark("BM_KindTile/bare", runBare)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(tileBenchRuns());
    for (const KindView &row : KindViews::rows()) {
        if (row.tile.isEmpty())
            continue;
        const ItemTypes kind = row.kind;
        benchmark::RegisterBenchmark(("BM_KindTile/" + itemTypesName(kind).toStdString()).c_str(),
                                     [kind](benchmark::State &state) { runKind(state, kind); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(tileBenchRuns());
        if (kind == ItemTypes::MUSIC_PLAYER)
            benchmark::RegisterBenchmark("BM_KindTile/MUSIC_PLAYER_playing",
                                         [kind](benchmark::State &state) { runKind(state, kind, true); })
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(tileBenchRuns());
    }
    // Tiles from files: "--tile=FILE.qml:KIND" (taken out before the
    // benchmark library reads the arguments).
    for (const QByteArray &tile : tiles) {
        const QString arg = QString::fromLocal8Bit(tile);
        const QString file = arg.mid(7).section(QLatin1Char(':'), 0, -2);
        QString kindName = arg.section(QLatin1Char(':'), -1);
        const bool playing = kindName.endsWith(QLatin1String("_playing"));
        if (playing)
            kindName.chop(8);
        const std::optional<ItemTypes> kind = KindViews::kindOf(kindName);
        if (file.isEmpty() || !kind) {
            std::fprintf(stderr, "--tile=FILE.qml:KIND\n");
            return 1;
        }
        const QString name = QFileInfo(file).fileName();
        const ItemTypes k = *kind;
        benchmark::RegisterBenchmark(("BM_KindTile/" + name.toStdString()).c_str(),
                                     [file, name, k, playing](benchmark::State &state) {
                                         TileRig &r = tileRig();
                                         if (!r.ok) {
                                             state.SkipWithError(qPrintable(r.error));
                                             return;
                                         }
                                         QQmlComponent component(r.engine.get(), QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
                                         ItemObject *item = r.itemOf(k);
                                         if (!component.isReady() || !item) {
                                             state.SkipWithError(qPrintable(component.errorString()));
                                             return;
                                         }
                                         if (playing && !startPlaying(item)) {
                                             state.SkipWithError("the play report did not reach the item");
                                             return;
                                         }
                                         if (!r.measure(name, &component, item, state, r.bare.get()))
                                             state.SkipWithError("the tiles did not draw");
                                         if (playing)
                                             stopPlaying(item);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(tileBenchRuns());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    return 0;
}
