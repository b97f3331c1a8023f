// Stand-ins for the condition dialogs' Qt Quick tests, reached from QML as
// `conditionFixture`: start() puts a building on a board emulator on
// loopback with two transmitters (infrared and radio) that capture a key
// while they learn, a thermostat and regions with keys, so learning telegrams
// and the captured code travel over real UDP.

#include "models/building.h"
#include "models/item_type.h"
#include "models/region.h"
#include "models/items/security/security_rules.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/emulated_home.h"
#include "support/test_session.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

constexpr int kConditionsBuilding = 12;
constexpr int kConditionsBoard = 13;

class ConditionFixture : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE bool start()
    {
        tearDown();
        const Json capture = Json{{"data", Json::array({32, 223, 16, 239})}, {"isRaw", false}, {"freq", 38000}};
        const Json items = Json::array({
            Json{{"id", 201}, {"kind", "ir_remote"}, {"state", {{"temperature", 23}, {"capture", capture}}}},
            Json{{"id", 202}, {"kind", "rf_remote"}, {"state", {{"temperature", 23}}}},
        });
        m_home = std::make_unique<EmulatedHome>(kConditionsBuilding, kConditionsBoard);
        if (!m_home->start(items)) {
            m_error = m_home->error();
            return false;
        }
        const std::shared_ptr<Building> &b = m_home->building();
        auto region = std::make_shared<Region>();
        region->id = 1;
        region->name = QStringLiteral("Hall");
        b->regions.push_back(region);
        m_home->addItem(ItemTypes::UniversalIRRemote, 201, 201, Json::object(), QStringLiteral("Infrared"));
        m_home->addItem(ItemTypes::UniversalRFRemote, 202, 202, Json::object(), QStringLiteral("Radio"));
        m_home->addItem(ItemTypes::KEY, 203, 203, Json::object(), QStringLiteral("Hall key"));
        if (!m_home->link())
            return false;
        region->allowed = true;
        return true;
    }
    Q_INVOKABLE QString error() const { return m_error; }
    Q_INVOKABLE void tearDown() { m_home.reset(); }
    // Wrong alarm passwords are counted across pads and runs: a test that
    // locks the demo panel out frees it for the tests after it.
    Q_INVOKABLE void clearAlarmLockout() const { currentSession().alarmLockout().clear(); }
    Q_INVOKABLE int buildingId() const { return kConditionsBuilding; }
    Q_INVOKABLE void setLocation(bool known) const
    {
        if (m_home)
            m_home->building()->hasLocation = known;
    }
    // The learning switches the emulator heard: "id:enable:type:code".
    Q_INVOKABLE QStringList learns()
    {
        QStringList out;
        if (m_home)
            for (const Json &line : m_home->log())
                if (line.value("event", "") == "remote" && line.value("action", "") == "learn")
                    out << QStringLiteral("%1:%2:%3:%4")
                               .arg(line.value("id", 0))
                               .arg(line.value("enable", false) ? 1 : 0)
                               .arg(line.value("type", Json()).is_number() ? line.at("type").get<int>() : -1)
                               .arg(line.value("code", Json()).is_number() ? line.at("code").get<int>() : -1);
        return out;
    }

    ~ConditionFixture() override { tearDown(); }

private:
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool conditionHooksRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new ConditionFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("conditionFixture"), fixture);
});

} // namespace

#include "program_conditions_hooks.moc"
