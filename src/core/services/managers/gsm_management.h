#pragma once

#include "constants/json.h"

#include <functional>

class Building;
class KnxDevice;
class ReceivedCommand;
class Session;

// The replies of the GSM module. The GSM item takes the same replies through
// the router; here they are only checked.
class GsmManagement
{
public:
    // The boards checked are the session's account's.
    explicit GsmManagement(Session &session) : m_session(session) {}
    virtual ~GsmManagement() = default;
    // Throws when the board is not one of the signed-in user's boards or a
    // COMM_SYS_GET_GSM_INFO body does not decode (the caller ignores it).
    virtual void handleCommand(KnxDevice &board, const ReceivedCommand &command, const Json &reply);

private:
    Session &m_session;
};
