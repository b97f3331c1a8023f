#pragma once
// A new start of the client inside a test: a session of its own, over the
// settings laid so far (so the same store folder unless the test names
// another), whose store reads its file afresh. It is the current session
// until it ends; then the one before it is again.

#include "services/session.h"

#include <memory>

// Null clock: the system's.
std::unique_ptr<Session> newStart(std::unique_ptr<Clock> clock = nullptr);
