/*
 * Decides who may open the alarm panel, which pages they see, how wrong passwords are slowed down
 * and how a radio key fob is learned. A password check goes through the stored lockout first, then
 * picks the alarm user and compares the typed text with the deciphered password, recording the
 * result per panel. RecoverySteps and KeyFobLearning are small step machines that the caller feeds
 * with entries and key presses. RemoteLearningSession ties the second one to a panel and switches
 * the board's learning mode on and off. The remaining functions build choices and texts for the
 * timing settings.
 */
#include "models/items/security/security_rules.h"

#include "classes/app_localizations.h"
#include "classes/clock.h"
#include "classes/snackbar.h"
#include "models/account_services.h"
#include "classes/storage_manager.h"
#include "models/building.h"
#include "models/items/security/security.h"
#include "models/time.h"
#include "models/user.h"

#include <QDateTime>

#include <algorithm>

namespace security_rules {

bool constantTimeEquals(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    const qsizetype n = std::max(x.size(), y.size());
    // Every byte position is visited whatever the contents; a length
    // difference is folded into the same accumulator.
    unsigned diff = unsigned(x.size() ^ y.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The shorter text reads as 0 past its end. A text that differs only by a trailing NUL
        // would match byte for byte, so the lengths put into diff beforehand are what tells the
        // two apart.
        const unsigned cx = i < x.size() ? static_cast<unsigned char>(x[i]) : 0u;
        const unsigned cy = i < y.size() ? static_cast<unsigned char>(y[i]) : 0u;
        diff |= cx ^ cy;
    }
    return diff == 0;
}

std::vector<std::shared_ptr<Security>> candidates(const Building &building, const User &user)
{
    const bool employee = building.isEmployee(&user);
    std::vector<std::shared_ptr<Security>> out;
    for (const auto &item : building.items) {
        auto panel = std::dynamic_pointer_cast<Security>(item);
        if (!panel)
            continue;
        // The users list is filled from the options, so this must come before the search below.
        panel->fillOptions();
        const bool listed = std::any_of(panel->users.cbegin(), panel->users.cend(),
                                        [&user](const SecurityUser &u) { return u.userId == user.id; });
        // An employee of the building gets each of its panels, listed or not; other users get only
        // those whose alarm users include them.
        if (listed || employee)
            out.push_back(panel);
    }
    return out;
}

// An employee is matched to the administrator's entry, even when listed under their own id, so the
// password asked for is the administrator's. Other users get their own entry. The first match is
// returned, and none means no access.
std::optional<SecurityUser> alarmUserFor(Security &security, const Building &building, const User &user)
{
    security.fillOptions();
    const bool employee = building.isEmployee(&user);
    for (const SecurityUser &u : security.users)
        if (employee ? u.isAdmin == 1 : u.userId == user.id)
            return u;
    return std::nullopt;
}

QStringList pages(bool isAdmin, bool isEmployee, int status)
{
    QStringList out{QStringLiteral("zones")};
    // Only a reported armed state cuts the pages down to the zones; an unreported -1 shows the
    // same pages as disarmed. An employee who is not the administrator gets zones, settings and
    // remotes, but not users.
    if (status == 1)
        return out;
    if (isAdmin || isEmployee)
        out << QStringLiteral("settings") << QStringLiteral("remotes");
    if (isAdmin)
        out << QStringLiteral("users");
    return out;
}

const char *const AlarmLockout::storeKey = "alarmLockout";

qint64 AlarmLockout::waitAfter(int failures)
{
    if (failures <= freeTries)
        return 0;
    qint64 wait = firstWaitMs;
    // The first failure past the free ones waits firstWaitMs, the next twice that, the third four
    // times. Doubling stops once the longest wait is reached, which keeps a large failure count
    // from overflowing the value; the final min trims the last step.
    for (int i = freeTries + 1; i < failures && wait < longestWaitMs; ++i)
        wait *= 2;
    return std::min(wait, longestWaitMs);
}

namespace {
constexpr int kMostFailures = 1000;
QString _lockoutKey() { return QString::fromLatin1(AlarmLockout::storeKey); }
} // namespace

// An entry of another form counts as none: it is replaced at the next wrong entry.
AlarmLockout::Entry AlarmLockout::read(int panelId) const
{
    const std::optional<Json> all = m_store.readJson(_lockoutKey());
    if (!all)
        return {};
    const auto it = all->find(std::to_string(panelId));
    if (it == all->end() || !it->is_object())
        return {};
    const auto failures = it->find("failures");
    const auto until = it->find("until");
    if (failures == it->end() || until == it->end() || !failures->is_number_integer()
        || !until->is_number_integer())
        return {};
    Entry e;
    // Clamped as a 64-bit number before narrowing, so a huge or negative stored count cannot turn
    // into a misleading int.
    e.failures = int(std::clamp<qint64>(failures->get<qint64>(), 0, kMostFailures));
    e.until = until->get<qint64>();
    return e;
}

qint64 AlarmLockout::waitLeft(int panelId) const
{
    const Entry e = read(panelId);
    // The time left is never more than the full wait for this failure count, so a clock set back
    // cannot stretch the lockout. If the full wait is one minute and the stored end lies an hour
    // ahead, one minute is returned; an end already past gives 0.
    return std::clamp<qint64>(e.until - m_clock.nowMs(), 0, waitAfter(e.failures));
}

int AlarmLockout::failures(int panelId) const { return read(panelId).failures; }

void AlarmLockout::failed(int panelId)
{
    Entry e = read(panelId);
    // The count survives the end of a wait and goes back only through succeeded or clear, so the
    // next wrong entry after a wait brings a longer one until the longest is reached.
    if (e.failures < kMostFailures)
        ++e.failures;
    // Computed after the increment, so the wait belongs to the failure just counted.
    e.until = m_clock.nowMs() + waitAfter(e.failures);
    // All panels share one stored object; it is read whole and written back so that the other
    // panels' entries survive.
    std::optional<Json> all = m_store.readJson(_lockoutKey());
    if (!all)
        all = Json::object();
    (*all)[std::to_string(panelId)] = Json{{"failures", e.failures}, {"until", e.until}};
    m_store.writeString(_lockoutKey(), QString::fromStdString(json::dump(*all)));
}

void AlarmLockout::succeeded(int panelId)
{
    std::optional<Json> all = m_store.readJson(_lockoutKey());
    if (!all || !all->contains(std::to_string(panelId)))
        return;
    all->erase(std::to_string(panelId));
    // When the last panel's entry goes, the key is removed rather than left holding an empty
    // object.
    if (all->empty())
        m_store.remove(_lockoutKey());
    else
        m_store.writeString(_lockoutKey(), QString::fromStdString(json::dump(*all)));
}

void AlarmLockout::clear()
{
    if (m_store.containsKey(_lockoutKey()))
        m_store.remove(_lockoutKey());
}

// The lockout is tested first, so an entry made during a wait is neither compared nor counted.
// Answers of NoAccess leave the count alone too; only a real comparison changes it.
PasswordCheck checkPassword(AlarmLockout &lockout, Security &security, const Building &building, const User &user,
                            const QString &typed)
{
    if (lockout.waitLeft(security.id) > 0)
        return PasswordCheck::Locked;
    const std::optional<SecurityUser> alarmUser = alarmUserFor(security, building, user);
    if (!alarmUser)
        return PasswordCheck::NoAccess;
    const std::optional<QString> stored = alarmUser->decryptedPassword(building);
    // An empty stored password counts as no access, otherwise an empty entry would match it.
    if (!stored || stored->isEmpty())
        return PasswordCheck::NoAccess;
    if (constantTimeEquals(typed, *stored)) {
        lockout.succeeded(security.id);
        return PasswordCheck::Accepted;
    }
    lockout.failed(security.id);
    return PasswordCheck::Wrong;
}

// Expects the sent code, then the new password, then its repetition. A mismatch drops the password
// and goes back to step 2 but keeps the code, so only the password is typed again. On Submit the
// step stays at 3, with code and password ready for the caller to read.
RecoverySteps::Entered RecoverySteps::enter(const QString &text)
{
    switch (step) {
    case 1:
        code = text;
        step = 2;
        return Entered::Next;
    case 2:
        password = text;
        step = 3;
        return Entered::Next;
    default:
        if (!constantTimeEquals(text, password)) {
            password.clear();
            step = 2;
            return Entered::Mismatch;
        }
        return Entered::Submit;
    }
}

const char *RecoverySteps::promptKey() const
{
    switch (step) {
    case 1:
        return "alarmEnterSentCode";
    case 2:
        return "alarmEnterNewPassword";
    default:
        return "alarmEnterNewPasswordAgain";
    }
}

// Takes one key press and moves on only when it fits the step. With no known fobs, code 9 key 21
// gives EnableTaken, the same press again KeyKnown, code 9 key 22 DisableTaken, and from then on
// key 21 gives ShakeEnable. Refused presses change nothing, so the user can simply press again.
KeyFobLearning::Capture KeyFobLearning::capture(int captureCode, int key, const std::vector<SecurityRemote> &known)
{
    if (captureCode == 0 || key == 0)
        return Capture::Ignored;
    // The fob's code is tested before the keys, so a press from a learned fob is reported as a
    // known remote even if its key is known as well.
    for (const SecurityRemote &r : known)
        if (r.code == captureCode)
            return Capture::RemoteKnown;
    for (const SecurityRemote &r : known)
        if (r.enableKey == key || r.disableKey == key)
            return Capture::KeyKnown;
    switch (step) {
    case Step::Enable:
        code = captureCode;
        enableKey = key;
        step = Step::Disable;
        return Capture::EnableTaken;
    case Step::Disable:
        // Tested before the code, so a repeated enable key answers KeyKnown whichever fob sent it.
        if (key == enableKey)
            return Capture::KeyKnown;
        if (captureCode != code)
            return Capture::OtherRemote;
        disableKey = key;
        step = Step::Finish;
        return Capture::DisableTaken;
    // Both keys are set by now; presses only tell the caller which one was recognised, and other
    // fobs or keys are ignored.
    case Step::Finish:
        if (captureCode != code)
            return Capture::Ignored;
        if (key == enableKey)
            return Capture::ShakeEnable;
        if (key == disableKey)
            return Capture::ShakeDisable;
        return Capture::Ignored;
    }
    return Capture::Ignored;
}

// Null means there is nothing to warn about, and the session's capture then shows no message.
const char *KeyFobLearning::messageKey(Capture capture)
{
    switch (capture) {
    case Capture::RemoteKnown:
        return "alarmRemoteKnown";
    case Capture::KeyKnown:
        return "alarmKeyKnown";
    case Capture::OtherRemote:
        return "alarmSameRemote";
    default:
        return nullptr;
    }
}

const char *KeyFobLearning::instructionKey() const
{
    switch (step) {
    case Step::Enable:
        return "alarmPressEnableKey";
    case Step::Disable:
        return "alarmPressDisableKey";
    case Step::Finish:
        return "alarmConfirmRemote";
    }
    return "alarmPressEnableKey";
}

// Constructing the session switches learning on at the board. Without a panel it starts out ended,
// so later calls do nothing.
RemoteLearningSession::RemoteLearningSession(std::shared_ptr<Security> panel) : m_panel(panel)
{
    if (panel)
        panel->enableLearn(1);
    else
        m_ended = true;
}

// Dropping an unfinished session switches learning off, so the board does not stay in that mode.
RemoteLearningSession::~RemoteLearningSession() { stop(); }

KeyFobLearning::Capture RemoteLearningSession::capture(int code, int key)
{
    // The session does not keep the panel alive; once the panel is gone, presses are ignored.
    const std::shared_ptr<Security> panel = m_panel.lock();
    if (m_ended || !panel)
        return KeyFobLearning::Capture::Ignored;
    const KeyFobLearning::Capture result = m_learning.capture(code, key, panel->remotes);
    if (const char *message = KeyFobLearning::messageKey(result))
        if (AccountServices *session = panel->services())
            session->snackbar().show(session->text("warning"), session->text(message));
    return result;
}

QString RemoteLearningSession::proposedName() const
{
    const std::shared_ptr<Security> panel = m_panel.lock();
    const int count = panel ? int(panel->remotes.size()) : 0;
    const AccountServices *session = panel ? panel->services() : nullptr;
    // Numbers the new fob after those reported so far: with two learned, the name ends in 3.
    // Without a panel or session the name is in Persian, and without a panel it ends in 1.
    return AppLocalizations::text("alarmRemote", session ? session->language() : Language::fa) + u' '
           + QString::number(count + 1);
}

bool RemoteLearningSession::finish(const QString &name)
{
    const std::shared_ptr<Security> panel = m_panel.lock();
    // Both keys must have been captured; before that nothing is sent and the session stays open.
    if (m_ended || !panel || m_learning.step != KeyFobLearning::Step::Finish)
        return false;
    SecurityRemote fob;
    fob.name = name;
    fob.code = m_learning.code;
    fob.enableKey = m_learning.enableKey;
    fob.disableKey = m_learning.disableKey;
    // Set before sending, because setRemote switches learning off itself and the destructor's stop
    // would otherwise send that a second time.
    m_ended = true;
    panel->setRemote(fob); // learning off follows the fob
    return true;
}

void RemoteLearningSession::stop()
{
    if (m_ended)
        return;
    m_ended = true;
    // Through the panel item, so it reaches the board that learns.
    if (const std::shared_ptr<Security> panel = m_panel.lock())
        panel->enableLearn(0);
}

namespace {
QString _unit(int n, const char *key, Language language)
{
    return QString::number(n) + u' ' + AppLocalizations::text(key, language);
}
QString _before(Language language) { return u' ' + AppLocalizations::text("alarmAfter", language) + u' '; }
} // namespace

// Each value is in seconds although the labels change to minutes from 60 on: the choice labelled
// with 2 minutes carries 120.
std::vector<NameValue> delayChoices(Language language)
{
    const auto seconds = [language](int n) { return _unit(n, "alarmSecond", language); };
    const auto minutes = [language](int n) { return _unit(n, "alarmMinute", language); };
    return {{0, AppLocalizations::text("alarmImmediately", language)},
            {15, seconds(15)},
            {30, seconds(30)},
            {45, seconds(45)},
            {60, minutes(1)},
            {120, minutes(2)},
            {180, minutes(3)}};
}

std::vector<NameValue> durationChoices(Language language)
{
    std::vector<NameValue> out{{0, AppLocalizations::text("alarmNeverOff", language)}};
    // These values are in minutes, unlike the delay choices, while durationText takes seconds: the
    // choice 5 corresponds to 300 there. The leading 0 means the alarm is not stopped by time.
    for (int m : {1, 2, 3, 5, 10, 15, 20, 25, 30})
        out.push_back({m, _unit(m, "alarmMinute", language)});
    return out;
}

QString delayText(int enableDelaySeconds, Language language)
{
    // Widened before multiplying, since 3,000,000 seconds already make 3,000,000,000 ms, more than
    // a 32-bit int holds.
    Time t = Time::fromMilliseconds(qint64(enableDelaySeconds) * 1000);
    const QString zero = u' ' + AppLocalizations::text("alarmImmediately", language) + u' ';
    return t.getTimeString(language, _before(language), zero)
           + AppLocalizations::text("alarmBeActivated", language);
}

QString durationText(int alarmOffSeconds, Language language)
{
    // Zero means no time limit here, so it gets its own sentence instead of a time text; in
    // delayText zero means at once and is handed on as replacement wording.
    if (alarmOffSeconds == 0)
        return AppLocalizations::text("alarmNeverOff", language);
    Time t = Time::fromMilliseconds(qint64(alarmOffSeconds) * 1000);
    return t.getTimeString(language, _before(language)) + AppLocalizations::text("alarmBeOff", language);
}

} // namespace security_rules
