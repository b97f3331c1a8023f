/*
 * Creates the two storage controllers on first request and hands out the same ones afterwards, so
 * their state survives between pages.
 */
#include "models/items/music_player/controllers/music_storage.h"

#include "models/items/music_player/controllers/music_sd_controller.h"

MusicStorage::MusicStorage(AccountServices &account, QObject *parent) : QObject(parent), m_account(account) {}

// Defaulted here rather than in the header because unique_ptr needs the complete MusicSdController
// to delete it, and the header only forward-declares that class.
MusicStorage::~MusicStorage() = default;

MusicDeviceController &MusicStorage::device()
{
    if (!m_device) {
        m_device = std::make_unique<MusicDeviceController>(m_account, m_picker,
                                                           MusicDeviceController::standardFolders(m_account));
        m_device->onLoaded();
    }
    return *m_device;
}

MusicSdController &MusicStorage::sd(const std::shared_ptr<MusicPlayer> &player)
{
    if (m_sd) {
        m_sd->updatePlayer(player);
        return *m_sd;
    }
    m_sd = std::make_unique<MusicSdController>(m_account, player);
    return *m_sd;
}

void MusicStorage::onListingCompleted(const QString &boardUid, const QString &folder)
{
    if (m_sd)
        m_sd->onListingCompleted(boardUid, folder);
}
