#pragma once
// Where the views get their ItemObjects: one object per model item (cached,
// owned here).
//
//   Repeater { model: ItemObjects.ofRegion(building.id, region.id)
//              delegate: ItemMainView { item: modelData; width: 120; height: 120 } }
//
// The account signed in to the session (a part of it, ViewParts) is the
// source; an account synchronised anew gives new model items and so new
// objects.

#include "widgets/choice_list_model.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class Item;
class ItemObject;
class QQmlEngine;
class QJSEngine;
class QQuickItem;
class Session;
class ViewParts;

class ItemObjects : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The objects of the session the engine shows.
    static ItemObjects *create(QQmlEngine *, QJSEngine *);

    // The object of an item of a building of the signed-in user; null when none.
    Q_INVOKABLE ItemObject *forItem(int buildingId, int itemId);
    // The items of a region that have a tile (Item::showInRegion), in the
    // building's order.
    Q_INVOKABLE QList<QObject *> ofRegion(int buildingId, int regionId);
    // Redraws every tile of the building (scene recording started or ended).
    Q_INVOKABLE void refreshBuilding(int buildingId);

    // Renames an item group of the building through the cloud; groupRenamed
    // follows once the server agreed and the local name changed.
    Q_INVOKABLE void renameGroup(int buildingId, int groupId, const QString &name);
    // The dialog of a whole item group (a group tile's long press), over the
    // window of `context`; false when the group or its items are missing.
    Q_INVOKABLE bool showGroupDialog(int buildingId, int groupId, QQuickItem *context = nullptr);

    // The building's items of one sort as choices keyed by item id, in the
    // building's order. Made on first use and kept here (each call reads the
    // building again): a picker open on one sees an item renamed (its label
    // changes in place) and, after the account is synchronised or saved,
    // items added or removed.
    enum class ChoiceSet {
        Thermostats,   // labelled by title
        Transmitters,  // the IR and RF remote transmitters, by title
        StairSensors,  // presence sensors, inputs and distance meters, by name
        LightSensors,  // the sensors a light may follow, by name
        Keys,          // the keys a light may follow, by name
        KeysAndInputs, // those keys and the inputs, by name
    };
    Q_INVOKABLE ChoiceListModel *thermostats(int buildingId) { return choices(buildingId, ChoiceSet::Thermostats); }
    Q_INVOKABLE ChoiceListModel *transmitters(int buildingId) { return choices(buildingId, ChoiceSet::Transmitters); }
    Q_INVOKABLE ChoiceListModel *stairSensors(int buildingId) { return choices(buildingId, ChoiceSet::StairSensors); }
    Q_INVOKABLE ChoiceListModel *lightSensors(int buildingId) { return choices(buildingId, ChoiceSet::LightSensors); }
    Q_INVOKABLE ChoiceListModel *keys(int buildingId, bool withInputs)
    {
        return choices(buildingId, withInputs ? ChoiceSet::KeysAndInputs : ChoiceSet::Keys);
    }
    ChoiceListModel *choices(int buildingId, ChoiceSet set);

    // The object of a model item (made on first use).
    ItemObject *wrap(const std::shared_ptr<Item> &item);

signals:
    void groupRenamed(int groupId, const QString &name);

private:
    friend class ViewParts;
    ItemObjects(Session &session, ViewParts &parts);
    void dropExpired();
    struct Choices;
    // The rows again; with `relisten`, the items followed again too.
    void refreshChoices(Choices &choices, bool relisten);

    Session &m_session;
    ViewParts &m_parts; // the dialog host of taps and group dialogs

    struct Entry
    {
        std::weak_ptr<Item> item;
        ItemObject *object = nullptr;
    };
    std::map<const Item *, Entry> m_objects;

    struct Choices
    {
        int buildingId = 0;
        ChoiceSet set = ChoiceSet::Thermostats;
        ChoiceListModel *model = nullptr; // a child of this
        QList<QMetaObject::Connection> followed;
    };
    std::map<std::pair<int, ChoiceSet>, Choices> m_choices;
};
