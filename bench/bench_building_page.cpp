// The building page against a bare Qt Quick page, side by side in one run.
// The building (the account fixture grown to 1,000 items: 10 floors of 10
// regions of 10 items, the fixture's kinds in turn) opens offscreen at
// 1280 x 800; the bare page, written below, draws what the building page drew
// (copied from it once drawn): its background, app bar and quick-access bar
// with their pictures and texts, the floor plan, and the region tiles with,
// in each, its cells' squares, pictures and names and every picture and text
// of a kind's tile, as plain Rectangles, Images, Texts and Shapes in place,
// with a mouse area on each tile and cell; a face a kind's tile paints (a
// dial, a thermostat's figures) is the same pixels as a PNG picture. Every
// figure is the page's over its yardstick's, the two measured in turn.
//
//   BM_OpenSideBySide        from an empty page to the first frame with the
//                            page drawn, the two pages in turn. Counters:
//                            page_ms, bare_ms (medians), open_ratio, cells
//                            (cells drawn), bare_parts (what the bare page
//                            draws); and the processor time the GUI thread
//                            spent on it, page_cpu_ms, bare_cpu_ms,
//                            open_cpu_ratio (steadier on a busy machine: it
//                            leaves out the wait for the frame, about 5 ms
//                            with the offscreen platform, and time other
//                            processes took).
//   BM_ColdOpenSideBySide    the first opening of each page in a fresh
//                            process of its own (this program again, signed
//                            in a second and a half before (the session's
//                            steps after a sign-in done), its window up,
//                            nothing of either page loaded
//                            yet, but for what the client's root view and
//                            dashboard read: texts, colours, sizes,
//                            pictures; and what its root view holds: the
//                            focus mark, the shared tooltip), the two in
//                            turn: page_cold_ms,
//                            bare_cold_ms, cold_ratio and the same in
//                            processor time (*_cold_cpu_ms, cold_cpu_ratio).
//                            The bare page's compiled form comes from the
//                            disk cache after the first, untimed round, as
//                            the building page's is built into the program.
//                            Before it opens, each page has the idle time the
//                            client has on the dashboard: the building page's
//                            types (the page and the kinds' tiles) compile
//                            then, as the client compiles them (PageWarmUp),
//                            and the bare page's one file likewise, ahead of
//                            its opening; the read-out font the tiles name is
//                            added on both sides then (BENCH_COLD_UNWARMED=1:
//                            none of it).
//   BM_PeakMemorySideBySide  each page opened once in a fresh process of its
//                            own (its types and the kinds' tiles loaded): how
//                            far the resident high-water mark rises from the
//                            empty page until the page is drawn
//                            (page_added_MB, bare_added_MB, added_ratio), and
//                            the process's whole high-water mark then
//                            (page_peak_MB, bare_peak_MB, peak_ratio). Fresh
//                            processes, since a page opened again reuses the
//                            memory its last opening freed. Medians of 3.
//   BM_TapToSocketSideBySide a mouse click (press and release) on the first
//                            room's light until the kernel took the light's
//                            datagram in at a bound 127.0.0.1 receiver (its
//                            receive time stamp). The building page's cell
//                            runs the tile's own action; the yardstick is a
//                            page of one MouseArea in the cell's place, its
//                            clicked() joined straight to the light's click.
//                            Blocks of taps in turn. Counters page_tap_us,
//                            bare_tap_us (medians), tap_ratio, page_p99_us,
//                            bare_p99_us.
//
//   bench_building_page --benchmark_filter=Open
//   bench_building_page --count-objects   the objects and visual items of
//                                         each drawn cell, by kind
//                                         (BENCH_TREE=1: each cell's items)
//   bench_building_page --hit-path        the items a tap on the light is
//                                         tested against (BENCH_TREE=1: listed)
//   bench_building_page --grab=FILE.png [fa|en|ar]
//                                         the page's frame as drawn (two
//                                         builds' pages compared pixel by
//                                         pixel show a change kept the look;
//                                         BENCH_GRAB_BARE=1: the bare page's)
// What the building page draws that the bare page does not copy (neither a
// rectangle, a picture, a text, a painted face nor a one-path outline) is
// named on stderr.
// Finding where the time goes: BENCH_PHASES=1 prints each opening's
// processor time by step (made, polished, synchronised, drawn), and the time
// on the clock each step took;
// BENCH_PAGE_ONLY=1 opens only the building page (for a profiler);
// BENCH_QML_PROFILE=1 lets qmlprofiler attach.
// Comparing two builds, each in its own process: BENCH_FRAME_OUT=FILE keeps
// the frame one run copied, BENCH_FRAME_IN=FILE draws that in another run
// (both bare pages then draw the same frame).

#include "../tests/core/models/model_fixture.h"

#include "building/building_page_parts.h"
#include "classes/navigator.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "models/communications/local_udp.h"
#include "models/item.h"
#include "shell/app_setup.h"
#include "items/kind_views.h"
#include "toolkit/app_fonts.h"
#include "toolkit/loc.h"
#include "toolkit/metrics.h"
#include "shell/page_warm_up.h"
#include "toolkit/pictures.h"
#include "building/regular_mode/region_cell.h"
#include "toolkit/theme.h"
#include "shell/router.h"
#include "toolkit/view_parts.h"
#include "services/session.h"
#include "support/steered_clock.h"
#include "support/test_dirs.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJSValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QFont>
#include <QSignalSpy>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickPaintedItem>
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
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include "support/test_session.h"

