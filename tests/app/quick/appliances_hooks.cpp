// Stand-ins for the appliance view tests (sockets, shutters, doors, locks,
// fan coils, the transfer switch): a building of the signed-in user with one
// item of each kind, every telegram caught instead of sent, board reports fed
// by the test, and delayed work (the shutter's steps, the lock's open
// display) armed but run only when the test says. Reached from QML as
// `appliancesFixture`.

#include "classes/single_shot.h"
#include "models/building.h"
#include "models/item.h"
#include "qml/item_object.h"
#include "qml/item_objects.h"
#include "quick_test_hooks.h"
#include "support/kind_fixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kBuilding = 7;

class AppliancesFixture : public QObject
{
    Q_OBJECT
public:
    // Socket 10, shutter 23 (a vertical curtain of 14 s), sliding gate 24,
    // door 21, lock 5, fan coil 37, air conditioner 30, transfer switch 40.
    Q_INVOKABLE void setUp()
    {
        tearDown();
        m_kinds = std::make_unique<KindFixture>(kBuilding);
        m_kinds->addItem(ItemTypes::OUTLET, 10, 1, std::nullopt, QStringLiteral("Kettle socket"));
        m_kinds->addItem(ItemTypes::Curtain, 23, 2, Json::parse(R"({"type":"vertical_curtain","timer":14000})"),
                         QStringLiteral("Blind"));
        m_kinds->addItem(ItemTypes::Curtain, 24, 3, Json::parse(R"({"type":"horizontal_door","timer":9000})"),
                         QStringLiteral("Gate"));
        m_kinds->addItem(ItemTypes::Door, 21, 4, Json::parse(R"({"open":5,"stop":6,"timer":15000})"),
                         QStringLiteral("Garage door"));
        m_kinds->addItem(ItemTypes::DoorLock, 5, 7, std::nullopt, QStringLiteral("Front lock"));
        m_kinds->addItem(ItemTypes::FanCoil, 37, 8, std::nullopt, QStringLiteral("Fan coil"));
        m_kinds->addItem(ItemTypes::AirConditioner, 30, 9, std::nullopt, QStringLiteral("Air conditioner"));
        m_kinds->addItem(ItemTypes::ATS, 40, 10, std::nullopt, QStringLiteral("Generator"));
        SingleShot::setRunner([this](int delay, SingleShot::Task task) {
            m_armed.emplace_back(delay, std::move(task));
        });
    }
    Q_INVOKABLE void tearDown()
    {
        SingleShot::setRunner({});
        m_armed.clear();
        m_kinds.reset();
    }

    Q_INVOKABLE ItemObject *item(int id) { return ItemObjects::instance()->forItem(kBuilding, id); }
    Q_INVOKABLE void setAdmin(bool admin) { m_kinds->building->isAdmin = admin; }
    // The building's picture entry for an item, as its settings would hold it
    // (not saved anywhere); the item's views redraw.
    Q_INVOKABLE void setItemView(int itemId, int position)
    {
        m_kinds->building->setting.itemViews[QString::number(itemId)] = quint32(position);
        if (const std::shared_ptr<Item> item = m_kinds->building->findItem(itemId))
            item->updateViews();
    }

    Q_INVOKABLE QStringList sent() const
    {
        QStringList list;
        if (m_kinds)
            for (const std::string &p : m_kinds->sentPackets())
                list << QString::fromStdString(p);
        return list;
    }
    Q_INVOKABLE void clearSent() { m_kinds->clearSent(); }

    // A state report of the board for one item.
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        const std::optional<Json> j = json::parse(packet);
        if (const std::shared_ptr<Item> item = m_kinds ? m_kinds->building->findItem(itemId) : nullptr; item && j)
            item->onUpdateItem(*j);
    }

    // The delays of the armed work, oldest first.
    Q_INVOKABLE QVariantList armed() const
    {
        QVariantList list;
        for (const auto &a : m_armed)
            list << a.first;
        return list;
    }
    // Runs the oldest armed work (its time has come); false when none is armed.
    Q_INVOKABLE bool runNext()
    {
        if (m_armed.empty())
            return false;
        SingleShot::Task task = std::move(m_armed.front().second);
        m_armed.erase(m_armed.begin());
        task();
        return true;
    }

private:
    std::unique_ptr<KindFixture> m_kinds;
    std::vector<std::pair<int, SingleShot::Task>> m_armed;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new AppliancesFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("appliancesFixture"), fixture);
});

} // namespace

#include "appliances_hooks.moc"
