// The animation clock of the Qt Quick tests, reached from QML as
// `animationClock`: a test whose checks only look at where a fade, snap or
// page flip ends can run that motion faster than the clock
// (`animationClock.setSpeed(10)` in initTestCase, `setSpeed(1)` in
// cleanupTestCase). Real mouse and key events, timers and waits stay as they are.

#include "quick_test_hooks.h"
#include "support/fast_animations.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

namespace {

class AnimationClock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // 1 gives the toolkit's own clock back.
    Q_INVOKABLE void setSpeed(int speed)
    {
        m_fast.reset();
        if (speed > 1)
            m_fast = std::make_unique<FastAnimations>(speed);
    }

private:
    std::unique_ptr<FastAnimations> m_fast;
};

const bool animationClockRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("animationClock"), new AnimationClock(engine));
});

} // namespace

#include "animation_clock_hooks.moc"
