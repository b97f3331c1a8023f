#include "support/test_session.h"

#include <algorithm>
#include <vector>

namespace {
// The living test sessions, oldest first. A test may end them in any order.
std::vector<Session *> &living()
{
    static std::vector<Session *> list;
    return list;
}
// The process's own, when a test needed one before making any; never
// destroyed, and held here so that it stays reachable to the end (the leak
// checker counts what nothing points at).
Session *s_processOwn = nullptr;
} // namespace

TestSession::TestSession(std::unique_ptr<Clock> clock, QObject *parent) : Session(std::move(clock), parent)
{
    living().push_back(this);
}

TestSession::~TestSession() { std::erase(living(), this); }

Session &currentSession()
{
    if (living().empty())
        s_processOwn = new TestSession;
    return *living().back();
}

// The views show the test's session (the program's main shows its own).
Session &viewSession() { return currentSession(); }
