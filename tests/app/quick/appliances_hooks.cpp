// Stand-ins for the appliance view tests (sockets, shutters, doors, locks,
// fan coils, the transfer switch): a building of the signed-in user with one
// item of each kind, every telegram caught instead of sent, board reports fed
// by the test, and delayed work (the shutter's steps, the lock's open
// display) armed but run only when the test says. Reached from QML as
// `appliancesFixture`.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/item.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/held_work.h"
#include "support/kind_fixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>
#include "support/test_session.h"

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
        m_held = std::make_unique<HeldWork>(HeldWork::Reach::All); // the items' own steps
        // A chosen socket picture uploads the display settings: to a closed
        // loopback port here, never to a name that must be looked up.
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
    }
    Q_INVOKABLE void tearDown()
    {
        m_held.reset();
        m_kinds.reset();
    }

    Q_INVOKABLE ItemObject *item(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }
    Q_INVOKABLE void setAdmin(bool admin) { m_kinds->building->isAdmin = admin; }
    // The building's picture entry for an item, as its settings would hold it
    // (not saved anywhere); the item's views redraw.
    Q_INVOKABLE void setItemView(int itemId, int position)
    {
        m_kinds->building->setting.itemViews[QString::number(itemId)] = quint32(position);
        if (const std::shared_ptr<Item> item = m_kinds->building->findItem(itemId))
            emit item->stateChanged();
    }

    Q_INVOKABLE QStringList sent() const { return m_kinds ? m_kinds->sentTexts() : QStringList(); }
    Q_INVOKABLE void clearSent() { m_kinds->clearSent(); }

    // A state report of the board for one item.
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        if (m_kinds)
            m_kinds->report(itemId, packet);
    }

    // The delays of the armed work, oldest first.
    Q_INVOKABLE QVariantList armed() const { return m_held ? m_held->delays() : QVariantList(); }
    // Runs the oldest armed work (its time has come); false when none is armed.
    Q_INVOKABLE bool runNext() { return m_held && m_held->runNext(); }

private:
    std::unique_ptr<KindFixture> m_kinds;
    std::unique_ptr<HeldWork> m_held;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new AppliancesFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("appliancesFixture"), fixture);
});

} // namespace

#include "appliances_hooks.moc"
