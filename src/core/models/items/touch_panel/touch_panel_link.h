#pragma once
// What an administrator's touch-panel item needs from the session beyond its
// account: the port its database server takes, the way a sealed find answer
// reaches the panel (the board link) and the way a sealed message is
// published to it (the brokers), where a tap that wants the panel's dialog
// goes, and the counters what it seals and opens are numbered by. The session's touch-panel manager is it; the item reaches it
// through its account's services.

#include <QByteArray>
#include <QHostAddress>
#include <QString>

class KnxDevice;
class PanelDatabases;
class QObject;
class TouchPanel;
namespace tp_seal {
class Counters;
}

class TouchPanelLink
{
public:
    virtual ~TouchPanelLink() = default;

    // The port of the next panel's server: counting up from the setting
    // "tpFirstPort" across the session (0: every server takes any free port).
    virtual int takeServerPort() = 0;
    // A sealed find answer for one address; a failure is printed, never raised.
    virtual void sendFindAnswer(const QByteArray &frame, const QHostAddress &to) = 0;
    // A sealed message on a broker topic of the panel's board.
    virtual void publish(const QString &topic, const QByteArray &bytes, KnxDevice *board) = 0;
    // The administrator tapped a panel whose dialog it may open.
    virtual void askDialog(const TouchPanel &panel) = 0;
    // What this installation seals and has taken (see tp_seal).
    virtual tp_seal::Counters &sealCounters() = 0;
    // The panels' databases, written once per change of the account.
    virtual PanelDatabases &panelDatabases() = 0;
    // Lives as long as the session's panel side: work that must outlive one
    // panel item (a synchronisation rebuilds it) is tied to this.
    virtual const QObject *lifetime() const = 0;
};
