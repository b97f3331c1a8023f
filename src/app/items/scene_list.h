#pragma once
// The scenes of one building for the scene list and its edit dialog: the
// rows (keyed by scene id, roles sceneId and name) follow Building::scenarios,
// asked afresh on open and on refresh, redrawn when a complete list is in and
// every 3 s in between (lists arrive in pages). A wall panel whose scene
// access is not Enable may run scenes but neither record nor edit them.
//
//   SceneList { id: scenes; buildingId: 1 }
//   scenes.rows (roles sceneId, name), scenes.canEdit, scenes.refresh(),
//   scenes.run(id), scenes.startRecording(), scenes.edit(id), scenes.remove(id),
//   scenes.save(name) -> saved / saveFailed

#include "items/building_bound.h"
#include "widgets/keyed_list_model.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Session;

class SceneList : public BuildingBound
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY changed)
    Q_PROPERTY(int requests READ requests NOTIFY changed)
    // A save of this list waits for the board's answer.
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    explicit SceneList(QObject *parent = nullptr);
    SceneList(Session &session, QObject *parent = nullptr);

    KeyedListModel *rows() { return &m_rows; }
    bool canEdit() const;
    // The list requests sent by this list so far.
    int requests() const { return m_requests; }
    bool saving() const { return m_saving; }

    // Asks the main board for the list (false: no main board).
    Q_INVOKABLE bool refresh();
    Q_INVOKABLE bool run(const QString &sceneId);
    // Scene mode on with a fresh scene, and the building page anew; nothing
    // in a restricted session.
    Q_INVOKABLE bool startRecording();
    // Reads the stored scene; once read, the building page opens anew on it.
    Q_INVOKABLE bool edit(const QString &sceneId);
    Q_INVOKABLE bool remove(const QString &sceneId);
    // Writes the recorded scene under `name`; saved or saveFailed follow.
    // False, with nothing sent, without a main board. While an earlier save
    // waits, nothing is sent and the answer is true: that save's outcome is
    // the one shown.
    Q_INVOKABLE bool save(const QString &name);
    // Shows what Building::scenarios holds now (the 3 s timer's step).
    Q_INVOKABLE void redraw();
    // The periodic redraw runs while the list is shown.
    Q_INVOKABLE void setActive(bool active);

signals:
    void changed();
    // The stored scene could not be read: nothing changed.
    void editFailed(const QString &sceneId);
    void saved(const QString &sceneId, const QString &name);
    // The board did not take the scene; it is still being recorded.
    void saveFailed(const QString &sceneId);

private:
    void buildingIdSet() override;
    void openBuildingPage();

    int m_requests = 0;
    bool m_saving = false;
    KeyedListModel m_rows;
    QTimer m_timer;
};
