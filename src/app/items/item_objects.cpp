/*
 * Hands QML one ItemObject per model item and one ChoiceListModel per building and choice set,
 * both cached here and owned by C++. A lookup goes from the ids through sessionBuilding to the
 * model item and ends in wrap, which returns the cached object or has KindObjects::make build one.
 * The object map holds its items weakly, so it does not keep a replaced account's items alive.
 * Choice lists are refilled in place on account changes and item signals, so an open picker keeps
 * the same model pointer.
 */
#include "item_objects.h"
#include "kind_objects.h"

#include "toolkit/dialog_host.h"
#include "item_object.h"
#include "models/items/universal_remote/universal_remote.h"
#include "models/building.h"
#include "models/item_group.h"
#include "widgets/item_rename.h"
#include "models/item.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "session_building.h"
#include "toolkit/view_parts.h"
#include "toolkit/view_session.h"
#include "widgets/choice_list_model.h"

#include <QPointer>
#include <QQmlEngine>

ItemObjects *ItemObjects::create(QQmlEngine *, QJSEngine *)
{
    // Both arguments go unused: the instance is the one ViewParts keeps for the view session, so
    // C++ and QML share the same cache.
    ItemObjects *objects = &ViewParts::of(viewSession()).items();
    // The engine would otherwise own what a singleton factory returns and delete it on shutdown,
    // while ViewParts still counts on it.
    QQmlEngine::setObjectOwnership(objects, QQmlEngine::CppOwnership);
    return objects;
}

ItemObjects::ItemObjects(Session &session, ViewParts &parts) : m_session(session), m_parts(parts)
{
    // A new account, or one changed in place, may add or remove items.
    const auto relistenAll = [this] {
        // Goes over the lists asked for so far, each with relisten on, because the items followed
        // until now may belong to a building that was replaced.
        for (auto &[key, choices] : m_choices)
            refreshChoices(choices, true);
    };
    connect(&m_session.auth(), &Auth::userChanged, this, relistenAll);
    connect(&m_session.auth(), &Auth::accountSaved, this, relistenAll);
}

namespace {

// The set's items in the building's order.
std::vector<std::shared_ptr<Item>> choiceItems(const Building &building, ItemObjects::ChoiceSet set)
{
    using Set = ItemObjects::ChoiceSet;
    // Three sets come ready from the building; the other three break out and are filtered from
    // building.items below. With all six named and no default, a compiler can warn when a set is
    // added but not handled.
    switch (set) {
    case Set::LightSensors: return building.getSensors();
    case Set::Keys: return building.getKeys(false);
    case Set::KeysAndInputs: return building.getKeys(true);
    case Set::Thermostats:
    case Set::Transmitters:
    case Set::StairSensors: break;
    }
    std::vector<std::shared_ptr<Item>> out;
    for (const std::shared_ptr<Item> &item : building.items) {
        // A null entry has no kind, and an empty optional equals no ItemTypes value, so null
        // entries drop out of the comparisons; dynamic_cast of a null pointer gives null too.
        const std::optional<ItemTypes> k = item ? item->kind() : std::nullopt;
        // Transmitters are told by class, not kind, so whatever derives from UniversalRemote
        // counts. The last branch belongs to StairSensors, the only set left at that point.
        const bool in = set == Set::Thermostats    ? k == ItemTypes::Thermostat
                        : set == Set::Transmitters ? dynamic_cast<const UniversalRemote *>(item.get()) != nullptr
                                                   : k == ItemTypes::PIR_SENSOR || k == ItemTypes::Input || k == ItemTypes::RangeMeter;
        if (in)
            out.push_back(item);
    }
    return out;
}

QString choiceLabel(const Item &item, ItemObjects::ChoiceSet set)
{
    using Set = ItemObjects::ChoiceSet;
    // The first fill and the refresh after a rename both take their label from here, so a row
    // cannot switch between title and name.
    return set == Set::Thermostats || set == Set::Transmitters ? item.title() : item.name();
}

} // namespace

ChoiceListModel *ItemObjects::choices(int buildingId, ChoiceSet set)
{
    // An existing entry is left as it is, so made is true once per building and set: asking
    // thermostats(7) twice makes one model, fills it twice and returns the same pointer.
    auto [it, made] = m_choices.try_emplace({buildingId, set});
    if (made) {
        // The key is repeated in the value because refreshChoices receives only the value and
        // needs both parts.
        it->second.buildingId = buildingId;
        it->second.set = set;
        it->second.model = new ChoiceListModel(this);
        // m_choices keeps a bare pointer to the model, so the JavaScript collector must not take
        // it.
        QQmlEngine::setObjectOwnership(it->second.model, QQmlEngine::CppOwnership);
    }
    // Read again for every new reader: the building may have been replaced
    // by a way that tells no one (a restored account). Unchanged rows signal
    // nothing.
    refreshChoices(it->second, true);
    return it->second.model;
}

