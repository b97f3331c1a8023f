// For the repeat dialog and date picker tests, reached from QML as
// `repeatFixture`: pinClock() pins the session's wall time (today, for the
// start day and the date picker) to a local moment the test chooses.

#include "quick_test_hooks.h"
#include "support/steered_clock.h"
#include "support/test_session.h"

#include <QDateTime>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

class RepeatFixture : public QObject
{
    Q_OBJECT
public:
    // A local date and time "2023-03-21T10:00:00"; "" gives the system clock back.
    Q_INVOKABLE void pinClock(const QString &localTime)
    {
        SteeredClock &clock = SteeredClock::of(currentSession());
        if (localTime.isEmpty()) {
            clock.pinWallTime(std::nullopt);
            return;
        }
        clock.pinWallTime(QDateTime::fromString(localTime, Qt::ISODate).toMSecsSinceEpoch());
    }
    // The local midnight that begins a Gregorian day "2023-03-21", in ms.
    Q_INVOKABLE double midnight(const QString &day) const
    {
        return double(QDate::fromString(day, Qt::ISODate).startOfDay().toMSecsSinceEpoch());
    }
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    auto *fixture = new RepeatFixture();
    fixture->setParent(engine);
    engine->rootContext()->setContextProperty(QStringLiteral("repeatFixture"), fixture);
});

} // namespace

#include "repeat_hooks.moc"
