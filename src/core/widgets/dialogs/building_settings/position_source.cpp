#include "widgets/dialogs/building_settings/position_source.h"

#include <QMetaObject>

void NoPositionSource::requestPosition()
{
    // Answered from the event loop, as a real source answers.
    QMetaObject::invokeMethod(this, [this] { emit failed(Failure::Unavailable); }, Qt::QueuedConnection);
}
