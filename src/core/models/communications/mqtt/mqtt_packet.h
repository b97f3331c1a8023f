#pragma once
// MQTT 3.1 packets (protocol name "MQIsdp", level 3) as the broker client
// writes them and reads what a broker sends. Reading is bounded: the remaining
// length takes at most four bytes and may not exceed kMaxRemainingLength, so a
// broken or hostile stream costs at most that much memory.

#include <QByteArray>
#include <QString>

#include <optional>

struct MqttPacket
{
    enum Type : quint8 {
        Connect = 1,
        Connack = 2,
        Publish = 3,
        Puback = 4,
        Pubrec = 5,
        Pubrel = 6,
        Pubcomp = 7,
        Subscribe = 8,
        Suback = 9,
        Unsubscribe = 10,
        Unsuback = 11,
        Pingreq = 12,
        Pingresp = 13,
        Disconnect = 14,
    };

    // Board frames and push messages are a few KiB; a file-data frame stays
    // far below this.
    static constexpr qsizetype kMaxRemainingLength = 8 * 1024 * 1024;
    // What four bytes of remaining length can say.
    static constexpr qsizetype kProtocolMaxRemainingLength = 268435455;

    quint8 type = 0;
    quint8 flags = 0; // the low four bits of the first byte
    QByteArray body;  // variable header and payload

    struct ConnectOptions
    {
        QString clientId;
        quint16 keepAliveSeconds = 0;
        bool cleanSession = true;
        QString willTopic; // empty: no will
        QByteArray willMessage;
        bool withCredentials = false;
        QString username;
        QString password;
    };

    // Writers. Each throws std::invalid_argument for a text longer than 65535
    // bytes or a packet longer than the protocol allows.
    static QByteArray connect(const ConnectOptions &options);
    // QoS 0, not retained.
    static QByteArray publish(const QString &topic, const QByteArray &payload);
    // One topic filter each.
    static QByteArray subscribe(quint16 packetId, const QString &topic, quint8 qos);
    static QByteArray unsubscribe(quint16 packetId, const QString &topic);
    // PUBACK, PUBREC, PUBREL, PUBCOMP: a type and the packet id.
    static QByteArray acknowledge(Type type, quint16 packetId);
    static QByteArray pingRequest();
    static QByteArray disconnect();

    // Takes the first whole packet off the front of `buffer`. Without one,
    // `error` is empty when more bytes are needed and says what is wrong when
    // the stream cannot be read any further (the buffer is then left as it was).
    static std::optional<MqttPacket> take(QByteArray &buffer, QString &error);

    // A PUBLISH read from `packet` (of type Publish).
    struct Message
    {
        QString topic;
        QByteArray payload;
        quint8 qos = 0;
        quint16 packetId = 0; // QoS 1 and 2 only
    };
    static std::optional<Message> readPublish(const MqttPacket &packet, QString &error);

    // The 16-bit big-endian value at `offset` of the body (the caller checks the size).
    quint16 word(qsizetype offset = 0) const;

    static QString typeName(quint8 type);
    // The text of a CONNACK return code of MQTT 3.1.
    static QString connackText(quint8 code);
};
