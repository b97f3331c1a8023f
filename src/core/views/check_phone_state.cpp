#include "views/check_phone_state.h"

#include "services/auth.h"
#include "services/session.h"
#include "services/sign_in_steps.h"
#include "classes/digit_filter.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

#include <limits>

namespace {
const QRegularExpression &_mobileRegex()
{
    static const QRegularExpression re(QStringLiteral("^(09\\d{0,9})"));
    return re;
}
} // namespace

CheckPhoneState::CheckPhoneState(Session &session, QObject *parent) : QObject(parent), m_session(session)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CheckPhoneState::tick);
}

QString CheckPhoneState::filterMobile(int lengthBefore, const QString &typed)
{
    // A Persian keyboard types Persian digits: they are the digits they show.
    const QString text = digitfilter::asciiDigits(typed);
    if (lengthBefore <= 0)
        return text.startsWith(QLatin1Char('0')) ? QStringLiteral("0") : QString();
    if (lengthBefore == 1)
        return text.startsWith(QLatin1String("09")) ? text.left(kMobileLength) : QStringLiteral("0");
    const QRegularExpressionMatch m = _mobileRegex().match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString CheckPhoneState::filterPin(const QString &typed)
{
    const QString text = digitfilter::asciiDigits(typed);
    QString digits;
    for (const QChar c : text) {
        if (digits.size() >= kPinLength)
            break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

void CheckPhoneState::setManualClock(bool manual)
{
    m_manualClock = manual;
    // A timer that never fires in practice keeps "armed" meaningful.
    m_timer.setInterval(manual ? std::numeric_limits<int>::max() : 1000);
    emit changed();
}

bool CheckPhoneState::isMobile() const { return _mobileRegex().match(m_mobile).hasMatch(); }

QString CheckPhoneState::maskedEmail() const
{
    if (const SignInSteps *steps = m_session.signInSteps())
        return steps->maskedEmail();
    return m_session.auth().minifiedEmail();
}

void CheckPhoneState::setMobile(const QString &text)
{
    // Read-only while the code is asked for or a call runs.
    if (m_step == Authenticate || m_busy)
        return;
    const QString filtered = filterMobile(int(m_mobile.size()), text);
    if (filtered == m_mobile) {
        emit changed(); // the field shows the kept text again
        return;
    }
    m_mobile = filtered;
    emit changed();
}

void CheckPhoneState::setPin(const QString &text)
{
    const QString filtered = filterPin(text);
    const bool completes = filtered.size() == kPinLength && m_pin.size() != kPinLength;
    m_pin = filtered;
    emit changed();
    if (completes && m_step == Authenticate && pinEnabled())
        authenticate();
}

void CheckPhoneState::setName(const QString &text)
{
    if (m_name == text)
        return;
    m_name = text;
    emit changed();
}

void CheckPhoneState::setBusy(bool busy)
{
    m_busy = busy;
    emit changed();
}

std::optional<int> CheckPhoneState::countdownOf(const Json &reply)
{
    if (!reply.is_object())
        return std::nullopt;
    const auto response = reply.find("response");
    if (response != reply.end() && response->is_string() && response->get<std::string>() == "sent")
        return kCodeSeconds;
    const auto message = reply.find("message");
    if (message == reply.end())
        return std::nullopt;
    if (message->is_number_integer())
        return message->get<int>();
    if (message->is_number_float()) {
        const double v = message->get<double>();
        if (v == double(int(v)))
            return int(v);
        return std::nullopt;
    }
    if (message->is_string()) {
        bool ok = false;
        const int v = QString::fromStdString(message->get<std::string>()).trimmed().toInt(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

bool CheckPhoneState::canCheckAuth() const
{
    // Only a whole number is sent, once per step: Enter in a half-typed field
    // and a second click of a fast double click both land here.
    return !m_busy && m_step == CheckAuth && mobileComplete() && isMobile();
}

void CheckPhoneState::checkAuth()
{
    if (!canCheckAuth())
        return;
    setBusy(true);
    QPointer<CheckPhoneState> self(this);
    auto done = [self](bool ok, const std::optional<Json> &reply) {
        if (!self)
            return; // the page is gone
        if (!ok || !reply || !reply->is_object()) {
            self->setBusy(false);
            return;
        }
        if (const auto seconds = countdownOf(*reply))
            self->m_countdown = *seconds;
        else
            qWarning() << "phone check: the reply names no waiting time";
        // A reply without "content" is read as an existing account: the code
        // field is usable at once and the server decides.
        const auto content = reply->find("content");
        self->m_newAccount = content != reply->end() && content->is_object()
                             && !content->contains("user_id");
        self->m_step = Authenticate;
        self->m_timer.start(); // restarts a running one: one countdown at a time
        self->setBusy(false);
    };
    if (SignInSteps *steps = m_session.signInSteps()) {
        steps->checkPhone(m_mobile, done);
        return;
    }
    m_session.auth().checkPhone(m_mobile, done);
}

void CheckPhoneState::authenticate()
{
    if (m_busy)
        return;
    setBusy(true);
    QPointer<CheckPhoneState> self(this);
    auto done = [self](bool) {
        if (self)
            self->setBusy(false);
    };
    if (SignInSteps *steps = m_session.signInSteps()) {
        steps->login(m_pin, m_name, done);
        return;
    }
    m_session.auth().login(m_pin, m_name, done);
}

void CheckPhoneState::backToCheckAuth()
{
    m_name.clear();
    m_newAccount = false;
    m_step = CheckAuth;
    m_pin.clear();
    m_countdown = 0;
    // The code this countdown was for is given up; a new check arms a new one.
    m_timer.stop();
    emit changed();
}

void CheckPhoneState::tick()
{
    --m_countdown;
    if (m_countdown < 1) {
        backToCheckAuth();
        return;
    }
    emit changed();
}
