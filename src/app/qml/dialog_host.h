#pragma once
// Shows dialogs (Popup-based components of the module) over a window:
//
//   DialogHost.open("ConfirmationDialog", {text: "...", onResult: function(ok) {...}}, someItem)
//
// The dialog is made by type name, given its properties, parented to the
// window of `context` (the last context given when none), opened, and deleted
// once it has closed. The kinds ask for their dialogs through DialogRequests
// (core); the dialog type comes from the kind table (KindViews, the item
// dialog frame while a kind has none), and it opens over the window of the
// tile that was pressed with the item's ItemObject as its `item`. A group's
// dialog gets the master as `item`, the group as `group` ({id, name,
// buildingId}) and the members' ItemObjects as `members`. The host is a part
// of one session (ViewParts) and opens what that session's request hub asks.

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class ItemObjects;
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

    // Null when the type is not a plain type name, no window is known, or the
    // component fails (the error is printed). JavaScript objects and functions
    // among the properties are handed over as they are (not copied), so a
    // dialog may write into an object its caller keeps.
    Q_INVOKABLE QObject *open(const QString &type, const QJSValue &properties = QJSValue(),
                              QQuickItem *context = nullptr);
    // The same from C++.
    QObject *openWith(const QString &type, const QVariantMap &properties, QQuickItem *context = nullptr);
    // The item whose window the next requested dialog appears over (without
    // one: the window with the focus, else the first window).
    void setContext(QQuickItem *context);

    QList<QObject *> openDialogs() const;

signals:
    void openDialogsChanged();
    void opened(QObject *dialog);

private:
    friend class ViewParts;
    DialogHost(Session &session, ItemObjects &objects);
    void onRequest(int buildingId, int itemId, const QVariantMap &arguments);
    void onGroupRequest(int buildingId, int groupId, int dialogKind);

    Session &m_session;
    ItemObjects &m_objects;
    QPointer<QQuickItem> m_context;
    QList<QPointer<QObject>> m_open;
};
