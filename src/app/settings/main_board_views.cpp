/*
 * Feeds QML views of a board's Wi-Fi, clock, location and network entry from core controllers. A
 * model gathers its properties until componentComplete(), then make() builds the controller and
 * wires its signals to the model's own, so that bindings read again. A later change of building
 * builds a new controller, dropping what the old one had read. Getters go straight to the
 * controller and give a neutral or stored value while there is none.
 */
#include "settings/main_board_views.h"
#include "items/session_building.h"
#include "toolkit/view_session.h"

#include "classes/app_localizations.h"
#include "classes/persian_calendar.h"
#include "models/building.h"
#include "models/communications/commands/system/system_commands.h"
#include "models/communications/commands/system/system_records.h"
#include "models/knx_device.h"
#include "services/session.h"
#include "widgets/dialogs/building_settings/clock_tab.h"
#include "widgets/dialogs/building_settings/geo_position_source.h"
#include "widgets/dialogs/building_settings/location_tab.h"
#include "widgets/dialogs/building_settings/manual_connection.h"
#include "widgets/dialogs/building_settings/wifi_tab.h"
#include "widgets/dialogs/device/find_board.h"

#include <QDebug>

#include <exception>

namespace {

// Null for no building as well as for no match, so callers test once. Null entries are skipped,
// and of devices sharing an id the first one is taken.
std::shared_ptr<KnxDevice> boardOf(const std::shared_ptr<Building> &building, int boardId)
{
    if (!building)
        return nullptr;
    for (const std::shared_ptr<KnxDevice> &d : building->devices)
        if (d && d->id == boardId)
            return d;
    return nullptr;
}

// The record of a found board, kept while the dialog is open (a connect of
// ours waits for its answer under it) and made anew only for another board.
std::shared_ptr<KnxDevice> foundBoardRecord(std::shared_ptr<KnxDevice> &kept, const QString &uid,
                                            const QString &qrCode)
{
    // make() passes here on each rebuild for a found board, a changed ssid included, and must hand
    // the next dialog the same record. The reference lets a new record replace the caller's
    // m_foundBoard.
    if (!kept || kept->uid != uid || kept->qr_code != qrCode)
        kept = FindBoard::boardRecord(uid, qrCode);
    return kept;
}

std::optional<Json> parsed(const QString &text)
{
    return text.isEmpty() ? std::nullopt : json::parse(text.toStdString());
}

} // namespace

// ----- Wi-Fi tab -----

WifiTabModel::WifiTabModel(QObject *parent) : WifiTabModel(viewSession(), parent) {}

