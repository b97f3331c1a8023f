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
// C++ views without a QML opener open a dialog by its type name, as a
// component of its file: the modules above hand each host the rows of their
// dialogs (DialogType) as it is made, and answer the kinds' dialog requests
// themselves, opening over the tile pressed (scopeOpener()). The host is a
// part of one session (ViewParts).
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

#include <functional>
#include <vector>

class QQmlComponent;
class QQmlEngine;
class QJSEngine;
class ViewParts;

// A dialog the host opens by name: its QML type and its file in the app's
// modules (the path under qrc:/Quorvel/).
struct DialogType
{
    QString type; // "RenameDialog"
    QString file; // "toolkit/widgets/dialogs/RenameDialog.qml"
};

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
    // A dialog of the rows handed to the host by its type name, for a view that
    // cannot name the type (the type would load itself back through this
    // view). Made from the engine's own component, never from one a script
    // made: a dialog made from a script's component lives in the script's
    // context and breaks when that context goes (its opener closed first).
    Q_INVOKABLE QObject *showType(const QString &type, QQuickItem *opener,
                                  const QJSValue &properties = QJSValue());
    // A dialog of the rows handed to the host, from C++: null for a type that
    // is no row. Without an opener, over the window with the focus.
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

    // The opener of the OpenerScope that lives, else null.
    QQuickItem *scopeOpener() const { return m_context.data(); }

    // The dialogs the host opens by name (openWith, showType); a later row of
    // a type replaces an earlier one.
    void addTypes(const std::vector<DialogType> &rows);
    // What the modules above do to every host as it is made (hand it their
    // rows, answer the kinds' requests), in the order given. Called once per
    // process before the first view (appsetup::prepare does it).
    using Extension = std::function<void(DialogHost &, ViewParts &)>;
    static void extendEach(Extension extension);

signals:
    void openDialogsChanged();
    void opened(QObject *dialog);

private slots:
    // The page stack that sent it shows another page.
    void onPageShown();

private:
    friend class ViewParts;
    DialogHost() = default;
    static std::vector<Extension> &extensions();
    // The component of a dialog file of the module, compiled once per engine.
    QQmlComponent *componentOf(QQmlEngine &engine, const QString &file);
    QObject *create(QQmlComponent &component, const QVariantMap &properties, QQuickItem &opener);
    // The opener given, else the window with the focus, else the first.
    QQuickItem *openerOr(QQuickItem *opener) const;
    // The page of a page stack the dialog was opened over, and that stack
    // (both null for a dialog over the window itself).
    static QPair<QQuickItem *, QQuickItem *> pageOf(QObject *dialog);

    QPointer<QQuickItem> m_context;
    QHash<QString, QString> m_files;
    QList<QPointer<QObject>> m_open;
    QHash<QPair<QQmlEngine *, QString>, QPointer<QQmlComponent>> m_components;
};
