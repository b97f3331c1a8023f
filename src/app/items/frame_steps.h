#pragma once
// A loop that moves with the frames its item's window makes, for tiles a
// page makes by the dozen: one connection to the window and a clock, where
// an animation object per tile cost more than the rest of the tile. It steps
// once per frame, before the window synchronises, and asks for the next
// frame; stopped, hidden or off a window it asks for nothing, so a page of
// still tiles draws no frames.
//
//   FrameSteps m_steps;                       // a member of the item
//   m_steps.follow(this, running, [this](qint64 ms) { ... });
// `ms` counts from the last (re)start.

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

class FrameSteps
{
public:
    // Starts counting from 0 when `run` holds and `item` is shown on a
    // window, else stops. Call it again when any of those change.
    void follow(QQuickItem *item, bool run, std::function<void(qint64 ms)> step)
    {
        QObject::disconnect(m_frames);
        QQuickWindow *window = item->window();
        if (!run || !window || !item->isVisible())
            return;
        m_clock.start();
        m_frames = QObject::connect(window, &QQuickWindow::afterAnimating, item, [this, window, step = std::move(step)] {
            step(m_clock.elapsed());
            window->update();
        });
        window->update();
    }

private:
    QElapsedTimer m_clock;
    QMetaObject::Connection m_frames;
};
