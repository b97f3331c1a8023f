// Stand-ins for the colour-light and tunable-white Qt Quick tests, reached
// from QML as `colourFixture`:
//  - setUp(): the kinds' small building (board 3) with colour lights 31, 32,
//    33, tunable-white light 41 and group 50 of the three colour lights
//    (master 32); every telegram caught, board reports fed by the test.
//    withSensors adds presence sensor 108 and input 107.
//  - startBoard(): the same lights on a board emulator on loopback instead:
//    telegrams travel over real UDP and the emulator's reports come back
//    through the board router.
// Time is injected in both: work armed on the session's clock (the ring's 250 ms
// settle) waits until the test runs it.

#include "classes/snackbar.h"
#include "models/building.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_factory.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/emulated_home.h"
#include "support/held_work.h"
#include "support/kind_fixture.h"
#include "support/shown_snackbars.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>
#include "support/test_session.h"

namespace {

constexpr int kBuilding = 8;
constexpr int kBoardId = 11;

class ColourFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setUp(bool withSensors = false)
    {
        tearDown();
        m_kinds = std::make_unique<KindFixture>(kBuilding, 3);
        addLights([this](ItemTypes kind, int id, int output, const QString &name) {
            m_kinds->addItem(kind, id, output, std::nullopt, name);
        });
        if (withSensors) {
            m_kinds->addItem(ItemTypes::PIR_SENSOR, 108, 8, std::nullopt, QStringLiteral("Hall presence"));
            m_kinds->addItem(ItemTypes::Input, 107, 7, std::nullopt, QStringLiteral("Door input"));
        }
        m_kinds->addGroup(50, QStringLiteral("Colours"), 32, {31, 32, 33});
        armTime();
    }

    // The lights on an emulated board: false (see boardError) when it did not start.
    Q_INVOKABLE bool startBoard()
    {
        tearDown();
        Json items = Json::array();
        for (int id : {31, 32, 33})
            items.push_back(Json{{"id", id}, {"kind", "rgb"}, {"state", Json{{"st", 0}, {"r", 255}, {"g", 0}, {"b", 0}}}});
        items.push_back(Json{{"id", 41}, {"kind", "zellight"}, {"state", Json{{"st", 0}}}});
        m_home = std::make_unique<EmulatedHome>(kBuilding, kBoardId);
        if (!m_home->start(items)) {
            m_error = m_home->error();
            return false;
        }
        addLights([this](ItemTypes kind, int id, int output, const QString &name) {
            m_home->addItem(kind, id, output, std::nullopt, name);
        });
        const bool linked = m_home->link();
        armTime();
        return linked;
    }
    Q_INVOKABLE QString boardError() const { return m_error; }
    Q_INVOKABLE QString boardLog() { return m_home ? m_home->logText() : QString(); }

    Q_INVOKABLE void tearDown()
    {
        m_held.reset();
        m_kinds.reset();
        m_home.reset();
        currentSession().snackbar().clearShown();
    }

    Q_INVOKABLE ItemObject *light(int id) { return ViewParts::of(currentSession()).items().forItem(kBuilding, id); }

    // Telegram packets caught (setUp) or that reached the emulator (startBoard), in order.
    Q_INVOKABLE QStringList sent()
    {
        QStringList list;
        if (m_kinds)
            for (const std::string &p : m_kinds->sentPackets())
                list << QString::fromStdString(p);
        if (m_home)
            list << m_home->sentPackets();
        return list;
    }
    Q_INVOKABLE void clearSent()
    {
        if (m_kinds)
            m_kinds->clearSent();
    }

    Q_INVOKABLE void report(int itemId, const QString &packet)
    {
        const std::optional<Json> j = json::parse(packet);
        const std::shared_ptr<Building> building = m_kinds ? m_kinds->building : m_home ? m_home->building() : nullptr;
        if (const std::shared_ptr<Item> item = building ? building->findItem(itemId) : nullptr; item && j)
            item->onUpdateItem(*j);
    }

    Q_INVOKABLE void setRecording(bool on)
    {
        if (m_kinds) {
            m_kinds->building->scenarioMode = on;
            m_kinds->building->currentScenario = Scenario();
        }
    }

    // Work armed for later with this delay, and running it (time passing).
    Q_INVOKABLE int armed(int delayMs) const { return m_held ? m_held->count(delayMs) : 0; }
    Q_INVOKABLE void runArmed(int delayMs)
    {
        if (m_held)
            m_held->runDue(delayMs);
    }

    Q_INVOKABLE QStringList snackbars() const { return shownSnackbars(); }

private:
    template <class Add>
    void addLights(Add add)
    {
        add(ItemTypes::RGB_LIGHT, 31, 1, QStringLiteral("Hall colour"));
        add(ItemTypes::RGB_LIGHT, 32, 2, QStringLiteral("Porch colour"));
        add(ItemTypes::RGB_LIGHT, 33, 3, QStringLiteral("Desk colour"));
        add(ItemTypes::ZelLight, 41, 4, QStringLiteral("Desk white"));
    }

    void armTime() { m_held = std::make_unique<HeldWork>(); }

    std::unique_ptr<KindFixture> m_kinds;
    std::unique_ptr<EmulatedHome> m_home;
    std::unique_ptr<HeldWork> m_held;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ColourFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("colourFixture"), fixture);
});

} // namespace

#include "colour_hooks.moc"
