// Stand-ins for the wall touch panel's view tests: a building of the
// signed-in user with regions 3, 5 and 8, an alarm panel (when asked) and a
// wall touch panel (50) on its own board, the dialog opened as the
// application opens it, and the panel's find messages fed by the test.
// Reached from QML as `touchPanelFixture`.

#include "models/building.h"
#include "models/item.h"
#include "classes/storage_manager.h"
#include "models/items/touch_panel/touch_panel.h"
#include "models/items/touch_panel/touch_panel_seal.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/touch_panel_manager.h"
#include "support/kind_fixture.h"
#include "widgets/dialog_requests.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 9;
constexpr int kBoard = 6;

class TouchPanelFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setUp(bool admin = true, bool alarm = false)
    {
        Session &session = currentSession();
        m_kinds.reset();
        m_kinds = std::make_unique<KindFixture>(kBuilding, kBoard);
        m_kinds->board->pk = QStringLiteral("Pk0123456789abcd");
        m_kinds->user->mobile = QStringLiteral("09120000000");
        session.store().remove(QStringLiteral("tpPairings")); // every case starts unpaired
        session.store().remove(QStringLiteral("tpPairingsHeard"));
        m_kinds->building->isAdmin = admin;
        for (int id : {3, 5, 8}) {
            auto r = std::make_shared<Region>();
            r->id = id;
            r->name = QStringLiteral("Room %1").arg(id);
            m_kinds->building->regions.push_back(r);
        }
        if (alarm)
            m_kinds->addItem(ItemTypes::Security, 60, 1, std::nullopt, QStringLiteral("Alarm"));
        m_kinds->addItem(ItemTypes::TouchPanel, 50, 1, std::nullopt, QStringLiteral("Hall panel"));
        session.auth().isTP = false;
        m_finds = 0;
        // The panel's find answers and dialog go through the session's
        // manager; the dialog as the application opens it.
        disconnect(m_answers);
        disconnect(m_dialogs);
        TouchPanelManager &panels = session.touchPanels();
        m_answers = connect(&panels, &TouchPanelManager::datagramWanted, this, [this] { ++m_finds; });
        m_dialogs = connect(&panels, &TouchPanelManager::dialogWanted, this, [&session](const TouchPanel &panel) {
            DialogRequests::of(session).openItemDialog(panel);
        });
    }
    Q_INVOKABLE ItemObject *item(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }
    Q_INVOKABLE void setPanelMode(bool on) { currentSession().auth().isTP = on; }
    // A find message of the panel, as the manager hands it over.
    Q_INVOKABLE void heard()
    {
        if (auto p = panel())
            p->onUpdateItem(Json{{"uid", "B6"}, {"fromTP", true}, {"ip", "127.0.0.1"}});
    }
    // A find of the panel sealed under the key of `code`, as it arrives on
    // the board link from the panel's address.
    Q_INVOKABLE void sealedFind(const QString &code)
    {
        auto p = panel();
        if (!p)
            return;
        const QString uid = p->getDevice()->uid;
        const Json find{{"uid", uid.toStdString()}, {"fromTP", true}};
        TouchPanelManager &panels = currentSession().touchPanels();
        const QByteArray key = tp_seal::pairingKey(QStringLiteral("Pk0123456789abcd"), uid, code);
        panels.handleTPFind(tp_seal::findFrame(panels.sealCounters(), find, key, tp_seal::Kind::Find),
                            QHostAddress(QStringLiteral("127.0.0.2")));
    }
    Q_INVOKABLE QVariantList regions() const
    {
        QVariantList out;
        if (auto p = panel())
            for (int id : p->config.regions)
                out << id;
        return out;
    }
    Q_INVOKABLE QString editForm() const
    {
        auto p = panel();
        return p ? QString::fromStdString(json::dump(p->config.toEditJson())) : QString();
    }
    Q_INVOKABLE int finds() const { return m_finds; }
    Q_INVOKABLE bool paired() const
    {
        auto p = panel();
        return p && p->panelKey() == tp_seal::pairingKey(QStringLiteral("Pk0123456789abcd"), p->getDevice()->uid,
                                                         QStringLiteral("123456789012"));
    }
    // The code the panel's registration page is showing (digits only).
    Q_INVOKABLE QString pairingCode() const { return currentSession().touchPanels().pairingCode(); }
    // The registration page's side of the manager: open while a page is
    // shown; an identity as the board's assignment leaves it ("" clears it).
    Q_INVOKABLE bool registrationOpen() const { return currentSession().touchPanels().registrationOpen(); }
    Q_INVOKABLE void setIdentity(const QString &uid, const QString &qrCode)
    {
        TouchPanelManager &m = currentSession().touchPanels();
        m.registration.uid = uid;
        m.registration.qrCode = qrCode;
        emit m.registrationChanged();
    }

private:
    std::shared_ptr<TouchPanel> panel() const
    {
        if (!m_kinds)
            return nullptr;
        for (const auto &i : m_kinds->building->items)
            if (auto p = std::dynamic_pointer_cast<TouchPanel>(i))
                return p;
        return nullptr;
    }
    std::unique_ptr<KindFixture> m_kinds;
    int m_finds = 0;
    QMetaObject::Connection m_answers;
    QMetaObject::Connection m_dialogs;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new TouchPanelFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("touchPanelFixture"), fixture);
});

} // namespace

#include "touch_panel_hooks.moc"
