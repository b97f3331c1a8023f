#pragma once
// What the remote views ask of the building's remote library and its
// transmitters: the remotes bound to a transmitter, a remote's key pad laid
// out by the twelve-column rule, pressing a key (send its code, or learn a
// key without one), binding a remote to a transmitter, and one key's
// learning session. Guests send codes but neither learn nor bind (both
// change the shared library).
//
//   Remotes.remotesOf(transmitterObject)     // [{id, name, viewType, picture}]
//   Remotes.pad(buildingId, remoteId)        // [{cells: [{share, layout, type, keys}]}]
//   Remotes.press(buildingId, remoteId, row, layout, key, longPress)

#include "item_object.h"
#include "toolkit/view_session.h"
#include "widgets/keyed_list_model.h"

#include "models/items/universal_remote/remotes/ur_remote.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class Building;
class Session;
class QQmlEngine;
class QJSEngine;
class UniversalRemote;

// The remote list's grid: the remotes bound to the transmitter, keyed by
// remote id, each row's role `remote` the map remotesOf() gives. update()
// reads the library again: a remote added, renamed or gone changes its cell
// alone.
//   RemoteGridRows { id: rows; transmitter: d.item }
//   GridView { model: rows; delegate: Item { required property var remote } }
class RemoteGridRows : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ItemObject *transmitter READ transmitter WRITE setTransmitter NOTIFY transmitterChanged)

public:
    explicit RemoteGridRows(QObject *parent = nullptr);
    ItemObject *transmitter() const { return m_transmitter; }
    void setTransmitter(ItemObject *transmitter);
    Q_INVOKABLE void update();

signals:
    void transmitterChanged();

private:
    QPointer<ItemObject> m_transmitter;
};

// A stored remote's key pad for the pad dialog, one row per row of the
// remote keyed by its position (the pad's rows are not added or removed
// while it shows; an edit elsewhere changes them in place), the role `cells`
// as pad() gives them. update() reads the remote again: a report of the
// transmitter changes nothing, a learned key rebinds its row alone.
//   RemotePadRows { buildingId: 1; remoteId: "3100001" }
class RemotePadRows : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY remoteChanged)
    Q_PROPERTY(QString remoteId READ remoteId WRITE setRemoteId NOTIFY remoteChanged)

public:
    explicit RemotePadRows(QObject *parent = nullptr);
    int buildingId() const { return m_buildingId; }
    void setBuildingId(int buildingId);
    QString remoteId() const { return m_remoteId; }
    void setRemoteId(const QString &remoteId);
    Q_INVOKABLE void update();

signals:
    void remoteChanged();

private:
    int m_buildingId = 0;
    QString m_remoteId;
};

class RemoteViews : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Remotes)
    QML_SINGLETON

