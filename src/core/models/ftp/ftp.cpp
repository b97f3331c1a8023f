#include "models/ftp/ftp.h"

#include "constants/json.h"
#include "models/communications/commands/ftp/ftp_commands.h"
#include "models/account_services.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/ftp/ftp_data.h"
#include "models/items/music_player/music_player.h"
#include "models/music_manager/song.h"
#include "models/knx_device.h"

#include <QDebug>
#include <QFile>
#include <QRandomGenerator>

#include <set>
#include <utility>

FTP::FTP(std::shared_ptr<KnxDevice> device_) : device(std::move(device_)) {}

int FTP::drawKey() const
{
    std::set<int> taken;
    AccountServices *services = device ? device->services() : nullptr;
    if (services)
        for (const auto &entry : services->transfers().ofBoard(*device))
            taken.insert(entry->key);
    // Two pending transfers with one board must never share a key: one
    // COMM_FTP_DONE would end both.
    if (int(taken.size()) >= kKeyCount)
        return 0;
    int candidate;
    do
        candidate = kFirstKey + int(QRandomGenerator::global()->bounded(kKeyCount));
    while (taken.count(candidate));
    return candidate;
}

bool FTP::send(bool replace, const QString &path, const QByteArray &data, bool crc, bool encryption)
{
    // The links and the clock of the session holding the board's account.
    AccountServices *services = device ? device->services() : nullptr;
    if (!services || services->transfers().pending(path, *device))
        return false;
    const int drawn = drawKey();
    if (drawn == 0)
        return false;
    rw = 1;
    m_pending = true;

    // The board receives the file followed by one zero byte.
    QByteArray copy(data.size() + 1, '\0');
    std::copy(data.begin(), data.end(), copy.begin());

    key = drawn;
    services->transfers().add(std::make_shared<FtpData>(
        *services, shared_from_this(), 1, key, device, crc, encryption, copy, false, path));

    const COMM_FTP_START start(key, path, 1, int(copy.size()), replace, crc, 0, 0);
    services->sendCommand(start, device.get());
    return true;
}

bool FTP::playSong(MusicPlayer &player, const Song &song)
{
    AccountServices *services = device ? device->services() : nullptr;
    if (!services)
        return false;
    // The song is not read here: the board fetches it a window at a time,
    // and each window is read from the file when it is asked for.
    const qint64 size = song.getMusicSize();
    QFile file(song.path);
    if (size <= 0 || !file.open(QIODevice::ReadOnly)) {
        // An empty stream would leave the zone waiting for a song that never comes.
        qWarning().noquote() << "song stream:" << song.path << "cannot be read; nothing offered";
        return false;
    }
    file.close();
    // The zone plays one stream at a time: the bytes of the one before go.
    if (player.streamKey != 0)
        services->transfers().remove(player.streamKey, device->uid);
    player.streamKey = 0;
    const int drawn = drawKey();
    if (drawn == 0)
        return false;
    rw = 1;
    key = drawn;
    m_pending = true;
    auto stream = std::make_shared<FtpData>(*services, shared_from_this(), 1, key, device, false, false,
                                            QByteArray(), true, QString());
    stream->sourceFile = song.path;
    stream->sourceSize = size;
    services->transfers().add(std::move(stream));
    player.streamKey = key;
    player.currentLocalSong = song;

    COMM_AUDIO_PLAY play(player.port());
    play.key = key;
    play.initWithSongFile(song.songFile());
    services->sendCommand(play, device.get());
    return true;
}

bool FTP::receive(const QString &path)
{
    AccountServices *services = device ? device->services() : nullptr;
    if (!services || services->transfers().pending(path, *device))
        return false;
    const int drawn = drawKey();
    if (drawn == 0)
        return false;
    rw = 0;
    m_pending = true;
    key = drawn;
    services->transfers().add(std::make_shared<FtpData>(
        *services, shared_from_this(), 0, key, device, true, true, QByteArray(), false, path));

    const COMM_FTP_START start(key, path, 0, 0, false, true, 0, 0);
    services->sendCommand(start, device.get());
    return true;
}

bool FTP::onResponseReceiver(CommandTypes type, const QString &body)
{
    const bool done = type == CommandTypes::COMM_FTP_DONE;
    const bool failed = type == CommandTypes::COMM_FTP_FAILED || type == CommandTypes::COMM_FTP_BUSY
        || type == CommandTypes::COMM_FTP_ALREADY_EXIST;
    if ((!done && !failed) || key == 0 || !device)
        return false;
    if (!body.contains(QStringLiteral("\"key\":%1").arg(key)))
        return false;
    const std::optional<Json> decoded = json::parse(body.toStdString());
    if (!decoded || !decoded->is_object())
        return false;
    const auto k = decoded->find("key");
    if (k == decoded->end() || !k->is_number_integer() || k->get<long long>() != key)
        return false;
    int r = -1; // a reply without "r" is a failure
    if (const auto it = decoded->find("r"); it != decoded->end() && it->is_number_integer())
        r = int(it->get<long long>());

    // The file of a finished receive, taken before the entry leaves the list.
    AccountServices *services = device->services();
    QByteArray file;
    if (done && rw == 0 && services) {
        const auto entries = services->transfers().of(std::uint32_t(key), device->uid);
        if (!entries.empty()) {
            const QByteArray &data = entries.front()->data;
            const qsizetype zero = data.indexOf('\0');
            file = zero < 0 ? data : data.left(zero);
        }
    }
    // The entry goes first, so that a listener may start the next transfer of
    // the same path at once.
    if (services)
        services->transfers().remove(key, device->uid);

    if (failed) {
        // The board refused or gave up: an existing file reads as result 1.
        fail(type == CommandTypes::COMM_FTP_ALREADY_EXIST ? 1 : (r == 0 ? -1 : r));
        return true;
    }
    if (!std::exchange(m_pending, false))
        return true;
    if (rw == 1)
        emit sent(r);
    else
        emit received(file);
    return true;
}

void FTP::fail(int r)
{
    if (!std::exchange(m_pending, false))
        return;
    if (rw == 1)
        emit sent(r);
    else
        emit failed(r);
}
