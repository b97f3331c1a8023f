#pragma once
// Where the building stands, as the location tab keeps it: the point the map
// is centred on (the one the done icon stores), the location stored on the
// main board (reported inside its GET_TIME answer) and the machine's own
// position to start from. Storing goes to the board first; once the board
// confirms ("r" 0), the building takes the point and the server is told.
// The board holds the place then: a server that refuses it changes nothing
// and shows nothing. A board that does not answer within kBoardAnswerMs
// ends the store, so that it can be tried again.

#include "constants/json.h"
#include "models/building.h"
#include "widgets/dialogs/building_settings/position_source.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class KnxDevice;
class Session;

class LocationTab : public QObject
{
    Q_OBJECT
public:
    // The map before anything moves it.
    static constexpr double kStartLatitude = 31.883864;
    static constexpr double kStartLongitude = 54.368289;
    static constexpr double kStartZoom = 5;
    static constexpr double kFoundZoom = 13;
    static constexpr int kBoardAnswerMs = 10000;

    enum class Lookup { Waiting, Found, ServiceOff, PermissionDenied, Unavailable };
    Q_ENUM(Lookup)

    LocationTab(Session &session, std::shared_ptr<Building> building, PositionSource *source,
                QObject *parent = nullptr);

    // Asks the board for its location and the machine for its position.
    void start();

    std::optional<GeoPosition> selectedPoint() const { return m_selected; }
    std::optional<GeoPosition> boardLocation() const { return m_boardLocation; }
    Lookup lookup() const { return m_lookup; }
    bool hasBoard() const;
    // A store sent and not yet answered by the board (nor timed out).
    bool storing() const { return m_storing; }
    // The confirmed place sent to the server and not yet answered.
    bool posting() const { return m_posting; }

    // The map's centre after any move (the tab's own moves too).
    void mapMoved(double latitude, double longitude);
    // Stores the selected point on the board; false (nothing sent) without
    // a point, a main board, or while a store is under way.
    bool setLocation();

    static std::optional<GeoPosition> boardLocationFrom(const Json &reply);

    void boardTimeAnswered(const QString &boardUid, const Json &reply);
    void boardStoreAnswered(const QString &boardUid, const Json &reply);
    // The server's answer text to the edit ("" when the call failed).
    void serverAnswered(const QString &text);

signals:
    void changed();
    // The tab moves the map: the view centres it there.
    void moveMap(double latitude, double longitude, double zoom);

protected:
    // POSTs the point; its answer goes to serverAnswered.
    virtual void postLocation(const GeoPosition &point);

private:
    std::shared_ptr<KnxDevice> mainBoard() const;

    Session &m_session;
    std::weak_ptr<Building> m_building;
    QPointer<PositionSource> m_source;
    Lookup m_lookup = Lookup::Waiting;
    std::optional<GeoPosition> m_selected;
    std::optional<GeoPosition> m_boardLocation;
    // The store under way on the board (numbered, so that a late bound of an
    // earlier store does not end a newer one) and the edit sent to the server.
    bool m_storing = false;
    int m_storeNumber = 0;
    GeoPosition m_storingPoint;
    bool m_posting = false;
};