Q_IMPORT_QML_PLUGIN(QuorvelPlugin)
Q_IMPORT_QML_PLUGIN(Quorvel_toolkitPlugin)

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
import Quorvel.toolkit
Item {
    id: root
    width: 1280; height: 800
    // The building page's frame as plain parts (made once from JSON text,
    // so that the bare page reads script objects as a hand-written page would).
    property var bareFrame: ({})
    function takeFrame(text) { bareFrame = JSON.parse(text) }
    function showEmpty() { stack.replace(null, emptyPage) }
    function showBare(url) { stack.replace(null, url, { frame: root.bareFrame }) }
    function showTap(page, area) { stack.replace(null, page, { area: area }) }
    // A line of text, as any page before this one had: the fonts are in use
    // before either page opens.
    Component { id: emptyPage; Item { objectName: "EmptyPage"; Text { text: "Quorvel 0123456789 کلید لامپ" } } }
    // What the client's root view holds beside its pages: the focus mark
    // and the theme's colours on the shared tooltip (made with it).
    FocusMark {}
    ToolTipColours {}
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

// The bare page: what the building page drew, as a hand-written page would
// draw it. The page's own parts (background, app bar, quick-access bar, floor
// plan) and, in each region tile (a clipping rounded rectangle with a mouse
// area), its cells' squares, pictures, names and every picture, text and
// painted face of a kind's tile, placed where the building page had them; a
// mouse area on each cell. Read from a file, so that its first opening compiles it as the
// building page's first opening loads its own.
const QByteArray kBarePage = R"(
import QtQuick
import QtQuick.Shapes
Item {
    id: page
    objectName: "BarePage"
    property var frame: ({})

    // An inline component does not wrap its delegate in a Component by itself.
    component Rects: Repeater {
        delegate: Component {
            Rectangle {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                radius: modelData.r
                color: modelData.c
                border.width: modelData.bw
                border.color: modelData.bc
            }
        }
    }
    component Images: Repeater {
        delegate: Component {
            Image {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                sourceSize: Qt.size(modelData.sw, modelData.sh)
                fillMode: modelData.fill
                source: modelData.src
            }
        }
    }
    component Texts: Repeater {
        delegate: Component {
            Text {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                textFormat: Text.PlainText
                text: modelData.text
                color: modelData.c
                font.family: modelData.ff
                font.pixelSize: modelData.px
                font.weight: modelData.fw
                horizontalAlignment: modelData.ha
                verticalAlignment: modelData.va
                elide: modelData.elide
                wrapMode: modelData.wrap
            }
        }
    }
    component Outlines: Repeater {
        delegate: Component {
            Shape {
                required property var modelData
                x: modelData.x; y: modelData.y; width: modelData.vw; height: modelData.vh
                antialiasing: true
                transform: Scale { xScale: modelData.w / modelData.vw; yScale: modelData.h / modelData.vh }
                ShapePath {
                    fillColor: modelData.fc
                    fillRule: ShapePath.WindingFill
                    strokeWidth: modelData.sw
                    strokeColor: modelData.sc
                    PathSvg { path: modelData.path }
                }
            }
        }
    }

    Rects { model: page.frame.rects }
    Outlines { model: page.frame.outlines }
    Images { model: page.frame.images }
    Texts { model: page.frame.texts }
    Repeater {
        model: page.frame.tiles
        Rectangle {
            id: tile
            required property var modelData
            x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
            radius: modelData.r
            color: modelData.c
            border.width: modelData.bw
            border.color: modelData.bc
            clip: true
            MouseArea { anchors.fill: parent }
            Rects { model: tile.modelData.rects }
            Outlines { model: tile.modelData.outlines }
            Images { model: tile.modelData.images }
            Texts { model: tile.modelData.texts }
            Repeater {
                model: tile.modelData.areas
                MouseArea {
                    required property var modelData
                    x: modelData.x; y: modelData.y; width: modelData.w; height: modelData.h
                }
            }
        }
    }
}
)";

// The tap's yardstick: one mouse area where the light's cell was, its
// clicked() joined straight to the light's click (Rig::showTap).
const QByteArray kTapPage = R"(
import QtQuick
Item {
    objectName: "TapPage"
    property rect area
    MouseArea {
        objectName: "bareLightArea"
        x: parent.area.x; y: parent.area.y; width: parent.area.width; height: parent.area.height
    }
}
)";

// What the tap's mouse area calls, its clicked() joined straight to it (no
// script between): the light's own tap action.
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

QString colourText(const QColor &c) { return c.name(QColor::HexArgb); }

// The drawn building page as plain parts: rectangles, pictures, texts and
// outlines, placed in the page or in the region tile they are in, and the
// tiles' cells as places a tap lands on. What draws but is none of these is
// counted by type, not copied.
class FrameCopier
{
public:
    struct Parts
    {
        QJsonArray rects, images, texts, outlines, areas;
        void into(QJsonObject &o) const
        {
            o[QStringLiteral("rects")] = rects;
            o[QStringLiteral("images")] = images;
            o[QStringLiteral("texts")] = texts;
            o[QStringLiteral("outlines")] = outlines;
            o[QStringLiteral("areas")] = areas;
        }
    };

    QJsonObject copy(QQuickItem *page)
    {
        Parts parts;
        QJsonArray tiles;
        walk(page, page, parts, &tiles);
        QJsonObject frame;
        parts.into(frame);
        frame[QStringLiteral("tiles")] = tiles;
        return frame;
    }

