#pragma once
// Work that runs once after a delay on the event loop (the session's and the
// building stores' 1 s, 2 s and 5 s steps). Tests replace the runner so that
// time is injected: they see what was armed and run it themselves.

#include <functional>

class SingleShot
{
public:
    using Task = std::function<void()>;
    using Runner = std::function<void(int delayMs, Task task)>;

    // Arms the task (QTimer::singleShot unless a runner is installed).
    static void run(int delayMs, Task task);
    // Installs a runner (tests); an empty one restores the timer.
    static void setRunner(Runner runner);
};
