// The building page against a bare Qt Quick page, side by side in one run.
// The building (the account fixture grown to 1,000 items: 10 floors of 10
// regions of 10 items, the fixture's kinds in turn) opens offscreen at
// 1280 x 800; the bare page, written below, draws the same cells (the ones the
// building page drew, counted and copied from it: size, icon, icon size,
// label) in a plain grid, each a Rectangle with an Image, a Text and a
// MouseArea. Every figure is the page's over the bare page's.
//
//   BM_OpenSideBySide        from an empty page to the first frame with the
//                            page drawn, the two pages in turn. Counters:
//                            page_ms, bare_ms (medians), open_ratio,
//                            page_cold_ms (the first opening, which also
//                            compiles the page), cells (cells drawn); and the
//                            processor time the GUI thread spent on it,
//                            page_cpu_ms, bare_cpu_ms, open_cpu_ratio (steadier
//                            on a busy machine: it leaves out the wait for
//                            the frame, about 5 ms with the offscreen
//                            platform, and time other processes took).
//   BM_PeakMemorySideBySide  each page opened once in a fresh process of its
//                            own (this program again, signed in, its window
//                            up and the page's QML types loaded): how far the
//                            resident high-water mark rises from the empty
//                            page until the page is drawn (page_added_MB,
//                            bare_added_MB, added_ratio), and the process's
//                            whole high-water mark then (page_peak_MB,
//                            bare_peak_MB, peak_ratio). Fresh processes, since
//                            a page opened again reuses the memory its last
//                            opening freed. Medians of 3.
//   BM_TapToSocketSideBySide a mouse click (press and release) on the first
//                            room's light until the kernel took the light's
//                            datagram in at a bound 127.0.0.1 receiver (its
//                            receive time stamp). The building page's cell
//                            runs the tile's own action; the bare page's
//                            MouseArea has its clicked() joined straight to
//                            the light's click. Counters page_tap_us,
//                            bare_tap_us (medians), tap_ratio, page_p99_us,
//                            bare_p99_us. (Finding what is under the pointer
//                            visits every item of the bare page, whose cells
//                            sit in one unclipped row; the page's region
//                            tiles clip, so only one tile is searched.)
//
//   bench_building_page --benchmark_filter=Open
//   bench_building_page --count-objects   the objects and visual items of
//                                         each drawn cell, by kind
//                                         (BENCH_TREE=1: each cell's items)
//   bench_building_page --grab=FILE.png [fa|en|ar]
//                                         the page's frame as drawn (two
//                                         builds' pages compared pixel by
//                                         pixel show a change kept the look)
// Finding where the time goes: BENCH_PHASES=1 prints each opening's
// processor time by step (made, polished, synchronised, drawn);
// BENCH_PAGE_ONLY=1 opens only the building page (for a profiler);
// BENCH_QML_PROFILE=1 lets qmlprofiler attach.
// Comparing two builds, each in its own process: BENCH_CELLS_OUT=FILE keeps
// the cells one run copied, BENCH_CELLS_IN=FILE draws those in another run
// (both bare pages then draw the same cells).

#include "../tests/core/models/model_fixture.h"

#include "classes/navigator.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "models/communications/local_udp.h"
#include "models/item.h"
#include "qml/app_setup.h"
#include "qml/kind_views.h"
#include "qml/loc.h"
#include "qml/pictures.h"
#include "qml/region_cell.h"
#include "qml/theme.h"
#include "qml/router.h"
#include "qml/view_parts.h"
#include "services/session.h"
#include "support/steered_clock.h"
#include "support/test_dirs.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QFont>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlDebuggingEnabler>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include "support/test_session.h"

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)

using namespace model_fixture;

namespace {

constexpr int kFloors = 10;
constexpr int kRegionsPerFloor = 10;
constexpr int kItemsPerRegion = 10;
constexpr int kBuildingId = 1;
constexpr int kLightId = 100001; // first item of the first region: a switched light
constexpr int kTapsPerBlock = 100;

double procStatusMB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Resets the resident high-water mark (VmHWM) to the present resident size.
bool resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts); // the GUI thread builds and draws the page
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

