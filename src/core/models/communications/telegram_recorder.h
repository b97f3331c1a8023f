#pragma once
// Where the transport hands item telegrams that must not reach a board: the
// session gives the communication manager one, and the manager asks it about
// every item telegram before anything is sent.

#include "constants/json.h"

#include <vector>

class KnxDevice;

class TelegramRecorder
{
public:
    virtual ~TelegramRecorder() = default;
    // The packets of one item telegram addressed to the board. True when they
    // were taken: the transport then sends nothing at all.
    virtual bool takeTelegrams(KnxDevice &board, const std::vector<Json> &packets) = 0;
};
