#include "support/new_start.h"

#include "constants/app_config.h"

std::unique_ptr<Session> newStart()
{
    const AppConfig settings = AppConfig::instance();
    auto session = std::make_unique<Session>();
    session->settings() = settings;
    return session;
}
