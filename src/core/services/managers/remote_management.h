#pragma once

#include "constants/json.h"
#include "services/managers/reply_claim.h"

#include <QObject>

class Building;
class KnxDevice;
class ReceivedCommand;

// Key-fob learning at the alarm panel. A capture goes to the learning dialog
// opened last among those still open: the dialog claims keyFobLearning when it
// opens (ReplyClaim::listen) and gives it up when it closes.
class RemoteManagement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ReplyClaim *keyFobLearning READ keyFobLearningClaim CONSTANT)
public:
    ~RemoteManagement() override = default;

    ReplyClaim keyFobLearning;
    ReplyClaim *keyFobLearningClaim() { return &keyFobLearning; }

    // board: the building's main board, absent when there is none (then
    // nothing happens). COMM_SYS_REMOTE_CAPTURED goes to captured while a
    // learning dialog holds the claim, else it is dropped; so is a capture
    // whose "code" or "key" is not an integer. COMM_SYS_GET_REMOTES is only
    // read; the other remote replies do nothing. Never throws.
    virtual void handleCommand(KnxDevice *board, const ReceivedCommand &command, const Json &reply);

signals:
    // A key fob pressed at the building's alarm panel: the fob's code and the
    // key's code. Only the holder of keyFobLearning acts on it.
    void captured(int buildingId, int code, int key);
};
