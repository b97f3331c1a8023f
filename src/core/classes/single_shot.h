#pragma once
// Work that runs once after a delay on the event loop (the building stores'
// 1 s, 2 s and 5 s steps, the managers' pauses), on the clock of the current
// session, so a test's session on a fake clock holds it until the test moves
// time. Callers that know their session arm on its clock() instead.

#include <functional>

class SingleShot
{
public:
    using Task = std::function<void()>;

    // Arms the task on the current session's clock, tied to nothing.
    static void run(int delayMs, Task task);
};
