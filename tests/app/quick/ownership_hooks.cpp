// For the ownership Qt Quick Test, reached from QML as `ownershipProbe`: the
// signed-in account of a fresh cloud emulator (building 1 of the shared
// account), the invokables of a view model that hand QML an object, and
// whether such an object is kept by C++ (a parent or C++ ownership) rather
// than given to the script collector.

#include "quick_test_hooks.h"
#include "support/cloud_session.h"
#include "support/test_session.h"

#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStringList>

#include <memory>

namespace {

class OwnershipProbe : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE bool startCloud()
    {
        m_cloud = std::make_unique<CloudSession>(currentSession());
        return m_cloud->start() && m_cloud->signIn();
    }
    Q_INVOKABLE void stopCloud() { m_cloud.reset(); }

    // The invokables of `object` (its own and its bases') whose answer is a
    // QObject pointer, by name.
    Q_INVOKABLE QStringList objectInvokables(QObject *object) const
    {
        QStringList out;
        if (!object)
            return out;
        const QMetaObject *meta = object->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot)
                continue;
            if (m.returnMetaType().flags().testFlag(QMetaType::PointerToQObject)
                && !out.contains(QString::fromLatin1(m.name())))
                out << QString::fromLatin1(m.name());
        }
        return out;
    }
    Q_INVOKABLE bool keptByCpp(QObject *object) const
    {
        return object && (object->parent() || QQmlEngine::objectOwnership(object) == QQmlEngine::CppOwnership);
    }

private:
    std::unique_ptr<CloudSession> m_cloud;
};

const bool registered = QuickTestHooks::add([](QQmlEngine *engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("ownershipProbe"), new OwnershipProbe(engine));
});

} // namespace

#include "ownership_hooks.moc"
