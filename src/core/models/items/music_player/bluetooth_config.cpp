/*
 * Reads a music board's Bluetooth file, answers questions about it and sends the commands that
 * change it. load() fetches the bytes, take() turns them into m_config and emits changed(), and
 * the getters read m_config afresh on each call. The change methods send a command and leave
 * m_config alone; the player's bluetoothChanged signal then triggers the next load(). They need a
 * file that has been read, so load() has to succeed first.
 */
#include "models/items/music_player/bluetooth_config.h"

#include "models/building.h"
#include "models/communications/commands/audio/audio_commands.h"
#include "models/ftp/ftp.h"
#include "models/items/music_player/music_player.h"
#include "models/knx_device.h"

#include <QPointer>
#include <QRegularExpression>
#include <QStringConverter>

namespace {
// No file yet, a missing key and a value that is not a string all give none, so callers need no
// checks of their own.
std::optional<QString> textOf(const std::optional<Json> &config, const char *key)
{
    if (!config)
        return std::nullopt;
    const auto it = config->find(key);
    if (it == config->end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}
} // namespace

QString BluetoothConfig::filePath() { return QStringLiteral("/0:/bt_config.txt"); }

BluetoothConfig::BluetoothConfig(std::shared_ptr<MusicPlayer> player, QObject *parent)
    : QObject(parent), m_player(player)
{
    // Any answer to a change means the file changed: read it again.
    if (player)
        connect(player.get(), &MusicPlayer::bluetoothChanged, this, [this] { load(); });
}

bool BluetoothConfig::load()
{
    // The player is held weakly and may be gone by now; without it or its board there is nothing
    // to read.
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    const std::shared_ptr<KnxDevice> board = player ? player->getDevice() : nullptr;
    if (!board)
        return false;
    auto ftp = std::make_shared<FTP>(board);
    QPointer<BluetoothConfig> self(this);
    // Connected before receive() so that the listener is in place when the bytes come.
    connect(ftp.get(), &FTP::received, this, [self](const QByteArray &bytes) {
        if (self)
            self->take(bytes);
    });
    // A failed read leaves what was shown.
    if (!ftp->receive(filePath())) {
        // The refused handle must not deliver here later, when the caller has already been told
        // false.
        ftp->disconnect(this);
        return false;
    }
    return true;
}

bool BluetoothConfig::take(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = QString(utf8.decode(bytes)).trimmed();
    // Whatever follows the object is cut off: {"name":"x"}## is parsed as {"name":"x"}. Text
    // without a closing brace cannot hold an object.
    const qsizetype end = text.lastIndexOf(QLatin1Char('}'));
    if (end < 0)
        return false;
    QString why;
    std::optional<Json> j = json::parse(text.left(end + 1), why);
    if (!j || !j->is_object())
        return false;
    // Writing the default into the object keeps config() in step with what secure() answers.
    if (!j->contains("secure"))
        (*j)["secure"] = true;
    m_config = std::move(j);
    emit changed();
    return true;
}

std::optional<QString> BluetoothConfig::name() const { return textOf(m_config, "name"); }
std::optional<QString> BluetoothConfig::pin() const { return textOf(m_config, "pin"); }

bool BluetoothConfig::secure() const
{
    if (!m_config)
        return true;
    const auto it = m_config->find("secure");
    // Just a boolean false turns this off; a missing key or a value of another type, such as the
    // number 0, reads as true.
    return it == m_config->end() || !it->is_boolean() || it->get<bool>();
}

std::vector<BluetoothConfig::Device> BluetoothConfig::devices() const
{
    std::vector<Device> out;
    if (!m_config)
        return out;
    const auto list = m_config->find("devices");
    if (list == m_config->end() || !list->is_array())
        return out;
    for (const Json &d : *list) {
        if (!d.is_object())
            continue;
        // A field that is missing or of another type keeps its default, and the device is listed
        // all the same.
        Device device;
        if (d.contains("name") && d["name"].is_string())
            device.name = QString::fromStdString(d["name"].get<std::string>());
        if (d.contains("address") && d["address"].is_string())
            device.address = QString::fromStdString(d["address"].get<std::string>());
        if (d.contains("source") && d["source"].is_number_integer())
            device.source = d["source"].get<int>();
        out.push_back(device);
    }
    return out;
}

std::vector<BluetoothConfig::Area> BluetoothConfig::areas() const
{
    std::vector<Area> out;
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    const std::shared_ptr<Building> building = player ? player->getBuilding() : nullptr;
    const std::shared_ptr<KnxDevice> board = player ? player->getDevice() : nullptr;
    if (!building || !board)
        return out;
    QStringList names;
    for (const std::shared_ptr<Item> &item : building->getMusicPlayers()) {
        const std::shared_ptr<KnxDevice> theirs = item ? item->getDevice() : nullptr;
        // Boards are matched by uid, which leaves out zones that belong to other boards of the
        // building.
        if (!theirs || theirs->uid != board->uid)
            continue;
        // Area ids count from 0: an item whose on is 1 becomes area 0, one whose on is 2 becomes
        // area 1.
        out.push_back({item->on - 1, item->name()});
        names << item->name();
    }
    // The entry for all zones must stay last: areaName() takes it with back(), and
    // canMoveDevices() counts it, so one zone gives a size of 2 and two zones give 3.
    out.push_back({2, names.join(QStringLiteral(" و "))});
    return out;
}

QString BluetoothConfig::areaName(int source) const
{
    const std::vector<Area> all = areas();
    if (source >= 2)
        return all.empty() ? QString() : all.back().name;
    // The bound leaves out the last entry, which stands for all zones, and also holds for an empty
    // list, as 0 + 1 < 0 is false.
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].id == source)
            return all[i].name;
    return {};
}

bool BluetoothConfig::validPin(const QString &pin)
{
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    return sixDigits.match(pin).hasMatch();
}

bool BluetoothConfig::changePin(const QString &pin)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player || !loaded() || !validPin(pin))
        return false;
    // The closing 1 switches the PIN requirement on along with the new PIN, even when it was off
    // before.
    player->sendCommand(COMM_AUDIO_BT_CHANGE_PIN(player->port(), pin, 1));
    return true;
}

bool BluetoothConfig::changeName(const QString &name)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    // Blank names are refused by looking at a trimmed copy; the name itself is sent as it was
    // given.
    if (!player || !loaded() || name.trimmed().isEmpty())
        return false;
    player->sendCommand(COMM_AUDIO_BT_CHANGE_NAME(player->port(), name));
    return true;
}

bool BluetoothConfig::toggleWithoutPin()
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player || !loaded())
        return false;
    // The command carries both values, so the file's present PIN is sent along while the
    // requirement is flipped: 0 when it is on now, 1 when it is off.
    player->sendCommand(COMM_AUDIO_BT_CHANGE_PIN(player->port(), pin().value_or(QString()), secure() ? 0 : 1));
    return true;
}

bool BluetoothConfig::moveDevice(const QString &address, int source)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    // With a single zone there is nowhere else to move a device to, so nothing is sent.
    if (!player || !loaded() || !canMoveDevices())
        return false;
    player->sendCommand(COMM_AUDIO_BT_MODIFY_DEVICE(player->port(), address, source));
    return true;
}

bool BluetoothConfig::removeDevice(const QString &address)
{
    const std::shared_ptr<MusicPlayer> player = m_player.lock();
    if (!player || !loaded())
        return false;
    player->sendCommand(COMM_AUDIO_BT_REMOVE_DEVICE(player->port(), address));
    return true;
}
