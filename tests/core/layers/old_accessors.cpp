// Stand-ins for the old accessors (X::instance()) that callers below the
// session still use. The session defines the real ones; a layer check below
// it links these instead, so that any other call upward stays an undefined
// reference. Delete a line when its accessor goes.

#include "classes/file_manager/file_manager.h"
#include "classes/log_throttle.h"
#include "classes/navigator.h"
#include "classes/single_shot.h"
#include "classes/snackbar.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "models/account_services.h"
#include "models/communications/communication_manager.h"
#include "models/knx_device.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/managers/service_manager.h"

#include <cstdlib>

AppConfig &AppConfig::instance() { std::abort(); }
Auth &Auth::instance() { std::abort(); }
MainService &MainService::instance() { std::abort(); }
ServiceManager &ServiceManager::instance() { std::abort(); }
CommunicationManager &CommunicationManager::instance() { std::abort(); }
Navigator &Navigator::instance() { std::abort(); }
StorageManager &StorageManager::instance() { std::abort(); }
AccountServices &AccountServices::current() { std::abort(); }
LogThrottle &LogThrottle::shared() { std::abort(); }
void SingleShot::run(int, Task) { std::abort(); }
Snackbar &Snackbar::instance() { std::abort(); }
QString FileManager::getDocumentsPath() { std::abort(); }
QString FileManager::getDownloadsPath() { std::abort(); }
QString KnxDevice::encryptionKeyFor(const QString &, const QString &) { std::abort(); }
