/*
 * Draws four bars whose heights loop through a table of percentages. follow() takes up the loop
 * from the current frame when running, visibility or the window changes. Its steps call
 * setFrame(), which schedules a repaint, and updatePaintNode() then gets each bar's box from
 * barRect(), which asks heightAt().
 */
#include "items/music_bars.h"

#include <QEasingCurve>
#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Each bar's heights (percent of its full height) at frames 0, 15, 30 and 45;
// the loop ends where it began.
constexpr std::array<std::array<double, MusicBars::kKeys>, MusicBars::kBars> kHeights = {{
    {30, 100, 45, 80},
    {90, 35, 100, 50},
    {55, 85, 30, 100},
    {100, 50, 75, 35},
}};
// The stage: bars 10 wide centred at 26, 42, 58 and 74, standing on 82, 64
// high at full height.
constexpr double kStage = 100;
constexpr double kFirstCentre = 26;
constexpr double kPitch = 16;
constexpr double kWidth = 10;
constexpr double kBase = 82;
constexpr double kFull = 64;

const QEasingCurve &easing()
{
    // Out of each height slowly and slowly into the next.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.5, 0), QPointF(0.5, 1), QPointF(1, 1));
        return c;
    }();
    return curve;
}
} // namespace

MusicBars::MusicBars(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void MusicBars::setFrame(double frame)
{
    // Wraps before comparing: 75 becomes 15, 60 becomes 0, and a negative frame becomes 0, so
    // setting 60 over a stored 0 emits nothing.
    frame = std::fmod(std::max(0.0, frame), kFrames);
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
    emit frameChanged();
}

void MusicBars::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    follow();
    emit runningChanged();
}

void MusicBars::componentComplete()
{
    QQuickItem::componentComplete();
    follow();
}

void MusicBars::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        follow();
}

void MusicBars::follow()
{
    if (!isComponentComplete())
        return;
    // The steps add to this frame, so the loop resumes where it stood: from 15, 500 ms give 15 +
    // 500 * 60 / 2000 = 30.
    m_startFrame = m_frame;
    m_steps.follow(this, m_running, [this](qint64 ms) {
        setFrame(m_startFrame + double(ms) * kFrames / kLoopMs);
    });
}

double MusicBars::heightAt(int bar, double frame)
{
    if (bar < 0 || bar >= kBars)
        return 0;
    const double span = kFrames / kKeys;
    frame = std::fmod(std::max(0.0, frame), kFrames);
    // At frame 52.5 bar 0 is halfway through key 3, and the wrap to key 0 takes it from 80 towards
    // 30, giving 0.55. The min keeps the index inside the table.
    const int key = std::min(kKeys - 1, int(frame / span));
    const double from = kHeights[std::size_t(bar)][std::size_t(key)];
    const double to = kHeights[std::size_t(bar)][std::size_t((key + 1) % kKeys)];
    const double t = easing().valueForProgress((frame - key * span) / span);
    return (from + (to - from) * t) / 100.0;
}

QRectF MusicBars::barRect(int bar) const
{
    // The shorter side sets the scale. In a 50 by 50 item bar 0 at frame 0 is 19.2 units high with
    // its top at 62.8, so its box starts at (10.5, 31.4) and measures 5 by 9.6.
    const double scale = std::min(width(), height()) / kStage;
    const double high = kFull * heightAt(bar, m_frame);
    const QRectF onStage(kFirstCentre + bar * kPitch - kWidth / 2, kBase - high, kWidth, high);
    return QRectF(onStage.x() * scale, onStage.y() * scale, onStage.width() * scale, onStage.height() * scale);
}

QSGNode *MusicBars::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QSGNode *bars = old;
    if (!bars) {
        bars = new QSGNode;
        for (int bar = 0; bar < kBars; ++bar) {
            QSGRectangleNode *box = window()->createRectangleNode();
            box->setColor(Qt::white);
            bars->appendChildNode(box);
        }
    }
    // Children stay in the order they were appended, so counting them gives the bar's index.
    int bar = 0;
    for (QSGNode *box = bars->firstChild(); box; box = box->nextSibling())
        static_cast<QSGRectangleNode *>(box)->setRect(barRect(bar++));
    return bars;
}
