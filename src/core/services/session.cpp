/*
 * Holds the services of one running session and creates each on first use. The getters go through
 * part(), which makes a missing object and notes how to end it; the setters go through give(),
 * which puts a supplied object in the same slot. The destructor runs those notes backwards, so a
 * service is destroyed before the ones it asked for while it was being built. The remaining
 * methods tie the services together: they forward calls, turn dialog requests into signals, and
 * start the work that follows a sign-in.
 */
#include "services/session.h"

#include "classes/app_localizations.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include "classes/clock.h"
#include "classes/desktop.h"
#include "classes/wake_lock.h"
#include "classes/notifier.h"
#include "classes/reachability.h"
#include "classes/snackbar.h"
#include "classes/lifecycle_manager/start_up.h"
#include "classes/log_throttle.h"
#include "classes/navigator.h"
#include "classes/statics.h"
#include "classes/storage_manager.h"
#include "constants/app_config.h"
#include "constants/routes.h"
#include "logger/logger_controller.h"
#include "models/scenario/scene_recorder.h"
#include "models/communications/communication_manager.h"
#include "models/communications/local_udp.h"
#include "models/items/security/security_rules.h"
#include "models/building.h"
#include "models/knx_device.h"
#include "models/item.h"
#include "models/item_group.h"
#include "models/ftp/ftp_data.h"
#include "models/knx_device_controller.h"
#include "models/items/music_player/controllers/music_storage.h"
#include "models/user.h"
#include "services/auth.h"
#include "services/main_service.h"
#include "services/managers/service_file_explorer.h"
#include "services/managers/service_manager.h"
#include "services/touch_panel_manager.h"
#include "services/sign_in_steps.h"
#include "services/transport_wiring.h"
#include "services/users_service.h"
#include "services/board_files.h"
#include "services/profile_service.h"

#include <QPointer>


