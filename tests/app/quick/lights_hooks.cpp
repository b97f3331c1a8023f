// For the light dialog tests, reached from QML as `lightsFixture`:
//  - setScheduleClock(): pins the session's wall time, which names new
//    schedules, to a moment the test chooses;
//  - startBoard(): building 9 on a board emulator on loopback, with dimmer 21
//    (on the board at brightness 40), switched light 22 (the board keeps its
//    schedules) and presence sensor 108 (the building's only); telegrams
//    travel over real UDP and the board's reports come back through the
//    board router.

#include "items/item_object.h"
#include "items/item_objects.h"
#include "toolkit/view_parts.h"
#include "quick_test_hooks.h"
#include "services/session.h"
#include "support/steered_clock.h"
#include "support/emulated_home.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>
#include "support/test_session.h"

namespace {

class LightsFixture : public QObject
{
    Q_OBJECT
public:
    // A local date and time "2026-01-15T10:00:00"; "" gives the system clock back.
    Q_INVOKABLE void setScheduleClock(const QString &localTime)
    {
        SteeredClock &clock = SteeredClock::of(currentSession());
        if (localTime.isEmpty()) {
            clock.pinWallTime(std::nullopt);
            return;
        }
        clock.pinWallTime(QDateTime::fromString(localTime, Qt::ISODate).toMSecsSinceEpoch());
    }

    // False (see boardError) when the emulator did not start or the link could not bind.
    Q_INVOKABLE bool startBoard()
    {
        tearDown();
        const Json items = Json::array({Json{{"id", 21}, {"kind", "dimmer"}, {"state", Json{{"st", 0}, {"br", 40}}}},
                                        Json{{"id", 22}, {"kind", "swl"}, {"state", Json{{"st", 0}}}}});
        m_home = std::make_unique<EmulatedHome>(kLightsBuilding, kLightsBoard);
        if (!m_home->start(items)) {
            m_error = m_home->error();
            return false;
        }
        m_home->addItem(ItemTypes::DIM_LIGHT, 21, 5, std::nullopt, QStringLiteral("Desk dimmer"));
        m_home->addItem(ItemTypes::SW_LIGHT, 22, 6, std::nullopt, QStringLiteral("Hall light"));
        m_home->addItem(ItemTypes::PIR_SENSOR, 108, 8, std::nullopt, QStringLiteral("Hall presence"));
        if (!m_home->link()) {
            m_error = QStringLiteral("the board link could not listen");
            return false;
        }
        return true;
    }
    Q_INVOKABLE void tearDown() { m_home.reset(); }
    Q_INVOKABLE QString boardError() const { return m_error; }
    Q_INVOKABLE QString boardLog() { return m_home ? m_home->logText() : QString(); }
    Q_INVOKABLE ItemObject *light(int id)
    {
        return ViewParts::of(currentSession()).items().forItem(kLightsBuilding, id);
    }
    // The telegram packets that reached the board, in order.
    Q_INVOKABLE QStringList sent() { return m_home ? m_home->sentPackets() : QStringList(); }

private:
    static constexpr int kLightsBuilding = 10;
    static constexpr int kLightsBoard = 12;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new LightsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("lightsFixture"), fixture);
});

} // namespace

#include "lights_hooks.moc"
