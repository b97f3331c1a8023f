#pragma once
// The music of this computer as the music page shows it, on one zone
// (buildingId, itemId): its songs, artists and folders, the selection, and
// the queue that copies songs to the zone's SD card. Every LocalMusic of a
// session shows the session's one controller of this computer's music (the
// page, its upload mark and the upload list see the same queue), made at the
// first use and kept while the session lives, so songs, selection and queue
// survive closing the page.
//
//   LocalMusic { id: local; buildingId: 1; itemId: 112 }
//   GridView { model: local.songs }        // roles name, artist, selected, path, picture
//   local.press(index); local.longPress(index); local.upload()
//   Connections { target: local; function onFolderWanted() { folderDialog.open() } }
//   local.folderChosen(folderDialog.selectedFolder)   // or local.folderCancelled()

#include "models/items/music_player/controllers/music_storage.h"
#include "widgets/keyed_list_model.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Session;

class LocalMusic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY zoneChanged)
    Q_PROPERTY(int itemId READ itemId WRITE setItemId NOTIFY zoneChanged)
    // Roles name, artist, selected, path, picture (the tag picture's
    // address, "" for none).
    Q_PROPERTY(KeyedListModel *songs READ songs CONSTANT)
    // Roles name, songName, picture (of the artist's first song).
    Q_PROPERTY(KeyedListModel *artists READ artists CONSTANT)
    // Roles index, path.
    Q_PROPERTY(KeyedListModel *folders READ folders CONSTANT)
    // Roles id, name, percent (-1 until the transfer reports), target.
    Q_PROPERTY(KeyedListModel *uploads READ uploads CONSTANT)
    Q_PROPERTY(bool scanning READ scanning NOTIFY changed)
    Q_PROPERTY(bool selectionMode READ selectionMode NOTIFY changed)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY changed)

public:
    explicit LocalMusic(QObject *parent = nullptr);
    LocalMusic(Session &session, QObject *parent = nullptr);
    ~LocalMusic() override;

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);
    int itemId() const { return m_itemId; }
    void setItemId(int id);
    KeyedListModel *songs() { return &m_songs; }
    KeyedListModel *artists() { return &m_artists; }
    KeyedListModel *folders() { return &m_folders; }
    KeyedListModel *uploads() { return &m_uploads; }
    bool scanning() const;
    bool selectionMode() const;
    int selectedCount() const;
    bool uploading() const;

    Q_INVOKABLE void press(int index);
    Q_INVOKABLE void longPress(int index);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void playSelected();
    // The zone shows its SD card, the selection kept, so that the person
    // can open the target folder there and paste.
    Q_INVOKABLE bool upload();
    Q_INVOKABLE void addFolder();
    Q_INVOKABLE void defaultFolders();
    Q_INVOKABLE void removeFolder(int index);
    Q_INVOKABLE void folderChosen(const QUrl &folder);
    Q_INVOKABLE void folderCancelled();
    Q_INVOKABLE bool removeUpload(int id);
    Q_INVOKABLE void stopAll();

signals:
    void zoneChanged();
    void changed();
    // The person is to pick a folder (answer folderChosen or folderCancelled).
    void folderWanted();

private:
    void rebind();
    void refreshSongs();
    void refreshFolders();
    void refreshUploads();
    QString pictureOf(const Song &song);
    MusicDeviceController &controller() const { return m_storage.device(); }

    Session &m_session;
    MusicStorage &m_storage;
    bool m_asking = false;
    int m_buildingId = 0;
    int m_itemId = 0;
    KeyedListModel m_songs;
    KeyedListModel m_artists;
    KeyedListModel m_folders;
    KeyedListModel m_uploads;
    // The tag picture's address of each song file listed, by path.
    QHash<QString, QString> m_pictures;
};
