#include "toolkit/render_settle.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace rendersettle {
namespace {

// Image.Loading and Loader.Loading have the same value.
constexpr int kLoading = 2;

bool itemSettled(QQuickItem *item, QString *why)
{
    const QMetaObject *meta = item->metaObject();
    const bool loads = item->inherits("QQuickImageBase") || item->inherits("QQuickLoader");
    if (loads && item->property("status").toInt() == kLoading) {
        if (why)
            *why = QStringLiteral("%1 still loading").arg(QString::fromLatin1(meta->className()));
        return false;
    }
    // The history chart's series rise for a moment after each drawing.
    if (item->inherits("ThermostatPlot") && item->property("grow").toReal() < 1) {
        if (why)
            *why = QStringLiteral("chart series rising");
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

// A popup fades (and grows) in and out: until its transition has ended its
// colours are not yet the true ones. `opened` is true only when it is shown
// with no transition running, so a visible popup that is not opened moves.
// Popups are found among the objects (a dialog of DialogHost belongs to the
// window's content, a declared one to the item it is declared in).
bool popupSettled(const QObject *object, QString *why)
{
    if (!object->inherits("QQuickPopup"))
        return true;
    if (object->property("visible").toBool() && !object->property("opened").toBool()) {
        if (why)
            *why = QStringLiteral("popup %1 opening or closing")
                       .arg(object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                           : object->objectName());
        return false;
    }
    return true;
}

bool popupsSettled(const QObject *root, QString *why)
{
    if (!popupSettled(root, why))
        return false;
    const auto objects = root->findChildren<QObject *>();
    for (const QObject *object : objects)
        if (!popupSettled(object, why))
            return false;
    return true;
}

} // namespace

bool isSettled(QQuickWindow *window, QString *why)
{
    if (!window || !itemSettled(window->contentItem(), why))
        return false;
    if (!popupsSettled(window, why))
        return false;
    // The content item is not always a child object of the window.
    return window->contentItem()->parent() == window || popupsSettled(window->contentItem(), why);
}

bool isSettled(QObject *root, QString *why)
{
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        return isSettled(window, why);
    if (auto *item = qobject_cast<QQuickItem *>(root))
        return itemSettled(item, why) && popupsSettled(item, why);
    // A popup made on its own (a view's root) belongs to no object of the window.
    return !root || popupsSettled(root, why);
}

} // namespace rendersettle
