#pragma once
// What travels between an administrator's client and one of its wall panels
// is sealed under the panel's board key (the key its board record derives
// from uid and pk, which the panel holds from its registration): the find
// messages and their answers as enciphered board frames, the token and sync
// messages as broker messages, the served database as one enciphered block.
// Anybody on the network can send a datagram or reach a port; only a
// holder of the key can make or read these. Opening never throws: what does
// not open under the key is not ours.

#include "constants/json.h"

#include <QByteArray>
#include <QString>

#include <optional>

class COMM_TP_FIND;

namespace tp_seal {

// The enciphered frame [1][7][1][AES(JSON)] of a find; throws CipherError
// for an unusable key.
QByteArray findFrame(const COMM_TP_FIND &find, const QString &key);
// The find a frame carries when it is an enciphered COMM_TP_FIND that
// deciphers under the key to an object with a text "uid".
std::optional<Json> openFind(const QByteArray &frame, const QString &key);

// A broker message (header, the JSON text, zero fill, enciphered); throws
// CipherError for an unusable key.
QByteArray message(const Json &body, const QString &key);
std::optional<Json> openMessage(const QByteArray &bytes, const QString &key);

// The database text as one enciphered block; throws CipherError.
QByteArray database(const QByteArray &text, const QString &key);
// The text back; none when it does not decipher under the key.
std::optional<QByteArray> openDatabase(const QByteArray &sealed, const QString &key);

} // namespace tp_seal
