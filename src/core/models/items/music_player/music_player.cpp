#include "models/items/music_player/music_player.h"

#include "models/communications/commands/audio/audio_commands.h"
#include "models/communications/received_command.h"
#include "models/items/item_report.h"

#include <QDebug>
#include <QHostAddress>
#include <QMetaMethod>

#include <stdexcept>

MusicPlayer::MusicPlayer(const Item *plain) : Item(plain) { parseOptions(); }

void MusicPlayer::parseOptions()
{
    if (!options || !options->is_object())
        return;
    const Json &o = *options;
    try {
        for (int n = 1; n <= 4; ++n) {
            const std::string prefix = "spk" + std::to_string(n);
            MusicChannel c;
            c.channel = n;
            c.volume = json::optInt(o, (prefix + "_volume").c_str(), 0);
            c.regionId = json::optInt(o, (prefix + "_region_id").c_str(), 0);
            channels.push_back(c);
        }
    } catch (const std::exception &e) {
        // The channels built so far stay; the input names keep their defaults.
        qWarning().noquote() << "music player" << id << "options:" << e.what();
        return;
    }
    for (int n = 1; n <= 2; ++n) {
        const std::string key = "input" + std::to_string(n) + "_title";
        auto it = o.find(key);
        if (it != o.end() && it->is_string())
            inputs[std::size_t(n)].name = QString::fromStdString(it->get<std::string>());
    }
}

void MusicPlayer::setIp(const QString &address) { (void)QHostAddress(address); }

void MusicPlayer::applyName(const QString &reportedName, const QString &path)
{
    if (!reportedName.isEmpty()) {
        songName = reportedName;
        return;
    }
    int cut = path.lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        cut = path.lastIndexOf(QLatin1Char('\\'));
    songName = cut < 0 ? path : path.mid(cut + 1);
}

void MusicPlayer::handleGetInfo(const Json &body)
{
    const COMM_AUDIO_GET_INFO info = COMM_AUDIO_GET_INFO::fromJson(body);
    songId = info.id;
    isPlaying = info.isPlaying();
    syncSupportItems.assign(info.syncSupportItems.begin(), info.syncSupportItems.end());
    syncedPlayers.assign(info.syncedPlayers.begin(), info.syncedPlayers.end());
    syncedItem = info.syncedItem;
    const std::optional<PlayModeType> mode = info.mode();
    if (!mode)
        throw std::runtime_error("unknown play mode");
    playMode = *mode;
    if (!info.volume)
        throw std::runtime_error("information report without volume");
    volume = *info.volume;
    source = info.source;
    if (source == AudioSource::Catalogue)
        emit onlineSongChanged();
    applyName(info.name, info.path);
}

void MusicPlayer::handlePlay(const Json &body)
{
    const COMM_AUDIO_PLAY play = COMM_AUDIO_PLAY::fromJson(body);
    isPlaying = true;
    source = play.source;
    if (source == AudioSource::Catalogue)
        onlineSongId = play.onlineSongId;
    const std::optional<PlayModeType> mode = playModeFromBody(play.playMode, play.shuffle);
    if (!mode)
        throw std::runtime_error("unknown play mode");
    playMode = *mode;
    applyName(play.name, play.path);
}

void MusicPlayer::handleProgress(const Json &body)
{
    const COMM_AUDIO_PROGRESS p = COMM_AUDIO_PROGRESS::fromJson(body);
    if (p.hasShowablePosition())
        progress = p.position;
    keepAwakeCount = p.source == AudioSource::LocalStream ? 10 : 0;
    if (p.id != songId)
        sendCommand(COMM_AUDIO_GET_INFO(port())); // the song changed: learn the new one
}

void MusicPlayer::onUpdateItem(const Json &data, const ReceivedCommand *command)
{
    if (!command) {
        emit stateChanged();
        return;
    }
    Json body = report::map(data);
    const auto portIt = body.find("port");
    if (portIt == body.end() || portIt->is_null() || *portIt == 0)
        body["port"] = 1;
    if (!(body["port"] == on))
        return;

    // A handler stops at its first error; what it applied before stays.
    auto guarded = [this](const char *what, const std::function<void()> &handler) {
        try {
            handler();
        } catch (const std::exception &e) {
            qWarning().noquote() << "music player" << id << what << ":" << e.what();
        }
    };
    try {
        switch (command->commandType()) {
        case CommandTypes::COMM_AUDIO_BT_CHANGE_PIN:
        case CommandTypes::COMM_AUDIO_BT_CHANGE_NAME:
        case CommandTypes::COMM_AUDIO_BT_REMOVE_DEVICE:
        case CommandTypes::COMM_AUDIO_BT_MODIFY_DEVICE:
            if (!isSignalConnected(QMetaMethod::fromSignal(&MusicPlayer::bluetoothChanged)))
                return; // nobody asked: the report is dropped
            emit bluetoothChanged();
            break;
        case CommandTypes::COMM_AUDIO_GET_INFO:
            guarded("information report", [&] { handleGetInfo(body); });
            emit playingInfoChanged();
            break;
        case CommandTypes::COMM_AUDIO_PLAY:
            guarded("play report", [&] { handlePlay(body); });
            emit playingInfoChanged();
            break;
        case CommandTypes::COMM_AUDIO_PAUSE:
            isPlaying = false;
            break;
        case CommandTypes::COMM_AUDIO_RESUME:
            if (json::optInt(body, "r", -1) == 0)
                isPlaying = true;
            break;
        case CommandTypes::COMM_AUDIO_PLAY_MODE: {
            const int shuffle = json::optInt(body, "shuffle", 0);
            const std::optional<PlayModeType> mode =
                playModeFromBody(json::optInt(body, "playMode", 0), shuffle);
            if (!mode)
                return; // an unknown mode: no refresh
            playMode = *mode;
            break;
        }
        case CommandTypes::COMM_AUDIO_PROGRESS:
            handleProgress(body);
            break;
        case CommandTypes::COMM_AUDIO_DOWNLOAD_PROGRESS:
            if (isSignalConnected(QMetaMethod::fromSignal(&MusicPlayer::downloadProgress))
                && report::has(body, "id") && report::has(body, "progress"))
                emit downloadProgress(json::reqInt(body, "id"), json::reqInt(body, "progress"));
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "music player" << id << "report:" << e.what();
        return;
    }
    emit stateChanged();
}
