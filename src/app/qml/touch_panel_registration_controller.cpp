/*
 * Ties the touch panel manager's registration mode to this object's lifetime: opened on
 * construction, closed on destruction. The getters read the manager at each call and keep no copy,
 * so changed() is all a view needs to read fresh values.
 */
#include "touch_panel_registration_controller.h"

#include "models/items/touch_panel/touch_panel_seal.h"
#include "services/touch_panel_manager.h"

TouchPanelRegistrationController::TouchPanelRegistrationController(QObject *parent) : QObject(parent)
{
    TouchPanelManager &m = TouchPanelManager::instance();
    m.setRegistrationOpen(true);
    // Connected after the opening, so a signal sent by that call itself is not passed on.
    connect(&m, &TouchPanelManager::registrationChanged, this, &TouchPanelRegistrationController::changed);
}

TouchPanelRegistrationController::~TouchPanelRegistrationController()
{
    TouchPanelManager::instance().setRegistrationOpen(false);
}

QString TouchPanelRegistrationController::uid() const { return TouchPanelManager::instance().registration.uid; }
QString TouchPanelRegistrationController::deviceType() const { return TouchPanelRegistration::Type; }
QString TouchPanelRegistrationController::qrCode() const { return TouchPanelManager::instance().registration.qrCode; }
QString TouchPanelRegistrationController::qrLink() const
{
    const TouchPanelRegistration &r = TouchPanelManager::instance().registration;
    // No link is built until there is a code to put in it.
    return r.qrCode.isEmpty() ? QString() : r.generateQr();
}

QString TouchPanelRegistrationController::pairingCode() const
{
    return tp_seal::groupedCode(TouchPanelManager::instance().pairingCode());
}
