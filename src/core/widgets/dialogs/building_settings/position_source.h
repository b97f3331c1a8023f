#pragma once
// The machine's own position, asked once: a position, or why there is none
// (the location service is off, the permission was refused, or the machine
// has no source at all). The location tab starts its map there.

#include "models/building.h"

#include <QObject>

class PositionSource : public QObject
{
    Q_OBJECT
public:
    enum class Failure { ServiceOff, PermissionDenied, Unavailable };
    Q_ENUM(Failure)

    using QObject::QObject;
    ~PositionSource() override = default;

    // Answers later with found or failed, once.
    virtual void requestPosition() = 0;

signals:
    void found(const GeoPosition &position);
    void failed(PositionSource::Failure why);
};

// A machine without a position service: every request fails as Unavailable.
class NoPositionSource final : public PositionSource
{
    Q_OBJECT
public:
    using PositionSource::PositionSource;
    void requestPosition() override;
};
