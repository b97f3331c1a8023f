/*
 * Fetches a music board's Bluetooth file over the file channel and keeps the last version that
 * parsed. load() starts a read and holds its handle in m_pending, which also serves as the mark
 * that a read is running; the answer goes through parse() and, if valid, replaces m_config and is
 * announced.
 */
#include "models/items/music_player/controllers/bluetooth_config_loader.h"

#include "models/ftp/ftp.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"

BluetoothConfigLoader::BluetoothConfigLoader(const std::shared_ptr<MusicPlayer> &player, QObject *parent)
    : QObject(parent), m_player(player)
{
    if (player)
        connect(player.get(), &MusicPlayer::bluetoothChanged, this, [this] { load(); });
}

bool BluetoothConfigLoader::load()
{
    if (m_pending)
        return false; // the read under way brings the file
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    // A player that is gone and a player without a board end alike: nothing is started.
    const std::shared_ptr<KnxDevice> board = player ? player->getDevice() : nullptr;
    if (!board)
        return false;
    auto ftp = std::make_shared<FTP>(board);
    connect(ftp.get(), &FTP::received, this, [this](const QByteArray &data) {
        m_pending.reset();
        // m_config is touched just after a successful parse, so an unreadable file emits no signal
        // and the last settings stay.
        if (std::optional<Json> config = parse(data)) {
            m_config = std::move(config);
            emit configChanged();
        }
    });
    connect(ftp.get(), &FTP::failed, this, [this](int) { m_pending.reset(); });
    if (!ftp->receive(kPath))
        return false; // another reader of the file is under way
    // Stored once the read was accepted: after a refusal m_pending stays empty and a later load()
    // can try again.
    m_pending = std::move(ftp);
    return true;
}

std::optional<Json> BluetoothConfigLoader::parse(const QByteArray &file)
{
    QString text = QString::fromUtf8(file).trimmed();
    const int end = text.lastIndexOf(QLatin1Char('}'));
    if (end < 0)
        return std::nullopt;
    // Keeps the brace itself and drops what follows: {"pin":"1"}## becomes {"pin":"1"}.
    text.truncate(end + 1);
    std::optional<Json> config = json::parse(text);
    if (!config || !config->is_object())
        return std::nullopt;
    if (!config->contains("secure"))
        (*config)["secure"] = true;
    return config;
}