qint64 realtimeNs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, int p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
}

// A UDP receiver on 127.0.0.1 whose datagrams carry the kernel's receive time
// (CLOCK_REALTIME): the moment the send reached the socket layer, without
// waiting for the event loop.
class StampedReceiver
{
public:
    ~StampedReceiver()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool open()
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        if (m_fd < 0)
            return false;
        int on = 1;
        if (::setsockopt(m_fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            return false;
        socklen_t length = sizeof address;
        if (::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return false;
        m_port = ntohs(address.sin_port);
        return true;
    }
    quint16 port() const { return m_port; }
    // The receive time of the next waiting datagram (ns), or -1 when none waits.
    qint64 next()
    {
        char data[4096];
        iovec io{data, sizeof data};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
        msghdr message{};
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (::recvmsg(m_fd, &message, 0) < 0)
            return -1;
        for (cmsghdr *c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                timespec ts{};
                std::memcpy(&ts, CMSG_DATA(c), sizeof ts);
                return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
            }
        return 0;
    }
    int drain()
    {
        int n = 0;
        while (next() >= 0)
            ++n;
        return n;
    }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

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
    id: root
    width: 1280; height: 800
    property var bareCells: []
    function showEmpty() { stack.replace(null, emptyPage) }
    function showBare(page) { stack.replace(null, page, { cells: root.bareCells }) }
    // A line of text, as any page before this one had: the fonts are in use
    // before either page opens.
    Component { id: emptyPage; Item { objectName: "EmptyPage"; Text { text: "Quorvel 0123456789 کلید لامپ" } } }
    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        initialItem: emptyPage
        pushEnter: null; pushExit: null; replaceEnter: null; replaceExit: null; popEnter: null; popExit: null
    }
    Connections {
        target: Router
        function onReplacedAll(route) { stack.replace(null, Router.pageUrl(route)) }
        function onPushed(route) { stack.push(Router.pageUrl(route)) }
    }
}
)";

// The bare page: the building page's cells as plain items, nothing else.
const QByteArray kBarePage = R"(
import QtQuick
Item {
    id: page
    objectName: "BarePage"
    property var cells: []
    Flow {
        x: 20; y: 76
        width: parent.width - 40
        spacing: 3
        Repeater {
            model: page.cells
            Rectangle {
                required property var modelData
                required property int index
                objectName: "bareCell_" + index
                width: modelData.w
                height: modelData.h
                radius: 6
                color: "#2e000000"
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: (parent.height - height) / 3
                    width: modelData.iw
                    height: modelData.ih
                    sourceSize.width: modelData.sw
                    sourceSize.height: modelData.sh
                    fillMode: Image.PreserveAspectFit
                    source: modelData.source
                }
                Text {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    font.pixelSize: modelData.px
                    color: "white"
                    text: modelData.text
                }
                // The light's is joined to its click from C++ (Rig::showBare).
                MouseArea {
                    objectName: modelData.light === true ? "bareLightArea" : ""
                    anchors.fill: parent
                }
            }
        }
    }
}
)";

// What the bare page's light cell calls, its MouseArea's clicked() joined
// straight to it (no script between): the light's own tap action.
class BareLight : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
public slots:
    void click()
    {
        if (const std::shared_ptr<Item> light = building(kBuildingId)->findItem(kLightId))
            light->onClick();
    }
};

QList<QQuickItem *> descendants(QQuickItem *top)
{
    QList<QQuickItem *> all;
    QList<QQuickItem *> queue{top};
    while (!queue.isEmpty()) {
        QQuickItem *i = queue.takeFirst();
        all << i;
        queue.append(i->childItems());
    }
    return all;
}

