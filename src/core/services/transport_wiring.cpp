#include "services/transport_wiring.h"

#include "constants/routes.h"
#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/ftp/ftp_data.h"
#include "services/auth.h"

namespace services {

void wireTransports()
{
    Auth &auth = Auth::instance();
    QObject::connect(&auth, &Auth::transfersDropWanted, &auth, [] { constants::dropFtpTransfers(); });
    QObject::connect(&auth, &Auth::transportsStopWanted, &auth,
                     [] { CommunicationManager::instance().stopListening(); });
    // Hands the broker transport to the communication manager and lets the
    // session prepare the broker clients after every sign-in or restore.
    if (MQTTServer *server = MQTTServer::install())
        wireBrokerNavigation(*server);
}

void wireBrokerNavigation(MQTTServer &server)
{
    server.guestAdmitted = [] { Auth::instance().navigateToDashboard(); };
    server.panelTokenTaken = [] { Auth::instance().replaceRoute(routes::building); };
    server.forcedSyncEnded = [] { Auth::instance().replaceRoute(routes::dashboard); };
}

} // namespace services
