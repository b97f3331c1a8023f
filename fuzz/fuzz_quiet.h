#pragma once
// What every fuzz target puts in place of the outside world: no messages on
// the terminal, no desktop notices piling up over millions of runs, and a
// broker client that is never connected (the targets only read); and the
// tests' account signed in, so that what arrives finds what it names.

#include "classes/notifier.h"
#include "constants/json.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/user.h"
#include "services/auth.h"

#include <QFile>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <stdexcept>
#include "services/session.h"

namespace fuzz {

inline void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

class Quiet : public Notifier
{
public:
    void show(const QString &, const QString &, Action) override {}
};

// The account is never fetched again and never signed out.
class QuietAccount : public AccountStandIn
{
public:
    bool synchronize(const std::function<void()> &) override { return true; }
    bool logout() override { return true; }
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

#ifdef QUORVEL_SOURCE_DIR
// The tests' account (user 1001, building 1 with its boards), read once.
inline void signInFixtureAccount(Session &session)
{
    static const std::optional<Json> account = [] {
        QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
        return file.open(QIODevice::ReadOnly) ? json::parse(file.readAll().toStdString()) : std::nullopt;
    }();
    if (!account)
        __builtin_trap(); // the fixture is missing: nothing would be exercised
    session.auth().setUser(User::fromJson(*account));
}
#endif

} // namespace fuzz
