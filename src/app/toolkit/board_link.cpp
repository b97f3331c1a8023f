/*
 * Turns one board of the account into a snapshot of plain values for the views. The ids pick the
 * board, its connection mode or the view's own picks a badge, and the badge picks the picture. The
 * setters and the controller's boardsChanged all end in update(), which rebuilds the snapshot
 * whole and signals when it differs from the last.
 */
#include "toolkit/board_link.h"
#include "toolkit/view_session.h"

#include "classes/images_list.h"
#include "models/building.h"
#include "models/knx_device.h"
#include "models/knx_device_controller.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "widgets/link_status.h"

namespace {

QString badgeName(LinkStatus::Badge badge)
{
    switch (badge) {
    case LinkStatus::Badge::Wifi: return QStringLiteral("wifi");
    case LinkStatus::Badge::SignalBars: return QStringLiteral("bars");
    case LinkStatus::Badge::Globe: return QStringLiteral("globe");
    case LinkStatus::Badge::Tree: return QStringLiteral("tree");
    case LinkStatus::Badge::Block: return QStringLiteral("block");
    // Falls out to the shared return, which also names a value outside the enum.
    case LinkStatus::Badge::Warning: break;
    }
    return QStringLiteral("warning");
}

} // namespace

BoardLink::BoardLink(QObject *parent) : QObject(parent), m_session(viewSession())
{
    connect(&m_session.boards(), &KnxDeviceController::boardsChanged, this, &BoardLink::update);
    update();
}

BoardLink::~BoardLink() = default;

void BoardLink::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    // Sent before update(), so a handler that reads the badge here still gets the old one;
    // changed() follows if the state differs.
    emit boardChanged();
    update();
}

void BoardLink::setBoardId(int id)
{
    if (id == m_boardId)
        return;
    m_boardId = id;
    emit boardChanged();
    update();
}

void BoardLink::setMode(int mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit boardChanged();
    update();
}

// The pointer is borrowed from shared owners and must not be kept: update() copies what it needs
// and lets it go.
KnxDevice *BoardLink::findBoard() const
{
    const std::shared_ptr<User> &user = m_session.auth().user();
    if (!user)
        return nullptr;
    for (const std::shared_ptr<Building> &b : user->buildings) {
        if (!b || b->id != m_buildingId)
            continue;
        if (m_boardId == 0)
            return b->getDevice().get();
        for (const std::shared_ptr<KnxDevice> &d : b->devices)
            if (d && d->id == m_boardId)
                return d.get();
        return nullptr;
    }
    return nullptr;
}

void BoardLink::update()
{
    State next;
    // The board is looked up afresh each time: a synchronisation replaces the
    // account's boards, and a view must never hold on to a dropped one.
    const KnxDevice *board = findBoard();
    next.hasBoard = board != nullptr;
    const int connType = board ? board->connType : 0;
    // A mode set by the view wins even without a board: mode 2 and no board show 2, while mode -1
    // and no board keep the default 3.
    next.shownMode = m_mode >= 0 ? m_mode : (board ? int(board->connectionMode()) : next.shownMode);
    const LinkStatus::Badge badge = LinkStatus::badgeForIndex(next.shownMode, connType);
    next.badge = badgeName(badge);
    const std::optional<ImagesList> picture = LinkStatus::picture(badge);
    next.picture = picture ? imagesListName(*picture) : QString();
    next.signal = board ? board->signal : 0;
    next.litBars = LinkStatus::litBars(next.signal);
    next.keyUsable = !board || board->keyUsable();
    if (next == m_state)
        return;
    // Stored before the signal, so handlers read the new values.
    m_state = next;
    emit changed();
}
