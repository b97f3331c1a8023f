#pragma once
// The small building the item-kind tests work on: a signed-in user with one
// building and one board, items built by kind (as Building::castItems builds
// them), item groups, and every telegram packet that would go to a board
// recorded instead of sent. Signs out and stops recording when it goes.
//
//   KindFixture f;                                    // building 7, board 3
//   Swl &light = f.add<Swl>(ItemTypes::SW_LIGHT, 12, 1);   // item 12 on output 1
//   light.onClick();
//   QCOMPARE(f.sentPackets(), std::vector<std::string>{R"({"id":12,"com":2,"st":1})"});

#include "constants/json.h"
#include "models/item_type.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Building;
class Item;
class ItemGroup;
class KnxDevice;
class Session;
class User;

class KindFixture
{
public:
    static constexpr int kUser = 100;

    explicit KindFixture(int buildingId = 7, int boardId = 3, int boardAddress = 0x1101);
    ~KindFixture();
    KindFixture(const KindFixture &) = delete;
    KindFixture &operator=(const KindFixture &) = delete;

    // An item of the kind on the fixture's board, not added to the building;
    // null for a kind that builds nothing; throws what the kind throws.
    std::shared_ptr<Item> make(ItemTypes kind, int id, int output, std::optional<Json> options = std::nullopt,
                               const QString &name = QString(), int regionId = 1) const;
    // The same, added to the building (fails the test when nothing is built).
    std::shared_ptr<Item> addItem(ItemTypes kind, int id, int output, std::optional<Json> options = std::nullopt,
                                  const QString &name = QString(), int regionId = 1);
    template <class Kind>
    Kind &add(ItemTypes kind, int id, int output, std::optional<Json> options = std::nullopt,
              const QString &name = QString(), int regionId = 1)
    {
        Kind *k = dynamic_cast<Kind *>(addItem(kind, id, output, std::move(options), name, regionId).get());
        if (!k)
            qFatal("the fixture built another kind than asked for");
        return *k;
    }
    // A group of the building with its membership rows (members visible).
    std::shared_ptr<ItemGroup> addGroup(int id, const QString &name, int masterId, const std::vector<int> &members,
                                        int regionId = 1);

    // The packets of every COMM_BR_SEND_TELEGRAM "sent", in order.
    const std::vector<Json> &sent() const { return m_sent; }
    std::vector<std::string> sentPackets() const;
    void clearSent() { m_sent.clear(); }
    // The same as text, for the Qt Quick tests' fixtures.
    QStringList sentTexts() const;
    // The air-conditioner states sent ("ac": true), each as
    // "data[0]/mode/fan/temp/st/swing" (data[0] -1 when there is none).
    QStringList sentAcCodes() const;

    // A state report of the board for one item, as the board router hands it
    // over; false when the item is unknown or the packet is no JSON.
    bool report(int itemId, const QString &packet) const;
    // Scene recording on or off, the scene holding `packets` so far.
    void setRecording(bool on, const Json &packets = Json::array()) const;

    // The session the account is signed in at (the newest when the fixture
    // was made): where its items' requests go.
    Session &session() const;

    std::shared_ptr<User> user;
    std::shared_ptr<Building> building;
    std::shared_ptr<KnxDevice> board;

private:
    QPointer<Session> m_session;
    std::vector<Json> m_sent;
};