void ItemObjects::refreshChoices(Choices &choices, bool relisten)
{
    // The old connections go first; an item present before and after would otherwise be connected
    // twice and refill the list twice for each change.
    if (relisten) {
        for (const QMetaObject::Connection &c : choices.followed)
            disconnect(c);
        choices.followed.clear();
    }
    QList<ChoiceListModel::Choice> rows;
    const std::shared_ptr<Building> building = sessionBuilding(m_session, choices.buildingId);
    // Without a building the loop runs over an empty vector, so the model is emptied instead of
    // keeping rows of a building that is gone.
    for (const std::shared_ptr<Item> &item : building ? choiceItems(*building, choices.set) : std::vector<std::shared_ptr<Item>>{}) {
        if (!item)
            continue;
        rows.append({QString::number(item->id), choiceLabel(*item, choices.set)});
        // A rename is a change of the item; only the labels are read again.
        if (relisten) {
            // The handler looks the list up by key when it runs. It passes false, so it does not
            // drop the very connection it is being called through.
            const std::pair<int, ChoiceSet> key{choices.buildingId, choices.set};
            choices.followed << connect(item.get(), &Item::stateChanged, this, [this, key] {
                if (auto found = m_choices.find(key); found != m_choices.end())
                    refreshChoices(found->second, false);
            });
        }
    }
    choices.model->setChoices(rows);
}

ItemObject *ItemObjects::wrap(const std::shared_ptr<Item> &item)
{
    if (!item)
        return nullptr;
    // The key is an address, which may be used again once an item has died. The expired() test
    // keeps a new item at an old address from getting the dead item's object.
    auto it = m_objects.find(item.get());
    if (it != m_objects.end() && !it->second.item.expired() && it->second.object)
        return it->second.object;
    // Swept only when one is made: every cell of a page asks, and most find
    // theirs.
    dropExpired();
    // The class is chosen once, from the state the item gives at this moment, and stays for as
    // long as the entry does. The parent makes the object go with this cache.
    ItemObject *object = KindObjects::make(item, m_parts, this);
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    m_objects[item.get()] = Entry{item, object};
    return object;
}

void ItemObjects::dropExpired()
{
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->second.item.expired()) {
            // A view may still be using the object in the current event, so it is deleted only
            // when control is back in the event loop.
            if (it->second.object)
                it->second.object->deleteLater();
            it = m_objects.erase(it);
        } else {
            ++it;
        }
    }
}

ItemObject *ItemObjects::forItem(int buildingId, int itemId)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    // An unknown item passes through wrap as null, so callers get the same answer for a missing
    // building and a missing item.
    return building ? wrap(building->findItem(itemId)) : nullptr;
}

QList<QObject *> ItemObjects::ofRegion(int buildingId, int regionId)
{
    QList<QObject *> list;
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    if (!building)
        return list;
    for (const std::shared_ptr<Item> &item : building->items)
        if (item && item->region_id == regionId && item->showInRegion())
            list.append(wrap(item));
    return list;
}

void ItemObjects::refreshBuilding(int buildingId)
{
    // Reaches only objects already made; an item that was never wrapped gets none here. The
    // expired() test stands before buildingId(), so the object of a dead item is not asked.
    for (auto &[key, entry] : m_objects)
        if (entry.object && !entry.item.expired() && entry.object->buildingId() == buildingId)
            entry.object->refresh();
}

void ItemObjects::renameGroup(int buildingId, int groupId, const QString &name)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    if (!building)
        return;
    for (const std::shared_ptr<ItemGroup> &group : building->itemGroups) {
        if (group && group->id == groupId) {
            // The answer may come after this object is gone; the pointer is then null and nothing
            // is emitted. Other results than Renamed are dropped here, so a caller hears only of
            // success.
            QPointer<ItemObjects> self(this);
            ItemRename::renameGroup(group, name, [self, groupId, name](ItemRename::Result result) {
                if (self && result == ItemRename::Result::Renamed)
                    emit self->groupRenamed(groupId, name);
            });
            return;
        }
    }
}

bool ItemObjects::showGroupDialog(int buildingId, int groupId, QQuickItem *context)
{
    const std::shared_ptr<Building> building = sessionBuilding(m_session, buildingId);
    if (!building)
        return false;
    for (const std::shared_ptr<ItemGroup> &group : building->itemGroups) {
        if (group && group->id == groupId) {
            // Has to live across the call below: KindDialogs reads the opener through
            // scopeOpener() while it answers the request. The return value is computed before the
            // scope closes.
            const DialogHost::OpenerScope opener(m_parts.dialogs(), context);
            return group->showGroupDialog();
        }
    }
    return false;
}

ItemObjects &ViewParts::items()
{
    // The constructor is private; this lambda may call it because ViewParts is a friend of
    // ItemObjects.
    return upper<ItemObjects>([this] { return new ItemObjects(m_session, *this); });
}