    int cells = 0;      // the item cells drawn
    int copied = 0;     // the parts the bare page draws
    std::map<QString, int> notCopied;
    QRectF lightCell;   // the light's cell in the page

private:
    static QJsonObject place(QQuickItem *item, QQuickItem *in, const QRectF &r)
    {
        const QRectF p = item->mapRectToItem(in, r);
        return {{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()},
                {QStringLiteral("w"), p.width()}, {QStringLiteral("h"), p.height()}};
    }
    static QJsonObject place(QQuickItem *item, QQuickItem *in)
    {
        return place(item, in, QRectF(0, 0, item->width(), item->height()));
    }
    static QJsonObject rect(QJsonObject o, const QColor &fill, qreal radius, qreal borderWidth, const QColor &border)
    {
        o[QStringLiteral("c")] = colourText(fill);
        o[QStringLiteral("r")] = radius;
        o[QStringLiteral("bw")] = borderWidth;
        o[QStringLiteral("bc")] = colourText(border);
        return o;
    }
    static QJsonObject image(QJsonObject o, const QString &source, const QSize &sourceSize, int fillMode)
    {
        o[QStringLiteral("src")] = source;
        o[QStringLiteral("sw")] = sourceSize.width();
        o[QStringLiteral("sh")] = sourceSize.height();
        o[QStringLiteral("fill")] = fillMode;
        return o;
    }
    // A colour as drawn under `opacity` (a solid fill or a text).
    static QColor faded(QColor c, qreal opacity)
    {
        c.setAlphaF(float(c.alphaF() * opacity));
        return c;
    }
    // A rectangle as a QML Rectangle has it. A border left as it was (1 px,
    // black) is not drawn.
    static bool takeRect(QQuickItem *item, QJsonObject o, Parts &parts, qreal opacity)
    {
        const QColor fill = faded(item->property("color").value<QColor>(), opacity);
        auto *pen = item->property("border").value<QObject *>();
        const qreal borderWidth = pen ? pen->property("width").toReal() : 0;
        const QColor border = pen ? faded(pen->property("color").value<QColor>(), opacity) : QColor(Qt::transparent);
        const bool untouched = borderWidth == 1 && pen->property("color").value<QColor>() == QColor(Qt::black);
        const bool drawsBorder = borderWidth > 0 && border.alpha() > 0 && !untouched;
        if (fill.alpha() == 0 && !drawsBorder)
            return false;
        parts.rects.append(rect(o, fill, item->property("radius").toReal(), drawsBorder ? borderWidth : 0, border));
        return true;
    }
    // A Shape of one path written as SVG (the floor plan's outline).
    static bool takeOutline(QQuickItem *shape, QJsonObject o, Parts &parts)
    {
        QObject *path = nullptr, *svg = nullptr;
        int paths = 0;
        for (QObject *child : shape->findChildren<QObject *>()) {
            if (child->metaObject()->indexOfProperty("fillColor") >= 0) {
                path = child;
                ++paths;
            } else if (child->metaObject()->indexOfProperty("path") >= 0
                       && child->property("path").typeId() == QMetaType::QString) {
                svg = child;
            }
        }
        if (paths != 1 || !svg || shape->width() <= 0 || shape->height() <= 0)
            return false;
        o[QStringLiteral("vw")] = shape->width();
        o[QStringLiteral("vh")] = shape->height();
        o[QStringLiteral("path")] = svg->property("path").toString();
        o[QStringLiteral("fc")] = colourText(path->property("fillColor").value<QColor>());
        o[QStringLiteral("sc")] = colourText(path->property("strokeColor").value<QColor>());
        o[QStringLiteral("sw")] = path->property("strokeWidth").toReal();
        parts.outlines.append(o);
        return true;
    }
    // A face a kind's tile paints (its dial, needle, figures and words): the
    // same pixels as a picture, read from a PNG as a page would show one.
    static bool takeFace(QQuickPaintedItem *face, QJsonObject o, Parts &parts)
    {
        const QSize size(qCeil(face->width()), qCeil(face->height()));
        if (size.isEmpty())
            return false;
        QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(face->fillColor());
        {
            QPainter painter(&drawn);
            if (face->antialiasing())
                painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                       | QPainter::SmoothPixmapTransform);
            face->paint(&painter);
        }
        QByteArray png;
        QBuffer out(&png);
        if (!out.open(QIODevice::WriteOnly) || !drawn.save(&out, "PNG"))
            return false;
        parts.images.append(image(o, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()),
                                  size, 0));
        return true;
    }
    static void takeText(QQuickItem *item, QJsonObject o, Parts &parts, qreal opacity)
    {
        QFont font = item->property("font").value<QFont>();
        // A text fitted to its width is drawn at the size it was fitted to.
        const int fitted = item->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt();
        o[QStringLiteral("text")] = item->property("text").toString();
        o[QStringLiteral("c")] = colourText(faded(item->property("color").value<QColor>(), opacity));
        o[QStringLiteral("ff")] = font.family();
        o[QStringLiteral("px")] = fitted > 0 ? fitted : qMax(1, font.pixelSize());
        o[QStringLiteral("fw")] = font.weight();
        o[QStringLiteral("ha")] = item->property("effectiveHorizontalAlignment").toInt();
        o[QStringLiteral("va")] = item->property("verticalAlignment").toInt();
        o[QStringLiteral("elide")] = item->property("elide").toInt();
        o[QStringLiteral("wrap")] = item->property("wrapMode").toInt();
        parts.texts.append(o);
    }

    void walk(QQuickItem *item, QQuickItem *in, Parts &parts, QJsonArray *tiles, qreal opacity = 1)
    {
        if (!item->isVisible() || item->opacity() <= 0)
            return;
        opacity *= item->opacity();
        const QString name = item->objectName();
        if (tiles && (name.startsWith(QLatin1String("regionView_")) || name.startsWith(QLatin1String("planRegion_")))) {
            Parts inner;
            for (QQuickItem *child : painted(item))
                walk(child, item, inner, nullptr, opacity);
            Parts outer; // the tile's own rectangle
            if (!takeRect(item, place(item, in), outer, opacity))
                outer.rects.append(rect(place(item, in), Qt::transparent, 0, 0, Qt::transparent));
            QJsonObject tile = outer.rects.first().toObject();
            inner.into(tile);
            tiles->append(tile);
            ++copied;
            return;
        }
        if (auto *cell = qobject_cast<RegionCell *>(item)) {
            takeCell(cell, in, parts);
        } else if (item->inherits("QQuickRectangle")) {
            copied += takeRect(item, place(item, in), parts, opacity) ? 1 : 0;
        } else if (item->inherits("QQuickImage")) {
            const QString source = item->property("source").toUrl().toString();
            if (!source.isEmpty()) {
                parts.images.append(image(place(item, in), source, item->property("sourceSize").toSize(),
                                          item->property("fillMode").toInt()));
                ++copied;
            }
        } else if (item->inherits("QQuickText")) {
            if (!item->property("text").toString().isEmpty()) {
                takeText(item, place(item, in), parts, opacity);
                ++copied;
            }
        } else if (auto *face = qobject_cast<QQuickPaintedItem *>(item)) {
            if (takeFace(face, place(item, in), parts))
                ++copied;
            else
                ++notCopied[QString::fromLatin1(item->metaObject()->className())];
        } else if (item->inherits("QQuickShape")) {
            if (takeOutline(item, place(item, in), parts))
                ++copied;
            else
                ++notCopied[QString::fromLatin1(item->metaObject()->className())];
        } else if (item->flags() & QQuickItem::ItemHasContents) {
            ++notCopied[QString::fromLatin1(item->metaObject()->className())];
        }
        for (QQuickItem *child : painted(item))
            walk(child, in, parts, tiles, opacity);
    }

    // The children in the order they are drawn in (a control's background
    // has z -1).
    static QList<QQuickItem *> painted(QQuickItem *item)
    {
        QList<QQuickItem *> children = item->childItems();
        std::stable_sort(children.begin(), children.end(),
                         [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
        return children;
    }

    // A cell draws its square and picture itself (the colours as it works
    // them out); its name and a kind's tile are items under it.
    void takeCell(RegionCell *cell, QQuickItem *in, Parts &parts)
    {
        if (!cell->shown())
            return;
        ++cells;
        if (cell->kind() == QLatin1String("item") && cell->cellId().toInt() == kLightId)
            lightCell = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
        ViewParts &views = ViewParts::of(currentSession());
        const Theme &theme = views.theme();
        const Metrics metrics;
        const auto alpha = [](QColor c, qreal a) {
            c.setAlphaF(float(a));
            return c;
        };
        const bool lit = cell->lit();
        parts.rects.append(rect(place(cell, in), lit ? alpha(theme.on(), 0.22) : alpha(theme.scrim(), 0.18),
                                metrics.radiusSmall, metrics.hairline,
                                lit ? theme.on() : alpha(theme.onSurface(), 0.08)));
        parts.areas.append(place(cell, in));
        copied += 2;
        if (const QString drawn = cell->drawnPicture(); !drawn.isEmpty()) {
            const int side = qCeil(cell->height() * 0.84);
            const QUrl source = views.pictures().icon(drawn, cell->drawnLit() ? theme.on() : theme.textColor());
            parts.images.append(image(place(cell, in, RegionCell::contentBox(cell->width(), cell->height(), false)),
                                      source.toString(), QSize(side, side), 0));
            ++copied;
        }
    }
};

struct Rig
{
    std::unique_ptr<ScopedDataDir> dir;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQmlComponent> tapPage;
    QUrl bareUrl;
    BareLight bareLight;
    QObject *root = nullptr;
    bool ok = false;
    QString error;
    QByteArray frameText; // the copied frame (JSON)
    int cells = 0;
    int parts = 0;
    QRectF lightCell;
    double pageColdMs = -1, bareColdMs = -1; // the first openings in this process
    double lastCpuMs = 0; // processor time of the last timeToFrame
    // What was compiled ahead of a page's first opening (warmUp()).
    std::unique_ptr<PageWarmUp> pageAhead;
    QElapsedTimer signedIn;
    std::unique_ptr<QQmlComponent> bareAhead;

    // `frameFile`: where the frame of an earlier run waits (a measuring
    // process: nothing opens here); empty: the building page opens once now
    // and gives it, then the bare page opens once.
    // `barePageFile`: the bare page's file ("": written into the data folder).
    explicit Rig(const QString &frameFile = QString(), const QString &barePageFile = QString())
    {
        dir = std::make_unique<ScopedDataDir>();
        currentSession().store().init();
        appsetup::prepare();
        signIn(bigAccount());
        signedIn.start();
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
        // What the client's root view and dashboard read (texts, colours,
        // sizes, pictures) is there before a building opens, as in the client.
        for (const char *shared : {"Loc", "Theme", "Metrics", "Pictures"})
            if (!engine->singletonInstance<QObject *>(qmlTypeId("Quorvel.toolkit", 1, 0, shared))) {
                error = QStringLiteral("no singleton ") + QLatin1String(shared);
                return;
            }
        tapPage = std::make_unique<QQmlComponent>(engine.get());
        tapPage->setData(kTapPage, QUrl(QStringLiteral("qrc:/Quorvel/bench_tap_page.qml")));
        if (!tapPage->isReady()) {
            error = tapPage->errorString();
            return;
        }
        QString bareFile = barePageFile;
        if (bareFile.isEmpty()) {
            bareFile = QDir(dir->path()).filePath(QStringLiteral("BenchBarePage.qml"));
            QFile out(bareFile);
            if (!out.open(QIODevice::WriteOnly) || out.write(kBarePage) != kBarePage.size()) {
                error = QStringLiteral("cannot write ") + bareFile;
                return;
            }
        }
        bareUrl = QUrl::fromLocalFile(bareFile);
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 800);
        qobject_cast<QQuickItem *>(root)->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            error = QStringLiteral("no window");
            return;
        }
        if (!frameFile.isEmpty()) {
            QFile file(frameFile);
            if (!file.open(QIODevice::ReadOnly) || !takeFrame(file.readAll())) {
                error = QStringLiteral("no frame in ") + frameFile;
                return;
            }
            ok = true;
            return;
        }
        // The first opening loads the page; then the bare page copies its
        // frame and opens for the first time.
        pageColdMs = showPage();
        if (pageColdMs < 0 || !copyFrame()) {
            error = QStringLiteral("the building page did not draw its cells");
            return;
        }
        if (!showEmpty() || (bareColdMs = showBare()) < 0) {
            error = QStringLiteral("the bare page did not draw: ") + bareUrl.toString();
            return;
        }
        ok = true;
    }

    // The idle time before a page's first opening, as the client has it on
    // the dashboard: the building page's types compile as the client
    // compiles them; the bare page, all of whose types are its one file, has
    // that file compiled the same way.
    bool warmUp(bool page)
    {
        if (page) {
            auto *views = engine->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
            if (!views)
                return false;
            pageAhead = std::make_unique<PageWarmUp>(
                *engine, *views, QUrl(ViewParts::of(currentSession()).router().pageUrl(routes::building)));
            pageAhead->alsoCompile(QUrl(BuildingPageParts::quickAccessBarFile()));
            pageAhead->start();
            return QTest::qWaitFor([this] { return pageAhead->isDone(); }, 20000) && idleFrame();
        }
        // The fonts the bare page's texts name are in the database before it
        // opens, as the client's warm-up adds them before the building page.
        appfonts::family(QStringLiteral("SevenSegment"));
        bareAhead = std::make_unique<QQmlComponent>(engine.get());
        bareAhead->loadUrl(bareUrl, QQmlComponent::Asynchronous);
        return QTest::qWaitFor([this] { return !bareAhead->isLoading(); }, 20000) && bareAhead->isReady()
               && idleFrame();
    }

    // The frame the shown page draws while the client idles before the
    // opening (on the dashboard, a frame comes now and then).
    bool idleFrame()
    {
        QSignalSpy swapped(window.get(), &QQuickWindow::frameSwapped);
        window->update();
        return swapped.wait(5000);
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
        // Processor time at each step of the frame, and the time on the
        // clock then (ms since the show).
        double made = 0, synced0 = 0, synced = 0, madeAt = 0, synced0At = 0, syncedAt = 0;
        const QMetaObject::Connection phase1 = QObject::connect(
            window.get(), &QQuickWindow::beforeSynchronizing, &loop,
            [&] {
                if (!synced0) {
                    synced0 = cpuMs();
                    synced0At = double(t.nsecsElapsed()) / 1e6;
                }
            },
            Qt::DirectConnection);
        const QMetaObject::Connection phase2 = QObject::connect(
            window.get(), &QQuickWindow::afterSynchronizing, &loop,
            [&] {
                if (!synced) {
                    synced = cpuMs();
                    syncedAt = double(t.nsecsElapsed()) / 1e6;
                }
            },
            Qt::DirectConnection);
        const double cpuStart = cpuMs();
        t.start();
        show();
        made = cpuMs();
        madeAt = double(t.nsecsElapsed()) / 1e6;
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
            std::fprintf(stderr,
                         "phases %s: made %.2f, to sync %.2f, sync %.2f, render %.2f ms"
                         " (on the clock: %.1f, %.1f, %.1f, %.1f)\n",
                         qPrintable(shown), made - cpuStart, synced0 - made, synced - synced0, cpuEnd - synced,
                         madeAt, synced0At - madeAt, syncedAt - synced0At, double(drawnNs) / 1e6 - syncedAt);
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
        return timeToFrame([this] {
            QMetaObject::invokeMethod(root, "showBare", Q_ARG(QVariant, QVariant(bareUrl)));
        }, QStringLiteral("BarePage"));
    }
    // The tap's yardstick: one mouse area on the light's place.
    double showTap()
    {
        const double ms = timeToFrame([this] {
            QMetaObject::invokeMethod(root, "showTap", Q_ARG(QVariant, QVariant::fromValue<QObject *>(tapPage.get())),
                                      Q_ARG(QVariant, QVariant(lightCell)));
        }, QStringLiteral("TapPage"));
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

    // The frame the building page drew, as the bare page's parts.
    bool copyFrame()
    {
        QQuickItem *page = find(QStringLiteral("BuildingPage"));
        if (!page)
            return false;
        FrameCopier copier;
        QJsonObject frame = copier.copy(page);
        frame[QStringLiteral("cells")] = copier.cells;
        frame[QStringLiteral("parts")] = copier.copied;
        const QRectF l = copier.lightCell;
        frame[QStringLiteral("light")] = QJsonArray{l.x(), l.y(), l.width(), l.height()};
        if (!copier.notCopied.empty() && !qEnvironmentVariableIsSet("BENCH_QUIET")) {
            std::fprintf(stderr, "drawn by the building page, not copied to the bare page:");
            for (const auto &[type, n] : copier.notCopied)
                std::fprintf(stderr, " %s x%d", qPrintable(type), n);
            std::fprintf(stderr, "\n");
        }
        return takeFrame(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    }
    bool takeFrame(const QByteArray &text)
    {
        const QJsonObject frame = QJsonDocument::fromJson(text).object();
        const QJsonArray l = frame.value(QStringLiteral("light")).toArray();
        cells = frame.value(QStringLiteral("cells")).toInt();
        parts = frame.value(QStringLiteral("parts")).toInt();
        lightCell = QRectF(l.at(0).toDouble(), l.at(1).toDouble(), l.at(2).toDouble(), l.at(3).toDouble());
        frameText = text;
        QMetaObject::invokeMethod(root, "takeFrame", Q_ARG(QVariant, QVariant(QString::fromUtf8(text))));
        return cells > 0 && !lightCell.isEmpty();
    }
};

// The run's rig, made by the first benchmark that needs it; it goes before
// the run's session, whose parts its page's bindings read while they go.
std::unique_ptr<Rig> g_rig;

Rig &rig()
{
    Rig *r = g_rig.get();
    if (!r) {
        g_rig = std::make_unique<Rig>(qEnvironmentVariable("BENCH_FRAME_IN"));
        r = g_rig.get();
        if (r->ok && qEnvironmentVariableIsSet("BENCH_FRAME_OUT")) {
            QFile out(qEnvironmentVariable("BENCH_FRAME_OUT"));
            if (out.open(QIODevice::WriteOnly))
                out.write(r->frameText);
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
    double pageMs = 0, bareMs = 0, pageCpuMs = 0, bareCpuMs = 0, pageMB = 0, bareMB = 0, pageAddedMB = 0,
           bareAddedMB = 0, pageUs = 0, bareUs = 0, pageColdMs = 0, bareColdMs = 0, pageColdCpuMs = 0,
           bareColdCpuMs = 0;
    int cells = 0, parts = 0;
} summary;

void BM_OpenSideBySide(benchmark::State &state)
{
    if (!ready(state))
        return;
    Rig &r = rig();
    std::vector<double> page, bare, pageCpu, bareCpu;
    bool pageFirst = false;
    for (auto _ : state) {
        double b = -1, p = -1;
        // Each page goes first every other time.
        const auto showBare = [&] {
            if (r.showEmpty())
                b = qEnvironmentVariableIsSet("BENCH_PAGE_ONLY") ? 1 : r.showBare();
            bareCpu.push_back(r.lastCpuMs);
        };
        const auto showPage = [&] {
            if (r.showEmpty())
                p = r.showPage();
            pageCpu.push_back(r.lastCpuMs);
        };
        if (pageFirst) {
            showPage();
            if (p >= 0)
                showBare();
        } else {
            showBare();
            if (b >= 0)
                showPage();
        }
        pageFirst = !pageFirst;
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
    summary.parts = r.parts;
    summary.pageCpuMs = median(pageCpu);
    summary.bareCpuMs = median(bareCpu);
    state.counters["page_cpu_ms"] = summary.pageCpuMs;
    state.counters["bare_cpu_ms"] = summary.bareCpuMs;
    state.counters["open_cpu_ratio"] = summary.pageCpuMs / summary.bareCpuMs;
    state.counters["page_ms"] = summary.pageMs;
    state.counters["bare_ms"] = summary.bareMs;
    state.counters["open_ratio"] = summary.pageMs / summary.bareMs;
    state.counters["cells"] = r.cells;
    state.counters["bare_parts"] = r.parts;
}
BENCHMARK(BM_OpenSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

// The frame handed to a measuring process, and the bare page's file, kept
// for the run: the bare page compiled once is taken from the disk cache by
// the processes after, as the building page's compiled form is built in.
struct HandOver
{
    QString frame, barePage;
};
std::optional<HandOver> handOver(Rig &r)
{
    static std::optional<HandOver> made;
    if (made)
        return made;
    QFile frame(QDir(r.dir->path()).filePath(QStringLiteral("bench_frame.json")));
    if (!frame.open(QIODevice::WriteOnly) || frame.write(r.frameText) != r.frameText.size())
        return std::nullopt;
    made = HandOver{frame.fileName(), r.bareUrl.toLocalFile()};
    return made;
}

// Runs this program again as a measuring process (`mode`, `variant`); the
// numbers on its line starting with `tag`, or nothing.
std::optional<std::vector<double>> measureInChild(const HandOver &files, const char *mode, const char *variant,
                                                  const char *tag)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--%1=%2").arg(QLatin1String(mode), QLatin1String(variant)), files.frame,
                 files.barePage});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return std::nullopt;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith(QByteArray(tag) + ' ')) {
            std::vector<double> numbers;
            for (const QByteArray &f : line.split(' ').mid(1))
                numbers.push_back(f.toDouble());
            return numbers;
        }
    return std::nullopt;
}

// In a measuring process: the first opening of one page since the process
// began (its types loaded, its pictures drawn for the first time); prints
// "cold <wall ms> <cpu ms>".
int measureCold(const QString &variant, const QString &frameFile, const QString &barePageFile)
{
    Rig r(frameFile, barePageFile);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return 1;
    }
    if (!qEnvironmentVariableIsSet("BENCH_COLD_UNWARMED") && !r.warmUp(variant == QLatin1String("page"))) {
        std::fprintf(stderr, "the %s page's types did not compile ahead\n", qPrintable(variant));
        return 1;
    }
    // The session's own steps after a sign-in (the touch panels fill their
    // keys a second later) are behind it, as a building is not opened in
    // the first second.
    QTest::qWait(int(qMax<qint64>(0, 1500 - r.signedIn.elapsed())));
    const double ms = variant == QLatin1String("page") ? r.showPage() : r.showBare();
    if (ms < 0)
        return 1;
    std::printf("cold %.4f %.4f\n", ms, r.lastCpuMs);
    return 0;
}

