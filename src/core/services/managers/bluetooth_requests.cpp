/*
 * Takes a board's pairing request from raw JSON to an answer sent back over the session's links.
 * handleRequest filters and decodes the body, marks the board busy and emits a
 * BluetoothKeyRequest. Approving or refusing that object goes through answer() to finish(), while
 * dismissing goes straight to finish(). Its finished signal then starts the pause that clears the
 * board's btRequestOpen flag, so a request that never finishes keeps its board marked.
 */
#include "services/managers/bluetooth_requests.h"

#include "classes/clock.h"
#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "services/session.h"

#include <QDebug>

#include <exception>
#include <utility>

// ----- BluetoothKeyRequest -----

BluetoothKeyRequest::BluetoothKeyRequest(CommunicationManager &links, std::weak_ptr<KnxDevice> board,
                                         QString boardUid, QString userName, QString playerName,
                                         int port, QObject *parent)
    : QObject(parent),
      m_links(links),
      m_board(std::move(board)),
      m_boardUid(std::move(boardUid)),
      m_userName(std::move(userName)),
      m_playerName(std::move(playerName)),
      m_port(port)
{
}

bool BluetoothKeyRequest::isCode(const QString &code)
{
    if (code.isEmpty() || code.size() > kCodeDigits)
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The m_finished test makes a second approval, or one after a refusal, return false without
// sending. Six digits at most keep toInt within int: "001234" is sent as 1234.
bool BluetoothKeyRequest::approve(const QString &code)
{
    if (m_finished || !isCode(code))
        return false;
    answer(code.toInt(), 1);
    return true;
}

void BluetoothKeyRequest::refuse()
{
    if (!m_finished)
        answer(0, 0);
}

void BluetoothKeyRequest::dismiss() { finish(); }

// The board is held weakly, so it may be gone by now; then nothing is sent, but the request still
// finishes.
void BluetoothKeyRequest::answer(int code, int accept)
{
    // The board's own connection mode picks the transport.
    if (const std::shared_ptr<KnxDevice> board = m_board.lock())
        m_links.send(COMM_AUDIO_BT_KEY_RESPONSE(code, accept, m_port), board.get());
    else
        qWarning().noquote() << "Bluetooth answer for board" << m_boardUid << "that is gone";
    finish();
}

void BluetoothKeyRequest::finish()
{
    if (m_finished)
        return;
    // Set before the signal, so a slot that calls back into dismiss() or refuse() returns at once.
    // Deletion is deferred because callers and slots may still be using the object.
    m_finished = true;
    emit finishedChanged();
    deleteLater();
}

// ----- BluetoothRequests -----

void BluetoothRequests::handleRequest(const std::shared_ptr<KnxDevice> &board,
                                      const std::string &body)
{
    if (!board)
        return;
    if (board->btRequestOpen) {
        qInfo().noquote() << "Bluetooth request of board" << board->uid
                          << "while one waits: dropped";
        return;
    }
    if (!presenter.isHeld()) {
        qInfo().noquote() << "Bluetooth request of board" << board->uid
                          << "with no view to show it";
        return;
    }
    QString userName;
    std::optional<int> itemId;
    int port = 0;
    try {
        QString why;
        const std::optional<Json> request = json::parse(body, why);
        if (!request)
            throw JsonReadError(why.toStdString());
        if (!request->is_object())
            throw JsonReadError("not a JSON object");
        userName = json::optString(*request, "name");
        // A missing or non-integer "id" only leaves the player name empty, whereas a bad "port"
        // drops the whole request, since the answer must carry it.
        if (const auto id = request->find("id"); id != request->end() && id->is_number_integer())
            itemId = json::reqInt(*request, "id");
        port = json::reqInt(*request, "port");
    } catch (const std::exception &e) {
        qWarning().noquote() << "Bluetooth request of board" << board->uid
                             << "dropped:" << e.what();
        return;
    }

    QString playerName;
    if (itemId) {
        const std::shared_ptr<Building> building = board->getBuilding();
        const std::shared_ptr<Item> item = building ? building->findItem(*itemId) : nullptr;
        // With "id" 12 and no such item, or no building at all, the name becomes "12".
        playerName = item ? item->name() : QString::number(*itemId);
    }

    // Marked only after the body has decoded, so a malformed request doesn't block the next one,
    // and before the signal, so a request arriving while its slots run is dropped.
    board->btRequestOpen = true;
    const std::weak_ptr<KnxDevice> weak = board;
    auto *request = new BluetoothKeyRequest(m_session.links(), weak, board->uid, userName, playerName,
                                            port, this);
    // The board may ask again a pause after the request has ended; the pause
    // is tied to nothing but the board, held weakly.
    connect(request, &BluetoothKeyRequest::finishedChanged, this, [this, weak] {
        m_session.clock().after(kPauseMs, nullptr, [weak] {
            if (const std::shared_ptr<KnxDevice> b = weak.lock())
                b->btRequestOpen = false;
        });
    });
    emit requested(request);
}
