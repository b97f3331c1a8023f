#pragma once
// What the start pages ask of the account service: the splash page's sign-in
// and the phone page's code request, sign-in and the address the code went
// to. A session given stand-ins (a test, a view check) lets those pages show
// without a store, the cloud or a socket; a session given none uses its own
// account service.

#include "constants/json.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class SignInSteps
{
public:
    virtual ~SignInSteps() = default;

    // The splash page's whole sign-in for these route arguments.
    virtual void signIn(const QVariantMap &routeArguments) = 0;
    // ok false: nothing readable came back; ok true with nullopt: the JSON null.
    virtual void checkPhone(const QString &mobile,
                            std::function<void(bool ok, const std::optional<Json> &reply)> done) = 0;
    virtual void login(const QString &code, const QString &name, std::function<void(bool ok)> done) = 0;
    virtual QString maskedEmail() const = 0;
};
