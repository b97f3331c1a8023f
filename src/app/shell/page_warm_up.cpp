#include "page_warm_up.h"

#include "building/building_page_parts.h"
#include "items/kind_views.h"
#include "toolkit/app_fonts.h"
#include "toolkit/pictures.h"

#include "classes/navigator.h"
#include "constants/routes.h"

#include <QElapsedTimer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

namespace {

// What one turn of the event loop may spend reading drawings: well under a
// frame.
constexpr qint64 kPictureSliceNs = 4'000'000;

QStringList everyKindPicture()
{
    QStringList names;
    for (const KindView &row : KindViews::rows())
        for (const QString &name : row.pictures())
            if (!names.contains(name))
                names.append(name);
    return names;
}

QStringList everyTileType()
{
    QStringList types;
    for (const KindView &row : KindViews::rows())
        if (!row.tile.isEmpty() && !types.contains(row.tile))
            types.append(row.tile);
    return types;
}

} // namespace

PageWarmUp::PageWarmUp(QQmlEngine &engine, KindViews &views, const QUrl &page, QObject *parent)
    : PageWarmUp(engine, views, page, everyTileType(), parent)
{
}

PageWarmUp::PageWarmUp(QQmlEngine &engine, KindViews &views, const QUrl &page, QStringList tileTypes,
                       QObject *parent)
    : QObject(parent), m_engine(engine), m_views(views), m_page(page), m_tileTypes(std::move(tileTypes))
{
}

PageWarmUp::~PageWarmUp() = default;

std::unique_ptr<PageWarmUp> PageWarmUp::onDashboard(QQmlEngine &engine, QQuickWindow &window, Navigator &navigator,
                                                    const QUrl &page)
{
    auto *views = engine.singletonInstance<KindViews *>(qmlTypeId("Quorvel.items", 1, 0, "KindViews"));
    if (!views)
        return nullptr;
    auto warmUp = std::make_unique<PageWarmUp>(engine, *views, page);
    warmUp->alsoCompile(QUrl(BuildingPageParts::quickAccessBarFile()));
    PageWarmUp *w = warmUp.get();
    QQuickWindow *shown = &window;
    const auto check = [w, shown, &navigator] {
        if (w->isStarted() || w->m_armed || navigator.current() != routes::dashboard)
            return;
        // The dashboard's own first frame goes first. frameSwapped may come
        // from the render thread: the start is queued to this one.
        w->m_armed = true;
        auto *once = new QObject(w);
        QObject::connect(shown, &QQuickWindow::frameSwapped, once, [w, once] {
            once->deleteLater();
            w->start();
        }, Qt::QueuedConnection);
    };
    connect(&navigator, &Navigator::stackChanged, w, check);
    check();
    return warmUp;
}

void PageWarmUp::alsoCompile(const QUrl &file)
{
    if (!m_started && file.isValid() && !file.isEmpty())
        m_parts.append(file);
}

void PageWarmUp::start()
{
    if (m_started)
        return;
    m_started = true;
    // The page first: its file names most of what its first opening makes.
    if (m_page.isValid()) {
        m_pageComponent = std::make_unique<QQmlComponent>(&m_engine);
        m_pageComponent->loadUrl(m_page, QQmlComponent::Asynchronous);
        waitFor(m_pageComponent.get());
        return;
    }
    settle();
}

bool PageWarmUp::readPictures()
{
    if (!m_picturesListed) {
        m_picturesListed = true;
        for (const QString &name : everyKindPicture())
            m_pictures.append(Pictures::iconPath(name));
    }
    QElapsedTimer slice;
    slice.start();
    while (!m_pictures.isEmpty()) {
        Pictures::prepare(&m_engine, m_pictures.takeFirst());
        if (slice.nsecsElapsed() > kPictureSliceNs)
            break;
    }
    return m_pictures.isEmpty();
}

int PageWarmUp::pending() const
{
    if (m_done)
        return 0;
    return int(m_parts.size()) + int(m_tileTypes.size()) - m_nextTile + (m_current ? 1 : 0);
}

void PageWarmUp::waitFor(QQmlComponent *component)
{
    m_current = component;
    if (!component->isLoading()) {
        settle();
        return;
    }
    const int step = ++m_step;
    const auto over = [this, step] {
        if (m_step == step) {
            ++m_step;
            settle();
        }
    };
    connect(component, &QQmlComponent::statusChanged, this, [over](QQmlComponent::Status status) {
        if (status != QQmlComponent::Loading)
            over();
    });
    // A tile wanted before its compiling ended takes the work over and drops
    // this component; the next type starts then.
    connect(component, &QObject::destroyed, this, [this, step] {
        if (m_step == step) {
            ++m_step;
            settle();
        }
    });
}

// One type is in (or failed: its first real use reports it); the next starts
// on a later turn of the event loop, so that input and frames come between.
void PageWarmUp::settle()
{
    m_current = nullptr;
    QTimer::singleShot(0, this, &PageWarmUp::next);
}

void PageWarmUp::next()
{
    if (!m_parts.isEmpty()) {
        auto part = std::make_unique<QQmlComponent>(&m_engine);
        part->loadUrl(m_parts.takeFirst(), QQmlComponent::Asynchronous);
        QQmlComponent *loading = part.get();
        m_partComponents.push_back(std::move(part));
        waitFor(loading);
        return;
    }
    while (m_nextTile < m_tileTypes.size()) {
        // Null for a type compiled already (a tile made meanwhile).
        if (QQmlComponent *tile = m_views.compileAhead(m_tileTypes.at(m_nextTile++))) {
            waitFor(tile);
            return;
        }
    }
    if (!readPictures()) {
        QTimer::singleShot(0, this, &PageWarmUp::next);
        return;
    }
    if (!m_done) {
        // The read-out font some tiles show, last: added to the font
        // database, it has every text of the window laid out again, which
        // costs the dashboard little and the opening page much.
        appfonts::family(QStringLiteral("SevenSegment"));
        m_done = true;
        emit done();
    }
}
