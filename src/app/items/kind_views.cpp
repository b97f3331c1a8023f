#include "kind_views.h"

#include "item_object.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlEngine>
#include <QUrl>

namespace {

QString text(const char *value) { return value ? QString::fromLatin1(value) : QString(); }

KindView viewOf(const ItemKindRow &row)
{
    return {row.kind,
            text(row.tile),
            text(row.dialog),
            text(row.picture),
            text(row.pictureOn),
            text(row.more).split(QLatin1Char(' '), Qt::SkipEmptyParts),
            text(row.note),
            row.tilePicture};
}

} // namespace

QStringList KindView::pictures() const
{
    QStringList list;
    for (const QString &name : {picture, pictureOn})
        if (!name.isEmpty())
            list.append(name);
    list.append(more);
    return list;
}

const std::vector<KindView> &KindViews::rows()
{
    // Made once: a page of tiles asks for its kinds' columns per tile.
    static const std::vector<KindView> views = [] {
        std::vector<KindView> list;
        list.reserve(std::size_t(kItemTypesCount));
        for (const ItemKindRow &row : itemKindRows())
            list.push_back(viewOf(row));
        return list;
    }();
    return views;
}

const KindView &KindViews::row(ItemTypes kind) { return rows().at(std::size_t(itemTypesIndex(kind))); }

std::optional<ItemTypes> KindViews::kindOf(const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (int i = 0; i < kItemTypesCount; ++i)
        if (itemTypesName(ItemTypes(i)) == name)
            return ItemTypes(i);
    return std::nullopt;
}

QString KindViews::dialogFor(ItemTypes kind)
{
    const QString &dialog = row(kind).dialog;
    return dialog.isEmpty() ? QString::fromLatin1(fallbackDialog) : dialog;
}

QString KindViews::groupDialogFor(ItemTypes kind) { return dialogFor(itemKindRow(kind).groupDialog); }

QString KindViews::pictureFor(ItemTypes kind, bool on)
{
    const KindView &r = row(kind);
    return on && !r.pictureOn.isEmpty() ? r.pictureOn : r.picture;
}

namespace {

// A field of a kind's state gadget by name; invalid when the state or the
// field is missing.
QVariant tileStateField(const QVariant &state, const char *name)
{
    const QMetaObject *meta = state.isValid() ? state.metaType().metaObject() : nullptr;
    const int index = meta ? meta->indexOfProperty(name) : -1;
    return index >= 0 ? meta->property(index).readOnGadget(state.constData()) : QVariant();
}

bool tileStateFlag(const QVariant &state, const char *name)
{
    return tileStateField(state, name).toBool();
}

} // namespace

bool KindViews::stateIsOn(const QVariant &state)
{
    const QVariant on = tileStateField(state, "on");
    return on.isValid() ? on.toBool() : tileStateField(state, "st").toInt() != 0;
}

std::optional<TilePicture> KindViews::tilePicture(ItemTypes kind, const QVariant &state)
{
    const bool on = tileStateFlag(state, "on");
    switch (row(kind).tilePicture) {
    case TilePictureRule::Still:
        return TilePicture{pictureFor(kind, false), false};
    case TilePictureRule::OnOff:
        return TilePicture{pictureFor(kind, on), on};
    case TilePictureRule::OpenShut: {
        const bool open = tileStateFlag(state, "open");
        return TilePicture{pictureFor(kind, open), open};
    }
    case TilePictureRule::Level: {
        const QVariant picture = tileStateField(state, "picture");
        return TilePicture{picture.isValid() ? picture.toString() : pictureFor(kind, false), on};
    }
    case TilePictureRule::Chosen:
        if (!state.isValid())
            return TilePicture{pictureFor(kind, false), false};
        return TilePicture{tileStateField(state, on ? "pictureOn" : "picture").toString(), on};
    case TilePictureRule::Running:
        return TilePicture{pictureFor(kind, false), tileStateField(state, "st").toInt() != 0};
    case TilePictureRule::Drawn:
        break;
    }
    return std::nullopt;
}

