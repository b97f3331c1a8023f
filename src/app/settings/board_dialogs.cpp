/*
 * Adapts the cores of the board dialogs to QML. A list model owns a core, forwards the view's
 * calls to it and, when the core signals a change, rebuilds its whole row list from the current
 * state. The boards and Wi-Fi models have no core until their ids are set, and the uploader none
 * until it is given a manager; before that, calls meant for the core do nothing and its getters
 * answer false, zero or empty. The columns named in a constructor and the values appended in that
 * model's redraw() must stay in the same order.
 */
#include "settings/board_dialogs.h"

#include "items/session_building.h"
#include "toolkit/view_session.h"

#include "classes/snackbar.h"
#include "classes/url_opener.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "widgets/dialogs/boards_dialog.h"
#include "widgets/dialogs/device/board_wifi.h"
#include "widgets/dialogs/device/find_board.h"
#include "widgets/dialogs/package_manager.h"
#include "widgets/dialogs/package_uploader.h"

namespace {

// No version, an empty address and the literal text "null" all give an empty URL, so the view can
// treat them alike as "no picture".
QUrl boardVersionPicture(Session &session, const std::optional<Version> &v)
{
    if (!v)
        return {};
    const QString address = v->getImage(session.settings());
    if (address.isEmpty() || address == QLatin1String("null"))
        return {};
    return QUrl(address);
}

// Searches the versions that came with the logged-in user, so without a user nothing is found. The
// first match is returned as a copy, and the caller holds no pointer into the user's list.
std::optional<Version> catalogueVersion(Session &session, int id)
{
    const std::shared_ptr<User> &user = session.auth().user();
    if (!user)
        return std::nullopt;
    for (const Version &v : user->versions)
        if (v.id == id)
            return v;
    return std::nullopt;
}

// The views get the enumerator's number, so reordering PackageUploader::Mark would change what
// they show.
int uploadMarkIndex(PackageUploader::Mark m) { return int(m); }

} // namespace

// ----- Boards -----

BoardsDialogModel::BoardsDialogModel(QObject *parent) : BoardsDialogModel(viewSession(), parent) {}

BoardsDialogModel::BoardsDialogModel(Session &session, QObject *parent)
    : QObject(parent), m_session(session),
      m_rows({"boardId", "uid", "address", "isMain", "badge", "inStep", "mayUpload", "picture"})
{
    // A QTimer repeats by default: the redraws go on until the answer arrives or close() stops
    // them.
    m_timer.setInterval(3000);
    connect(&m_timer, &QTimer::timeout, this, &BoardsDialogModel::redraw);
}

// Defined here, where BoardsDialog is a complete type; the header only declares it, and the
// unique_ptr cannot delete an incomplete type. The other models' destructors are here for the same
// reason.
BoardsDialogModel::~BoardsDialogModel() = default;

std::shared_ptr<Building> BoardsDialogModel::building() const { return sessionBuilding(m_session, m_buildingId); }

// The id starts at 0, so setting 0 first changes nothing and makes no core. Another id replaces
// the core, and the old one's connections end with it.
void BoardsDialogModel::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    // The new id has to be stored by now, because building() looks the building up by
    // m_buildingId.
    m_core = std::make_unique<BoardsDialog>(m_session, building());
    // The rows are redrawn before answered() goes out, so a view that reacts to it finds the new
    // state in them.
    connect(m_core.get(), &BoardsDialog::infoAnswered, this, [this] {
        m_timer.stop();
        redraw();
        emit answered();
    });
    connect(m_core.get(), &BoardsDialog::uploaded, this, &BoardsDialogModel::redraw);
    emit buildingIdChanged();
    redraw();
}

bool BoardsDialogModel::mayAct() const { return m_core && m_core->mayAct(); }
bool BoardsDialogModel::hasMainBoard() const
{
    const std::shared_ptr<Building> b = building();
    return b && b->getDevice();
}
// 0 while the building is not known.
int BoardsDialogModel::mainBoardId() const
{
    const std::shared_ptr<Building> b = building();
    return b ? b->device_id : 0;
}

void BoardsDialogModel::open()
{
    if (!m_core)
        return;
    m_core->requestInfo();
    // The answer can be there already when requestInfo() returns; starting the timer then would
    // leave it running with nothing to wait for.
    if (!m_core->answered())
        m_timer.start();
    redraw();
}

