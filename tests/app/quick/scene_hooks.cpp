// For the scene views' Qt Quick Tests, reached from QML as `SceneTestHooks`:
// makes the session a wall panel with a scene access (or an ordinary one
// again), replaces a building's stored scene list, and reads scene mode.
// `startBoard` instead puts a small home on a board emulator on loopback:
// building 21 with one floor and two regions, switched lights 41 "Hall
// light" (region 1) and 42 "Desk light" (region 2) and infrared transmitter
// 43 carrying the remote
// "3200001" "Living TV" (key 3200101 "Power"), dimmer 44 "Ceiling" (region 1)
// and socket 45 "Kettle" (region 2), all off; telegrams and scene files
// travel over real UDP, and the wall time is Monday 00:00:05, so a new
// scene's id is "15".

#include "quick_test_hooks.h"
#include "support/emulated_home.h"
#include "support/shown_snackbars.h"
#include "support/steered_clock.h"
#include "support/test_session.h"

#include "models/building.h"
#include "models/floor.h"
#include "models/region.h"
#include "models/items/swl/swl.h"
#include "models/items/touch_panel/touch_panel_config.h"
#include "models/scenario/scenario.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace {

std::shared_ptr<Building> _building(int buildingId)
{
    const auto &user = currentSession().auth().user();
    if (!user)
        return nullptr;
    for (const auto &b : user->buildings)
        if (b && b->id == buildingId)
            return b;
    return nullptr;
}

