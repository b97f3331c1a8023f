#pragma once
// What the scene views ask of the main board and of scene mode: recording a
// new scene, editing a stored one, saving, reading, deleting and running a
// scene file, and the scene list. Each outcome comes back as a signal naming
// the building and the scene, so a view keeps to its own. Scene mode itself
// is Building::scenarioMode with Building::currentScenario; while it is on,
// the transport records item telegrams into that scene (SceneRecorder).

#include <QObject>
#include <QString>

#include <memory>

class Building;
class KnxDevice;
class ScenarioManagement;
class Session;

class ScenarioService : public QObject
{
    Q_OBJECT
public:
    // The scene list replies come through `lists`.
    ScenarioService(Session &session, ScenarioManagement &lists);

    // ----- Scene mode -----
    // Scene mode on with a fresh scene named in the session's language, with
    // an id no scene of the building's list has. False: no such building.
    Q_INVOKABLE bool startRecording(int buildingId);
    // Reads the scene file; once it reads, it becomes the current scene, its
    // packets are shown on the items and scene mode goes on (editingStarted).
    // A file that does not read changes nothing (loadFailed).
    Q_INVOKABLE bool editScene(int buildingId, const QString &sceneId);
    // Scene mode off, a fresh current scene; the recording is dropped.
    Q_INVOKABLE bool leaveRecording(int buildingId);

    // ----- The main board -----
    // Writes the current scene as "/0:/Scenes/<id>" (replace, CRC check and
    // encryption on) under the given name, then asks for the scene list again.
    // Scene mode and the recording stay as they are: saved or saveFailed say
    // how it went, and the view leaves scene mode after saved. False, with
    // nothing changed, when there is no main board or a transfer of that file
    // is pending.
    Q_INVOKABLE bool save(int buildingId, const QString &name);
    // COMM_FTP_DELETE_FILES {"path": "/0:/Scenes/", "files": [id]}; no reply is awaited.
    Q_INVOKABLE bool remove(int buildingId, const QString &sceneId);
    // COMM_BR_RUN_SCENE {"id": id}; the user is told the request went out.
    Q_INVOKABLE bool run(int buildingId, const QString &sceneId);
    // COMM_BR_GET_SCENE; the pages refresh Building::scenarios (listed).
    Q_INVOKABLE bool requestList(int buildingId);

    // The same, for a building at hand (the tests, the views' controllers).
    bool startRecording(Building &building);
    bool editScene(Building &building, const QString &sceneId);
    bool leaveRecording(Building &building);
    bool save(Building &building, const QString &name);
    bool remove(Building &building, const QString &sceneId);
    bool run(Building &building, const QString &sceneId);
    bool requestList(Building &building);

signals:
    void recordingChanged(int buildingId, bool recording);
    void saved(int buildingId, const QString &sceneId, const QString &name);
    // The board did not take the file (its result code, or the transfer was
    // given up); the scene is still being recorded.
    void saveFailed(int buildingId, const QString &sceneId, int result);
    void editingStarted(int buildingId, const QString &sceneId);
    void loadFailed(int buildingId, const QString &sceneId, const QString &reason);
    void deleteRequested(int buildingId, const QString &sceneId);
    void runRequested(int buildingId, const QString &sceneId);
    // A complete scene list is in Building::scenarios.
    void listed(int buildingId);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void dropUnheardRelay();
    std::shared_ptr<Building> building(int buildingId) const;
    QString sceneName(const Building &building, const QString &sceneId) const;

    Session &m_session;
    ScenarioManagement &m_lists;
    QMetaObject::Connection m_relay;
};
