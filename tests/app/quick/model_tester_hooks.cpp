// `modelTester.watch(model)` from a Qt Quick test: every signal the list model
// sends from then on is checked for consistency (rows, indexes, the order of
// begin and end) by QAbstractItemModelTester, which stops the run on the first
// fault, so a test that drives a view through real input also proves its
// model sound. `resets(model)` counts the model's resets since it was
// watched: a keyed list shows a change as row signals, never as a reset.

#include "quick_test_hooks.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

class ModelTesterHook : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // False when `object` is no item model.
    Q_INVOKABLE bool watch(QObject *object)
    {
        auto *model = qobject_cast<QAbstractItemModel *>(object);
        if (!model)
            return false;
        if (m_resets.contains(model))
            return true;
        // Owned by the model, so it goes with it.
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal, model);
        m_resets.insert(model, 0);
        connect(model, &QAbstractItemModel::modelReset, this, [this, model] { ++m_resets[model]; });
        connect(model, &QObject::destroyed, this, [this, model] { m_resets.remove(model); });
        return true;
    }

    // -1 when `object` is not watched.
    Q_INVOKABLE int resets(QObject *object) const
    {
        return m_resets.value(qobject_cast<QAbstractItemModel *>(object), -1);
    }

private:
    QHash<const QAbstractItemModel *, int> m_resets;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("modelTester"), new ModelTesterHook(engine));
});

} // namespace

#include "model_tester_hooks.moc"
