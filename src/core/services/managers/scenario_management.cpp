#include "services/managers/scenario_management.h"

#include "models/communications/received_command.h"

void ScenarioManagement::handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) {}
