#pragma once
// The music storage of one session: the music of this computer and the SD
// card of the player shown, one controller each, so that the songs found,
// the selection, the upload queue and the card's clipboard outlive the pages
// that show them and follow the person from zone to zone. Each controller is
// made the first time it is asked for: the local one then starts searching
// its folders, the card's lists the player's root.
//
//   MusicStorage &storage = session.musicStorage();
//   storage.device().selectAll();
//   storage.sd(player).refreshPage();

#include "models/items/music_player/controllers/music_device_controller.h"

#include <memory>

class AccountServices;
class MusicPlayer;
class MusicSdController;

// A folder asked for through the views: open() only says that one is wanted;
// the view that asked shows the platform's folder dialog and answers.
class ViewFolderPicker : public FolderPicker
{
    Q_OBJECT
public:
    using FolderPicker::FolderPicker;
    void open() override { emit wanted(); }

signals:
    void wanted();
};

class MusicStorage : public QObject
{
    Q_OBJECT
public:
    explicit MusicStorage(AccountServices &account, QObject *parent = nullptr);
    ~MusicStorage() override;

    ViewFolderPicker &picker() { return m_picker; }
    MusicDeviceController &device();
    // Null until device() made it: looking does not start a search.
    MusicDeviceController *madeDevice() const { return m_device.get(); }
    // The card's controller pointed at `player`; once made it follows a new
    // player without listing its card (that player's last listing stays).
    MusicSdController &sd(const std::shared_ptr<MusicPlayer> &player);
    MusicSdController *madeSd() const { return m_sd.get(); }
    // A board completed a listing of its card (the session's file replies
    // say so); the card's controller, once made, hears it.
    void onListingCompleted(const QString &boardUid, const QString &folder);

private:
    AccountServices &m_account;
    // Declared before the controllers, which keep a reference to it.
    ViewFolderPicker m_picker;
    std::unique_ptr<MusicDeviceController> m_device;
    std::unique_ptr<MusicSdController> m_sd;
};
