// The building page, offscreen, with a building of 1,000 items over 10
// floors (10 regions of 10 items per floor, the fixture's kinds in turn):
//
//   BM_OpenBuildingPage     navigation to "/building" until the first frame
//                           with the page drawn. Counters: median_ms, max_ms,
//                           cold_ms (the first opening, which also compiles
//                           the page), peak_rss_MB (the process's high-water
//                           mark at the end) and page_rss_MB (what opening
//                           pages added to the resident set).
//   BM_TileTapToDatagram    a mouse click (press and release) on a light's
//                           cell until the light's views are told of the tap,
//                           which happens right after its telegram's datagram
//                           has left the socket for a bound 127.0.0.1 receiver
//                           (checked each time). Counters median_us, p99_us;
//                           handled_median_us, handled_p99_us: until the
//                           whole click has been handled (tiles redrawn, the
//                           test tool's own event processing included).
//
//   bench_building_page --benchmark_filter=BM_Open

#include "../tests/core/models/model_fixture.h"

#include "classes/navigator.h"
#include "classes/single_shot.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "models/communications/local_udp.h"
#include "models/item.h"
#include "qml/app_setup.h"
#include "qml/building_page_model.h"
#include "support/test_dirs.h"
#include "views/building/building_page_controller.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkDatagram>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

using namespace model_fixture;

namespace {

constexpr int kFloors = 10;
constexpr int kRegionsPerFloor = 10;
constexpr int kItemsPerRegion = 10;
constexpr int kBuildingId = 1;
constexpr int kMainBoard = 11;
constexpr int kLightId = 100001; // first item of the first region: a switched light

double rssMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The fixture account with its first building grown to 1,000 items.
Json bigAccount()
{
    Json account = model_fixture::account();
    Json &b = account["buildings"][0];
    // One item of each kind, in fixture order, without the deprecated panel
    // that reading the account drops.
    Json kinds = Json::array();
    for (const Json &item : b["items"])
        if (item["item_type_id"] != 514)
            kinds.push_back(item);
    Json floors = Json::array(), regions = Json::array(), items = Json::array();
    int k = 0;
    for (int f = 0; f < kFloors; ++f) {
        const int floorId = 1000 + f;
        floors.push_back(Json{{"id", floorId}, {"building_id", kBuildingId},
                              {"name", "Floor " + std::to_string(f + 1)}, {"image", ""}});
        for (int r = 0; r < kRegionsPerFloor; ++r) {
            const int regionId = 10000 + f * 100 + r;
            regions.push_back(Json{{"id", regionId}, {"floor_id", floorId},
                                   {"name", "Room " + std::to_string(f + 1) + "." + std::to_string(r + 1)},
                                   {"x", 0.05 + 0.09 * r}, {"y", 0.1 + 0.08 * (r % 10)}});
            for (int i = 0; i < kItemsPerRegion; ++i) {
                Json item = i == 0 ? kinds[0] : kinds[std::size_t(k++ % int(kinds.size()))];
                item["id"] = 100001 + int(items.size());
                item["region_id"] = regionId;
                item["name"] = "Item " + std::to_string(items.size() + 1);
                items.push_back(item);
            }
        }
    }
    b["floors"] = floors;
    b["regions"] = regions;
    b["items"] = items;
    b["itemGroups"] = Json::array();
    b["itemGroupItems"] = Json::array();
    b["selectedFloor"] = nullptr;
    account["regions"] = nullptr; // every region allowed
    return account;
}

// A root like the client's: a page stack that follows the router, without
// page transitions so the first frame shows the page itself.
const QByteArray kRoot = R"(
import QtQuick
import QtQuick.Controls
import Quorvel
Item {
    width: 1280; height: 800
    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        initialItem: Item {}
        pushEnter: null; pushExit: null; replaceEnter: null; replaceExit: null; popEnter: null; popExit: null
    }
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
    }
}
)";

struct Rig
{
    std::unique_ptr<ScopedDataDir> dir;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    QObject *root = nullptr;
    double rssBefore = 0;
    bool ok = false;

    Rig()
    {
        dir = std::make_unique<ScopedDataDir>();
        StorageManager::resetForTesting();
        StorageManager::init();
        appsetup::prepare();
        // The stores' delayed steps (server checks) never run here.
        SingleShot::setRunner([](int, SingleShot::Task) {});
        signIn(bigAccount());
        Auth::instance().selectedBuildingId = kBuildingId;

        engine = std::make_unique<QQmlEngine>();
        appsetup::configureEngine(engine.get());
        QQmlComponent component(engine.get());
        component.setData(kRoot, QUrl(QStringLiteral("qrc:/Quorvel/bench_root.qml")));
        root = component.create();
        if (!root) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        auto *item = qobject_cast<QQuickItem *>(root);
        item->setParentItem(window->contentItem());
        window->show();
        ok = QTest::qWaitForWindowExposed(window.get());
        rssBefore = rssMB("VmRSS:");
    }

    QQuickItem *find(const QString &name) const
    {
        QList<QQuickItem *> queue{window->contentItem()};
        while (!queue.isEmpty()) {
            QQuickItem *i = queue.takeFirst();
            if (i->objectName() == name)
                return i;
            queue.append(i->childItems());
        }
        return nullptr;
    }

