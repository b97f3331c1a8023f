// Feeds arbitrary bytes to everything that reads what a board sends: the
// command type of a frame, its body text (plain and enciphered under a board
// key), the replies' readers, and the file-data frame reader. Any crash,
// sanitizer report or escaping exception other than the documented ones is a
// finding.

#include "classes/cipher.h"
#include "constants/json.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/commands/bridge/bridge_commands.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/communications/commands/mqtt/mqtt_commands.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/communication.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace {

const QString kBoardKey = QStringLiteral("00112233445566778899aabbccddeeff");

void silence(QtMsgType, const QMessageLogContext &, const QString &) {}

void readReply(CommandTypes type, const Json &body)
{
    switch (type) {
    case CommandTypes::COMM_SYS_GET_INFO: (void)COMM_SYS_GET_INFO::fromJson(body); break;
    case CommandTypes::COMM_SYS_LOGIN: (void)COMM_SYS_LOGIN::fromJson(body); break;
    case CommandTypes::COMM_SYS_EXTEND_CONNECTION: (void)COMM_SYS_EXTEND_CONNECTION::fromJson(body); break;
    case CommandTypes::COMM_SYS_NET_DEVICES: (void)COMM_SYS_NET_DEVICES::fromJson(body); break;
    case CommandTypes::COMM_SYS_PING: (void)COMM_SYS_PING::fromJson(body); break;
    case CommandTypes::COMM_SYS_GET_GSM_INFO: (void)COMM_SYS_GET_GSM_INFO::fromJson(body); break;
    case CommandTypes::COMM_SYS_WIFI_INFO: (void)COMM_SYS_WIFI_INFO::fromJson(body); break;
    case CommandTypes::COMM_BR_GET_SCENES: (void)COMM_BR_GET_SCENE::fromJson(body); break;
    case CommandTypes::COMM_BR_GET_SMART_SCENES: (void)COMM_BR_GET_SMART_SCENE::fromJson(body); break;
    case CommandTypes::COMM_BR_UPDATE_ITEM:
        for (const Json &packet : json::reqArray(body, "packets"))
            (void)json::optInt(packet, "id");
        break;
    case CommandTypes::COMM_FTP_START: (void)COMM_FTP_START::fromJson(body); break;
    case CommandTypes::COMM_FTP_DONE: (void)COMM_FTP_DONE::fromJson(body); break;
    case CommandTypes::COMM_FTP_FAILED: (void)COMM_FTP_FAILED::fromJson(body); break;
    case CommandTypes::COMM_FTP_SCAN_PATH: (void)COMM_FTP_SCAN_PATH::fromJson(body); break;
    case CommandTypes::COMM_FTP_NEW_FOLDER: (void)COMM_FTP_NEW_FOLDER::fromJson(body); break;
    case CommandTypes::COMM_FTP_RENAME: (void)COMM_FTP_RENAME::fromJson(body); break;
    case CommandTypes::COMM_FTP_DELETE_FOLDER: (void)COMM_FTP_DELETE_FOLDER::fromJson(body); break;
    case CommandTypes::COMM_AUDIO_PLAY: (void)COMM_AUDIO_PLAY::fromJson(body); break;
    case CommandTypes::COMM_AUDIO_PROGRESS: (void)COMM_AUDIO_PROGRESS::fromJson(body); break;
    case CommandTypes::COMM_AUDIO_GET_INFO: (void)COMM_AUDIO_GET_INFO::fromJson(body); break;
    case CommandTypes::COMM_AUDIO_NEXT: (void)COMM_AUDIO_NEXT::fromJson(body); break;
    case CommandTypes::COMM_AUDIO_PLAY_MODE: (void)COMM_AUDIO_PLAY_MODE::fromJson(body); break;
    case CommandTypes::COMM_MQTT_EXTEND_CONNECTION: (void)COMM_MQTT_EXTEND_CONNECTION::fromJson(body); break;
    case CommandTypes::COMM_MQTT_PING: (void)COMM_MQTT_PING::fromJson(body); break;
    case CommandTypes::COMM_MQTT_LOGIN: (void)COMM_MQTT_LOGIN::fromJson(body); break;
    case CommandTypes::COMM_MQTT_RECONNECT: (void)COMM_MQTT_RECONNECT::fromJson(body); break;
    case CommandTypes::COMM_TP_FIND: (void)COMM_TP_FIND::fromJson(body); break;
    default: break;
    }
}

void readFrame(const QByteArray &frame, const QString &key)
{
    // The documented ways a reader refuses input; anything else escapes and
    // stops the fuzzer.
    try {
        const ReceivedCommand received = Communication::commandParser(frame);
        const CommandTypes type = received.commandType();
        const QString text = Communication::messageParser(frame, key);
        if (auto body = json::parse(text); body && body->is_object())
            readReply(type, *body);
    } catch (const std::out_of_range &) {
    } catch (const FrameError &) {
    } catch (const JsonReadError &) {
    }
    try {
        (void)Communication::readDataFrame(frame, key);
    } catch (const FrameError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(silence);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray frame(reinterpret_cast<const char *>(data), qsizetype(size));
    readFrame(frame, kBoardKey);
    readFrame(frame, QString()); // the empty key of a board without one
    // The same bytes as the plaintext of an enciphered frame, so the readers
    // past the cipher see arbitrary content too.
    if (size >= 3) {
        QByteArray sealed = frame.left(3);
        sealed[0] = 1;
        sealed += Cipher(kBoardKey).encrypt(frame.mid(3));
        readFrame(sealed, kBoardKey);
    }
    return 0;
}
