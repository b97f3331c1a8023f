#include "services/managers/service_file_explorer.h"

#include "models/communications/received_command.h"

void ServiceFileExplorer::handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) {}
