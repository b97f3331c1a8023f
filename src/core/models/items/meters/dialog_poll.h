#pragma once
// The polls of the meters' open dialogs. Time is injected: the periodic
// steps are armed on the clock given (the session's; a fake in tests);
// stopping a poll (or dropping it) drops its next step.
//
//   RangeMeterPoll poll(clock, meter);   // 1 s full-state request, paused while dragging
//   poll.start();  ...  poll.setDragging(true);  ...  poll.stop();

#include <QObject>

#include <memory>

class Clock;
class Power;
class RangeMeter;

class DialogPoll : public QObject
{
    Q_OBJECT
public:
    DialogPoll(Clock &clock, int intervalMs);
    ~DialogPoll() override;
    DialogPoll(const DialogPoll &) = delete;
    DialogPoll &operator=(const DialogPoll &) = delete;

    void start(); // restarts a running poll
    void stop();
    bool running() const { return bool(m_armed); }

signals:
    // A period has passed while running.
    void due();

private:
    void arm();

    Clock &m_clock;
    int m_intervalMs;
    // The context of the armed step: its end drops the step.
    std::unique_ptr<QObject> m_armed;
};

// The distance meter's dialog: a full-state request every second, none
// while the range slider is held (and none while a scene is recorded, as
// every full-state request). The first goes out one second after opening.
class RangeMeterPoll
{
public:
    static constexpr int kIntervalMs = 1000;
    RangeMeterPoll(Clock &clock, std::weak_ptr<RangeMeter> meter);

    void start() { m_poll.start(); }
    void stop() { m_poll.stop(); }
    bool running() const { return m_poll.running(); }
    void setDragging(bool dragging) { m_dragging = dragging; }
    bool dragging() const { return m_dragging; }
    // One step of the poll.
    void tick();

private:
    std::weak_ptr<RangeMeter> m_meter;
    bool m_dragging = false;
    DialogPoll m_poll;
};

// The voltage manager's dialog: a read request at opening and every 3
// seconds, none while the building records a scene (a question to the board
// is no scene step). While it runs, every report of the item redraws its
// views through the item's dialog slot, which it owns until it stops (a
// later dialog may take the slot over).
class PowerPoll
{
public:
    static constexpr int kIntervalMs = 3000;
    PowerPoll(Clock &clock, std::weak_ptr<Power> power);
    ~PowerPoll();
    PowerPoll(const PowerPoll &) = delete;
    PowerPoll &operator=(const PowerPoll &) = delete;

    void start();
    void stop();
    bool running() const { return m_poll.running(); }
    // One step of the poll (also the request at opening).
    void tick();

private:
    std::weak_ptr<Power> m_power;
    DialogPoll m_poll;
    bool m_dialogOpen = false; // counted in on the item
};
