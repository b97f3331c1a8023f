/*
 * Supplies the building settings dialog with its tabs, details, users, guests and guest codes.
 * Views bound to a building fill themselves in buildingIdSet() and, after a change, rebuild their
 * rows before they emit changed(), so bindings read finished data. Region ticks live in the
 * building's own objects and guest settings in the guest list's records; the forms edit those in
 * place and build their requests from them. Server answers arrive later through callbacks, which
 * must allow for a view that has been closed in the meantime.
 */
#include "settings/building_settings_views.h"
#include "toolkit/view_session.h"

#include "classes/app_localizations.h"
#include "classes/navigator.h"
#include "classes/snackbar.h"
#include "classes/statics.h"
#include "classes/desktop.h"
#include "constants/app_config.h"
#include "models/building.h"
#include "models/item.h"
#include "models/knx_device.h"
#include "models/region.h"
#include "models/time.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/session.h"
#include "services/users_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace {
// Translates into the session's language at the time of the call; a text already placed in a row
// stays as it is until the next rebuild.
QString loc(Session &session, const char *key) { return AppLocalizations::text(key, session.language()); }

// Accepts a number sent as an integer or as text: 12 and "12" both give 12. A missing key, null,
// 1.5 or "abc" gives the fallback.
int intOf(const Json &record, const char *key, int fallback = 0)
{
    auto v = record.find(key);
    if (v == record.end())
        return fallback;
    if (v->is_number_integer())
        return v->get<int>();
    if (v->is_string()) {
        bool ok = false;
        const int n = QString::fromStdString(v->get<std::string>()).toInt(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

// A missing key and null give an empty text, and a value that is no string gives its JSON form, so
// a numeric id 5 reads as "5".
QString textOf(const Json &record, const char *key)
{
    auto v = record.find(key);
    if (v == record.end() || v->is_null())
        return {};
    return v->is_string() ? QString::fromStdString(v->get<std::string>()) : QString::fromStdString(json::dump(*v));
}

// Called once a change to the users or guests has gone through, before the lists are loaded again.
void forceSyncPause(Session &session) { Statics::disableForceSync(session.links(), session.clock()); }
} // namespace

// ----- SettingsTabs -----

SettingsTabs::SettingsTabs(QObject *parent) : SettingsTabs(viewSession(), parent) {}

SettingsTabs::SettingsTabs(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_rows({"page", "picture"})
{
}

// The rows come first: whoever hears changed() and asks for pages() must get those of the new
// building.
void SettingsTabs::buildingIdSet()
{
    rebuild();
    emit changed();
}

bool SettingsTabs::admin() const
{
    const auto b = building();
    return b && b->isAdmin;
}

// Read from the rows themselves, so the pages have the same order as the tab buttons.
QStringList SettingsTabs::pages() const
{
    QStringList out;
    for (const auto &r : m_rows.rows())
        out << r.key;
    return out;
}

// Everybody gets general and users; an administrator gets four more, six in all. The row key is
// also the page name that pages() returns. Without a building admin() is false, which leaves the
// two common tabs.
void SettingsTabs::rebuild()
{
    KeyedListModel::Rows rows{{QStringLiteral("general"), {QStringLiteral("general"), QStringLiteral("Settings")}},
                              {QStringLiteral("users"), {QStringLiteral("users"), QStringLiteral("User")}}};
    if (admin()) {
        rows.append({QStringLiteral("wifi"), {QStringLiteral("wifi"), QStringLiteral("Wifi")}});
        // The cameras are the administrator's to add, link and remove; without
        // a button of its own nobody could reach that tab at all.
        rows.append({QStringLiteral("camera"), {QStringLiteral("camera"), QStringLiteral("Cctv")}});
        rows.append({QStringLiteral("clock"), {QStringLiteral("clock"), QStringLiteral("Clock")}});
        rows.append({QStringLiteral("location"), {QStringLiteral("location"), QStringLiteral("Location")}});
    }
    m_rows.setRows(rows);
}

// ----- GeneralTabView -----

GeneralTabView::GeneralTabView(QObject *parent) : GeneralTabView(viewSession(), parent) {}

GeneralTabView::GeneralTabView(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_details({"titleKey", "value", "pressable"})
{
}

// Support access belongs to one building, so each new id gets a new object; the previous one is
// destroyed and its connections go with it.
void GeneralTabView::buildingIdSet()
{
    m_access = std::make_unique<SupportAccess>(session(), buildingId());
    connect(m_access.get(), &SupportAccess::changed, this, [this] {
        rebuild();
        emit changed();
    });
    connect(m_access.get(), &SupportAccess::codeAsked, this, &GeneralTabView::codeAsked);
    connect(m_access.get(), &SupportAccess::renamed, this, &GeneralTabView::renamed);
    rebuild();
    emit changed();
}

bool GeneralTabView::admin() const
{
    const auto b = building();
    return b && b->isAdmin;
}

bool GeneralTabView::employee() const
{
    const auto b = building();
    return b && b->isEmployee();
}

// 0 without a building, which status() and canCancel() treat as no access.
int GeneralTabView::minutes() const
{
    const auto b = building();
    return b ? b->employeeMinutes.value : 0;
}

// Fewer than 2 minutes counts as disabled: 1 gives the disabled text, 2 the active one with the
// time filled in. canCancel() draws the line at the same place with minutes() > 1.
QString GeneralTabView::status() const
{
    const int m = minutes();
    if (m < 2)
        return loc(session(), "supportAccessDisabled");
    Time t(TimeArgs{.m = m});
    t.convertToMilliseconds();
    return loc(session(), "supportAccessActive").arg(t.getTimeString(session().language()).trimmed());
}

// Cancelling needs an administrator, access that is still running and a main board reached locally
// or over the internet.
bool GeneralTabView::canCancel() const
{
    const auto b = building();
    const auto board = b ? b->getDevice() : nullptr;
    return b && b->isAdmin && minutes() > 1 && board
           && (board->connectionMode() == ConnectionMode::Local || board->connectionMode() == ConnectionMode::Internet);
}

bool GeneralTabView::debugMode() const
{
    const auto b = building();
    return b && b->debugMode;
}

bool GeneralTabView::hasBoard() const
{
    const auto b = building();
    return b && b->getDevice();
}

// The text for "unknown" and the other values are fixed when the rows are built, so a change in
// the building or its board shows only after another rebuild.
void GeneralTabView::rebuild()
{
    const auto b = building();
    // The list is emptied here, so the details of an earlier building do not stay on screen.
    if (!b) {
        m_details.clear();
        return;
    }
    const auto board = b->getDevice();
    const QString unknown = loc(session(), "settingsUnknown");
    // The last value of each row says whether it can be pressed: only the name, and only for an
    // administrator. A software version of 0 means that none is known and is shown as the unknown
    // text, like a missing address.
    KeyedListModel::Rows rows{
        {QStringLiteral("buildingId"), {QStringLiteral("settingsBuildingId"), QString::number(b->id), false}},
        {QStringLiteral("buildingName"), {QStringLiteral("settingsBuildingName"), b->name, b->isAdmin}},
        {QStringLiteral("deviceModel"), {QStringLiteral("settingsDeviceModel"), board ? board->hv() : QString(), false}},
        {QStringLiteral("deviceId"), {QStringLiteral("settingsDeviceId"), board ? board->uid : QString(), false}},
        {QStringLiteral("softwareVersion"),
         {QStringLiteral("settingsSoftwareVersion"),
          board && board->boardSv != 0 ? QString::number(board->boardSv) : unknown, false}},
        {QStringLiteral("deviceIp"),
         {QStringLiteral("settingsDeviceIp"), board && board->ip() ? board->ip()->toString() : unknown, false}},
    };
    // Both rows appear only with a main board, although the users' version is read from the
    // building.
    if (board) {
        rows.append({QStringLiteral("databaseVersion"),
                     {QStringLiteral("settingsDatabaseVersion"), QString::number(board->boardDv), false}});
        rows.append({QStringLiteral("usersVersion"),
                     {QStringLiteral("settingsUsersVersion"), QString::number(b->uv), false}});
    }
    m_details.setRows(rows);
}

void GeneralTabView::refresh()
{
    if (m_access)
        m_access->refresh();
}

// The first step, sent without a code. When a code is asked for, codeAsked() goes out and
// confirmAccess() repeats the request with the code the user typed. Zero or negative minutes send
// nothing.
void GeneralTabView::requestAccess(int minutes)
{
    if (m_access && minutes > 0)
        m_access->request(minutes);
}

void GeneralTabView::confirmAccess(int minutes, const QString &code)
{
    if (m_access && !code.isEmpty())
        m_access->request(minutes, code);
}

// The administrator check stands before the call, so for anyone else nothing is sent and the
// answer is false. rename() follows the same rule.
bool GeneralTabView::cancelAccess() { return m_access && admin() && m_access->cancel(); }

bool GeneralTabView::restart()
{
    // Restarting the installation is for its administrator and support staff.
    return m_access && (admin() || employee()) && m_access->restart();
}

bool GeneralTabView::rename(const QString &name) { return m_access && admin() && m_access->rename(name); }

// Flips the flag on the building object itself, so other readers of that object see it too.
// Nothing is stored or sent here.
void GeneralTabView::toggleDebugMode()
{
    if (const auto b = building()) {
        b->debugMode = !b->debugMode;
        emit changed();
    }
}

void GeneralTabView::editStructure() { session().navigator().push(QStringLiteral("/buildingManager")); }

// ----- UsersTabView -----

UsersTabView::UsersTabView(QObject *parent) : UsersTabView(viewSession(), parent) {}

UsersTabView::UsersTabView(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_requests(session),
      m_rows({"userId", "name", "mobile", "admin", "me"})
{
}

void UsersTabView::buildingIdSet()
{
    rebuild();
    emit changed();
}

bool UsersTabView::admin() const
{
    const auto b = building();
    return b && b->isAdmin;
}

// Stricter than admin(): a support employee may count as the building's administrator and still
// not manage its users.
bool UsersTabView::managing() const
{
    const auto b = building();
    return b && b->isAdmin && !b->isEmployee();
}

// Guests are left out, as GuestManagerView lists them. With nobody logged in, no row is marked as
// "me".
void UsersTabView::rebuild()
{
    const auto b = building();
    const auto me = session().auth().user();
    KeyedListModel::Rows rows;
    if (b)
        for (const auto &u : b->users) {
            if (!u || u->isGuest())
                continue;
            const bool isMe = me && u->id == me->id;
            const QString name = isMe ? u->name + QStringLiteral(" (") + loc(session(), "usersYou") + QLatin1Char(')')
                                      : u->name;
            // A mobile number is shown to an administrator, for an administrator, and on the
            // viewer's own row. An ordinary user thus sees their own number and the
            // administrators' numbers, and asterisks of a fixed length for the rest.
            const bool shown = b->isAdmin || u->isAdmin || isMe;
            rows.append({QString::number(u->id),
                         {u->id, name, shown ? u->mobile : QStringLiteral("***********"), u->isAdmin, isMe}});
        }
    KeyedListModel::makeKeysUnique(rows);
    m_rows.setRows(rows);
}

void UsersTabView::refresh()
{
    // The answer may come after the view was destroyed; the QPointer is null by then, where a
    // captured this would dangle. The other requests in these views use the same guard.
    QPointer<UsersTabView> self(this);
    // The result is not looked at: after a failure the rows are rebuilt from the users already
    // known, and reloaded() still goes out, so a waiting view is released either way.
    session().users().refreshUsers(buildingId(), [self](const std::optional<QString> &) {
        if (!self)
            return;
        self->rebuild();
        emit self->changed();
        emit self->reloaded();
    });
}

void UsersTabView::remove(int userId)
{
    if (!managing())
        return;
    QPointer<UsersTabView> self(this);
    session().users().removeUser(buildingId(), userId, [self](const std::optional<QString> &result) {
        // An empty optional also differs from "ok", so no answer and a refusal both leave the list
        // as it was.
        if (!self || result != QStringLiteral("ok"))
            return;
        forceSyncPause(self->session());
        // The removed user is not taken out by hand; the row goes when the reloaded list no longer
        // holds it.
        self->refresh();
    });
}

// Ends in exactly one signal while the view exists: phoneFailed() when there is no usable answer,
// otherwise phoneChecked().
void UsersTabView::checkPhone(const QString &number, bool addNewUser)
{
    QPointer<UsersTabView> self(this);
    session().auth().checkPhone(
        number,
        [self](bool ok, const std::optional<Json> &result) {
            if (!self)
                return;
            if (!ok || !result) {
                emit self->phoneFailed();
                return;
            }
            const Json &r = *result;
            // These values stay when the answer is not an object or lacks the fields, so the
            // receiver must be ready for id 0 and an empty name.
            int id = 0;
            QString name;
            if (r.is_object()) {
                id = intOf(r, "user_id");
                name = textOf(r, "name");
            }
            emit self->phoneChecked(id, name);
        },
        addNewUser, false);
}

// Works only for administrators of the building who have a number. For any other user, an unknown
// id or a number with a space or a letter in it, the result is false and nothing opens.
bool UsersTabView::call(int userId) const
{
    const auto b = building();
    if (!b)
        return false;
    for (const auto &u : b->users)
        if (u && u->id == userId && u->isAdmin && !u->mobile.isEmpty())
        {
            // Only a number of digits reaches the desktop's dialler.
            for (QChar c : u->mobile)
                if (!c.isDigit() && c != QLatin1Char('+'))
                    return false;
            return session().desktop().openUrl(QUrl(QStringLiteral("tel://") + u->mobile));
        }
    return false;
}

// The keys are those that CreateUserForm::setUser() and grant() read, so the map can go straight
// into the form. An unknown user gives an empty map.
QVariantMap UsersTabView::user(int userId) const
{
    const auto b = building();
    if (!b)
        return {};
    for (const auto &u : b->users)
        if (u && u->id == userId) {
            QVariantMap m{{QStringLiteral("id"), u->id},         {QStringLiteral("mobile"), u->mobile},
                          {QStringLiteral("name"), u->name},     {QStringLiteral("scene"), u->scene},
                          {QStringLiteral("sms"), u->sms}};
            // The key is left out when the user has no region list, and the form then starts with
            // every region ticked.
            if (u->regions) {
                QVariantList regions;
                for (int r : *u->regions)
                    regions << r;
                m.insert(QStringLiteral("regions"), regions);
            }
            return m;
        }
    return {};
}

void UsersTabView::confirmNewAdmin(const QString &code, const QString &number)
{
    QPointer<UsersTabView> self(this);
    m_requests.confirmNewAdmin(buildingId(), code, number, [self](bool ok) {
        if (self)
            emit self->adminStep(ok);
    });
}

void UsersTabView::changeAdmin(int userId, const QString &code, const QString &adminCode, const QString &number,
                               const QString &name)
{
    QPointer<UsersTabView> self(this);
    // Kept apart from the view: the follow-up below must run even if the dialog has been closed,
    // so it cannot reach the session through self. The session has to outlive the request.
    Session *s = &session();
    m_requests.changeAdmin(buildingId(), userId, code, adminCode, number, name, [self, s](bool ok) {
        if (self)
            emit self->adminStep(ok);
        // The change of administrator alters this user's own rights, so the account is
        // synchronized first and only then the dashboard replaces all open pages, which were built
        // on the old rights.
        if (ok)
            s->auth().synchronize([s] { s->navigator().replaceAll(QStringLiteral("/dashboard")); });
    });
}

// ----- CreateUserForm -----

CreateUserForm::CreateUserForm(QObject *parent) : CreateUserForm(viewSession(), parent) {}

CreateUserForm::CreateUserForm(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_requests(session), m_regions({"regionId", "name", "ticked"})
{
}

// The region ticks belong to the building, so a new building needs the whole setup again. It
// starts over from the stored record, and a name or mark edited in the meantime returns to the
// record's value.
void CreateUserForm::buildingIdSet()
{
    setUser(m_user);
}

// Copies the record's fields into the form. A key that is missing from scene or sms counts as 1,
// so a new user starts with both allowed; only the value 1 counts as allowed.
void CreateUserForm::setUser(const QVariantMap &user)
{
    m_user = user;
    m_name = user.value(QStringLiteral("name")).toString();
    m_scene = user.value(QStringLiteral("scene"), 1).toInt() == 1;
    m_sms = user.value(QStringLiteral("sms"), 1).toInt() == 1;
    // Every opening writes every tick, so an earlier dialog's never leak in.
    if (const auto b = building()) {
        const QVariantList listed = user.value(QStringLiteral("regions")).toList();
        QSet<int> ids;
        for (const QVariant &v : listed)
            ids.insert(v.toInt());
        // With the regions 1, 2 and 3 and the listed regions [2], only region 2 is ticked; without
        // a list all three are.
        for (const auto &r : b->regions)
            if (r)
                r->checked = listed.isEmpty() || ids.contains(r->id);
    }
    rebuild();
    emit changed();
}

bool CreateUserForm::hasGsm() const
{
    const auto b = building();
    if (!b)
        return false;
    for (const auto &item : b->items)
        if (item && item->kind() == ItemTypes::GSM_Module)
            return true;
    return false;
}

void CreateUserForm::rebuild()
{
    KeyedListModel::Rows rows;
    if (const auto b = building())
        for (const auto &r : b->regions)
            if (r)
                rows.append({QString::number(r->id), {r->id, r->name, r->checked}});
    KeyedListModel::makeKeysUnique(rows);
    m_regions.setRows(rows);
}

// The tick is written into the building's region object, where grant() collects it later. An
// unknown id changes nothing, and the rows are rebuilt in any case.
void CreateUserForm::setRegionChecked(int regionId, bool checked)
{
    if (const auto b = building())
        for (const auto &r : b->regions)
            if (r && r->id == regionId)
                r->checked = checked;
    rebuild();
}

// Gathers the form into one record for the request: identity, mobile and code from the map given
// to setUser(), the name and marks from the edited fields, the regions from the ticks. A user
// without an id, such as a new one, gets 0.
UserGrant CreateUserForm::grant() const
{
    UserGrant g;
    g.buildingId = buildingId();
    g.userId = m_user.value(QStringLiteral("id")).toInt();
    g.mobile = m_user.value(QStringLiteral("mobile")).toString();
    g.name = m_name;
    g.code = m_user.value(QStringLiteral("code")).toString();
    g.guest = m_guest;
    g.scene = m_scene;
    g.sms = m_sms;
    if (const auto b = building())
        for (const auto &r : b->regions)
            if (r && r->checked)
                g.regionIds.push_back(r->id);
    return g;
}

// Built from the same grant() that send() uses, so it reflects the form as it stands now.
QString CreateUserForm::requestText() const
{
    return QString::fromStdString(json::dump(UserRequests::addUserParams(grant(), session().settings().guestMobile)));
}

void CreateUserForm::send()
{
    QPointer<CreateUserForm> self(this);
    m_requests.addUser(grant(), [self](const std::optional<QString> &msg) {
        if (!self)
            return;
        // No text at all means that the request failed, and only failed() goes out. Any text, a
        // refusal included, ends in answered() below.
        if (!msg) {
            emit self->failed();
            return;
        }
        // Only "ok" and "existing" bring up a message here; other answers are left to whoever
        // receives answered().
        if (*msg == QLatin1String("ok")) {
            forceSyncPause(self->session());
            self->session().snackbar().show({}, loc(self->session(), "userAddedSuccessfully"));
        } else if (*msg == QLatin1String("existing")) {
            self->session().snackbar().show(loc(self->session(), "userWarning"), loc(self->session(), "userExists"));
        }
        emit self->answered(*msg);
    });
}

// ----- GuestManagerView -----

GuestManagerView::GuestManagerView(QObject *parent) : GuestManagerView(viewSession(), parent) {}

GuestManagerView::GuestManagerView(Session &session, QObject *parent)
    : BuildingBound(session, parent), m_rows({"guestId", "name"})
{
}

// Each building gets its own guest list. It is not loaded here: the rows fill after refresh() or
// showKnownGuests().
void GuestManagerView::buildingIdSet()
{
    m_list = std::make_unique<GuestList>(session(), buildingId());
    connect(m_list.get(), &GuestList::changed, this, [this] {
        rebuild();
        emit changed();
    });
    rebuild();
    emit changed();
}

// intOf() reads the id, so records with the id as a number or as text end up with the same key. A
// record without an id gets 0, and several of those are told apart by makeKeysUnique().
void GuestManagerView::rebuild()
{
    KeyedListModel::Rows rows;
    if (m_list)
        for (const Json &g : m_list->guests())
            rows.append({QString::number(intOf(g, "id")), {intOf(g, "id"), textOf(g, "name")}});
    KeyedListModel::makeKeysUnique(rows);
    m_rows.setRows(rows);
}

void GuestManagerView::refresh()
{
    if (m_list)
        m_list->refresh();
}

void GuestManagerView::remove(int guestId)
{
    if (!m_list)
        return;
    // Only the session is captured: the pause is due after a successful removal even if this view
    // is gone by then.
    Session *s = &session();
    m_list->remove(guestId, [s](bool ok) {
        if (ok)
            forceSyncPause(*s);
    });
}

// For the view to call once a guest has been created; the new guest appears when the reloaded list
// arrives.
void GuestManagerView::added()
{
    forceSyncPause(session());
    refresh();
}

// Fills the list from the guests among the building's users, without asking the server. A user
// object supplies only ids, name and mobile here, so the settings get fixed values: dynamic code
// on, active, a timeout of 15.
void GuestManagerView::showKnownGuests()
{
    const auto b = building();
    if (!b || !m_list)
        return;
    std::vector<Json> guests;
    for (const auto &u : b->users)
        if (u && u->isGuest())
            guests.push_back(Json{{"id", u->id}, {"name", u->name.toStdString()},
                                  {"building_user_id", u->building_user_id}, {"dynamic_qr", 1},
                                  {"active_mode", "active"}, {"token_timeout", 15},
                                  {"mobile", u->mobile.toStdString()}});
    m_list->show(std::move(guests));
}

// A copy of four fields for the dialogs. To change a guest's settings, GuestSettingsForm works on
// the record itself. An unknown guest gives an empty map.
QVariantMap GuestManagerView::guest(int guestId) const
{
    if (!m_list)
        return {};
    const Json *g = m_list->guest(guestId);
    return g ? QVariantMap{{QStringLiteral("id"), guestId},
                           {QStringLiteral("name"), textOf(*g, "name")},
                           {QStringLiteral("dynamic_qr"), intOf(*g, "dynamic_qr")},
                           {QStringLiteral("building_user_id"), intOf(*g, "building_user_id")}}
             : QVariantMap();
}

// ----- GuestQrView -----

GuestQrView::GuestQrView(QObject *parent) : GuestQrView(viewSession(), parent) {}

GuestQrView::GuestQrView(Session &session, QObject *parent)
    : QObject(parent), m_session(session), m_sessions({"sessionId", "name"})
{
}

// The manager and the guest id can be set in either order, before or after start(). m_wanted
// remembers that a start was asked for, and each setter then tries again.
void GuestQrView::setGuests(GuestManagerView *guests)
{
    if (m_guests == guests)
        return;
    // Cuts every connection from the old manager to this view, so its later changes no longer
    // start anything here.
    if (m_guests)
        disconnect(m_guests, nullptr, this, nullptr);
    m_guests = guests;
    // The record may arrive after the dialog opened (a list still loading).
    if (m_guests)
        connect(m_guests, &GuestManagerView::changed, this, [this] {
            if (m_wanted)
                start();
        });
    emit changed();
    if (m_wanted)
        start();
}

void GuestQrView::setGuestId(int id)
{
    if (id == m_guestId)
        return;
    m_guestId = id;
    emit changed();
    if (m_wanted)
        start();
}

// Needs the manager, its list and the guest's record. If one is missing it returns quietly and the
// next start() tries again; once a link exists it is kept.
void GuestQrView::make()
{
    if (m_link || !m_guests || !m_guests->list())
        return;
    const Json *g = m_guests->list()->guest(m_guestId);
    if (!g)
        return;
    m_link = std::make_unique<GuestLink>(m_session, *g);
    // Both connections are made before start() runs the link, so its first results are not lost.
    connect(m_link.get(), &GuestLink::linkChanged, this, &GuestQrView::linkChanged);
    connect(m_link.get(), &GuestLink::sessionsChanged, this, [this] {
        KeyedListModel::Rows rows;
        // textOf() takes session ids as text or as numbers, and removeSession() gets them back as
        // text.
        for (const Json &s : m_link->sessions())
            rows.append({textOf(s, "id"), {textOf(s, "id"), textOf(s, "name")}});
        KeyedListModel::makeKeysUnique(rows);
        m_sessions.setRows(rows);
    });
    emit changed();
}

void GuestQrView::start()
{
    // Set before make(), and kept when make() finds no record yet, so that the manager's next
    // change starts the link.
    m_wanted = true;
    make();
    if (m_link)
        m_link->start();
}

void GuestQrView::renewCode()
{
    if (m_link)
        m_link->getCode(true);
}

void GuestQrView::reloadSessions()
{
    if (m_link)
        m_link->getSessions();
}

void GuestQrView::removeSession(const QString &id)
{
    if (m_link)
        m_link->removeSession(id);
}

void GuestQrView::clearSessions()
{
    if (m_link)
        m_link->clearSessions();
}

void GuestQrView::copyLink()
{
    // Qt may have no clipboard to give, in which case nothing is copied.
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(link());
}

// ----- GuestSettingsForm -----

GuestSettingsForm::GuestSettingsForm(QObject *parent) : QObject(parent) {}

void GuestSettingsForm::setGuests(GuestManagerView *guests)
{
    if (m_guests == guests)
        return;
    if (m_guests)
        disconnect(m_guests, nullptr, this, nullptr);
    m_guests = guests;
    // The values shown here live in the manager's list, so each change there must make this form's
    // bindings read again.
    if (m_guests)
        connect(m_guests, &GuestManagerView::changed, this, &GuestSettingsForm::changed);
    emit changed();
}

void GuestSettingsForm::setGuestId(int id)
{
    if (id == m_guestId)
        return;
    m_guestId = id;
    emit changed();
}

// Looks the record up on every call and never keeps the pointer, because a reloaded list may hold
// other records. The pointer leads into the list itself: what the setters write is there at once,
// before anything is saved. Null without a manager, a list or a matching guest.
Json *GuestSettingsForm::record() const
{
    return m_guests && m_guests->list() ? m_guests->list()->guest(m_guestId) : nullptr;
}

QString GuestSettingsForm::name() const
{
    const Json *g = record();
    return g ? textOf(*g, "name") : QString();
}

// "active" is 0 and "with_confirm" is 2. Everything else is 1, including "deactive", an unknown
// text and a missing record.
int GuestSettingsForm::status() const
{
    const Json *g = record();
    const QString mode = g ? textOf(*g, "active_mode") : QString();
    if (mode == QLatin1String("active"))
        return 0;
    if (mode == QLatin1String("with_confirm"))
        return 2;
    return 1;
}

// The reverse of status(): 0 and 2 give their texts and any other number gives "deactive". Without
// a record nothing is written or signalled, which holds for the other setters too.
void GuestSettingsForm::setStatus(int status)
{
    if (Json *g = record()) {
        (*g)["active_mode"] = status == 0 ? "active" : status == 2 ? "with_confirm" : "deactive";
        emit changed();
    }
}

int GuestSettingsForm::dynamicQr() const
{
    const Json *g = record();
    return g ? intOf(*g, "dynamic_qr") : 0;
}

// Any value but 1 is stored as 0, so the record holds nothing else after a change made here.
void GuestSettingsForm::setDynamicQr(int value)
{
    if (Json *g = record()) {
        (*g)["dynamic_qr"] = value == 1 ? 1 : 0;
        emit changed();
    }
}

int GuestSettingsForm::tokenTimeout() const
{
    const Json *g = record();
    return g ? intOf(*g, "token_timeout") : 0;
}

// A negative number is stored as 0.
void GuestSettingsForm::setTokenTimeout(int minutes)
{
    if (Json *g = record()) {
        (*g)["token_timeout"] = std::max(0, minutes);
        emit changed();
    }
}

// Whole minutes, with the rest cut off: 150000 ms gives 2 and 59999 ms gives 0.
void GuestSettingsForm::setTimeoutMilliseconds(double ms) { setTokenTimeout(int(qint64(ms) / 60000)); }

// Shows the record with the edits made so far, under the manager's building id; empty while there
// is no record.
QString GuestSettingsForm::requestText() const
{
    const Json *g = record();
    return g && m_guests ? QString::fromStdString(json::dump(GuestList::saveParams(m_guests->buildingId(), *g)))
                         : QString();
}

// Sends the record the setters have already changed. A failed save does not undo those edits: they
// stay in the list until it is loaded again.
void GuestSettingsForm::save()
{
    const Json *g = record();
    if (!g || !m_guests)
        return;
    QPointer<GuestSettingsForm> self(this);
    // The manager can disappear before the form does, so it has a guard of its own; the form still
    // reports the answer then.
    QPointer<GuestManagerView> guests(m_guests);
    // The list needs no check of its own, since record() finds nothing without one.
    m_guests->list()->save(*g, [self, guests](const std::optional<QString> &msg) {
        if (!self)
            return;
        if (!msg) {
            emit self->failed();
            return;
        }
        // Only an accepted save loads the list again; every answer with a text, accepted or not,
        // is passed on through answered().
        if (*msg == QLatin1String("ok") && guests)
            guests->refresh();
        emit self->answered(*msg);
    });
}
