#pragma once
// An item of the building as the views see it. Tiles and dialogs hold an
// ItemObject (from ItemObjects.forItem / ItemObjects.ofRegion), never the model
// item itself. The object follows the item: every Item::stateChanged (a board
// report, a tap, a removed scene step) bumps `revision` and emits updated(),
// so bindings that read the item redraw.
//
//   ItemMainView { item: ItemObjects.forItem(buildingId, itemId) }
//   Picture { name: item.on ? "LampOn" : "LampOff" }
//
// What every kind has is here; a kind with a reported state is a subclass of
// its own (kind_objects.h: DimmerObject's `state` is a DimmerState), so the
// QML tools check every read of it. The tile and dialog types come from the
// kind table (KindViews).


#include <QObject>
#include <QString>
#include <QVariant>

#include "models/item.h"
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;
class ViewParts;

class ItemObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")

    Q_PROPERTY(int itemId READ itemId CONSTANT)
    Q_PROPERTY(int buildingId READ buildingId CONSTANT)
    Q_PROPERTY(int regionId READ regionId NOTIFY updated)
    Q_PROPERTY(int output READ output CONSTANT)
    // The QML type that draws the tile's content ("SwlView"); "" when the kind
    // has none yet (the frames then show the item's name only).
    Q_PROPERTY(QString contentType READ contentType CONSTANT)
    // The QML type of the kind's dialog; "" when it has none yet.
    Q_PROPERTY(QString dialogType READ dialogType CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY updated)
    Q_PROPERTY(int revision READ revision NOTIFY updated)
    // Switched on as last reported (KindViews::stateIsOn).
    Q_PROPERTY(bool on READ isOn NOTIFY updated)
    // The fields every item takes from reports.
    Q_PROPERTY(int keyId READ keyId NOTIFY updated)
    Q_PROPERTY(bool byKey READ byKey NOTIFY updated)
    Q_PROPERTY(bool hasSchedule READ hasSchedule NOTIFY updated)
    // The kind switches on and off with sendOnOff (a light, dimmer, fan...).
    Q_PROPERTY(bool switchable READ switchable CONSTANT)
    // The item has a step in the scene its building records right now.
    Q_PROPERTY(bool hasScenarioCommand READ hasScenarioCommand NOTIFY updated)
    // False once the model item is gone (the account was synchronised anew).
    Q_PROPERTY(bool valid READ valid NOTIFY updated)

public:
    // A tap opens its dialog (if any) over the tile pressed, through the
    // dialog host of `views`.
    ItemObject(std::shared_ptr<Item> item, ViewParts &views, QObject *parent = nullptr);
    ~ItemObject() override;

    int itemId() const { return m_id; }
    int buildingId() const { return m_buildingId; }
    int regionId() const;
    int output() const { return m_output; }
    // The ItemTypes name ("SW_LIGHT"); "" for an item without a kind.
    QString kind() const;
    QString contentType() const;
    QString dialogType() const;
    QString name() const;
    int revision() const { return m_revision; }
    bool isOn() const;
    int keyId() const;
    bool byKey() const;
    bool hasSchedule() const;
    bool switchable() const;
    bool hasScenarioCommand() const;
    bool valid() const { return !m_item.expired(); }

    std::shared_ptr<Item> item() const { return m_item.lock(); }

    // A tap and a long press on the item's tile: the kind's onClick /
    // onLongClick, then Item::stateChanged. `context` is the tile; dialogs the
    // kind opens appear over its window.
    Q_INVOKABLE virtual void click(QQuickItem *context = nullptr);
    // The kind's picture (KindViews), the one for "on" when asked.
    Q_INVOKABLE QString picture(bool on = false) const;
    Q_INVOKABLE void longClick(QQuickItem *context = nullptr);
    // Switches a switchable kind on or off (nothing for other kinds); the
    // item changes when the board reports.
    Q_INVOKABLE void sendOnOff(bool on);
    // Takes the item's step out of the scene being recorded.
    Q_INVOKABLE void removeScenarioCommand();
    // Renames through the cloud; renameFinished(true) once the name changed.
    Q_INVOKABLE void rename(const QString &name);
    // Asks the board for the item's whole state (silent while recording).
    Q_INVOKABLE void fullStateRequest();
    // Redraw without a report (e.g. scene recording started or ended).
    Q_INVOKABLE void refresh();

signals:
    void updated();
    void renameFinished(bool renamed);

protected:
    ViewParts &views() const { return m_views; }
    // The kind's state struct as last reported; default values once the item
    // is gone.
    template <class State>
    State stateAs() const
    {
        const std::shared_ptr<Item> item = m_item.lock();
        return item ? item->stateValue().template value<State>() : State{};
    }

private:
    std::weak_ptr<Item> m_item;
    ViewParts &m_views;
    int m_id = 0;
    int m_buildingId = 0;
    int m_output = 0;
    int m_revision = 0;
};
