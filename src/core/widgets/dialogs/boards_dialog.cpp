/*
 * Decides who may act on a building's boards and sends the commands. Each action checks the
 * rights, picks the board that receives the command and names the board it is meant for inside the
 * command, as the two can differ. Asking for the state also stores the main board, which
 * synchronising then uses.
 */
#include "widgets/dialogs/boards_dialog.h"

#include "models/building.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

BoardsDialog::BoardsDialog(Session &session, std::shared_ptr<Building> building, QObject *parent)
    : QObject(parent), m_session(session), m_building(std::move(building))
{
}

ConnectionMode BoardsDialog::badgeOf(const KnxDevice &board, bool isMain)
{
    return isMain ? board.connectionMode() : board.devicesInfoMode;
}

bool BoardsDialog::inStep(const KnxDevice &board) { return board.dv == board.boardDv; }

// Address 4353 is shown as 1.
int BoardsDialog::shownAddress(const KnxDevice &board) { return board.address - kFirstAddress; }

bool BoardsDialog::isMain(const KnxDevice &board) const
{
    // A device_id of 0 stands for no main board, so a board whose id is 0 must not match it.
    return m_building && m_building->device_id != 0 && board.id == m_building->device_id;
}

bool BoardsDialog::mayAct() const
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user || !m_building)
        return false;
    return m_building->isAdmin || m_building->isEmployee(user.get()) || user->isAdminRole()
        || user->isEmployee() || user->isEmployeeDevices();
}

bool BoardsDialog::mayUpload(const KnxDevice &board) const
{
    // Stricter than mayAct(): support staff who do not administer the building are refused.
    return !board.serverConfigSent && m_building && m_building->isAdmin
        && board.connectionMode() == ConnectionMode::Local;
}

std::shared_ptr<KnxDevice> BoardsDialog::targetFor(const KnxDevice &board) const
{
    if (!m_building)
        return nullptr;
    // Found by identity, because a shared pointer is needed and the caller has only a reference. A
    // board that is not in the building's list falls through to the main board.
    if (board.ip() && !board.ip()->isNull())
        for (const std::shared_ptr<KnxDevice> &d : m_building->devices)
            if (d.get() == &board)
                return d;
    if (m_building->device_id != 0)
        return m_building->getDevice();
    return nullptr;
}

void BoardsDialog::requestInfo()
{
    if (!m_building)
        return;
    // Looked up anew for each request, so it turns null again when the building no longer has a
    // main board.
    m_mainBoard = m_building->getDevice();
    if (!m_mainBoard)
        return;
    // One handler: the last request's (a new one replaces it).
    disconnect(m_answer);
    // Connected before the command goes out, so that the answer cannot come before its handler.
    // The answered flag stays set through later requests.
    m_answer = connect(m_mainBoard.get(), &KnxDevice::devicesUpdated, this, [this] {
        m_answered = true;
        emit infoAnswered();
    });
    m_mainBoard->sendCommand(COMM_SYS_DEVICES_INFO());
}

bool BoardsDialog::identify(const KnxDevice &board)
{
    const std::shared_ptr<KnxDevice> target = targetFor(board);
    if (!mayAct() || !target)
        return false;
    COMM_BR_IDENTIFY_DEVICE command;
    // Names the board to identify, since the receiver may be the main board.
    command.uid = board.uid;
    target->sendCommand(command);
    return true;
}

bool BoardsDialog::restart(const KnxDevice &board)
{
    const std::shared_ptr<KnxDevice> target = targetFor(board);
    if (!mayAct() || !target)
        return false;
    COMM_SYS_RESTART command;
    command.resetAll = false;
    command.id = board.id;
    target->sendCommand(command);
    return true;
}

bool BoardsDialog::synchronize(const KnxDevice *board)
{
    if (!mayAct())
        return false;
    // Has to come first: it sets m_mainBoard, which is tested and used below.
    requestInfo();
    if (!m_mainBoard)
        return false;
    COMM_SYS_SYNC_DEVICE command;
    command.id = board ? board->id : 0;
    m_mainBoard->sendCommand(command);
    return true;
}

void BoardsDialog::upload(KnxDevice &board)
{
    if (!mayUpload(board))
        return;
    // The reply can arrive after the dialog is gone; the guarded pointer is then null and nothing
    // is emitted.
    QPointer<BoardsDialog> self(this);
    m_session.replies().authenticationManagement->sendServerConfig(1, board, [self] {
        if (self)
            emit self->uploaded();
    });
}
