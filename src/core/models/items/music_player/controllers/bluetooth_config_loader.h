#pragma once
// The Bluetooth settings of a music board ("/0:/bt_config.txt": one JSON
// object, possibly followed by bytes that are not part of it), read when the
// settings are shown and again after each Bluetooth report of the board.
// While a read of the file is under way another is not started: that read
// delivers the file. A failed read or a file that is no JSON object leaves
// the settings as they were.

#include "constants/json.h"

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>

class FTP;
class MusicPlayer;

class BluetoothConfigLoader : public QObject
{
    Q_OBJECT
public:
    static inline const QString kPath = QStringLiteral("/0:/bt_config.txt");

    // Reloads after each Bluetooth report of the player.
    explicit BluetoothConfigLoader(const std::shared_ptr<MusicPlayer> &player, QObject *parent = nullptr);

    // Asks the player's board for the file; false when a read of it is
    // already under way or there is no board.
    bool load();
    bool loading() const { return m_pending != nullptr; }
    const std::optional<Json> &config() const { return m_config; }

    // The file's text trimmed and cut after its last "}", read as a JSON
    // object; "secure" true added when it is missing. None otherwise.
    static std::optional<Json> parse(const QByteArray &file);

signals:
    void configChanged();

private:
    std::weak_ptr<MusicPlayer> m_player;
    std::shared_ptr<FTP> m_pending;
    std::optional<Json> m_config;
};
