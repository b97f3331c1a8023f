/*
 * Keeps a socket's state from board reports and sends its switching, protection and delay
 * commands. Every command passes through sendOnOffCommand(), which fills whatever the caller left
 * out from the stored state. Protection and delay are stored before sending, whereas st changes
 * only when a report brings it. Pictures and the right to choose them are added to a copy each
 * time the views ask for the state.
 */
#include "models/items/outlet/outlet.h"

#include "models/building.h"
#include "models/building_setting.h"
#include "models/communications/commands/telegrams/item_telegrams.h"
#include "models/item_views.h"
#include "models/items/item_report.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

#include <algorithm>
#include <tuple>

namespace {
// The pictures of the appliance choices by ItemViews position (unlit, lit):
// one symbol, shown dim or lit by the tile.
const char *const kViewPictures[kItemViewsCount][2] = {
    {"Chandelier", "Chandelier"}, {"Chandelier", "Chandelier"}, {"TableLamp", "TableLamp"},
    {"DeskLamp", "DeskLamp"},     {"Blender", "Blender"},       {"FaucetOff", "FaucetOn"},
    {"Toaster", "Toaster"},       {"TV", "TV"},                 {"Power", "Power"},
    {"Power", "Power"},
};
} // namespace

std::pair<QString, QString> outletPictures(const std::map<QString, quint32> &itemViews, int itemId)
{
    const auto it = itemViews.find(QString::number(itemId));
    // The bound is tested while the number is still unsigned; a stored 4294967295 could otherwise
    // turn into -1 on conversion to int.
    const std::optional<ItemViews> view =
        it == itemViews.end() || it->second > quint32(kItemViewsCount) ? std::nullopt
                                                                       : itemViewsFromIndex(int(it->second));
    if (!view)
        return {QStringLiteral("SocketOff"), QStringLiteral("SocketOn")};
    const auto &p = kViewPictures[itemViewsIndex(*view)];
    return {QString::fromLatin1(p[0]), QString::fromLatin1(p[1])};
}

QVariant Outlet::stateValue() const
{
    // A copy, so the pictures and canChoosePicture filled in below never enter the kept state.
    OutletState s = fields();
    if (const std::shared_ptr<Building> building = getBuilding()) {
        std::tie(s.picture, s.pictureOn) = outletPictures(building->setting.itemViews, id);
        s.canChoosePicture = building->isAdmin;
    }
    return QVariant::fromValue(s);
}

void Outlet::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    report::take(*this, data, [](const Json &m, OutletState &next) {
        // Handled before "st", so a report carrying both ends with the reported st.
        if (report::present(m, "reset"))
            next.st = 0;
        if (auto v = report::optInt(m, "st"))
            next.st = *v;
        if (auto v = report::optInt(m, "delay"))
            next.delay = *v;
        if (auto v = report::optInt(m, "volt"))
            next.volt = *v;
        if (auto v = report::optInt(m, "protected"))
            next.protectedFlag = *v;
    });
}

void Outlet::onClick()
{
    fullStateRequest();
    ItemDialogRequest::open(*this);
}

void Outlet::onLongClick() { onClick(); }

void Outlet::sendOnOffCommand(std::optional<int> state, std::optional<int> protectedFlag, std::optional<int> delay)
{
    // The qualified name is needed because the parameter hides the member of the same name.
    if (protectedFlag)
        OutletState::protectedFlag = *protectedFlag;
    if (delay)
        OutletState::delay = *delay;
    // The kind of change follows from which arguments were given, not from their values: a delay
    // of 0 still counts as a delay change.
    const auto change = OUTLET_UPDATE_OUTPUT::changeFor(delay.has_value(), protectedFlag.has_value());
    // The telegram carries all three values whatever the change is, so those not given are the
    // stored ones.
    sendTelegram(*this, OUTLET_UPDATE_OUTPUT(id, change, state.value_or(OutletState::st), OutletState::delay,
                                             OutletState::protectedFlag));
}

void Outlet::toggle() { sendOnOffCommand(OutletState::st == 0 ? 1 : 0); }

// No state is passed, so the current st travels along unchanged.
void Outlet::toggleProtection() { sendOnOffCommand(std::nullopt, OutletState::protectedFlag == 0 ? 1 : 0); }

void Outlet::setDelay(int delayMs)
{
    // A request for 300000 ms is sent as 240000, and a negative one as 0.
    sendOnOffCommand(std::nullopt, std::nullopt, std::clamp(delayMs, 0, maxDelayMs));
}
