#pragma once
// Animation time that runs `speed` times as fast as the clock, for tests that
// wait for fades, snaps and page flips whose end state alone is checked:
//
//   FastAnimations fast(10);   // installed until it goes out of scope
//
// Only the toolkit's animation clock is sped up (transitions, behaviours,
// flick and snap motion); timers, event time stamps and real waits stay as
// they are. It takes effect while no other animation driver is installed
// (the software and basic render loops leave the default one in place).

#include <QAbstractAnimation>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QTimerEvent>

class FastAnimations : public QAnimationDriver
{
public:
    explicit FastAnimations(int speed, QObject *parent = nullptr) : QAnimationDriver(parent), m_speed(speed)
    {
        install();
    }

    // Measured from the driver's own start, as the animation timer expects.
    qint64 elapsed() const override { return m_clock.isValid() ? m_clock.elapsed() * m_speed : 0; }

protected:
    void start() override
    {
        m_clock.start();
        m_tick.start(4, Qt::PreciseTimer, this);
        QAnimationDriver::start();
    }
    void stop() override
    {
        m_tick.stop();
        m_clock.invalidate();
        QAnimationDriver::stop();
    }
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() == m_tick.timerId())
            advance();
        else
            QAnimationDriver::timerEvent(event);
    }

private:
    int m_speed;
    QElapsedTimer m_clock;
    QBasicTimer m_tick;
};
