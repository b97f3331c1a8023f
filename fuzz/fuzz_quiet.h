#pragma once
// What every fuzz target puts in place of the outside world: no messages on
// the terminal, no desktop notices piling up over millions of runs, and a
// broker client that is never connected (the targets only read).

#include "classes/notifier.h"
#include "models/communications/mqtt/mqtt_base.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <stdexcept>

namespace fuzz {

inline void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

class Quiet : public Notifier
{
public:
    void show(const QString &, const QString &, Action) override {}
};

class NoBroker : public MQTTBase
{
public:
    QString name() const override { return QStringLiteral("fuzz"); }
    bool isConnected() const override { return false; }
    void connectToBroker() override {}
    void disconnectFromBroker() override {}
    void setSubscriptions(const QStringList &) override {}
    QStringList subscriptions() const override { return {}; }
    void publish(const QString &, const QByteArray &) override { throw std::runtime_error("not connected"); }
};

} // namespace fuzz
