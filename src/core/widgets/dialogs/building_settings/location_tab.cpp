/*
 * Lets the user pick a point on the map and stores it first on the main board, then on the server.
 * The map is moved by two sources: the place in the board's time reply and the computer's own
 * position. mapMoved records the selection, setLocation sends it to the board, boardStoreAnswered
 * writes it to the building once the board confirms, and postLocation passes it on to the server.
 * m_storing and m_posting mark the open step, and answers that arrive while theirs is not set are
 * ignored.
 */
#include "widgets/dialogs/building_settings/location_tab.h"

#include "classes/snackbar.h"
#include "models/api/api_manager.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/knx_device.h"
#include "services/managers/authentication_management.h"
#include "services/managers/service_manager.h"
#include "services/session.h"

#include <QLocale>

#include <cmath>

namespace {

// Whole numbers are accepted as well as reals, but texts are not.
std::optional<double> realAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    const double v = it->get<double>();
    return std::isfinite(v) ? std::optional(v) : std::nullopt;
}

// The limits themselves are allowed. NaN fails too, because each comparison with it is false.
bool inRange(const GeoPosition &p)
{
    return p.latitude >= -90 && p.latitude <= 90 && p.longitude >= -180 && p.longitude <= 180;
}

// Gives -1 when the reply is no object or has no whole-number "r". Since only 0 means success,
// such a reply counts as a refusal.
int resultOf(const Json &reply)
{
    const auto r = reply.is_object() ? reply.find("r") : reply.end();
    return r != reply.end() && r->is_number_integer() ? r->get<int>() : -1;
}

} // namespace

LocationTab::LocationTab(Session &session, std::shared_ptr<Building> building, PositionSource *source,
                         QObject *parent)
    : QObject(parent), m_session(session), m_building(building), m_source(source)
{
    // Shows the place the building already knows until the board reports its own.
    if (building && building->location)
        m_boardLocation = building->location;
    AuthenticationManagement *auth = m_session.replies().authenticationManagement.get();
    connect(auth, &AuthenticationManagement::timeReported, this,
            [this](const QString &uid, const Json &reply) { boardTimeAnswered(uid, reply); });
    connect(auth, &AuthenticationManagement::locationSet, this,
            [this](const QString &uid, const Json &reply) { boardStoreAnswered(uid, reply); });
    if (m_source) {
        connect(m_source, &PositionSource::found, this, [this](const GeoPosition &p) {
            // The lookup counts as found even when the point is out of range; only the map move is
            // held back.
            m_lookup = Lookup::Found;
            emit changed();
            if (inRange(p))
                emit moveMap(p.latitude, p.longitude, kFoundZoom);
        });
        connect(m_source, &PositionSource::failed, this, [this](PositionSource::Failure why) {
            switch (why) {
            case PositionSource::Failure::ServiceOff:
                m_lookup = Lookup::ServiceOff;
                break;
            case PositionSource::Failure::PermissionDenied:
                m_lookup = Lookup::PermissionDenied;
                break;
            case PositionSource::Failure::Unavailable:
                m_lookup = Lookup::Unavailable;
                break;
            }
            emit changed();
        });
    }
}

std::shared_ptr<KnxDevice> LocationTab::mainBoard() const
{
    const std::shared_ptr<Building> b = m_building.lock();
    return b ? b->getDevice() : nullptr;
}

bool LocationTab::hasBoard() const { return mainBoard() != nullptr; }

void LocationTab::start()
{
    // The time command is used because the board's place comes in the "location" part of the same
    // reply.
    if (const std::shared_ptr<KnxDevice> board = mainBoard())
        m_session.sendCommand(COMM_SYS_GET_TIME(), board.get());
    if (m_source)
        m_source->requestPosition();
    else
        m_lookup = Lookup::Unavailable;
}

std::optional<GeoPosition> LocationTab::boardLocationFrom(const Json &reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto location = reply.find("location");
    if (location == reply.end() || !location->is_object())
        return std::nullopt;
    const auto valid = location->find("valid");
    // Only the whole number 1 marks the place as usable; true or "1" does not.
    if (valid == location->end() || !valid->is_number_integer() || valid->get<int>() != 1)
        return std::nullopt;
    const std::optional<double> lat = realAt(*location, "lat"), lng = realAt(*location, "lng");
    if (!lat || !lng)
        return std::nullopt;
    const GeoPosition p{*lat, *lng};
    return inRange(p) ? std::optional(p) : std::nullopt;
}

