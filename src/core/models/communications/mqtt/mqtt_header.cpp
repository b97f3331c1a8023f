/*
 * Serialises the header to JSON text, joins it with the frame and the fill, enciphers the whole
 * and puts the text's length in front unenciphered, so that a reader can split header from frame
 * after deciphering.
 */
#include "models/communications/mqtt/mqtt_header.h"

#include "classes/cipher.h"

#include <stdexcept>
#include <string>

Json MqttHeader::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["tick"] = tick;
    j["uv"] = uv;
    j["dv"] = dv;
    return j;
}

QByteArray MqttHeader::buildMessage(const MqttHeader &header, const QByteArray &frame,
                                    const QString &boardKey)
{
    return buildMessage(header, frame, Cipher(boardKey));
}

QByteArray MqttHeader::buildMessage(const MqttHeader &header, const QByteArray &frame,
                                    const Cipher &cipher)
{
    const std::string text = json::dump(header.toJson());
    if (text.size() > 0xFFFF)
        throw std::length_error("broker message header too long");

    QByteArray plain;
    plain.reserve(qsizetype(text.size()) + frame.size() + 16);
    plain.append(text.data(), qsizetype(text.size()));
    plain.append(frame);
    // Always at least one zero byte: a full block when the data already ends on one.
    plain.append(QByteArray(16 - plain.size() % 16, '\0'));

    const QByteArray enciphered = cipher.encrypt(plain);
    QByteArray message;
    message.reserve(2 + enciphered.size());
    // Low byte first: a 300-byte text (0x012C) gives 0x2C, then 0x01. The length counts the header
    // text alone, not the frame or the fill.
    message.append(char(text.size() & 0xFF));
    message.append(char((text.size() >> 8) & 0xFF));
    message.append(enciphered);
    return message;
}