struct Rig
{
    std::unique_ptr<ScopedDataDir> dir;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> barePage;
    BareLight bareLight;
    QObject *root = nullptr;
    bool ok = false;
    QString error;
    int cells = 0;
    int bareLightIndex = -1;
    double pageColdMs = -1;
    double lastCpuMs = 0; // processor time of the last timeToFrame

    // `cellsFile`: where the cells of an earlier run wait (a measuring
    // process); empty: the page opens once now and gives them.
    explicit Rig(const QString &cellsFile = QString())
    {
        dir = std::make_unique<ScopedDataDir>();
        currentSession().store().init();
        appsetup::prepare();
        signIn(bigAccount());
        currentSession().auth().selectedBuildingId = kBuildingId;
        // Nothing leaves the process until the tap benchmark binds its receiver.
        currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});

        engine = std::make_unique<QQmlEngine>();
        appsetup::configureEngine(engine.get());
        // Both pages draw the pictures through the client's provider, there
        // before either page opens.
        Pictures::installProvider(engine.get());
        QQmlComponent component(engine.get());
        component.setData(kRoot, QUrl(QStringLiteral("qrc:/Quorvel/bench_root.qml")));
        root = component.create();
        if (!root) {
            error = component.errorString();
            return;
        }
        barePage = std::make_unique<QQmlComponent>(engine.get());
        barePage->setData(kBarePage, QUrl(QStringLiteral("qrc:/Quorvel/bench_bare_page.qml")));
        if (!barePage->isReady()) {
            error = barePage->errorString();
            return;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        qobject_cast<QQuickItem *>(root)->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            error = QStringLiteral("no window");
            return;
        }
        if (!cellsFile.isEmpty()) {
            QFile file(cellsFile);
            if (!file.open(QIODevice::ReadOnly) || !takeCells(QJsonDocument::fromJson(file.readAll()).toVariant().toList())) {
                error = QStringLiteral("no cells in ") + cellsFile;
                return;
            }
            ok = true;
            return;
        }
        // The first opening compiles the page; then the bare page copies its cells.
        pageColdMs = showPage();
        if (pageColdMs < 0 || !copyCells()) {
            error = QStringLiteral("the building page did not draw its cells");
            return;
        }
        ok = true;
    }

    QQuickItem *find(const QString &name) const
    {
        for (QQuickItem *i : descendants(window->contentItem()))
            if (i->objectName() == name)
                return i;
        return nullptr;
    }

    // Runs `show` and waits for the next frame; ms until it was on screen, or -1.
    // The wait ends on the frame itself (a polling wait would add up to its
    // own sleep to every figure).
    double timeToFrame(const std::function<void()> &show, const QString &shown)
    {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        qint64 drawnNs = -1;
        double cpuEnd = 0;
        QElapsedTimer t;
        const QMetaObject::Connection drawn =
            QObject::connect(window.get(), &QQuickWindow::frameSwapped, &loop, [&] {
                if (drawnNs < 0) {
                    drawnNs = t.nsecsElapsed();
                    cpuEnd = cpuMs();
                }
                loop.quit();
            });
        // Processor time at each step of the frame.
        double made = 0, synced0 = 0, synced = 0;
        const QMetaObject::Connection phase1 = QObject::connect(
            window.get(), &QQuickWindow::beforeSynchronizing, &loop, [&] { if (!synced0) synced0 = cpuMs(); },
            Qt::DirectConnection);
        const QMetaObject::Connection phase2 = QObject::connect(
            window.get(), &QQuickWindow::afterSynchronizing, &loop, [&] { if (!synced) synced = cpuMs(); },
            Qt::DirectConnection);
        const double cpuStart = cpuMs();
        t.start();
        show();
        made = cpuMs();
        if (drawnNs < 0) {
            limit.start(10000);
            loop.exec();
        }
        QObject::disconnect(drawn);
        QObject::disconnect(phase1);
        QObject::disconnect(phase2);
        if (drawnNs < 0 || !find(shown))
            return -1;
        lastCpuMs = cpuEnd - cpuStart;
        if (qEnvironmentVariableIsSet("BENCH_PHASES"))
            std::fprintf(stderr, "phases %s: made %.2f, to sync %.2f, sync %.2f, render %.2f ms\n",
                         qPrintable(shown), made - cpuStart, synced0 - made, synced - synced0, cpuEnd - synced);
        return double(drawnNs) / 1e6;
    }

    double showPage()
    {
        return timeToFrame([] {
            currentSession().navigator().resetForTesting();
            currentSession().navigator().replaceAll(routes::building);
        }, QStringLiteral("BuildingPage"));
    }
    double showBare()
    {
        const double ms = timeToFrame([this] {
            QMetaObject::invokeMethod(root, "showBare", Q_ARG(QVariant, QVariant::fromValue<QObject *>(barePage.get())));
        }, QStringLiteral("BarePage"));
        if (QQuickItem *area = ms < 0 ? nullptr : find(QStringLiteral("bareLightArea")))
            QObject::connect(area, SIGNAL(clicked(QQuickMouseEvent*)), &bareLight, SLOT(click()));
        return ms;
    }
    // An empty page, the last page's objects gone (and, with `giveBack`,
    // the memory they freed returned to the system).
    bool showEmpty(bool giveBack = false)
    {
        const double t = timeToFrame([this] { QMetaObject::invokeMethod(root, "showEmpty"); },
                                     QStringLiteral("EmptyPage"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (giveBack)
            malloc_trim(0);
        return t >= 0;
    }

    // The cells the building page drew, as the bare page's model.
    bool copyCells()
    {
        QQuickItem *page = find(QStringLiteral("BuildingPage"));
        if (!page)
            return false;
        QVariantList list;
        for (QQuickItem *cell : descendants(page)) {
            if (!cell->objectName().startsWith(QLatin1String("itemView_")) || !cell->isVisible())
                continue;
            QVariantMap entry{{QStringLiteral("w"), cell->width()}, {QStringLiteral("h"), cell->height()},
                              {QStringLiteral("light"),
                               cell->objectName() == QStringLiteral("itemView_item_%1").arg(kLightId)}};
            for (QQuickItem *part : descendants(cell)) {
                if (!part->isVisible())
                    continue;
                if (!entry.contains(QStringLiteral("source")) && part->inherits("QQuickImage")) {
                    const QSize source = part->property("sourceSize").toSize();
                    entry.insert(QStringLiteral("source"), part->property("source"));
                    entry.insert(QStringLiteral("iw"), part->width());
                    entry.insert(QStringLiteral("ih"), part->height());
                    entry.insert(QStringLiteral("sw"), source.width());
                    entry.insert(QStringLiteral("sh"), source.height());
                } else if (!entry.contains(QStringLiteral("text")) && part->inherits("QQuickText")) {
                    entry.insert(QStringLiteral("text"), part->property("text"));
                    entry.insert(QStringLiteral("px"), qMax(1, part->property("font").value<QFont>().pixelSize()));
                }
            }
            // A picture the cell draws itself: the bare cell loads it as an
            // Image of the same address and size.
            if (const QString drawn = cell->property("drawnPicture").toString();
                !drawn.isEmpty() && !entry.contains(QStringLiteral("source"))) {
                const QRectF box = RegionCell::contentBox(cell->width(), cell->height(), false);
                const int side = qCeil(cell->height() * 0.84);
                ViewParts &views = ViewParts::of(currentSession());
                const Theme &theme = views.theme();
                entry.insert(QStringLiteral("source"),
                             views.pictures().icon(drawn, cell->property("drawnLit").toBool() ? theme.on()
                                                                                               : theme.textColor()));
                entry.insert(QStringLiteral("iw"), box.width());
                entry.insert(QStringLiteral("ih"), box.height());
                entry.insert(QStringLiteral("sw"), side);
                entry.insert(QStringLiteral("sh"), side);
            }
            // A tile that draws no picture (a kind's content of shapes or
            // text): the bare cell draws none either.
            if (!entry.contains(QStringLiteral("source"))) {
                entry.insert(QStringLiteral("source"), QUrl());
                entry.insert(QStringLiteral("iw"), 0);
                entry.insert(QStringLiteral("ih"), 0);
                entry.insert(QStringLiteral("sw"), 0);
                entry.insert(QStringLiteral("sh"), 0);
            }
            if (!entry.contains(QStringLiteral("text"))) {
                entry.insert(QStringLiteral("text"), QString());
                entry.insert(QStringLiteral("px"), 12);
            }
            list << entry;
        }
        return takeCells(list);
    }
    bool takeCells(const QVariantList &list)
    {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).toMap().value(QStringLiteral("light")).toBool())
                bareLightIndex = i;
        cells = int(list.size());
        root->setProperty("bareCells", list);
        return cells > 0 && bareLightIndex >= 0;
    }
    QByteArray cellsJson() const
    {
        QVariantList list = root->property("bareCells").toList();
        for (QVariant &v : list) {
            QVariantMap m = v.toMap();
            m.insert(QStringLiteral("source"), m.value(QStringLiteral("source")).toUrl().toString());
            v = m;
        }
        return QJsonDocument::fromVariant(list).toJson(QJsonDocument::Compact);
    }
};

