#pragma once
// What the SD-card storage of the music page does with a player's card:
// lists a folder (the board answers in pages; the player keeps the listing),
// opens folders and goes back, plays a song of the card, and manages the
// card: renames, creates and deletes folders with single board commands,
// deletes and moves songs by writing the command files "/deleteFiles" and
// "/moveFiles" to the player's board.
//
// A cut only fills the clipboard; the clipboard outlives folder changes and
// player changes (that is how files move between folders) and is emptied by
// the paste that writes "/moveFiles". Selection is kept here by entry path
// (a listing is shared by the players of one board); a completed listing
// ends it.
//
// Names typed by the person become board paths: a name the board-name rule
// refuses is never sent, and the person is told why.

#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/items/music_player/music_player.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class AccountServices;
class MusicDeviceController;

class MusicSdController : public QObject
{
    Q_OBJECT
public:
    // The card's root.
    static QString root() { return QStringLiteral("/1:"); }

    // Returns the player to the root and lists it.
    MusicSdController(AccountServices &account, const std::shared_ptr<MusicPlayer> &player,
                      QObject *parent = nullptr);

    std::shared_ptr<MusicPlayer> player() const { return m_player.lock(); }
    // Follows another player without listing its card: its last listing stays.
    void updatePlayer(const std::shared_ptr<MusicPlayer> &player);

    bool selectionMode() const { return m_selectionMode; }
    const COMM_FTP_MOVE_FILES &clipboard() const { return m_clipboard; }

    // Asks the player's board for the folder's listing; it shows when complete.
    void scanPath(const QString &path);
    void refreshPage();
    bool backButtonEnable() const;
    void returnBackPressed();

    // The entries shown, in the listing's order (folders first); while the
    // building records a scene only folders and card songs.
    QList<Song> entries() const;
    bool isSelected(const Song &entry) const { return m_selected.contains(entry.path); }
    // The selected entries, in listing order.
    QList<Song> selectedSongs() const;
    // The songs of the player's listing a press plays through, in order.
    static QList<Song> getAllCurrentSong(const MusicPlayer &player);

    // A press: opens a folder (outside selection), plays a song (outside
    // selection) or flips its selection. False when it does nothing.
    bool onPressed(const Song &entry);
    // A long press on a card MP3 selects it; on a folder it asks for the
    // folder's menu (folderMenuWanted). False when it does nothing.
    bool onLongPressed(const Song &entry);

    // The action buttons shown, by the state of the selection; `localSelected`
    // says whether songs of this computer are selected for upload.
    bool canCut() const { return !m_selected.isEmpty(); }
    bool canSelectAll() const;
    bool canPaste(bool localSelected) const { return localSelected || !m_clipboard.files.isEmpty(); }
    bool canMakeFolder() const { return m_selected.isEmpty(); }
    bool canDelete() const { return !m_selected.isEmpty(); }
    int selectedCount() const { return int(m_selected.size()); }

    void cut();
    void selectAll();
    // Writes "/moveFiles" when the clipboard holds names, then queues the
    // songs of this computer selected in `device` (may be null) for upload
    // into the folder shown, in their list order. False when nothing was
    // written or queued.
    bool paste(MusicDeviceController *device = nullptr);
    // The folder a paste goes to, ending with "/".
    QString pasteTarget() const;
    void clearSelection();

    // Each returns "" when it was sent, else the person's message: an empty
    // name changes nothing and returns "" without sending (see sent()).
    QString renameFolder(const Song &folder, const QString &newName);
    QString makeFolder(const QString &name);
    void deleteFolder(const Song &folder);
    // Writes "/deleteFiles" with the selected names; the selection stays
    // until the next listing. False when nothing was written.
    bool deleteSelected();

    // The person's message for a name the card cannot take (the board-name
    // rule), "" when it may be used.
    QString refusal(const QString &name) const;

    // A folder listing of a board is complete (the SD handler's word): on the
    // player's board it ends selection mode.
    void onListingCompleted(const QString &boardUid, const QString &folder);

signals:
    void changed();
    // A long press on a folder: the view offers rename and delete for it.
    void folderMenuWanted(const Song &folder);

private:
    bool writeCommandFile(const QString &path, const Command &command);
    int userId() const;

    AccountServices &m_account;
    std::weak_ptr<MusicPlayer> m_player;
    bool m_selectionMode = false;
    QSet<QString> m_selected; // entry paths
    COMM_FTP_MOVE_FILES m_clipboard;
};
