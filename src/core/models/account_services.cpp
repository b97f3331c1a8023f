/*
 * Derives the account id and shown texts from what the session supplies through its virtual
 * methods.
 */
#include "models/account_services.h"

#include "classes/app_localizations.h"
#include "models/user.h"

int AccountServices::signedInId() const
{
    const std::shared_ptr<User> &user = signedInAccount();
    return user ? user->id : 0;
}

QString AccountServices::text(const char *key) const { return AppLocalizations::text(key, language()); }
