#pragma once
// What the remote editor dialogs ask of the core: one editing session on a
// copy of a stored or new remote (icon, name, region, rows of layouts, row
// alignment, keys learned into the copy), the layout picker's offer, copying
// a library remote to a transmitter, and the radio presets. Nothing reaches
// the library before save(); a dialog closed without it leaves no trace.
//
//   RemoteEditorSession { buildingId: 1; remoteId: "3100001" }   // a stored remote
//   RemoteEditorSession { buildingId: 1; remoteJson: preset.json } // a new one
//   session.begin(); session.addLayout(session.rowCount, "Power"); session.save()

#include "models/items/universal_remote/remotes/remote_editor.h"
#include "toolkit/view_session.h"
#include "widgets/choice_list_model.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class Building;
class QQmlEngine;
class QJSEngine;
class UniversalRemote;

class RemoteEditorSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId MEMBER m_buildingId)
    Q_PROPERTY(QString remoteId MEMBER m_remoteId)
    Q_PROPERTY(QString remoteJson MEMBER m_remoteJson)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(int viewType READ viewType NOTIFY changed)
    Q_PROPERTY(QString picture READ picture NOTIFY changed)
    Q_PROPERTY(int regionId READ regionId NOTIFY changed)
    Q_PROPERTY(QString regionName READ regionName NOTIFY changed)
    Q_PROPERTY(QString brandLine READ brandLine NOTIFY changed)
    Q_PROPERTY(bool radio READ radio NOTIFY changed)
    Q_PROPERTY(bool airConditioner READ airConditioner NOTIFY changed)
    Q_PROPERTY(int transmitterId READ transmitterId NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)
    // The rows for the editor's list, with the roles of rows() (align,
    // freeFlex, cells, layouts). A row keeps its key while it lives, so an
    // edit rebinds only the row it touched and a removed row leaves the
    // cards below it as they were.
    Q_PROPERTY(KeyedListModel *rowModel READ rowModel CONSTANT)

public:
    explicit RemoteEditorSession(QObject *parent = nullptr);
    ~RemoteEditorSession() override;

    bool ready() const { return m_editor.has_value(); }
    bool loading() const { return m_editor && m_editor->loading; }
    QString name() const { return m_editor ? m_editor->remote.name : QString(); }
    int viewType() const { return m_editor ? m_editor->remote.viewType : 0; }
    QString picture() const;
    int regionId() const { return m_editor ? m_editor->remote.regionId : 0; }
    QString regionName() const;
    QString brandLine() const;
    bool radio() const;
    bool airConditioner() const { return m_editor && m_editor->remote.isAirConditioner(); }
    int transmitterId() const { return m_editor ? m_editor->remote.itemId : 0; }
    // [{align, freeFlex, cells: [{share, layout, type, keys: [{index, tag, hasCode}]}],
    //   layouts: [{type, keys}]}]
    QVariantList rows() const;
    int rowCount() const { return m_editor ? int(m_editor->remote.rows.size()) : 0; }
    KeyedListModel *rowModel() { return &m_rowModel; }

    // Takes the copy (and fetches a database frame's buttons); false when the
    // remote is not found or does not read.
    Q_INVOKABLE bool begin();
    Q_INVOKABLE void rename(const QString &name);
    // False (nothing changes) for an icon the picker does not offer this remote.
    Q_INVOKABLE bool setViewType(int viewType);
    Q_INVOKABLE void setRegion(int regionId);
    // The building's regions in order, keyed by region id, labelled by name;
    // read again on every call.
    Q_INVOKABLE ChoiceListModel *regions();
    // A new layout of the kind into the row (a new centred row at rowCount).
    Q_INVOKABLE bool addLayout(int row, const QString &type);
    Q_INVOKABLE bool removeRow(int row);
    Q_INVOKABLE bool removeLayout(int row, int layout);
    // The alignment toggles, from the start edge: start, center, between, end.
    Q_INVOKABLE int alignToggle(int row) const;
    Q_INVOKABLE bool setAlignToggle(int row, int toggle);
    Q_INVOKABLE int freeFlex(int row) const;
    // "layer" (no rows), "codes" (a key without code) or "ready".
    Q_INVOKABLE QString check() const;
    // Stores the copy in the library (which uploads); false for guests.
    Q_INVOKABLE bool save();
    // Starts learning the key; learningConfirmed follows once the board is
    // in learn mode. False when there is no transmitter or key.
    Q_INVOKABLE bool learnKey(int row, int layout, int key);

    // For the key learning session: the working copy and its learned result.
    std::optional<URRemote> workingCopy() const;
    void takeLearned(const URRemote &remote);
    std::shared_ptr<Building> building() const;
    std::shared_ptr<UniversalRemote> transmitter() const;

signals:
    void changed();
    void learningConfirmed(int row, int layout, int key);

private:
    Session &m_session = viewSession();
    int m_buildingId = 0;
    QString m_remoteId;
    QString m_remoteJson;
    std::optional<RemoteEditor> m_editor;
    ChoiceListModel m_regions;
    // One key per row of the copy, in row order: rows are only appended
    // (a layout into a new row, the default pad) or removed (removeRow).
    std::vector<int> m_rowKeys;
    int m_nextRowKey = 0;
    KeyedListModel m_rowModel;
    void showRows();
};

// The copy dialog's tiles: the library remotes of one type keyed by remote
// id, each row's role `remote` the map RemoteCopies.candidates() gives.
// update() reads the library again: a remote added, renamed or gone changes
// its tile alone.
//   RemoteCopyRows { buildingId: 1; radio: false }
//   GridView { model: rows; delegate: Item { required property var remote } }
class RemoteCopyRows : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY sourceChanged)
    Q_PROPERTY(bool radio READ radio WRITE setRadio NOTIFY sourceChanged)

public:
    explicit RemoteCopyRows(QObject *parent = nullptr);
    int buildingId() const { return m_buildingId; }
    void setBuildingId(int buildingId);
    bool radio() const { return m_radio; }
    void setRadio(bool radio);
    Q_INVOKABLE void update();

signals:
    void sourceChanged();

private:
    int m_buildingId = 0;
    bool m_radio = false;
};

class RemoteCopyViews : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RemoteCopies)
    QML_SINGLETON

public:
    static RemoteCopyViews *create(QQmlEngine *, QJSEngine *) { return new RemoteCopyViews; }

    // The library remotes of one type: [{id, name, viewType, picture, buildingId}].
    Q_INVOKABLE QVariantList candidates(int buildingId, bool radio) const;
    // Copies a library remote to the transmitter under `name`; false when
    // nothing was stored (guest, source or transmitter gone, no region).
    Q_INVOKABLE bool copy(int buildingId, const QString &sourceId, int itemId, const QString &name);
    // A new radio remote's record for the transmitter ("" when none).
    Q_INVOKABLE QString radioTemplate(int buildingId, int itemId) const;
    // The four presets made from a template: [{name, viewType, picture, json}].
    Q_INVOKABLE QVariantList presets(int buildingId, const QString &templateJson) const;
    Q_INVOKABLE int presetColumns(int width) const;
    // The layout kinds that fit: [{type, flex}].
    Q_INVOKABLE QVariantList offeredLayouts(int freeFlex, bool radio) const;

private:
    Session &m_session = viewSession();
};