    // Navigates to the building page and waits for its first frame; ms, or -1.
    // The wait ends on the frame itself (a polling wait would add up to its
    // own sleep to every figure).
    double open()
    {
        Navigator::instance().resetForTesting();
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        qint64 drawnNs = -1;
        QElapsedTimer t;
        const QMetaObject::Connection drawn =
            QObject::connect(window.get(), &QQuickWindow::frameSwapped, &loop, [&] {
                if (drawnNs < 0)
                    drawnNs = t.nsecsElapsed();
                loop.quit();
            });
        t.start();
        Navigator::instance().replaceAll(routes::building);
        if (drawnNs < 0) {
            limit.start(10000);
            loop.exec();
        }
        QObject::disconnect(drawn);
        if (drawnNs < 0)
            return -1;
        const double ms = double(drawnNs) / 1e6;
        return find(QStringLiteral("BuildingPage")) ? ms : -1;
    }
};

Rig &rig()
{
    static Rig *r = new Rig;
    return *r;
}

void BM_OpenBuildingPage(benchmark::State &state)
{
    // Nothing leaves the process while pages open.
    CommunicationManager::instance().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no window");
        return;
    }
    std::vector<double> ms;
    double cold = -1;
    for (auto _ : state) {
        const double t = r.open();
        if (t < 0) {
            state.SkipWithError("the page did not draw");
            break;
        }
        if (cold < 0)
            cold = t;
        ms.push_back(t);
        state.SetIterationTime(t / 1000.0);
    }
    CommunicationManager::instance().setSink({});
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["cold_ms"] = cold;
    state.counters["peak_rss_MB"] = rssMB("VmHWM:");
    state.counters["page_rss_MB"] = rssMB("VmHWM:") - r.rssBefore;
}
BENCHMARK(BM_OpenBuildingPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_TileTapToDatagram(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok) {
        state.SkipWithError("no window");
        return;
    }
    QUdpSocket receiver;
    if (!receiver.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0)) {
        state.SkipWithError("no receiver");
        return;
    }
    // The board link on loopback only: the main board is the receiver.
    AppConfig &c = AppConfig::instance();
    c.set("boardBindAddress", "127.0.0.1");
    c.set("boardListenPort", 0);
    c.set("boardPort", int(receiver.localPort()));
    c.set("boardMulticastAddress", "127.0.0.3");
    c.set("boardAccessPointAddress", "127.0.0.4");
    c.set("boardBroadcastAddress", "127.0.0.5");
    c.set("boardLinkLoopbackOnly", true);
    CommunicationManager::instance().initReceiver();
    if (!QTest::qWaitFor([] { return CommunicationManager::instance().localUDP().isBound(); }, 5000)) {
        state.SkipWithError("the board link did not bind");
        return;
    }
    std::shared_ptr<KnxDevice> main = building(kBuildingId)->getDevice();
    main->setIp(QHostAddress(QStringLiteral("127.0.0.1")));
    main->setNetworkConnected(true);
    if (r.open() < 0) {
        state.SkipWithError("the page did not draw");
        return;
    }
    QQuickItem *cell = r.find(QStringLiteral("itemView_item_") + QString::number(kLightId));
    if (!cell) {
        state.SkipWithError("no light cell");
        return;
    }
    const QPoint at = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint();
    auto drain = [&receiver] {
        int n = 0;
        while (receiver.hasPendingDatagrams()) {
            receiver.receiveDatagram();
            ++n;
        }
        return n;
    };
    QTest::qWait(50);
    drain();
    auto *page = r.find(QStringLiteral("BuildingPage"));
    auto *model = page ? page->findChild<BuildingPageModel *>(QStringLiteral("buildingPageModel")) : nullptr;
    if (!model) {
        state.SkipWithError("no page model");
        return;
    }
    QElapsedTimer t;
    double toSocket = -1;
    QObject::connect(model, &BuildingPageModel::regionChanged, model, [&t, &toSocket] {
        if (toSocket < 0)
            toSocket = double(t.nsecsElapsed()) / 1000.0;
    });
    std::vector<double> us, handled;
    for (auto _ : state) {
        main->setNetworkConnected(true); // keep the link local whatever the supervision saw
        toSocket = -1;
        t.start();
        QTest::mouseClick(r.window.get(), Qt::LeftButton, {}, at);
        const double all = double(t.nsecsElapsed()) / 1000.0;
        state.PauseTiming();
        if (drain() < 1 || toSocket < 0) {
            state.SkipWithError("no datagram left the socket");
            break;
        }
        state.SetIterationTime(toSocket / 1e6);
        us.push_back(toSocket);
        handled.push_back(all);
        state.ResumeTiming();
    }
    if (us.empty())
        return;
    auto pct = [](std::vector<double> &v, int p) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
    };
    state.counters["median_us"] = pct(us, 50);
    state.counters["p99_us"] = pct(us, 99);
    state.counters["handled_median_us"] = pct(handled, 50);
    state.counters["handled_p99_us"] = pct(handled, 99);
}
BENCHMARK(BM_TileTapToDatagram)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORVEL_LOOPBACK_ONLY", "1");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
