// For the zone sound dialogs' Qt Quick Tests, reached from QML as
// `zoneSoundFixture`: building 31 on a board emulator on loopback with music
// players 51 "Living" (port 1; speakers 1 and 2 in region 301 "Living room"
// at shares 100 and 50) and 52 "Kitchen" (port 2); the board keeps its
// Bluetooth file with the paired "Phone" (address "AA:BB", both zones).
// Telegrams, commands and the file travel over real UDP.

#include "quick_test_hooks.h"
#include "support/emulated_home.h"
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

class ZoneSoundFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool startBoard()
    {
        tearDown();
        const Json phone{{"name", "Phone"}, {"address", "AA:BB"}, {"source", 2}};
        const Json items = Json::array(
            {Json{{"id", 51}, {"kind", "music_player"}, {"options", Json{{"port", 1}, {"btDevices", Json::array({phone})}}}},
             Json{{"id", 52}, {"kind", "music_player"}, {"options", Json{{"port", 2}}}}});
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
        if (!m_home->start(items)) {
            m_error = m_home->error();
            return false;
        }
        m_home->addItem(ItemTypes::MUSIC_PLAYER, 51, 1,
                        Json{{"spk1_volume", 100}, {"spk1_region_id", 301}, {"spk2_volume", 50}, {"spk2_region_id", 301}},
                        QStringLiteral("Living"));
        m_home->addItem(ItemTypes::MUSIC_PLAYER, 52, 2, std::nullopt, QStringLiteral("Kitchen"));
        auto region = std::make_shared<Region>();
        region->id = 301;
        region->name = QStringLiteral("Living room");
        m_home->building()->regions.push_back(region);
        if (!m_home->link()) {
            m_error = QStringLiteral("the board link could not listen");
            return false;
        }
        return true;
    }
    Q_INVOKABLE void tearDown() { m_home.reset(); }
    Q_INVOKABLE int buildingId() const { return kBuilding; }
    Q_INVOKABLE QString boardError() const { return m_error; }
    Q_INVOKABLE QString boardLog() { return m_home ? m_home->logText() : QString(); }
    // The bodies of the frames of that type that reached the board, as JSON text.
    Q_INVOKABLE QStringList frames(const QString &type)
    {
        QStringList out;
        for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
            if (line.value("event", "") == "frame" && line.value("dir", "") == "in"
                && line.value("type", "") == type.toStdString() && line.contains("body"))
                out << QString::fromStdString(json::dump(line["body"]));
        return out;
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

private:
    std::shared_ptr<MusicPlayer> player(int itemId)
    {
        return m_home ? std::dynamic_pointer_cast<MusicPlayer>(m_home->building()->findItem(itemId)) : nullptr;
    }

    static constexpr int kBuilding = 31;
    static constexpr int kBoard = 33;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ZoneSoundFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("zoneSoundFixture"), fixture);
});

} // namespace

#include "zone_sound_hooks.moc"
