/*
 * Builds a small account in memory and diverts the session's outgoing board commands into a list.
 * The constructor links user, building and board and installs the sink; the destructor undoes both
 * while the session still exists. Items and groups go straight into the building's own lists, so
 * no account has to be read. The sent methods render the one recorded list in different shapes,
 * while report works the other way and hands a packet to an item.
 */
#include "support/kind_fixture.h"

#include "models/building.h"
#include "models/communications/command.h"
#include "models/communications/communication_manager.h"
#include "models/item.h"
#include "models/item_factory.h"
#include "models/item_group.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "support/test_session.h"

// The session is fixed here: one that becomes current later does not change where this fixture
// signs in, records and cleans up.
KindFixture::KindFixture(int buildingId, int boardId, int boardAddress) : m_session(&currentSession())
{
    user = std::make_shared<User>();
    user->id = kUser;
    building = std::make_shared<Building>(QStringLiteral("Home"), buildingId);
    board = std::make_shared<KnxDevice>(boardAddress, boardId, QStringLiteral("B%1").arg(boardId));
    building->devices.push_back(board);
    board->building = building; // as reading the account links them
    user->buildings.push_back(building);
    building->setAccount(user); // as User::prepareBuilding does
    m_session->auth().setUser(user);
    // The sink captures this, so it must be taken out before the fixture goes. The target board
    // and the connection mode are ignored, so packets for different boards land in the same list.
    m_session->links().setSink([this](const Command &c, KnxDevice *, std::optional<ConnectionMode>) {
        if (c.commandType() != CommandTypes::COMM_BR_SEND_TELEGRAM)
            return;
        // A command whose body has no "packets" array adds nothing; one with two packets adds two
        // entries, in their order.
        const Json body = c.toJson();
        if (const auto it = body.find("packets"); it != body.end() && it->is_array())
            for (const Json &p : *it)
                m_sent.push_back(p);
    });
}

// Must not be called once the session has ended, because the pointer is null then.
Session &KindFixture::session() const { return *m_session; }

KindFixture::~KindFixture()
{
    if (!m_session) // the test ended its session first: nothing is left to undo
        return;
    m_session->links().setSink({});
    // Signs out only its own user: if the test has signed in somebody else meanwhile, that account
    // stays.
    if (m_session->auth().user() == user)
        m_session->auth().setUser(nullptr);
}

std::shared_ptr<Item> KindFixture::make(ItemTypes kind, int id, int output, std::optional<Json> options,
                                        const QString &name, int regionId) const
{
    // The plain item only carries the common fields to the factory, which makes the object of the
    // asked kind from them. The output number travels in "on".
    Item plain;
    plain.id = id;
    plain.building_id = building->id;
    plain.device_id = board->id;
    plain.region_id = regionId;
    plain.on = output;
    plain.options = std::move(options);
    plain.setName(name);
    plain.setTitle(name);
    std::shared_ptr<Item> item = ItemFactories::build(kind, plain);
    // As Building::castItems does: the item knows its building.
    if (item)
        item->setBuilding(building);
    return item;
}

std::shared_ptr<Item> KindFixture::addItem(ItemTypes kind, int id, int output, std::optional<Json> options,
                                           const QString &name, int regionId)
{
    std::shared_ptr<Item> item = make(kind, id, output, std::move(options), name, regionId);
    // qFatal ends the process, so no null reaches the building's list and add can go on to its
    // cast with a real item.
    if (!item)
        qFatal("the fixture built no item of kind %s", qPrintable(itemTypesName(kind)));
    building->items.push_back(item);
    return item;
}

std::shared_ptr<ItemGroup> KindFixture::addGroup(int id, const QString &name, int masterId,
                                                 const std::vector<int> &members, int regionId)
{
    auto group = std::make_shared<ItemGroup>();
    group->id = id;
    group->building_id = building->id;
    group->region_id = regionId;
    group->master_item_id = masterId;
    group->name = name;
    group->owner = building;
    building->itemGroups.push_back(group);
    // Row ids continue from the number of rows already there: with two rows present, members {12,
    // 13} get ids 3 and 4. They stay unique as long as rows are only appended.
    int row = int(building->itemGroupItems.size());
    for (int member : members) {
        auto r = std::make_shared<ItemGroupItem>();
        r->id = ++row;
        r->item_group_id = id;
        r->item_id = member;
        r->is_visible = true;
        building->itemGroupItems.push_back(r);
    }
    return group;
}

std::vector<std::string> KindFixture::sentPackets() const
{
    std::vector<std::string> out;
    for (const Json &p : m_sent)
        out.push_back(json::dump(p));
    return out;
}

QStringList KindFixture::sentTexts() const
{
    QStringList out;
    for (const Json &p : m_sent)
        out << QString::fromStdString(json::dump(p));
    return out;
}

QStringList KindFixture::sentAcCodes() const
{
    QStringList out;
    for (const Json &p : m_sent) {
        // "ac" must be the boolean true; a packet where it is missing, false or a number is passed
        // over.
        if (!p.contains("ac") || !p["ac"].is_boolean() || !p["ac"].get<bool>())
            continue;
        // Data [5], mode 1, fan 2, temp 24, st 1 and swing false give "5/1/2/24/1/0". Only "data"
        // may be missing or empty; the other keys have to be present with these types.
        out << QStringLiteral("%1/%2/%3/%4/%5/%6")
                   .arg(p.contains("data") && !p["data"].empty() ? p["data"][0].get<int>() : -1)
                   .arg(p["mode"].get<int>())
                   .arg(p["fan"].get<int>())
                   .arg(p["temp"].get<int>())
                   .arg(p["st"].get<int>())
                   .arg(p["swing"].get<bool>() ? 1 : 0);
    }
    return out;
}

bool KindFixture::report(int itemId, const QString &packet) const
{
    const std::optional<Json> j = json::parse(packet.toStdString());
    const std::shared_ptr<Item> item = building->findItem(itemId);
    if (!item || !j)
        return false;
    item->onUpdateItem(*j);
    return true;
}

void KindFixture::setRecording(bool on, const Json &packets) const
{
    building->scenarioMode = on;
    // Each call starts a new scene, also when recording is switched off, so packets held before
    // are dropped unless passed in again. Anything but an array leaves the scene empty.
    building->currentScenario = Scenario();
    if (packets.is_array())
        building->currentScenario.packets.assign(packets.begin(), packets.end());
}
