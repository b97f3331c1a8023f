#include "support/new_start.h"

#include "constants/app_config.h"
#include "services/session.h"

std::unique_ptr<Session> newStart(std::unique_ptr<Clock> clock)
{
    const AppConfig settings = Session::current().settings();
    auto session = std::make_unique<Session>(std::move(clock));
    session->settings() = settings;
    return session;
}
