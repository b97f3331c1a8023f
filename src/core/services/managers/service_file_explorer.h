#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// The SD-card browser of music boards.
class ServiceFileExplorer
{
public:
    virtual ~ServiceFileExplorer() = default;
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};