// A null clock means the system clock, so m_clock is set from the start and parts may use it
// without a check.
Session::Session(std::unique_ptr<Clock> clock, QObject *parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      m_transfers(std::make_unique<FtpTransfers>())
{
}

Session::~Session()
{
    // A pending transfer's steps run on this session's clock and links.
    m_transfers->forgetAll();
    // Last made, first ended. Each step is taken off the list before it runs, so a part that some
    // destructor creates on the way adds its own step and is ended by the same loop.
    while (!m_ends.empty()) {
        auto end = std::move(m_ends.back());
        m_ends.pop_back();
        end();
    }
}

QNetworkAccessManager &Session::network()
{
    if (!m_network) {
        // A child of the session, not a part: Qt deletes it after the destructor's body, when the
        // parts are already gone. Redirects are followed only within the same origin, and a
        // transfer is aborted after 60000 ms without progress.
        m_network = new QNetworkAccessManager(this);
        m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        m_network->setTransferTimeout(60000);
    }
    return *m_network;
}

Language Session::language() const
{
    // Worked out on the first question and then kept. The cast is needed because store() may have
    // to create the store.
    if (!m_language)
        m_language = getDefaultLocale(const_cast<Session *>(this)->store());
    return *m_language;
}

void Session::setLanguage(Language language)
{
    // An unset language equals no value, so the first call emits languageChanged even if it names
    // the default.
    if (m_language == language)
        return;
    m_language = language;
    emit languageChanged();
}


template<class T, class Make>
T &Session::part(std::unique_ptr<T> &slot, Make make)
{
    if (!slot) {
        // make() runs before the end is noted, and this order is what sorts the teardown. Making
        // Auth first creates settings, then the store; the notes read settings, store, auth, and
        // are run as auth, store, settings. A part must therefore fetch what it depends on inside
        // make().
        slot.reset(make());
        // The address of the slot is kept, not that of the object, so the note also ends an object
        // that give() puts there later. The slots must be members of the session for this to hold.
        std::unique_ptr<T> *where = &slot;
        m_ends.push_back([where] { where->reset(); });
    }
    return *slot;
}

template<class T, class Given>
void Session::give(std::unique_ptr<T> &slot, std::unique_ptr<Given> given)
{
    // An end is noted only for an empty slot; a replacement keeps the place of the first object in
    // the teardown.
    if (!slot) {
        std::unique_ptr<T> *where = &slot;
        m_ends.push_back([where] { where->reset(); });
    }
    // Destroys the object held before, so references handed out earlier do not survive this. Set
    // replacements before the part is first used.
    slot = std::move(given);
}

AppConfig &Session::settings() { return part(m_settings, [] { return new AppConfig; }); }
Auth &Session::auth()
{
    return part(m_auth, [this] {
        auto *made = new Auth(store(), settings(), this);
        // The navigator is asked for when a route is wanted, not while Auth is being made.
        connect(made, &Auth::routeWanted, this, [this](const QString &route) { navigator().replaceAll(route); });
        connect(made, &Auth::dashboardWanted, this, &Session::openDashboard);
        connect(made, &Auth::signedIn, this, &Session::sessionBegan);
        return made;
    });
}
MainService &Session::mainService()
{
    return part(m_mainService, [this] { return new MainService(auth(), settings(), store(), *this); });
}
UsersService &Session::users() { return part(m_users, [this] { return new UsersService(auth(), *this); }); }
ServiceManager &Session::replies() { return part(m_replies, [this] { return new ServiceManager(*this); }); }
CommunicationManager &Session::links()
{
    return part(m_links, [this] {
        // Being made first, the handlers also outlive the links that deliver to them.
        ServiceManager &handlers = replies(); // the reply handlers exist before the first reply
        auto *links = new CommunicationManager(settings(), *this);
        links->setRecorder(std::make_unique<SceneRecorder>());
        services::wireBoardLink(links->localUDP(), handlers);
        return links;
    });
}
KnxDeviceController &Session::boards() { return part(m_boards, [] { return new KnxDeviceController; }); }
TouchPanelManager &Session::touchPanels()
{
    return part(m_touchPanels, [this] { return new TouchPanelManager(*this); });
}
AlarmLockout &Session::alarmLockout()
{
    return part(m_alarmLockout, [this] { return new AlarmLockout(*m_clock, store()); });
}
Navigator &Session::navigator() { return part(m_navigator, [] { return new Navigator; }); }
LoggerController &Session::logger() { return part(m_logger, [] { return new LoggerController; }); }
StorageManager &Session::store() { return part(m_store, [this] { return new StorageManager(settings()); }); }
Statics &Session::statics() { return part(m_statics, [this] { return new Statics(navigator(), *this); }); }
LogThrottle &Session::throttle()
{
    // The throttle reads the session's clock, so a clock given to the constructor governs it too.
    return part(m_throttle, [this] { return new LogThrottle([this] { return m_clock->monotonicMs(); }); });
}
Snackbar &Session::snackbar() { return part(m_snackbar, [] { return new Snackbar; }); }
Notifier &Session::notifier() { return part(m_notifier, [] { return new Notifier; }); }
void Session::setNotifier(std::unique_ptr<Notifier> notifier) { give(m_notifier, std::move(notifier)); }
Reachability &Session::reachability()
{
    return part(m_reachability, [this] { return new TcpReachability(settings()); });
}
void Session::setReachability(std::unique_ptr<Reachability> reachability)
{
    give(m_reachability, std::move(reachability));
}
Desktop &Session::desktop() { return part(m_desktop, [] { return new NoDesktop; }); }
void Session::setDesktop(std::unique_ptr<Desktop> desktop) { give(m_desktop, std::move(desktop)); }
WakeLock &Session::wakeLock() { return part(m_wakeLock, [] { return new NoWakeLock; }); }
void Session::setWakeLock(std::unique_ptr<WakeLock> lock) { give(m_wakeLock, std::move(lock)); }
void Session::setSignInSteps(std::unique_ptr<SignInSteps> steps) { give(m_signInSteps, std::move(steps)); }
// There is no default to make here: while none are given, ProfileService uses the REST client.
void Session::setProfileCalls(std::unique_ptr<ProfileCalls> calls) { give(m_profileCalls, std::move(calls)); }
BoardReplies &Session::boardReplies() { return replies(); }
const std::vector<CrmInfo> &Session::crmInfo() { return mainService().crmInfoList; }
BoardFiles &Session::boardFiles() { return part(m_boardFiles, [] { return new FtpBoardFiles; }); }
void Session::setBoardFiles(std::unique_ptr<BoardFiles> files) { give(m_boardFiles, std::move(files)); }

MusicStorage &Session::musicStorage()
{
    return part(m_musicStorage, [this] {
        auto *storage = new MusicStorage(*this);
        // Connects to the file explorer handler held at this moment. Replace that handler, or
        // reset the ServiceManager, before the first call, or the storage stays tied to the old
        // one.
        connect(replies().serviceFileExplorer.get(), &ServiceFileExplorer::listingCompleted, storage,
                &MusicStorage::onListingCompleted);
        return storage;
    });
}
bool Session::sendFile(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
                       std::function<void(bool ok)> done)
{
    return boardFiles().send(board, path, bytes, std::move(done));
}
TouchPanelLink &Session::touchPanelLink() { return touchPanels(); }

// Only ids cross the signal, so a receiver looks the item up itself and does not depend on this
// reference staying valid.
void Session::openItemDialog(const Item &item) { emit itemDialogWanted(item.building_id, item.id); }

void Session::openGroupDialog(const ItemGroup &group, ItemTypes dialogKind)
{
    emit groupDialogWanted(group.building_id, group.id, itemTypesIndex(dialogKind));
}

void Session::sendCommand(const Command &command, KnxDevice *board, std::optional<ConnectionMode> forced)
{
    links().send(command, board, forced);
}

bool Session::runsAsPanel() const
{
    // Reads the slot directly: a const question must not create Auth. Before Auth exists the
    // answer is false.
    return m_auth && m_auth->isTP;
}

void Session::signOut() { auth().logout(); }

void Session::saveAccount()
{
    auth().save();
}

void Session::synchronizeAccount(std::function<void()> onDone, std::function<void(bool ok)> onResult)
{
    auth().synchronize(std::move(onDone), std::move(onResult));
}

std::optional<Json> Session::serverBrokerSettings() const
{
    // Like runsAsPanel(), this does not create the service; without one there are no settings to
    // give.
    return m_mainService ? m_mainService->serverConfigs : std::nullopt;
}

const std::shared_ptr<User> &Session::signedInAccount() const
{
    // The function returns a reference, so the "nobody" answer needs an object that outlives the
    // call.
    static const std::shared_ptr<User> nobody;
    return m_auth ? m_auth->user() : nobody;
}

void Session::countDownSupportStaff()
{
    Auth &account = auth();
    // A copy, not a reference, so the User stays alive during the call below even if the account
    // changes.
    const std::shared_ptr<User> user = account.user();
    if (!user)
        return;
    StartUp::supportStaffCountdown(*user, [this, &account] {
        // Saved first, so the state left by the countdown is stored before the dashboard opens.
        account.save();
        navigator().replaceAll(routes::dashboard);
    });
}

// Runs on Auth's signedIn signal. A restored session asks for its status first and checks for an
// update last; a new sign-in only makes the update check. Either way that check is made once, and
// the server settings are scheduled for a second later.
void Session::sessionBegan(bool restored)
{
    MainService &main = mainService();
    if (restored)
        main.getStatus();
    else
        main.checkIfAppUpdated();
    // The session may end before the second is up. Tied to nothing, like the
    // stores' own steps (a test's clock holds those apart).
    clock().after(1000, nullptr, [self = QPointer<Session>(this)] {
        // Fetches the main service again when the second is over instead of capturing `main`, so
        // the session is the only thing whose life has to be checked.
        if (self)
            self->mainService().loadServerSettings();
    });
    if (restored)
        main.checkIfAppUpdated();
}

// Called when Auth wants the dashboard. An account with exactly one building skips the list: with
// a single building of id 7, 7 is selected and its page opens. No account, no building, two or
// more, or a single null entry lead to the dashboard.
void Session::openDashboard()
{
    mainService().getCrmInfo();
    Auth &account = auth();
    const std::shared_ptr<User> &user = account.user();
    if (user && user->buildings.size() == 1 && user->buildings.front()) {
        // Selected before the route changes, so the building page finds its building when it
        // opens.
        account.selectedBuildingId = user->buildings.front()->id;
        account.replaceRoute(routes::building);
    } else {
        account.replaceRoute(routes::dashboard);
    }
}
