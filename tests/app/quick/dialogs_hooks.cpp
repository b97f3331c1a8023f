// Stand-ins for the dialog, tile and switched-light view tests: a building of
// the signed-in user with switched lights on one board, every telegram caught
// by a recording sink instead of a transport, board reports fed by the test,
// scene recording switched by the test, and a cloud emulator session for the
// rename. Reached from QML as `dialogsFixture`.

#include "classes/snackbar.h"
#include "qml/item_object.h"
#include "qml/item_objects.h"
#include "models/building.h"
#include "models/item.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/item_factory.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "support/cloud_session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

constexpr int kBuilding = 7;
constexpr int kBoard = 3;

class DialogsFixture : public QObject
{
    Q_OBJECT
public:
    // A fresh building 7 with switched lights 12 and 13 (region 1), nothing sent yet.
    Q_INVOKABLE void setUp()
    {
        m_cloud.reset();
        m_sent.clear();
        m_user = std::make_shared<User>();
        m_user->id = 100;
        m_building = std::make_shared<Building>(QStringLiteral("Home"), kBuilding);
        m_building->devices.push_back(std::make_shared<KnxDevice>(0x1101, kBoard, QStringLiteral("B3")));
        for (int id : {12, 13}) {
            Item plain;
            plain.id = id;
            plain.building_id = kBuilding;
            plain.device_id = kBoard;
            plain.region_id = 1;
            plain.on = id - 11;
            plain.setName(id == 12 ? QStringLiteral("Hall light") : QStringLiteral("Desk light"));
            m_building->items.push_back(ItemFactories::build(ItemTypes::SW_LIGHT, plain));
        }
        m_user->buildings.push_back(m_building);
        Auth::instance().setUser(m_user);
        CommunicationManager::instance().setSink(
            [this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
                const Json body = c.toJson();
                if (const auto it = body.find("packets"); it != body.end() && it->is_array())
                    for (const Json &p : *it)
                        m_sent << QString::fromStdString(json::dump(p));
            });
        Snackbar::instance().clearShown();
    }

    Q_INVOKABLE ItemObject *light(int id) { return ItemObjects::instance()->forItem(kBuilding, id); }
    Q_INVOKABLE QStringList sent() const { return m_sent; }
    Q_INVOKABLE void clearSent() { m_sent.clear(); }

    // A state report of the board for one item, as the board router hands it over.
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        const std::optional<Json> j = json::parse(packet);
        if (const std::shared_ptr<Item> item = m_building ? m_building->findItem(itemId) : nullptr; item && j)
            item->onUpdateItem(*j);
    }

    Q_INVOKABLE void setRecording(bool on, const QString &packets = QStringLiteral("[]"))
    {
        m_building->scenarioMode = on;
        m_building->currentScenario = Json::object();
        m_building->currentScenario["packets"] = json::parse(packets).value_or(Json::array());
        ItemObjects::instance()->refreshBuilding(kBuilding);
    }
    Q_INVOKABLE QString scenePackets() const
    {
        const auto it = m_building->currentScenario.find("packets");
        return it == m_building->currentScenario.end() ? QString() : QString::fromStdString(json::dump(*it));
    }

    Q_INVOKABLE QStringList snackbars() const
    {
        QStringList list;
        for (const Snackbar::Shown &s : Snackbar::instance().shown())
            list << s.title + "|" + s.message;
        return list;
    }

    // Signs in against a fresh cloud emulator; its building 1 has switched light 101.
    Q_INVOKABLE bool startCloud()
    {
        CommunicationManager::instance().setSink({});
        m_cloud = std::make_unique<CloudSession>();
        return m_cloud->start() && m_cloud->signIn();
    }
    Q_INVOKABLE ItemObject *cloudItem(int buildingId, int itemId)
    {
        return ItemObjects::instance()->forItem(buildingId, itemId);
    }
    Q_INVOKABLE int cloudRequests(const QString &path) const
    {
        int n = 0;
        if (m_cloud)
            for (const Json &line : m_cloud->emulator.requestLog())
                n += QString::fromStdString(line.value("path", std::string())) == path;
        return n;
    }
    Q_INVOKABLE bool overrideCloud(const QString &path, int status, const QString &body)
    {
        return m_cloud && m_cloud->emulator.override(path, status, json::parse(body).value_or(Json::object()));
    }
    Q_INVOKABLE void stopCloud()
    {
        m_cloud.reset();
    }

private:
    std::shared_ptr<User> m_user;
    std::shared_ptr<Building> m_building;
    QStringList m_sent;
    std::unique_ptr<CloudSession> m_cloud;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new DialogsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("dialogsFixture"), fixture);
});

} // namespace

#include "dialogs_hooks.moc"
