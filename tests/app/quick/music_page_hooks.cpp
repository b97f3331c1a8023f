// For the music page's Qt Quick Tests, reached from QML as
// `musicPageFixture`: building 41 on a board emulator on loopback with music
// zones 61 "Living" (port 1) and 62 "Kitchen" (port 2), both in region 1,
// zone 61's speaker 1 serving region 1. Commands travel over real UDP; the
// fixture says which frames reached the board and sets what the zones and
// the building would otherwise learn from reports and the account.

#include "quick_test_hooks.h"
#include "support/emulated_home.h"

#include "models/building.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"
#include "services/session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class MusicPageFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool startBoard()
    {
        tearDown();
        const Json items = Json::array({Json{{"id", 61}, {"kind", "music_player"}, {"options", Json{{"port", 1}}}},
                                        Json{{"id", 62}, {"kind", "music_player"}, {"options", Json{{"port", 2}}}}});
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoard);
        if (!m_home->start(items)) {
            m_error = m_home->error();
            return false;
        }
        m_home->addItem(ItemTypes::MUSIC_PLAYER, 61, 1, Json{{"spk1_volume", 100}, {"spk1_region_id", 1}},
                        QStringLiteral("Living"));
        m_home->addItem(ItemTypes::MUSIC_PLAYER, 62, 2, std::nullopt, QStringLiteral("Kitchen"));
        m_home->building()->isAdmin = true;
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
    Q_INVOKABLE void setAdmin(bool admin)
    {
        if (m_home)
            m_home->building()->isAdmin = admin;
    }
    // The zone the building showed last; 0 for none.
    Q_INVOKABLE void setLastZone(int itemId)
    {
        if (m_home)
            m_home->building()->musicPlayer = m_home->building()->findItem(itemId);
    }
    Q_INVOKABLE int lastZone()
    {
        const std::shared_ptr<Item> z = m_home ? m_home->building()->musicPlayer : nullptr;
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
        const std::shared_ptr<KnxDevice> board = m_home ? m_home->building()->getDevice() : nullptr;
        if (!board)
            return;
        // Over the broker only, no answer comes back on the local link: the
        // page's own local ask for the network's boards (and any late login,
        // ping or keep-alive answer) would otherwise mark the board local again.
        if (!local)
            for (const char *type : {"COMM_SYS_LOGIN", "COMM_SYS_PING", "COMM_SYS_EXTEND_CONNECTION",
                                     "COMM_SYS_NET_DEVICES"})
                m_home->control(Json{{"cmd", "drop"}, {"rule", {{"dir", "out"}, {"type", type}, {"times", 0}}}});
        board->setServerConnected(true);
        board->setNetworkConnected(local);
    }
    Q_INVOKABLE void setScenarioMode(bool on)
    {
        if (m_home)
            m_home->building()->scenarioMode = on;
    }

private:
    std::shared_ptr<MusicPlayer> player(int itemId)
    {
        return m_home ? std::dynamic_pointer_cast<MusicPlayer>(m_home->building()->findItem(itemId)) : nullptr;
    }

    static constexpr int kBuilding = 41;
    static constexpr int kBoard = 43;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new MusicPageFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("musicPageFixture"), fixture);
});

} // namespace

#include "music_page_hooks.moc"
