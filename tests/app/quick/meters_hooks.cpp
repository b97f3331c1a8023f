// Stand-ins for the meter, voltage-manager and GSM view tests: a building of
// the signed-in user with a multimeter (40), a distance meter (41), a lux
// meter (42), a voltage manager (43) and a GSM module (44) on one board,
// every telegram caught instead of sent, board reports fed by the test, the
// administrator flag, the user's member row (its messaging right) and scene
// recording switched by the test, and the
// dialogs' polls on injected time (tick() is one period). Reached from QML
// as `metersFixture`.

#include "classes/snackbar.h"
#include "models/building.h"
#include "models/item.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/kind_fixture.h"
#include "support/shown_snackbars.h"
#include "support/steered_clock.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 8;
constexpr int kBoard = 4;

class MetersFixture : public QObject
{
    Q_OBJECT
public:
    // A fresh building 8 with the five items, nothing sent, no poll armed.
    Q_INVOKABLE void setUp(bool admin = true)
    {
        m_kinds.reset();
        clock().hold(SteeredClock::Hold::None); // drops the polls of the test before
        clock().hold(SteeredClock::Hold::All);
        m_kinds = std::make_unique<KindFixture>(kBuilding, kBoard);
        m_kinds->addItem(ItemTypes::MultiMeter, 40, 1, std::nullopt, QStringLiteral("Mains meter"));
        m_kinds->addItem(ItemTypes::RangeMeter, 41, 2, std::nullopt, QStringLiteral("Garage distance"));
        m_kinds->addItem(ItemTypes::LuxMeter, 42, 3, std::nullopt, QStringLiteral("Hall light level"));
        m_kinds->addItem(ItemTypes::POWER, 43, 4, std::nullopt, QStringLiteral("Voltage manager"));
        m_kinds->addItem(ItemTypes::GSM_Module, 44, 5, *json::parse(std::string(R"({"mobile":"09120000090"})")),
                         QStringLiteral("SIM module"));
        m_kinds->building->isAdmin = admin;
        currentSession().snackbar().clearShown();
    }
    Q_INVOKABLE void setAdmin(bool admin) { m_kinds->building->isAdmin = admin; }
    // The signed-in user's row among the building's members with its "sms"
    // right; -1 takes the row away.
    Q_INVOKABLE void setMember(int sms)
    {
        m_kinds->building->users.clear();
        if (sms < 0)
            return;
        auto row = std::make_shared<User>();
        row->id = KindFixture::kUser;
        row->sms = sms;
        m_kinds->building->users.push_back(row);
    }

    Q_INVOKABLE ItemObject *item(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }
    Q_INVOKABLE QStringList sent() const { return m_kinds ? m_kinds->sentTexts() : QStringList(); }
    Q_INVOKABLE void clearSent() { m_kinds->clearSent(); }
    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        if (m_kinds)
            m_kinds->report(itemId, packet);
    }
    Q_INVOKABLE void setRecording(bool on)
    {
        m_kinds->setRecording(on);
        ViewParts::of(currentSession()).items().refreshBuilding(kBuilding);
    }
    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }

    // One period of every poll still running.
    Q_INVOKABLE void tick() { clock().runWaiting(); }
    // The intervals of the polls still running.
    Q_INVOKABLE QVariantList polls() const
    {
        QVariantList list;
        for (int ms : clock().delays())
            list << ms;
        return list;
    }

private:
    // The session's clock holds the polls' steps until tick().
    static SteeredClock &clock() { return SteeredClock::of(currentSession()); }
    std::unique_ptr<KindFixture> m_kinds;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new MetersFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("metersFixture"), fixture);
});

} // namespace

#include "meters_hooks.moc"
