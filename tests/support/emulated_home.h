#pragma once
// A small home on a board emulator on loopback, for the Qt Quick tests'
// hooks: a signed-in member with one building whose main board is played by
// the emulator. Telegrams and files travel over real UDP; the emulator's
// reports come back through the board router. Signs out and stops when it
// goes.
//
//   EmulatedHome home(9, 11);                                 // building 9, board 11
//   if (!home.start(Json::array({Json{{"id", 57}, {"kind", "pixel"}}})))
//       return fail(home.error());
//   home.addItem(ItemTypes::Pixel, 57, 57, json::parse(std::string(R"({"type":"single"})")), QStringLiteral("Strip"));
//   return home.link();                                       // the board link listening

#include "constants/json.h"
#include "models/item_type.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class BoardEmulatorProcess;
class Building;
class KnxDevice;
class User;

class EmulatedHome
{
public:
    EmulatedHome(int buildingId, int boardId);
    ~EmulatedHome();
    EmulatedHome(const EmulatedHome &) = delete;
    EmulatedHome &operator=(const EmulatedHome &) = delete;

    // The emulator with the board's items (the emulator's {"id", "kind",
    // "state"} rows), files and any further keys of the emulator's board
    // description (its "programs", say), the building and its board pointed
    // at it; false (see error()) when it did not start.
    bool start(const Json &emulatedItems, const Json &files = Json::object(),
               const Json &boardFields = Json::object());
    // An item of the building on the board's output `output` (the board
    // numbers outputs by item here), region 1, built by kind.
    void addItem(ItemTypes kind, int id, int output, const std::optional<Json> &options, const QString &name);
    // Signs the member in and lets the board link listen; false when it
    // could not bind.
    bool link();

    QString error() const { return m_error; }
    const std::shared_ptr<Building> &building() const { return m_building; }
    // The telegram packets that reached the emulator, in order, as JSON text.
    QStringList sentPackets();
    // The emulator's log lines as JSON text, one a line.
    QString logText();
    // The emulator's log lines (none before start()).
    std::vector<Json> log();
    // One control message to the emulator (a drop rule, say); false before start().
    bool control(const Json &message);

private:
    const int m_buildingId;
    const int m_boardId;
    std::unique_ptr<BoardEmulatorProcess> m_emulator;
    std::shared_ptr<User> m_user;
    std::shared_ptr<Building> m_building;
    std::shared_ptr<KnxDevice> m_board;
    QString m_error;
};
