/*
 * Takes light level and offset from reports and sends calibration requests. A long press checks
 * the permission and opens the dialog; sendCalibration() sends the chosen offset but leaves the
 * field alone, which changes only when onUpdateItem() reads a report.
 */
#include "models/items/lux_meter/lux_meter.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/building.h"

#include "models/items/item_report.h"
#include "models/items/meters/meter_rules.h"
#include "models/items/send_telegram.h"
#include "models/items/item_dialog_request.h"

double LuxMeterState::pointerAngle() const { return MeterRules::luxPointerAngle(lux); }

bool LuxMeter::mayCalibrate() const
{
    // An item without a building may not be calibrated.
    const std::shared_ptr<Building> building = getBuilding();
    return building && building->mayCalibrate();
}

void LuxMeter::onLongClick()
{
    if (!mayCalibrate()) {
        if (AccountServices *session = services())
            session->snackbar().show(session->text("meterWarning"),
                                     session->text("luxCalibrationAdminsOnly"));
        return;
    }
    ItemDialogRequest::open(*this);
}

bool LuxMeter::sendCalibration(int value) const
{
    // Checked again because a call can come without passing through onLongClick().
    if (!mayCalibrate())
        return false;
    Json packet = Json::object();
    packet["id"] = id;
    packet["com"] = 1;
    packet["offset"] = value;
    sendTelegram(*this, packet);
    return true;
}

void LuxMeter::onUpdateItem(const Json &data, const ReceivedCommand *)
{
    const Json &m = report::map(data);
    // Each key stands alone, unlike in report::take(): {"lux": 40, "offset": "x"} still sets lux
    // to 40.
    if (auto it = m.find("lux"); it != m.end() && it->is_number_integer())
        lux = it->get<int>();
    if (auto it = m.find("offset"); it != m.end() && it->is_number_integer())
        offset = it->get<int>();
    emit stateChanged();
}
