#pragma once
// The start-up of the client: a fixed list of named steps run strictly in
// order, each finished before the next begins. The core fills the steps it
// owns (timers, settings store, notifications); the application fills the
// user-interface steps (error handler, UI binding, root view). A step that
// nobody has filled yet does nothing and is reported as not built, so the
// order stays fixed while the features arrive.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class AppConfig;
class Notifier;
class StorageManager;
class User;

class StartUp : public QObject
{
    Q_OBJECT
public:
    // The steps, in the order they run.
    static inline const QString UiErrorHandler = QStringLiteral("uiErrorHandler");
    static inline const QString UiBinding = QStringLiteral("uiBinding");
    static inline const QString UpdateCheckTimer = QStringLiteral("updateCheckTimer");
    static inline const QString HttpSettings = QStringLiteral("httpSettings");
    static inline const QString SettingsStore = QStringLiteral("settingsStore");
    static inline const QString Notifications = QStringLiteral("notifications");
    static inline const QString TouchPanelManager = QStringLiteral("touchPanelManager");
    static inline const QString RootView = QStringLiteral("rootView");
    static inline const QString SystemOverlay = QStringLiteral("systemOverlay");
    static inline const QString SupportStaffTimer = QStringLiteral("supportStaffCountdownTimer");

    static constexpr int updateCheckDelayMs = 5000;
    static constexpr int supportStaffPeriodMs = 60000;

    // A step answers false when the start-up cannot go on (the root view did
    // not load); the remaining steps are then skipped.
    using Step = std::function<bool()>;

    enum class Status { Pending, Done, NotBuilt, Failed, Skipped };
    Q_ENUM(Status)

    // The core's steps work on the session's `settings`, `store` and
    // `notifier`, which outlive this object.
    StartUp(const AppConfig &settings, StorageManager &store, Notifier &notifier, QObject *parent = nullptr);

    static QStringList stepNames();

    // Gives a step its work. Unknown names are a programming error: reported,
    // nothing changes, false.
    bool setStep(const QString &name, Step step);

    // Runs every step once, in order. False when a step failed. Runs only
    // once; a second call does nothing and answers false.
    bool run();

    Status status(const QString &name) const;
    // The steps in the order they actually ran (for the log and the tests).
    QStringList ran() const { return m_ran; }

    // The two timers of the start-up. They live as long as this object, which
    // the application keeps until the process ends.
    QTimer *updateCheckTimer() { return &m_updateCheck; }
    QTimer *supportStaffTimer() { return &m_supportStaff; }

    // The support-staff access countdown, once a minute: one pass over the
    // buildings of the signed-in user. Minutes above 1 count down; at 1 or
    // less a building the user reaches only as support staff (not among its
    // users) is dropped and `dropped` runs (the session saves the user and
    // opens "/dashboard"). A building whose minutes have not been read from
    // the server yet is left alone.
    static void supportStaffCountdown(User &user, const std::function<void()> &dropped);

    // Adds the authorities of a PEM file to those HTTPS server certificates
    // are checked against (verification stays on). "" adds nothing; a file
    // without certificates is reported and changes nothing (false).
    static bool addTrustedAuthorities(const QString &pemFile);

signals:
    // The update check is due (once, a while after the start-up).
    void updateCheckDue();
    // A minute of the support-staff countdown has passed.
    void supportStaffDue();

private:
    struct Entry
    {
        QString name;
        Step step; // empty: not built yet
        Status status = Status::Pending;
    };
    Entry *find(const QString &name);
    const Entry *find(const QString &name) const;

    QList<Entry> m_steps;
    QStringList m_ran;
    bool m_started = false;
    QTimer m_updateCheck;
    QTimer m_supportStaff;
};
