#pragma once
// Stand-ins for the account service's calls to the cloud and the store:
//
//   auth.useStandIn(takesSync([&](std::function<void()> done) { ++syncs; }));
//   auth.useStandIn(takesLogout([&] { ++logouts; }));
//
// The call a stand-in does not take goes where it always goes.

#include "services/auth.h"

#include <functional>
#include <memory>

class ScriptedAccount : public AccountStandIn
{
public:
    using Sync = std::function<void(std::function<void()> onDone)>;
    ScriptedAccount(Sync sync, std::function<void()> logout) : m_sync(std::move(sync)), m_logout(std::move(logout)) {}

    bool synchronize(const std::function<void()> &onDone) override
    {
        if (!m_sync)
            return false;
        m_sync(onDone);
        return true;
    }
    bool logout() override
    {
        if (!m_logout)
            return false;
        m_logout();
        return true;
    }

private:
    Sync m_sync;
    std::function<void()> m_logout;
};

// Takes every synchronisation: `sync` gets its completion.
inline std::unique_ptr<AccountStandIn> takesSync(ScriptedAccount::Sync sync)
{
    return std::make_unique<ScriptedAccount>(std::move(sync), nullptr);
}

// Takes every sign-out.
inline std::unique_ptr<AccountStandIn> takesLogout(std::function<void()> logout)
{
    return std::make_unique<ScriptedAccount>(nullptr, std::move(logout));
}
