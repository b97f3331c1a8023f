#pragma once
// The administrator's side of a guest at the door: the cloud pushes the
// guest's request on the building's broker topic, the broker transport asks
// through its `guestRequested` signal, and this puts the one-line text
// dialog (RenameDialog) over the application's window. Confirming hands the
// entered name back to the transport, which tells the cloud; closing the
// dialog in any other way answers nothing.

class MQTTServer;
class ViewParts;

namespace GuestRequests {

// Answers the transport's guest requests with dialogs of the session's dialog
// host. Call once, after the transport exists.
void install(MQTTServer &server, ViewParts &views);

} // namespace GuestRequests
