#pragma once
// The Bluetooth receiver of a music board as its file "/0:/bt_config.txt"
// says: name, PIN, whether pairing needs the PIN, and the paired devices with
// the zone each plays to. The file is read over the file channel when asked
// and again whenever the board answers one of the four Bluetooth commands;
// what is shown is always what the board wrote, never a guess.
//
//   BluetoothConfig bt(player);          // follows the player's board
//   bt.load();                           // loaded() once the file is in
//   bt.changePin("123456");              // "secure" 1; refused unless six digits
//   bt.toggleWithoutPin();               // the file's "secure" flipped

#include "constants/json.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class MusicPlayer;

class BluetoothConfig : public QObject
{
    Q_OBJECT
public:
    static QString filePath(); // "/0:/bt_config.txt"

    // A sound area a paired device can play to: a zone of the board (its
    // port - 1) or, id 2, all of them.
    struct Area
    {
        int id = 0;
        QString name;
    };
    struct Device
    {
        QString name;
        QString address;
        int source = 0;
    };

    explicit BluetoothConfig(std::shared_ptr<MusicPlayer> player, QObject *parent = nullptr);

    // Reads the file from the player's board; false when a read of it is
    // already on its way (that one will deliver) or there is no board.
    bool load();
    bool loaded() const { return m_config.has_value(); }
    // The file as last read, "secure" added when it had none.
    const std::optional<Json> &config() const { return m_config; }
    // The values the file holds; none before the first read or when a key
    // is missing or of another type.
    std::optional<QString> name() const;
    std::optional<QString> pin() const;
    // The file's "secure"; true when it has none.
    bool secure() const;
    std::vector<Device> devices() const;

    // The zones of the player's board in the building's order, then id 2
    // named by all of them joined with " و ".
    std::vector<Area> areas() const;
    // The area a device's "source" names; "" when none.
    QString areaName(int source) const;
    // Whether a device may be moved: the board has two zones or more.
    bool canMoveDevices() const { return areas().size() > 2; }

    // Each sends one command and returns true, or returns false and sends
    // nothing (the file not read yet, the zone gone, a value refused).
    // A PIN is exactly six digits.
    static bool validPin(const QString &pin);
    bool changePin(const QString &pin);
    bool changeName(const QString &name);
    bool toggleWithoutPin();
    bool moveDevice(const QString &address, int source);
    bool removeDevice(const QString &address);

    // Takes the file's bytes as read: the text up to its last "}" must be one
    // JSON object; anything else changes nothing (false).
    bool take(const QByteArray &bytes);

signals:
    // A read replaced what the file said.
    void changed();

private:
    std::weak_ptr<MusicPlayer> m_player;
    std::optional<Json> m_config;
};
