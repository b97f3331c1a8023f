#pragma once
// Turns the item it stands in about its centre without end, one turn per
// `period` ms, while `running`; each report of `item` starts the turn again
// from rest (the cooler's tile does so on every report, as its board's
// state may have been set anew). Stopped, the item keeps its angle.
//
//   Image { FanTurn { item: root.item; period: 1000; running: root.power === 1 } }
// Stepped by the window's frames (FrameSteps): a page makes many of these.

#include "frame_steps.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ItemObject;

class FanTurn : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)

public:
    explicit FanTurn(QQuickItem *parent = nullptr);

    ItemObject *item() const;
    void setItem(ItemObject *item);
    int period() const { return m_period; }
    void setPeriod(int period);
    bool running() const { return m_running; }
    void setRunning(bool running);

    // The angle `ms` into a turn of `period` ms, in degrees from rest.
    static double angleAt(qint64 ms, int period);

signals:
    void itemChanged();
    void periodChanged();
    void runningChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // From rest (a report, a start) or on from the angle it stands at.
    void follow(bool fromRest);

    QPointer<ItemObject> m_item;
    QMetaObject::Connection m_reports;
    int m_period = 2000;
    bool m_running = false;
    FrameSteps m_steps;
};
