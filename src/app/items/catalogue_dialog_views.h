#pragma once
// The objects behind the catalogue's album, artist and playlist dialogs.
// Each is given the zone songs play in (buildingId, itemId) and the record
// as the catalogue sent it (`record`, a JSON object), and lists the record's
// songs page by page in a keyed list. A tapped song plays the whole list
// loaded so far in the zone. The artist adds the first page of its albums
// and following; the playlist adds following (not for the favourites list)
// and, for its owner, taking a song out, after which page 1 is read anew.
//
//   CatalogueAlbum { id: album; buildingId: 1; itemId: 112; record: d.record }
//   Component.onCompleted: album.start()          // page 1
//   album.fetchMore()                             // at the end of the list
//   album.play(key)                               // a tapped song
//
// Song rows: key (the song's number, renamed when a page repeats one),
// songId, name, subtitle (the artist), cover. Album rows: albumId, name,
// faName, cover. Pages that arrive after a reload, or after the object has
// gone, are dropped.

#include "classes/music_manager/music_manager.h"
#include "items/catalogue_paging.h"
#include "items/catalogue_views.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class MusicPlayer;
class Session;

namespace catalogue_dialogs {

// A catalogue number as a record may carry it: a JSON number or decimal
// text; none for anything else.
std::optional<int> numberOf(const QVariantMap &record, const QString &key);
// A picture of the record: an absolute address as given when it lies under
// the music file base, else the file named under `folder` of the base; ""
// when it may not be one.
QString pictureOf(const QString &base, const QString &folder, const QString &cover);
// The song as the catalogue sends it (what the song dialogs take).
QVariantMap songRecord(const Song &song);
// An album of a getAlbums page as the catalogue sends it.
QVariantMap albumRecord(const Album &album);

} // namespace catalogue_dialogs

class CatalogueDialogBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an album, artist or playlist view is made instead")
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY changed)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY changed)
    Q_PROPERTY(QVariantMap record READ record WRITE setRecord NOTIFY recordChanged)
    Q_PROPERTY(int recordId READ recordId NOTIFY recordChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY recordChanged)
    Q_PROPERTY(QString cover READ cover NOTIFY recordChanged)
    // The zone's name (the dialog's title).
    Q_PROPERTY(QString playerName READ playerName NOTIFY changed)
    // Page 1 (and, for an artist, its albums) is in.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY changed)
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
    Q_PROPERTY(KeyedListModel *songs READ songs CONSTANT)
    // The signed-in account may follow (a guest sees the button but cannot press it).
    Q_PROPERTY(bool mayFollow READ mayFollow CONSTANT)

public:
    explicit CatalogueDialogBase(Session &session, QObject *parent = nullptr);
    ~CatalogueDialogBase() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    QVariantMap record() const { return m_record; }
    void setRecord(const QVariantMap &record);
    int recordId() const { return m_recordId; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    QString cover() const { return m_cover; }
    QString playerName() const;
    bool loaded() const { return m_loaded; }
    bool loadingMore() const { return m_pages.loadingMore(); }
    bool finished() const;
    KeyedListModel *songs() { return &m_songs; }
    bool mayFollow() const;
    // The songs loaded so far, in the order shown.
    QList<Song> loadedSongs() const;

    // Reads page 1 anew (the list is emptied first).
    Q_INVOKABLE void start();
    // The next page of songs, unless one is loading, the list has ended or
    // page 1 is not in yet.
    Q_INVOKABLE void fetchMore();
    // Plays the song of this row with every song loaded so far; false when
    // the row or the zone is not there.
    Q_INVOKABLE bool play(const QString &key);
    // The song of a row as the catalogue sent it; empty when none.
    Q_INVOKABLE QVariantMap songRecord(const QString &key) const;

signals:
    void changed();
    void recordChanged();

protected:
    Session &session() const { return m_session; }
    // Empties the list and drops the pages on their way; nothing is asked.
    void clearForReload();
    MusicManager manager();
    // What this dialog's songs are.
    virtual SongQuery songQuery() const { return {}; }
    // Reads the record's own fields (title, subtitle, picture...).
    virtual void readRecord(const QVariantMap &, const QString &) {}
    // After page 1 of the songs: more to load before the dialog shows
    // (the artist's albums); `done` when it is in.
    virtual void afterFirstPage(int generation) { finishLoading(generation); }
    void finishLoading(int generation);
    bool current(int generation) const { return m_pages.current(generation); }
    int generation() const { return m_pages.generation(); }
    void setTitles(const QString &title, const QString &subtitle, const QString &cover);
    std::shared_ptr<MusicPlayer> player() const;
    QString fileBase();

private:
    void loadPage(bool first);
    void refreshRows();

    Session &m_session;
    int m_buildingId = 0;
    int m_itemId = 0;
    QVariantMap m_record;
    int m_recordId = 0;
    QString m_title;
    QString m_subtitle;
    QString m_cover;
    bool m_loaded = false;
    CataloguePages<Song> m_pages;
    KeyedListModel m_songs;
};

