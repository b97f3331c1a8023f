#pragma once
// Connects the session to the transports: the account session knows nothing
// of UDP, the brokers or pending transfers, so what it must stop, drop or
// prepare is handed to it here; and what the boards and the cloud say through
// the transports reaches the reply handlers and the account from here.

class Auth;
class LocalUDP;
class MQTTServer;
class ServiceManager;
class Session;

namespace services {
// Once at start: makes the session's broker transport and plugs it in.
void wireTransports(Session &session);
// What the cloud's broker messages ask of the account, and where the views
// go after them (the transport itself never navigates).
void wireBrokerAccount(MQTTServer &server, Auth &auth);
// The broker transport's session replies to the reply handlers, and the
// boards' other messages to the board router (wireBoardRouter).
void wireBrokerReplies(MQTTServer &server, ServiceManager &replies);
// The boards' messages on the broker, other than session replies, to the
// board router.
void wireBoardRouter(MQTTServer &server);
// The local transport's replies to the reply handlers.
void wireBoardLink(LocalUDP &link, ServiceManager &replies);
} // namespace services
