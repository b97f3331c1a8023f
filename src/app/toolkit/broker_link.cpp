/*
 * Keeps one flag that tells whether a broker client is connected, and signals when it flips. Each
 * refresh first has follow() tie this object to the present transport and its clients, then has
 * read() work the flag out again; between refreshes the clients' signals call read() directly.
 */
#include "toolkit/broker_link.h"
#include "toolkit/view_session.h"

#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "services/session.h"
#include "widgets/link_status.h"

#include <QDebug>

#include <exception>

BrokerLink::BrokerLink(QObject *parent) : QObject(parent), m_session(viewSession())
{
    m_timer.setInterval(kRefreshMs);
    connect(&m_timer, &QTimer::timeout, this, &BrokerLink::refresh);
    m_timer.start();
    refresh();
}

void BrokerLink::follow(MQTTServer *server)
{
    if (server != m_server) {
        if (m_server)
            disconnect(m_server, nullptr, this, nullptr);
        m_server = server;
        // Qt cannot apply UniqueConnection to a lambda, so this connect stays behind the test for
        // a changed server; outside it, each refresh would add one more.
        if (server)
            connect(server, &MQTTServer::clientSubscribed, this, [this] {
                // A client of a rebuilt list: follow it from now on too.
                follow(m_server);
                read();
            });
    }
    if (!server)
        return;
    // UniqueConnection: a client already followed is not followed twice, and
    // one that goes away takes its connections with it.
    for (const MQTTServer::ClientPtr &client : server->clients()) {
        if (!client)
            continue;
        connect(client.get(), &MQTTBase::connected, this, &BrokerLink::read, Qt::UniqueConnection);
        connect(client.get(), &MQTTBase::connectionLost, this, &BrokerLink::read, Qt::UniqueConnection);
        connect(client.get(), &MQTTBase::connectFailed, this, &BrokerLink::read, Qt::UniqueConnection);
    }
}

void BrokerLink::read()
{
    bool up = false;
    if (m_server)
        up = LinkStatus::anyBrokerConnected(m_server->clients());
    if (up == m_connected)
        return;
    m_connected = up;
    emit connectedChanged();
}

void BrokerLink::refresh()
{
    try {
        // The cast gives null for a transport of another type; follow() then drops the old server
        // and read() reports not connected.
        follow(qobject_cast<MQTTServer *>(m_session.links().mqttServer()));
        read();
    } catch (const std::exception &e) {
        // A throw before read() sets the flag leaves its last value standing, and the next tick
        // tries again.
        qDebug().noquote() << "broker status refresh failed:" << e.what();
    }
}
