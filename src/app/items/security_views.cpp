/*
 * Backs the alarm views: password entry and recovery, the panel's page with its zones, remotes,
 * users and log, and the learning of a new remote. The objects hold ids rather than the panel
 * itself and look it up in the session's building at each use, because a synchronisation can
 * replace it. In SecurityPanel almost everything runs through changed(): a report from the panel
 * or a setting made here emits it, and refreshRows() then rebuilds the models. Cloud calls answer
 * later, so their callbacks hold a QPointer and check it before touching the object.
 */
#include "items/security_views.h"
#include "toolkit/view_session.h"

#include "classes/app_localizations.h"
#include "classes/snackbar.h"
#include "logger/log_manager.h"
#include "models/building.h"
#include "models/item.h"
#include "models/items/security/security.h"
#include "services/security_cloud.h"
#include "models/knx_device.h"
#include "models/user.h"
#include "items/session_building.h"
#include "services/auth.h"
#include "classes/navigator.h"
#include "services/session.h"
#include "services/managers/remote_management.h"
#include "services/managers/service_manager.h"

#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>

namespace {

// Null when the building is not there, the id finds no item, or the item is not a Security;
// callers test the result before use.
std::shared_ptr<Security> _panel(int buildingId, int securityId)
{
    const std::shared_ptr<Building> b = sessionBuilding(buildingId);
    return b ? std::dynamic_pointer_cast<Security>(b->findItem(securityId)) : nullptr;
}

void _openBuildingPage(int buildingId)
{
    Session &session = viewSession();
    session.auth().selectedBuildingId = buildingId;
    session.navigator().replaceAll(QStringLiteral("/building"));
}

// The building's members {userId, title} that are (`users`) or are not alarm
// users of the panel, in the building's order; a guest is never offered.
QList<ChoiceListModel::Choice> _securityMemberRows(const std::shared_ptr<Security> &p, const std::shared_ptr<Building> &b,
                                                   bool users)
{
    QList<ChoiceListModel::Choice> out;
    if (!p || !b)
        return out;
    p->fillOptions();
    for (const auto &m : b->users) {
        // Guests are dropped only from the members on offer. One who is already an alarm user
        // still appears when `users` is true, so the list of present users stays complete.
        if (!m || (!users && m->isGuest()))
            continue;
        const bool listed = std::any_of(p->users.cbegin(), p->users.cend(),
                                        [&m](const SecurityUser &u) { return u.userId == m->id; });
        // One test serves both lists: with `users` true it keeps members found in p->users, with
        // false those not found there.
        if (listed == users)
            out.append({QString::number(m->id), m->title});
    }
    return out;
}

} // namespace

// ----- SecurityAccess -----

ChoiceListModel *SecurityAccess::candidates()
{
    // Rebuilt at each call, so the list matches the building and user of that moment; without
    // either it is emptied rather than left with old entries.
    QList<ChoiceListModel::Choice> out;
    const std::shared_ptr<Building> b = sessionBuilding(m_buildingId);
    const std::shared_ptr<User> &me = viewSession().auth().user();
    if (b && me)
        for (const auto &panel : security_rules::candidates(*b, *me))
            out.append({QString::number(panel->id), panel->title()});
    m_candidates.setChoices(out);
    // A member: QML must not take it for its own.
    QQmlEngine::setObjectOwnership(&m_candidates, QQmlEngine::CppOwnership);
    return &m_candidates;
}

bool SecurityAccess::showChangePassword() const
{
    const std::shared_ptr<Building> b = sessionBuilding(m_buildingId);
    return b && !b->isEmployee();
}

