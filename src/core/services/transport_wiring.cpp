#include "services/transport_wiring.h"

#include "models/communications/communication_manager.h"
#include "models/communications/mqtt/mqtt_server.h"
#include "models/ftp/ftp_data.h"
#include "services/auth.h"

namespace services {

void wireTransports()
{
    Auth &auth = Auth::instance();
    auth.dropTransfersHandler = [] { constants::dropFtpTransfers(); };
    auth.stopTransportsHandler = [] { CommunicationManager::instance().stopListening(); };
    // Hands the broker transport to the communication manager and lets the
    // session prepare the broker clients after every sign-in or restore.
    MQTTServer::install();
}

} // namespace services
