#pragma once
// The phone sign-in page's state and rules, apart from its look: the two steps
// (number, then the SMS code), the input rule of the number field, the busy
// flag, the new-account flag and the countdown of the code's validity.
// The REST calls belong to the session (Auth::checkPhone, Auth::login, or the
// stand-in sign-in steps a test gives it). The countdown's timer ticks once a second, and
// tick() is public so that tests drive the time instead of waiting for it.

#include "constants/json.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class Session;

class CheckPhoneState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(LoginStates step READ step NOTIFY changed)
    // The step is Authenticate: the code is being entered.
    Q_PROPERTY(bool codeStep READ codeStep NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool newAccount READ newAccount NOTIFY changed)
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY changed)
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(int countdown READ countdown NOTIFY changed)
    Q_PROPERTY(int countdownMax READ countdownMax CONSTANT)
    Q_PROPERTY(bool countdownRunning READ countdownRunning NOTIFY changed)
    // True: the countdown is still armed as usual, but its seconds pass only
    // through tick() (tests inject time instead of waiting for it).
    Q_PROPERTY(bool manualClock READ manualClock WRITE setManualClock NOTIFY changed)
    Q_PROPERTY(bool mobileComplete READ mobileComplete NOTIFY changed)
    Q_PROPERTY(bool pinEnabled READ pinEnabled NOTIFY changed)
    Q_PROPERTY(QString maskedEmail READ maskedEmail NOTIFY changed)

public:
    enum LoginStates { CheckAuth, Authenticate };
    Q_ENUM(LoginStates)

    static constexpr int kCodeSeconds = 120;
    static constexpr int kMobileLength = 11;
    static constexpr int kPinLength = 5;

    explicit CheckPhoneState(Session &session, QObject *parent = nullptr);

    // The number field's rule: the text after a change, given how many
    // characters the field held before it. 0: only a leading "0" stays; 1: the
    // text must begin with "09", else it becomes "0"; 2 or more: only the part
    // matching "^(09\d{0,9})" stays.
    Q_INVOKABLE static QString filterMobile(int lengthBefore, const QString &text);
    // The code field's rule: at most five digits, nothing else. Both rules
    // read Persian and Arabic-Indic digits as the ASCII digits they are.
    Q_INVOKABLE static QString filterPin(const QString &text);
    // The number begins with "09".
    Q_INVOKABLE bool isMobile() const;
    // A code may be asked for now: a whole number, on the number step, with
    // no call running. checkAuth() does nothing otherwise.
    Q_INVOKABLE bool canCheckAuth() const;

    Q_INVOKABLE void checkAuth();
    Q_INVOKABLE void authenticate();
    Q_INVOKABLE void backToCheckAuth();
    // One second of the countdown (what the timer runs each second).
    Q_INVOKABLE void tick();

    LoginStates step() const { return m_step; }
    bool codeStep() const { return m_step == Authenticate; }
    bool busy() const { return m_busy; }
    bool newAccount() const { return m_newAccount; }
    QString mobile() const { return m_mobile; }
    QString pin() const { return m_pin; }
    QString name() const { return m_name; }
    int countdown() const { return m_countdown; }
    int countdownMax() const { return kCodeSeconds; }
    bool countdownRunning() const { return m_timer.isActive(); }
    bool manualClock() const { return m_manualClock; }
    void setManualClock(bool manual);
    bool mobileComplete() const { return m_mobile.size() >= kMobileLength; }
    bool pinEnabled() const { return !m_busy && (!m_newAccount || !m_name.isEmpty()); }
    QString maskedEmail() const;

    // Setting the number applies the field's rule from the current length.
    void setMobile(const QString &text);
    // Setting the code applies its rule; the fifth digit signs in.
    void setPin(const QString &text);
    void setName(const QString &text);

    // The seconds of a check reply: 120 for "sent", else "message" as whole
    // seconds; nullopt when neither can be read.
    static std::optional<int> countdownOf(const Json &reply);

signals:
    void changed();

private:
    void setBusy(bool busy);
    Session &m_session;
    LoginStates m_step = CheckAuth;
    bool m_busy = false;
    bool m_newAccount = false;
    QString m_mobile;
    QString m_pin;
    QString m_name;
    int m_countdown = 0;
    bool m_manualClock = false;
    QTimer m_timer;
};
