#pragma once
// How a view follows the redraws of an item: Item::subscribeViews hands back a
// ViewSubscription, and the view stays subscribed exactly as long as it holds
// the handle. Dropping it (the tile or dialog closed) unsubscribes, also in
// the middle of Item::updateViews and also after the item itself is gone, so
// no view has to make its callback fail to be forgotten.
//
//   m_redraws = item->subscribeViews([this] { refresh(); });  // kept as a member
//   m_redraws.reset();                                        // or just let it go

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ViewCallbacks;

class ViewSubscription
{
public:
    ViewSubscription() = default;
    ViewSubscription(ViewSubscription &&other) noexcept;
    ViewSubscription &operator=(ViewSubscription &&other) noexcept;
    ViewSubscription(const ViewSubscription &) = delete;
    ViewSubscription &operator=(const ViewSubscription &) = delete;
    ~ViewSubscription();

    // Unsubscribes now (nothing when already done).
    void reset();
    // Still called by the item's redraws: false once dropped, after the item
    // is gone, and after the callback failed (which takes it out).
    bool active() const;

private:
    friend class ViewCallbacks;
    ViewSubscription(std::weak_ptr<ViewCallbacks> list, std::uint64_t id);

    std::weak_ptr<ViewCallbacks> m_list;
    std::uint64_t m_id = 0;
};

// The redraw callbacks of one item, in the order they were subscribed. Owned
// by the item; the handles only point at it, so they outlive it harmlessly.
class ViewCallbacks : public std::enable_shared_from_this<ViewCallbacks>
{
public:
    using Callback = std::function<void()>;

    // An empty callback subscribes nothing (the handle is inactive).
    [[nodiscard]] ViewSubscription subscribe(Callback callback);
    // For the whole life of the item; no handle.
    void add(Callback callback);
    std::size_t size() const { return m_entries.size(); }

    // Calls every callback subscribed when the pass starts, in order. One
    // dropped during the pass (by an earlier callback) is not called; one
    // subscribed during the pass is called from the next pass on. A callback
    // that throws is printed and taken out, and the pass starts again.
    // Never throws. `itemId` only names the item in the printed error.
    void callAll(int itemId);

private:
    friend class ViewSubscription;
    struct Entry
    {
        std::uint64_t id;
        std::shared_ptr<const Callback> callback; // shared: a pass keeps it alive while it runs
    };
    std::uint64_t insert(Callback callback);
    bool contains(std::uint64_t id) const;
    void remove(std::uint64_t id);

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
};
