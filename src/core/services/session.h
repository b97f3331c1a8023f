#pragma once
// The signed-in account's world: one object, made in main (and in each test
// with its fakes), that owns the account service, the settings, the clock,
// the board and broker links, the reply handlers and the services, and hands
// each part to whoever needs it. Destroying the session ends all of it.
//
// Parts are made the first time they are asked for, in the order the process
// has always made them; they go in the reverse order.

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

#include "classes/clock.h"
#include "models/account_services.h"

enum class Urls;

namespace security_rules {
class AlarmLockout;
}
using security_rules::AlarmLockout;
class AppConfig;
class Auth;
class CommunicationManager;
class KnxDeviceController;
class MusicStorage;
class LoggerController;
class MainService;
class Navigator;
class ServiceManager;
class TouchPanelManager;
class UsersService;
class StorageManager;
class Statics;
class LogThrottle;
class Snackbar;
class Notifier;
class Reachability;
class Desktop;
class WakeLock;
class SignInSteps;
class BoardFiles;
class FtpTransfers;
class ProfileCalls;
class QNetworkAccessManager;

class Session : public QObject, public AccountServices
{
    Q_OBJECT
public:
    // Null clock: the system's.
    explicit Session(std::unique_ptr<Clock> clock = nullptr, QObject *parent = nullptr);
    ~Session() override;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    Clock &clock() const override { return *m_clock; }
    const QObject *lifetime() const override { return this; }
    QNetworkAccessManager &network() override;
    // The stored choice (Persian when none) until a view switches it; the
    // choice is stored by the settings, not here.
    Language language() const override;
    void setLanguage(Language language);
    void sendCommand(const Command &command, KnxDevice *board,
                     std::optional<ConnectionMode> forced = std::nullopt) override;
    bool runsAsPanel() const override;
    const std::shared_ptr<User> &signedInAccount() const override;
    void saveAccount() override;
    void synchronizeAccount(std::function<void()> onDone, std::function<void(bool ok)> onResult) override;
    std::optional<Json> serverBrokerSettings() const override;
    AppConfig &settings() override;
    Auth &auth();
    MainService &mainService();
    UsersService &users();
    ServiceManager &replies();
    CommunicationManager &links();
    KnxDeviceController &boards() override;
    void signOut() override;
    TouchPanelManager &touchPanels();
    AlarmLockout &alarmLockout();
    Navigator &navigator();
    LoggerController &logger();
    // The settings store of the settings' data folder.
    StorageManager &store() override;
    Statics &statics();
    // The throttle of refused-input lines, on this session's clock.
    LogThrottle &throttle() override;
    Snackbar &snackbar() override;
    // The desktop's notifications (a recorder until the application gives its
    // own); the notifier given replaces the one the session has.
    Notifier &notifier() override;
    void setNotifier(std::unique_ptr<Notifier> notifier);
    // Whether the cloud can be reached (a TCP check unless given another).
    Reachability &reachability();
    void setReachability(std::unique_ptr<Reachability> reachability);
    // The desktop links and folders go to (one that opens nothing unless given).
    Desktop &desktop() override;
    void setDesktop(std::unique_ptr<Desktop> desktop);
    // The desktop's wake lock (one that keeps nothing awake unless given).
    WakeLock &wakeLock() override;
    void setWakeLock(std::unique_ptr<WakeLock> lock);
    // Stand-ins for the start pages' sign-in steps; null: the account service's own.
    SignInSteps *signInSteps() const { return m_signInSteps.get(); }
    void setSignInSteps(std::unique_ptr<SignInSteps> steps);
    // How the profile calls reach the cloud; null: the REST client.
    ProfileCalls *profileCalls() const { return m_profileCalls.get(); }
    void setProfileCalls(std::unique_ptr<ProfileCalls> calls);
    BoardReplies &boardReplies() override;
    FtpTransfers &transfers() override { return *m_transfers; }
    const std::vector<CrmInfo> &crmInfo() override;
    bool sendFile(const std::shared_ptr<KnxDevice> &board, const QString &path, const QByteArray &bytes,
                  std::function<void(bool ok)> done) override;
    // Where files for the boards go (the transfer channel unless given another).
    BoardFiles &boardFiles();
    void setBoardFiles(std::unique_ptr<BoardFiles> files);
    // The music of this computer and of the players' SD cards, kept while the
    // session lives.
    MusicStorage &musicStorage();
    // Passed on as the signals below (the views' dialog hub hears them).
    void openItemDialog(const Item &item) override;
    void openGroupDialog(const ItemGroup &group, ItemTypes dialogKind) override;
    TouchPanelLink &touchPanelLink() override;

    // The first page after sign-in: the only building, else the building list.
    void openDashboard();
    // One minute of the signed-in account's support-staff countdown.
    void countDownSupportStaff();
    // What follows the start of a session (see Auth::signedIn).
    void sessionBegan(bool restored);

signals:
    void languageChanged();
    // An item of the account asked for its dialog; a group for the dialog of
    // kind `dialogKind` (an ItemTypes value).
    void itemDialogWanted(int buildingId, int itemId);
    void groupDialogWanted(int buildingId, int groupId, int dialogKind);

private:
    template<class T, class Make>
    T &part(std::unique_ptr<T> &slot, Make make);
    template<class T, class Given>
    void give(std::unique_ptr<T> &slot, std::unique_ptr<Given> given);

    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<FtpTransfers> m_transfers;
    QNetworkAccessManager *m_network = nullptr; // a child, made on first use
    // Read from the store on first use: the store is made on demand too.
    mutable std::optional<Language> m_language;
    // Each made part's end, in making order; run backwards.
    std::vector<std::function<void()>> m_ends;

    std::unique_ptr<AppConfig> m_settings;
    std::unique_ptr<Auth> m_auth;
    std::unique_ptr<MainService> m_mainService;
    std::unique_ptr<UsersService> m_users;
    std::unique_ptr<ServiceManager> m_replies;
    std::unique_ptr<CommunicationManager> m_links;
    std::unique_ptr<KnxDeviceController> m_boards;
    std::unique_ptr<TouchPanelManager> m_touchPanels;
    std::unique_ptr<AlarmLockout> m_alarmLockout;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<LoggerController> m_logger;
    std::unique_ptr<StorageManager> m_store;
    std::unique_ptr<Statics> m_statics;
    std::unique_ptr<LogThrottle> m_throttle;
    std::unique_ptr<Snackbar> m_snackbar;
    std::unique_ptr<Notifier> m_notifier;
    std::unique_ptr<Reachability> m_reachability;
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<WakeLock> m_wakeLock;
    std::unique_ptr<SignInSteps> m_signInSteps;
    std::unique_ptr<ProfileCalls> m_profileCalls;
    std::unique_ptr<BoardFiles> m_boardFiles;
    std::unique_ptr<MusicStorage> m_musicStorage;
};
