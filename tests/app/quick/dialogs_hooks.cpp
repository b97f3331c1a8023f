// Stand-ins for the dialog, tile and switched-light view tests: a building of
// the signed-in user with switched lights on one board (the kinds' shared
// fixture), more items and groups added by the test, every telegram caught
// instead of sent, board reports fed by the test, scene recording switched by
// the test, and a cloud emulator session for the rename. Reached from QML as
// `dialogsFixture`.

#include "classes/snackbar.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "models/building.h"
#include "models/item.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/item_factory.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/user.h"
#include "items/kind_views.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/cloud_session.h"
#include "support/kind_fixture.h"
#include "support/shown_snackbars.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 7;
constexpr int kBoard = 3;

class DialogsFixture : public QObject
{
    Q_OBJECT
public:
    // A fresh building 7 with switched lights 12 and 13 in its region 1
    // ("Hall", where the item selector finds every item), nothing sent yet.
    Q_INVOKABLE void setUp()
    {
        m_cloud.reset();
        m_kinds.reset();
        m_kinds = std::make_unique<KindFixture>(kBuilding, kBoard);
        auto hall = std::make_shared<Region>();
        hall->id = 1;
        hall->name = QStringLiteral("Hall");
        m_kinds->building->regions.push_back(hall);
        m_kinds->addItem(ItemTypes::SW_LIGHT, 12, 1, std::nullopt, QStringLiteral("Hall light"));
        m_kinds->addItem(ItemTypes::SW_LIGHT, 13, 2, std::nullopt, QStringLiteral("Desk light"));
        currentSession().snackbar().clearShown();
    }

    // One more item of the building, of the kind named as in ItemTypes ("DIM_LIGHT").
    Q_INVOKABLE bool addItem(const QString &kind, int id, int output, const QString &name)
    {
        const std::optional<ItemTypes> k = KindViews::kindOf(kind);
        const std::shared_ptr<Item> item = k ? m_kinds->make(*k, id, output, std::nullopt, name) : nullptr;
        if (item)
            m_kinds->building->items.push_back(item);
        return item != nullptr;
    }
    // A group of the building (region 1), members in order.
    Q_INVOKABLE void addGroup(int id, const QString &name, int masterId, const QVariantList &members)
    {
        std::vector<int> ids;
        for (const QVariant &m : members)
            ids.push_back(m.toInt());
        m_kinds->addGroup(id, name, masterId, ids);
    }

    Q_INVOKABLE ItemObject *light(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }
    Q_INVOKABLE QStringList sent() const { return m_kinds ? m_kinds->sentTexts() : QStringList(); }
    Q_INVOKABLE void clearSent() { m_kinds->clearSent(); }
    // What a rename the server agreed to does: the new name, then the
    // account kept.
    Q_INVOKABLE void rename(int itemId, const QString &name)
    {
        if (const std::shared_ptr<Item> item = m_kinds ? m_kinds->building->findItem(itemId) : nullptr) {
            item->setName(name);
            item->setTitle(name);
            currentSession().saveAccount();
        }
    }

    // A state report of the board for one item, as the board router hands it over.
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        if (m_kinds)
            m_kinds->report(itemId, packet);
    }

    Q_INVOKABLE void setRecording(bool on, const QString &packets = QStringLiteral("[]"))
    {
        m_kinds->setRecording(on, json::parse(packets).value_or(Json::array()));
        ViewParts::of(currentSession()).items().refreshBuilding(kBuilding);
    }
    Q_INVOKABLE QString scenePackets() const
    {
        return QString::fromStdString(json::dump(Json(m_kinds->building->currentScenario.packets)));
    }

    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }

    // Signs in against a fresh cloud emulator; its building 1 has switched light 101.
    Q_INVOKABLE bool startCloud()
    {
        currentSession().links().setSink({});
        m_cloud = std::make_unique<CloudSession>(currentSession());
        return m_cloud->start() && m_cloud->signIn();
    }
    Q_INVOKABLE ItemObject *cloudItem(int buildingId, int itemId)
    {
        return ViewParts::of(currentSession()).items().forItem(buildingId, itemId);
    }
    Q_INVOKABLE int cloudRequests(const QString &path) const { return m_cloud ? m_cloud->requestCount(path) : 0; }
    Q_INVOKABLE bool overrideCloud(const QString &path, int status, const QString &body)
    {
        return m_cloud && m_cloud->emulator.override(path, status, json::parse(body).value_or(Json::object()));
    }
    Q_INVOKABLE void stopCloud()
    {
        m_cloud.reset();
    }

private:
    std::unique_ptr<KindFixture> m_kinds;
    std::unique_ptr<CloudSession> m_cloud;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new DialogsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("dialogsFixture"), fixture);
});

} // namespace

#include "dialogs_hooks.moc"
