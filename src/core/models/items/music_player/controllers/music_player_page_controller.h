#pragma once
// What the music page of a building acts on: its zone (the player tapped,
// else the one shown last, else the building's first), the storage each
// zone shows, the commands of its bar, and what the page asks of the boards
// when it opens or changes zone.
//
// Opening asks the main board for its network devices over the local link
// (the answer says which boards are reachable locally) and the zone for what
// it plays. A storage of this computer ("My Storage") is offered only while
// the zone's own board is reached over the local network.

#include "models/items/music_player/music_player.h"

#include <QList>
#include <QObject>

#include <memory>

class Building;

// The commands of the page's bar, in the order of the narrow menu.
enum class MusicPageCommand { bluetooth, help, volume, rename };

class MusicPlayerPageController : public QObject
{
    Q_OBJECT
public:
    explicit MusicPlayerPageController(QObject *parent = nullptr);

    // Re-targets the page: `player` when given (a tile was tapped), else
    // the building's last zone, else its first music player. The zone is
    // kept as the building's zone, then the opening requests are sent.
    // False (nothing sent) when the building has no music player.
    bool updatePlayerAndBuilding(const std::shared_ptr<Building> &building,
                                 const std::shared_ptr<MusicPlayer> &player = nullptr);
    // Another zone of the building: kept, asked what it plays.
    bool changePlayer(const std::shared_ptr<MusicPlayer> &player);
    // Shows `storage` for the zone when it is offered; false otherwise.
    bool changeStorage(UsingStorage storage);

    std::shared_ptr<MusicPlayer> player() const { return m_player.lock(); }
    std::shared_ptr<Building> building() const { return m_building.lock(); }

    // The storages the picker offers for the zone, in order.
    QList<UsingStorage> offeredStorages() const;
    static bool localOnly(UsingStorage storage) { return storage == UsingStorage::local; }
    // Tabs of a storage's bar: catalogue 5, this computer 4, SD card none.
    static int tabCount(UsingStorage storage);

    // A window wider than 500 px shows the commands as buttons; narrower
    // ones put them into the "More" menu.
    static bool wideBar(qreal windowWidth) { return windowWidth > 500; }
    // The commands shown, in the order given above. The Bluetooth settings
    // (the board's PIN among them) are an administrator's in either layout.
    static QList<MusicPageCommand> commands(bool isAdmin);

signals:
    // The zone, its storage or the building changed: the page redraws.
    void changed();

private:
    void askBoards(MusicPlayer &player, bool withNetDevices);

    std::weak_ptr<Building> m_building;
    std::weak_ptr<MusicPlayer> m_player;
};
