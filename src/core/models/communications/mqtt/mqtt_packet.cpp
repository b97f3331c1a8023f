/*
 * Builds outgoing MQTT packets as byte arrays and cuts received bytes back into packets. Each
 * writer assembles a body, mostly from length-prefixed fields, and hands it to packet(), which
 * puts the type byte and the encoded size in front. For reading, take() removes one whole packet
 * from the front of the caller's buffer, and readPublish() then splits a PUBLISH into topic,
 * packet id and payload. Writers report bad input by throwing, readers through an error string,
 * and nothing is remembered between calls.
 */
#include "models/communications/mqtt/mqtt_packet.h"

#include <stdexcept>

namespace {

// High byte first, the order word() reads back: 0x1234 is written as 0x12, 0x34.
void appendWord(QByteArray &out, quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xff));
}

void appendBytes(QByteArray &out, const QByteArray &bytes, const char *what)
{
    // Tested before the cast below: 65536 would turn into a length of 0, and a reader would take
    // the bytes that follow for the next fields.
    if (bytes.size() > 0xffff)
        throw std::invalid_argument(std::string(what) + " longer than 65535 bytes");
    appendWord(out, quint16(bytes.size()));
    out.append(bytes);
}

void appendText(QByteArray &out, const QString &text, const char *what)
{
    // The limit and the length prefix count UTF-8 bytes, not characters, so "é" counts as two.
    appendBytes(out, text.toUtf8(), what);
}

QByteArray packet(quint8 firstByte, const QByteArray &body)
{
    if (body.size() > MqttPacket::kProtocolMaxRemainingLength)
        throw std::invalid_argument("packet longer than MQTT allows");
    QByteArray out;
    // One type byte and at most four length bytes come before the body.
    out.reserve(body.size() + 5);
    out.append(char(firstByte));
    qsizetype length = body.size();
    // Seven bits go into each byte, lowest first, and the top bit says that another byte follows.
    // A body of 300 bytes gives 300 % 128 = 44 with the top bit set, 0xAC, then 300 / 128 = 2,
    // 0x02. The test stands at the end so that an empty body still writes its single zero byte.
    do {
        quint8 digit = quint8(length % 128);
        length /= 128;
        if (length > 0)
            digit |= 0x80;
        out.append(char(digit));
    } while (length > 0);
    out.append(body);
    return out;
}

} // namespace

QByteArray MqttPacket::connect(const ConnectOptions &options)
{
    QByteArray body;
    appendText(body, QStringLiteral("MQIsdp"), "protocol name");
    body.append(char(3)); // protocol level of MQTT 3.1
    quint8 flags = 0;
    // The flags announce which optional fields follow, so each condition here has to match the one
    // that writes the field below. A will, credentials and a clean session together give 0xC6.
    if (options.withCredentials)
        flags |= 0x80 | 0x40; // user name, password
    if (!options.willTopic.isEmpty())
        flags |= 0x04; // will, QoS 0, not retained
    if (options.cleanSession)
        flags |= 0x02;
    body.append(char(flags));
    appendWord(body, options.keepAliveSeconds);
    appendText(body, options.clientId, "client id");
    // The protocol fixes this order: client id, will topic, will message, user name, password. A
    // reader finds the fields by the flags and their lengths alone.
    if (!options.willTopic.isEmpty()) {
        appendText(body, options.willTopic, "will topic");
        appendBytes(body, options.willMessage, "will message");
    }
    if (options.withCredentials) {
        appendText(body, options.username, "user name");
        appendText(body, options.password, "password");
    }
    return packet(quint8(Connect << 4), body);
}

QByteArray MqttPacket::publish(const QString &topic, const QByteArray &payload)
{
    QByteArray body;
    body.reserve(payload.size() + topic.size() + 2);
    appendText(body, topic, "topic");
    // The payload has no length of its own; it runs to the end of the packet. With QoS 0 no packet
    // id stands before it.
    body.append(payload);
    return packet(quint8(Publish << 4), body);
}

QByteArray MqttPacket::subscribe(quint16 packetId, const QString &topic, quint8 qos)
{
    QByteArray body;
    appendWord(body, packetId);
    appendText(body, topic, "topic");
    body.append(char(qos));
    // MQTT demands the low bits 0010 for this type, which makes the first byte 0x82.
    return packet(quint8(Subscribe << 4 | 0x02), body);
}

QByteArray MqttPacket::unsubscribe(quint16 packetId, const QString &topic)
{
    QByteArray body;
    appendWord(body, packetId);
    appendText(body, topic, "topic");
    return packet(quint8(Unsubscribe << 4 | 0x02), body);
}

QByteArray MqttPacket::acknowledge(Type type, quint16 packetId)
{
    QByteArray body;
    appendWord(body, packetId);
    // Of the four acknowledgements only PUBREL carries the low bits 0010: its first byte is 0x62,
    // that of PUBACK 0x40.
    return packet(quint8(type << 4 | (type == Pubrel ? 0x02 : 0)), body);
}

QByteArray MqttPacket::pingRequest() { return packet(quint8(Pingreq << 4), {}); }