// Returns the PasswordCheck as an int for the views and shows the message that goes with it.
// NoAccess also covers a missing building, panel or user, in which case nothing is shown and no
// attempt reaches the lockout.
int SecurityAccess::check(int securityId, const QString &typed)
{
    const std::shared_ptr<Building> b = sessionBuilding(m_buildingId);
    const std::shared_ptr<Security> panel = _panel(m_buildingId, securityId);
    const std::shared_ptr<User> &me = viewSession().auth().user();
    if (!b || !panel || !me)
        return int(security_rules::PasswordCheck::NoAccess);
    const security_rules::PasswordCheck result =
        security_rules::checkPassword(viewSession().alarmLockout(), *panel, *b, *me, typed);
    using R = security_rules::PasswordCheck;
    if (result == R::Wrong)
        viewSession().snackbar().show(viewSession().text("warning"), viewSession().text("alarmWrongPassword"));
    // A wrong password that starts a lockout gets both messages, first the wrong password and then
    // the wait. An attempt made during a lockout gets only the wait.
    if (result == R::Locked || (result == R::Wrong && waitSeconds(securityId) > 0))
        viewSession().snackbar().show(viewSession().text("warning"),
                                      viewSession().text("alarmLockedOut").arg(waitSeconds(securityId)));
    return int(result);
}

int SecurityAccess::waitSeconds(int securityId) const
{
    const qint64 ms = viewSession().alarmLockout().waitLeft(securityId);
    // Rounds up to whole seconds: 1 ms gives 1, 1000 gives 1, 1001 gives 2, and 0 stays 0.
    // Rounding down would report 0 during the last part of a wait, and check() takes 0 as no
    // lockout.
    return int((ms + 999) / 1000);
}

void SecurityAccess::requestVerification(int securityId)
{
    QPointer<SecurityAccess> self(this);
    // The answer may come after this object is gone, hence the guarded pointer. A failure emits
    // nothing here.
    security_cloud::requestVerification(viewSession(), m_buildingId, securityId, [self, securityId](bool ok) {
        if (ok && self)
            emit self->verificationSent(securityId);
    });
}

// ----- SecurityRecovery -----

void SecurityRecovery::enter(const QString &text)
{
    using E = security_rules::RecoverySteps::Entered;
    // The steps object decides what the text means at this point; only Mismatch and Submit need
    // work here, other results just show through changed().
    const E entered = m_steps.enter(text);
    if (entered == E::Mismatch)
        viewSession().snackbar().show(viewSession().text("warning"), viewSession().text("alarmPasswordsDiffer"));
    if (entered == E::Submit) {
        m_busy = true;
        QPointer<SecurityRecovery> self(this);
        // Copied so that the page opened later is that of the building the request was made for,
        // even if the property has changed meanwhile.
        const int buildingId = m_buildingId;
        security_cloud::changePassword(viewSession(), m_buildingId, m_securityId, m_steps.code, m_steps.password,
                                       [self, buildingId](bool ok) {
                                           if (!self)
                                               return;
                                           // Cleared before changed(), so views that read the
                                           // state on that signal no longer find it busy.
                                           self->m_busy = false;
                                           emit self->changed();
                                           if (ok) {
                                               emit self->done();
                                               // Uses the captured id and not `self`, since a
                                               // handler of done() may already have destroyed the
                                               // object.
                                               _openBuildingPage(buildingId);
                                           }
                                       });
    }
    emit changed();
}

// ----- SecurityPanel -----

SecurityPanel::SecurityPanel(QObject *parent)
    : QObject(parent), m_zones({"zoneId", "name", "zoneOn", "fault"}), m_remotes({"code", "name"}),
      m_users({"userId", "name", "mobile", "recipient"}), m_log({"date", "on"})
{
    // Connected first, in the constructor, so the models are already rebuilt when receivers
    // connected later hear changed().
    connect(this, &SecurityPanel::changed, this, &SecurityPanel::refreshRows);
    // The delay and duration choices are texts of the language.
    connect(&viewSession(), &Session::languageChanged, this, &SecurityPanel::refreshRows);
}

SecurityPanel::~SecurityPanel() = default;

void SecurityPanel::setBuildingId(int id)
{
    if (id == m_buildingId)
        return;
    // panelSet() goes out before changed(), so its receivers act on the new id before the rows are
    // rebuilt. The same order holds in setSecurityId().
    m_buildingId = id;
    emit panelSet();
    emit changed();
}

void SecurityPanel::setSecurityId(int id)
{
    if (id == m_securityId)
        return;
    m_securityId = id;
    emit panelSet();
    emit changed();
}

std::shared_ptr<Building> SecurityPanel::building() const { return sessionBuilding(m_buildingId); }
std::shared_ptr<Security> SecurityPanel::panel() const { return _panel(m_buildingId, m_securityId); }