// The first opening in a fresh process, the two pages in turn (the first
// round untimed: it leaves the bare page's compiled form in the disk cache).
void BM_ColdOpenSideBySide(benchmark::State &state)
{
    if (!ready(state))
        return;
    const std::optional<HandOver> files = handOver(rig());
    if (!files) {
        state.SkipWithError("cannot hand the frame over");
        return;
    }
    if (!measureInChild(*files, "measure-cold", "bare", "cold") || !measureInChild(*files, "measure-cold", "page", "cold")) {
        state.SkipWithError("a measuring process failed");
        return;
    }
    std::vector<double> page, bare, pageCpu, bareCpu;
    bool bareFirst = true;
    for (auto _ : state) {
        std::optional<std::vector<double>> b, p;
        if (bareFirst) {
            b = measureInChild(*files, "measure-cold", "bare", "cold");
            p = measureInChild(*files, "measure-cold", "page", "cold");
        } else {
            p = measureInChild(*files, "measure-cold", "page", "cold");
            b = measureInChild(*files, "measure-cold", "bare", "cold");
        }
        bareFirst = !bareFirst;
        if (!b || !p || b->size() < 2 || p->size() < 2) {
            state.SkipWithError("a measuring process failed");
            break;
        }
        bare.push_back(b->at(0));
        bareCpu.push_back(b->at(1));
        page.push_back(p->at(0));
        pageCpu.push_back(p->at(1));
        state.SetIterationTime(p->at(0) / 1000.0);
    }
    if (page.empty())
        return;
    summary.pageColdMs = median(page);
    summary.bareColdMs = median(bare);
    summary.pageColdCpuMs = median(pageCpu);
    summary.bareColdCpuMs = median(bareCpu);
    state.counters["page_cold_ms"] = summary.pageColdMs;
    state.counters["bare_cold_ms"] = summary.bareColdMs;
    state.counters["cold_ratio"] = summary.pageColdMs / summary.bareColdMs;
    state.counters["page_cold_cpu_ms"] = summary.pageColdCpuMs;
    state.counters["bare_cold_cpu_ms"] = summary.bareColdCpuMs;
    state.counters["cold_cpu_ratio"] = summary.pageColdCpuMs / summary.bareColdCpuMs;
}
BENCHMARK(BM_ColdOpenSideBySide)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// In a measuring process: opens one page once; prints "peak <added MB> <peak MB>".
int measurePeak(const QString &variant, const QString &frameFile, const QString &barePageFile)
{
    Rig r(frameFile, barePageFile);
    if (!r.ok || !resetPeak()) {
        std::fprintf(stderr, "%s\n", r.ok ? "the resident high-water mark cannot be reset here" : qPrintable(r.error));
        return 1;
    }
    // What the types of a page take is paid once per run, not per opening:
    // both pages' are loaded here.
    const QString pageUrl = ViewParts::of(currentSession()).router().pageUrl(routes::building);
    QQmlComponent pageType(r.engine.get(), QUrl(pageUrl));
    QQmlComponent bareType(r.engine.get(), r.bareUrl);
    if (!pageType.isReady() || !bareType.isReady()) {
        std::fprintf(stderr, "%s%s\n", qPrintable(pageType.errorString()), qPrintable(bareType.errorString()));
        return 1;
    }
    // So are the kinds' tiles, which the page loads by name as it needs them.
    auto *views = r.engine->singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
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

// The items a press on the light's cell is tested against: every shown,
// enabled item under the window's, except those inside an item that clips
// and does not hold the point (the delivery agent skips only those), each
// with how many ancestors its mapping from the scene walks.
int hitPath()
{
    Rig &r = rig();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return 1;
    }
    if (!r.showEmpty() || r.showPage() < 0)
        return 1;
    QQuickItem *cell = r.find(QStringLiteral("itemView_item_%1").arg(kLightId));
    if (!cell)
        return 1;
    const QPointF at = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
    int visits = 0, walked = 0;
    const bool list = qEnvironmentVariableIsSet("BENCH_TREE");
    std::function<void(QQuickItem *, int)> visit = [&](QQuickItem *item, int depth) {
        ++visits;
        walked += depth;
        const bool holds = item->contains(item->mapFromScene(at));
        if (list)
            std::printf("%*s%s %s%s\n", depth, "", item->metaObject()->className(), qPrintable(item->objectName()),
                        holds ? " *" : "");
        if (item->clip() && !holds)
            return;
        for (QQuickItem *child : item->childItems())
            if (child->isVisible() && child->isEnabled())
                visit(child, depth + 1);
    };
    visit(r.window->contentItem(), 0);
    std::printf("visits %d, ancestors walked %d\n", visits, walked);
    std::fflush(stdout);
    return 0;
}

