#include "toolkit/dialog_host.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"

#include <QDebug>

#include <algorithm>
#include <QSet>
#include <QGuiApplication>
#include <QJSValueIterator>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

DialogHost *DialogHost::create(QQmlEngine *, QJSEngine *)
{
    DialogHost *host = &ViewParts::of(viewSession()).dialogs();
    QQmlEngine::setObjectOwnership(host, QQmlEngine::CppOwnership);
    return host;
}

QList<QObject *> DialogHost::openDialogs() const
{
    QList<QObject *> list;
    for (const QPointer<QObject> &d : m_open)
        if (d)
            list.append(d.data());
    return list;
}

namespace {

QVariantMap propertiesOf(const QJSValue &properties)
{
    QVariantMap map;
    if (!properties.isObject())
        return map;
    QJSValueIterator it(properties);
    while (it.hasNext()) {
        it.next();
        const QJSValue v = it.value();
        if (v.isQObject()) {
            map.insert(it.name(), QVariant::fromValue(v.toQObject()));
        } else if (v.isCallable()) {
            map.insert(it.name(), QVariant::fromValue(v));
        } else {
            // Plain objects go by reference; values (texts, numbers, sizes,
            // lists of values) as values.
            const QVariant value = v.toVariant();
            if (value.typeId() == QMetaType::QVariantMap)
                map.insert(it.name(), QVariant::fromValue(v));
            else
                map.insert(it.name(), value);
        }
    }
    return map;
}

// The engine that made the item, its window or what the window shows (a
// window's own content item is made by no engine).
QQmlEngine *engineOf(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (QQmlEngine *engine = qmlEngine(item))
        return engine;
    if (QQuickWindow *window = item->window()) {
        if (QQmlEngine *engine = qmlEngine(window))
            return engine;
        for (QQuickItem *child : window->contentItem()->childItems())
            if (QQmlEngine *engine = qmlEngine(child))
                return engine;
    }
    return nullptr;
}

} // namespace

QObject *DialogHost::show(QQmlComponent *component, QQuickItem *opener, const QJSValue &properties)
{
    if (!component || !opener || !opener->window()) {
        qWarning().noquote() << "dialog" << (component ? component->url().toString() : QString())
                             << "has no window to open over";
        return nullptr;
    }
    return create(*component, propertiesOf(properties), *opener);
}

QObject *DialogHost::showType(const QString &type, QQuickItem *opener, const QJSValue &properties)
{
    if (!opener || !opener->window()) {
        qWarning().noquote() << "dialog" << type << "has no window to open over";
        return nullptr;
    }
    return openWith(type, propertiesOf(properties), opener);
}

QQuickItem *DialogHost::openerOr(QQuickItem *opener) const
{
    if (opener && opener->window())
        return opener;
    // A request from code without a tile (e.g. a page model): the window
    // with the focus, else the first window of the application.
    QQuickWindow *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (!window)
            window = qobject_cast<QQuickWindow *>(w);
    return window ? window->contentItem() : nullptr;
}

void DialogHost::addTypes(const std::vector<DialogType> &rows)
{
    for (const DialogType &row : rows)
        m_files.insert(row.type, row.file);
}

std::vector<DialogHost::Extension> &DialogHost::extensions()
{
    static std::vector<Extension> all;
    return all;
}

void DialogHost::extendEach(Extension extension)
{
    extensions().push_back(std::move(extension));
}

QObject *DialogHost::openWith(const QString &type, const QVariantMap &properties, QQuickItem *opener)
{
    const auto row = m_files.constFind(type);
    if (row == m_files.constEnd()) {
        qWarning().noquote() << "no dialog type" << type;
        return nullptr;
    }
    QQuickItem *where = openerOr(opener);
    QQmlEngine *engine = engineOf(where);
    if (!engine) {
        qWarning().noquote() << "dialog" << type << "has no window to open over";
        return nullptr;
    }
    QQmlComponent *component = componentOf(*engine, *row);
    return component ? create(*component, properties, *where) : nullptr;
}

