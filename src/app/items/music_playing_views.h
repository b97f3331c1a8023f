#pragma once
// What the play bar and the now-playing dialog show of one zone (buildingId,
// itemId) and what their buttons do: previous, play/pause and next, the
// play-mode cycle, seeking, the master volume on its slider scale, the online
// song's record with its like and the board's download of it. `open` is set
// by the now-playing dialog while it is on screen: only then, and only while
// the zone plays, the zone is asked for its progress once a second.
//
//   MusicPlaying { id: playing; buildingId: 1; itemId: 112; open: dialog.opened }
//   playing.playPause(); playing.cyclePlayMode(); playing.seek(500); playing.setVolume(60)
//
// The record of the online song belongs to the song the zone plays now: one
// looked up for a song the zone has since left is dropped.

#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class MusicPlayer;
class MusicPlayingController;
class Session;

class MusicPlaying : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY playerChanged)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY playerChanged)
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(bool found READ found NOTIFY playerChanged)
    Q_PROPERTY(QString playerName READ playerName NOTIFY playerChanged)

    Q_PROPERTY(QString songName READ songName NOTIFY changed)
    Q_PROPERTY(int source READ source NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(int progress READ progress NOTIFY changed)
    // 0 repeat all, 1 repeat one, 2 list, 3 shuffle.
    Q_PROPERTY(int playMode READ playMode NOTIFY changed)
    // The picture of the mode: Repeat, RepeatOne, RightArrow or Shuffle.
    Q_PROPERTY(QString playModePicture READ playModePicture NOTIFY changed)
    Q_PROPERTY(int volumePosition READ volumePosition NOTIFY changed)
    // The catalogue's picture of an online song ("" otherwise), and the
    // picture of ours shown in its place or while it cannot be loaded.
    Q_PROPERTY(QString coverUrl READ coverUrl NOTIFY changed)
    Q_PROPERTY(QString coverPicture READ coverPicture NOTIFY changed)
    // The tag picture of a song of this computer that the zone plays ("" when
    // it plays none or the song's tags carry none).
    Q_PROPERTY(QString tagPicture READ tagPicture NOTIFY changed)
    // Transport and seek are offered for every source but Bluetooth and the
    // WAV stream; they act only while the zone follows no other zone.
    Q_PROPERTY(bool transportShown READ transportShown NOTIFY changed)
    Q_PROPERTY(bool following READ following NOTIFY changed)
    // The zone followed, "" when it is no music player of the building.
    Q_PROPERTY(QString followedName READ followedName NOTIFY changed)
    Q_PROPERTY(bool syncOffered READ syncOffered NOTIFY changed)
    // The building records a scene: the bar does not open the dialog.
    Q_PROPERTY(bool recordingScene READ recordingScene NOTIFY changed)

    Q_PROPERTY(bool online READ online NOTIFY changed)
    Q_PROPERTY(bool hasSong READ hasSong NOTIFY changed)
    Q_PROPERTY(QString artist READ artist NOTIFY changed)
    Q_PROPERTY(bool liked READ liked NOTIFY changed)
    Q_PROPERTY(bool liking READ liking NOTIFY changed)
    // Guests neither like nor collect songs.
    Q_PROPERTY(bool canLike READ canLike NOTIFY changed)
    // -1 while the board has said nothing of a download.
    Q_PROPERTY(int downloadProgress READ downloadProgress NOTIFY changed)
    Q_PROPERTY(bool canDownload READ canDownload NOTIFY changed)
    // The song as the catalogue describes it, for the playlists dialog
    // ({} without a song); the artist likewise, for the artist dialog.
    Q_PROPERTY(QVariantMap record READ record NOTIFY changed)
    Q_PROPERTY(QVariantMap artistRecord READ artistRecord NOTIFY changed)
    // findArtist() is asking the catalogue.
    Q_PROPERTY(bool loadingArtist READ loadingArtist NOTIFY changed)
    // Roles name (the category's Persian name, which the search takes).
    Q_PROPERTY(KeyedListModel *categories READ categories CONSTANT)

public:
    explicit MusicPlaying(QObject *parent = nullptr);
    MusicPlaying(Session &session, QObject *parent = nullptr);
    ~MusicPlaying() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    bool open() const { return m_open; }
    void setOpen(bool open);
    bool found() const { return player() != nullptr; }
    QString playerName() const;

    QString songName() const;
    int source() const;
    bool playing() const;
    int progress() const;
    int playMode() const;
    QString playModePicture() const;
    int volumePosition() const;
    QString coverUrl() const;
    QString coverPicture() const;
    QString tagPicture() const;
    bool transportShown() const;
    bool following() const;
    QString followedName() const;
    bool syncOffered() const;
    bool recordingScene() const;

    bool online() const;
    bool hasSong() const;
    QString artist() const;
    bool liked() const;
    bool liking() const;
    bool canLike() const;
    int downloadProgress() const;
    bool canDownload() const;
    QVariantMap record() const;
    QVariantMap artistRecord() const;
    bool loadingArtist() const { return m_loadingArtist; }
    KeyedListModel *categories() { return &m_categories; }

    // The picture of a play mode (0..3).
    static QString playModePictureOf(int mode);

    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void cyclePlayMode();
    // While the seek slider is dragged the progress shown follows it;
    // seek() sends the position where it was let go.
    Q_INVOKABLE void drag(int position);
    Q_INVOKABLE void seek(int position);
    Q_INVOKABLE void setVolume(int position);
    Q_INVOKABLE void like();
    // The board fetches the online song for itself.
    Q_INVOKABLE bool download();
    // Asks the catalogue for the song's artist: artistFound with its record
    // (as the catalogue describes it), or nothing when none is found.
    Q_INVOKABLE void findArtist();

signals:
    void playerChanged();
    void openChanged();
    void changed();
    void artistFound(const QVariantMap &record);

private:
    std::shared_ptr<Building> building() const;
    std::shared_ptr<MusicPlayer> player() const;
    void rebind();
    void refreshCategories();

    Session &m_session;
    int m_buildingId = 0;
    int m_itemId = 0;
    bool m_open = false;
    bool m_loadingArtist = false;
    std::unique_ptr<MusicPlayingController> m_controller;
    QMetaObject::Connection m_updates;
    KeyedListModel m_categories;
};
