/*
 * Shows the panel manager's registration data to the page and keeps registration open for as long
 * as the controller lives. Values are read from the manager at each call, and its
 * registrationChanged signal makes the bindings read them again.
 */
#include "touch_panel_registration_controller.h"
#include "toolkit/view_session.h"

#include "models/items/touch_panel/touch_panel_seal.h"
#include "services/session.h"
#include "services/touch_panel_manager.h"

TouchPanelRegistrationController::TouchPanelRegistrationController(QObject *parent)
    : QObject(parent), m_panels(viewSession().touchPanels())
{
    TouchPanelManager &m = m_panels;
    m.setRegistrationOpen(true);
    connect(&m, &TouchPanelManager::registrationChanged, this, &TouchPanelRegistrationController::changed);
}

TouchPanelRegistrationController::~TouchPanelRegistrationController()
{
    m_panels.setRegistrationOpen(false);
}

QString TouchPanelRegistrationController::uid() const { return m_panels.registration.uid; }
QString TouchPanelRegistrationController::deviceType() const { return TouchPanelRegistration::Type; }
QString TouchPanelRegistrationController::qrCode() const { return m_panels.registration.qrCode; }
QString TouchPanelRegistrationController::qrLink() const
{
    // No QR code yet means no link either, so the page never shows a link without its code.
    return m_panels.registration.qrCode.isEmpty() ? QString() : m_panels.qrLink();
}

QString TouchPanelRegistrationController::pairingCode() const
{
    return tp_seal::groupedCode(m_panels.pairingCode());
}