QQmlComponent *DialogHost::componentOf(QQmlEngine &engine, const QString &file)
{
    const QPair<QQmlEngine *, QString> key(&engine, file);
    if (const QPointer<QQmlComponent> known = m_components.value(key))
        return known.data();
    // Owned by the engine: a component outlives no engine it was made for.
    auto *component = new QQmlComponent(&engine, QUrl(QStringLiteral("qrc:/Quorvel/") + file), &engine);
    if (component->isError()) {
        qWarning().noquote() << "dialog" << file << "failed:" << component->errorString();
        delete component;
        return nullptr;
    }
    m_components.insert(key, component);
    return component;
}

QObject *DialogHost::create(QQmlComponent &component, const QVariantMap &properties, QQuickItem &opener)
{
    QQuickItem *content = opener.window()->contentItem();
    QQmlContext *context = component.creationContext();
    if (!context)
        context = qmlContext(&opener);
    if (!context)
        context = component.engine()->rootContext();
    QObject *dialog = component.beginCreate(context);
    if (!dialog) {
        qWarning().noquote() << "dialog" << component.url().toString() << "failed:" << component.errorString();
        return nullptr;
    }
    // Owned by its opener (never by the script collector, which could take
    // it while its bindings still run); it draws over the opener's window.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::CppOwnership);
    dialog->setParent(&opener);
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parent"), QVariant::fromValue<QObject *>(content));
    component.setInitialProperties(dialog, initial);
    component.completeCreate();
    if (component.isError()) {
        qWarning().noquote() << "dialog" << component.url().toString() << "failed:" << component.errorString();
        delete dialog;
        return nullptr;
    }

    m_open.append(dialog);
    if (QQuickItem *stack = pageOf(dialog).second)
        connect(stack, SIGNAL(currentItemChanged()), this, SLOT(onPageShown()), Qt::UniqueConnection);
    // A closed dialog is gone: its answers already ran.
    connect(dialog, SIGNAL(closed()), dialog, SLOT(deleteLater()));
    connect(dialog, &QObject::destroyed, this, [this, dialog] {
        m_open.removeIf([dialog](const QPointer<QObject> &p) { return !p || p.data() == dialog; });
        emit openDialogsChanged();
    });
    QMetaObject::invokeMethod(dialog, "open");
    emit openDialogsChanged();
    emit opened(dialog);
    return dialog;
}

QPair<QQuickItem *, QQuickItem *> DialogHost::pageOf(QObject *dialog)
{
    // Up through owners and through the items things lie in, both: a
    // dialog's owner is its opener; an item's owner is the object that
    // declared it, or none for what a view or loader made, which then goes up
    // through the item it lies in. A popup's own items lie in the window's
    // overlay, never in a page, so only the owners lead out of a dialog.
    QList<QObject *> next{dialog};
    QSet<QObject *> seen;
    while (!next.isEmpty() && seen.size() < 4000) {
        QObject *at = next.takeFirst();
        if (!at || seen.contains(at))
            continue;
        seen.insert(at);
        auto *item = qobject_cast<QQuickItem *>(at);
        QQuickItem *under = item ? item->parentItem() : nullptr;
        if (under && under->inherits("QQuickStackView"))
            return {item, under};
        next << at->parent() << under;
    }
    return {nullptr, nullptr};
}

void DialogHost::onPageShown()
{
    auto *stack = qobject_cast<QQuickItem *>(sender());
    if (!stack)
        return;
    auto *shown = qvariant_cast<QQuickItem *>(stack->property("currentItem"));
    // Newest first: a dialog opened from another closes before it.
    const QList<QPointer<QObject>> open = m_open;
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        QObject *dialog = it->data();
        if (!dialog)
            continue;
        const auto [page, itsStack] = pageOf(dialog);
        if (itsStack == stack && page != shown && dialog->property("visible").toBool())
            QMetaObject::invokeMethod(dialog, "close");
    }
}

DialogHost &ViewParts::dialogs()
{
    return upper<DialogHost>([this] {
        auto *host = new DialogHost();
        for (const DialogHost::Extension &extend : DialogHost::extensions())
            extend(*host, *this);
        return host;
    });
}
