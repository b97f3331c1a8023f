#pragma once
// The music of this computer for one zone: the folders searched, the ".mp3"
// songs found under them with their tags, the selection, playing from a song
// to the end of the list, and the queue that copies selected songs to the
// zone's SD card one after the other.
//
// The scan runs on the event loop in small slices (a few files each), so
// the window keeps serving events; the list grows as it goes. A new scan
// (a folder added, removed or reset) stops the one still running, so no
// song is listed twice by two scans.
//
// The upload queue is worked off one transfer at a time. A transfer the
// board refuses or fails, a target that already has a transfer pending, a
// local file that can no longer be read and a name the card cannot take
// each end that entry as failed, tell the person (the session's snackbar)
// and let the queue go on. stopAll() drops the waiting entries and cancels
// the running transfer.

#include "models/music_manager/song.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class AccountServices;
class FTP;
class MusicPlayer;

// Asks the person for a folder of this computer. The views show the
// platform's folder dialog; tests answer themselves. Exactly one of
// picked or cancelled follows each open().
class FolderPicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void open() = 0;

signals:
    void picked(const QString &folder);
    void cancelled();
};

// A song found on this computer and whether the person selected it.
struct DeviceSong
{
    Song song;
    bool selected = false;
    // Unique within one scan: the same file under a folder listed twice
    // appears twice, with two keys.
    QString key;
};

struct UploadQueueSong
{
    int id = 0;     // unique for the controller's life
    QString path;   // the target folder on the card, ending with "/"
    Song song;      // the local song
    int percent = -1; // -1 until the transfer reports progress, then 0..100
};

// The songs of one artist, shown by their first song's picture.
struct DeviceArtist
{
    QString name;
    Song firstSong;
};

class MusicDeviceController : public QObject
{
    Q_OBJECT
public:
    // How an upload entry ended.
    enum class UploadEnd { done, refused, failed, targetBusy, unreadable, badName, stopped };
    Q_ENUM(UploadEnd)

    // Files looked at per slice of a scan (tags are read only of ".mp3"s).
    static constexpr int kSliceEntries = 64;
    static constexpr int kSliceSongs = 16;

    // `defaults` are the folders used while the store has no "deviceFolders".
    MusicDeviceController(AccountServices &account, FolderPicker &picker, QStringList defaults,
                          QObject *parent = nullptr);
    ~MusicDeviceController() override;

    // The user's music folder (the settings' "musicDir", else the one the
    // platform names), then the folder "Music" in the downloads folder of
    // `account`'s settings.
    static QStringList standardFolders(AccountServices &account);

    // Loads the folders and starts the scan.
    void onLoaded();
    // Another zone: uploads and plays go to it from now on; rescans.
    void updatePlayer(const std::shared_ptr<MusicPlayer> &player);
    // The zone plays and receives uploads from now on; the songs stay.
    void setPlayer(const std::shared_ptr<MusicPlayer> &player) { m_player = player; }
    std::shared_ptr<MusicPlayer> player() const { return m_player.lock(); }

    // ----- Folders -----
    const QStringList &folders() const { return m_folders; }
    // Opens the picker; a picked folder is appended (again when listed).
    void addFolder();
    void defaultFolders();
    void deleteFolder(int index);

    // ----- Songs -----
    void getAllMusics();
    bool scanning() const { return m_scan != nullptr; }
    const std::vector<DeviceSong> &songs() const { return m_songs; }
    QList<Song> selectedSongs() const;
    int selectedCount() const;
    bool selectionMode() const { return m_selectionMode; }
    void setSelected(int index, bool selected);
    // The artists of the songs in order, each once (exact text), with the
    // first of its songs; songs without an artist are left out.
    std::vector<DeviceArtist> artists() const;

    // In selection mode a press flips the song's selection (the mode ends
    // with the last one); otherwise the songs from it to the end play.
    void onSongPressed(int index);
    void onSongLongPressed(int index);
    void selectAll();
    void clearSelection();
    // The selected songs, in list order, play; the selection stays.
    void playSelected();
    const QList<Song> &playingQueue() const { return m_playingQueue; }

    // ----- Upload queue -----
    const std::vector<UploadQueueSong> &uploadQueue() const { return m_queue; }
    bool uploading() const { return m_uploading; }
    // Appends the selected songs, for `folder` on the card, unselects them,
    // leaves selection mode and starts the queue when it is idle. Returns
    // how many were queued.
    int enqueueSelected(const QString &folder);
    // Appends one song (see enqueueSelected).
    void enqueue(const QString &folder, const Song &song);
    // Takes an entry out of the queue. The running entry's transfer goes on;
    // when it ends the queue continues with the next one.
    bool removeEntry(int id);
    // Drops every waiting entry and cancels the running transfer.
    void stopAll();

signals:
    void foldersChanged();
    // The song list was replaced (a scan started) or grew.
    void songsChanged();
    void selectionChanged();
    void scanningChanged();
    void uploadChanged();
    // An entry left the queue.
    void uploadEnded(int id, MusicDeviceController::UploadEnd end);

private:
    struct Scan;
    void loadFolders();
    void foldersEdited();
    void scanSlice(int generation);
    void endScan();
    void play(const QList<Song> &queue);

    void startUploading();
    void uploadFirst();
    void transferEnded(int id, int result);
    void finishEntry(int id, UploadEnd end, const QString &message);

    AccountServices &m_account;
    FolderPicker &m_picker;
    const QStringList m_defaults;
    std::weak_ptr<MusicPlayer> m_player;

    QStringList m_folders;
    std::vector<DeviceSong> m_songs;
    bool m_selectionMode = false;
    QList<Song> m_playingQueue;

    std::unique_ptr<Scan> m_scan;
    int m_scanGeneration = 0;

    std::vector<UploadQueueSong> m_queue;
    bool m_uploading = false;
    int m_nextId = 1;
    // The transfer under way and the entry it is for (0: none).
    std::shared_ptr<FTP> m_transfer;
    int m_transferId = 0;
    QString m_transferName;
    // The handle of the transfer that ended last: it may still be emitting.
    std::shared_ptr<FTP> m_retired;
    // The picker was opened by addFolder and has not answered yet.
    bool m_picking = false;
};