KindViews::KindViews(QQmlEngine *engine) : m_engine(engine) {}

KindViews *KindViews::create(QQmlEngine *engine, QJSEngine *)
{
    // One per engine: the compiled tiles belong to the engine that made them.
    return new KindViews(engine);
}

QStringList KindViews::kinds() const
{
    QStringList list;
    for (const KindView &r : rows())
        list.append(itemTypesName(r.kind));
    return list;
}

QString KindViews::tileType(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).tile : QString();
}

QString KindViews::dialogType(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).dialog : QString();
}

QString KindViews::picture(const QString &kind, bool on) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? pictureFor(*k, on) : QString();
}

QStringList KindViews::pictures(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).pictures() : QStringList();
}

QString KindViews::note(const QString &kind) const
{
    const std::optional<ItemTypes> k = kindOf(kind);
    return k ? row(*k).note : QString();
}

namespace {

// ":/Quorvel/items/.../<type>.qml" of a view type of the module, or "".
QString kindViewFile(const QString &type)
{
    static const QHash<QString, QString> files = [] {
        QHash<QString, QString> found;
        QDirIterator it(QStringLiteral(":/Quorvel/items"), {QStringLiteral("*.qml")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found.insert(QFileInfo(path).completeBaseName(), path);
        }
        return found;
    }();
    return files.value(type);
}

} // namespace

QQmlComponent *KindViews::tile(const QString &kind) { return tileOfType(tileType(kind)); }

// Straight from the item's row: every tile of a page asks, so no kind name is
// written out and read back on the way.
QQmlComponent *KindViews::tileOf(ItemObject *item) { return item ? tileOfType(item->contentType()) : nullptr; }

QQmlComponent *KindViews::tileOfType(const QString &type)
{
    if (type.isEmpty() || !m_engine)
        return nullptr;
    if (const QPointer<QQmlComponent> known = m_tiles.value(type)) {
        if (!known->isLoading() && !known->isError())
            return known.data();
        // Compiled ahead but not done yet, or failed there: a synchronous
        // load of the same file waits for the loader thread's work instead
        // of starting over, and reports a failure as any other would.
        m_tiles.remove(type);
        known->deleteLater();
    }
    if (m_failedTiles.contains(type))
        return nullptr;
    QQmlComponent *component = makeTile(type, QQmlComponent::PreferSynchronous);
    if (component->isError()) {
        qWarning().noquote() << "tile" << type << "failed:" << component->errorString();
        m_failedTiles.insert(type);
        m_tiles.remove(type);
        delete component;
        return nullptr;
    }
    return component;
}

QQmlComponent *KindViews::compileAhead(const QString &type)
{
    if (type.isEmpty() || !m_engine || m_tiles.value(type) || m_failedTiles.contains(type))
        return nullptr;
    return makeTile(type, QQmlComponent::Asynchronous);
}

QQmlComponent *KindViews::makeTile(const QString &type, QQmlComponent::CompilationMode mode)
{
    // The type name comes from the kind table, never from outside. The
    // type's own file where the module has one: a tile made from it is the
    // type itself, not a document wrapping it (one object and context less
    // per tile of a region).
    auto *component = new QQmlComponent(m_engine, this);
    if (const QString file = kindViewFile(type); !file.isEmpty())
        component->loadUrl(QUrl(QStringLiteral("qrc") + file), mode);
    else
        component->setData(QStringLiteral("import Quorvel.items\n%1 {}\n").arg(type).toUtf8(),
                           QUrl(QStringLiteral("qrc:/Quorvel/items/kind_views/%1.qml").arg(type)));
    QQmlEngine::setObjectOwnership(component, QQmlEngine::CppOwnership);
    m_tiles.insert(type, component);
    return component;
}
