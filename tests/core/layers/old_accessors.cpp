// Stand-ins for the old accessors that callers below the session still use. The session defines the real ones; a layer check below
// it links these instead, so that any other call upward stays an undefined
// reference. Delete a line when its accessor goes.

#include "classes/file_manager/file_manager.h"
#include "classes/log_throttle.h"
#include "models/account_services.h"
#include "models/knx_device.h"

#include <cstdlib>

AccountServices &AccountServices::current() { std::abort(); }
LogThrottle &LogThrottle::shared() { std::abort(); }
QString FileManager::getDocumentsPath() { std::abort(); }
QString FileManager::getDownloadsPath() { std::abort(); }
QString KnxDevice::encryptionKeyFor(const QString &, const QString &) { std::abort(); }
