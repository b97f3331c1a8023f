#pragma once
// The online catalogue's search tab, playlists tab and the two playlist
// dialogs, each for one zone (buildingId, itemId) where a tapped song plays.
// Every list is a keyed list of cards (roles recordId, title, subtitle,
// cover, round, own, inPlaylist; keys unique even when a server repeats a
// record); `record(key)` gives the catalogue record behind a card as a JSON
// object, which the album, artist and playlist dialogs take as `record`.
//
//   CatalogueSearch { buildingId: 1; itemId: 112 }   // search(t), setKind(i), loadMore(), play(key)
//   PlaylistsTabModel { buildingId: 1; itemId: 112 } // start(), setMine(b), loadMore(), remove(id)
//   PlaylistEditor { record: aPlaylist }              // save() -> done(ok)
//   SongPlaylists { record: aSong }                   // load(), toggle(key)
//
// Each list keeps its pages in a page holder of its own; starting a list
// afresh (a new search, another kind, another order, a reload) gives it a new
// holder, so a page that arrives late for the old one lands there and never
// in the list shown.

#include "classes/music_manager/music_manager.h"
#include "items/catalogue_paging.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class AccountServices;
class MusicPlayer;

namespace catalogue_views {

// The record as the catalogue names its keys; addresses are the full ones
// the client made of them.
QVariantMap songJson(const Song &s);
QVariantMap playlistJson(const Playlist &p);
QVariantMap albumJson(const Album &a);
QVariantMap artistJson(const Artist &a);

// A song record as the views pass it around (this module's songJson, or one
// with "uuid" and a numeric "id"): the catalogue key and the play number.
struct SongKey
{
    QString uuid;
    int id = -1;
    QString name;
};
SongKey songKey(const QVariantMap &record);

} // namespace catalogue_views

// What the four lists share: the zone and the session.
class CatalogueViewBase : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY zoneChanged)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY zoneChanged)

public:
    CatalogueViewBase(AccountServices &account, QObject *parent);
    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);

signals:
    void zoneChanged();

protected:
    std::shared_ptr<MusicPlayer> player() const;
    AccountServices &m_account;

private:
    int m_buildingId = 0;
    int m_itemId = 0;
};

