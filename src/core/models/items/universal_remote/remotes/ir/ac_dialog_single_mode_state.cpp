/*
 * Runs the air-conditioner control on codes learned by hand. Power and the two step methods change
 * the state first, emit changed() and then look a code up by its position in the learned lists, so
 * the display moves even where no code is found. Codes go out through sendCommand, which raises
 * busy, arms a timeout on the session's clock and passes the code with a full set of state values
 * to the transmitter. The transmitter's callback or the timeout lowers busy again.
 */
#include "models/items/universal_remote/remotes/ir/ac_dialog_single_mode_state.h"

#include "classes/clock.h"
#include "models/account_services.h"
#include "models/items/universal_remote/universal_remote.h"

#include <QDebug>
#include <QPointer>

#include <algorithm>

ACDialogSingleModeState::ACDialogSingleModeState(std::shared_ptr<UniversalRemote> transmitter, URRemote remote)
    : m_transmitter(transmitter), m_remote(std::move(remote))
{
    if (m_remote.code) {
        m_mode = m_remote.code->mode;
        m_fan = m_remote.code->fan;
    }
}

ACDialogSingleModeState::~ACDialogSingleModeState() { ++m_timerGeneration; }

void ACDialogSingleModeState::setRemote(URRemote remote)
{
    m_remote = std::move(remote);
    emit changed();
}

void ACDialogSingleModeState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void ACDialogSingleModeState::powerSwitch()
{
    if (m_busy)
        return;
    m_off = !m_off;
    emit changed();
    // m_off is already flipped here. The list holds the off code at 0 and the on code at 1, the
    // order in which the wizard files them.
    const std::size_t index = m_off ? 0 : 1;
    if (!m_remote.code || m_remote.code->power.size() <= index)
        return; // no such code learned: nothing goes out
    sendCommand(m_remote.code->power[index], Values{.isOff = m_off});
}

void ACDialogSingleModeState::tempIncrease()
{
    if (m_busy || m_off)
        return;
    // A reported value outside 16..32 steps from the nearest end.
    m_temperature = std::min(std::clamp(m_temperature, acdialog::kMinTemp, acdialog::kMaxTemp) + 1,
                             acdialog::kMaxTemp);
    emit changed();
    // Entry 0 is the 16-degree code, so 24 degrees reads entry 8 and 32 reads entry 16. At 32 a
    // further step stays at 32 and sends that code again.
    const std::size_t index = std::size_t(m_temperature - acdialog::kMinTemp);
    if (!m_remote.code || m_remote.code->temp.size() <= index) {
        qWarning().noquote() << "no code learned for" << m_temperature << "degrees";
        return;
    }
    sendCommand(m_remote.code->temp[index]);
}

void ACDialogSingleModeState::tempDecrease()
{
    if (m_busy || m_off)
        return;
    // A reported 40 is first clamped to 32 and so steps to 31; at 16 the value stays and its code
    // is sent again.
    m_temperature = std::max(std::clamp(m_temperature, acdialog::kMinTemp, acdialog::kMaxTemp) - 1,
                             acdialog::kMinTemp);
    emit changed();
    const std::size_t index = std::size_t(m_temperature - acdialog::kMinTemp);
    if (!m_remote.code || m_remote.code->temp.size() <= index)
        return;
    sendCommand(m_remote.code->temp[index]);
}

bool ACDialogSingleModeState::hasButton(int n) const
{
    if (!m_remote.code)
        return false;
    return std::any_of(m_remote.code->buttons.begin(), m_remote.code->buttons.end(),
                       [n](const ACButton &b) { return b.id == n; });
}

// Unlike power and the steps, this checks neither busy nor off.
bool ACDialogSingleModeState::numbersPress(int n)
{
    if (!m_remote.code)
        return false;
    for (const ACButton &b : m_remote.code->buttons) {
        if (b.id != n)
            continue;
        // The button's own values apply to this one send; the control's temperature, mode, fan and
        // power fields keep what they had.
        sendCommand(b.data, Values{.fan = b.fan, .isOff = false, .mode = b.mode, .temperature = b.temp,
                                   .test = true});
        return true;
    }
    return false;
}

void ACDialogSingleModeState::applyReport(const Json &ac)
{
    const std::optional<acdialog::StateReport> r = acdialog::readStateReport(ac);
    if (!r)
        return;
    // Stored as reported, without clamping; the step methods bring it into range when they next
    // run.
    m_temperature = r->temp;
    m_mode = r->mode;
    m_fan = r->fan;
    // A report that leaves the power state out must not switch the control on or off.
    if (r->off)
        m_off = *r->off;
    emit changed();
}

void ACDialogSingleModeState::sendCommand(const std::vector<int> &code, const Values &values)
{
    setBusy(true);
    // An extra button can send while an earlier timeout is still pending. The new number makes
    // that older timeout do nothing, so it cannot end this send's busy time early.
    const int generation = ++m_timerGeneration;
    const std::shared_ptr<UniversalRemote> t = m_transmitter.lock();
    if (!t) {
        setBusy(false);
        return;
    }
    // On the clock of the transmitter's session, tied to this control: a
    // closed dialog hears nothing. A transmitter of no account sends nothing:
    // there is nothing to wait for.
    if (AccountServices *services = t->services()) {
        services->clock().after(acdialog::kBusyMs, this, [this, generation] {
            if (generation == m_timerGeneration)
                setBusy(false);
        });
    } else {
        setBusy(false);
    }
    // Mode and fan default to those the codes were learned under, not to m_mode and m_fan, which a
    // report may have changed.
    const int codeMode = m_remote.code ? m_remote.code->mode : 0;
    const int codeFan = m_remote.code ? m_remote.code->fan : 0;
    UniversalRemote::SendOptions o;
    o.ac = true;
    o.test = values.test;
    o.remoteId = m_remote.numericId();
    o.mode = values.mode.value_or(codeMode);
    o.fan = values.fan.value_or(codeFan);
    o.temp = values.temperature.value_or(m_temperature);
    o.st = values.isOff.value_or(m_off) ? 0 : 1;
    // The callback may run after the control is gone, so it holds a guarded pointer instead of
    // this.
    const QPointer<ACDialogSingleModeState> alive(this);
    t->sendCode(m_remote, code, m_remote.isRaw, o, [alive] {
        if (alive)
            alive->setBusy(false);
    });
}