QByteArray MqttPacket::disconnect() { return packet(quint8(Disconnect << 4), {}); }

std::optional<MqttPacket> MqttPacket::take(QByteArray &buffer, QString &error)
{
    error.clear();
    if (buffer.isEmpty())
        return std::nullopt;
    const quint8 first = quint8(buffer.at(0));
    const quint8 type = first >> 4;
    if (type == 0 || type == 15) {
        error = QStringLiteral("reserved packet type %1").arg(type);
        return std::nullopt;
    }
    qsizetype length = 0;
    qsizetype multiplier = 1;
    qsizetype pos = 1;
    for (;;) {
        // Length bytes sit at positions 1 to 4, so reaching 5 means the fourth still announced
        // another. Stopping here also keeps length and multiplier small enough not to overflow.
        if (pos > 4) {
            error = QStringLiteral("remaining length longer than four bytes");
            return std::nullopt;
        }
        if (pos >= buffer.size())
            return std::nullopt; // the length is not complete yet
        const quint8 digit = quint8(buffer.at(pos++));
        // The reverse of the loop in packet(): 0xAC, 0x02 gives 44 + 2 * 128 = 300.
        length += qsizetype(digit & 0x7f) * multiplier;
        multiplier *= 128;
        if (!(digit & 0x80))
            break;
    }
    // Judged from the header alone, before the body has arrived, so the caller need not collect an
    // oversized packet first.
    if (length > kMaxRemainingLength) {
        error = QStringLiteral("%1 of %2 bytes, more than the %3 allowed")
                    .arg(typeName(type))
                    .arg(length)
                    .arg(kMaxRemainingLength);
        return std::nullopt;
    }
    // Nothing has been removed yet, so the next call starts again at the first byte with more data
    // behind it.
    if (buffer.size() - pos < length)
        return std::nullopt;
    MqttPacket p;
    p.type = type;
    p.flags = first & 0x0f;
    // The body is copied out before the removal below shifts the buffer.
    p.body = buffer.sliced(pos, length);
    buffer.remove(0, pos + length);
    return p;
}

std::optional<MqttPacket::Message> MqttPacket::readPublish(const MqttPacket &p, QString &error)
{
    error.clear();
    Message m;
    // Bits 1 and 2 hold the QoS; the duplicate and retain bits beside them are not looked at.
    // Flags of 0x0B give (0x0B >> 1) & 3 = 1.
    m.qos = (p.flags >> 1) & 0x03;
    if (m.qos == 3) {
        error = QStringLiteral("PUBLISH with QoS 3");
        return std::nullopt;
    }
    if (p.body.size() < 2) {
        error = QStringLiteral("PUBLISH without a topic");
        return std::nullopt;
    }
    const qsizetype topicLength = p.word(0);
    qsizetype pos = 2 + topicLength;
    // Must come before the slicing, which needs a range inside the body. A body of four bytes that
    // claims a topic of five gives pos = 7 and is refused.
    if (topicLength == 0 || pos > p.body.size()) {
        error = QStringLiteral("PUBLISH topic of %1 bytes in a packet of %2")
                    .arg(topicLength)
                    .arg(p.body.size());
        return std::nullopt;
    }
    m.topic = QString::fromUtf8(p.body.sliced(2, topicLength));
    if (m.qos > 0) {
        if (pos + 2 > p.body.size()) {
            error = QStringLiteral("PUBLISH of QoS %1 without a packet id").arg(m.qos);
            return std::nullopt;
        }
        m.packetId = p.word(pos);
        pos += 2;
    }
    // pos may equal the size of the body here, which gives an empty payload.
    m.payload = p.body.sliced(pos);
    return m;
}

quint16 MqttPacket::word(qsizetype offset) const
{
    // The casts to quint8 matter where char is signed: a low byte of 0x80 or more would otherwise
    // be sign-extended and overwrite the high byte.
    return quint16(quint8(body.at(offset)) << 8 | quint8(body.at(offset + 1)));
}

QString MqttPacket::typeName(quint8 type)
{
    static const char *const names[] = {"reserved",    "CONNECT",  "CONNACK",  "PUBLISH",
                                        "PUBACK",      "PUBREC",   "PUBREL",   "PUBCOMP",
                                        "SUBSCRIBE",   "SUBACK",   "UNSUBSCRIBE", "UNSUBACK",
                                        "PINGREQ",     "PINGRESP", "DISCONNECT",  "reserved"};
    // The mask keeps any value inside the sixteen names, so 0x13 reads as entry 3.
    return QString::fromLatin1(names[type & 0x0f]);
}

QString MqttPacket::connackText(quint8 code)
{
    switch (code) {
    case 0: return QStringLiteral("accepted");
    case 1: return QStringLiteral("refused: unacceptable protocol version");
    case 2: return QStringLiteral("refused: client identifier rejected");
    case 3: return QStringLiteral("refused: server unavailable");
    case 4: return QStringLiteral("refused: bad user name or password");
    case 5: return QStringLiteral("refused: not authorised");
    default: return QStringLiteral("refused with code %1").arg(code);
    }
}
