#pragma once
// Base of every item kind: the fields an item has in the stored account, the
// contract each kind fulfils (board reports, board-database options, taps)
// and the services every kind uses to talk to its board and refresh its views.
// Items are born plain (Item::fromJson) and replaced by their kind object when
// the building is prepared (Building::castItems).

#include "constants/json.h"
#include "models/item_type.h"
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AccountServices;
class Building;
class Command;
class KnxDevice;
class ReceivedCommand;
class Region;
class User;

// A QObject without a parent: the building owns it through shared_ptr, and
// views follow it with context connections, so a closed view hears nothing
// and every open view of one item hears each redraw.
class Item : public QObject
{
    Q_OBJECT
public:

    // Without `item`: the defaults of a new item (hasSchedule true, the rest 0,
    // "" and none). With `item`: those defaults, then the stored fields of
    // `item` are copied (title through its title() getter). keyId, logs and
    // the connections are never copied: each object has its own.
    explicit Item(const Item *item = nullptr);
    Item(const Item &) = delete;
    Item &operator=(const Item &) = delete;
    virtual ~Item();

    // ----- The kind contract; the base versions do nothing. -----

    // A state packet addressed to this item, or the whole decoded message of
    // its board (also scene recording, which may pass an empty map). A kind
    // reads only the keys it knows and then emits stateChanged(). `command` is
    // the received frame when the board router delivers it.
    virtual void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr);
    // Options written into the item's row of the board item database; none
    // for kinds without any. May throw (malformed server options).
    virtual std::optional<Json> generateOptions() const;
    // A tap and a long press on the item's tile (the tile then emits stateChanged()).
    virtual void onClick();
    virtual void onLongClick();
    // Display title; the music player shows its own.
    virtual QString title() const;

    // The kind of this object: that of the kind table's row that built it
    // (ItemFactories gives it); nullopt for a plain item that was never cast,
    // and for a kind object made by its constructor alone until setKind.
    std::optional<ItemTypes> kind() const { return m_kind; }
    void setKind(std::optional<ItemTypes> kind) { m_kind = kind; }
    // Whether the kind has a tile of its own in its region (its row of the
    // kind table says); false for a plain item.
    bool showInRegion() const;
    // The kind's reported state as one value for the views (its state struct,
    // a Q_GADGET); invalid for kinds that have none yet.
    virtual QVariant stateValue() const { return {}; }
    // A copy of the kind's state fields as they are now, and putting such a
    // copy back: a scene recording shows an item as it was before its first
    // recorded step, also when the board never reported it. A kind without
    // state fields gives an invalid value and ignores one.
    virtual QVariant keptState() const { return {}; }
    virtual void putBackState(const QVariant &) {}

    // ----- Record -----

    // A plain item. Never throws: a value of the wrong type (also "options"
    // text that is not a JSON object) prints the error and yields a default item.
    static std::shared_ptr<Item> fromJson(const Json &j);
    // "hasSchedule", "id", "building_id", "item_type_id", "region_id", "v",
    // "device_id", "on", "name" (stored), "debugName", "options", "byKey", "log" (1/0).
    Json toJson() const;

    // The name to show: the stored name, or while the building is in debug
    // mode the label "<board address - 0x1100>-<on>" (e.g. 1-3).
    QString name() const;
    const QString &storedName() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    void setTitle(const QString &title) { m_title = title; }

    // ----- Its building -----

    // The building that owns this item, as the building told it when it cast
    // its items (Building::castItems); null before that, and once the
    // building is gone. Never looked up through the signed-in user.
    std::shared_ptr<Building> getBuilding() const { return m_building.lock(); }
    void setBuilding(const std::weak_ptr<Building> &building) { m_building = building; }
    // The session holding the building's account; null without one.
    AccountServices *services() const;
    // The account the building belongs to; null without one.
    std::shared_ptr<User> account() const;
    // The session runs this installation as a wall panel (false without a session).
    bool runsAsPanel() const;
    // The building's board with id device_id; null when none.
    std::shared_ptr<KnxDevice> getDevice() const;
    // The building's region with id region_id; throws std::runtime_error when none.
    std::shared_ptr<Region> getRegion() const;
    // The catalogue row with id item_type_id, as given when the building cast
    // the item; throws std::runtime_error when none was.
    ItemType itemType() const;
    void setItemType(std::optional<ItemType> type) { m_itemType = std::move(type); }
    // False when a group membership of this item hides it (is_visible 0).
    bool visible() const;

    // ----- Talking to the board -----

    // The board this item's commands go to: its own board or the building's
    // main board, depending on the main board's link and the board version.
    // Null when neither exists.
    std::shared_ptr<KnxDevice> selectDevice() const;
    // Fire and forget through the communication manager; nothing is awaited.
    void sendCommand(const Command &command) const;
    // Asks the board for the item's whole state; silent while a scene is recorded.
    void fullStateRequest() const;

    // ----- Board log -----

    // Files one row ({"t": seconds since the epoch, ...}) under its Jalali
    // month key (e.g. "140307") and stores the local date-time under "date".
    // Throws JsonReadError when "t" is not a number.
    void setLog(Json row);
    // The rows of the two newest months, sorted by "t".
    std::vector<Json> getLogs() const;

    // ----- Fields, named after their JSON keys -----
    std::map<QString, std::vector<Json>> logs; // Jalali month key -> rows
    bool hasSchedule = true;
    int id = 0;
    int item_type_id = 0;
    int building_id = 0;
    int region_id = 0;
    int on = 0;       // output (port) number on the board
    int v = 0;
    int device_id = 0;
    bool log = false;
    QString debugName;
    std::optional<Json> options; // a JSON object, or none
    bool byKey = false;
    int keyId = 0;
    // The state packets its board reported, merged key by key (run time, never
    // copied or stored): what a scene shows again when the item's recorded
    // steps are removed.
    Json lastReport = Json::object();

signals:
    // The item's state or fields changed (a board report, a tap, a rename):
    // every open view redraws. Views connect with themselves as the context.
    void stateChanged();

protected:
    QString m_name;  // "name" as stored on the server
    QString m_title; // "name" as read; see title()

private:
    std::optional<ItemTypes> m_kind;
    std::weak_ptr<Building> m_building;
    std::optional<ItemType> m_itemType;
};