public:
    static RemoteViews *create(QQmlEngine *, QJSEngine *) { return new RemoteViews; }

    // The library remotes bound to the transmitter, in library order.
    Q_INVOKABLE QVariantList remotesOf(ItemObject *transmitter) const;
    // Every transmitter of the building: [{itemId, title, radio}]. The views
    // pick from ItemObjects.transmitters, which follows renames.
    QVariantList transmitters(int buildingId) const;
    // The remote's rows: [{cells: [{share, layout (-1 a spacer), type,
    // keys: [{index, tag, hasCode}]}]}]; [] when the remote is not found.
    Q_INVOKABLE QVariantList pad(int buildingId, const QString &remoteId) const;
    Q_INVOKABLE QString remoteName(int buildingId, const QString &remoteId) const;
    Q_INVOKABLE int remoteViewType(int buildingId, const QString &remoteId) const;
    // What a tap on a remote opens, by its subtype's row: an air
    // conditioner's control, or the key pad (any other remote, one not
    // found). The views declare one dialog per control and pick by it.
    enum Control { KeyPad, AirConditioner };
    Q_ENUM(Control)
    Q_INVOKABLE Control control(int buildingId, const QString &remoteId) const;
    static Control controlFor(int viewType);
    // The row of the table of dialogs of a subtype's control, for C++
    // openers; both dialogs take {buildingId, remoteId, transmitter}.
    static QString dialogFor(int viewType);
    // The scene being recorded holds a key step of the remote.
    Q_INVOKABLE bool inScene(int buildingId, const QString &remoteId) const;
    // Takes the remote's key steps out of the scene being recorded; false
    // when there were none.
    Q_INVOKABLE bool removeFromScene(int buildingId, const QString &remoteId);
    // The remote's transmitter exists in its building.
    Q_INVOKABLE bool hasTransmitter(int buildingId, const QString &remoteId) const;
    Q_INVOKABLE QString picture(int viewType) const { return urremote::iconImage(viewType); }
    // The icon picker's numbers in order (urremote::iconChoices).
    Q_INVOKABLE QVariantList iconChoices(bool radio, bool airConditioner) const;
    Q_INVOKABLE bool guest() const;
    // A key with a code is sent; one without starts learning and, once the
    // board confirms, learningConfirmed follows. Returns "sent", "learning",
    // or "" when nothing was done (a guest's key without code, a key gone).
    Q_INVOKABLE QString press(int buildingId, const QString &remoteId, int row, int layout, int key,
                              bool longPress);
    // Binds the remote to another transmitter and stores it; false for guests.
    Q_INVOKABLE bool bind(int buildingId, const QString &remoteId, int itemId);
    // The transmitter's progress: 0 idle, 1 sending, 2 acknowledged, 3 no answer.
    Q_INVOKABLE int progress(ItemObject *transmitter) const;
    // A radio (not an infrared) transmitter.
    Q_INVOKABLE bool isRadio(ItemObject *transmitter) const;
    // The id of the remote's transmitter item; 0 when it has none.
    Q_INVOKABLE int transmitterId(int buildingId, const QString &remoteId) const;

    // The remote list: opening asks the main board for its network (local
    // link only) and the server for a newer library; returns the library's
    // version the list is drawn for.
    Q_INVOKABLE int openList(int buildingId);
    // Asks the server for a newer library (the list redraws when it arrives).
    Q_INVOKABLE void refresh(int buildingId);
    Q_INVOKABLE int libraryVersion(int buildingId) const;
    // The first transmitter item of the building; 0 when it has none.
    Q_INVOKABLE int firstTransmitter(int buildingId) const;
    // A fresh remote for the transmitter, as the add flows start it (JSON
    // text, not stored): its kind's type, a radio remote's picture; "" for a
    // guest or an item that is no transmitter.
    Q_INVOKABLE QString newRemote(int buildingId, int itemId, const QString &name) const;
    // Takes the remote out of the library and uploads it; false for guests.
    Q_INVOKABLE bool deleteRemote(int buildingId, const QString &remoteId);

    // For the views and tests.
    static std::optional<URRemote> findRemote(Session &session, int buildingId, const QString &remoteId);
    static std::shared_ptr<Building> building(Session &session, int buildingId);

signals:
    void learningConfirmed(int buildingId, const QString &remoteId, int row, int layout, int key);

private:
    Session &m_session = viewSession();
};

// One key's learning: the board is in learn mode, the next captured code
// goes into the key; the first code that reports a format settles it for the
// remote. Closing (stop) ends learn mode and stores the remote when a code
// was learned or deleted.
class KeyLearning : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId)
    Q_PROPERTY(QString remoteId MEMBER m_remoteId)
    Q_PROPERTY(int row MEMBER m_row)
    Q_PROPERTY(int layout MEMBER m_layout)
    Q_PROPERTY(int key MEMBER m_key)
    // A RemoteEditorSession: the key is learned into the editor's copy, which
    // the editor stores with its own save (nothing is stored here).
    Q_PROPERTY(QObject *editor MEMBER m_editor)
    Q_PROPERTY(bool learning READ learning NOTIFY changed)
    Q_PROPERTY(bool hasCode READ hasCode NOTIFY changed)
    Q_PROPERTY(int version READ version NOTIFY changed)

public:
    ~KeyLearning() override;
    bool learning() const { return m_learning; }
    bool hasCode() const;
    int version() const;

    // Hears the transmitter's captures; learning when the key has no code.
    Q_INVOKABLE bool begin();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void learnAgain();
    Q_INVOKABLE void testCode();
    Q_INVOKABLE void deleteCode();
    // Ends learn mode and stores the remote when it changed.
    Q_INVOKABLE void stop();

    // A completed capture, as the transmitter hands it over.
    void captured(const Json &data, const std::vector<int> &codes);

signals:
    void changed();
    void formatMismatch();

private:
    URKey *keyOf();
    std::shared_ptr<UniversalRemote> transmitter() const;
    Session &m_session = viewSession();
    int m_buildingId = 0;
    QString m_remoteId;
    int m_row = 0, m_layout = 0, m_key = 0;
    std::optional<URRemote> m_remote;
    QPointer<QObject> m_editor;
    bool m_forEditor = false;
    bool m_learning = false;
    bool m_dirty = false;
    bool m_stopped = false;
    QMetaObject::Connection m_capture;
    QMetaObject::Connection m_learnMode;
};
