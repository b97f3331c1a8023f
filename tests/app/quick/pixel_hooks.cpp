// Stand-ins for the LED strip and stair light Qt Quick tests, reached from
// QML as `pixelFixture`: start() puts strip 57 (rgb, rows 1 and 2), strip 58
// (dim) and stair 60 on a board emulator on loopback, the strip with one
// light program on the board; telegrams and program files travel over real
// UDP and the emulator's reports come back through the board router.

#include "classes/snackbar.h"
#include "core/models/communications/link_fixture.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_factory.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "qml/item_object.h"
#include "qml/item_objects.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "support/board_emulator_process.h"
#include "support/shown_snackbars.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

constexpr int kBuilding = 9;
constexpr int kBoardId = 11;

const char *const kProgram =
    R"({"id":"10","item":57,"name":"Morning","repeat":false,"rc":-1,"delay":0,"endBr":0,"endColor":4278190080,"rows":[]})";

class PixelFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start()
    {
        tearDown();
        using namespace link_fixture;
        Json items = Json::array();
        for (auto [id, kind] : {std::pair{57, "pixel"}, std::pair{58, "pixel"}, std::pair{60, "stair"}})
            items.push_back(Json{{"id", id}, {"kind", kind}, {"state", Json{{"st", 0}}}});
        const Json description{{"boards", Json::array({Json{{"uid", kMainUid.toStdString()},
                                                             {"id", kBoardId},
                                                             {"host", "127.0.0.1"},
                                                             {"main", true},
                                                             {"files", Json{{"/0:/Pixel_57/10", kProgram}}},
                                                             {"items", items}}})}};
        m_emulator = std::make_unique<BoardEmulatorProcess>();
        if (!m_emulator->start(description)) {
            m_error = m_emulator->errorString();
            return false;
        }
        configureLoopback(m_emulator->port());
        m_user = std::make_shared<User>();
        m_user->id = 1001;
        m_building = std::make_shared<Building>(QStringLiteral("Home"), kBuilding);
        m_building->device_id = kBoardId;
        m_board = addBoard(*m_building, m_building, kBoardId, kMainUid);
        m_board->setIp(m_emulator->address());
        m_board->setNetworkConnected(true);
        m_user->buildings.push_back(m_building);
        add(ItemTypes::Pixel, 57, R"({"type":"rgb","devices":[)"
                                  R"({"id":1,"device_id":11,"pixel_start":0,"pixel_count":10,"is_backward":0},)"
                                  R"({"id":2,"device_id":11,"pixel_start":10,"pixel_count":20,"is_backward":0}]})",
            QStringLiteral("Shelf strip"));
        add(ItemTypes::Pixel, 58, R"({"type":"single"})", QStringLiteral("Desk strip"));
        add(ItemTypes::STAIR, 60, R"({"type":"rgb","start_sensor_id":1,"end_sensor_id":2,"start_on":1,"stair_count":5})",
            QStringLiteral("Stairs"));
        Auth::instance().setUser(m_user);
        CommunicationManager::instance().setSink({});
        CommunicationManager::instance().localUDP().stopListening();
        CommunicationManager::instance().localUDP().startListening();
        return CommunicationManager::instance().localUDP().isBound();
    }
    Q_INVOKABLE QString error() const { return m_error; }

    Q_INVOKABLE void tearDown()
    {
        if (m_emulator) {
            CommunicationManager::instance().stopListening();
            if (m_board)
                m_board->timerDisconnectStop();
            for (const auto &entry : constants::ftpDataList())
                if (entry) {
                    entry->stopWatchdog();
                    entry->stopRequestTimer();
                }
            constants::ftpDataList().clear();
            Auth::instance().setUser(nullptr);
            AppConfig::instance().reset();
            m_emulator.reset();
        }
        m_board.reset();
        m_building.reset();
        m_user.reset();
        Snackbar::instance().clearShown();
    }

    Q_INVOKABLE ItemObject *item(int id) { return ItemObjects::instance()->forItem(kBuilding, id); }

    // The telegram packets that reached the emulator, in order.
    Q_INVOKABLE QStringList sent()
    {
        QStringList list;
        if (m_emulator)
            for (const Json &line : m_emulator->log())
                if (line.value("event", "") == "frame" && line.value("dir", "") == "in"
                    && line.value("type", "") == "COMM_BR_SEND_TELEGRAM")
                    if (const auto body = line.find("body"); body != line.end() && body->contains("packets"))
                        for (const Json &p : (*body)["packets"])
                            list << QString::fromStdString(json::dump(p));
        return list;
    }
    // The files the board stored, by path.
    Q_INVOKABLE QStringList stored()
    {
        QStringList list;
        if (m_emulator)
            for (const Json &line : m_emulator->log())
                if (line.value("action", "") == "stored")
                    list << QString::fromStdString(line.value("path", ""));
        return list;
    }
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }

private:
    void add(ItemTypes kind, int id, const char *options, const QString &name)
    {
        Item plain;
        plain.id = id;
        plain.building_id = kBuilding;
        plain.device_id = kBoardId;
        plain.region_id = 1;
        plain.on = id;
        plain.options = json::parse(std::string(options));
        plain.setName(name);
        plain.setTitle(name);
        std::shared_ptr<Item> item = ItemFactories::build(kind, plain);
        item->setBuilding(m_building);
        m_building->items.push_back(item);
    }

    std::unique_ptr<BoardEmulatorProcess> m_emulator;
    std::shared_ptr<User> m_user;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<KnxDevice> m_board;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new PixelFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("pixelFixture"), fixture);
});

} // namespace

#include "pixel_hooks.moc"
