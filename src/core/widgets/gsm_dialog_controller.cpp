/*
 * Backs the dialog of a GSM module: it sends USSD codes, switches the Internet setting and saves
 * the module's number. The controller holds its item weakly and locks it for each call, so once
 * the item is gone the sending calls return false. runUssd() and chargeInquiry() both end in
 * sendUssd(), whereas saveNumber() is static and works without a controller.
 */
#include "widgets/gsm_dialog_controller.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "models/api/api_manager.h"
#include "models/building.h"
#include "models/items/gsm/gsm.h"
#include "models/items/meters/meter_rules.h"

GsmDialogController::GsmDialogController(std::shared_ptr<Gsm> gsm) : m_gsm(gsm)
{
    if (gsm)
        gsm->setDialogOpen(true);
}

GsmDialogController::~GsmDialogController()
{
    if (const std::shared_ptr<Gsm> gsm = m_gsm.lock())
        gsm->setDialogOpen(false);
}

bool GsmDialogController::mayUseMessaging() const
{
    const std::shared_ptr<Gsm> gsm = m_gsm.lock();
    return gsm && gsm->mayUseMessaging();
}

bool GsmDialogController::sendUssd(const QString &code, int cancel)
{
    const std::shared_ptr<Gsm> gsm = m_gsm.lock();
    if (!gsm || !gsm->mayUseMessaging())
        return false;
    // The account's session tells the person; a modem of no account has none to tell.
    if (AccountServices *services = gsm->services())
        services->snackbar().show(services->text("gsmWaitTitle"), services->text("gsmProcessing"));
    return gsm->sendUssd(code, cancel);
}

bool GsmDialogController::runUssd(const QString &code)
{
    if (!mayUseMessaging())
        return false;
    // The right is checked before the code is stored, so a refused code does not replace the
    // remembered one. sendUssd() checks again because chargeInquiry() reaches it directly.
    ussd = code;
    return sendUssd(code, 0);
}

bool GsmDialogController::chargeInquiry(int operatorIndex)
{
    const QString code = MeterRules::gsmChargeCode(operatorIndex);
    return !code.isEmpty() && sendUssd(code, 1);
}

bool GsmDialogController::setInternet(bool enable)
{
    const std::shared_ptr<Gsm> gsm = m_gsm.lock();
    return gsm && gsm->sendConfig(enable);
}

void GsmDialogController::saveNumber(const std::shared_ptr<Gsm> &gsm, const QString &number, SaveDone done)
{
    // Without an item nothing is sent and done is not called.
    if (!gsm)
        return;
    AccountServices *account = gsm->services();
    if (!account) {
        qWarning().noquote() << "GSM" << gsm->id << ": number not saved: no account holds it";
        if (done)
            done(Saved::Failed);
        return;
    }
    const Json params = {{"id", std::to_string(gsm->id)}, {"mobile", number.toStdString()}};
    std::shared_ptr<ApiManager> api = ApiManager::create(*account, gsm.get(), Urls::editGsm, true, params);
    std::shared_ptr<Gsm> kept = gsm; // the save outlives the dialog
    api->connect([kept, number, done = std::move(done)](const QString &text) {
        const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text);
        // Any parsed JSON starts as Refused and becomes Saved only if "msg" is exactly the string
        // "ok"; empty or unparsable text is Failed. The is_string() test comes first because
        // get<std::string>() throws on another type.
        Saved result = reply ? Saved::Refused : Saved::Failed;
        if (reply && reply->is_object()) {
            const auto msg = reply->find("msg");
            if (msg != reply->end() && msg->is_string() && msg->get<std::string>() == "ok")
                result = Saved::Saved;
        }
        // The account is looked up again because it may have changed while the request ran;
        // without one, done is still called.
        AccountServices *services = kept->services();
        if (result == Saved::Saved) {
            // Set before saveAccount() and stateChanged(), so that both work with the new number.
            kept->mobile = number;
            if (services)
                services->saveAccount();
            emit kept->stateChanged();
        } else if (services) {
            services->snackbar().show(services->text("gsmSaveFailedTitle"),
                                      services->text("gsmNumberNotSaved"));
        }
        if (done)
            done(result);
    });
}
