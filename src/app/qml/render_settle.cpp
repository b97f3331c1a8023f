/*
 * Tells whether a QML scene still has images or loaders loading or a stack view in transition, by
 * walking the item tree depth first and stopping at the first busy item, whose reason goes into
 * `why` if given.
 */
#include "qml/render_settle.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace rendersettle {
namespace {

// Image.Loading and Loader.Loading have the same value.
constexpr int kLoading = 2;

bool itemSettled(QQuickItem *item, QString *why)
{
    const QMetaObject *meta = item->metaObject();
    // inherits() matches by class name, so no private Qt Quick header is needed, and it covers
    // derived types such as Image.
    const bool loads = item->inherits("QQuickImageBase") || item->inherits("QQuickLoader");
    if (loads && item->property("status").toInt() == kLoading) {
        if (why)
            *why = QStringLiteral("%1 still loading").arg(QString::fromLatin1(meta->className()));
        return false;
    }
    if (item->inherits("QQuickStackView") && item->property("busy").toBool()) {
        if (why)
            *why = QStringLiteral("StackView in transition");
        return false;
    }
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        if (!itemSettled(child, why))
            return false;
    return true;
}

} // namespace

bool isSettled(QQuickWindow *window, QString *why)
{
    return window && itemSettled(window->contentItem(), why);
}

bool isSettled(QObject *root, QString *why)
{
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        return isSettled(window, why);
    if (auto *item = qobject_cast<QQuickItem *>(root))
        return itemSettled(item, why);
    // A root that is neither a window nor an item has no item tree to wait for.
    return true;
}

} // namespace rendersettle
