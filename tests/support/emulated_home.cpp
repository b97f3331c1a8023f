/*
 * Builds a signed-in home whose main board is an emulator child process reached over loopback.
 * start() must come first: it launches the emulator and creates the user, building and board in
 * memory. addItem() then adds to that building, and link() hands the user to the current session
 * and opens its UDP listener. The log readers turn the emulator's own record into text for the
 * tests.
 */
#include "support/emulated_home.h"

#include "core/models/communications/link_fixture.h"
#include "models/item_factory.h"
#include "services/session.h"
#include "support/test_session.h"

EmulatedHome::EmulatedHome(int buildingId, int boardId) : m_buildingId(buildingId), m_boardId(boardId) {}

EmulatedHome::~EmulatedHome()
{
    // A failed start() leaves the emulator set but no board, hence the separate board check. The
    // session lets go of link, transfers and user before the emulator is destroyed.
    if (m_emulator) {
        currentSession().links().stopListening();
        if (m_board)
            m_board->timerDisconnectStop();
        // File transfers left waiting would time out against a board long gone.
        currentSession().transfers().forgetAll();
        currentSession().auth().setUser(nullptr);
        currentSession().settings().reset();
        m_emulator.reset();
    }
}

bool EmulatedHome::start(const Json &emulatedItems, const Json &files, const Json &boardFields)
{
    using namespace link_fixture;
    Json board{{"uid", kMainUid.toStdString()}, {"id", m_boardId}, {"host", "127.0.0.1"}, {"main", true}};
    if (!files.empty())
        board["files"] = files;
    // Copied over the keys above, so a "host" or "files" given here replaces the earlier value;
    // "items" is set afterwards and cannot be replaced this way.
    for (auto it = boardFields.begin(); it != boardFields.end(); ++it)
        board[it.key()] = it.value();
    board["items"] = emulatedItems;
    const Json description{{"boards", Json::array({board})}};
    m_emulator = std::make_unique<BoardEmulatorProcess>();
    if (!m_emulator->start(description)) {
        m_error = m_emulator->errorString();
        return false;
    }
    configureLoopback(m_emulator->port());
    m_user = std::make_shared<User>();
    m_user->id = 1001;
    m_building = std::make_shared<Building>(QStringLiteral("Home"), m_buildingId);
    m_building->device_id = m_boardId;
    m_board = addBoard(*m_building, m_building, m_boardId, kMainUid);
    m_board->setIp(m_emulator->address());
    m_board->setNetworkConnected(true);
    m_user->buildings.push_back(m_building);
    return true;
}

// Needs a successful start(), since the building does not exist before it. The output number
// travels in the item's `on` field.
void EmulatedHome::addItem(ItemTypes kind, int id, int output, const std::optional<Json> &options, const QString &name)
{
    Item plain;
    plain.id = id;
    plain.building_id = m_buildingId;
    plain.device_id = m_boardId;
    plain.region_id = 1;
    plain.on = output;
    plain.options = options;
    plain.setName(name);
    plain.setTitle(name);
    std::shared_ptr<Item> item = ItemFactories::build(kind, plain);
    item->setBuilding(m_building);
    m_building->items.push_back(item);
}

bool EmulatedHome::link()
{
    currentSession().auth().setUser(m_user);
    currentSession().links().setSink({});
    // Stopped first so that a listener already running is opened anew.
    currentSession().links().localUDP().stopListening();
    currentSession().links().localUDP().startListening();
    return currentSession().links().localUDP().isBound();
}

std::vector<Json> EmulatedHome::log()
{
    return m_emulator ? m_emulator->log() : std::vector<Json>();
}

QStringList EmulatedHome::sentPackets()
{
    QStringList list;
    // Only incoming telegram frames count, and each packet becomes its own entry: one frame
    // carrying two packets adds two strings.
    for (const Json &line : log())
        if (line.value("event", "") == "frame" && line.value("dir", "") == "in"
            && line.value("type", "") == "COMM_BR_SEND_TELEGRAM")
            if (const auto body = line.find("body"); body != line.end() && body->contains("packets"))
                for (const Json &p : (*body)["packets"])
                    list << QString::fromStdString(json::dump(p));
    return list;
}

bool EmulatedHome::control(const Json &message) { return m_emulator && m_emulator->control(message); }

QString EmulatedHome::logText()
{
    QString text;
    for (const Json &line : log())
        text += QString::fromStdString(json::dump(line)) + QLatin1Char('\n');
    return text;
}
