#pragma once
// A view bound to one of the signed-in user's buildings by the building's id.
// It holds the id, not the building: a re-read account (synchronisation)
// never leaves the view on a building the session no longer has, and every
// read looks the building up afresh.
//
//   WifiTabModel { buildingId: 1 }   // any kind below: buildingId and its signal

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Building;
class Session;

class BuildingBound : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the views bound to one building")
    Q_PROPERTY(int buildingId READ buildingId WRITE setBuildingId NOTIFY buildingIdChanged)

public:
    // The views' session (QML makes them so).
    explicit BuildingBound(QObject *parent = nullptr);
    explicit BuildingBound(Session &session, QObject *parent = nullptr);
    // Bound from the start to a building of this id (none yet: -1, 0).
    BuildingBound(Session &session, int buildingId, QObject *parent);

    int buildingId() const { return m_buildingId; }
    void setBuildingId(int id);

signals:
    void buildingIdChanged();

protected:
    Session &session() const { return m_session; }
    // Null when nobody is signed in or the user has no building of the id.
    std::shared_ptr<Building> building() const;
    // The id has changed (its signal follows): the kind reopens what it
    // holds for the new building and says what else changed with it.
    virtual void buildingIdSet() {}

private:
    Session &m_session;
    int m_buildingId = 0;
};