bool SecurityPanel::valid() const { return panel() != nullptr; }

int SecurityPanel::status() const
{
    const std::shared_ptr<Security> p = panel();
    // -1 stands for no panel; pages() passes it on to the rules as well.
    return p ? p->status : -1;
}

// Zones can be switched only while the status is not 1 and the panel's board is reached locally or
// over the internet. No panel or no board counts as not enabled.
bool SecurityPanel::zonesEnabled() const
{
    const std::shared_ptr<Security> p = panel();
    if (!p || p->status == 1)
        return false;
    const std::shared_ptr<KnxDevice> board = p->getDevice();
    if (!board)
        return false;
    const ConnectionMode mode = board->connectionMode();
    return mode == ConnectionMode::Local || mode == ConnectionMode::Internet;
}

QStringList SecurityPanel::pages() const
{
    const std::shared_ptr<Building> b = building();
    // Without a building there are no rights to judge by, so the zones page alone remains.
    if (!b)
        return {QStringLiteral("zones")};
    return security_rules::pages(b->isAdmin, b->isEmployee(), status());
}

QString SecurityPanel::delayText() const
{
    const std::shared_ptr<Security> p = panel();
    return security_rules::delayText(p ? p->enableDelay : 0, viewSession().language());
}

QString SecurityPanel::durationText() const
{
    const std::shared_ptr<Security> p = panel();
    return security_rules::durationText(p ? p->alarmOff : 0, viewSession().language());
}

// Collects all rows before setting any model. Without a panel or building the zone, remote and
// user lists are set empty, which removes the rows of an earlier panel; the delay and duration
// choices depend on the language alone and are filled regardless.
void SecurityPanel::refreshRows()
{
    KeyedListModel::Rows zones;
    KeyedListModel::Rows remotes;
    KeyedListModel::Rows users;
    const std::shared_ptr<Security> p = panel();
    const std::shared_ptr<Building> b = building();
    if (p && b) {
        const QString unknown = viewSession().text("unknown");
        for (const SecurityZone &z : p->shownZones()) {
            // A zone whose sensor is not found in the building keeps its row under the "unknown"
            // text, so it can still be seen and toggled by id.
            const std::shared_ptr<Item> sensor = z.getSensor(*b);
            zones.append({QString::number(z.id), {z.id, sensor ? sensor->name() : unknown, z.status == 1, z.fault}});
        }
        for (const SecurityRemote &r : p->remotes)
            remotes.append({QString::number(r.code), {r.code, r.name}});
        // Called before p->users is read, as in _securityMemberRows().
        p->fillOptions();
        for (const SecurityUser &u : p->users) {
            // An alarm user who is not among the building's members is still listed, with
            // "unknown" for both name and mobile.
            const std::shared_ptr<User> member = u.getUser(*b);
            users.append({QString::number(u.userId),
                          {u.userId, member ? member->title : unknown, member ? member->mobile : unknown, u.isAdmin == 1}});
        }
    }
    // The board's lists are not checked for repeats; each row still shows.
    KeyedListModel::makeKeysUnique(zones);
    KeyedListModel::makeKeysUnique(remotes);
    KeyedListModel::makeKeysUnique(users);
    m_zones.setRows(std::move(zones));
    m_remotes.setRows(std::move(remotes));
    m_users.setRows(std::move(users));
    m_addableUsers.setChoices(_securityMemberRows(p, b, false));
    m_recipients.setChoices(_securityMemberRows(p, b, true));
    QList<ChoiceListModel::Choice> delays, durations;
    for (const security_rules::NameValue &c : security_rules::delayChoices(viewSession().language()))
        delays.append({QString::number(c.value), c.name});
    for (const security_rules::NameValue &c : security_rules::durationChoices(viewSession().language()))
        durations.append({QString::number(c.value), c.name});
    m_delayChoices.setChoices(delays);
    m_durationChoices.setChoices(durations);
}

void SecurityPanel::listen()
{
    const std::shared_ptr<Security> p = panel();
    if (!p)
        return;
    // The unique connection lets open() and each finished user call come here again: for the same
    // panel object nothing is added, so one report gives one changed(). A replaced panel is a new
    // sender and gets its own connection.
    connect(p.get(), &Security::stateReported, this, &SecurityPanel::changed, Qt::UniqueConnection);
}

