#pragma once
// Keeps the machine from sleeping while something of the client needs it
// awake (a song streamed from this computer to a board). Any number of
// holders may hold it; the desktop is asked to stay awake when the first
// takes it and let go when the last releases it. The application gives its
// session the desktop's own lock, a test a recorder; a session given none
// keeps nothing awake.

#include <set>

class WakeLock
{
public:
    virtual ~WakeLock() = default;

    // Idempotent per holder.
    void hold(const void *holder)
    {
        const bool first = m_holders.empty();
        if (m_holders.insert(holder).second && first)
            inhibit();
    }
    void release(const void *holder)
    {
        if (m_holders.erase(holder) && m_holders.empty())
            uninhibit();
    }
    bool held() const { return !m_holders.empty(); }
    bool heldBy(const void *holder) const { return m_holders.count(holder) != 0; }

protected:
    // The desktop's side; failures are the implementation's to swallow.
    virtual void inhibit() = 0;
    virtual void uninhibit() = 0;

private:
    std::set<const void *> m_holders;
};

// The lock of a session that was given none.
class NoWakeLock final : public WakeLock
{
protected:
    void inhibit() override {}
    void uninhibit() override {}
};