void BoardsDialogModel::close() { m_timer.stop(); }

namespace {
// The pointer is borrowed from the building's device list: use it within the call and do not store
// it. Null when the building or the board is not found.
KnxDevice *buildingBoard(const std::shared_ptr<Building> &b, int id)
{
    if (!b)
        return nullptr;
    for (const std::shared_ptr<KnxDevice> &d : b->devices)
        if (d && d->id == id)
            return d.get();
    return nullptr;
}
} // namespace

// False without a core or for a board the building does not have; otherwise the core's own answer.
// restart() works the same way.
bool BoardsDialogModel::identify(int boardId)
{
    KnxDevice *d = buildingBoard(building(), boardId);
    return m_core && d && m_core->identify(*d);
}

bool BoardsDialogModel::restart(int boardId)
{
    KnxDevice *d = buildingBoard(building(), boardId);
    return m_core && d && m_core->restart(*d);
}

bool BoardsDialogModel::synchronize(int boardId)
{
    if (!m_core)
        return false;
    const bool sent = m_core->synchronize(boardId == 0 ? nullptr : buildingBoard(building(), boardId));
    redraw();
    return sent;
}

void BoardsDialogModel::upload(int boardId)
{
    if (KnxDevice *d = buildingBoard(building(), boardId); m_core && d)
        m_core->upload(*d);
}

// Builds every row anew from the building's devices, so a board added or removed since the last
// call shows up or disappears without further bookkeeping. With no building or no core the list
// becomes empty.
void BoardsDialogModel::redraw()
{
    KeyedListModel::Rows rows;
    const std::shared_ptr<Building> b = building();
    if (b && m_core)
        for (const std::shared_ptr<KnxDevice> &d : b->devices) {
            if (!d)
                continue;
            // Asked once and used twice: as the isMain value and as an input of the badge.
            const bool main = m_core->isMain(*d);
            rows.append({QString::number(d->id),
                         {d->id, d->uid, BoardsDialog::shownAddress(*d), main,
                          int(BoardsDialog::badgeOf(*d, main)), BoardsDialog::inStep(*d), m_core->mayUpload(*d),
                          boardVersionPicture(m_session, d->getVersion())}});
        }
    // Rows are told apart by their key, so repeated ids must be made distinct before the list
    // takes them.
    KeyedListModel::makeKeysUnique(rows);
    m_rows.setRows(rows);
    // mayAct, hasMainBoard and mainBoardId share this signal, since they depend on the same
    // building as the rows.
    emit changed();
}

// ----- Board Wi-Fi -----

BoardWifiModel::BoardWifiModel(QObject *parent) : BoardWifiModel(viewSession(), parent) {}

BoardWifiModel::BoardWifiModel(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_rows({"ssid", "signal", "security", "networkIndex"})
{
}

BoardWifiModel::~BoardWifiModel() = default;

void BoardWifiModel::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    m_buildingId = id;
    rebuild();
}

void BoardWifiModel::setBoardId(int id)
{
    if (id == m_boardId)
        return;
    m_boardId = id;
    rebuild();
}

// Runs after either id changes, so the two can be set in any order. With buildingId 1 set and
// boardId still 0, no board normally matches and there is no core yet; setting boardId 12 then
// finds the board and creates it.
void BoardWifiModel::rebuild()
{
    // Dropped before the search, so that when no board matches, the getters fall back to empty
    // values and do not go on showing the previous board.
    m_core.reset();
    const std::shared_ptr<Building> b = sessionBuilding(m_session, m_buildingId);
    std::shared_ptr<KnxDevice> board;
    if (b)
        for (const std::shared_ptr<KnxDevice> &d : b->devices)
            if (d && d->id == m_boardId)
                board = d;
    if (board) {
        // The core gets the chosen board together with the building's main board, which may be the
        // same one.
        m_core = std::make_unique<BoardWifi>(m_session, board, b->getDevice());
        // Connected before refresh(), so a change signalled during that call already reaches
        // redraw().
        connect(m_core.get(), &BoardWifi::changed, this, &BoardWifiModel::redraw);
        m_core->refresh();
    }
    emit boardChanged();
    redraw();
}

