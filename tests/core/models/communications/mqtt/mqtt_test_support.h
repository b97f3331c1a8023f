#pragma once
// Shared by the broker transport tests: the account fixture signed in, a
// recording stand-in broker client, and frames as a board sends them.

#include "classes/cipher.h"
#include "constants/json.h"
#include "models/building.h"
#include "models/communications/communication.h"
#include "models/communications/mqtt/mqtt_base.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"

#include <QFile>
#include <QList>
#include <QPair>

#include <memory>
#include <stdexcept>
#include "services/session.h"
#include "support/test_session.h"

namespace mqtttest {

inline Json accountJson()
{
    QFile file(QStringLiteral(QUORVEL_SOURCE_DIR "/tests/data/account.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("account fixture missing");
    return *json::parse(file.readAll().toStdString());
}

// Reads the account (after `edit`) and signs it in.
template<typename Edit>
std::shared_ptr<User> signIn(Edit edit)
{
    Json j = accountJson();
    edit(j);
    auto user = User::fromJson(j);
    currentSession().auth().setUser(user);
    return user;
}
inline std::shared_ptr<User> signIn()
{
    return signIn([](Json &) {});
}

inline std::shared_ptr<KnxDevice> board(const QString &uid)
{
    for (const auto &d : currentSession().auth().user()->devices())
        if (d->uid == uid)
            return d;
    return nullptr;
}

// A frame as the board sends it: enciphered body under its key.
inline QByteArray boardFrame(const KnxDevice &device, const Command &command)
{
    return Communication::prepareMessage(command, 0, device.generateEncryptionKey(), true);
}

// A broker client that records instead of talking to a broker.
class FakeClient : public MQTTBase
{
public:
    FakeClient(QString name, bool up = true) : m_name(std::move(name)), up(up) {}
    QString name() const override { return m_name; }
    bool isConnected() const override { return up; }
    void connectToBroker() override { ++connects; }
    void disconnectFromBroker() override { ++disconnects; up = false; }
    void setSubscriptions(const QStringList &t) override { topics = t; }
    QStringList subscriptions() const override { return topics; }
    void publish(const QString &topic, const QByteArray &payload) override
    {
        if (!up)
            throw std::runtime_error("not connected");
        published << qMakePair(topic, payload);
    }

    QString m_name;
    bool up = true;
    int connects = 0;
    int disconnects = 0;
    QStringList topics;
    QList<QPair<QString, QByteArray>> published;
};

} // namespace mqtttest

namespace mqtttest {
// Any command with a given body, as a board would send it.
class BoardReply : public Command
{
public:
    BoardReply(CommandTypes type, Json body) : m_type(type), m_body(std::move(body)) {}
    CommandTypes commandType() const override { return m_type; }
    Json toJson() const override { return m_body; }

private:
    CommandTypes m_type;
    Json m_body;
};
inline BoardReply itemReport(int id, const Json &state)
{
    Json packet = state;
    packet["id"] = id;
    return BoardReply(CommandTypes::COMM_BR_UPDATE_ITEM,
                      Json{{"packets", Json::array({packet})}, {"r", 0}, {"tick", 0}});
}
} // namespace mqtttest
