#pragma once
// A kind's views as the app reads them: the view columns of the kind's row in
// the core kind table (ItemKindRow: the QML type of its tile content, of its
// dialog, its pictures, and, while something is missing, why) as Qt values,
// and the tile types made components. The tile frames, the building page,
// KindDialogs (an item's or a group's dialog) all read it; no kind name or QML
// type name is written anywhere but in that table.
//
// Adding the view of a kind:
//  1. Its state: make the kind's state struct a Q_GADGET with MEMBER
//     properties (see SwlState), return it from the kind's
//     Item::stateValue(), and give it its typed object and value type
//     (kind_objects.h); QML then reads `item.state.<field>`, checked.
//  2. Its tile: items/<kind>/<Kind>View.qml with `property <Kind>Object
//     item` (`ItemObject` for a kind without a state).
//  3. Its dialog: items/<kind>/<Kind>Dialog.qml on ItemDialog (which
//     gives `item`, `group` and `members`; a group's master may be of another
//     kind, so it reads `item as <Kind>Object`); the kind's onLongClick asks
//     for it with DialogRequests::openItemDialog(*this).
//  4. Its row (models/items/item_kinds.cpp): the two type names, its pictures
//     and, when its tile is one picture, how it draws it; drop the note.
//
//   KindViews.tileOf(item).createObject(parent, {item: item})     // QML
//   KindViews::row(ItemTypes::SW_LIGHT).dialog                    // C++

#include "models/item_type.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class ItemObject;
class QQmlEngine;
class QJSEngine;

// The view columns of a kind's row, as Qt values.
struct KindView
{
    ItemTypes kind;
    QString tile;        // QML type of the tile content; "" none yet
    QString dialog;      // QML type of its dialog; "" none yet
    QString picture;     // its picture (switched off, or its only one)
    QString pictureOn;   // its picture while switched on; "" the same
    QStringList more;    // further pictures its views use
    QString note;        // what is missing and why; "" when nothing is
    TilePictureRule tilePicture = TilePictureRule::Drawn;

    // Every picture the row names.
    QStringList pictures() const;
};

// What the tile of a kind whose tile is one picture and nothing else draws:
// the picture and whether it shows lit (the "on" colour).
struct TilePicture
{
    QString name;
    bool lit = false;
};

class KindViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // Every kind's name ("SW_LIGHT", ...) in ItemTypes order.
    Q_PROPERTY(QStringList kinds READ kinds CONSTANT)

public:
    // The dialog frame a kind's dialog opens in while it has none of its own.
    static constexpr const char *fallbackDialog = "ItemDialog";

    static const std::vector<KindView> &rows();
    static const KindView &row(ItemTypes kind);
    // The kind of an ItemTypes name; nullopt for any other text.
    static std::optional<ItemTypes> kindOf(const QString &name);
    // The kind's dialog, or the item dialog frame while it has none.
    static QString dialogFor(ItemTypes kind);
    // The dialog a group led by an item of the kind opens (its core row's
    // group dialog kind's dialog).
    static QString groupDialogFor(ItemTypes kind);
    // The thumbnail picture in the given state.
    static QString pictureFor(ItemTypes kind, bool on);
    // For a kind whose tile is one picture, the picture its tile draws for
    // `state` (the kind's Item::stateValue(), invalid before any report);
    // nullopt for kinds whose tile draws more. A cell of the building page
    // draws such a tile itself instead of making it.
    static std::optional<TilePicture> tilePicture(ItemTypes kind, const QVariant &state);
    // Whether a kind's state (its Item::stateValue()) shows it switched on: its
    // own "on" where it has one, else an output state other than 0. The one
    // reading every kind shares (a group's tile, a lamp showing any master).
    static bool stateIsOn(const QVariant &state);

    static KindViews *create(QQmlEngine *engine, QJSEngine *);

    QStringList kinds() const;

    // By ItemTypes name; "" (and an empty list) for a name that is none.
    Q_INVOKABLE QString tileType(const QString &kind) const;
    Q_INVOKABLE QString dialogType(const QString &kind) const;
    Q_INVOKABLE QString picture(const QString &kind, bool on = false) const;
    Q_INVOKABLE QStringList pictures(const QString &kind) const;
    Q_INVOKABLE QString note(const QString &kind) const;
    // The kind's tile content as a component, compiled once per engine (a
    // region of many tiles does not compile its kinds' QML per tile); null
    // when the kind has no tile yet.
    Q_INVOKABLE QQmlComponent *tile(const QString &kind);
    // The same for the kind of an item's object.
    Q_INVOKABLE QQmlComponent *tileOf(ItemObject *item);
    // Starts compiling a tile type on the engine's loader thread and returns
    // at once with its component, still loading (watch its statusChanged);
    // tileOfType() hands it out once done, or finishes it on the spot when a
    // tile is wanted before. Null when the type is known already (compiled,
    // under way or failed) or is none.
    QQmlComponent *compileAhead(const QString &type);

private:
    friend class TestKindViews;
    explicit KindViews(QQmlEngine *engine);
    // The component of a tile type, compiled at most once.
    QQmlComponent *tileOfType(const QString &type);
    // A tile type's component, loading in `mode`, kept in m_tiles.
    QQmlComponent *makeTile(const QString &type, QQmlComponent::CompilationMode mode);

    QQmlEngine *m_engine = nullptr;
    QHash<QString, QPointer<QQmlComponent>> m_tiles;
    // Tile types that did not compile: each is tried (and reported) once, not
    // once per tile of a region.
    QSet<QString> m_failedTiles;
};
