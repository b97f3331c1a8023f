#pragma once

#include "constants/json.h"

#include <QObject>

class Building;
class KnxDevice;
class ReceivedCommand;
class Session;

// Scene and program lists, program switching. The lists come in pages
// ("append" 1 continues, otherwise a page starts anew, "done" 1 completes).
// Every open scene or program view hears the replies through the signals
// below, connected with the view as context (so a closed view hears nothing);
// each keeps to its own building. Once a list is complete and some view
// listens, the account is saved first and the views are told after.
class ScenarioManagement : public QObject
{
    Q_OBJECT
public:
    // Saves the session's account.
    explicit ScenarioManagement(Session &session) : m_session(session) {}
    ~ScenarioManagement() override = default;

    // COMM_BR_GET_SCENES, COMM_BR_GET_SMART_SCENES and
    // COMM_BR_CHANGE_SMART_SCENE_STATE; other types (a scene run) do nothing.
    // Never throws: a page that does not decode leaves the lists as they were.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

    void handleGetSceneCommand(KnxDevice &board, const Json &reply);
    void handleGetSmartSceneCommand(KnxDevice &board, const Json &reply);
    void handleChangeSmartSceneStateCommand(KnxDevice &board, const Json &reply);

signals:
    // A complete scene list is in Building.scenarios (and saved).
    void scenesListed(int buildingId);
    // A complete program list is in Building.smartScenarios (and saved).
    void programsListed(int buildingId);
    // A program of the building was switched: its "active" is stored already.
    void programStateChanged(int buildingId, qint64 programId, int active);

private:
    Session &m_session;
};
