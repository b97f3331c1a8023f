#include "models/account_services.h"

#include "classes/app_localizations.h"

QString AccountServices::text(const char *key) const { return AppLocalizations::text(key, language()); }
