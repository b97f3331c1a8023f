/*
 * Creates a session on the given clock, with the settings copied from the current session
 * beforehand.
 */
#include "support/new_start.h"

#include "constants/app_config.h"
#include "services/session.h"
#include "support/test_session.h"

std::unique_ptr<Session> newStart(std::unique_ptr<Clock> clock)
{
    const AppConfig settings = currentSession().settings();
    auto session = std::make_unique<TestSession>(std::move(clock));
    session->settings() = settings;
    return session;
}
