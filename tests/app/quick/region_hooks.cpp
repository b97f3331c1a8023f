// Stand-ins for the region dialog, group tile and selector tests: a building
// (id 7) of the signed-in user with named regions, items and groups added by
// the test, its main board set or not, and every command that would go to a
// board caught whole instead of sent. Reached from QML as `regionFixture`.

#include "constants/app_config.h"
#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/command_types.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "items/kind_views.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/kind_fixture.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include "support/test_session.h"

namespace {

class RegionFixture : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBuilding = 7;

    // A fresh building 7 with its main board, no region, item or group.
    Q_INVOKABLE void setUp(bool admin = true)
    {
        m_kinds.reset();
        m_kinds = std::make_unique<KindFixture>(kBuilding, 3);
        m_kinds->building->device_id = m_kinds->board->id;
        m_kinds->building->isAdmin = admin;
        // The display settings upload after each change: to a closed loopback
        // port here, never to a name that must be looked up.
        currentSession().settings().mainServer = QStringLiteral("https://127.0.0.1:9");
        m_sent.clear();
        currentSession().links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
            m_sent << commandTypeName(c.commandType()) + QStringLiteral(" ")
                          + QString::fromStdString(json::dump(c.toJson().value("packets", Json::array())));
        });
    }
    Q_INVOKABLE void tearDown()
    {
        m_kinds.reset();
        m_sent.clear();
    }
    Q_INVOKABLE void dropMainBoard() { m_kinds->building->device_id = 0; }

    Q_INVOKABLE void addRegion(int id, const QString &name)
    {
        auto r = std::make_shared<Region>();
        r->id = id;
        r->name = name;
        m_kinds->building->regions.push_back(r);
    }
    // An item of the kind named as in ItemTypes ("DIM_LIGHT") in a region.
    Q_INVOKABLE bool addItem(const QString &kind, int id, int output, const QString &name, int regionId)
    {
        const std::optional<ItemTypes> k = KindViews::kindOf(kind);
        const std::shared_ptr<Item> item = k ? m_kinds->make(*k, id, output, std::nullopt, name, regionId) : nullptr;
        if (item)
            m_kinds->building->items.push_back(item);
        return item != nullptr;
    }
    Q_INVOKABLE void addGroup(int id, const QString &name, int masterId, const QVariantList &members, int regionId)
    {
        std::vector<int> ids;
        for (const QVariant &m : members)
            ids.push_back(m.toInt());
        m_kinds->addGroup(id, name, masterId, ids, regionId);
    }
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        const std::optional<Json> j = json::parse(packet);
        if (const std::shared_ptr<Item> item = m_kinds ? m_kinds->building->findItem(itemId) : nullptr; item && j)
            item->onUpdateItem(*j);
    }
    Q_INVOKABLE QString regionName(int regionId) const
    {
        const auto r = m_kinds ? m_kinds->building->findRegion(regionId) : nullptr;
        return r ? r->name : QString();
    }

    // "<command name> <packets>" of every command, in order.
    Q_INVOKABLE QStringList sent() const { return m_sent; }
    Q_INVOKABLE void clearSent() { m_sent.clear(); }

private:
    std::unique_ptr<KindFixture> m_kinds;
    QStringList m_sent;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new RegionFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("regionFixture"), fixture);
});

} // namespace

#include "region_hooks.moc"
