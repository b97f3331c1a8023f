#include "services/managers/esp_manager.h"

#include "models/communications/received_command.h"

void EspManager::handleCommand(KnxDevice &, const ReceivedCommand &, const Json &) {}
