#pragma once
// The moving bars of a music tile while its zone plays, drawn as one item:
// four white bars, each rising and falling through its own four heights every
// two seconds (eased in and out), over a square stage of 100 units. A page
// of playing zones makes one of these for each, so a bar is a plain box of
// the scene graph and the loop follows the window's frames (FrameSteps): a
// picture painted per tile and frame cost more than the rest of the tile.
//
//   MusicBars { width: side; height: side }

#include "frame_steps.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class MusicBars : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Where the loop is, in frames of 30 a second (0 to 60): what the tests
    // read and steer while it is not running.
    Q_PROPERTY(double frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)

public:
    static constexpr int kBars = 4;
    static constexpr int kKeys = 4;  // heights a loop passes through
    static constexpr double kFrames = 60;
    static constexpr int kLoopMs = 2000;

    explicit MusicBars(QQuickItem *parent = nullptr);

    double frame() const { return m_frame; }
    void setFrame(double frame);
    bool running() const { return m_running; }
    void setRunning(bool running);

    // The height of bar `bar` at `frame`, as a fraction of its full height.
    static double heightAt(int bar, double frame);
    // Bar `bar` at `frame` on a stage of `side` units: its box, in the item's
    // coordinates.
    Q_INVOKABLE QRectF barRect(int bar) const;

signals:
    void frameChanged();
    void runningChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    void follow();

    double m_frame = 0;
    bool m_running = true;
    double m_startFrame = 0; // where the loop (re)started
    FrameSteps m_steps;
};
