// For the light dialog tests: the clock that names new schedules, set by the
// test instead of read from the system. Reached from QML as `lightsFixture`.

#include "classes/schedule.h"
#include "quick_test_hooks.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

class LightsFixture : public QObject
{
    Q_OBJECT
public:
    // A local date and time "2026-01-15T10:00:00"; "" gives the system clock back.
    Q_INVOKABLE void setScheduleClock(const QString &localTime)
    {
        if (localTime.isEmpty()) {
            Schedule::setClock({});
            return;
        }
        const QDateTime at = QDateTime::fromString(localTime, Qt::ISODate);
        Schedule::setClock([at] { return at; });
    }
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new LightsFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("lightsFixture"), fixture);
});

} // namespace

#include "lights_hooks.moc"
