#pragma once
// One catalogue list read page by page: its page holder and the requests on
// their way into it. Every list of the catalogue views (the tabs, the
// dialogs' songs, the playlists tab) keeps one and asks it the same things:
// may a page be asked for, is the first page or a later one under way, is
// this reply still for the list shown.
//
//   CataloguePages<Song> pages;
//   pages.restart();                      // page 1 again; replies on their way are dropped
//   if (pages.mayAsk()) { const auto t = pages.ask(); getSongs(q, t.holder.get(), ...) }
//   ... in the reply: if (!pages.take(t.generation)) return;   // a list since restarted
//
// Restarting gives a new holder rather than emptying the old one: a page
// still on its way fills the holder it was asked for, which nobody shows.

#include "classes/clock.h"
#include "constants/json.h"
#include "models/paginate_model.h"
#include "widgets/keyed_list_model.h"

#include <QList>
#include <QObject>

#include <algorithm>
#include <functional>
#include <memory>

// What a list's requests are doing, whatever its records.
class CataloguePageRun
{
public:
    virtual ~CataloguePageRun() = default;

    // The list has been started (restart() ran once).
    bool started() const { return m_started; }
    // A page is under way.
    bool busy() const { return m_busy; }
    // Page 1, or a later page, is under way.
    bool loading() const { return m_busy && !m_more; }
    bool loadingMore() const { return m_busy && m_more; }
    int generation() const { return m_generation; }
    // A reply made in this generation is for the list shown.
    bool current(int generation) const { return generation == m_generation; }

    // An empty page or a refusal came: nothing more is asked for.
    virtual bool finished() const = 0;
    // The page the next request asks for (1 for the first).
    virtual int nextPage() const = 0;
    // The record at this index as the catalogue sent it (null past the end).
    virtual Json recordRow(int index) const = 0;

    // Drops every record and every reply still on its way.
    void restart()
    {
        renew();
        ++m_generation;
        m_started = true;
        m_busy = false;
        m_more = false;
    }
    // Started, nothing under way and not at the end.
    bool mayAsk() const { return m_started && !m_busy && !finished(); }
    // A request leaves; `more` when it is for a page after the first one
    // shown. The generation goes with it to take().
    int ask(bool more)
    {
        m_busy = true;
        m_more = more;
        return m_generation;
    }
    // A reply came: false, and nothing changes, when the list was restarted
    // meanwhile.
    bool take(int generation)
    {
        if (!current(generation))
            return false;
        m_busy = false;
        m_more = false;
        return true;
    }

protected:
    virtual void renew() = 0;

private:
    int m_generation = 0;
    bool m_started = false;
    bool m_busy = false;
    bool m_more = false;
};

template <class T>
class CataloguePages final : public CataloguePageRun
{
public:
    using Holder = std::shared_ptr<PaginateModel<T>>;

    // A request with the holder it fills: the call keeps the holder alive,
    // also when the list has moved on to a new one meanwhile.
    struct Ticket
    {
        Holder holder;
        int generation = 0;
    };

    bool finished() const override { return m_holder->finished; }
    int nextPage() const override { return m_holder->page; }
    Json recordRow(int index) const override { return m_holder->models.value(index).row; }

    const QList<T> &records() const { return m_holder->models; }
    PaginateModel<T> &holder() { return *m_holder; }

    Ticket askPage(bool more)
    {
        const int generation = ask(more);
        return {m_holder, generation};
    }
    // The page under way, as askPage() gave it.
    Ticket ticket() const { return {m_holder, generation()}; }

    // The rows of every record so far, keys made unique the same way every
    // time, so that a row's index is its record's index.
    template <class Make>
    KeyedListModel::Rows rows(Make make) const
    {
        KeyedListModel::Rows out;
        out.reserve(m_holder->models.size());
        for (const T &r : m_holder->models)
            out.append(make(r));
        KeyedListModel::makeKeysUnique(out);
        return out;
    }

protected:
    void renew() override { m_holder = std::make_shared<PaginateModel<T>>(); }

private:
    Holder m_holder = std::make_shared<PaginateModel<T>>();
};

// A first page that did not come (no reply, or one that was no JSON) is asked
// for again after a pause, on the session's clock: a list the user opened
// while the link was down fills by itself once it is back, instead of
// showing its placeholders until the page is opened anew. The pause doubles
// with each failure in a row, up to kMaxDelayMs; a page that came, or a
// restart, ends the waiting and starts the pauses over.
class FirstPageRetry
{
public:
    static constexpr int kFirstDelayMs = 2000;
    static constexpr int kMaxDelayMs = 32000;

    explicit FirstPageRetry(Clock &clock) : m_clock(clock) {}

    // The first page failed: `again` runs after the pause, unless reset() comes first.
    void failed(std::function<void()> again)
    {
        m_armed = std::make_unique<QObject>();
        m_clock.after(m_delayMs, m_armed.get(), [this, again = std::move(again)] {
            m_armed.reset(); // touches nothing of this task after it
            again();
        });
        m_delayMs = std::min(2 * m_delayMs, kMaxDelayMs);
    }
    // A page came, or the list starts over.
    void reset()
    {
        m_armed.reset();
        m_delayMs = kFirstDelayMs;
    }
    // The page is asked for now: the waiting ends, the next pause stays as long.
    void cancel() { m_armed.reset(); }
    bool waiting() const { return bool(m_armed); }

private:
    Clock &m_clock;
    int m_delayMs = kFirstDelayMs;
    std::unique_ptr<QObject> m_armed;
};

namespace catalogue_follow {

// Marks every record with this id (an artist, a playlist) as followed or
// not, its reply row too, as the catalogue would have sent it: a dialog
// opened later from the same card reads the new state.
template <class T>
void mark(QList<T> &records, int id, bool following)
{
    for (T &r : records) {
        if (r.id != id)
            continue;
        r.followed = following;
        if (r.row.is_object()) {
            if (following)
                r.row["followed_by_user"] = 1;
            else
                r.row.erase("followed_by_user");
        }
    }
}

} // namespace catalogue_follow
