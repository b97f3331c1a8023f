#pragma once
// One broker client as the broker transport sees it. The implementation talks
// to a real broker (MQTTIo); everything it reports arrives as signals on the
// event loop, never from another thread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class MQTTBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~MQTTBase() override = default;

    // The broker entry's name; boards are matched to a broker by it.
    virtual QString name() const = 0;
    virtual bool isConnected() const = 0;
    // Connected, connecting, or waiting to try again: a connection is under
    // way and needs no new start.
    virtual bool isActive() const { return isConnected(); }

    // Starts a connection (asynchronous); the result comes as connected() or
    // connectFailed(). A running connection is dropped first. A failed try is
    // tried again after a growing wait; until the first connection each
    // failed try is reported by connectFailed().
    virtual void connectToBroker() = 0;
    // Ends the connection (asynchronous, errors ignored) and forgets the topics.
    virtual void disconnectFromBroker() = 0;

    // Makes `topics` this client's subscriptions (QoS 0): each is unsubscribed
    // and subscribed again, in order. They are renewed after every automatic
    // reconnection. Needs a connection.
    virtual void setSubscriptions(const QStringList &topics) = 0;
    virtual QStringList subscriptions() const = 0;

    // Publishes with QoS 0, not retained. Throws std::runtime_error when not
    // connected or when the client refuses the publication.
    virtual void publish(const QString &topic, const QByteArray &payload) = 0;

signals:
    // reconnected: made again by the automatic reconnection.
    void connected(bool reconnected);
    void connectFailed(const QString &reason);
    void connectionLost(const QString &cause);
    // A delivery, with a serial number unique in this process.
    void messageReceived(const QString &topic, const QByteArray &payload, quint64 delivery);
};
