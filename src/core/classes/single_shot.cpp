/*
 * Hands a delayed task to the installed runner, or to a Qt timer when none is set.
 */
#include "classes/single_shot.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
SingleShot::Runner &runner()
{
    static SingleShot::Runner r;
    return r;
}
} // namespace

void SingleShot::run(int delayMs, Task task)
{
    if (runner()) {
        runner()(delayMs, std::move(task));
        return;
    }
    // With the application object as context, the task is dropped once that object is destroyed.
    QTimer::singleShot(delayMs, QCoreApplication::instance(), std::move(task));
}

void SingleShot::setRunner(Runner runner_) { runner() = std::move(runner_); }
