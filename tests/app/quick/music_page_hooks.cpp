// For the music page's Qt Quick Tests, reached from QML as
// `musicPageFixture`: building 41 on a board emulator on loopback with music
// zones 61 "Living" (port 1) and 62 "Kitchen" (port 2), both in region 1,
// zone 61's speaker 1 serving region 1. Commands travel over real UDP; the
// fixture says which frames reached the board and sets what the zones and
// the building would otherwise learn from reports and the account.

#include "music_home_fixture.h"
#include "quick_test_hooks.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class MusicPageFixture : public MusicHomeFixture
{
    Q_OBJECT
public:
    explicit MusicPageFixture(QObject *parent)
        : MusicHomeFixture({.building = 41,
                            .board = 43,
                            .zones = {{.id = 61,
                                       .port = 1,
                                       .name = QStringLiteral("Living"),
                                       .options = Json{{"spk1_volume", 100}, {"spk1_region_id", 1}}},
                                      {.id = 62, .port = 2, .name = QStringLiteral("Kitchen")}}},
                           parent)
    {
    }

    Q_INVOKABLE void setAdmin(bool admin)
    {
        if (home())
            home()->building()->isAdmin = admin;
    }
    // The zone the building showed last; 0 for none.
    Q_INVOKABLE void setLastZone(int itemId)
    {
        if (home())
            home()->building()->musicPlayer = home()->building()->findItem(itemId);
    }
    Q_INVOKABLE int lastZone()
    {
        const std::shared_ptr<Item> z = home() ? home()->building()->musicPlayer : nullptr;
        return z ? z->id : 0;
    }
    // 0 the catalogue, 1 this computer, 2 the SD card.
    Q_INVOKABLE bool setStorage(int itemId, int storage)
    {
        const std::shared_ptr<MusicPlayer> p = player(itemId);
        if (!p)
            return false;
        p->storage = UsingStorage(storage);
        emit p->stateChanged();
        return true;
    }
    Q_INVOKABLE bool setSongName(int itemId, const QString &name)
    {
        const std::shared_ptr<MusicPlayer> p = player(itemId);
        if (!p)
            return false;
        p->songName = name;
        emit p->stateChanged();
        return true;
    }
    // The zones' board reached over the local network, or through the broker only.
    Q_INVOKABLE void setBoardLocal(bool local)
    {
        const std::shared_ptr<KnxDevice> board = home() ? home()->building()->getDevice() : nullptr;
        if (!board)
            return;
        // Over the broker only, no answer comes back on the local link: the
        // page's own local ask for the network's boards (and any late login,
        // ping or keep-alive answer) would otherwise mark the board local again.
        if (!local)
            for (const char *type : {"COMM_SYS_LOGIN", "COMM_SYS_PING", "COMM_SYS_EXTEND_CONNECTION",
                                     "COMM_SYS_NET_DEVICES"})
                home()->control(Json{{"cmd", "drop"}, {"rule", {{"dir", "out"}, {"type", type}, {"times", 0}}}});
        board->setServerConnected(true);
        board->setNetworkConnected(local);
    }
    Q_INVOKABLE void setScenarioMode(bool on)
    {
        if (home())
            home()->building()->scenarioMode = on;
    }

protected:
    void furnish(Building &building) override { building.isAdmin = true; }
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new MusicPageFixture(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("musicPageFixture"), fixture);
});

} // namespace

#include "music_page_hooks.moc"
