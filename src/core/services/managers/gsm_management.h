#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;

// The replies of the GSM module (the GSM item reads them through the router).
class GsmManagement
{
public:
    virtual ~GsmManagement() = default;
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);
};
