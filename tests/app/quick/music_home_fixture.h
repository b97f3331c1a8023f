#pragma once
// The emulated home the music areas' Qt Quick Tests share: one building on a
// board emulator on loopback whose music zones are on one board, reached from
// QML as the area's fixture. Commands, reports and files travel over real
// UDP; the fixture reads back what reached the board.
//
//   MusicHomeFixture home({.building = 36, .board = 37, .zones = {{.id = 51, .port = 1, .name = "Living"}}});
//   home.startBoard(); home.frames("COMM_FTP_SCAN_PATH");

#include "support/emulated_home.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class Building;
class MusicPlayer;

class MusicHomeFixture : public QObject
{
    Q_OBJECT
public:
    // A music zone, on the board and in the building alike.
    struct Zone
    {
        int id = 0;
        int port = 0;
        QString name;
        // What the emulated zone holds beyond its port.
        Json boardOptions = Json::object();
        // The item's options as the account gives them.
        std::optional<Json> options;
    };
    struct Home
    {
        int building = 0;
        int board = 0;
        std::vector<Zone> zones;
        // The board's files by path, and further keys of its description.
        Json files = Json::object();
        Json boardFields = Json::object();
    };

    explicit MusicHomeFixture(Home home, QObject *parent = nullptr);
    ~MusicHomeFixture() override;

    // A fresh emulator and building; false (see boardError()) when either failed.
    Q_INVOKABLE bool startBoard();
    Q_INVOKABLE virtual void tearDown();
    Q_INVOKABLE int buildingId() const { return m_setup.building; }
    Q_INVOKABLE QString boardError() const { return m_error; }
    Q_INVOKABLE QString boardLog();
    // The bodies of the frames of that type that reached the board, as JSON text.
    Q_INVOKABLE QStringList frames(const QString &type);
    // The texts the board stored as that file.
    Q_INVOKABLE QStringList stored(const QString &path);

protected:
    // What the building knows beyond its zones, before the link listens.
    virtual void furnish(Building &building) { Q_UNUSED(building); }
    EmulatedHome *home() const { return m_home.get(); }
    std::shared_ptr<MusicPlayer> player(int itemId) const;

private:
    const Home m_setup;
    std::unique_ptr<EmulatedHome> m_home;
    QString m_error;
};