// The search tab: one text searched in one of four kinds (0 songs, 1
// artists, 2 albums, 3 playlists), 24 results a page. A new search or a
// change of kind empties all four lists and searches the current text in
// the kind shown; an empty text asks nothing and shows no results.
class CatalogueSearch : public CatalogueViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(int kind READ kind NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(bool searched READ searched NOTIFY changed)
    Q_PROPERTY(bool switching READ switching NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(KeyedListModel *results READ results CONSTANT)

public:
    explicit CatalogueSearch(QObject *parent = nullptr);
    explicit CatalogueSearch(AccountServices &account, QObject *parent = nullptr);
    ~CatalogueSearch() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    int kind() const { return m_kind; }
    bool searching() const;
    bool searched() const { return m_searched; }
    bool switching() const { return m_switching; }
    bool loadingMore() const;
    bool finished() const;
    KeyedListModel *results() { return &m_results; }

    // Empties the four lists and searches the text in the kind shown.
    Q_INVOKABLE void newSearch();
    // The text, then a new search.
    Q_INVOKABLE void search(const QString &text);
    // Another kind: the same text searched there; the kind shown does nothing.
    Q_INVOKABLE void setKind(int kind);
    // The next page of the kind shown, unless one loads or the list ended.
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE QVariantMap record(const QString &key) const;
    // A song card: the song plays in the zone with the song list shown.
    Q_INVOKABLE bool play(const QString &key);
    // How many records each kind holds (for tests and the views).
    Q_INVOKABLE int count(int kind) const;

signals:
    void changed();

private:
    struct Pages;
    void fetch(bool more);
    void refreshRows();

    QString m_text;
    QString m_query; // the text of the search shown, which its pages go on with
    int m_kind = 0;
    bool m_searched = false;
    bool m_switching = false;
    std::unique_ptr<Pages> m_pages;
    KeyedListModel m_results;
};

// The playlists tab: the best playlists ("top") or the user's own ("mine"),
// 24 a page; the first page also asks for the favourites list. The user's
// own playlists are marked `own` (edit and delete); the favourites list and
// other users' lists are not.
class PlaylistsTabModel : public CatalogueViewBase
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool mine READ mine NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(bool started READ started NOTIFY changed)
    Q_PROPERTY(KeyedListModel *lists READ lists CONSTANT)

public:
    explicit PlaylistsTabModel(QObject *parent = nullptr);
    explicit PlaylistsTabModel(AccountServices &account, QObject *parent = nullptr);
    ~PlaylistsTabModel() override;

    bool mine() const { return m_mine; }
    // A first page or a deletion is under way.
    bool busy() const { return m_deleting || m_pages.loading(); }
    bool loadingMore() const { return m_pages.loadingMore(); }
    bool finished() const { return m_pages.finished(); }
    bool started() const { return m_pages.started(); }
    KeyedListModel *lists() { return &m_lists; }

    // The first page of the order chosen, once (the tab's first showing).
    Q_INVOKABLE void start();
    // A toggle: the list anew in that order (the same order reloads too).
    Q_INVOKABLE void setMine(bool mine);
    Q_INVOKABLE void loadMore();
    // From page 1 again in the order chosen (after a save or a deletion).
    Q_INVOKABLE void reload();
    // Deletes one of the user's playlists (the view has asked first); on
    // "ok" the list reloads. removed(ok) in every case.
    Q_INVOKABLE void remove(int playlistId);
    Q_INVOKABLE QVariantMap record(const QString &key) const;

signals:
    void changed();
    void removed(bool ok);

private:
    void fetch(bool more);
    void refreshRows();

    bool m_mine = false;
    bool m_deleting = false;
    CataloguePages<Playlist> m_pages;
    FirstPageRetry m_retry;
    KeyedListModel m_lists;
};

// Making a playlist or changing one of the user's own. save() sends "name",
// "public" and, for an existing playlist, its "id"; done(ok) carries the
// server's answer: true only when the reply names the playlist. An empty
// name sends nothing and answers false.
class PlaylistEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(bool isPublic READ isPublic WRITE setPublic NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    explicit PlaylistEditor(QObject *parent = nullptr);
    explicit PlaylistEditor(AccountServices &account, QObject *parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);
    QString name() const { return m_name; }
    void setName(const QString &name);
    bool isPublic() const { return m_public; }
    void setPublic(bool on);
    bool editing() const { return m_id.has_value(); }
    bool saving() const { return m_saving; }
    bool failed() const { return m_failed; }

    // False when nothing was sent (a save runs, or the name is empty).
    Q_INVOKABLE bool save();

signals:
    void changed();
    void done(bool ok);

private:
    AccountServices &m_account;
    QVariantMap m_record;
    std::optional<int> m_id;
    QString m_name;
    bool m_public = false;
    bool m_saving = false;
    bool m_failed = false;
};

// The user's own playlists for one song, each marked when it holds the
// song; toggle() adds the song to a list or takes it out, then the lists are
// asked again so the marks show the server's state. A call without a usable
// reply leaves the lists as they were.
class SongPlaylists : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY changed)
    Q_PROPERTY(QString songName READ songName NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(KeyedListModel *lists READ lists CONSTANT)

public:
    explicit SongPlaylists(QObject *parent = nullptr);
    explicit SongPlaylists(AccountServices &account, QObject *parent = nullptr);

    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);
    QString songName() const { return m_song.name; }
    bool loaded() const { return m_loaded; }
    KeyedListModel *lists() { return &m_lists; }

    Q_INVOKABLE void load();
    Q_INVOKABLE bool toggle(const QString &key);

signals:
    void changed();

private:
    void showLists(const QList<Playlist> &lists);

    AccountServices &m_account;
    QVariantMap m_record;
    catalogue_views::SongKey m_song;
    bool m_loaded = false;
    int m_generation = 0;
    bool m_changing = false;
    QList<Playlist> m_playlists;
    KeyedListModel m_lists;
};
