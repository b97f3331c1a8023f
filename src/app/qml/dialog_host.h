#pragma once
// Shows dialogs (Popup-based components of the module) over a window. The
// view that opens a dialog declares it, with its answers typed:
//
//   Component {
//       id: deleteQuestion
//       ConfirmationDialog { text: Loc.s.deleteProgramQuestion; onResult: ok => ... }
//   }
//   onClicked: DialogHost.show(deleteQuestion, button)   // optional third: {property: value}
//
// The dialog is made from the component, belongs to its opener (it goes when
// the opener goes), draws over the opener's window, is opened, and deleted
// once it has closed. The host keeps only what every dialog shares: which are
// open, newest last.
//
// The kinds ask for their dialogs through DialogRequests (core); the dialog
// comes from the kind table (KindViews, the item dialog frame while a kind has
// none) as a component of its file, and it opens over the tile that was
// pressed with the item's ItemObject as its `item`. A group's dialog gets the
// master as `item`, the group as `group` ({id, name, buildingId}) and the
// members' ItemObjects as `members`. C++ views without a QML opener open a
// dialog of the table of dialogs (DialogTypes) by its row. The host is a part
// of one session (ViewParts) and opens what that session's request hub asks.
//
// A dialog belongs to the page it was opened over: when the page stack shows
// another page, every dialog opened over the page it leaves closes, with the
// dialogs opened from them (a dialog's opener, or its opener's opener, lies
// in that page). Dialogs opened over the window itself stay.

#include <QHash>
#include <QJSValue>
#include <QPair>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ItemObjects;
class QQmlComponent;
class QQmlEngine;
class QJSEngine;
class Session;
class ViewParts;

class DialogHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The dialogs opened through the host that are still open, newest last.
    Q_PROPERTY(QList<QObject *> openDialogs READ openDialogs NOTIFY openDialogsChanged)

public:
    // The host of the session the engine shows.
    static DialogHost *create(QQmlEngine *, QJSEngine *);

    // The dialog made from `component`, owned by `opener`; null when the
    // opener has no window or the component fails (the error is printed).
    // JavaScript objects and functions among the properties are handed over
    // as they are (not copied), so a dialog may write into an object its
    // caller keeps.
    Q_INVOKABLE QObject *show(QQmlComponent *component, QQuickItem *opener,
                              const QJSValue &properties = QJSValue());
    // A dialog of the table of dialogs by its type name, for a view that
    // cannot name the type (the type would load itself back through this
    // view). Made from the engine's own component, never from one a script
    // made: a dialog made from a script's component lives in the script's
    // context and breaks when that context goes (its opener closed first).
    Q_INVOKABLE QObject *showType(const QString &type, QQuickItem *opener,
                                  const QJSValue &properties = QJSValue());
    // A dialog of the table of dialogs (DialogTypes), from C++: null for a
    // type that is no row of it. Without an opener, over the window with the
    // focus.
    QObject *openWith(const QString &type, const QVariantMap &properties, QQuickItem *opener = nullptr);
    // While one lives, the dialogs the kinds ask for open over `opener` (the
    // tile pressed); outside of one, over the window with the focus. Nothing
    // is remembered past the tap that set it.
    class OpenerScope
    {
    public:
        OpenerScope(DialogHost &host, QQuickItem *opener) : m_host(host), m_previous(host.m_context)
        {
            m_host.m_context = opener;
        }
        ~OpenerScope() { m_host.m_context = m_previous; }
        OpenerScope(const OpenerScope &) = delete;
        OpenerScope &operator=(const OpenerScope &) = delete;

    private:
        DialogHost &m_host;
        QPointer<QQuickItem> m_previous;
    };

    QList<QObject *> openDialogs() const;

signals:
    void openDialogsChanged();
    void opened(QObject *dialog);

private slots:
    // The page stack that sent it shows another page.
    void onPageShown();

private:
    friend class ViewParts;
    DialogHost(Session &session, ItemObjects &objects);
    void onRequest(int buildingId, int itemId, const QVariantMap &arguments);
    void onGroupRequest(int buildingId, int groupId, int dialogKind);
    // The component of a dialog file of the module, compiled once per engine.
    QQmlComponent *componentOf(QQmlEngine &engine, const QString &file);
    QObject *create(QQmlComponent &component, const QVariantMap &properties, QQuickItem &opener);
    // The opener given, else the window with the focus, else the first.
    QQuickItem *openerOr(QQuickItem *opener) const;
    // The page of a page stack the dialog was opened over, and that stack
    // (both null for a dialog over the window itself).
    static QPair<QQuickItem *, QQuickItem *> pageOf(QObject *dialog);

    Session &m_session;
    ItemObjects &m_objects;
    QPointer<QQuickItem> m_context;
    QList<QPointer<QObject>> m_open;
    QHash<QPair<QQmlEngine *, QString>, QPointer<QQmlComponent>> m_components;
};
