#pragma once
// The header a broker message carries in front of the command frame, and the
// broker message itself: [L: 16-bit little-endian][AES-128-ECB/PKCS7 of
// header text + frame + zero fill]. Boards answer with bare frames.

#include "constants/json.h"

#include <QByteArray>
#include <QString>

class Cipher;

class MqttHeader
{
public:
    int id = 0;       // the signed-in user
    int uv = 0;       // the building's users version (0 without a building)
    qint64 tick = 0;  // the board's clock estimate
    int dv = 0;       // the board's item-database version

    // "id", "tick", "uv", "dv", in this order.
    Json toJson() const;

    // The whole broker message for a board: the two length bytes of the header
    // text, then header text, frame and zero fill (1 to 16 bytes, up to the next
    // multiple of 16) enciphered under the board key. Throws CipherError for
    // an unusable key and std::length_error for a header text above 65535 bytes.
    static QByteArray buildMessage(const MqttHeader &header, const QByteArray &frame,
                                   const QString &boardKey);
    // The same under a board's kept cipher.
    static QByteArray buildMessage(const MqttHeader &header, const QByteArray &frame,
                                   const Cipher &cipher);
};
