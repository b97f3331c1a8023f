// Stand-ins for the Bluetooth request dialog tests: a signed-in user whose
// building has two music boards (player 112 "Living room" on board 31, player
// 122 on board 32), every answer caught by a recording sink instead of a
// transport, the boards' requests fed by the test through the board router,
// and the pause after a dialog held until the test runs it. Reached from QML
// as `bluetoothFixture`.

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/communications/received_command.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/held_work.h"
#include "services/auth.h"
#include "services/managers/service_manager.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <vector>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 9;

class BluetoothFixture : public QObject
{
    Q_OBJECT
public:
    // A fresh building and request handler, nothing sent or armed yet. Call it
    // before the presenter is made (the presenter claims the fresh handler).
    Q_INVOKABLE void setUp()
    {
        tearDown();
        currentSession().replies().bluetoothRequests =
            std::make_unique<BluetoothRequests>(currentSession().replies().session());
        m_user = std::make_shared<User>();
        m_user->id = 100;
        m_building = std::make_shared<Building>(QStringLiteral("Home"), kBuilding);
        for (auto [boardId, itemId] : {std::pair{31, 112}, std::pair{32, 122}}) {
            auto board = std::make_shared<KnxDevice>(0x1100 + boardId, boardId,
                                                     QStringLiteral("MUSIC%1").arg(boardId));
            board->building = m_building;
            board->timerDisconnectStop();
            m_building->devices.push_back(board);
            auto player = std::make_shared<Item>();
            player->id = itemId;
            player->building_id = kBuilding;
            player->device_id = boardId;
            if (itemId == 112)
                player->setName(QStringLiteral("Living room"));
            m_building->items.push_back(player);
        }
        m_user->buildings.push_back(m_building);
        currentSession().auth().setUser(m_user);
        currentSession().links().setSink(
            [this](const Command &c, KnxDevice *board, std::optional<ConnectionMode>) {
                // As the link would send it, for the signed-in account.
                Json body = c.toJsonFor(m_user ? m_user->id : 0);
                body["to"] = board ? board->uid.toStdString() : std::string();
                m_sent << QString::fromStdString(json::dump(body));
            });
        m_held = std::make_unique<HeldWork>();
    }

    Q_INVOKABLE void tearDown()
    {
        m_held.reset();
        currentSession().links().setSink({});
        m_sent.clear();
        if (m_user)
            currentSession().auth().setUser(nullptr);
        m_building.reset();
        m_user.reset();
    }

    // The board's COMM_AUDIO_BT_KEY_REQUEST, as the transports hand it to the router.
    Q_INVOKABLE void request(int boardId, const QString &body)
    {
        if (const std::shared_ptr<KnxDevice> board = this->board(boardId)) {
            const auto pair = groupIDcommandID(CommandTypes::COMM_AUDIO_BT_KEY_REQUEST);
            QByteArray frame;
            frame.append(char(0)).append(char(pair[0])).append(char(pair[1]));
            board->commandParser(ReceivedCommand(frame), body);
        }
    }

    // Every command sent, as JSON with the receiving board's uid under "to".
    Q_INVOKABLE QStringList sent() const { return m_sent; }
    // The delays of the work armed and not run yet.
    Q_INVOKABLE QVariantList armed() const { return m_held ? m_held->delays() : QVariantList(); }
    // Lets the armed work run, as if its time had come.
    Q_INVOKABLE void runArmed()
    {
        if (m_held)
            m_held->runWaiting();
    }
    Q_INVOKABLE bool waiting(int boardId) const
    {
        const std::shared_ptr<KnxDevice> b = board(boardId);
        return b && b->btRequestOpen;
    }

private:
    std::shared_ptr<KnxDevice> board(int id) const
    {
        if (m_building)
            for (const auto &d : m_building->devices)
                if (d && d->id == id)
                    return d;
        return nullptr;
    }

    std::shared_ptr<User> m_user;
    std::shared_ptr<Building> m_building;
    QStringList m_sent;
    std::unique_ptr<HeldWork> m_held;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new BluetoothFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("bluetoothFixture"), fixture);
});

} // namespace

#include "bluetooth_hooks.moc"
