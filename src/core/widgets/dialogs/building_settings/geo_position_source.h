#pragma once
// The computer's own position through QtPositioning: the system's default
// source (on Debian the desktop's location service), or a given one such as
// an NMEA log. One request at a time answers once: found, or why not (access
// refused, the service closed or off, no fix in time, no source at all).
//
//   auto source = GeoPositionSource::systemDefault(parent);    // the machine's
//   GeoPositionSource log(new QNmeaPositionInfoSource(...));    // a given one, owned

#include "widgets/dialogs/building_settings/position_source.h"

#include <QPointer>

class QGeoPositionInfoSource;

class GeoPositionSource final : public PositionSource
{
    Q_OBJECT
public:
    // How long a request waits for a fix.
    static constexpr int kFixWaitMs = 15000;

    // Takes `source` (none: a machine without a position service).
    explicit GeoPositionSource(QGeoPositionInfoSource *source, QObject *parent = nullptr, int fixWaitMs = kFixWaitMs);
    // The system's default source.
    static GeoPositionSource *systemDefault(QObject *parent = nullptr);

    void requestPosition() override;

private:
    void answer(bool found, const GeoPosition &position, Failure why);

    QPointer<QGeoPositionInfoSource> m_source;
    int m_fixWaitMs;
    bool m_waiting = false;
};
