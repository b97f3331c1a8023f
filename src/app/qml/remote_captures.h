#pragma once

// A transmitter's capture slot, lent to one view session at a time (a key
// being learned, a brand being taught, a new air-conditioner remote).

#include "models/items/universal_remote/universal_remote.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace remote_captures {

using Handler = std::function<void(const Json &data, const std::vector<int> &codes)>;

// Learned codes go to `handler` while `alive` lives: a capture that comes
// after the session has gone is dropped, not handed to a dead object.
inline void listen(const std::shared_ptr<UniversalRemote> &t, const std::shared_ptr<int> &alive, Handler handler)
{
    if (!t)
        return;
    std::weak_ptr<int> token = alive;
    t->onCodeCaptured = [token, handler = std::move(handler)](const Json &data, const std::vector<int> &codes) {
        if (!token.expired())
            handler(data, codes);
    };
}

// Hands the slot back: a later capture goes nowhere.
inline void release(const std::shared_ptr<UniversalRemote> &t)
{
    if (t)
        t->onCodeCaptured = [](const Json &, const std::vector<int> &) {};
}

// A session's end, once: its token goes and the slot with it.
inline void end(std::shared_ptr<int> &alive, const std::shared_ptr<UniversalRemote> &t)
{
    if (!alive)
        return;
    alive.reset();
    release(t);
}

} // namespace remote_captures
