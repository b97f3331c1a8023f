#include "models/items/touch_panel/touch_panel.h"

#include "models/building.h"
#include "models/communications/commands/discovery/discovery_commands.h"
#include "models/items/item_report.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"

#include <QDebug>

#include <stdexcept>

int TouchPanel::s_nextPort = TouchPanel::FirstPort;
TouchPanel::FindSender TouchPanel::s_findSender;

TouchPanel::TouchPanel(const Item *plain) : Item(plain), port(s_nextPort++)
{
    try {
        config = TouchPanelConfig::fromServer(options && options->is_object() ? *options : Json::object());
    } catch (const std::exception &e) {
        qWarning().noquote() << "touch panel" << id << "configuration:" << e.what();
    }
}

void TouchPanel::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    const auto fromTP = m.find("fromTP");
    if (fromTP != m.end() && fromTP->is_boolean() && fromTP->get<bool>()) {
        const auto ipText = m.find("ip");
        QHostAddress address;
        if (ipText != m.end() && ipText->is_string())
            address = QHostAddress(QString::fromStdString(ipText->get<std::string>()));
        if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
            // Without a usable address there is nobody to answer.
            qWarning() << "touch panel" << id << ": find message without a usable address";
        } else {
            silentTicks = 0;
            isOnline = true;
            ip = address;
            try {
                sendTPFind();
            } catch (const std::exception &e) {
                qWarning().noquote() << "touch panel" << id << "find answer:" << e.what();
            }
        }
    }
    updateViews();
}

QString TouchPanel::generateTPDatabase() const
{
    const std::shared_ptr<User> &user = Auth::instance().user();
    if (!user)
        throw std::runtime_error("nobody is signed in");
    const std::shared_ptr<Building> building = getBuilding();
    if (!building)
        throw std::runtime_error("the panel's building is not loaded");
    return QString::fromStdString(json::dump(user->toJson(building.get(), &config)));
}

COMM_TP_FIND TouchPanel::tpFindCommand() const
{
    const std::shared_ptr<KnxDevice> board = getDevice();
    const std::shared_ptr<Building> building = getBuilding();
    if (!board || !building)
        throw std::runtime_error("the panel's board or building is not loaded");
    COMM_TP_FIND find(board->uid);
    find.fromMaster = true;
    find.forceUpdate = false;
    find.version = building->version;
    find.port = port;
    return find;
}

void TouchPanel::sendTPFind() const
{
    const COMM_TP_FIND find = tpFindCommand();
    if (!s_findSender) {
        qWarning() << "touch panel" << id << ": no local transport to answer" << ip.toString();
        return;
    }
    s_findSender(find, ip);
}

void TouchPanel::setFindSender(FindSender sender) { s_findSender = std::move(sender); }