Rig &rig()
{
    static Rig *r = nullptr;
    if (!r) {
        r = new Rig(qEnvironmentVariable("BENCH_CELLS_IN"));
        if (r->ok && qEnvironmentVariableIsSet("BENCH_CELLS_OUT")) {
            QFile out(qEnvironmentVariable("BENCH_CELLS_OUT"));
            if (out.open(QIODevice::WriteOnly))
                out.write(r->cellsJson());
        }
    }
    return *r;
}

bool ready(benchmark::State &state)
{
    Rig &r = rig();
    if (!r.ok)
        state.SkipWithError(qPrintable(r.error));
    return r.ok;
}

// The figures of the run, printed once more together at the end.
struct Summary
{
    double pageMs = 0, bareMs = 0, pageCpuMs = 0, bareCpuMs = 0, pageMB = 0, bareMB = 0, pageAddedMB = 0, bareAddedMB = 0, pageUs = 0, bareUs = 0;
    int cells = 0;
} summary;

void BM_OpenSideBySide(benchmark::State &state)
{
    if (!ready(state))
        return;
    Rig &r = rig();
    std::vector<double> page, bare, pageCpu, bareCpu;
    for (auto _ : state) {
        double b = -1, p = -1;
        if (r.showEmpty())
            b = qEnvironmentVariableIsSet("BENCH_PAGE_ONLY") ? 1 : r.showBare();
        bareCpu.push_back(r.lastCpuMs);
        if (b >= 0 && r.showEmpty())
            p = r.showPage();
        pageCpu.push_back(r.lastCpuMs);
        if (b < 0 || p < 0) {
            state.SkipWithError("a page did not draw");
            break;
        }
        bare.push_back(b);
        page.push_back(p);
        state.SetIterationTime(p / 1000.0);
    }
    if (page.empty())
        return;
    summary.pageMs = median(page);
    summary.bareMs = median(bare);
    summary.cells = r.cells;
    summary.pageCpuMs = median(pageCpu);
    summary.bareCpuMs = median(bareCpu);
    state.counters["page_cpu_ms"] = summary.pageCpuMs;
    state.counters["bare_cpu_ms"] = summary.bareCpuMs;
    state.counters["open_cpu_ratio"] = summary.pageCpuMs / summary.bareCpuMs;
    state.counters["page_ms"] = summary.pageMs;
    state.counters["bare_ms"] = summary.bareMs;
    state.counters["open_ratio"] = summary.pageMs / summary.bareMs;
    state.counters["page_cold_ms"] = r.pageColdMs;
    state.counters["cells"] = r.cells;
}
BENCHMARK(BM_OpenSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// In a measuring process: opens one page once; prints "<added MB> <peak MB>".
int measurePeak(const QString &variant, const QString &cellsFile)
{
    Rig r(cellsFile);
    if (!r.ok || !resetPeak()) {
        std::fprintf(stderr, "%s\n", r.ok ? "the resident high-water mark cannot be reset here" : qPrintable(r.error));
        return 1;
    }
    // What the types of a page take is paid once per run, not per opening:
    // the page's are loaded here as the bare page's were (it is compiled).
    const QString pageUrl = ViewParts::of(currentSession()).router().pageUrl(routes::building);
    QQmlComponent pageType(r.engine.get(), QUrl(pageUrl));
    if (!pageType.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(pageType.errorString()));
        return 1;
    }
    // So are the kinds' tiles, which the page loads by name as it needs them.
    auto *views = r.engine->singletonInstance<KindViews *>(qmlTypeId("Quorvel", 1, 0, "KindViews"));
    for (const KindView &row : KindViews::rows())
        if (views && !row.tile.isEmpty())
            views->tile(itemTypesName(row.kind));
    if (!r.showEmpty(true))
        return 1;
    const double before = procStatusMB("VmRSS:");
    resetPeak();
    if ((variant == QLatin1String("page") ? r.showPage() : r.showBare()) < 0)
        return 1;
    std::printf("peak %.4f %.4f\n", procStatusMB("VmHWM:") - before, procStatusMB("VmHWM:"));
    return 0;
}