// A dialog with a follow button (the artist, the playlist): the follow is
// CatalogueFollow's, for the dialog's record.
class CatalogueFollowedDialog : public CatalogueDialogBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an artist or playlist view is made instead")
    Q_PROPERTY(bool following READ following NOTIFY followChanged)
    Q_PROPERTY(bool followBusy READ followBusy NOTIFY followChanged)

public:
    bool following() const { return m_follow.following(); }
    bool followBusy() const { return m_follow.busy(); }

    // Asks the catalogue to turn following over; false (nothing sent) while
    // a request is on its way, for a guest, or where the record cannot be
    // followed.
    Q_INVOKABLE bool toggleFollow();

signals:
    void followChanged();

protected:
    CatalogueFollowedDialog(Session &session, CatalogueFollow::Kind kind, QObject *parent);
    // The record as read: its id, and whether the account follows it.
    void readFollowing(const QVariantMap &record);
    virtual bool followable() const { return true; }

private:
    CatalogueFollow m_follow;
};

class CatalogueAlbum : public CatalogueDialogBase
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CatalogueAlbum(QObject *parent = nullptr);
    explicit CatalogueAlbum(Session &session, QObject *parent = nullptr);

protected:
    SongQuery songQuery() const override;
    void readRecord(const QVariantMap &record, const QString &base) override;
};

class CatalogueArtist : public CatalogueFollowedDialog
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *albums READ albums CONSTANT)

public:
    explicit CatalogueArtist(QObject *parent = nullptr);
    explicit CatalogueArtist(Session &session, QObject *parent = nullptr);

    KeyedListModel *albums() { return &m_albums; }

    // The album of a row as the catalogue sent it (for its dialog).
    Q_INVOKABLE QVariantMap albumRecord(const QString &key) const;

protected:
    SongQuery songQuery() const override;
    void readRecord(const QVariantMap &record, const QString &base) override;
    void afterFirstPage(int generation) override;

private:
    std::shared_ptr<PaginateModel<Album>> m_albumPage;
    KeyedListModel m_albums;
};

class CataloguePlaylist : public CatalogueFollowedDialog
{
    Q_OBJECT
    QML_ELEMENT
    // The favourites list (id 0): the user's liked songs, nothing to follow.
    Q_PROPERTY(bool favourites READ favourites NOTIFY recordChanged)
    // The signed-in user made it: songs can be taken out, the list edited.
    Q_PROPERTY(bool own READ own NOTIFY recordChanged)

public:
    explicit CataloguePlaylist(QObject *parent = nullptr);
    explicit CataloguePlaylist(Session &session, QObject *parent = nullptr);

    bool favourites() const { return recordId() == 0; }
    bool own() const;

    // Takes the song of this row out of the list (owner only) and reads
    // page 1 anew; false when nothing was sent.
    Q_INVOKABLE bool removeSong(const QString &key);

signals:
    // The server refused to take a song out (the list is read anew all the same).
    void removeFailed();

protected:
    SongQuery songQuery() const override;
    void readRecord(const QVariantMap &record, const QString &base) override;
    bool followable() const override { return !favourites(); }

private:
    int m_userId = 0;
    bool m_isPublic = false;
    QString m_name;
};
