#pragma once
// The rules of the alarm panel's dialogs, apart from any view: who may open
// which panel, checking the alarm password (with the lock-out after wrong
// entries), the tabs a user gets, the steps of the password recovery and of
// learning a key fob, and the timing pickers.

#include "classes/app_localizations.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Building;
class Clock;
class Security;
class SecurityRemote;
class SecurityUser;
class StorageManager;
class User;

namespace security_rules {

// Equality whose running time does not depend on where (or whether) the
// texts differ, only on their lengths.
bool constantTimeEquals(const QString &a, const QString &b);

// The panels of the building the user may open, in the order of the
// building's items: those listing the user among their alarm users, or all
// of them for an employee of the building.
std::vector<std::shared_ptr<Security>> candidates(const Building &building, const User &user);

// The alarm user whose password opens the panel for `user`: the first
// administrator for an employee of the building, else the user's own entry.
std::optional<SecurityUser> alarmUserFor(Security &security, const Building &building, const User &user);

// The tabs of the panel dialog, in order: "zones" always; "settings" and
// "remotes" for the building's administrator or an employee; "users" for the
// administrator only; every tab but the zones only while not armed.
QStringList pages(bool isAdmin, bool isEmployee, int status);

// Wrong alarm passwords: the first four cost nothing, the fifth locks the
// panel for 30 s and every further one doubles the wait, up to 15 minutes.
// Kept per panel in the settings store, so neither closing the pad nor
// restarting the client resets it; a correct password clears it. Every
// handle reads the same store.
//
// Release times are wall-clock time (ms since the epoch, UTC), the only
// clock that survives a restart. A clock set back cannot stretch a lock-out:
// the wait left is never more than the wait its count of failures earns.
class AlarmLockout
{
public:
    // Reads the wall time of `clock` and keeps the count in `store` (the
    // session's both).
    AlarmLockout(const Clock &clock, StorageManager &store) : m_clock(clock), m_store(store) {}
    static constexpr int freeTries = 4;
    static constexpr qint64 firstWaitMs = 30 * 1000;
    static constexpr qint64 longestWaitMs = 15 * 60 * 1000;
    // The settings store key: {"<panel id>": {"failures": n, "until": ms}}.
    static const char *const storeKey;

    // The wait that follows the given count of wrong entries in a row.
    static qint64 waitAfter(int failures);

    // Ms until the panel takes another entry; 0 when it takes one now.
    qint64 waitLeft(int panelId) const;
    int failures(int panelId) const;
    void failed(int panelId);
    void succeeded(int panelId);
    void clear();

private:
    struct Entry
    {
        int failures = 0;
        qint64 until = 0;
    };
    Entry read(int panelId) const;
    const Clock &m_clock;
    StorageManager &m_store;
};

// The outcome of one typed password.
enum class PasswordCheck {
    Accepted,
    Wrong,    // counted; "Password is not correct"
    NoAccess, // no alarm user for this user or nothing to compare: refused silently, not counted
    Locked,   // still waiting: the entry was not looked at
};
// Reads the panel's options again, picks the alarm user, deciphers its
// password and compares it with `typed` in constant time. The deciphered text
// lives only inside this call.
PasswordCheck checkPassword(AlarmLockout &lockout, Security &security, const Building &building, const User &user,
                            const QString &typed);

// The three steps of the password recovery: the code sent (5 digits), the
// new password (4), the same again (4). The two passwords must agree; when
// they do not, the step goes back to the new password.
class RecoverySteps
{
public:
    enum class Entered { Next, Mismatch, Submit };
    int step = 1;
    QString code;
    QString password;

    int length() const { return step == 1 ? 5 : 4; }
    // A completed entry of the current step.
    Entered enter(const QString &text);
    // The prompt key of the current step.
    const char *promptKey() const;
};

// Learning a key fob from the board's captures.
class KeyFobLearning
{
public:
    enum class Step { Enable, Disable, Finish };
    enum class Capture {
        Ignored,      // code or key 0, or another fob after both keys
        RemoteKnown,  // "This remote has already been added"
        KeyKnown,     // "This key has already been added"
        OtherRemote,  // "Two keys must be from the same remote"
        EnableTaken,  // the arming key: now the disarming key
        DisableTaken, // both keys: ready for Ok
        ShakeEnable,  // after both keys: the arming key pressed again
        ShakeDisable, // after both keys: the disarming key pressed again
    };
    Step step = Step::Enable;
    int code = 0;
    int enableKey = 0;
    int disableKey = 0;

    Capture capture(int captureCode, int key, const std::vector<SecurityRemote> &known);
    // The snackbar message key of a refused capture; null for the others.
    static const char *messageKey(Capture capture);
    // The instruction key of the current step.
    const char *instructionKey() const;
};

// One learning of a key fob at a panel, from the dialog's opening to its
// closing. Opening switches the panel's learning on; every way of ending it
// (saving the fob, cancelling, closing the dialog, the dialog going away)
// switches it off again through the same panel item, once.
class RemoteLearningSession
{
public:
    explicit RemoteLearningSession(std::shared_ptr<Security> panel);
    ~RemoteLearningSession();
    RemoteLearningSession(const RemoteLearningSession &) = delete;
    RemoteLearningSession &operator=(const RemoteLearningSession &) = delete;

    // A capture of the board: applies the learning rules against the panel's
    // fobs and shows the refusal, if any, as a warning snackbar.
    KeyFobLearning::Capture capture(int code, int key);
    // The name proposed for the new fob: "Remote" and the count of fobs plus one.
    QString proposedName() const;
    // Saves the fob under the name (SAVE_REMOTE, then learning off); only
    // after both keys, false otherwise.
    bool finish(const QString &name);
    // Learning off now (Cancel); nothing more is sent later.
    void stop();
    bool active() const { return !m_ended; }
    const KeyFobLearning &learning() const { return m_learning; }

private:
    std::weak_ptr<Security> m_panel;
    KeyFobLearning m_learning;
    bool m_ended = false;
};

// One entry of a timing picker.
struct NameValue
{
    int value = 0;
    QString name;
};
// Arming delay choices (seconds) and alarm duration choices (minutes), in a
// language.
std::vector<NameValue> delayChoices(Language language);
std::vector<NameValue> durationChoices(Language language);
// " After 30 Second be activated", " immediately be activated".
QString delayText(int enableDelaySeconds, Language language);
// " After 5 Minute be Off", "Alarm never off".
QString durationText(int alarmOffSeconds, Language language);

} // namespace security_rules