int countObjects()
{
    Rig &r = rig();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return 1;
    }
    QQuickItem *page = r.find(QStringLiteral("BuildingPage"));
    int objects = 0, items = 0;
    for (QQuickItem *cell : descendants(page)) {
        if (!cell->objectName().startsWith(QLatin1String("itemView_")) || !cell->isVisible())
            continue;
        const int id = cell->objectName().section(QLatin1Char('_'), 2).toInt();
        const std::shared_ptr<Item> item = building(kBuildingId)->findItem(id);
        const int cellObjects = int(cell->findChildren<QObject *>().size()) + 1;
        const int cellItems = int(descendants(cell).size());
        objects += cellObjects;
        items += cellItems;
        std::printf("%-28s kind %4d objects %3d items %3d\n", qPrintable(cell->objectName()),
                    item && item->kind() ? int(*item->kind()) : -1, cellObjects, cellItems);
        if (qEnvironmentVariableIsSet("BENCH_TREE"))
            for (QQuickItem *part : descendants(cell))
                std::printf("    %s %s%s\n", part->metaObject()->className(), qPrintable(part->objectName()),
                            part->isVisible() ? "" : " (hidden)");
    }
    std::printf("page: %d objects, %d items; cells: %d objects, %d items\n",
                int(page->findChildren<QObject *>().size()) + 1, int(descendants(page).size()), objects, items);
    return 0;
}

