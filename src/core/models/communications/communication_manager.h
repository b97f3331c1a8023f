#pragma once
// The single way to send to a board. For each command it picks the local
// transport, the broker transport, both or none, from the caller's forced
// mode or the board's own ConnectionMode; item telegrams that the recorder
// takes (scene recording) go nowhere else.
//
// The broker transport plugs in through setMqttServer (until it does, what
// would go through a broker is dropped with a console note). A sink replaces
// the whole road (the data-model tests record what would be sent with it).

#include "constants/json.h"
#include "models/communications/command.h"
#include "models/communications/telegram_recorder.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AccountServices;
class AppConfig;
class Building;
class Communication;
class KnxDevice;
class LocalUDP;

class CommunicationManager : public QObject
{
    Q_OBJECT
public:
    // Receives each command with its board and the transport the caller forced.
    using Sink = std::function<void(const Command &command, KnxDevice *device,
                                    std::optional<ConnectionMode> forced)>;


    // Fire and forget: the caller gets no result; failures are printed.
    // forced: the transport the caller insists on (none: the board's own mode).
    void send(const Command &command, KnxDevice *device,
              std::optional<ConnectionMode> forced = std::nullopt);

    // Starts the local receiver (binding happens on the event loop).
    void initReceiver();
    // Prepares the broker transport; onDone runs when it is ready (at once
    // while there is none).
    void prepareMqtt(std::function<void()> onDone = {});
    // Sign-out: both transports stop listening; the manager stays.
    void stopListening();

    LocalUDP &localUDP();
    Communication *mqttServer() const { return m_mqttServer.get(); }
    void setMqttServer(std::unique_ptr<Communication> server);

    // Replaces the whole road (tests); an empty sink restores it.
    void setSink(Sink sink) { m_sink = std::move(sink); }
    const Sink &sink() const { return m_sink; }

    // Item telegrams are offered to the recorder first; what it takes is not
    // sent (scene recording). None: every telegram is sent.
    void setRecorder(std::unique_ptr<TelegramRecorder> recorder);
    TelegramRecorder *recorder() const { return m_recorder.get(); }

    // Whether a frame of this type may go to a board whose address is the
    // broadcast address (forced: the caller forced the local transport).
    static bool passesBroadcastFilter(CommandTypes type, bool forced);

private:
    friend class Session;
    // The settings name the addresses; the local transport reads the
    // session's account and clock.
    CommunicationManager(AppConfig &settings, AccountServices &session);
    void sendLocal(const Command &command, KnxDevice &device, bool forced);
    void sendBroker(const Command &command, KnxDevice &device);
    // Whether the board's known address is the broadcast address of the
    // settings (unknown is not).
    bool atBroadcastAddress(const KnxDevice &device);

    AppConfig &m_settings;
    // The settings' broadcast address read from its text, read again when
    // the text changes (every local send asks).
    QString m_broadcastText;
    QHostAddress m_broadcast;
    bool m_broadcastRead = false;
    std::unique_ptr<LocalUDP> m_localUDP;
    std::unique_ptr<Communication> m_mqttServer;
    Sink m_sink;
    std::unique_ptr<TelegramRecorder> m_recorder;
};
