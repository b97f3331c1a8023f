#pragma once
// The online catalogue for the views: the sizes of its cards, its lists as
// keyed models (songs, artists, playlists, 24 a page unless told otherwise)
// and following an artist or a playlist. A zone is given as (buildingId,
// itemId), the music player's item id.
//
//   CatalogueSongs { id: songs; buildingId: 1; itemId: 112; sort: MusicSort.Newest; onlyNewMusics: true }
//   songs.start()          // page 1 unless started already
//   songs.fetchMore()      // the next page, unless one is under way or the list ended
//   songs.setSort(s)       // page 1 of the new order; pages still under way are dropped
//   songs.play(key)        // the zone plays the song, then every song of the list
//   songs.record(key)      // the record as the catalogue sent it (for the dialogs)
//   CatalogueFollow { kind: CatalogueFollow.ArtistKind; recordId: 3; following: record.followed_by_user !== undefined }
//
// Rows are keyed by the record's id; their roles are recordId, title,
// subTitle, cover and specialCover (the pictures' addresses, "" for none).

#include "widgets/keyed_list_model.h"
#include "items/catalogue_paging.h"

#include "classes/music_manager/music_manager.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

class Session;

// The catalogue's order as the views choose it; the values follow
// MusicSortType.
class MusicSort : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an enumeration")

public:
    enum Value { Top, Newest, Popular, Mine, UserStyle, Exclusive };
    Q_ENUM(Value)

    // The text key of an order's title ("catalogueSortTop", ...).
    static QString titleKey(int sort);
    static MusicSortType toCore(int sort);
};

// The orders the sort picker offers (roles label; key the MusicSort
// value): the three general ones, and "My Lists" when withUserStyle.
//   MusicSortChoices { withUserStyle: true }
class MusicSortChoices : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool withUserStyle READ withUserStyle WRITE setWithUserStyle NOTIFY changed)

public:
    explicit MusicSortChoices(QObject *parent = nullptr);
    MusicSortChoices(Session &session, QObject *parent = nullptr);
    bool withUserStyle() const { return m_userStyle; }
    void setWithUserStyle(bool on);

signals:
    void changed();

private:
    void refill();
    Session &m_session;
    bool m_userStyle = false;
};

// The geometry of the catalogue cards and tabs, worked out from the window's
// width (the cards follow the window, not the space they are given).
class MusicCardSizes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int margin READ margin CONSTANT)             // around every card
    Q_PROPERTY(int radius READ radius CONSTANT)             // square pictures, wide and special cards
    Q_PROPERTY(int pillRadius READ pillRadius CONSTANT)     // pill card, follow button
    Q_PROPERTY(int firstTitleSize READ firstTitleSize CONSTANT)
    Q_PROPERTY(int sectionTitleSize READ sectionTitleSize CONSTANT)
    Q_PROPERTY(int barHeight READ barHeight CONSTANT)       // placeholder text bars
    Q_PROPERTY(int barRadius READ barRadius CONSTANT)
    Q_PROPERTY(int barInsetStart READ barInsetStart CONSTANT)
    Q_PROPERTY(int barInsetEnd READ barInsetEnd CONSTANT)
    Q_PROPERTY(int secondHeight READ secondHeight CONSTANT) // default of the wide card
    Q_PROPERTY(int secondWidth READ secondWidth CONSTANT)
    Q_PROPERTY(int textInset READ textInset CONSTANT)       // texts of wide, pill and special cards
    Q_PROPERTY(int pillHeight READ pillHeight CONSTANT)
    Q_PROPERTY(int pillTextInset READ pillTextInset CONSTANT)
    Q_PROPERTY(int specialTitleSize READ specialTitleSize CONSTANT)
    Q_PROPERTY(int shadowBlur READ shadowBlur CONSTANT)
    Q_PROPERTY(int followWidth READ followWidth CONSTANT)
    Q_PROPERTY(int followTop READ followTop CONSTANT)
    Q_PROPERTY(int followIcon READ followIcon CONSTANT)
    Q_PROPERTY(int followGap READ followGap CONSTANT)
    Q_PROPERTY(int carouselTop READ carouselTop CONSTANT)
    Q_PROPERTY(int carouselHeight READ carouselHeight CONSTANT)
    Q_PROPERTY(int carouselPage READ carouselPage CONSTANT)
    Q_PROPERTY(int carouselInterval READ carouselInterval CONSTANT)
    Q_PROPERTY(int carouselSlide READ carouselSlide CONSTANT)
    Q_PROPERTY(int columnMaxWidth READ columnMaxWidth CONSTANT)
    Q_PROPERTY(int columnPadding READ columnPadding CONSTANT)
    Q_PROPERTY(int loadingPadding READ loadingPadding CONSTANT)
    Q_PROPERTY(int bottomGap READ bottomGap CONSTANT)
    Q_PROPERTY(int homeBottomGap READ homeBottomGap CONSTANT)
    Q_PROPERTY(int shimmerPeriod READ shimmerPeriod CONSTANT)
    // The playlists tab: its top bar, the toggles in it, the carousel under it.
    Q_PROPERTY(int tabBarHeight READ tabBarHeight CONSTANT)
    Q_PROPERTY(int toggleHeight READ toggleHeight CONSTANT)
    Q_PROPERTY(int toggleRadius READ toggleRadius CONSTANT)
    Q_PROPERTY(int barCarouselTop READ barCarouselTop CONSTANT)
    Q_PROPERTY(int placeholderCount READ placeholderCount CONSTANT) // a list's shimmering cards

