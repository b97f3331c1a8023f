// `placement.settle(item, ms)`: waits until no item below `item` has a polish
// pass pending (positioners, layouts and views place their children there),
// under one deadline for the whole subtree. Waiting item by item with the
// toolkit's own timeout each let one item that polishes again every frame turn
// a slow machine's run into minutes; this one answers false instead.

#include "quick_test_hooks.h"

#include <QDeadlineTimer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest/quicktest.h>

namespace {

class Placement : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE bool settle(QQuickItem *item, int timeoutMs = 5000) const
    {
        if (!item)
            return false;
        QDeadlineTimer deadline(timeoutMs);
        return settleBelow(item, deadline);
    }

private:
    static bool settleBelow(QQuickItem *item, const QDeadlineTimer &deadline)
    {
        if (QQuickTest::qIsPolishScheduled(item)
            && !QQuickTest::qWaitForPolish(item, int(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
        const auto children = item->childItems();
        for (QQuickItem *child : children) {
            if (!settleBelow(child, deadline))
                return false;
        }
        return true;
    }
};

const bool placementRegistered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("placement"), new Placement(engine));
});

} // namespace

#include "placement_hooks.moc"
