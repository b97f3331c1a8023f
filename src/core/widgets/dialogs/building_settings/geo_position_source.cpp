/*
 * Wraps a QGeoPositionInfoSource so that a request ends in a single found or failed signal.
 * requestPosition raises m_waiting; position updates, errors and the case without a source all go
 * through answer, which drops whatever arrives while no request is open.
 */
#include "widgets/dialogs/building_settings/geo_position_source.h"

#include <QDebug>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QMetaObject>

GeoPositionSource::GeoPositionSource(QGeoPositionInfoSource *source, QObject *parent, int fixWaitMs)
    : PositionSource(parent), m_source(source), m_fixWaitMs(fixWaitMs)
{
    if (!m_source)
        return;
    // The parent makes this object the owner, so the source is deleted with it.
    m_source->setParent(this);
    connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo &info) {
        const QGeoCoordinate c = info.coordinate();
        // An update without a valid coordinate leaves the request open for a later update or an
        // error.
        if (!c.isValid())
            return;
        answer(true, GeoPosition{c.latitude(), c.longitude()}, Failure::Unavailable);
    });
    connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [this](QGeoPositionInfoSource::Error e) {
        switch (e) {
        case QGeoPositionInfoSource::AccessError: return answer(false, {}, Failure::PermissionDenied);
        case QGeoPositionInfoSource::ClosedError: return answer(false, {}, Failure::ServiceOff);
        // Takes in the timeout error too, so a request without a fix within m_fixWaitMs ends as
        // Unavailable.
        default: return answer(false, {}, Failure::Unavailable);
        }
    });
}

GeoPositionSource *GeoPositionSource::systemDefault(QObject *parent)
{
    return new GeoPositionSource(QGeoPositionInfoSource::createDefaultSource(nullptr), parent);
}

void GeoPositionSource::requestPosition()
{
    if (m_waiting)
        return;
    m_waiting = true;
    if (!m_source) {
        // Answered from the event loop, as a real source answers.
        QMetaObject::invokeMethod(this, [this] { answer(false, {}, Failure::Unavailable); }, Qt::QueuedConnection);
        return;
    }
    m_source->requestUpdate(m_fixWaitMs);
}

void GeoPositionSource::answer(bool found, const GeoPosition &position, Failure why)
{
    if (!m_waiting)
        return;
    // Lowered before the signal, so a slot may ask for the next position straight away.
    m_waiting = false;
    if (found)
        emit this->found(position);
    else
        emit failed(why);
}