public:
    using QObject::QObject;
    int margin() const { return 5; }
    int radius() const { return 15; }
    int pillRadius() const { return 50; }
    int firstTitleSize() const { return 12; }
    int sectionTitleSize() const { return 18; }
    int barHeight() const { return 15; }
    int barRadius() const { return 10; }
    int barInsetStart() const { return 15; }
    int barInsetEnd() const { return 10; }
    int secondHeight() const { return 80; }
    int secondWidth() const { return 320; }
    int textInset() const { return 20; }
    int pillHeight() const { return 80; }
    int pillTextInset() const { return 100; }
    int specialTitleSize() const { return 18; }
    int shadowBlur() const { return 4; }
    int followWidth() const { return 150; }
    int followTop() const { return 20; }
    int followIcon() const { return 22; }
    int followGap() const { return 5; }
    int carouselTop() const { return 50; }
    int carouselHeight() const { return 200; }
    int carouselPage() const { return 350; }
    int carouselInterval() const { return 4000; }
    int carouselSlide() const { return 800; }
    int columnMaxWidth() const { return 1300; }
    int columnPadding() const { return 5; }
    int loadingPadding() const { return 10; }
    int bottomGap() const { return 50; }
    int homeBottomGap() const { return 60; }
    int shimmerPeriod() const { return 700; }
    int tabBarHeight() const { return 40; }
    int toggleHeight() const { return 30; }
    int toggleRadius() const { return 12; }
    int barCarouselTop() const { return 75; }
    int placeholderCount() const { return 24; }

    // The small card's width without its margins: 150 from a 768 window on,
    // else 100, and all of `available` for a window of 100 or less.
    Q_INVOKABLE static qreal firstWidth(qreal window, qreal available);
    // The wide card's width: cardWidth when the window is wider, 400 for
    // the default 320 from a 768 window on; else all of `available`.
    Q_INVOKABLE static qreal secondWidthFor(qreal window, qreal cardWidth, qreal available);
    // A wide card's height: at most 300.
    Q_INVOKABLE static qreal secondHeightFor(qreal cardHeight);
    // The pill card's width: 400 from 768 on, 320 above 320, else `available`.
    Q_INVOKABLE static qreal thirdWidth(qreal window, qreal available);
    // The column under the carousel: the window, at most 1300.
    Q_INVOKABLE static qreal columnWidth(qreal window);
    // How many new songs the home tab shows in a window this wide.
    Q_INVOKABLE static int newSongCount(qreal window);
};

// A list of the catalogue, page by page into its PaginateModel (see above).
// A kind of list gives its pages and says how to ask for one and how a
// record becomes a row; the paging itself is told here once.
class CatalogueList : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the catalogue lists")
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY zoneChanged)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY zoneChanged)
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY stateChanged)
    Q_PROPERTY(bool onlySpecials READ onlySpecials WRITE setOnlySpecials NOTIFY stateChanged)
    Q_PROPERTY(int limitation READ limitation WRITE setLimitation NOTIFY stateChanged)
    // The first page is under way.
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    // A later page is under way.
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    // An empty page or a refusal came: nothing more is asked for.
    Q_PROPERTY(bool finished READ finished NOTIFY stateChanged)
    Q_PROPERTY(int nextPage READ nextPage NOTIFY stateChanged)
    // The title of the order, in the session's language ("Newest ones").
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY stateChanged)

