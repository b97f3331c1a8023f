#include "models/items/touch_panel/touch_panel_seal.h"

#include "classes/cipher.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/communication.h"
#include "models/communications/mqtt/mqtt_header.h"

namespace tp_seal {

QByteArray findFrame(const COMM_TP_FIND &find, const QString &key)
{
    if (const QString why = Cipher::keyProblem(key); !why.isEmpty())
        throw CipherError(why.toStdString());
    return Communication::prepareMessage(find, key, true);
}

std::optional<Json> openFind(const QByteArray &frame, const QString &key)
{
    try {
        if (!Communication::isEnciphered(frame) || frame.size() < 3 + 16 || (frame.size() - 3) % 16 != 0
            || !Cipher::keyProblem(key).isEmpty())
            return std::nullopt;
        if (Communication::commandParser(frame).commandType() != CommandTypes::COMM_TP_FIND)
            return std::nullopt;
        std::optional<Json> body = json::parse(Communication::messageParser(frame, key).toStdString());
        if (!body || !body->is_object())
            return std::nullopt;
        const auto uid = body->find("uid");
        if (uid == body->end() || !uid->is_string())
            return std::nullopt;
        return body;
    } catch (...) {
        return std::nullopt;
    }
}

QByteArray message(const Json &body, const QString &key)
{
    if (const QString why = Cipher::keyProblem(key); !why.isEmpty())
        throw CipherError(why.toStdString());
    const std::string text = json::dump(body);
    return MqttHeader::buildMessage(MqttHeader{}, QByteArray(text.data(), qsizetype(text.size())), key);
}

std::optional<Json> openMessage(const QByteArray &bytes, const QString &key)
{
    try {
        if (bytes.size() < 2 + 16 || (bytes.size() - 2) % 16 != 0 || !Cipher::keyProblem(key).isEmpty())
            return std::nullopt;
        const int headerLength = quint8(bytes.at(0)) | (quint8(bytes.at(1)) << 8);
        const QByteArray plain = Cipher(key).decryptBytes(bytes.mid(2));
        if (headerLength >= plain.size())
            return std::nullopt;
        // The header must itself read as an object: a wrong key gives noise.
        const std::optional<Json> header = json::parse(plain.left(headerLength).toStdString());
        if (!header || !header->is_object())
            return std::nullopt;
        QByteArray rest = plain.mid(headerLength);
        const qsizetype end = rest.lastIndexOf('}');
        if (end < 0)
            return std::nullopt;
        std::optional<Json> body = json::parse(rest.left(end + 1).toStdString());
        if (!body || !body->is_object())
            return std::nullopt;
        return body;
    } catch (...) {
        return std::nullopt;
    }
}

QByteArray database(const QByteArray &text, const QString &key)
{
    if (const QString why = Cipher::keyProblem(key); !why.isEmpty())
        throw CipherError(why.toStdString());
    return Cipher(key).encrypt(text);
}

std::optional<QByteArray> openDatabase(const QByteArray &sealed, const QString &key)
{
    try {
        if (sealed.isEmpty() || sealed.size() % 16 != 0 || !Cipher::keyProblem(key).isEmpty())
            return std::nullopt;
        QByteArray plain = Cipher(key).decryptBytes(sealed);
        // PKCS7: the last byte says how many bytes of padding, all equal to it.
        const int pad = quint8(plain.back());
        if (pad < 1 || pad > 16 || pad > plain.size())
            return std::nullopt;
        for (qsizetype i = plain.size() - pad; i < plain.size(); ++i)
            if (quint8(plain.at(i)) != pad)
                return std::nullopt;
        plain.chop(pad);
        return plain;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace tp_seal