class SceneTestHooks : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // "Enable", "Disable" or "ReadOnly" makes this a wall panel with that
    // scene access; "" an ordinary session.
    Q_INVOKABLE bool setPanel(const QString &access)
    {
        Auth &auth = currentSession().auth();
        const auto &user = auth.user();
        if (!user)
            return false;
        auth.isTP = !access.isEmpty();
        if (access.isEmpty()) {
            user->tpConfig.reset();
            return true;
        }
        TouchPanelConfig config;
        config.scenario = touchPanelScenarioAccessFromName(access);
        user->tpConfig = config;
        return true;
    }

    // The building's stored list becomes these scenes [{id, name}].
    Q_INVOKABLE bool setScenes(int buildingId, const QVariantList &scenes)
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        if (!b)
            return false;
        b->scenarios.clear();
        for (const QVariant &v : scenes) {
            const QVariantMap m = v.toMap();
            Scenario s(m.value(QStringLiteral("name")).toString());
            s.id = m.value(QStringLiteral("id")).toString();
            s.title = s.name;
            b->scenarios.push_back(s);
        }
        return true;
    }

    Q_INVOKABLE bool recording(int buildingId) const
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        return b && b->scenarioMode;
    }
    Q_INVOKABLE QString currentSceneId(int buildingId) const
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        return b ? b->currentScenario.id : QString();
    }
    Q_INVOKABLE int recordedPackets(int buildingId) const
    {
        const std::shared_ptr<Building> b = _building(buildingId);
        return b ? int(b->currentScenario.packets.size()) : -1;
    }

    // ----- The home on a board emulator -----
    // False (see boardError) when the emulator did not start or the link
    // could not bind.
    // `refuseScenes`: the board's scene folder is full, so every scene file
    // written to it is refused.
    Q_INVOKABLE bool startBoard(bool refuseScenes = false)
    {
        tearDown();
        currentSession().snackbar().clearShown();
        const Json items = Json::array({Json{{"id", 41}, {"kind", "swl"}, {"state", Json{{"st", 0}}}},
                                        Json{{"id", 42}, {"kind", "swl"}, {"state", Json{{"st", 0}}}},
                                        Json{{"id", 43}, {"kind", "ir_remote"}},
                                        Json{{"id", 44}, {"kind", "dimmer"}, {"state", Json{{"st", 0}, {"br", 80}}}},
                                        Json{{"id", 45}, {"kind", "outlet"}, {"state", Json{{"st", 0}}}}});
        m_home = std::make_unique<EmulatedHome>(kBoardBuilding, kBoardId);
        Json board = Json::object();
        if (refuseScenes)
            board["fullFolders"] = Json::array({"/0:/Scenes"});
        if (!m_home->start(items, Json::object(), board)) {
            m_error = m_home->error();
            return false;
        }
        m_home->addItem(ItemTypes::SW_LIGHT, 41, 1, std::nullopt, QStringLiteral("Hall light"));
        m_home->addItem(ItemTypes::SW_LIGHT, 42, 2, std::nullopt, QStringLiteral("Desk light"));
        m_home->addItem(ItemTypes::UniversalIRRemote, 43, 3, std::nullopt, QStringLiteral("Living IR"));
        m_home->addItem(ItemTypes::DIM_LIGHT, 44, 4, std::nullopt, QStringLiteral("Ceiling"));
        m_home->addItem(ItemTypes::OUTLET, 45, 5, std::nullopt, QStringLiteral("Kettle"));
        Building &b = *m_home->building();
        // As the kind table's factories leave them: the page shows kinds only.
        for (const auto &[id, kind] : {std::pair{41, ItemTypes::SW_LIGHT}, std::pair{42, ItemTypes::SW_LIGHT},
                                       std::pair{43, ItemTypes::UniversalIRRemote},
                                       std::pair{44, ItemTypes::DIM_LIGHT}, std::pair{45, ItemTypes::OUTLET}})
            if (const std::shared_ptr<Item> item = b.findItem(id))
                item->setKind(kind);
        const std::shared_ptr<Floor> floor = Floor::fromJson(
            Json{{"id", 1}, {"building_id", kBoardBuilding}, {"name", "Ground floor"}, {"image", ""}});
        b.floors.push_back(floor);
        b.selectedFloor = floor;
        // Two regions, as a page with a region grid needs.
        for (const auto &[id, name] : {std::pair{1, "Living room"}, std::pair{2, "Study"}}) {
            const std::shared_ptr<Region> r = Region::fromJson(Json{{"id", id}, {"floor_id", 1}, {"name", name},
                                                                    {"x", 0.3 * id}, {"y", 0.5}});
            b.regions.push_back(r);
        }
        for (const int id : {42, 45})
            if (const std::shared_ptr<Item> item = b.findItem(id))
                item->region_id = 2;
        const std::optional<Json> tv = json::parse(std::string(R"({"id":"3200001","itemId":43,"viewType":1,
            "typeName":"","brand":"","brandId":0,"frameId":0,"frameName":"","name":"Living TV","regionId":1,
            "buildingId":21,"freq":38000,"version":0,"learn":false,"loaded":false,"bits":32,"hasFooter":true,
            "header":[9000,4500],"one":[560,1690],"zero":[560,560],"footer":[560],"type":"IR","ac":false,
            "isRaw":false,"deepLearn":true,"acButtons":[],"code":{"power":[],"temp":[],"buttons":[],"mode":0,"fan":0},
            "rows":[{"align":"center","layouts":[{"id":"120000","type":"Power","flex":2,"buttonText":"",
            "keys":[{"id":3200101,"layId":0,"v":1,"tag":"Power","data":[32,223,16,239]}]}]}]})"));
        if (!tv) {
            m_error = QStringLiteral("the remote does not parse");
            return false;
        }
        b.remotes.remotes = std::vector<Json>{*tv};
        b.remotes.version = 1;
        // The library is the one given here: the page does not load its own.
        b.firstOpen = false;
        if (!m_home->link()) {
            m_error = QStringLiteral("the board link could not listen");
            return false;
        }
        // Signing in works out which regions the member may see: all here.
        for (const std::shared_ptr<Region> &r : b.regions)
            r->allowed = true;
        currentSession().auth().selectedBuildingId = kBoardBuilding;
        SteeredClock::of(currentSession())
            .pinWallTime(QDateTime(QDate(2026, 12, 14), QTime(0, 0, 5)).toMSecsSinceEpoch());
        return true;
    }
    Q_INVOKABLE void tearDown()
    {
        if (!m_home)
            return;
        SteeredClock::of(currentSession()).pinWallTime(std::nullopt);
        m_home.reset();
    }
    Q_INVOKABLE int boardBuilding() const { return kBoardBuilding; }
    // The snackbars shown since startBoard, "title|message" each.
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }
    Q_INVOKABLE QString boardError() const { return m_error; }
    Q_INVOKABLE QString boardLog() { return m_home ? m_home->logText() : QString(); }
    // The telegram packets that reached the board, in order, as JSON text.
    Q_INVOKABLE QStringList boardPackets() { return m_home ? m_home->sentPackets() : QStringList(); }
    // The "st" a light of the home shows; -1 for none.
    Q_INVOKABLE int lightState(int itemId) const
    {
        const std::shared_ptr<Item> item = m_home ? m_home->building()->findItem(itemId) : nullptr;
        return item ? item->stateValue().value<SwlState>().st : -1;
    }
    // How often the board's infrared transmitter sent the key.
    Q_INVOKABLE int remoteSends(int keyId)
    {
        int n = 0;
        for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
            if (line.value("event", "") == "remote" && line.value("action", "") == "send"
                && line.value("keyId", 0) == keyId)
                ++n;
        return n;
    }
    // Whether a scene file with this path was stored on the board.
    Q_INVOKABLE bool storedFile(const QString &path)
    {
        for (const Json &line : m_home ? m_home->log() : std::vector<Json>())
            if (line.value("action", "") == "stored" && line.value("path", "") == path.toStdString())
                return true;
        return false;
    }

private:
    static constexpr int kBoardBuilding = 21;
    static constexpr int kBoardId = 23;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("SceneTestHooks"), new SceneTestHooks(engine));
});

} // namespace

#include "scene_hooks.moc"
