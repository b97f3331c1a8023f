#pragma once
// Connects the session to the transports once at start: the account session
// knows nothing of UDP, the brokers or pending transfers, so what it must
// stop, drop or prepare is handed to it here.

class MQTTServer;

namespace services {
void wireTransports();
// Where the views go after the broker's messages changed the session.
void wireBrokerNavigation(MQTTServer &server);
} // namespace services
