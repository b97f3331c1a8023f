#pragma once
// The main board's clock beside the server's, as the clock tab of the
// building settings shows them, and the board set from the server. Both are
// wall-clock times taken as they arrive (no time zones); the board keeps a
// two-digit year. Until the server answers, the computer's clock stands in
// for it (shown as such). Synchronising reads both again, sets the board
// from the server time and asks the board again 2 s later.

#include "constants/json.h"

#include <QDateTime>
#include <QObject>

#include <memory>
#include <optional>

class Building;
class KnxDevice;
class Session;

class ClockTab : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReadAgainMs = 2000;

    ClockTab(Session &session, std::shared_ptr<Building> building, QObject *parent = nullptr);

    // Asks the board and the server (the tab's first step, after making it).
    void start() { fillClocks(); }

    bool serverTimeIsLocal() const { return m_serverTimeIsLocal; }
    QDateTime serverTime() const { return m_serverTime; }
    std::optional<QDateTime> boardTime() const { return m_boardTime; }
    bool hasBoard() const;
    // Synchronising is offered once the board has told its time.
    bool canSynchronize() const { return m_boardTime.has_value() && hasBoard(); }

    // Off: the server is not asked; its answer is given (serverAnswered).
    void setAsksServer(bool asks) { m_asksServer = asks; }

    void fillClocks();
    // False (nothing sent) without a main board.
    bool synchronize();

    // A board's GET_TIME reply: its "time" as a local date-time, none when
    // it holds no usable one.
    static std::optional<QDateTime> boardTimeFrom(const Json &reply);
    // The server's information reply: its "time", none when unusable.
    static std::optional<QDateTime> serverTimeFrom(const Json &reply);

    // The server's answer text ("" when the request failed).
    void serverAnswered(const QString &text);
    // A GET_TIME reply of board `boardUid`.
    void boardAnswered(const QString &boardUid, const Json &reply);

signals:
    void changed();
    // A new reading of the server's (or the stand-in computer's) clock, and of
    // the board's: each clock runs on from its own reading.
    void serverRead();
    void boardRead();

protected:
    // Reads the server time; its answer goes to serverAnswered.
    virtual void askServerTime();

private:
    std::shared_ptr<KnxDevice> mainBoard() const;
    void setBoardFromServer();

    Session &m_session;
    std::weak_ptr<Building> m_building;
    bool m_serverTimeIsLocal = true;
    QDateTime m_serverTime;
    std::optional<QDateTime> m_boardTime;
    bool m_asksServer = true;
    int m_syncsWaiting = 0; // synchronisations waiting for the server time
};