ChoiceListModel *SecurityPanel::logMonths()
{
    QList<ChoiceListModel::Choice> months;
    // The log manager pairs name with value, while a Choice takes the value first, so the two are
    // swapped.
    for (const auto &[name, value] : LogManager::getMonthDropDownItems())
        months.append({value, name});
    m_logMonths.setChoices(months);
    // A member: QML must not take it for its own.
    QQmlEngine::setObjectOwnership(&m_logMonths, QQmlEngine::CppOwnership);
    return &m_logMonths;
}

void SecurityPanel::open()
{
    // Listening starts before the state is requested, so a report cannot arrive unheard.
    listen();
    if (const std::shared_ptr<Security> p = panel())
        p->stateRequest();
    emit changed();
}

// Emits nothing itself; the views follow when the panel's stateReported arrives through listen().
void SecurityPanel::activate(int requested)
{
    if (const std::shared_ptr<Security> p = panel())
        p->setActivation(requested);
}

void SecurityPanel::toggleZone(int zoneId)
{
    // Checked again here because the state may have changed since the view last drew its switches.
    if (!zonesEnabled())
        return;
    if (const std::shared_ptr<Security> p = panel())
        p->toggleZone(zoneId);
}

void SecurityPanel::setDelay(int seconds)
{
    if (const std::shared_ptr<Security> p = panel()) {
        // set() takes no arguments, so the new value must be in the panel before the call.
        p->enableDelay = seconds;
        p->set();
        emit changed();
    }
}

void SecurityPanel::setDuration(int minutes)
{
    if (const std::shared_ptr<Security> p = panel()) {
        // The panel holds the duration in seconds: 3 minutes are stored as 180.
        p->alarmOff = minutes * 60;
        p->set();
        emit changed();
    }
}

void SecurityPanel::refreshRemotes()
{
    if (const std::shared_ptr<Security> p = panel())
        p->getRemotes();
}

void SecurityPanel::removeRemote(int code)
{
    const std::shared_ptr<Security> p = panel();
    if (!p)
        return;
    for (const SecurityRemote &r : p->remotes)
        if (r.code == code) {
            // Returns straight after the call, because removing a remote may alter the list this
            // loop walks. If a code occurs twice, one call removes one entry.
            p->removeRemote(r);
            return;
        }
}

// Runs one cloud change of the alarm users at a time: a call made while another is pending is
// dropped without a signal. `call` receives the callback to pass on, which ends the busy state on
// success and failure alike.
template <class Call>
void SecurityPanel::usersCall(Call call)
{
    if (m_busy)
        return;
    m_busy = true;
    emit changed();
    QPointer<SecurityPanel> self(this);
    call([self](bool ok) {
        if (!self)
            return;
        self->m_busy = false;
        if (ok) {
            // Remembered for closed(), which opens the building page anew after at least one
            // successful change.
            self->m_usersChanged = true;
            // The synchronisation replaced the panel: listen to the new one.
            self->listen();
        }
        emit self->changed();
    });
}

void SecurityPanel::addUser(int userId, const QString &password)
{
    const int id = m_securityId;
    usersCall([id, userId, password](security_cloud::Done done) {
        security_cloud::addUser(viewSession(), id, userId, password, std::move(done));
    });
}

void SecurityPanel::setAdmin(int userId)
{
    const int id = m_securityId;
    usersCall([id, userId](security_cloud::Done done) { security_cloud::setAdmin(viewSession(), id, userId, std::move(done)); });
}

// Once the user is off the panel's list, refreshRows() offers them again as an addable member,
// unless they are a guest.
void SecurityPanel::deleteUser(int userId)
{
    const int id = m_securityId;
    usersCall([id, userId](security_cloud::Done done) { security_cloud::deleteUser(viewSession(), id, userId, std::move(done)); });
}


// The connection stays after the first request, and the unique flag keeps repeated requests from
// showing each arrival several times.
void SecurityPanel::requestLog()
{
    const std::shared_ptr<Building> b = building();
    if (!b)
        return;
    // Filed by the log manager first (it was connected first), then shown.
    connect(&viewSession().replies(), &ServiceManager::logsReceived, this, &SecurityPanel::logArrived,
            Qt::UniqueConnection);
    LogManager(*b).refreshLogs();
}