bool BoardWifiModel::answered() const { return m_core && m_core->answered(); }
bool BoardWifiModel::connected() const { return m_core && m_core->connected(); }
QString BoardWifiModel::ssid() const { return m_core ? m_core->ssid() : QString(); }
QString BoardWifiModel::mac() const { return m_core ? m_core->mac() : QString(); }
QString BoardWifiModel::storedPassword() const { return m_core ? m_core->password() : QString(); }

void BoardWifiModel::refresh()
{
    if (m_core)
        m_core->refresh();
}

// This name hides QObject::disconnect inside the class; to cut a signal connection here, write
// QObject::disconnect in full.
void BoardWifiModel::disconnect()
{
    if (m_core)
        m_core->disconnect();
}

// The number is a position in the core's networks(), not a row number; the two differ once an
// empty entry has been skipped.
bool BoardWifiModel::connectTo(int network, const QString &password)
{
    return m_core && m_core->connectTo(network, password);
}

void BoardWifiModel::redraw()
{
    KeyedListModel::Rows rows;
    // Empty entries give no row but still count in i. For the networks A, none, B the rows are A
    // with networkIndex 0 and B with networkIndex 2, which is what connectTo() expects.
    if (m_core)
        for (qsizetype i = 0; i < m_core->networks().size(); ++i)
            if (const std::optional<WifiItem> &w = m_core->networks().at(i))
                rows.append({w->ssid, {w->ssid, w->signal, w->isSecure, int(i)}});
    // Several access points may send the same network name, and the name is the key here.
    KeyedListModel::makeKeysUnique(rows);
    m_rows.setRows(rows);
    emit changed();
}

// ----- Finding boards -----

FindBoardModel::FindBoardModel(QObject *parent) : FindBoardModel(viewSession(), parent) {}