// The building page drawn once more, in `language` when given, saved as it
// was on screen.
int grabPage(const QString &file, const QString &language)
{
    Rig &r = rig();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return 1;
    }
    if (!language.isEmpty() && !ViewParts::of(currentSession()).loc().setLanguage(language)) {
        std::fprintf(stderr, "no language %s\n", qPrintable(language));
        return 1;
    }
    if (!r.showEmpty() || r.showPage() < 0)
        return 1;
    // Pictures that load on their own (an icon made from its path) arrive
    // after the first frame.
    QTest::qWait(500);
    const QImage frame = r.window->grabWindow();
    if (frame.isNull() || !frame.save(file)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

void BM_PeakMemorySideBySide(benchmark::State &state)
{
    if (!ready(state))
        return;
    Rig &r = rig();
    QFile cellsFile(QDir(r.dir->path()).filePath(QStringLiteral("bench_cells.json")));
    if (!cellsFile.open(QIODevice::WriteOnly) || cellsFile.write(r.cellsJson()) <= 0) {
        state.SkipWithError("cannot hand the cells over");
        return;
    }
    cellsFile.close();
    // One opening in a fresh process: (added, peak) MB, or nothing.
    auto measure = [&cellsFile](const char *variant) -> std::optional<std::pair<double, double>> {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--measure-peak=") + QLatin1String(variant), cellsFile.fileName()});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            return std::nullopt;
        for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
            if (line.startsWith("peak ")) {
                const QList<QByteArray> f = line.split(' ');
                return std::make_pair(f.value(1).toDouble(), f.value(2).toDouble());
            }
        return std::nullopt;
    };
    std::vector<double> pageAdded, bareAdded, pagePeak, barePeak;
    for (auto _ : state) {
        const auto b = measure("bare");
        const auto p = measure("page");
        if (!b || !p) {
            state.SkipWithError("a measuring process failed");
            break;
        }
        bareAdded.push_back(b->first);
        barePeak.push_back(b->second);
        pageAdded.push_back(p->first);
        pagePeak.push_back(p->second);
        state.SetIterationTime(0.001);
    }
    if (pageAdded.empty())
        return;
    summary.pageMB = median(pagePeak);
    summary.bareMB = median(barePeak);
    summary.pageAddedMB = median(pageAdded);
    summary.bareAddedMB = median(bareAdded);
    state.counters["page_peak_MB"] = summary.pageMB;
    state.counters["bare_peak_MB"] = summary.bareMB;
    state.counters["peak_ratio"] = summary.pageMB / summary.bareMB;
    state.counters["page_added_MB"] = summary.pageAddedMB;
    state.counters["bare_added_MB"] = summary.bareAddedMB;
    state.counters["added_ratio"] = summary.bareAddedMB > 0 ? summary.pageAddedMB / summary.bareAddedMB : 0;
}
BENCHMARK(BM_PeakMemorySideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TapToSocketSideBySide(benchmark::State &state)
{
    if (!ready(state))
        return;
    Rig &r = rig();
    StampedReceiver receiver;
    if (!receiver.open()) {
        state.SkipWithError("no receiver");
        return;
    }
    // The board link on loopback only: the main board is the receiver.
    AppConfig &c = currentSession().settings();
    c.boardBindAddress = QStringLiteral("127.0.0.1");
    c.boardListenPort = 0;
    c.boardPort = int(receiver.port());
    c.boardMulticastAddress = QStringLiteral("127.0.0.3");
    c.boardAccessPointAddress = QStringLiteral("127.0.0.4");
    c.boardBroadcastAddress = QStringLiteral("127.0.0.5");
    c.boardLinkLoopbackOnly = true;
    currentSession().links().setSink({});
    currentSession().links().initReceiver();
    if (!QTest::qWaitFor([] { return currentSession().links().localUDP().isBound(); }, 5000)) {
        state.SkipWithError("the board link did not bind");
        return;
    }
    std::shared_ptr<KnxDevice> main = building(kBuildingId)->getDevice();
    main->setIp(QHostAddress(QStringLiteral("127.0.0.1")));
    main->setNetworkConnected(true);

    // A block of taps on one page's light; false when a tap sent nothing.
    auto block = [&](bool buildingPage, std::vector<double> &latency) {
        if (!r.showEmpty() || (buildingPage ? r.showPage() : r.showBare()) < 0)
            return false;
        QQuickItem *cell = buildingPage ? r.find(QStringLiteral("itemView_item_%1").arg(kLightId))
                                        : r.find(QStringLiteral("bareCell_%1").arg(r.bareLightIndex));
        if (!cell)
            return false;
        const QPoint at = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint();
        QTest::qWait(50); // what the opening asked the board goes out first
        receiver.drain();
        for (int i = 0; i < kTapsPerBlock; ++i) {
            main->setNetworkConnected(true); // keep the link local whatever the supervision saw
            const qint64 start = realtimeNs();
            QTest::mouseClick(r.window.get(), Qt::LeftButton, {}, at);
            const qint64 arrived = receiver.next();
            if (arrived <= 0)
                return false;
            receiver.drain();
            latency.push_back(double(arrived - start) / 1000.0);
        }
        return true;
    };
    std::vector<double> page, bare;
    for (auto _ : state) {
        if (!block(true, page) || !block(false, bare)) {
            state.SkipWithError("a tap sent no datagram");
            break;
        }
        state.SetIterationTime(median(page) / 1e6);
    }
    currentSession().links().setSink([](const Command &, KnxDevice *, std::optional<ConnectionMode>) {});
    if (page.empty() || bare.empty())
        return;
    summary.pageUs = median(page);
    summary.bareUs = median(bare);
    state.counters["page_tap_us"] = summary.pageUs;
    state.counters["bare_tap_us"] = summary.bareUs;
    state.counters["tap_ratio"] = summary.pageUs / summary.bareUs;
    state.counters["page_p99_us"] = percentile(page, 99);
    state.counters["bare_p99_us"] = percentile(bare, 99);
}
BENCHMARK(BM_TapToSocketSideBySide)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORVEL_LOOPBACK_ONLY", "1");
    if (qEnvironmentVariableIsSet("BENCH_QML_PROFILE"))
        QQmlDebuggingEnabler::enableDebugging(true);
    QGuiApplication app(argc, argv);
    // The run's session: real time, but the stores' delayed steps (server
    // checks) never run here.
    TestSession run(std::make_unique<SteeredClock>());
    SteeredClock::of(run).hold(SteeredClock::Hold::Dropped);
    // A measuring process of BM_PeakMemorySideBySide.
    if (argc == 3 && QByteArray(argv[1]).startsWith("--measure-peak="))
        return measurePeak(QString::fromLatin1(argv[1]).section(QLatin1Char('='), 1), QString::fromLocal8Bit(argv[2]));
    // Where the page's objects are: per drawn cell, its kind and how many
    // objects (QObjects, and of them visual items) it is made of.
    if (argc == 2 && QByteArray(argv[1]) == "--count-objects")
        return countObjects();
    if ((argc == 2 || argc == 3) && QByteArray(argv[1]).startsWith("--grab="))
        return grabPage(QString::fromLocal8Bit(argv[1]).section(QLatin1Char('='), 1),
                        argc == 3 ? QString::fromLatin1(argv[2]) : QString());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (qEnvironmentVariableIsSet("BENCH_QML_PROFILE")) {
        // The profiler's data leaves when the engine goes.
        Rig &r = rig();
        delete r.root;
        r.root = nullptr;
        r.engine.reset();
    }
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("\nbuilding page / bare page (%d cells)\n"
                "  open           %8.2f ms / %8.2f ms = %.2fx\n"
                "  open (cpu)     %8.2f ms / %8.2f ms = %.2fx\n"
                "  peak memory    %8.2f MB / %8.2f MB = %.2fx (the whole process)\n"
                "  opening added  %8.2f MB / %8.2f MB = %.2fx\n"
                "  tap to socket  %8.1f us / %8.1f us = %.2fx\n",
                summary.cells, summary.pageMs, summary.bareMs, ratio(summary.pageMs, summary.bareMs),
                summary.pageCpuMs, summary.bareCpuMs, ratio(summary.pageCpuMs, summary.bareCpuMs),
                summary.pageMB, summary.bareMB, ratio(summary.pageMB, summary.bareMB), summary.pageAddedMB,
                summary.bareAddedMB, ratio(summary.pageAddedMB, summary.bareAddedMB), summary.pageUs,
                summary.bareUs, ratio(summary.pageUs, summary.bareUs));
    return 0;
}

#include "bench_building_page.moc"
