// For the zone sound dialogs' Qt Quick Tests, reached from QML as
// `zoneSoundFixture`: building 31 on a board emulator on loopback with music
// players 51 "Living" (port 1; speakers 1 and 2 in region 301 "Living room"
// at shares 100 and 50) and 52 "Kitchen" (port 2); the board keeps its
// Bluetooth file with the paired "Phone" (address "AA:BB", both zones).
// Telegrams, commands and the file travel over real UDP.

#include "music_home_fixture.h"
#include "quick_test_hooks.h"
#include "support/test_session.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/region.h"
#include "services/auth.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <memory>

namespace {

class ZoneSoundFixture : public MusicHomeFixture
{
    Q_OBJECT
public:
    explicit ZoneSoundFixture(QObject *parent)
        : MusicHomeFixture(
              {.building = 31,
               .board = 33,
               .zones = {{.id = 51,
                          .port = 1,
                          .name = QStringLiteral("Living"),
                          .boardOptions = Json{{"btDevices",
                                                Json::array({Json{{"name", "Phone"}, {"address", "AA:BB"}, {"source", 2}}})}},
                          .options = Json{{"spk1_volume", 100},
                                          {"spk1_region_id", 301},
                                          {"spk2_volume", 50},
                                          {"spk2_region_id", 301}}},
                         {.id = 52, .port = 2, .name = QStringLiteral("Kitchen")}}},
              parent)
    {
    }

    // What the zone's last report would say of the zones it may join and has joined.
    Q_INVOKABLE bool setSync(int itemId, const QVariantList &support, const QVariantList &synced)
    {
        const std::shared_ptr<MusicPlayer> p = player(itemId);
        if (!p)
            return false;
        p->syncSupportItems.clear();
        p->syncedPlayers.clear();
        for (const QVariant &v : support)
            p->syncSupportItems.push_back(v.toInt());
        for (const QVariant &v : synced)
            p->syncedPlayers.push_back(v.toInt());
        return true;
    }
    Q_INVOKABLE QVariantList synced(int itemId)
    {
        QVariantList out;
        if (const std::shared_ptr<MusicPlayer> p = player(itemId))
            for (int id : p->syncedPlayers)
                out << id;
        return out;
    }

protected:
    void furnish(Building &building) override
    {
        auto region = std::make_shared<Region>();
        region->id = 301;
        region->name = QStringLiteral("Living room");
        building.regions.push_back(region);
    }
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ZoneSoundFixture(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("zoneSoundFixture"), fixture);
});

} // namespace

#include "zone_sound_hooks.moc"
