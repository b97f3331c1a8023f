/*
 * Keeps an item's redraw callbacks and the move-only handles that remove them. A handle stores a
 * weak pointer to the list and a number; removal and the active check lock the pointer first, so
 * they do nothing once the list is gone. callAll works on a copy of the list and asks the live one
 * before each call, which lets callbacks subscribe and unsubscribe while it runs.
 */
#include "models/view_subscription.h"

#include <QDebug>

#include <algorithm>
#include <exception>

ViewSubscription::ViewSubscription(std::weak_ptr<ViewCallbacks> list, std::uint64_t id)
    : m_list(std::move(list)), m_id(id)
{
}

ViewSubscription::ViewSubscription(ViewSubscription &&other) noexcept
    : m_list(std::move(other.m_list)), m_id(other.m_id)
{
    other.m_list.reset();
    other.m_id = 0;
}

ViewSubscription &ViewSubscription::operator=(ViewSubscription &&other) noexcept
{
    if (this != &other) {
        // Gives up the handle's own subscription first; otherwise its callback would stay in the
        // list with no handle able to remove it.
        reset();
        m_list = std::move(other.m_list);
        m_id = other.m_id;
        other.m_list.reset();
        other.m_id = 0;
    }
    return *this;
}

ViewSubscription::~ViewSubscription() { reset(); }

void ViewSubscription::reset()
{
    if (const std::shared_ptr<ViewCallbacks> list = m_list.lock())
        list->remove(m_id);
    m_list.reset();
    m_id = 0;
}

bool ViewSubscription::active() const
{
    const std::shared_ptr<ViewCallbacks> list = m_list.lock();
    return list && list->contains(m_id);
}

std::uint64_t ViewCallbacks::insert(Callback callback)
{
    // Numbers start at 1 and are not handed out twice, so 0 can mean no subscription and an old
    // handle cannot remove a newer callback.
    const std::uint64_t id = m_nextId++;
    m_entries.push_back({id, std::make_shared<const Callback>(std::move(callback))});
    return id;
}

ViewSubscription ViewCallbacks::subscribe(Callback callback)
{
    if (!callback)
        return {};
    const std::uint64_t id = insert(std::move(callback));
    // Needs the list to be owned by a shared_ptr; without one the handle would be inactive from
    // the start.
    return ViewSubscription(weak_from_this(), id);
}

void ViewCallbacks::add(Callback callback)
{
    if (callback)
        insert(std::move(callback));
}

bool ViewCallbacks::contains(std::uint64_t id) const
{
    return id != 0 && std::any_of(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; });
}

void ViewCallbacks::remove(std::uint64_t id)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; }),
                    m_entries.end());
}

void ViewCallbacks::callAll(int itemId)
{
    // The list itself may lose its item while a callback runs (the account
    // is replaced from a redraw); it stays alive until the pass ends.
    const std::shared_ptr<ViewCallbacks> self = shared_from_this();
    bool again = true;
    while (again) {
        again = false;
        // The pass walks the callbacks subscribed when it starts; the list
        // may change under it.
        const std::vector<Entry> pass = m_entries;
        for (const Entry &entry : pass) {
            if (!contains(entry.id))
                continue;
            try {
                (*entry.callback)();
                continue;
            } catch (const std::exception &e) {
                qWarning().noquote() << "item" << itemId << "view failed and is dropped:" << e.what();
            } catch (...) {
                qWarning().noquote() << "item" << itemId << "view failed and is dropped";
            }
            remove(entry.id);
            // With A, B and C subscribed and B throwing, the calls are A, B, then A and C:
            // callbacks before the failed one run again.
            again = true;
            break;
        }
    }
}
