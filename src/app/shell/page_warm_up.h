#pragma once
// Compiles, while the client idles, the QML types a page makes on its first
// opening, so that opening does not stop to load and compile them: the page's
// own file (and, through it, every type it names), the files it loads by
// address (the building page's quick-access bar) and each kind's tile
// content, which the building page otherwise compiles the moment it makes the
// first cell of that kind. One type at a time on the engine's loader thread;
// the GUI thread only takes each finished type in, between frames. Then the
// drawings of the kinds' pictures are read (a few at a time between frames),
// so that the page's first pictures are only drawn; last the bundled read-out
// font the tiles show, which would have every text laid out anew if it were
// first added while the page opens.
//
//   PageWarmUp warmUp(engine, views, QUrl(router.pageUrl(routes::building)));
//   warmUp.start();   // once the dashboard is up; done() when all are in
//
// What it compiled stays with the engine (the page's component is held here,
// the tiles by KindViews) for as long as this object lives.

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <vector>

class KindViews;
class Navigator;
class QQmlEngine;
class QQuickWindow;

class PageWarmUp : public QObject
{
    Q_OBJECT
public:
    // `tileTypes`: the tile types to compile; by default every one the kind
    // table names.
    PageWarmUp(QQmlEngine &engine, KindViews &views, const QUrl &page, QObject *parent = nullptr);
    PageWarmUp(QQmlEngine &engine, KindViews &views, const QUrl &page, QStringList tileTypes,
               QObject *parent = nullptr);
    ~PageWarmUp() override;

    // The client's: the warm-up of `page` (the building page) with its
    // quick-access bar and every tile type, started at
    // the first frame `window` draws while `navigator` is on the dashboard
    // (where a building is opened from). Null when the engine has not
    // imported the module yet.
    static std::unique_ptr<PageWarmUp> onDashboard(QQmlEngine &engine, QQuickWindow &window, Navigator &navigator,
                                                   const QUrl &page);

    // A file the page loads by its address (not named in the page's own
    // file, so not compiled with it): compiled after the page. Before start().
    void alsoCompile(const QUrl &file);
    // Begins (the first call only); returns at once.
    void start();
    bool isStarted() const { return m_started; }
    bool isDone() const { return m_done; }
    // The types still to compile, the one under way included.
    int pending() const;

signals:
    void done();

private:
    void next();
    // Reads the next few pictures' drawings; true when all are read.
    bool readPictures();
    void settle();
    void waitFor(QQmlComponent *component);

    QQmlEngine &m_engine;
    KindViews &m_views;
    QUrl m_page;
    QStringList m_tileTypes;
    std::unique_ptr<QQmlComponent> m_pageComponent;
    QList<QUrl> m_parts; // still to compile after the page
    std::vector<std::unique_ptr<QQmlComponent>> m_partComponents;
    QPointer<QQmlComponent> m_current;
    int m_nextTile = 0;
    QStringList m_pictures; // still to read
    bool m_picturesListed = false;
    int m_step = 0; // which wait a component's signals belong to
    bool m_started = false;
    bool m_done = false;
    bool m_armed = false; // waits for a frame to start (onDashboard)
};
