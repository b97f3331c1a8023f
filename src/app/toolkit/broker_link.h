#pragma once
// Whether the client reaches the message brokers, for the views: connected
// while at least one broker client of the communication manager's broker
// transport is connected.
//
//   BrokerLink { id: brokers }    brokers.connected
//
// It listens to the clients' own connection signals, so a change shows at
// once, and keeps the 2-second refresh of the broker icon: each refresh walks
// the transport's clients again, which also picks up clients made since (the
// transport rebuilds its list when the server's broker settings arrive). The
// refresh runs from creation until the object goes; a failure inside one is
// swallowed.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class MQTTServer;
class Session;

class BrokerLink : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool connected READ connected NOTIFY connectedChanged)

public:
    static constexpr int kRefreshMs = 2000;

    explicit BrokerLink(QObject *parent = nullptr);

    bool connected() const { return m_connected; }

    // One refresh, as the timer runs it (tests call it in place of waiting).
    Q_INVOKABLE void refresh();

    bool refreshRunning() const { return m_timer.isActive(); }
    int refreshInterval() const { return m_timer.interval(); }

signals:
    void connectedChanged();

private:
    void follow(MQTTServer *server);
    void read();

    Session &m_session; // the views' session, whose broker transport this follows
    QTimer m_timer;
    QPointer<MQTTServer> m_server;
    bool m_connected = false;
};