void LocationTab::boardTimeAnswered(const QString &boardUid, const Json &reply)
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    // The signal carries the uid of the board that answered, and another board's place must not
    // move this map.
    if (!board || board->uid != boardUid)
        return;
    const std::optional<GeoPosition> p = boardLocationFrom(reply);
    if (!p)
        return;
    // Only the tab's copy changes here; the building is written once a store is confirmed.
    m_boardLocation = p;
    emit changed();
    emit moveMap(p->latitude, p->longitude, kFoundZoom);
}

void LocationTab::mapMoved(double latitude, double longitude)
{
    const GeoPosition p{latitude, longitude};
    // A point outside the ranges keeps the earlier selection rather than clearing it.
    if (!inRange(p))
        return;
    m_selected = p;
    emit changed();
}

bool LocationTab::setLocation()
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    // One store at a time: the board's answer is matched by uid only, so answers to two open
    // stores could not be told apart.
    if (!board || !m_selected || m_storing)
        return false;
    m_storing = true;
    // Ties the timeout to its own store. If store 1 is answered and store 2 starts before the
    // first timer fires, that timer holds 1, sees 2 and leaves the running store alone.
    const int number = ++m_storeNumber;
    // Kept apart from m_selected, so moving the map while waiting does not change what gets
    // recorded on confirmation.
    m_storingPoint = *m_selected;
    m_session.sendCommand(COMM_SYS_SET_LOCATION(m_storingPoint.latitude, m_storingPoint.longitude), board.get());
    m_session.clock().after(kBoardAnswerMs, this, [this, number] {
        if (!m_storing || number != m_storeNumber)
            return;
        m_storing = false;
        emit changed();
    });
    emit changed();
    return true;
}

void LocationTab::boardStoreAnswered(const QString &boardUid, const Json &reply)
{
    const std::shared_ptr<KnxDevice> board = mainBoard();
    const std::shared_ptr<Building> building = m_building.lock();
    if (!board || !building || board->uid != boardUid)
        return;
    // An answer after the timeout is dropped, so the building keeps its old place even if the
    // board took the new one.
    if (!m_storing)
        return;
    m_storing = false;
    if (resultOf(reply) != 0) {
        emit changed();
        return;
    }
    // Written only after the board's 0, and before the server is asked, so building and board
    // agree whatever the server says.
    building->location = m_storingPoint;
    building->hasLocation = true;
    m_boardLocation = m_storingPoint;
    m_session.snackbar().show(m_session.text("boardLocationStoredTitle"), m_session.text("boardLocationStoredText"));
    emit changed();
    // Raised before the request because serverAnswered ignores an answer while it is false.
    m_posting = true;
    postLocation(m_storingPoint);
}

void LocationTab::postLocation(const GeoPosition &point)
{
    const std::shared_ptr<Building> building = m_building.lock();
    if (!building)
        return;
    // The shortest form that reads back as the same double. The default of six significant digits
    // would turn 35.689252 into 35.6893 and shift the place.
    const Json params = {{"lat", QString::number(point.latitude, 'g', QLocale::FloatingPointShortest).toStdString()},
                         {"lng", QString::number(point.longitude, 'g', QLocale::FloatingPointShortest).toStdString()},
                         {"building_id", std::to_string(building->id)}};
    std::shared_ptr<ApiManager> api = ApiManager::create(m_session, this, Urls::editBuilding, true, params);
    api->connect([this](const QString &text) { serverAnswered(text); });
}

void LocationTab::serverAnswered(const QString &text)
{
    if (!m_posting)
        return;
    m_posting = false;
    const std::optional<Json> reply = text.isEmpty() ? std::nullopt : json::parse(text.toStdString());
    // Stays false for failed, unparsable and non-object replies and for any "msg" other than "ok";
    // those cases end without a message to the user.
    bool ok = false;
    if (reply && reply->is_object())
        if (const auto msg = reply->find("msg"); msg != reply->end() && msg->is_string())
            ok = msg->get<std::string>() == "ok";
    // A refusal changes nothing: the board and the building keep the place
    // the board confirmed.
    if (ok)
        m_session.snackbar().show(m_session.text("boardLocationTitle"), m_session.text("doneSuccessfully"));
    emit changed();
}
