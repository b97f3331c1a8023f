#pragma once
// Profile calls that never reach the cloud: each goes to the test's answer.

#include "services/profile_service.h"

#include <functional>
#include <utility>

class ProfileCallsStandIn final : public ProfileCalls
{
public:
    using Answer = std::function<void(Urls url, const Json &params, std::function<void(const QString &)> reply)>;
    explicit ProfileCallsStandIn(Answer answer) : m_answer(std::move(answer)) {}
    void send(Urls url, const Json &params, std::function<void(const QString &)> reply) override
    {
        m_answer(url, params, std::move(reply));
    }

private:
    Answer m_answer;
};