int countObjects()
{
    Rig &r = rig();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return 1;
    }
    // The rig ends on the bare page.
    QQuickItem *page = r.showEmpty() && r.showPage() >= 0 ? r.find(QStringLiteral("BuildingPage")) : nullptr;
    if (!page)
        return 1;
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
    // BENCH_GRAB_BARE=1: the bare page as it draws the frame it copied.
    if (qEnvironmentVariableIsSet("BENCH_GRAB_BARE") && (!r.copyFrame() || !r.showEmpty() || r.showBare() < 0))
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
    const std::optional<HandOver> files = handOver(rig());
    if (!files) {
        state.SkipWithError("cannot hand the frame over");
        return;
    }
    std::vector<double> pageAdded, bareAdded, pagePeak, barePeak;
    bool pageFirst = false;
    for (auto _ : state) {
        // Each page goes first every other time.
        std::optional<std::vector<double>> b, p;
        if (pageFirst)
            p = measureInChild(*files, "measure-peak", "page", "peak");
        b = measureInChild(*files, "measure-peak", "bare", "peak");
        if (!pageFirst)
            p = measureInChild(*files, "measure-peak", "page", "peak");
        pageFirst = !pageFirst;
        if (!b || !p || b->size() < 2 || p->size() < 2) {
            state.SkipWithError("a measuring process failed");
            break;
        }
        bareAdded.push_back(b->at(0));
        barePeak.push_back(b->at(1));
        pageAdded.push_back(p->at(0));
        pagePeak.push_back(p->at(1));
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

    // A block of taps on the light, on the building page or on the lone
    // mouse area; false when a tap sent nothing.
    auto block = [&](bool buildingPage, std::vector<double> &latency) {
        if (!r.showEmpty() || (buildingPage ? r.showPage() : r.showTap()) < 0)
            return false;
        QQuickItem *cell = buildingPage ? r.find(QStringLiteral("itemView_item_%1").arg(kLightId))
                                        : r.find(QStringLiteral("bareLightArea"));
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
    bool pageFirst = true;
    for (auto _ : state) {
        if (!block(pageFirst, pageFirst ? page : bare) || !block(!pageFirst, pageFirst ? bare : page)) {
            state.SkipWithError("a tap sent no datagram");
            break;
        }
        pageFirst = !pageFirst;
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
BENCHMARK(BM_TapToSocketSideBySide)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(4);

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
    // A measuring process of BM_PeakMemorySideBySide or BM_ColdOpenSideBySide.
    if (argc == 4 && QByteArray(argv[1]).startsWith("--measure-peak="))
        return measurePeak(QString::fromLatin1(argv[1]).section(QLatin1Char('='), 1), QString::fromLocal8Bit(argv[2]),
                           QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && QByteArray(argv[1]).startsWith("--measure-cold="))
        return measureCold(QString::fromLatin1(argv[1]).section(QLatin1Char('='), 1), QString::fromLocal8Bit(argv[2]),
                           QString::fromLocal8Bit(argv[3]));
    // The rig goes before the run's session on every way out: its page's
    // bindings read the session's parts while they go.
    auto dropRig = [](int rc) {
        if (g_rig) {
            delete g_rig->root;
            g_rig.reset();
        }
        return rc;
    };
    // Where the page's objects are: per drawn cell, its kind and how many
    // objects (QObjects, and of them visual items) it is made of.
    if (argc == 2 && QByteArray(argv[1]) == "--count-objects")
        return dropRig(countObjects());
    if (argc == 2 && QByteArray(argv[1]) == "--hit-path")
        return dropRig(hitPath());
    if ((argc == 2 || argc == 3) && QByteArray(argv[1]).startsWith("--grab="))
        return dropRig(grabPage(QString::fromLocal8Bit(argv[1]).section(QLatin1Char('='), 1),
                                argc == 3 ? QString::fromLatin1(argv[2]) : QString()));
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
    std::printf("\nbuilding page / bare page (%d cells; the bare page draws %d parts)\n"
                "  open           %8.2f ms / %8.2f ms = %.2fx\n"
                "  open (cpu)     %8.2f ms / %8.2f ms = %.2fx\n"
                "  cold open      %8.2f ms / %8.2f ms = %.2fx (the first in a fresh process)\n"
                "  cold (cpu)     %8.2f ms / %8.2f ms = %.2fx\n"
                "  peak memory    %8.2f MB / %8.2f MB = %.2fx (the whole process)\n"
                "  opening added  %8.2f MB / %8.2f MB = %.2fx\n"
                "building page / one mouse area calling the light's click\n"
                "  tap to socket  %8.1f us / %8.1f us = %.2fx\n",
                summary.cells, summary.parts, summary.pageMs, summary.bareMs, ratio(summary.pageMs, summary.bareMs),
                summary.pageCpuMs, summary.bareCpuMs, ratio(summary.pageCpuMs, summary.bareCpuMs),
                summary.pageColdMs, summary.bareColdMs, ratio(summary.pageColdMs, summary.bareColdMs),
                summary.pageColdCpuMs, summary.bareColdCpuMs, ratio(summary.pageColdCpuMs, summary.bareColdCpuMs),
                summary.pageMB, summary.bareMB, ratio(summary.pageMB, summary.bareMB), summary.pageAddedMB,
                summary.bareAddedMB, ratio(summary.pageAddedMB, summary.bareAddedMB), summary.pageUs,
                summary.bareUs, ratio(summary.pageUs, summary.bareUs));
    return dropRig(0);
}

#include "bench_building_page.moc"
