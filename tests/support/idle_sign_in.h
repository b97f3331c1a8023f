#pragma once
// Sign-in steps that do nothing: a page that signs in shows without the
// cloud, a store or a socket.

#include "services/sign_in_steps.h"

class IdleSignIn : public SignInSteps
{
public:
    void signIn(const QVariantMap &) override {}
    void checkPhone(const QString &, std::function<void(bool, const std::optional<Json> &)>) override {}
    void login(const QString &, const QString &, std::function<void(bool)>) override {}
    QString maskedEmail() const override { return {}; }
};