void SecurityPanel::logArrived(Building *from, const ReceivedCommand &, const Json &)
{
    const std::shared_ptr<Building> mine = building();
    // Logs of another building are ignored, and so is any arrival before showLog() has chosen a
    // month.
    if (mine && from == mine.get() && !m_logMonth.isEmpty())
        showLog(m_logMonth);
}

void SecurityPanel::showLog(const QString &month)
{
    // Remembered even when the month has no entries yet, so logArrived() can fill the view once
    // they come.
    m_logMonth = month;
    KeyedListModel::Rows rows;
    const std::shared_ptr<Security> p = panel();
    // The count is checked first because at() throws for a month that is not there.
    if (p && p->logs.count(month) > 0) {
        for (const Json &row : p->logs.at(month)) {
            const auto date = row.find("date");
            const auto st = row.find("st");
            // Types are tested before get(), which throws on a mismatch. An entry without a text
            // date keeps its row with an empty date, and one whose "st" is not the integer 1 shows
            // as off.
            const QString at = date != row.end() && date->is_string() ? QString::fromStdString(date->get<std::string>()) : QString();
            rows.append({at, {at, st != row.end() && st->is_number_integer() && st->get<int>() == 1}});
        }
    }
    // Two reports of one moment are two rows.
    KeyedListModel::makeKeysUnique(rows);
    m_log.setRows(std::move(rows));
}

void SecurityPanel::closed()
{
    if (m_usersChanged)
        _openBuildingPage(m_buildingId);
}

// ----- SecurityRemoteLearner -----

SecurityRemoteLearner::~SecurityRemoteLearner() { stop(); }

// Before start() there is no session; step 0 and the enable-key instruction stand in for it.
int SecurityRemoteLearner::step() const { return m_session ? int(m_session->learning().step) : 0; }

QString SecurityRemoteLearner::instructionKey() const
{
    return QString::fromLatin1(m_session ? m_session->learning().instructionKey() : "alarmPressEnableKey");
}

// A second call does nothing. finish() and stop() leave m_session set, so it also does nothing
// after those.
void SecurityRemoteLearner::start()
{
    if (m_session)
        return;
    // Created before listening begins, since take() discards captures that arrive without a
    // session.
    m_session = std::make_unique<security_rules::RemoteLearningSession>(_panel(m_buildingId, m_securityId));
    if (RemoteManagement *handler = viewSession().replies().remoteManagement.get())
        handler->keyFobLearning.listen(handler, &RemoteManagement::captured, this,
                                       [this](int buildingId, int code, int key) { take(buildingId, code, key); });
    emit changed();
}

QString SecurityRemoteLearner::proposedName() const
{
    return m_session ? m_session->proposedName() : QString();
}

// Listening ends only when the session accepts the name. After a refusal captures still arrive and
// finish() can be called again.
bool SecurityRemoteLearner::finish(const QString &name)
{
    const bool saved = m_session && m_session->finish(name);
    if (saved) {
        if (RemoteManagement *handler = viewSession().replies().remoteManagement.get())
            handler->keyFobLearning.release(this);
    }
    return saved;
}

// Can be called before start() and more than once: the session is tested first, and the handler is
// asked to release this object either way.
void SecurityRemoteLearner::stop()
{
    if (m_session)
        m_session->stop();
    if (RemoteManagement *handler = viewSession().replies().remoteManagement.get())
        handler->keyFobLearning.release(this);
}

void SecurityRemoteLearner::take(int buildingId, int code, int key)
{
    // The handler reports captures with their building, so those of other buildings are dropped
    // before they can advance the steps.
    if (!m_session || buildingId != m_buildingId)
        return;
    using C = security_rules::KeyFobLearning::Capture;
    const C result = m_session->capture(code, key);
    // Only the two shake results emit shaken(), true for enable and false for disable. changed()
    // follows every capture given to the session, so step and instruction are read again even when
    // the key was not accepted.
    if (result == C::ShakeEnable || result == C::ShakeDisable)
        emit shaken(result == C::ShakeEnable);
    emit changed();
}
