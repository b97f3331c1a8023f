/*
 * Shows a model item to QML while holding it only weakly. Most reads lock the pointer and fall
 * back to 0, false or an empty string once the item is gone, whereas the id, building and output
 * are copied at construction and outlast it. A tap runs the item's handler and then emits the
 * item's stateChanged, which returns through refresh() to raise the revision and emit updated(),
 * just as a report does.
 */
#include "item_object.h"

#include "toolkit/dialog_host.h"
#include "kind_views.h"
#include "toolkit/view_parts.h"
#include "models/item.h"
#include "models/item_type.h"
#include "models/on_off_item.h"
#include "widgets/item_rename.h"
#include "widgets/tile_marks.h"

#include <QDebug>
#include <QPointer>
#include <QQuickItem>

ItemObject::ItemObject(std::shared_ptr<Item> item, ViewParts &views, QObject *parent)
    : QObject(parent), m_item(item), m_views(views)
{
    // A null item is allowed: the ids stay 0, valid() is false and nothing is connected.
    if (!item)
        return;
    m_id = item->id;
    m_buildingId = item->building_id;
    // The item's `on` becomes `output`; whether it is switched on is read from stateValue() in
    // isOn().
    m_output = item->on;
    // Ends with this object (or the item).
    connect(item.get(), &Item::stateChanged, this, &ItemObject::refresh);
}

ItemObject::~ItemObject() = default;

int ItemObject::regionId() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item ? item->region_id : 0;
}

QString ItemObject::kind() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    const std::optional<ItemTypes> k = item ? item->kind() : std::nullopt;
    return k ? itemTypesName(*k) : QString();
}

QString ItemObject::contentType() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    const std::optional<ItemTypes> k = item ? item->kind() : std::nullopt;
    return k ? KindViews::row(*k).tile : QString();
}

QString ItemObject::dialogType() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    const std::optional<ItemTypes> k = item ? item->kind() : std::nullopt;
    return k ? KindViews::row(*k).dialog : QString();
}

bool ItemObject::isOn() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item && KindViews::stateIsOn(item->stateValue());
}

QString ItemObject::picture(bool on) const
{
    const std::shared_ptr<Item> item = m_item.lock();
    const std::optional<ItemTypes> k = item ? item->kind() : std::nullopt;
    return k ? KindViews::pictureFor(*k, on) : QString();
}

int ItemObject::keyId() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item ? item->keyId : 0;
}

bool ItemObject::byKey() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item && item->byKey;
}

bool ItemObject::hasSchedule() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item && item->hasSchedule;
}

bool ItemObject::switchable() const
{
    // The temporary from lock() lives until the end of the expression, so the cast looks at a live
    // item; a missing item casts to null and gives false.
    return dynamic_cast<const OnOffItem *>(m_item.lock().get()) != nullptr;
}

QString ItemObject::name() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item ? item->name() : QString();
}

bool ItemObject::hasScenarioCommand() const
{
    const std::shared_ptr<Item> item = m_item.lock();
    return item && TileMarks::hasScenarioCommand(*item);
}

void ItemObject::click(QQuickItem *context)
{
    // This shared pointer keeps the item alive to the end of the call, even if its handler makes
    // the model let go of it.
    const std::shared_ptr<Item> item = m_item.lock();
    if (!item)
        return;
    // Stays in force until the method returns, so it covers both the handler and the signal after
    // it.
    const DialogHost::OpenerScope opener(m_views.dialogs(), context);
    // Caught here because an exception must not travel through Qt's event handling.
    try {
        item->onClick();
    } catch (const std::exception &e) {
        qWarning().noquote() << "tap on item" << m_id << "failed:" << e.what();
    }
    // Emitted after a failed handler too, so the views read the item again in either case.
    emit item->stateChanged();
}

void ItemObject::longClick(QQuickItem *context)
{
    // Same order as in click(): hold the item, set the opener, run the handler, then announce.
    const std::shared_ptr<Item> item = m_item.lock();
    if (!item)
        return;
    const DialogHost::OpenerScope opener(m_views.dialogs(), context);
    try {
        item->onLongClick();
    } catch (const std::exception &e) {
        qWarning().noquote() << "long press on item" << m_id << "failed:" << e.what();
    }
    emit item->stateChanged();
}

void ItemObject::sendOnOff(bool on)
{
    const std::shared_ptr<Item> item = m_item.lock();
    // A null result covers both a missing item and a kind that does not switch; nothing is sent
    // for either.
    if (auto *onOff = dynamic_cast<OnOffItem *>(item.get()))
        onOff->sendOnOff(on);
}

void ItemObject::removeScenarioCommand()
{
    if (const std::shared_ptr<Item> item = m_item.lock())
        TileMarks::removeScenarioCommand(*item);
}

void ItemObject::rename(const QString &name)
{
    const std::shared_ptr<Item> item = m_item.lock();
    // With the item gone renameFinished is not emitted, so a caller cannot count on an answer.
    if (!item)
        return;
    // The callback may run after this object is destroyed; the QPointer is null then and the
    // result is dropped.
    QPointer<ItemObject> self(this);
    ItemRename::renameItem(item, name, [self](ItemRename::Result result) {
        if (!self)
            return;
        // Refreshed before renameFinished, so its handlers find bindings already told of the new
        // name.
        if (result == ItemRename::Result::Renamed)
            self->refresh();
        emit self->renameFinished(result == ItemRename::Result::Renamed);
    });
}

void ItemObject::fullStateRequest()
{
    if (const std::shared_ptr<Item> item = m_item.lock())
        item->fullStateRequest();
}

void ItemObject::refresh()
{
    // Raised before the signal, so whoever handles updated() reads the new number.
    ++m_revision;
    emit updated();
}
