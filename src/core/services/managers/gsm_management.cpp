#include "services/managers/gsm_management.h"

#include "models/communications/received_command.h"

void GsmManagement::handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) {}
