#pragma once
// The boards of one building without their view: how each is reached, whether
// its database matches the building's record, and the actions on it
// (identify, restart, synchronise, send the broker settings). The main board
// is asked once for the state of every board; its answer is applied to the
// boards by the board router (KnxDevice::updateDevices) and then announced
// here as `answered`.
//
//   BoardsDialog boards(session, building);
//   boards.requestInfo();                  // COMM_SYS_DEVICES_INFO to the main board
//   BoardsDialog::badgeOf(*board, isMain)  // the link badge of a panel
//   BoardsDialog::inStep(*board)           // teal card, check mark
//   boards.identify(*board);               // to the board when its address is known, else the main board
//
// Identify, restart and synchronise reach a board's hardware: only
// administrators and support staff may use them (mayAct()); for anybody else
// they send nothing.

#include "models/communications/command.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Building;
class KnxDevice;
class Session;

class BoardsDialog : public QObject
{
    Q_OBJECT
public:
    // Board addresses are numbered from this one; the dialog shows the rest.
    static constexpr int kFirstAddress = 4352;

    BoardsDialog(Session &session, std::shared_ptr<Building> building, QObject *parent = nullptr);

    const std::shared_ptr<Building> &building() const { return m_building; }
    // Taken when the request is sent (null until then, and without one).
    const std::shared_ptr<KnxDevice> &mainBoard() const { return m_mainBoard; }
    bool answered() const { return m_answered; }

    // The building's main board's own link; any other board's as the main board reported it.
    static ConnectionMode badgeOf(const KnxDevice &board, bool isMain);
    // The board runs the database the building's record holds for it.
    static bool inStep(const KnxDevice &board);
    // The address as shown: the bus address minus kFirstAddress.
    static int shownAddress(const KnxDevice &board);
    bool isMain(const KnxDevice &board) const;
    // The signed-in user administers the building or is support staff.
    bool mayAct() const;
    // The cloud-upload button: settings not sent yet, an administrator, a local link.
    bool mayUpload(const KnxDevice &board) const;

    // Where identify and restart of `board` go: the board itself when its
    // address is known, else the main board, else nowhere (null).
    std::shared_ptr<KnxDevice> targetFor(const KnxDevice &board) const;

    void requestInfo();
    // Each returns whether a command was sent.
    bool identify(const KnxDevice &board);
    bool restart(const KnxDevice &board);
    // Null: every board (id 0, the side bar's button). Asks for the state again too.
    bool synchronize(const KnxDevice *board);
    // The broker settings to a board that has none yet; `uploaded` when it ended.
    void upload(KnxDevice &board);

signals:
    // The main board's answer has been applied to the boards.
    void infoAnswered();
    void uploaded();

private:
    Session &m_session;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<KnxDevice> m_mainBoard;
    QMetaObject::Connection m_answer;
    bool m_answered = false;
};
