#pragma once
// An item of the building as the views see it. Tiles and dialogs hold an
// ItemObject (from ItemObjects.forItem / ItemObjects.ofRegion), never the model
// item itself. The object follows the item: every Item::updateViews (a board
// report, a tap, a removed scene step) bumps `revision` and emits updated(),
// so bindings that read the item redraw.
//
//   ItemMainView { item: ItemObjects.forItem(buildingId, itemId) }
//
// A kind with a tile of its own derives from ItemObject (SwlObject, ...),
// adds its state as properties, names its tile content in contentType and is
// made by ItemObjects for its ItemTypes value.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Item;
#include <QQuickItem>

class ItemObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("item objects come from ItemObjects")

    Q_PROPERTY(int itemId READ itemId CONSTANT)
    Q_PROPERTY(int buildingId READ buildingId CONSTANT)
    Q_PROPERTY(int regionId READ regionId NOTIFY updated)
    Q_PROPERTY(int output READ output CONSTANT)
    // The ItemTypes name ("SW_LIGHT"); "" for an item without a kind.
    Q_PROPERTY(QString kind READ kind CONSTANT)
    // The QML type that draws the tile's content ("SwlView"); "" when the kind
    // has none yet (the frames then show the item's name only).
    Q_PROPERTY(QString contentType READ contentType CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY updated)
    Q_PROPERTY(int revision READ revision NOTIFY updated)
    // The item has a step in the scene its building records right now.
    Q_PROPERTY(bool hasScenarioCommand READ hasScenarioCommand NOTIFY updated)
    // False once the model item is gone (the account was synchronised anew).
    Q_PROPERTY(bool valid READ valid NOTIFY updated)

public:
    explicit ItemObject(std::shared_ptr<Item> item, QObject *parent = nullptr);
    ~ItemObject() override;

    int itemId() const { return m_id; }
    int buildingId() const { return m_buildingId; }
    int regionId() const;
    int output() const { return m_output; }
    QString kind() const;
    virtual QString contentType() const { return {}; }
    QString name() const;
    int revision() const { return m_revision; }
    bool hasScenarioCommand() const;
    bool valid() const { return !m_item.expired(); }

    std::shared_ptr<Item> item() const { return m_item.lock(); }

    // A tap and a long press on the item's tile: the kind's onClick /
    // onLongClick, then Item::updateViews. `context` is the tile; dialogs the
    // kind opens appear over its window.
    Q_INVOKABLE void click(QQuickItem *context = nullptr);
    Q_INVOKABLE void longClick(QQuickItem *context = nullptr);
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

private:
    std::weak_ptr<Item> m_item;
    int m_id = 0;
    int m_buildingId = 0;
    int m_output = 0;
    int m_revision = 0;
};
