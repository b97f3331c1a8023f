/*
 * Chooses the zone a building's music page acts on and asks the boards for what the page needs.
 * Building and zone are held weakly and locked on each use, so either may vanish while the page is
 * open. Both ways of changing zone write the choice back to the building, send the requests and
 * emit changed() last, so listeners already find the new zone.
 */
#include "models/items/music_player/controllers/music_player_page_controller.h"

#include "models/account_services.h"
#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/knx_device.h"

MusicPlayerPageController::MusicPlayerPageController(QObject *parent) : QObject(parent) {}

bool MusicPlayerPageController::updatePlayerAndBuilding(const std::shared_ptr<Building> &building,
                                                        const std::shared_ptr<MusicPlayer> &player)
{
    if (!building)
        return false;
    std::shared_ptr<MusicPlayer> chosen = player;
    if (!chosen)
        chosen = std::dynamic_pointer_cast<MusicPlayer>(building->musicPlayer);
    // A failed cast leaves chosen null, so the loop ends with the first real music player or with
    // none.
    if (!chosen)
        for (const std::shared_ptr<Item> &item : building->getMusicPlayers())
            if ((chosen = std::dynamic_pointer_cast<MusicPlayer>(item)))
                break;
    if (!chosen)
        return false;
    // Nothing is stored before this point, so a false return leaves the page on its former zone.
    m_building = building;
    m_player = chosen;
    building->musicPlayer = chosen;
    // m_building must be set by now, because askBoards takes the main board from it.
    askBoards(*chosen, true);
    emit changed();
    return true;
}

bool MusicPlayerPageController::changePlayer(const std::shared_ptr<MusicPlayer> &player)
{
    const std::shared_ptr<Building> b = building();
    if (!b || !player || player->building_id != b->id)
        return false;
    m_player = player;
    b->musicPlayer = player;
    askBoards(*player, false);
    emit changed();
    return true;
}

bool MusicPlayerPageController::changeStorage(UsingStorage storage)
{
    const std::shared_ptr<MusicPlayer> p = player();
    if (!p || !offeredStorages().contains(storage))
        return false;
    // The choice is kept on the player, so each zone has its own.
    p->storage = storage;
    emit changed();
    return true;
}

void MusicPlayerPageController::askBoards(MusicPlayer &player, bool withNetDevices)
{
    if (withNetDevices) {
        const std::shared_ptr<Building> b = building();
        AccountServices *services = b ? b->services() : nullptr;
        // Without a main board or services this request is skipped, and the zone is still asked
        // below.
        if (const std::shared_ptr<KnxDevice> main = b ? b->getDevice() : nullptr; main && services)
            services->sendCommand(COMM_SYS_NET_DEVICES(), main.get(), ConnectionMode::Local);
    }
    player.sendCommand(COMM_AUDIO_GET_INFO(player.port()));
}

QList<UsingStorage> MusicPlayerPageController::offeredStorages() const
{
    const std::shared_ptr<MusicPlayer> p = player();
    const std::shared_ptr<KnxDevice> board = p ? p->getDevice() : nullptr;
    const bool local = board && board->connectionMode() == ConnectionMode::Local;
    QList<UsingStorage> out;
    // A zone reached locally gets server, local, sd; one reached otherwise, or no zone at all,
    // gets server, sd.
    for (UsingStorage s : {UsingStorage::server, UsingStorage::local, UsingStorage::sd})
        if (!localOnly(s) || local)
            out.append(s);
    return out;
}

int MusicPlayerPageController::tabCount(UsingStorage storage)
{
    switch (storage) {
    case UsingStorage::server: return 5;
    case UsingStorage::local: return 4;
    case UsingStorage::sd: return 0;
    }
    return 0;
}

QList<MusicPageCommand> MusicPlayerPageController::commands(bool isAdmin)
{
    QList<MusicPageCommand> out;
    if (isAdmin)
        out.append(MusicPageCommand::bluetooth);
    out << MusicPageCommand::help << MusicPageCommand::volume << MusicPageCommand::rename;
    return out;
}