// The core exists from the start, but nothing is searched for until search() is called.
FindBoardModel::FindBoardModel(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_core(std::make_unique<FindBoard>(session)),
      m_rows({"uid", "qrCode", "mayTake", "hasLink"})
{
    connect(m_core.get(), &FindBoard::foundChanged, this, &FindBoardModel::redraw);
}

FindBoardModel::~FindBoardModel() = default;

void FindBoardModel::search() { m_core->search(); }

// Takes only a uid among the answers found so far. The link is built from that answer's QR code,
// and an empty link is never handed to the desktop.
bool FindBoardModel::registerBoard(const QString &uid)
{
    for (const FindBoard::Answer &a : m_core->found())
        if (a.uid == uid) {
            const QString link = FindBoard::registrationLink(m_session.settings(), a.qrCode);
            return !link.isEmpty() && UrlOpener::open(m_session.desktop(), QUrl(link));
        }
    return false;
}

// Text that does not parse stops here; whether a readable answer is accepted is the core's
// decision. An accepted one reaches the rows through foundChanged.
bool FindBoardModel::take(const QString &replyJson)
{
    const std::optional<Json> reply = json::parse(replyJson.toStdString());
    return reply && m_core->take(*reply);
}

void FindBoardModel::redraw()
{
    KeyedListModel::Rows rows;
    // hasLink is worked out with the same registrationLink() call that registerBoard() makes, so
    // the row and the action agree on whether there is a page to open.
    for (const FindBoard::Answer &a : m_core->found())
        rows.append({a.uid, {a.uid, a.qrCode, m_core->mayTake(a),
                             !FindBoard::registrationLink(m_session.settings(), a.qrCode).isEmpty()}});
    m_rows.setRows(rows);
}

// ----- Package manager -----

PackageManagerModel::PackageManagerModel(QObject *parent) : PackageManagerModel(viewSession(), parent) {}

PackageManagerModel::PackageManagerModel(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_rows({"uid", "name", "saved", "picture"})
{
    m_core = std::make_unique<PackageManager>(session, PackageManager::apiCalls(session, this));
    connect(m_core.get(), &PackageManager::stateChanged, this, &PackageManagerModel::redraw);
    // The core's messages appear in the session's snackbar with an empty title.
    connect(m_core.get(), &PackageManager::message, this,
            [this](const QString &text) { m_session.snackbar().show(QString(), text); });
}

PackageManagerModel::~PackageManagerModel() = default;

bool PackageManagerModel::loading() const { return m_core->loading(); }
bool PackageManagerModel::mainDeviceFound() const { return m_core->mainDeviceFound(); }
bool PackageManagerModel::changedList() const { return m_core->isChanged(); }
bool PackageManagerModel::canSend() const { return m_core->canSend(); }
// The device is loose JSON and may not be an object yet. The order of the checks matters: object
// first, then the key, then its type, because reading a value as the wrong type fails.
QString PackageManagerModel::mainUid() const
{
    const Json &d = m_core->device();
    return d.is_object() && d.contains("uid") && d["uid"].is_string() ? json::toQString(d["uid"].get<std::string>())
                                                                       : QString();
}
QString PackageManagerModel::mainName() const
{
    const std::optional<Version> v = m_core->mainVersion();
    return v ? v->persian_name : QString();
}
QUrl PackageManagerModel::mainPicture() const { return boardVersionPicture(m_session, m_core->mainVersion()); }

void PackageManagerModel::inquire(const QString &uid) { m_core->checkMainDevice(uid); }
void PackageManagerModel::add(const QString &uid) { m_core->addSubDevice(uid); }
void PackageManagerModel::remove(const QString &uid) { m_core->removeSubDevice(uid); }
void PackageManagerModel::removeMain() { m_core->removeMainDevice(); }
void PackageManagerModel::save() { m_core->saveChanges(); }

void PackageManagerModel::scanCode() { m_session.snackbar().show(QString(), m_session.text("packageOnlyOnAndroid")); }

// Each reserved device is a JSON record in which fields may be missing. A record holding only a
// uid still gets its row: empty name, saved false, no picture.
void PackageManagerModel::redraw()
{
    KeyedListModel::Rows rows;
    for (const Json &r : m_core->reservedDevices()) {
        const QString uid = r.contains("uid") && r["uid"].is_string() ? json::toQString(r["uid"].get<std::string>())
                                                                        : QString();
        QString name;
        std::optional<Version> version;
        // The name comes from the record itself, while the picture needs the full version from the
        // user's list, found by id. A version missing from that list therefore loses its picture
        // but keeps its name.
        if (const auto v = r.find("version"); v != r.end() && v->is_object()) {
            if (v->contains("persian_name") && (*v)["persian_name"].is_string())
                name = json::toQString((*v)["persian_name"].get<std::string>());
            if (v->contains("id") && (*v)["id"].is_number_integer())
                version = catalogueVersion(m_session, (*v)["id"].get<int>());
        }
        rows.append({uid, {uid, name, r.value("saved", false), boardVersionPicture(m_session, version)}});
    }
    KeyedListModel::makeKeysUnique(rows);
    m_rows.setRows(rows);
    emit changed();
}

// ----- Package database uploader -----

PackageUploaderModel::PackageUploaderModel(QObject *parent) : PackageUploaderModel(viewSession(), parent) {}

PackageUploaderModel::PackageUploaderModel(Session &session, QObject *parent) : QObject(parent), m_session(session) {}

PackageUploaderModel::~PackageUploaderModel() = default;

// Assigning the manager is what starts the upload. Null and any second manager are ignored, so one
// model runs one upload; a further upload needs a new model.
void PackageUploaderModel::setManager(PackageManagerModel *manager)
{
    if (m_manager || !manager)
        return;
    m_manager = manager;
    // A manager model makes its core in its constructor, so there is one to refer to here.
    PackageManager &pm = manager->core();
    // The main device and the reserved devices are taken from the manager at this moment, so the
    // list should be complete before the manager is assigned.
    m_core = std::make_unique<PackageUploader>(m_session, pm.device(), pm.reservedDevices(),
                                               PackageManager::apiCalls(m_session, this));
    // Connected before start(), so the first change of a mark is not missed.
    connect(m_core.get(), &PackageUploader::changed, this, &PackageUploaderModel::changed);
    m_core->start();
    emit changed();
}

// 0 until a manager is set, the same number as a step without a mark.
int PackageUploaderModel::prepared() const { return m_core ? uploadMarkIndex(m_core->prepared()) : 0; }
int PackageUploaderModel::connected() const { return m_core ? uploadMarkIndex(m_core->connected()) : 0; }
int PackageUploaderModel::sent() const { return m_core ? uploadMarkIndex(m_core->sent()) : 0; }

void PackageUploaderModel::close()
{
    if (m_core)
        m_core->close();
}
