#pragma once
// The wall touch panel item of an administrator's client: the panel's access
// configuration, its liveness (find messages), its address and the TCP port
// its database is served on. The panel itself runs this client in
// touch-panel mode.

#include "models/item.h"
#include "models/items/touch_panel/touch_panel_config.h"

#include <QByteArray>
#include <QHostAddress>

#include <functional>
#include <optional>

class COMM_TP_FIND;

struct TouchPanelState
{
    bool isOnline = false;  // a find message came within the last five liveness ticks
    int silentTicks = 30;   // liveness ticks since the last find message, at most 30
    QHostAddress ip = QHostAddress(QHostAddress::Broadcast); // learnt from find messages
};

class TouchPanel : public Item, public TouchPanelState
{
public:
    static constexpr int FirstPort = 2714;

    // Takes the next port of the process, reads the access configuration
    // from the options (a failure is printed, defaults stay). Never throws.
    explicit TouchPanel(const Item *plain);

    std::optional<ItemTypes> kind() const override { return ItemTypes::TouchPanel; }
    bool showInRegion() const override { return true; }
    // A map whose "fromTP" is true and whose "ip" is an address: the panel is
    // alive at that address and is answered with sendTPFind. Every map
    // refreshes the views.
    void onUpdateItem(const Json &data, const ReceivedCommand *command = nullptr) override;

    // The signed-in account limited to this panel's building and carrying
    // the panel's configuration, as JSON text. Throws when nobody is signed
    // in or the building is not loaded.
    QString generateTPDatabase() const;

    // COMM_TP_FIND {uid of the item's board, fromMaster true, forceUpdate
    // false, version of the building, port}; throws without board or building.
    COMM_TP_FIND tpFindCommand() const;
    // Sends tpFindCommand() in clear to the panel's address through the
    // local transport's send-to-address operation.
    void sendTPFind() const;

    // How a find answer reaches one address; the local transport installs it.
    using FindSender = std::function<void(const COMM_TP_FIND &, const QHostAddress &)>;
    static void setFindSender(FindSender sender);

    TouchPanelConfig config;
    int port = 0;                     // TCP port of the panel's database server
    std::optional<QByteArray> database; // the served snapshot, once taken

    TouchPanelState &fields() { return *this; }
    const TouchPanelState &fields() const { return *this; }

private:
    static int s_nextPort;
    static FindSender s_findSender;
};