// These names fix the order of the values in redraw(); a role added or moved here must be added or
// moved there.
WifiTabModel::WifiTabModel(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_rows({"ssid", "secure", "bars", "signal"})
{
}

// Defaulted here because the header only forward-declares WifiTab, and unique_ptr needs the
// complete type to delete it. The destructors of the other models stand in this file for the same
// reason.
WifiTabModel::~WifiTabModel() = default;

// QML calls this once the initial properties are set, so the first tab is built a single time,
// with the building id in place.
void WifiTabModel::componentComplete()
{
    m_complete = true;
    make();
}

void WifiTabModel::buildingIdSet()
{
    if (m_complete)
        make();
    emit changed();
}

void WifiTabModel::make()
{
    // The assignment destroys the old tab and its connection with it, so redraw() hears one tab
    // only. The call by hand below clears the former tab's rows even if the new one has not
    // signalled yet.
    m_tab = std::make_unique<WifiTab>(session(), building());
    connect(m_tab.get(), &WifiTab::changed, this, &WifiTabModel::redraw);
    redraw();
}

void WifiTabModel::redraw()
{
    KeyedListModel::Rows rows;
    if (m_tab) {
        int i = 0;
        // A key is the position and the name, so access points sharing a name stay apart: "Home"
        // listed first and third gives "0:Home" and "2:Home". The rows keep the order of
        // networks().
        for (const WifiItem &w : m_tab->networks())
            rows.append({QString::number(i++) + QLatin1Char(':') + w.ssid,
                         {w.ssid, w.isSecure, wifi_signal::bars(w.signal), w.signal}});
    }
    m_rows.setRows(rows);
    emit changed();
}

// With no tab yet, flags are false and texts empty, so a binding evaluated before completion gets
// a value and not a null access.
bool WifiTabModel::hasBoard() const { return m_tab && m_tab->mainBoard(); }
bool WifiTabModel::answered() const { return m_tab && m_tab->answered(); }
bool WifiTabModel::connected() const { return m_tab && m_tab->connected(); }
QString WifiTabModel::mac() const { return m_tab ? m_tab->mac() : QString(); }
QString WifiTabModel::joinedNetwork() const { return m_tab ? m_tab->joinedNetwork() : QString(); }
QString WifiTabModel::ssid() const { return m_tab ? m_tab->ssid() : QString(); }
QString WifiTabModel::storedPassword() const { return m_tab ? m_tab->password() : QString(); }
bool WifiTabModel::canDisconnect() const { return m_tab && m_tab->canDisconnect(); }

int WifiTabModel::mainBoardId() const
{
    const std::shared_ptr<KnxDevice> board = m_tab ? m_tab->mainBoard() : nullptr;
    return board ? board->id : 0;
}

bool WifiTabModel::refresh() { return m_tab && m_tab->refresh(); }
bool WifiTabModel::disconnectBoard() { return m_tab && m_tab->disconnect(); }
bool WifiTabModel::connectTo(int row, const QString &password) { return m_tab && m_tab->connectTo(row, password); }
bool WifiTabModel::passwordAccepted(bool secure, const QString &password)
{
    return WifiTab::passwordAccepted(secure, password);
}

void WifiTabModel::takeAnswer(const QString &replyJson)
{
    const std::shared_ptr<KnxDevice> board = m_tab ? m_tab->mainBoard() : nullptr;
    const std::optional<Json> reply = parsed(replyJson);
    if (!board || !reply)
        return;
    // A reply of another shape may throw; the exception ends here as a warning, since it must not
    // pass out into the QML engine that called.
    try {
        m_tab->take(COMM_SYS_WIFI_INFO::fromJson(*reply), board->uid);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Wi-Fi answer not taken:" << e.what();
    }
}

// ----- Default-network dialog -----

ManualConnectionModel::ManualConnectionModel(QObject *parent) : ManualConnectionModel(viewSession(), parent) {}

ManualConnectionModel::ManualConnectionModel(Session &session, QObject *parent) : BuildingBound(session, parent) {}

ManualConnectionModel::~ManualConnectionModel() = default;

void ManualConnectionModel::componentComplete()
{
    m_complete = true;
    make();
}

void ManualConnectionModel::make()
{
    // The old dialog goes first. If no board is found below, m_dialog stays null, ready() turns
    // false, and changed() still tells the view.
    m_dialog.reset();
    std::shared_ptr<KnxDevice> board;
    std::shared_ptr<KnxDevice> main;
    // A found uid takes precedence over boardId, and main stays null, so withMainBoard has no
    // effect there. Leaving the found case drops the kept record, so a later return to the same
    // uid starts with a new one.
    if (!m_foundUid.isEmpty()) {
        board = foundBoardRecord(m_foundBoard, m_foundUid, m_foundQrCode);
    } else {
        m_foundBoard.reset();
        const std::shared_ptr<Building> building = this->building();
        board = boardOf(building, m_boardId);
        main = m_withMain && building ? building->getDevice() : nullptr;
    }
    if (board) {
        m_dialog = std::make_unique<ManualConnection>(session(), board, main, m_ssid, m_password);
        connect(m_dialog.get(), &ManualConnection::changed, this, &ManualConnectionModel::changed);
        connect(m_dialog.get(), &ManualConnection::succeeded, this, &ManualConnectionModel::succeeded);
    }
    emit changed();
}

// Before completion the value is just stored. Afterwards each real change builds a new dialog, so
// a new uid followed by a new QR code builds two, the first still with the old code.
void ManualConnectionModel::setFoundUid(const QString &uid)
{
    if (uid == m_foundUid)
        return;
    m_foundUid = uid;
    if (m_complete)
        make();
}

void ManualConnectionModel::setFoundQrCode(const QString &code)
{
    if (code == m_foundQrCode)
        return;
    m_foundQrCode = code;
    if (m_complete)
        make();
}

void ManualConnectionModel::buildingIdSet()
{
    if (m_complete)
        make();
}

void ManualConnectionModel::setBoardId(int id)
{
    if (id == m_boardId)
        return;
    m_boardId = id;
    if (m_complete)
        make();
}

void ManualConnectionModel::setWithMainBoard(bool on)
{
    if (on == m_withMain)
        return;
    m_withMain = on;
    if (m_complete)
        make();
}

QString ManualConnectionModel::ssid() const { return m_dialog ? m_dialog->ssid() : m_ssid; }
void ManualConnectionModel::setSsid(const QString &ssid)
{
    m_ssid = ssid;
    if (m_complete)
        make();
}
QString ManualConnectionModel::password() const { return m_dialog ? m_dialog->password() : m_password; }
void ManualConnectionModel::setPassword(const QString &password)
{
    m_password = password;
    if (m_complete)
        make();
}
bool ManualConnectionModel::obscured() const { return !m_dialog || m_dialog->obscured(); }
bool ManualConnectionModel::revealAllowed() const { return m_dialog && m_dialog->revealAllowed(); }
bool ManualConnectionModel::useMainSettings() const { return m_dialog && m_dialog->useMainSettings(); }
void ManualConnectionModel::setUseMainSettings(bool on)
{
    if (m_dialog)
        m_dialog->setUseMainSettings(on);
}
int ManualConnectionModel::security() const { return m_dialog ? m_dialog->security() : 0; }
void ManualConnectionModel::setSecurity(int code)
{
    if (m_dialog)
        m_dialog->setSecurity(code);
}
bool ManualConnectionModel::waiting() const { return m_dialog && m_dialog->waiting(); }
bool ManualConnectionModel::offersMainSettings() const { return m_dialog && m_dialog->offersMainSettings(); }
bool ManualConnectionModel::showsPassword() const { return m_dialog && m_dialog->showsPassword(); }

QStringList ManualConnectionModel::securityLabels()
{
    QStringList labels;
    // Codes run from 0 without gaps, and the dereference relies on wifiSecurityFromCode() knowing
    // each of them. A label's index in the list is the code that setSecurity() takes.
    for (int code = 0; code < kWifiSecurityCount; ++code)
        labels << wifiSecurityLabel(*wifiSecurityFromCode(code));
    return labels;
}

bool ManualConnectionModel::canContinue(const QString &ssid, const QString &password) const
{
    return m_dialog && m_dialog->canContinue(ssid, password);
}
bool ManualConnectionModel::asksNoPassword(const QString &password) const
{
    return m_dialog && m_dialog->asksNoPassword(password);
}
void ManualConnectionModel::passwordEdited(const QString &text)
{
    if (m_dialog)
        m_dialog->passwordEdited(text);
}
bool ManualConnectionModel::toggleReveal() { return m_dialog && m_dialog->toggleReveal(); }
bool ManualConnectionModel::connectToWifi(const QString &ssid, const QString &password)
{
    return m_dialog && m_dialog->connectToWifi(ssid, password);
}

// ----- Clock tab -----

ClockTabModel::ClockTabModel(QObject *parent) : ClockTabModel(viewSession(), parent) {}

ClockTabModel::ClockTabModel(Session &session, QObject *parent) : BuildingBound(session, parent) {}

ClockTabModel::~ClockTabModel() = default;

void ClockTabModel::componentComplete()
{
    m_complete = true;
    make();
}

void ClockTabModel::buildingIdSet()
{
    if (m_complete)
        make();
    emit changed();
}

void ClockTabModel::make()
{
    m_tab = std::make_unique<ClockTab>(session(), building());
    // Passed on before start(), so the tab knows whether to ask the server by the time it starts.
    m_tab->setAsksServer(m_asksServer);
    // Both marks move to the current count, so the former tab's elapsed time is not added to new
    // readings. With marks left at 0 and the count at 90, a fresh time would show 90 seconds
    // ahead.
    m_serverReadAt = m_boardReadAt = m_runSeconds;
    // Each reading moves its own mark. With the server read at count 10 and the board at 25, count
    // 40 adds 30 seconds to the server's time and 15 to the board's.
    connect(m_tab.get(), &ClockTab::serverRead, this, [this] { m_serverReadAt = m_runSeconds; });
    connect(m_tab.get(), &ClockTab::boardRead, this, [this] { m_boardReadAt = m_runSeconds; });
    connect(m_tab.get(), &ClockTab::changed, this, [this] {
        emit changed();
        emit shownChanged();
    });
    // Started after the connections, so signals sent during start() are heard.
    m_tab->start();
    emit changed();
    emit shownChanged();
}

bool ClockTabModel::hasBoard() const { return m_tab && m_tab->hasBoard(); }
bool ClockTabModel::serverTimeIsLocal() const { return !m_tab || m_tab->serverTimeIsLocal(); }
QDateTime ClockTabModel::serverTime() const { return m_tab ? m_tab->serverTime() : QDateTime(); }
bool ClockTabModel::hasBoardTime() const { return m_tab && m_tab->boardTime(); }
// Without a board time the result is an invalid QDateTime, which dateTimeText() and readout() turn
// into an empty text.
QDateTime ClockTabModel::boardTime() const
{
    return m_tab && m_tab->boardTime() ? *m_tab->boardTime() : QDateTime();
}
bool ClockTabModel::canSynchronize() const { return m_tab && m_tab->canSynchronize(); }

void ClockTabModel::setRunSeconds(int seconds)
{
    if (seconds == m_runSeconds)
        return;
    // Only the running clocks are announced, not changed(), so the one-second step leaves bindings
    // on the readings themselves alone.
    m_runSeconds = seconds;
    emit runSecondsChanged();
    emit shownChanged();
}

void ClockTabModel::setAsksServer(bool asks)
{
    if (asks == m_asksServer)
        return;
    // An existing tab is told directly and not rebuilt, so it keeps its readings; without one,
    // make() passes the flag on later.
    m_asksServer = asks;
    if (m_tab)
        m_tab->setAsksServer(asks);
    emit changed();
}

bool ClockTabModel::synchronize() { return m_tab && m_tab->synchronize(); }

QString ClockTabModel::dateTimeText(const QDateTime &time) const
{
    if (!time.isValid())
        return QString();
    if (session().language() != Language::fa)
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Year padded to four digits, month and day to two: 2024-03-09 14:05:00 becomes 1402-12-19
    // 14:05:00. Only the date differs between the calendars, so readout() serves the time.
    const PersianCalendar::Day d = PersianCalendar::fromDate(time.date());
    return QStringLiteral("%1-%2-%3 %4")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(readout(time));
}

QString ClockTabModel::readout(const QDateTime &time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

void ClockTabModel::takeBoardAnswer(const QString &replyJson)
{
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (m_tab && board)
        if (const std::optional<Json> reply = parsed(replyJson))
            m_tab->boardAnswered(board->uid, *reply);
}

void ClockTabModel::takeServerAnswer(const QString &replyText)
{
    if (m_tab)
        m_tab->serverAnswered(replyText);
}

// ----- Location tab -----

LocationTabModel::LocationTabModel(QObject *parent) : LocationTabModel(viewSession(), parent) {}

LocationTabModel::LocationTabModel(Session &session, QObject *parent) : BuildingBound(session, parent) {}

LocationTabModel::~LocationTabModel() = default;

void LocationTabModel::componentComplete()
{
    m_complete = true;
    make();
}

void LocationTabModel::buildingIdSet()
{
    if (m_complete)
        make();
    emit changed();
}

void LocationTabModel::setSource(PositionSource *source)
{
    if (source == m_source)
        return;
    m_source = source;
    if (m_complete)
        make();
    emit changed();
}

void LocationTabModel::make()
{
    PositionSource *source = m_source;
    // m_source is a QPointer and turns null when its object is destroyed. The system's source then
    // steps in, made on first need and kept for later rebuilds. The model owns only that one, not
    // a source given from outside.
    if (!source) {
        if (!m_ownSource)
            m_ownSource.reset(GeoPositionSource::systemDefault());
        source = m_ownSource.get();
    }
    m_tab = std::make_unique<LocationTab>(session(), building(), source);
    // Connected before start(), so a moveMap() sent while starting reaches the view.
    connect(m_tab.get(), &LocationTab::changed, this, &LocationTabModel::changed);
    connect(m_tab.get(), &LocationTab::moveMap, this, &LocationTabModel::moveMap);
    m_tab->start();
    emit changed();
}

bool LocationTabModel::hasBoard() const { return m_tab && m_tab->hasBoard(); }
bool LocationTabModel::hasSelected() const { return m_tab && m_tab->selectedPoint(); }
// 0 is also a real latitude, so a view must look at hasSelected() before using these values, and
// at hasBoardLocation() for the board's pair.
double LocationTabModel::selectedLatitude() const { return hasSelected() ? m_tab->selectedPoint()->latitude : 0; }
double LocationTabModel::selectedLongitude() const { return hasSelected() ? m_tab->selectedPoint()->longitude : 0; }
bool LocationTabModel::hasBoardLocation() const { return m_tab && m_tab->boardLocation(); }
double LocationTabModel::boardLatitude() const { return hasBoardLocation() ? m_tab->boardLocation()->latitude : 0; }
double LocationTabModel::boardLongitude() const
{
    return hasBoardLocation() ? m_tab->boardLocation()->longitude : 0;
}
// 0 is the waiting code, so a missing tab reads as a lookup still under way.
int LocationTabModel::lookup() const { return m_tab ? int(m_tab->lookup()) : 0; }
bool LocationTabModel::storing() const { return m_tab && m_tab->storing(); }
double LocationTabModel::startLatitude() { return LocationTab::kStartLatitude; }
double LocationTabModel::startLongitude() { return LocationTab::kStartLongitude; }
double LocationTabModel::startZoom() { return LocationTab::kStartZoom; }

void LocationTabModel::mapMoved(double latitude, double longitude)
{
    if (m_tab)
        m_tab->mapMoved(latitude, longitude);
}

bool LocationTabModel::setLocation() { return m_tab && m_tab->setLocation(); }

void LocationTabModel::takeBoardAnswer(const QString &replyJson)
{
    // The answer is passed on under the main board's uid; with no tab, no main board or an empty
    // text it is dropped without a warning.
    const std::shared_ptr<Building> b = building();
    const std::shared_ptr<KnxDevice> board = b ? b->getDevice() : nullptr;
    if (m_tab && board)
        if (const std::optional<Json> reply = parsed(replyJson))
            m_tab->boardTimeAnswered(board->uid, *reply);
}
