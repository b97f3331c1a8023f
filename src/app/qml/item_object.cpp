/*
 * Passes a view's taps, renames and state requests on to a model item that is held only weakly,
 * and turns the item's view callbacks into updated() so that bindings read it again. Calls that
 * need the item lock it first and give a default or do nothing once it is gone. The id, building
 * id and output are copied at construction, so they stay readable after that.
 */
#include "item_object.h"

#include "dialog_host.h"
#include "models/item.h"
#include "models/item_type.h"
#include "widgets/item_rename.h"
#include "widgets/tile_marks.h"

#include <QDebug>
#include <QPointer>
#include <QQuickItem>

#include <stdexcept>

namespace {

// The redraw an ItemObject registers with its item. A callback whose object
// is gone fails, and Item::updateViews drops failing callbacks.
struct ObjectCallback
{
    QPointer<ItemObject> owner;
    void operator()() const
    {
        if (!owner)
            throw std::runtime_error("item view closed");
        owner->refresh();
    }
};

} // namespace

ItemObject::ItemObject(std::shared_ptr<Item> item, QObject *parent)
    : QObject(parent), m_item(item)
{
    // A null item registers no callback and leaves the copied ids at 0; valid() is then false.
    if (!item)
        return;
    m_id = item->id;
    m_buildingId = item->building_id;
    m_output = item->on;
    item->addCallback(ObjectCallback{this});
}

ItemObject::~ItemObject()
{
    // Takes this object's redraw out of the item's list, along with any whose owner is already
    // gone. The QPointer is cleared only in ~QObject, which runs after this body, so the
    // comparison with this still matches.
    if (const std::shared_ptr<Item> item = m_item.lock()) {
        auto &list = item->viewCallbacks;
        for (auto it = list.begin(); it != list.end();) {
            const ObjectCallback *cb = it->target<ObjectCallback>();
            if (cb && (cb->owner == this || !cb->owner))
                it = list.erase(it);
            else
                ++it;
        }
    }
}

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
    const std::shared_ptr<Item> item = m_item.lock();
    if (!item)
        return;
    DialogHost::instance()->setContext(context);
    try {
        item->onClick();
    } catch (const std::exception &e) {
        qWarning().noquote() << "tap on item" << m_id << "failed:" << e.what();
    }
    // Runs after a failed handler too, so the tile shows whatever state the item reached before
    // the exception.
    item->updateViews();
}

void ItemObject::longClick(QQuickItem *context)
{
    const std::shared_ptr<Item> item = m_item.lock();
    if (!item)
        return;
    DialogHost::instance()->setContext(context);
    try {
        item->onLongClick();
    } catch (const std::exception &e) {
        qWarning().noquote() << "long press on item" << m_id << "failed:" << e.what();
    }
    item->updateViews();
}

void ItemObject::removeScenarioCommand()
{
    if (const std::shared_ptr<Item> item = m_item.lock())
        TileMarks::removeScenarioCommand(*item);
}

void ItemObject::rename(const QString &name)
{
    const std::shared_ptr<Item> item = m_item.lock();
    if (!item)
        return;
    // The answer may come after the view has closed, so the callback holds a QPointer and not
    // this.
    QPointer<ItemObject> self(this);
    ItemRename::renameItem(item, name, [self](ItemRename::Result result) {
        if (!self)
            return;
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
    // Raised before the signal, so a binding that runs on updated() already reads the new number.
    ++m_revision;
    emit updated();
}
