/*
 * Checks a GSM reply in two steps, ownership of the board first and then the body, and reports
 * failure only by throwing. Nothing is stored or emitted.
 */
#include "services/managers/gsm_management.h"

#include "models/communications/commands/system/system_commands.h"
#include "models/communications/received_command.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"

#include <stdexcept>

namespace {

// Matches by uid rather than by object; with nobody signed in, no board matches.
bool _isUsersBoard(const Auth &auth, const KnxDevice &board)
{
    const std::shared_ptr<User> &user = auth.user();
    if (!user)
        return false;
    for (const std::shared_ptr<KnxDevice> &d : user->devices())
        if (d && d->uid == board.uid)
            return true;
    return false;
}

} // namespace

void GsmManagement::handleCommand(KnxDevice &board, const ReceivedCommand &command,
                                  const Json &reply)
{
    if (!_isUsersBoard(m_session.auth(), board))
        throw std::runtime_error("GSM reply from a board that is not the user's");
    // The decoded value is discarded; the call is made for the exception it throws on a bad body.
    if (command.commandType() == CommandTypes::COMM_SYS_GET_GSM_INFO)
        (void)COMM_SYS_GET_GSM_INFO::fromJson(reply);
}