public:
    ~CatalogueList() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    int sort() const { return m_sort; }
    QString sortTitle() const;
    // A new order: the list starts again at page 1 when it had started.
    Q_INVOKABLE void setSort(int sort);
    bool onlySpecials() const { return m_onlySpecials; }
    void setOnlySpecials(bool on);
    int limitation() const { return m_limitation; }
    void setLimitation(int n);
    bool loading() const { return m_run.loading(); }
    bool loadingMore() const { return m_run.loadingMore(); }
    bool finished() const { return m_run.finished(); }
    int nextPage() const { return m_run.nextPage(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void fetchMore();
    // Drops everything and asks for page 1 again.
    Q_INVOKABLE void restart();
    // The record with this key as the catalogue sent it (an object), or
    // undefined.
    Q_INVOKABLE QVariant record(const QString &key) const;

signals:
    void zoneChanged();
    void stateChanged();
    // A page was taken (possibly empty); tests and views may wait on it.
    void pageTaken();

protected:
    // `run` is the kind's own pages, a member of the kind: only kept here,
    // never used before the kind is made.
    CatalogueList(Session &session, CataloguePageRun &run, QObject *parent);
    // Asks for the page the run has just let go (the pages' ticket());
    // `taken` must be called with its generation when it comes, also for a
    // failed call (see MusicManager).
    virtual void request() = 0;
    // Every record so far as rows, keys unique (CataloguePages::rows).
    virtual Rows allRows() const = 0;
    // Ends a request: drops it when the list was restarted meanwhile.
    bool taken(int generation);
    // Following changed somewhere (CatalogueFollowNews): the kind's records
    // with that id take the new state.
    virtual void followChanged(int kind, int recordId, bool following)
    {
        Q_UNUSED(kind);
        Q_UNUSED(recordId);
        Q_UNUSED(following);
    }
    Session &m_session;

private:
    CataloguePageRun &m_run;
    FirstPageRetry m_retry;
    int m_buildingId = 0;
    int m_itemId = 0;
    int m_sort = MusicSort::Newest;
    bool m_onlySpecials = false;
    int m_limitation = kMusicPageSize;
};

class CatalogueSongs : public CatalogueList
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool onlyNewMusics READ onlyNewMusics WRITE setOnlyNewMusics NOTIFY stateChanged)

public:
    explicit CatalogueSongs(QObject *parent = nullptr);
    CatalogueSongs(Session &session, QObject *parent = nullptr);
    ~CatalogueSongs() override;
    bool onlyNewMusics() const { return m_onlyNew; }
    void setOnlyNewMusics(bool on);
    // Plays the song in the zone with every song received so far as its
    // list; false when the zone or the song is not found.
    Q_INVOKABLE bool play(const QString &key);
    const QList<Song> &songs() const { return m_pages.records(); }
    // Takes a page as a request would (a list that has not asked for one).
    void addPage(const QList<Song> &songs);

protected:
    void request() override;
    Rows allRows() const override;

private:
    CataloguePages<Song> m_pages;
    bool m_onlyNew = false;
};

class CatalogueArtists : public CatalogueList
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CatalogueArtists(QObject *parent = nullptr);
    CatalogueArtists(Session &session, QObject *parent = nullptr);
    ~CatalogueArtists() override;

protected:
    void request() override;
    Rows allRows() const override;
    void followChanged(int kind, int recordId, bool following) override;

private:
    CataloguePages<Artist> m_pages;
};

class CataloguePlaylists : public CatalogueList
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CataloguePlaylists(QObject *parent = nullptr);
    CataloguePlaylists(Session &session, QObject *parent = nullptr);
    ~CataloguePlaylists() override;

protected:
    void request() override;
    Rows allRows() const override;
    void followChanged(int kind, int recordId, bool following) override;

private:
    CataloguePages<Playlist> m_pages;
};

// Following an artist or a playlist, the one way the tabs and the album,
// artist and playlist dialogs do it: toggle() sends one follow call unless
// one is under way (a second tap while busy sends nothing and answers
// false), or the account may not follow; on "ok" the reply's "following" is
// the new state, anything else keeps the old one.
class CatalogueFollow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY changed)
    Q_PROPERTY(int recordId READ recordId WRITE setRecordId NOTIFY changed)
    Q_PROPERTY(bool following READ following WRITE setFollowing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The account may not follow (a guest, or nobody signed in): the button
    // is shown but cannot be pressed.
    Q_PROPERTY(bool guest READ guest CONSTANT)

public:
    enum Kind { ArtistKind, PlaylistKind };
    Q_ENUM(Kind)

    explicit CatalogueFollow(QObject *parent = nullptr);
    CatalogueFollow(Session &session, QObject *parent = nullptr);
    Kind kind() const { return m_kind; }
    void setKind(Kind k);
    int recordId() const { return m_id; }
    void setRecordId(int id);
    bool following() const { return m_following; }
    void setFollowing(bool on);
    bool busy() const { return m_busy; }
    bool guest() const;
    // The same for the session's account, for views that show a follow
    // button of their own.
    static bool guestIn(Session &session);

    // False when nothing was sent.
    Q_INVOKABLE bool toggle();

signals:
    void changed();
    // The call ended; ok when the server agreed.
    void done(bool ok);

private:
    Session &m_session;
    Kind m_kind = ArtistKind;
    int m_id = 0;
    bool m_following = false;
    bool m_busy = false;
};

// Following that the server agreed to, told to every list that may hold the
// record (the tabs, the home tab, the search): the card a dialog was opened
// from, and any other card of the same artist or playlist, opens next time
// with the state the dialog left. One for the process: the views live on one
// event loop.
class CatalogueFollowNews : public QObject
{
    Q_OBJECT

public:
    static CatalogueFollowNews &instance();

signals:
    // kind: a CatalogueFollow::Kind.
    void changed(int kind, int recordId, bool following);
};
