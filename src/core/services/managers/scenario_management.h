#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// Scene and program lists, program switching. The lists come in pages
// ("append" 1 continues, otherwise a page starts anew, "done" 1 completes);
// once a list is complete and a dialog waits for it, the account is saved
// first and the dialog is called after.
class ScenarioManagement
{
public:
    using ListListener = std::function<void()>;
    using StateListener = std::function<void(int id, int active)>;

    virtual ~ScenarioManagement() = default;

    // Slots filled by the dialogs (the one opened last wins; never cleared).
    ListListener onScenesListener;        // the scene dialog
    ListListener onSmartScenesListener;   // the program dialog
    ListListener onSmartScenesListener2;  // the program view dialog
    StateListener onSmartSceneChangedState;  // the program dialog
    StateListener onSmartSceneChangedState2; // the program view dialog

    void setOnSmartSceneChangedStateListener(StateListener listener = {})
    {
        onSmartSceneChangedState = std::move(listener);
    }
    void setOnSmartSceneChangedStateListener2(StateListener listener = {})
    {
        onSmartSceneChangedState2 = std::move(listener);
    }

    // COMM_BR_GET_SCENES, COMM_BR_GET_SMART_SCENES and
    // COMM_BR_CHANGE_SMART_SCENE_STATE; other types (a scene run) do nothing.
    // Never throws: a page that does not decode leaves the lists as they were.
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

    void handleGetSceneCommand(KnxDevice &board, const Json &reply);
    void handleGetSmartSceneCommand(KnxDevice &board, const Json &reply);
    void handleChangeSmartSceneStateCommand(KnxDevice &board, const Json &reply);
};
