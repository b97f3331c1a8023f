#pragma once
// The phone sign-in page's state (CheckPhoneState) as a QML type; one per page,
// so leaving the page stops its countdown.

#include "services/session.h"
#include "toolkit/view_session.h"
#include "views/check_phone_state.h"

#include <QtQml/qqmlregistration.h>

class CheckPhoneController : public CheckPhoneState
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CheckPhoneController(QObject *parent = nullptr) : CheckPhoneState(viewSession(), parent) {}
};
